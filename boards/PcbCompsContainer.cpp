/*
 * Keeps an ordered list of raw component pointers and counts one reference for each entry. Loading
 * and Insert take that reference, and RemoveAll, which the destructor also runs, gives it back.
 */
#include "boards/PcbCompsContainer.h"

#include "foundation/ArchiveHelpers.h"
#include "foundation/ObjectArrayArchive.h"
#include "platform/Archive.h"

#include <algorithm>

FX_IMPLEMENT_SERIAL(CPcbCompsContainer, CObject, VERSIONABLE_SCHEMA | CPcbCompsContainer::kSchema)

CPcbCompsContainer::~CPcbCompsContainer()
{
    RemoveAll();
}

void CPcbCompsContainer::RemoveAll()
{
    // The pointers leave the member before the first Release, so code reached from a component's
    // destruction does not meet half-released entries.
    TGrowArray<CPcbComp_Box*> released = std::move(m_components);
    for (CPcbComp_Box* component : released)
        component->Release();
}

void CPcbCompsContainer::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        WriteObjectArray(ar, m_components);
        return;
    }
    CheckArchiveSchema(ar, kSchema);
    RemoveAll();
    ReadHeldObjectArray<CPcbComp_Box>(ar, [&](CPcbComp_Box* component) {
        if (!component)
            return; // a null entry holds nothing
        component->AddRef();
        m_components.Add(component);
    });
}

// Compares addresses; FindEqual compares contents.
int32_t CPcbCompsContainer::IndexOf(const CPcbComp_Box* component) const
{
    const auto it = std::find(m_components.begin(), m_components.end(), component);
    return it == m_components.end() ? -1 : static_cast<int32_t>(it - m_components.begin());
}

int32_t CPcbCompsContainer::FindEqual(const CPcbComp_Box& component) const
{
    for (int32_t i = 0; i < m_components.GetCount(); ++i)
        if (m_components[i]->IsEqual(component))
            return i;
    return -1;
}

bool CPcbCompsContainer::Insert(CPcbComp_Box* component, const CPcbComp_Box* anchor, bool before)
{
    int32_t index = before ? 0 : m_components.GetCount();
    if (anchor) {
        const int32_t at = IndexOf(anchor);
        if (at < 0)
            return false;
        // With the anchor at index 2, the new entry goes to 2 before it or to 3 after it.
        index = before ? at : at + 1;
    }
    component->AddRef();
    m_components.InsertAt(index, component);
    return true;
}

// The list's reference passes to the caller, who has to release it or hand it on.
bool CPcbCompsContainer::Remove(CPcbComp_Box* component)
{
    const int32_t index = IndexOf(component);
    if (index < 0)
        return false;
    m_components.RemoveAt(index);
    return true;
}

CArchive& operator>>(CArchive& ar, CPcbCompsContainer*& container)
{
    container = ReadObjectOf<CPcbCompsContainer>(ar);
    return ar;
}
