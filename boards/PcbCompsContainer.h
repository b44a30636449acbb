// A list of board components, the project's own (stored before the model trees, so placements
// refer back to its components) or a board-component library's; it holds one reference to each.
#pragma once

#include "boards/PcbComp_Box.h"
#include "foundation/Arrays.h"
#include "platform/RuntimeClass.h"

class CPcbCompsContainer : public CObject
{
    FX_DECLARE_SERIAL(CPcbCompsContainer)

public:
    static constexpr uint32_t kSchema = 1;

    CPcbCompsContainer() = default;
    ~CPcbCompsContainer() override;
    CPcbCompsContainer(const CPcbCompsContainer&) = delete;
    CPcbCompsContainer& operator=(const CPcbCompsContainer&) = delete;

    // Loading replaces the components.
    void Serialize(CArchive& ar) override;

    int32_t GetCount() const { return m_components.GetCount(); }
    CPcbComp_Box* GetAt(int32_t index) const { return m_components[index]; }
    int32_t IndexOf(const CPcbComp_Box* component) const;
    // The first component equal to the given one (IsEqual), or -1.
    int32_t FindEqual(const CPcbComp_Box& component) const;
    // Right after the anchor (before it with the flag), or last (first) without one; false, with no
    // reference taken, when the anchor is not listed.
    bool Insert(CPcbComp_Box* component, const CPcbComp_Box* anchor, bool before);
    // Removes the first occurrence without releasing it; false when absent.
    bool Remove(CPcbComp_Box* component);
    // Releases every component.
    void RemoveAll();

private:
    TGrowArray<CPcbComp_Box*> m_components;
};

// Reads one object reference that must be a CPcbCompsContainer (or null).
CArchive& operator>>(CArchive& ar, CPcbCompsContainer*& container);
