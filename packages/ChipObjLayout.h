// CChipObjLayout, the base of the IC package layouts: the package's overall size and model
// choice (detailed parts, or one resistor reduced by the compact model), the package material
// table and the part-making step every package build shares. Each package type is a subclass.
#pragma once

#include "foundation/BoxGeometry.h"
#include "model/kinds/ModelProps.h"
#include "packages/CompactModel.h"
#include "parametric/ObjLayout.h"

#include <QtCore/QString>

#include <cstdint>

class CGroupObj;
class CProps_HSx;
class CProps_RES;
class CProps_SBL;
class CVisualPropsStorage;

// Package types (GetPackageType).
enum EPackageType : int32_t {
    kPackageResistorModel = 0,
    kPackageDelphi = 1,
    kPackageBga = 2,
    kPackageDip = 3,
    kPackageQfp = 4,
    kPackageTo = 5,
};

// One row of the package material table.
struct TPackageMaterial
{
    uint32_t nameId;
    double conductivity; // W/(m K)
    double density;      // kg/m^3
    double specificHeat; // J/(kg K)
};

class CChipObjLayout : public CObjLayout
{
    FX_DECLARE_SERIAL(CChipObjLayout)

public:
    static constexpr uint32_t kSchema = 2;
    // The model field.
    static constexpr int32_t kDetailedModel = 0;
    static constexpr int32_t kCompactModel = 1;
    // Compact model types: "Kelb 14R", "Kelb 2R+", "JEDEC 2R", and "Custom 2R" whose resistances
    // are typed rather than computed.
    static constexpr int32_t kCompactKelb14R = 0;
    static constexpr int32_t kCompactKelb2RPlus = 1;
    static constexpr int32_t kCompactJedec2R = 2;
    static constexpr int32_t kCompactCustom2R = 3;
    // Block codes of the compact model: solid parts and thin layers.
    static constexpr int32_t kBlockSolid = 0;
    static constexpr int32_t kBlockLayer = 3;
    // The conductivity of air gaps and air fractions (W/(m K)), the table's last row.
    static constexpr double kAirConductivity = 0.026;
    static constexpr int32_t kMaterialCount = 15;
    // The emissivity the package layouts give their molds and plates.
    static constexpr double kPartEmissivity = 0.9;

    // Sizes 0, detailed model, compact type "Kelb 2R+", no flags.
    CChipObjLayout() = default;
    // The base fields; of the compact model only its result.
    CChipObjLayout(const CChipObjLayout& other) = default;

    void Serialize(CArchive& ar) override;
    fx::RefPtr<CObjLayout> Clone() const override { return fx::MakeRef<CChipObjLayout>(*this); }
    void SetDefaults(CDocFacade* doc) override;
    // SetDefaults through the virtual slot, then the overall size.
    void SetDefaultsWithSize(CDocFacade* doc, double x, double y, double z) override;
    // The document's length tolerance on every axis.
    bool GetMinimumSizes(double& x, double& y, double& z) const override;
    bool IsSizeEditable(int32_t) const override { return true; }
    bool IsEqual(const CObjLayout& other) const override;

    // -1 in the base; each layout answers its EPackageType.
    virtual int32_t GetPackageType() const { return -1; }
    // The overall size against the minimum sizes (false when the layout sets none).
    virtual bool IsSizeXValid() const;
    virtual bool IsSizeYValid() const;
    virtual bool IsSizeZValid() const;
    // The resistor-model properties the layout itself holds (the resistor-model layout); null
    // for every other layout.
    virtual CModelProps* GetResistorProps() const { return nullptr; }

    // The library's base row: name and sizes, then detailed model, "Kelb 2R+", no flags.
    void SetBaseValues(const QString& packageName, double packageLength, double packageWidth, double packageThickness);

    // ---- Part making shared by the builds ------------------------------------------------------
    // New properties of the kind in the slot (what it held released), bound to the document when
    // one is given, with the material row's values: a solid block takes the conductivity
    // (constant and the three axes), density and specific heat, a plate the three conductivities.
    // The row's conductivity goes to conductivity.
    static void SetPartMaterial(CDocFacade* doc, fx::RefPtr<CModelProps>& slot, int32_t kind, int32_t row,
                                double& conductivity);
    // Mold properties: solid block of "Plastic" with the package emissivity and 293.15 K.
    static void SetMoldMaterial(CDocFacade* doc, fx::RefPtr<CModelProps>& slot);
    // New plate properties bound to the document (when given) with the thickness, isotropic
    // conductivity and the package emissivity on both sides: attach plates, masks, air gaps.
    static fx::RefPtr<CModelProps> MakePlate(CDocFacade* doc, double plateThickness, double conductivity);
    // The leadframe layer of a leaded package: a clone of the leads' properties whose three
    // conductivities are the given share of mold and leads.
    static fx::RefPtr<CModelProps> MakeLeadframe(const fx::RefPtr<CModelProps>& leads, double conductivity);
    // A plate's thickness, its three conductivities and the emissivity of both sides.
    static void SetPlateValues(CModelProps* plate, double plateThickness, double conductivity, double emissivity);
    // A generated part: a component sharing the properties (a rectangle for plates, else a box),
    // named and sized, placed by its minimum corner in the package frame (then turned by quarter
    // turns about its own axis unless the axis is -1), with the flags set; a generated child of a
    // parametric parent, a plain child of any other group.
    static CNodeObj* AddPart(CGroupObj& parent, CModelProps* props, const TPoint3d& origin, const TPoint3d& size,
                             const QString& partName, uint32_t flags = 0, int32_t axis = -1, int32_t quarterTurns = 0);
    // Solid-block properties, or null for other kinds and for none.
    static CProps_SBL* AsSolid(const fx::RefPtr<CModelProps>& props);
    // The x conductivity of solid-block or plate properties (0 for others and for none).
    static double PartConductivity(const CModelProps* props);
    // The three conductivities of solid-block or plate properties.
    static TPoint3d PartConductivities(const CModelProps* props);
    // The constant of a solid block's temperature-dependent conductivity (the x conductivity for
    // other kinds).
    static double DieConductivity(const CModelProps* props);

    // name, width (x), length (y), thickness (z), model, compact model type, convection, heat sink.
    QString name;
    double width = 0.0;
    double length = 0.0;
    double thickness = 0.0;
    int32_t model = kDetailedModel;
    int32_t compactModelType = kCompactKelb2RPlus;
    int32_t convection = 0; // 1 free convection
    int32_t heatSink = 0;   // 1 with a heat sink on the package
    CCompactModel compactModel;

protected:
    // What an older file stored that no field takes any more, kept alive for the archive's later
    // back references; never stored or compared.
    fx::RefPtr<CObjBase> retiredObject;

    // ---- The build protocol of every package layout ---------------------------------------------
    // The compact model that collects blocks: in the compact model unless "Custom 2R".
    bool CollectsBlocks() const { return model == kCompactModel && compactModelType != kCompactCustom2R; }
    bool IsCompact() const { return model == kCompactModel; }
    // Keeps the children's looks; in the detailed model the old children go now, in the compact
    // model only once the resistances are known (nothing paints a half-built package).
    void BeginBuild(CParametricObj& object, CVisualPropsStorage& looks) const;
    // One part of the package: a generated part in the detailed model (into group when given,
    // else into the object), a block of the compact model when it collects blocks, nothing else.
    void EmitPart(CParametricObj& object, CGroupObj* group, CModelProps* props, const TPoint3d& origin,
                  const TPoint3d& size, const QString& partName, const TPoint3d& conductivity, int32_t code,
                  double power);
    void EmitPart(CParametricObj& object, CGroupObj* group, CModelProps* props, const TPoint3d& origin,
                  const TPoint3d& size, const QString& partName, double conductivity, int32_t code, double power)
    {
        EmitPart(object, group, props, origin, size, partName, TPoint3d{conductivity, conductivity, conductivity},
                 code, power);
    }

    // What the compact package's resistor takes from the layout.
    struct TCompactResistor
    {
        double emissivity = 0.0;
        double initialTemperature = 0.0;
        const CProps_HSx* heatSource = nullptr; // the die's power, copied
        // The junction-to-side resistance for "Kelb 14R" (the other types have no side path).
        double junctionSideKelb14R = 0.0;
    };
    // The compact model's end: the collected blocks solved (unless "Custom 2R"), the old children
    // taken out, and one resistor of the package's full size named like the object generated.
    // Answers the resistor's properties (null when they could not be made).
    CProps_RES* EmitCompactResistor(CParametricObj& object, CDocFacade* doc, const TCompactResistor& values);
    // The looks back on the new children (never reassigned).
    static void EndBuild(CVisualPropsStorage& looks);
};

// The material table's row (rows outside 0-14 give the last, air).
const TPackageMaterial& GetPackageMaterial(int32_t row);
// The string id of the package type's display name; 4922 "Resistor Model" for unknown types.
int32_t GetPackageTypeNameId(int32_t packageType);
// The base part of the package layouts' archives: the class tag of exactly CChipObjLayout, then
// its part read under the schema stored with the tag.
void ReadChipObjLayoutBase(CArchive& ar, CChipObjLayout& layout);
void WriteChipObjLayoutBase(CArchive& ar, const CChipObjLayout& layout);
