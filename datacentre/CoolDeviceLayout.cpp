#include "datacentre/CoolDeviceLayout.h"

#include "datacentre/DcParts.h"
#include "datacentre/DcStrings.h"
#include "datacentre/RoomSettings.h"
#include "document/FernixDoc.h"
#include "model/kinds/ObjKinds.h"
#include "model/kinds/Props_SBL.h"
#include "model/shapes/CompGeom.h"
#include "parametric/ParametricObj.h"
#include "parametric/VisualPropsStorage.h"
#include "platform/Archive.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"

#include <algorithm>
#include <cmath>

FX_IMPLEMENT_SERIAL(CCoolDeviceLayout, CCoolMdlLayout, VERSIONABLE_SCHEMA | CCoolDeviceLayout::kSchema)

namespace {

constexpr uint32_t kDeviceOpeningFlags = 0x150000;
constexpr double kLevelTolerance = 1e-5;

// The opening sets of the presets.
enum EOpenings { kA, kB, kC, kD, kE, kF };

struct TPreset
{
    double w, h, d, flow, supply, ret, rise;
    bool twoPoints;
    double ret2, heat1, heat2;
    EOpenings openings;
};

// clang-format off
const TPreset kPresets[CCoolDeviceLayout::kModelTypeCount] = {
    {0.3, 1.991, 1.069, 0.56633693184, 288.75, 295.35, 3.9, true, 297.05, 4530, 4740, kA},
    {0.3, 1.991, 1.069, 0.56633693184, 289.95, 297.05, 3.9, true, 295.35, 4650, 4230, kA},
    {0.3, 1.991, 1.069, 1.36864758528, 296.35, 302.55, 2.08, true, 305.35, 10200, 12900, kB},
    {0.6, 1.991, 1.069, 3.25643735808, 294.85, 302.55, 2.18, true, 305.35, 30300, 37200, kB},
    {0.3, 1.991, 1.069, 1.080759644928, 290.53, 297.05, 3.92, true, 299.85, 8520, 9360, kC},
    {0.3, 1.991, 1.069, 1.080759644928, 290.8, 297.05, 3.99, true, 299.85, 8160, 8970, kC},
    {0.3, 1.991, 1.069, 1.080759644928, 290.53, 297.05, 3.92, true, 299.85, 8520, 9120, kC},
    {0.3, 1.991, 1.069, 1.080759644928, 290.8, 297.05, 3.99, true, 299.85, 8160, 8850, kC},
    {0.6, 1.991, 1.069, 2.17095823872, 288.78, 297.05, 1.97, true, 299.85, 21700, 26900, kD},
    {0.3, 1.991, 1.069, 0.99108963072, 293.95, 309.8166667, 1.6, false, 0, 0, 0, kB},
    {0.3, 1.991, 1.069, 1.179868608, 294.3888889, 309.8166667, 1.1, false, 0, 0, 0, kB},
    {0.3, 1.991, 1.069, 1.55742656256, 295.4722222, 309.8166667, 1.8, false, 0, 0, 0, kB},
    {0.3, 1.991, 1.069, 1.8877897728, 296.6666667, 309.8166667, 1.6, false, 0, 0, 0, kB},
    {0.6096, 0.355, 1.016, 0.3931322201856, 292.3444444, 309.8166667, 1.4, false, 0, 0, 0, kE},
    {0.6096, 0.355, 1.016, 0.4719474432, 292.2833333, 309.8166667, 1.05, false, 0, 0, 0, kE},
    {0.6096, 0.5715, 1.8288, 1.0618817472, 293.15, 306.4833333, 1.8, false, 0, 0, 0, kF},
    {0.6096, 0.5715, 1.8288, 1.27425809664, 295.3111111, 306.4833333, 2.9, false, 0, 0, 0, kF},
    {0.6096, 0.5715, 1.8288, 1.0618817472, 292.6888889, 306.4833333, 1.6, false, 0, 0, 0, kF},
    {0.6096, 0.5715, 1.8288, 1.27425809664, 293.4944444, 306.4833333, 1.5, false, 0, 0, 0, kF},
};
// clang-format on

constexpr int32_t kRear = 4, kFront = 5, kBottom = 2;

// The texture of a model type's default looks: the face (axis, side) and its name.
struct TDeviceTexture
{
    int32_t axis, side;
    uint32_t nameId;
};

TDeviceTexture DeviceTexture(int32_t modelType)
{
    if (modelType >= 0 && modelType <= 12)
        return {2, 1, IDS_DC_TEXTURE_INROW};
    if (modelType == 13 || modelType == 14)
        return {2, 1, IDS_DC_TEXTURE_XDV};
    if (modelType >= 15 && modelType <= 18)
        return {1, 0, IDS_DC_TEXTURE_XDO};
    return {0, 0, 0}; // a model type unknown here has no texture
}

} // namespace

CCoolDeviceLayout::CCoolDeviceLayout()
{
    Color = 0x615D51;
    ConstSupplyT = 285.75;
    ThermostatT = 297.05;
    ApplyModelPreset();
}

CCoolDeviceLayout::EShape CCoolDeviceLayout::GetShape() const
{
    if (ModelType == 13 || ModelType == 14)
        return kHungProfile;
    if (ModelType >= 15 && ModelType <= 18)
        return kOverheadProfile;
    return kBox;
}

int32_t CCoolDeviceLayout::GetMountLevel() const
{
    return ModelType >= 13 && ModelType <= 18 ? 2 : 0;
}

void CCoolDeviceLayout::ApplyModelPreset()
{
    if (ModelType < 0 || ModelType >= kModelTypeCount)
        return;
    const TPreset& p = kPresets[ModelType];
    Width = p.w;
    Height = p.h;
    Depth = p.d;
    FlowRate = p.flow;
    ConstSupplyT = SupplyT = p.supply;
    ConstantSupply = false;
    UseOperatingPoint = !p.twoPoints;
    ReturnT = p.ret;
    SupplyRise = p.rise;
    if (p.twoPoints) {
        ReturnT1 = p.ret;
        ReturnT2 = p.ret2;
        SensibleHeat1 = p.heat1;
        SensibleHeat2 = p.heat2;
    }
    Inlets.clear();
    Outlets.clear();
    const double W = p.w, H = p.h, D = p.d;
    switch (p.openings) {
    case kA:
        Inlets.emplace_back(kRear, CFlow::kInlet, 0, 0, 0.3, 1.0);
        Outlets.emplace_back(kFront, CFlow::kOutlet, 0, 0, 0.3, 1.0);
        break;
    case kB:
        Inlets.emplace_back(kRear, CFlow::kInlet, 0, 0, W, H);
        Outlets.emplace_back(kFront, CFlow::kOutlet, 0, 0, W, H);
        break;
    case kC:
        Inlets.emplace_back(kRear, CFlow::kInlet, 0, H / 4, W, 3 * H / 4);
        Outlets.emplace_back(kFront, CFlow::kOutlet, 0, H / 4, W, 3 * H / 4);
        break;
    case kD:
        Inlets.emplace_back(kRear, CFlow::kInlet, 0, H / 3, W, 2 * H / 3);
        Outlets.emplace_back(kFront, CFlow::kOutlet, 0, H / 3, W, 2 * H / 3);
        break;
    case kE:
        Inlets.emplace_back(kRear, CFlow::kInlet, 0, 0, W, H);
        Outlets.emplace_back(kFront, CFlow::kOutlet, 0, 0, W, H, -0.5);
        break;
    case kF:
        Inlets.emplace_back(kRear, CFlow::kInlet, 0, 0, W, H, -0.5);
        Inlets.emplace_back(kFront, CFlow::kInlet, 0, 0, W, H, -0.5);
        Outlets.emplace_back(kBottom, CFlow::kOutlet, 0, 0.35 * D, W, 0.3 * D);
        break;
    }
}

bool CCoolDeviceLayout::IsSameAs(const CCoolDeviceLayout& o) const
{
    return IsBaseEqual(o) && ModelType == o.ModelType && Status == o.Status && !FlowArraysDiffer(Inlets, o.Inlets) &&
           !FlowArraysDiffer(Outlets, o.Outlets);
}

void CCoolDeviceLayout::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        WriteCoolMdlLayoutBase(ar, *this);
        ar << ModelType << Status;
        WriteFlowArray(ar, Inlets);
        WriteFlowArray(ar, Outlets);
        return;
    }
    ReadCoolMdlLayoutBase(ar, *this);
    Inlets.clear();
    Outlets.clear();
    ar >> ModelType;
    // The loaded looks are those of this model type: the next build keeps them.
    TexturedModelType = ModelType;
    ar >> Status;
    ReadFlowArray(ar, Inlets);
    ReadFlowArray(ar, Outlets);
}

void CCoolDeviceLayout::Build(CParametricObj& object)
{
    // 1. Looks kept only while the model type is the one they were made for.
    const bool keepLooks = object.GetChildCount() > 0 && TexturedModelType == ModelType;
    PaintBodyFaces(object);
    if (object.GetChildCount() > 0)
        object.GetChildAt(0)->SetName(LoadString(IDS_DC_COOLING_DEVICE));
    CVisualPropsStorage storage(&object);
    if (keepLooks)
        storage.Store();
    object.RemoveGeneratedChildren();
    CFernixDoc* doc = GetActiveFernixDoc();
    const double W = Width, H = Height, D = Depth;

    // 2. Body mesh.
    fx::RefPtr<CCompObj> mesh = CreateCompObj(kKindNUL, kShapeArbitrary);
    mesh->SetDescription(object.GetDescription());
    if (!keepLooks) {
        TexturedModelType = ModelType;
        const TDeviceTexture texture = DeviceTexture(ModelType);
        PaintFreshBody(*mesh, Color, texture.axis, texture.side, texture.nameId);
    }
    AddDcPart(object, *mesh, LoadString(IDS_DC_COOLING_DEVICE), {W, H, D}, -1, 0, {}, 0x240000);

    // 3. Body.
    fx::RefPtr<CCompObj> body = MakeDcPart(kKindSBL, kShapeBox, doc);
    body->SetDescription(object.GetDescription());
    AddDcPart(object, *body, LoadString(IDS_DC_COOLING_DEVICE_BODY), {W, H, D}, -1, 0, {}, 0x150000, Color);

    // 4. Openings, unless cooling and fans failed.
    if (Status != kSwitchedOff) {
        // Cooling failed: the supply follows the return one to one.
        const TOutletThermalModel model =
            Status == kCoolingFailed ? TOutletThermalModel{300, 300, 5, 0} : GetThermalModel();
        AddOpeningSources(object, doc, Inlets, Outlets, kDeviceOpeningFlags, std::nullopt, model);
    }

    // 5. Finish.
    object.ModifyFlags(0x40200, 0);
    if (keepLooks)
        storage.Restore(true);

    // 6. Floor units stand in the room, hung units touch the ceiling.
    const CRoomSettings* room = GetDocRoomSettings(doc);
    const CGroupObj* package = doc ? doc->GetPackageRoot() : nullptr;
    if (!room || !package)
        return;
    const double roomHeight = package->GetSize().y;
    const double floor = room->HasRaisedFloor ? room->RaisedFloorHeight : 0.0;
    const double ceiling = room->HasDropCeiling ? room->DropCeilingHeight + floor : roomHeight;
    double& y = object.GetFrame().translation.y;
    if (GetMountLevel() == 0) {
        if (y + H - roomHeight > kLevelTolerance)
            y = floor;
    } else if (!(std::fabs(y - floor) > kLevelTolerance && y + H - ceiling <= kLevelTolerance)) {
        y = ceiling - H;
    }
}
