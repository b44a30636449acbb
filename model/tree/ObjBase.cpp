/*
 * Gives each new object, copies included, its own id from NextObjectId, and replaces it on
 * request.
 */
#include "model/tree/ObjBase.h"

#include "foundation/Arrays.h"

FX_IMPLEMENT_DYNAMIC(CObjBase, CObject)

CObjBase::CObjBase() : m_nObjId(NextObjectId())
{
}

CObjBase::CObjBase(const CObjBase& other) : ObjRefCounterImpl(other), m_nObjId(NextObjectId())
{
}

void CObjBase::RenewObjId()
{
    m_nObjId = NextObjectId();
}
