/*
 * Holds the parts of the test doubles that need the archive or the class registry, and the maker
 * of fixed node ids.
 */
#include "model/tree/NodeTestSupport.h"

#include "platform/Archive.h"

#include <cstring>

namespace fxtest {

FX_IMPLEMENT_SERIAL(CObjectGrid, CObjectGridBase, VERSIONABLE_SCHEMA | 0)

int CObjectGrid::s_alive = 0;

// Stores only the kind and the size; loading leaves the box and the group pointer as they were.
void CObjectGrid::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
        ar << m_kind << m_size.x << m_size.y << m_size.z;
    else
        ar >> m_kind >> m_size.x >> m_size.y >> m_size.z;
}

void RegisterTestObjectGrid()
{
    CRuntimeClass::Register(RUNTIME_CLASS(CObjectGrid));
}

TNodeId MakeId(uint8_t b)
{
    TNodeId id;
    std::memset(&id.data1, b, sizeof id.data1);
    std::memset(&id.data2, b, sizeof id.data2);
    std::memset(&id.data3, b, sizeof id.data3);
    std::memset(id.data4, b, sizeof id.data4);
    return id;
}

} // namespace fxtest
