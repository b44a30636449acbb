// CArrayDlgBase, what the components and objects array dialogs share: the counts, the pitches
// and the outer dimensions, which follow each other while the user types (the outer size of a
// row is |pitch| (count - 1) plus the extent of one copy, with the pitch's sign), and the checks
// of the counts against the lattice and of the outer dimensions against the copies they hold.
#pragma once

#include "parametric/ArrayLattice.h"
#include "parametric/ui/ParametricPropDlgBase.h"

#include <array>

class CArrayDlgBase : public CParametricPropDlgBase
{
public:
    enum : int {
        kName = 10415, kSizeLabel = 10463, kSizeX = 10368, kSizeY = 10369, kSizeZ = 10370, kSizeZLabel = 10371,
        kCountX = 10416, kCountY = 10418, kCountZ = 10420, kOuterLabel = 10365, kOuterX = 10354, kOuterY = 10355,
        kOuterZ = 10356, kPitchLabel = 10437, kPitchX = 10434, kPitchY = 10435, kPitchZ = 10436,
    };
    static constexpr std::array<int, 3> kCountIds = {kCountX, kCountY, kCountZ};
    static constexpr std::array<int, 3> kOuterIds = {kOuterX, kOuterY, kOuterZ};
    static constexpr std::array<int, 3> kPitchIds = {kPitchX, kPitchY, kPitchZ};
    static constexpr std::array<int, 3> kSizeIds = {kSizeX, kSizeY, kSizeZ};

    CArrayDlgBase(uint32_t templateId, CParametricObj* object, CFernixDoc* doc, QWidget* parent);

    bool OnInitDialog() override;
    void LoadFromModel() override;
    void DoDataExchange(CDataExchange& dx) override;

    // Outer dimensions from the counts and pitches; pitches from the outer dimensions (a row of
    // one copy keeps its pitch).
    virtual void UpdateOuterDimensions();
    virtual void UpdatePitches();

    const TPoint3d& GetOuterDimensions() const { return m_outer; }

protected:
    // The extent of one copy along each axis, as the outer dimensions count it.
    virtual TPoint3d CopyExtent() const = 0;
    // The size fields the dialog shows (the components array's element size, read back; the
    // objects array's source extent, shown only).
    virtual bool ReadsSizes() const = 0;
    // Whether the sizes just typed are ones the outer dimensions may follow.
    virtual bool SizesAccepted() const { return true; }

    // The name, size, counts, outer dimensions and pitch rows; sizeTitle labels the size.
    void BuildLatticeControls(CDlgBuilder& b, const char* sizeTitle, const char* countsTitle);
    // Counts above 0 and within the lattice, then each row of more than one copy against its
    // outer dimension (extentRule: the copies' extent; else the pitch must not be 0).
    bool ValidateLattice(const std::array<bool, 3>& extentRule);
    // The lattice the dialog shows, from and into a layout's.
    void LoadLattice(const TArrayLattice& lattice);
    void StoreLattice(TArrayLattice& lattice) const;
    // Whether the fields the outer dimensions are computed from parse (the size ones when read).
    bool ReadLinkedFields(TPoint3d* size, int32_t counts[3], double pitches[3]) const;
    // The linked fields into the members when they all parse (and, with checkSizes, the sizes
    // are ones the kind accepts).
    bool TakeLinkedFields(bool checkSizes);
    void OnLatticeEdited();
    void OnOuterEdited();
    void WriteOuterFields();
    void WritePitchFields();

    TPoint3d m_size; // the components array's element size; the objects array's source extent
    int32_t m_count[3] = {1, 1, 1};
    double m_pitch[3] = {0, 0, 0};
    TPoint3d m_outer;
    bool m_guard = false;
};
