// The ordered, owning list of materials (the built-in list, a materials library's contents), its
// nearest-record lookup, and the name check used when records are named or renamed.
#pragma once

#include "foundation/Arrays.h"
#include "foundation/UniqueName.h"
#include "model/materials/MaterialObj.h"

#include <cstdint>
#include <memory>

class CMaterialsContainer : public CObject
{
    FX_DECLARE_SERIAL(CMaterialsContainer)

public:
    static constexpr uint32_t kSchema = 0;

    CMaterialsContainer() = default;
    ~CMaterialsContainer() override;
    CMaterialsContainer(const CMaterialsContainer&) = delete;
    CMaterialsContainer& operator=(const CMaterialsContainer&) = delete;

    int32_t GetCount() const { return m_materials.GetCount(); }
    CMaterialObj* GetAt(int32_t index) const { return m_materials[index]; }

    // The container takes the record; a null record is refused (-1). Answers the new index.
    int32_t Add(std::unique_ptr<CMaterialObj> material);
    // An index below 0 inserts first, one at or past the count appends.
    int32_t InsertAt(int32_t index, std::unique_ptr<CMaterialObj> material);
    // At the reference's index when before, else just after it; without a reference (or with one
    // that is not in the container) first when before, else last.
    int32_t InsertNear(std::unique_ptr<CMaterialObj> material, const CMaterialObj* reference, bool before);
    int32_t IndexOf(const CMaterialObj* material) const;
    // Removes and deletes; false when the record is not here.
    bool Remove(const CMaterialObj* material);
    // Removes and deletes the record at a valid index; false for any other index.
    bool RemoveAt(int32_t index);
    void RemoveAll();
    // Takes the record out without deleting it (a move within or between lists); null when the
    // record is not here.
    std::unique_ptr<CMaterialObj> Detach(const CMaterialObj* material);

    // The first record whose distance to the probe (under the ignore mask) is strictly the smallest;
    // null, with distance untouched, for a null probe, an empty list or no comparable record.
    CMaterialObj* FindNearest(const CMaterialObj* probe, uint32_t ignoreMask, double* distance = nullptr) const;

    // A count, then each record as an object; reading appends. A null record or one read twice
    // is refused with the generic cause.
    void Serialize(CArchive& ar) override;

private:
    TGrowArray<CMaterialObj*> m_materials; // owned
};

// Whether a name is free in a container: no record but the excluded one has exactly this name
// (case-sensitive). Any name is free without a container.
class CMaterialNameChecker : public INameChecker
{
public:
    CMaterialNameChecker(const CMaterialsContainer* container, const CMaterialObj* exclude)
        : m_container(container), m_exclude(exclude)
    {
    }

    // Material names are not path elements ("Lead-Tin solder paste 63Sn/37Pb"): any non-empty
    // name is well formed.
    bool IsNameValid(const QString& name) const override;
    bool IsNameAcceptable(const QString& name) const override;

private:
    const CMaterialsContainer* m_container;
    const CMaterialObj* m_exclude;
};
