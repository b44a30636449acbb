#include "samples/SampleModels.h"

#include "boards/NewPcbBoardGrp.h"
#include "boards/NewPcbObj.h"
#include "datacentre/CRAC.h"
#include "datacentre/Rack.h"
#include "datacentre/RoomSettings.h"
#include "datacentre/Tile.h"
#include "document/FernixDoc.h"
#include "document/GlobalSettings.h"
#include "document/ProjectSettings.h"
#include "document/SolverSettings.h"
#include "grid/GridGenSettings.h"
#include "grid/ObjectGrid.h"
#include "model/kinds/ObjKinds.h"
#include "model/kinds/Props_FANx.h"
#include "model/kinds/Props_HSx.h"
#include "model/kinds/Props_SBL.h"
#include "model/shapes/CompGeom.h"
#include "model/shapes/CompObj.h"
#include "model/tree/ContainerObj.h"
#include "model/tree/EnclosureObj.h"
#include "model/tree/PackageObj.h"
#include "packages/ChipObj.h"
#include "packages/ChipObjLayout_Dip.h"
#include "packages/ChipObjLayout_Qfp.h"
#include "parametric/FanHubShroudLayout.h"
#include "parametric/FanHubShroudObj.h"
#include "parametric/HeatSinkPinsLayout.h"
#include "parametric/HeatSinkPinsObj.h"

namespace fxtest {

namespace {

NodeFrame At(const TPoint3d& translation)
{
    NodeFrame frame;
    frame.translation = translation;
    return frame;
}

CCompObj* AddComponent(CGroupObj* parent, int32_t kind, const QString& name, const TPoint3d& at, const TPoint3d& size)
{
    fx::RefPtr<CCompObj> comp = CreateCompObj(kind, IsKindPlanar(kind) ? kShapeRect : kShapeBox);
    comp->SetName(name);
    comp->SetSize(size.x, size.y, size.z);
    comp->SetFrame(At(at));
    if (comp->GetProps())
        comp->GetProps()->ApplyAmbient(CDocFacade::GetActive());
    parent->AddChild(comp.Get());
    return comp.Get();
}

// A new project of air in a room of the size, with a raised floor or none, whose grid keeps
// components apart.
CRoomSettings& StartProject(CFernixDoc& doc, const TPoint3d& size, bool raisedFloor)
{
    CDocFacade::SetActive(&doc);
    doc.InitNewDocument();
    doc.GetGlobalSettings()->m_nMediumKind = CGlobalSettings::kMediumGas;
    auto& room = *dynamic_cast<CRoomSettings*>(doc.GetRoomSettings());
    room.HasRaisedFloor = raisedFloor ? 1 : 0;
    // A closed floor plate: the air reaches the room through the tiles only.
    room.FloorLeakage = 0.0;
    ApplyRoomSettings(room, size.x, size.y, size.z, room.RaisedFloorHeight);
    auto* grid = dynamic_cast<CObjectGrid*>(doc.GetPackage()->GetObjectGrid());
    grid->GetSettings()->m_bDoNotJoinComponents = 1;
    return room;
}

// A package of the board, its die dissipating the power, standing on the board's top face at
// (x, y) of the board.
CChipObj* AddPackage(CNewPcbObj& board, CChipObj* chip, const QString& name, double x, double y, double power)
{
    chip->SetName(name);
    auto* layout = dynamic_cast<CChipObjLayout*>(chip->GetLayoutForWrite());
    fx::RefPtr<CModelProps>* die = nullptr;
    if (auto* qfp = dynamic_cast<CChipObjLayout_Qfp*>(layout))
        die = &qfp->dieProps;
    else if (auto* dip = dynamic_cast<CChipObjLayout_Dip*>(layout))
        die = &dip->dieProps;
    if (die)
        CChipObjLayout::AsSolid(*die)->GetHeatSource().SetPower(power);
    chip->Rebuild();
    NodeFrame frame = board.GetBoardGroup()->GetFrame();
    frame.TranslateLocal({x, y, board.GetBoardThickness()});
    chip->SetFrame(frame);
    board.AddChild(chip);
    return chip;
}

} // namespace

QString SamplePath(const char* fileName)
{
    return QStringLiteral(FX_TEST_DATA_DIR "/../../resources/samples/") + QString::fromLatin1(fileName);
}

void BuildElectronicsSample(CFernixDoc& doc)
{
    // A 200 x 140 x 50 mm box; z is up. The packages' leads are thinner than the default
    // smallest object of 1 mm.
    StartProject(doc, {0.2, 0.14, 0.05}, false);
    doc.GetProjectSettings()->SetMinObjectSize(5e-5);
    CGroupObj* interior = doc.GetPackage()->GetInterior();

    const auto board = fx::MakeRef<CNewPcbObj>(CNewPcbObj::kNewBoard);
    board->SetName(QStringLiteral("Main board"));
    board->GetBoardGroup()->SetSize(0.16, 0.12, 0.0016);
    board->SetFrame(At({0.02, 0.01, 0.01}));
    interior->AddChild(board.Get());

    auto* qfp = new CChipObj(kPackageQfp);
    dynamic_cast<CChipObjLayout_Qfp*>(qfp->GetLayoutForWrite())
        ->SetFromLibraryRow(QStringLiteral("QFP52-10mm-.65mm-3.2"), 10, 10, 2.0, 52, 0.26, 0.65, 3.2);
    CChipObj* processor = AddPackage(*board, qfp, QStringLiteral("U1 Processor"), 0.05, 0.05, 4.0);
    // A plate-fin sink of the package's footprint on its top, its fins 15 mm tall; its own x runs
    // along the package's y.
    auto* sink = new CHeatSinkPinsObj;
    sink->SetName(QStringLiteral("U1 Heat sink"));
    sink->SetFinType(CHeatSinkPinsLayout::kPlateFins);
    const TPoint3d package = processor->GetSize();
    sink->GetLayoutForWrite()->SetDefaultsWithSize(&doc, package.y, package.x, 0.015);
    sink->Rebuild();
    NodeFrame sinkFrame = processor->GetFrame();
    sinkFrame.RotateQuarterTurns(2, 1);
    sinkFrame.TranslateLocal({0.0, -package.x, package.z});
    sink->SetFrame(sinkFrame);
    board->AddChild(sink);

    auto* dip = new CChipObj(kPackageDip);
    dynamic_cast<CChipObjLayout_Dip*>(dip->GetLayoutForWrite())
        ->SetFromLibraryRow(QStringLiteral("PDIP8-300"), 310, 250, 365, 130, 8, 100);
    AddPackage(*board, dip, QStringLiteral("U2 Driver"), 0.11, 0.03, 1.0);

    // A voltage regulator and a connector on the board, each a solid with a heat source in it.
    const double top = 0.01 + 0.0016;
    const auto addPart = [&](const char* name, const TPoint3d& at, const TPoint3d& size, double conductivity,
                             double power) {
        CCompObj* solid = AddComponent(interior, kKindSBL, QString::fromLatin1(name), at, size);
        auto* props = dynamic_cast<CProps_SBL*>(solid->GetProps());
        props->SetThermalModel(kThermalConjugate);
        props->SetConductivity(conductivity, conductivity, conductivity);
        CCompObj* source = AddComponent(interior, kKindHS3, QString::fromLatin1(name) + QStringLiteral(" power"), at, size);
        dynamic_cast<CProps_HSx*>(source->GetProps())->SetPower(power);
    };
    addPart(kRegulatorName, {0.13, 0.08, top}, {0.01, 0.015, 0.004}, 20.0, 2.0);
    addPart("Connector", {0.04, 0.11, top}, {0.04, 0.008, 0.006}, 0.3, 0.25);

    // The fan on the x = 0 wall blows in along x; the air leaves by the vent in the far wall. The
    // fan carries no heat of its own.
    auto* fan = new CFanHubShroudObj;
    fan->SetName(QStringLiteral("Fan"));
    fan->ResetToDefaults(&doc);
    fan->SetSize(0.04, 0.04, 0);
    auto* fanProps = dynamic_cast<CProps_FANx*>(dynamic_cast<CFanHubShroudLayout*>(fan->GetLayoutForWrite())->fanProps.Get());
    fanProps->SetFlowSpec(CProps_FANx::kFlowRate);
    fanProps->GetFlowRate().SetValue(0.004); // m^3/s
    fan->Rebuild();
    // Turned about y, the fan's own x runs along -z and its face looks along +x.
    NodeFrame fanFrame = At({0.005, 0.05, 0.045});
    fanFrame.RotateQuarterTurns(1, 1);
    fan->SetFrame(fanFrame);
    interior->AddChild(fan);

    CGroupObj* farWall = doc.GetPackage()->GetEnclosure()->GetSide(0, 1);
    // The side's own x runs along the room's z, its y along the room's y: the vent faces the fan.
    AddComponent(farWall, kKindEVT, QStringLiteral("Vent"), {0.01, 0.05, 0}, {0.03, 0.04, 0});

    doc.GetSolverSettings()->m_nCpuCores = 1;
    doc.NotifyUpdate(nullptr, 0x200);
}

void BuildDataCentreSample(CFernixDoc& doc)
{
    // A 6 m wide, 3 m high and 5 m deep room (y is up) on a raised floor of 0.3 m.
    const CRoomSettings& room = StartProject(doc, {6, 3, 5}, true);
    const double floor = room.RaisedFloorHeight;
    const double tile = room.TileSize;
    CGroupObj* interior = doc.GetPackage()->GetInterior();
    auto place = [&](CCoolMdl* unit, const QString& name, const TPoint3d& at, int halfTurns) {
        const fx::RefPtr<CCoolMdl> held(unit);
        unit->SetName(name);
        NodeFrame frame = At(at);
        frame.RotateQuarterTurns(1, 2 * halfTurns);
        unit->SetFrame(frame);
        interior->AddChild(unit);
        unit->Rebuild();
    };
    // Two rows of four racks face each other across a cold aisle of perforated tiles; a rack
    // reaches back along -z from its origin, so the second row is turned about the vertical.
    const double aisle = 2.0;
    for (int i = 0; i < 4; ++i) {
        const double x = 1.2 + tile * i;
        place(new CRack, QStringLiteral("Rack-A%1").arg(i + 1), {x, floor, aisle}, 0);
        place(new CTile, QStringLiteral("Tile-%1").arg(i + 1), {x, floor, aisle}, 0);
        place(new CRack, QStringLiteral("Rack-B%1").arg(i + 1), {x + tile, floor, aisle + tile}, 1);
    }
    place(new CCRAC, QStringLiteral("CRAC-1"), {0.3, floor, 4.0}, 0);
    doc.GetSolverSettings()->m_nCpuCores = 1;
    doc.NotifyUpdate(nullptr, 0x200);
}

} // namespace fxtest
