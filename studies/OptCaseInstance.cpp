#include "studies/OptCaseInstance.h"

#include "foundation/ArchiveHelpers.h"
#include "model/tree/NodeObj.h"
#include "model/tree/ObjRefArchive.h"
#include "platform/Archive.h"
#include "studies/CmdParameter.h"

FX_IMPLEMENT_SERIAL(COptCaseInstance, CObject, VERSIONABLE_SCHEMA | COptCaseInstance::kSchema)
FX_IMPLEMENT_SERIAL(CObjFuncInstance, CObject, VERSIONABLE_SCHEMA | CObjFuncInstance::kSchema)
FX_IMPLEMENT_SERIAL(CConstraintInstance, CObject, VERSIONABLE_SCHEMA | CConstraintInstance::kSchema)

void fx::WriteNodeRef(CArchive& ar, const CNodeObj* node)
{
    ar.WriteObject(node);
}

CNodeObj* fx::ReadNodeRef(CArchive& ar)
{
    return ReadObjectOf<CNodeObj>(ar);
}

COptCaseInstance::COptCaseInstance() = default;
COptCaseInstance::~COptCaseInstance() = default;

void COptCaseInstance::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        fx::WriteNodeRef(ar, m_pObject);
        ar << m_paramType;
        fx::WriteObjRef(ar, m_parameter);
        return;
    }
    CheckArchiveSchema(ar, kSchema);
    m_pObject = fx::ReadNodeRef(ar);
    ar >> m_paramType;
    fx::ReadObjRef(ar, m_parameter);
}

void CObjFuncInstance::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        fx::WriteNodeRef(ar, m_pObject);
        ar << m_kind << m_sense << m_weight;
        return;
    }
    const uint32_t schema = CheckArchiveSchema(ar, kSchema);
    m_pObject = fx::ReadNodeRef(ar);
    ar >> m_kind;
    if (schema >= 1) {
        ar >> m_sense >> m_weight;
    } else {
        m_sense = kSenseMinimize;
        m_weight = 1.0;
    }
}

void CConstraintInstance::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        fx::WriteNodeRef(ar, m_pObject);
        ar << m_kind << m_relation << m_limit;
        return;
    }
    CheckArchiveSchema(ar, kSchema);
    m_pObject = fx::ReadNodeRef(ar);
    ar >> m_kind >> m_relation >> m_limit;
}
