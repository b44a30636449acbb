// CChipObj, the IC package object: a parametric object whose one layout, chosen by package type
// (CChipObjLayout and its subclasses), generates either the package's detailed parts or the one
// resistor of its compact model. Packages of every type are edited together.
#pragma once

#include "packages/ChipObjLayout.h"
#include "parametric/ParametricObj.h"

#include <cstdint>

class CChipObj : public CParametricObj
{
    FX_DECLARE_SERIAL(CChipObj)

public:
    static constexpr uint32_t kSchema = 0;
    static constexpr int32_t kIconIndex = 39;
    static constexpr uint32_t kEditKey = 1606;
    // Parameters: the overall width, length and thickness (offered for the resistor model only).
    static constexpr int32_t kParamWidth = 3;
    static constexpr int32_t kParamLength = 4;
    static constexpr int32_t kParamThickness = 5;

    // A resistor-model package (the archive's creation).
    CChipObj();
    // A package of the type with that layout's defaults; types without a layout of their own here
    // (the DELPHI model, TO packages) get theirs from the package dialog or the library.
    explicit CChipObj(int32_t packageType);
    CChipObj(const CChipObj&) = default;
    fx::RefPtr<CNodeObj> Clone() const override { return fx::MakeRef<CChipObj>(*this); }
    void Serialize(CArchive& ar) override;

    const CChipObjLayout* GetChipLayout() const { return LayoutAs<CChipObjLayout>(); }
    // The package's type; -1 without a package layout.
    int32_t GetPackageType() const;
    const CRuntimeClass* GetSharedLayoutClass() const override { return RUNTIME_CLASS(CChipObjLayout); }
    bool HasLiveLayout() const override { return !HasFlags(kNodeSizeFixed); }

    int32_t GetIconIndex() const override { return kIconIndex; }
    // The display name of the layout's package type; -1 without a package layout.
    int32_t GetKindNameId() const override;
    uint32_t GetEditKey() const override { return kEditKey; }
    bool HasSize() const override { return true; }
    bool HasEditableProps() const override { return true; }
    // The layout's width, length and thickness; zero without a package layout.
    TPoint3d GetSize() const override;
    // The layout's current sizes pass its three checks (the size given is not looked at).
    bool IsSizeValid(double x, double y, double z) const override;
    // Each axis takes a finite value of at least its minimum; the others keep theirs. Then Rebuild.
    void SetSize(double x, double y, double z) override;
    // A size from a file, taken as given: the smallest object size is a rule of the grid, which
    // the model check reports, not a reason to keep another size. False, changing nothing, when
    // the size is not one a package can take or there is no package layout. Then Rebuild.
    bool SetSizeAsGiven(const TPoint3d& size);
    // A finite length above 0 on every side.
    static bool CanTakeSize(const TPoint3d& size);

    bool HasParam(int32_t type) const override;
    bool GetParam(int32_t type, double& value) const override;
    // Sizes only for the resistor model, only finite values above 0 that pass the axis's check
    // (else the old value stays); the package is rebuilt.
    bool SetParam(int32_t type, double value) override;
};

// A new layout of the package type by its registered class (default constructor); null for the
// types that have none here and for classes not registered.
CChipObjLayout* NewChipObjLayout(int32_t packageType);
