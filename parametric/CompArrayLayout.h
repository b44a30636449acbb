// The components array: copies of one component (kind, shape, size, properties) on a lattice.
#pragma once

#include "model/kinds/ModelProps.h"
#include "parametric/ArrayLattice.h"
#include "parametric/ObjLayout.h"

#include <cstdint>

class CCompArrayLayout : public CObjLayout
{
    FX_DECLARE_SERIAL(CCompArrayLayout)

public:
    static constexpr uint32_t kSchema = 4;

    CCompArrayLayout() = default;
    // Every field copied, the invalid flag included; the properties cloned.
    CCompArrayLayout(const CCompArrayLayout& other);

    void Serialize(CArchive& ar) override;
    fx::RefPtr<CObjLayout> Clone() const override { return fx::MakeRef<CCompArrayLayout>(*this); }
    void SetDefaults(CDocFacade* doc) override;
    void Build(CParametricObj& object) override;
    bool CanDisableRadiation(double size) const override;
    void DisableRadiationIfSmall(double size) override;
    bool GetMinimumSizes(double& x, double& y, double& z) const override;
    bool IsSizeEditable(int32_t axis) const override { return lattice.IsAxisEditable(axis); }
    bool IsEqual(const CObjLayout& other) const override;

    // The element kind; -1 without properties.
    int32_t GetKindIndex() const { return props ? props->GetKindIndex() : -1; }
    // Whether an element size along the axis is one the array accepts for its kind: a cutout's
    // sizes from 0, a planar kind without a thickness its z from 0, any other above 0.
    bool AcceptsElementSize(int32_t axis, double value) const;

    fx::RefPtr<CModelProps> props;
    TPoint3d elementSize;
    int32_t shape = -1;
    TArrayLattice lattice;
    // Set on loading an old array of a kind arrays no longer hold; not stored.
    int32_t invalid = 0;
};
