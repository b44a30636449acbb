// The objects array: copies of any model object (a component, a group, a parametric object, a
// board) on a lattice. The layout owns the source object, which is not in the model tree.
#pragma once

#include "model/tree/NodeObj.h"
#include "parametric/ArrayLattice.h"
#include "parametric/ObjLayout.h"

#include <cstdint>

class CObjArrayLayout : public CObjLayout
{
    FX_DECLARE_SERIAL(CObjArrayLayout)

public:
    static constexpr uint32_t kSchema = 0;
    // The restriction flags of every copy and what lies below it.
    static constexpr uint32_t kCopyFlags = 0x1CFE0;

    CObjArrayLayout() = default;
    // The counts and pitches copied, the source cloned.
    CObjArrayLayout(const CObjArrayLayout& other);

    void Serialize(CArchive& ar) override;
    fx::RefPtr<CObjLayout> Clone() const override { return fx::MakeRef<CObjArrayLayout>(*this); }
    // Only the counts and the pitches.
    void SetDefaults(CDocFacade* doc) override;
    void Build(CParametricObj& object) override;
    // The counts times the source's extent (zero without a source); false, as no minimum is
    // enforced by the caller.
    bool GetMinimumSizes(double& x, double& y, double& z) const override;
    bool IsSizeEditable(int32_t axis) const override { return lattice.IsAxisEditable(axis); }
    bool IsEqual(const CObjLayout& other) const override;

    // The extent of a copy along the array's axes: the source's, turned as it is; zero without
    // a source.
    TPoint3d GetSourceExtent() const;

    fx::RefPtr<CNodeObj> source;
    TArrayLattice lattice;
};
