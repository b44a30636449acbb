/*
 * Stores and loads the test classes through CArchive and ties each to its runtime class. Each
 * Serialize shown serves both directions, so its two branches must handle the same fields in the
 * same order. RegisterArchiveTestClasses passes the runtime classes to the registry in one call.
 */
#include "ArchiveTestClasses.h"

#include <cstring>

FX_IMPLEMENT_SERIAL(CArcItem, CObject, VERSIONABLE_SCHEMA | 2)
FX_IMPLEMENT_SERIAL(CArcNode, CObject, VERSIONABLE_SCHEMA | 1)
FX_IMPLEMENT_SERIAL(CArcFixed, CObject, 3)
FX_IMPLEMENT_SERIAL(CArcBase, CObject, VERSIONABLE_SCHEMA | 1)
FX_IMPLEMENT_SERIAL(CArcDerived, CArcBase, VERSIONABLE_SCHEMA | 2)
FX_IMPLEMENT_SERIAL(CArcOther, CObject, VERSIONABLE_SCHEMA | 0)
FX_IMPLEMENT_SERIAL_ABSTRACT(CArcAbstract, CObject, VERSIONABLE_SCHEMA | 0)
FX_IMPLEMENT_SERIAL(CArcList, CObject, VERSIONABLE_SCHEMA | 0)
FX_IMPLEMENT_SERIAL_FOR_LOADING(CArcLoadable, CObject, VERSIONABLE_SCHEMA | 0)

void RegisterArchiveTestClasses()
{
    for (const CRuntimeClass* cls :
         {RUNTIME_CLASS(CArcItem), RUNTIME_CLASS(CArcNode), RUNTIME_CLASS(CArcFixed), RUNTIME_CLASS(CArcBase),
          RUNTIME_CLASS(CArcDerived), RUNTIME_CLASS(CArcOther), RUNTIME_CLASS(CArcAbstract), RUNTIME_CLASS(CArcList),
          RUNTIME_CLASS(CArcLoadable)})
        CRuntimeClass::Register(cls);
}

void CArcItem::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << m_value;
    } else {
        // Set only on loading, so an object that was never loaded keeps 0 here.
        m_schemaRead = ar.GetObjectSchema();
        ar >> m_value;
    }
}

CArcNode::~CArcNode()
{
    // m_ref is left alone: the node does not own what it points to.
    delete m_child;
}

void CArcNode::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar.WriteObject(m_child);
        ar.WriteObject(m_ref);
    } else {
        // The child comes first, as stored; swapped, the destructor would delete the object that
        // is only referenced.
        m_child = ar.ReadHeldObject(nullptr);
        m_ref = ar.ReadObject(nullptr);
    }
}

void CArcFixed::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
        ar << m_value;
    else
        ar >> m_value;
}

void CArcBase::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << m_base;
    } else {
        m_baseSchemaRead = ar.GetObjectSchema();
        ar >> m_base;
    }
}

void CArcDerived::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar.WriteBasePart(RUNTIME_CLASS(CArcBase), [&] { CArcBase::Serialize(ar); });
        ar << m_own;
    } else {
        ar.ReadBasePart(RUNTIME_CLASS(CArcBase), [&] { CArcBase::Serialize(ar); });
        // Asked after the base part, so it shows which schema the archive reports once that nested
        // part has been read.
        m_schemaAfterBase = ar.GetObjectSchema();
        ar >> m_own;
    }
}

void CArcList::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << static_cast<int32_t>(m_values.size());
        for (const int32_t v : m_values)
            ar << v;
        return;
    }
    int32_t count = 0;
    ar >> count;
    // Checked while still signed, because the cast below would turn -1 into a huge size.
    ar.CheckCount(count, sizeof(int32_t));
    // The reservation is capped whatever the count says; a longer list grows in push_back as its
    // values arrive.
    m_values.reserve(std::min<size_t>(static_cast<size_t>(count), CArchive::kReserveCap));
    for (int32_t i = 0; i < count; ++i) {
        int32_t v = 0;
        ar >> v;
        m_values.push_back(v);
    }
}

void CArcLoadable::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
        ar << m_value;
    else
        ar >> m_value;
}
