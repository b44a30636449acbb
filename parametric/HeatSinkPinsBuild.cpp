// The build of a rectangular heat sink: the base, then the detailed fins (tapered box fins as a
// centre box and two prisms, bonded fins with contact plates) or the compact porous model.
#include "parametric/HeatSinkPinsLayout.h"

#include "model/kinds/Props_PLT.h"
#include "model/kinds/Props_PVR.h"
#include "model/services/DocFacade.h"
#include "model/shapes/CompGeom.h"
#include "model/shapes/CompObj.h"
#include "parametric/NameFormat.h"
#include "parametric/ParametricObj.h"
#include "parametric/VisualPropsStorage.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"

#include <cmath>

namespace {

// What a build reads of the fin material through its handles.
struct TFinMaterial
{
    double conductivity = 0.0;
    double density = 0.0;
    double specificHeat = 0.0;
    fx::RefPtr<IDependentPropConst> power;
};

// A property that the material does not offer leaves its value at 0, and power may stay null, so
// Build tests it before each use.
TFinMaterial ReadMaterial(CModelProps& props)
{
    TFinMaterial material;
    fx::RefPtr<IScalarProp> value;
    if (props.GetConductivityProp(value, false))
        material.conductivity = value->GetValue();
    if (props.GetDensityProp(value))
        material.density = value->GetValue();
    if (props.GetSpecificHeatProp(value))
        material.specificHeat = value->GetValue();
    props.GetPowerPropConst(material.power);
    return material;
}

fx::RefPtr<CCompObj> SizedPart(CModelProps* props, int32_t shape, const TPoint3d& size)
{
    fx::RefPtr<CCompObj> part = CreateCompObjFromProps(props, shape, false);
    part->SetSize(size.x, size.y, size.z);
    return part;
}

// A clone of the template at the place, named.
CCompObj* AddClone(CGroupObj& group, const CCompObj& part, const TPoint3d& at, const QString& name)
{
    // The result is a raw pointer: after the local reference ends, the caller relies on the group
    // to keep the child alive.
    const fx::RefPtr<CNodeObj> clone = part.Clone();
    clone->SetName(name);
    clone->GetFrame().translation = at;
    group.AddChild(clone);
    return static_cast<CCompObj*>(clone.Get());
}

// The document's ambient values go in first, and only when a document is active, so the
// conductivities and other values Build sets afterwards replace them.
fx::RefPtr<CCompObj> CompactPart(int32_t kind, int32_t shape, const TPoint3d& size)
{
    fx::RefPtr<CCompObj> part = CreateCompObj(kind, shape);
    if (CDocFacade* doc = CDocFacade::GetActive())
        part->GetProps()->ApplyAmbient(doc);
    part->SetSize(size.x, size.y, size.z);
    return part;
}

} // namespace

void CHeatSinkPinsLayout::Build(CParametricObj& object)
{
    // Without the materials the build reads, or with counts whose parts the tree cannot hold,
    // the stored children stay as they are.
    CModelProps* templateProps = construction == kBonded ? finProps.Get() : baseProps.Get();
    // Bonded fins are made of finProps and extruded ones of baseProps, so a missing finProps stops
    // only a bonded build.
    if (!baseProps || !templateProps || !CountsFit())
        return;
    // The visual properties have to be stored before the old children are removed; Restore puts
    // them back near the end, once the new children are in place.
    CVisualPropsStorage storage(&object);
    storage.Store();
    object.RemoveGeneratedChildren();
    // With both counts below one the object is left without generated children, not even a base.
    // With just one of them below one, the base and an empty pin group are still built.
    if (numberWidthwise < 1 && numberLengthwise < 1)
        return;
    const bool hasFins = numberWidthwise >= 1 && numberLengthwise >= 1;

    fx::RefPtr<CCompObj> base = SizedPart(baseProps.Get(), kShapeBox, {baseWidth, baseLength, baseThickness});
    base->SetName(LoadString(IDS_HS_BASE));

    // A tapered box fin 0.010 wide with a tip of 0.005 becomes a centre box 0.005 wide and two
    // prisms 0.0025 thick. A tapered cylinder stays one part with the mean width, here 0.0075.
    TPoint3d templateSize = finSize;
    fx::RefPtr<CCompObj> prism;
    if (tapered) {
        if (finShape == kShapeCylinder) {
            templateSize.x = (finSize.x + tipWidth) / 2;
        } else {
            templateSize.x = tipWidth;
            prism = SizedPart(templateProps, kShapePrism, {finSize.y, finSize.z, (finSize.x - tipWidth) / 2});
        }
    }
    const double w = templateSize.x;
    fx::RefPtr<CCompObj> fin = SizedPart(templateProps, finShape, templateSize);
    const TFinMaterial material = ReadMaterial(*fin->GetProps());

    // Fin positions are relative to this corner: inside the left and front margins, on top of the
    // base.
    const TPoint3d groupOrigin{marginLeft, marginFront, baseThickness};
    auto detailed = fx::MakeRef<CGroupObj>();
    detailed->SetName(LoadString(IDS_HS_PINS));
    detailed->GetFrame().TranslateLocal(groupOrigin);

    // A stagger shifts every second column or row. A negative offset shifts the even ones by its
    // magnitude instead of the odd ones backwards, so no position is negative: -0.002 gives even
    // 0.002 and odd 0.
    const double yEven = offsetLengthwise < 0 ? -offsetLengthwise : 0.0;
    const double yOdd = offsetLengthwise < 0 ? 0.0 : offsetLengthwise;
    const double xEven = offsetWidthwise < 0 ? -offsetWidthwise : 0.0;
    const double xOdd = offsetWidthwise < 0 ? 0.0 : offsetWidthwise;
    // i counts rows along y and j columns along x. The x stagger depends on the row and the y
    // stagger on the column.
    const auto positionOf = [&](int32_t i, int32_t j) {
        return TPoint3d{j * pitchWidthwise + (i % 2 ? xOdd : xEven), i * pitchLengthwise + (j % 2 ? yOdd : yEven), 0};
    };
    // The name formats of the string table, loaded once a build.
    const CNameFormat pinFormat(LoadString(IDS_HS_PIN_NAME));
    const CNameFormat prismFormat(LoadString(IDS_HS_PRISM_NAME));
    const double positionShare = hasFins ? 1.0 / (double(numberWidthwise) * numberLengthwise) : 0.0;
    for (int32_t i = 0; hasFins && i < numberLengthwise; ++i) {
        for (int32_t j = 0; j < numberWidthwise; ++j) {
            const TPoint3d at = positionOf(i, j);
            // The centre box leaves room for the first prism: with width 0.010 and tip 0.005 it
            // starts 0.0025 in and ends at 0.0075.
            const TPoint3d finAt = prism ? TPoint3d{at.x + (finSize.x - tipWidth) / 2, at.y, 0} : at;
            CCompObj* box = AddClone(*detailed, *fin, finAt, pinFormat.Format({i + 1, j + 1}));
            if (!prism)
                continue;
            // The prism was sized as length, height, thickness. The two quarter turns bring these
            // onto y, z and x, so it fills the first 0.0025 of a fin 0.010 wide.
            CCompObj* first = AddClone(*detailed, *prism, at, prismFormat.Format({i + 1, j + 1, 1}));
            first->GetFrame().RotateQuarterTurns(0, 1);
            first->GetFrame().RotateQuarterTurns(1, 1);
            // The second prism starts at the opposite corner and takes three quarter turns instead
            // of one, so its length and thickness run back along -y and -x and it fills 0.0075 to
            // 0.010.
            CCompObj* second = AddClone(*detailed, *prism, {at.x + finSize.x, at.y + finSize.y, 0},
                                        prismFormat.Format({i + 1, j + 1, 2}));
            second->GetFrame().RotateQuarterTurns(0, 1);
            second->GetFrame().RotateQuarterTurns(1, 3);
            if (construction == kBonded && material.power) {
                // A bonded position's share of the fin power goes to its three parts by volume.
                CCompObj* parts[3] = {box, first, second};
                // With volumes of 4, 1 and 1 and 25 positions, the box gets 0.04 * 4/6 of the fin
                // power and each prism 0.04 * 1/6. Parts without a shape count as volume 0, and if
                // all three do, each gets a third.
                double volumes[3], total = 0.0;
                for (int k = 0; k < 3; ++k)
                    total += volumes[k] = parts[k]->GetShape() ? parts[k]->GetShape()->GetVolume() : 0.0;
                for (int k = 0; k < 3; ++k)
                    ScalePartPower(*parts[k], positionShare * (total > 0 ? volumes[k] / total : 1.0 / 3));
            }
        }
    }

    if (compact) {
        auto group = fx::MakeRef<CGroupObj>();
        group->SetName(LoadString(IDS_HS_PINS));
        group->GetFrame().TranslateLocal(groupOrigin);
        if (hasFins) {
            // In compact mode the detailed fins are built only to be measured here; the group is
            // never added to the object.
            TBox3d box;
            detailed->GetBox(box, NodeFrame::Identity());
            const TPoint3d d = box.GetSize();
            fx::RefPtr<CCompObj> fins = CompactPart(kKindPVR, kShapeBox, {d.x, d.y, finSize.z});
            fins->SetName(QStringLiteral("Compact Model-Fins"));
            auto* porous = static_cast<CProps_PVR*>(fins->GetProps());
            porous->SetConductivity(material.conductivity, material.conductivity, material.conductivity);
            porous->SetDensity(material.density);
            porous->SetSpecificHeat(material.specificHeat);
            porous->SetHeatSinkModel(true);
            porous->SetFinKind(numberLengthwise == 1);
            // The porous model gets the modelled width w, which for tapered box fins is the tip
            // width rather than the full fin width.
            porous->SetPins(numberWidthwise, numberLengthwise, w, templateSize.y, offsetWidthwise, offsetLengthwise);
            // The single block stands for all the fins, so bonded fin power is taken over whole,
            // with no share per position. For extruded fins nothing is assigned here, as their
            // material is that of the base.
            fx::RefPtr<IDependentProp> blockPower;
            if (construction == kBonded && material.power && porous->GetPowerProp(blockPower))
                blockPower->AssignScaled(*material.power, 1.0, 1.0);
            group->AddChild(fins);

            fx::RefPtr<CCompObj> plate = CompactPart(kKindPLT, kShapeRect, {d.x, d.y, 0});
            plate->SetName(QStringLiteral("Compact Model-Baseplate"));
            static_cast<CProps_PLT*>(plate->GetProps())->SetConductivity(0, 0, 0);
            group->AddChild(plate);

            if (numberLengthwise == 1) {
                fx::RefPtr<CCompObj> side = CompactPart(kKindPLT, kShapeRect, {d.y, d.z, 0});
                static_cast<CProps_PLT*>(side->GetProps())
                    ->SetConductivity(material.conductivity, material.conductivity, material.conductivity);
                // The plate's own x and y run along y and z; its normal (local z) along -x, then +x.
                for (int k = 0; k < 2; ++k) {
                    // Both signs flip together, which keeps the frame right-handed. The first
                    // plate's local x runs along -y, so it starts at y = d.y and reaches back to
                    // 0; the second starts at y = 0 on the far side, x = d.x.
                    NodeFrame frame;
                    frame.map.axis[0] = 2, frame.map.axis[1] = 0, frame.map.axis[2] = 1;
                    frame.map.sign[0] = frame.map.sign[1] = k == 0 ? -1 : 1;
                    frame.translation = k == 0 ? TPoint3d{0, d.y, 0} : TPoint3d{d.x, 0, 0};
                    CCompObj* plateSide = AddClone(*group, *side, {}, QStringLiteral("Compact Model-Sideplate-%1").arg(k + 1));
                    // This replaces the empty placement passed to AddClone.
                    plateSide->SetFrame(frame);
                }
            }
        }
        object.AddGeneratedChild(base.Get());
        object.AddGeneratedChild(group.Get());
    } else {
        object.AddGeneratedChild(base.Get());
        object.AddGeneratedChild(detailed.Get());
        if (construction == kBonded && adhesiveProps && hasFins && grooveDepth > 0) {
            // The gap on one side of the fin, scaled by fin width over groove depth. With groove
            // 0.015, fin 0.010 and depth 0.010 this is 0.0025 * 0.010 / 0.010 = 0.0025. A fin as
            // wide as its groove or wider gives no positive thickness, and no contact plates are
            // made.
            const double t = (grooveWidth - w) * 0.5 * w / grooveDepth;
            if (std::isfinite(t) && t > 0) {
                auto contacts = fx::MakeRef<CGroupObj>();
                contacts->SetName(LoadString(IDS_HS_CONTACT_RESISTANCES));
                contacts->GetFrame().TranslateLocal(groupOrigin);
                fx::RefPtr<IScalarProp> thickness;
                // The thickness is written to the layout's own adhesive properties, and before the
                // template plate is made from them.
                if (adhesiveProps->GetThicknessProp(thickness))
                    thickness->SetValue(t);
                fx::RefPtr<CCompObj> plate = SizedPart(adhesiveProps.Get(), kShapeRect, finSize);
                const CNameFormat contactFormat(LoadString(IDS_HS_CTR_NAME));
                for (int32_t i = 0; i < numberLengthwise; ++i)
                    for (int32_t j = 0; j < numberWidthwise; ++j)
                        AddClone(*contacts, *plate, positionOf(i, j), contactFormat.Format({i + 1, j + 1}));
                object.AddGeneratedChild(contacts.Get());
            }
        }
        // A constant power of 0 stays 0 at any share: the parts need no pass.
        const bool noPower = !material.power || (!material.power->IsFunction() && material.power->GetValue() == 0);
        // Bonded tapered fins had their power split in the loop above; a second pass would scale
        // it twice.
        if (!noPower && !(construction == kBonded && prism)) {
            // A bonded fin takes an equal share of the fin power, 1/25 for 5 by 5. Extruded fins
            // are made from the base properties, so their factor is 0 and the base alone carries
            // that power.
            const double factor = construction == kBonded ? positionShare : 0.0;
            for (int32_t k = 0; k < detailed->GetChildCount(); ++k)
                ScalePartPower(*detailed->GetChildAt(k), factor);
        }
    }
    storage.Restore(true);
    // Both branches write the flag, so a rebuild after legacy or compact has changed does not keep
    // the earlier state.
    if (legacy || compact)
        object.ModifyFlags(kNodeSizeFixed, 0);
    else
        object.ModifyFlags(0, kNodeSizeFixed);
}
