// CCoolMdlLayout, the layout every piece of data-centre equipment shares: its three sizes, colour,
// on/off state, total air flow and the thermal model of the air it supplies. The builds of the
// concrete layouts use its steps: the body colour, the flow-source children of the openings and
// the supply-temperature model of the outlets.
#pragma once

#include "datacentre/Flow.h"
#include "model/tree/NodeId.h"
#include "parametric/ObjLayout.h"

#include <QtCore/QString>

#include <cstdint>
#include <optional>
#include <vector>

class CFernixDoc;

// The supply-temperature model that outlets carry (all 0 for an inlet: no model).
struct TOutletThermalModel
{
    double supply = 0.0, ret = 0.0, rise = 0.0, thermostat = 0.0;
    bool IsSet() const { return supply > 0.0; }
};

class CCoolMdlLayout : public CObjLayout
{
    FX_DECLARE_SERIAL(CCoolMdlLayout)

public:
    static constexpr uint32_t kSchema = 0;
    // The bytes of the base part after its CObjLayout tag: 13 doubles, 4 flag bytes, the colour.
    static constexpr int32_t kPartBytes = 112;
    static constexpr double kAirDensity = 1.2;        // kg/m3
    static constexpr double kAirSpecificHeat = 1007.; // J/(kg K)
    static constexpr double kAirHeatPerFlow = 1208.4; // W/(m3/s K): density x specific heat

    // Model types that GetModelType answers.
    enum EModelType : int32_t { kUnknown = -1, kCRAC = 0, kCoolDevice = 1, kRack = 2, kTile = 3 };

    CCoolMdlLayout() = default;
    CCoolMdlLayout(const CCoolMdlLayout&) = default;

    void Serialize(CArchive& ar) override;
    fx::RefPtr<CObjLayout> Clone() const override { return fx::MakeRef<CCoolMdlLayout>(*this); }
    void OnChildVisualChanged(CNodeObj& child) override;
    // The document's length tolerance for all three sizes.
    bool GetMinimumSizes(double& x, double& y, double& z) const override;
    // The other layout is data-centre equipment with every base field equal.
    bool IsEqual(const CObjLayout& other) const override;

    bool IsSizeXValid() const;
    bool IsSizeYValid() const;
    bool IsSizeZValid() const;
    virtual int32_t GetModelType() const { return kUnknown; }

    // The base fields of the two layouts equal.
    bool IsBaseEqual(const CCoolMdlLayout& other) const;

    // ---- Build steps -----------------------------------------------------------------------------
    // The untextured faces of the first child's per-face look take Color.
    void PaintBodyFaces(CParametricObj& object) const;
    // The outlets' model from the constant, operating-point or two-point fields; an unset model
    // where the two points give no finite answer (no flow, equal return temperatures).
    TOutletThermalModel GetThermalModel() const;
    // One flow-source child for an opening; its new node id. flow is negative for an inlet.
    static TNodeId AddFlowSource(CParametricObj& object, CFernixDoc* doc, const QString& name, const TPoint3d& size,
                                 const TPoint3d& origin, int32_t axis, int32_t turns, uint32_t flags, double flow,
                                 double angle, const std::vector<TNodeId>& inlets, const TOutletThermalModel& model);

    // The flow sources of the openings that can be built: the inlets share -FlowRate, the
    // outlets +FlowRate; the outlets are linked to every inlet and carry the model. An outlet
    // angle, when given, replaces the outlets' own.
    void AddOpeningSources(CParametricObj& object, CFernixDoc* doc, const CFlowArray& inlets,
                           const CFlowArray& outlets, uint32_t flags, std::optional<double> outletAngle,
                           const TOutletThermalModel& model) const;

protected:
    // The thermal fields of the units that supply no cooled air (racks, tiles), as they start.
    void SetPassiveThermalDefaults();

public:
    double Depth = 0.0;  // along z
    double Height = 0.0; // along y
    double Width = 0.0;  // along x
    bool UseOperatingPoint = false;
    bool IsOff = false;
    double SupplyRise = 0.0; // per 5 degrees of return rise
    double FlowRate = 0.0;   // m3/s
    double ReturnT = 0.0, SupplyT = 0.0;
    double ReturnT1 = 0.0, ReturnT2 = 0.0;
    double SensibleHeat1 = 0.0, SensibleHeat2 = 0.0; // W
    bool ConstantSupply = false;
    double ConstSupplyT = 0.0;
    bool UseThermostat = false;
    double ThermostatT = 0.0;
    uint32_t Color = 0x808080; // 0x00BBGGRR
};

// A flag as one byte (0 or 1); any nonzero byte reads as true.
void WriteDcFlag(CArchive& ar, bool on);
bool ReadDcFlag(CArchive& ar);

// The string id of a model type's name ("Unknown" for others).
uint32_t GetModelTypeNameId(int32_t modelType);

// The base layout part of the concrete layouts behind its tag (bad class for another one).
void ReadCoolMdlLayoutBase(CArchive& ar, CCoolMdlLayout& layout);
void WriteCoolMdlLayoutBase(CArchive& ar, const CCoolMdlLayout& layout);
