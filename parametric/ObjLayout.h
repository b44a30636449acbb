// CObjLayout, the base of the layouts of parametric objects: a counted value object that holds a
// parametric object's parameters, knows their defaults and regenerates the object's children.
// Objects that share a layout (edited together) count themselves as its holders, so that a write
// in place can first give the writer a layout of its own.
#pragma once

#include "model/tree/ObjBase.h"

#include <cstdint>

class CDocFacade;
class CModelProps;
class CNodeObj;
class CParametricObj;
struct TLayoutReportArgs;

class CObjLayout : public CObjBase
{
    FX_DECLARE_SERIAL(CObjLayout)

public:
    static constexpr uint32_t kSchema = 0;

    CObjLayout() = default;
    // A copy has no holders.
    CObjLayout(const CObjLayout& other) : CObjBase(other) {}
    CObjLayout& operator=(const CObjLayout&) = delete;

    // The base part stores nothing.
    void Serialize(CArchive& ar) override;

    // A new layout of the same class whose one owner is the returned pointer; properties objects are
    // cloned, never shared.
    virtual fx::RefPtr<CObjLayout> Clone() const;
    // Every parameter to its default; properties take the document's values when one is given.
    virtual void SetDefaults(CDocFacade* doc);
    virtual void SetDefaultsWithSize(CDocFacade* doc, double x, double y, double z);
    // Regenerates the object's children (build protocol: looks kept by child name).
    virtual void Build(CParametricObj& object);
    virtual bool CanDisableRadiation(double size) const;
    virtual void DisableRadiationIfSmall(double size);
    // A generated child's look was edited by the user.
    virtual void OnChildVisualChanged(CNodeObj& child);
    // The layout's rows in the project report, through the writer registered for its class.
    void WriteReport(const TLayoutReportArgs& args) const;
    // The smallest allowed overall sizes; false (outputs untouched) when the layout sets none.
    virtual bool GetMinimumSizes(double& x, double& y, double& z) const;
    // Whether the overall size along the axis may be typed or dragged.
    virtual bool IsSizeEditable(int32_t axis) const;
    virtual bool IsEqual(const CObjLayout& other) const;
    bool IsDifferent(const CObjLayout& other) const { return !IsEqual(other); }

    // ---- Holders (the parametric objects using the layout; dialogs hold references only) -----
    int32_t GetHolderCount() const { return m_nHolders; }
    void AddHolder() { ++m_nHolders; }
    void RemoveHolder() { --m_nHolders; }

private:
    int32_t m_nHolders = 0;
};

// A generated part's power (when its kind has one) scaled by the factor, curves included: a
// layout gives every part the whole power of its properties, then shares it out.
void ScalePartPower(CNodeObj& part, double factor);

// Two properties objects of a layout: both missing, or equal.
bool LayoutPropsEqual(const CModelProps* a, const CModelProps* b);
// The clone of a layout's properties object with one reference; null for null.
fx::RefPtr<CModelProps> CloneLayoutProps(const CModelProps* props);

// Whether the properties have an emissivity that may be switched off.
bool CanSwitchOffRadiation(const CModelProps* props);
// Whether fan properties (of any kind) carry the failed flag; false for none.
bool IsFanFailed(const CModelProps* fanProps);

// A clone with one reference, owned by the caller; null for null.
fx::RefPtr<CObjLayout> CloneLayoutRef(const CObjLayout* layout);
// Whether the two layouts store the same bytes: every value alike, to the bit. A dialog that
// edited a copy keeps the object's own layout (and what it generated) when they do.
bool StoreAlike(const CObjLayout& a, const CObjLayout& b);

// The layout base part of derived layouts: the class tag of exactly CObjLayout, then its part.
void ReadObjLayoutBase(CArchive& ar, CObjLayout& layout);
// A layout's schemas below taggedFrom keep the base part without a tag.
void ReadObjLayoutBaseFrom(CArchive& ar, CObjLayout& layout, uint32_t schema, uint32_t taggedFrom);
void WriteObjLayoutBase(CArchive& ar, const CObjLayout& layout);
