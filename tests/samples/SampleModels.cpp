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
    parent->AddChild(comp);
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
    board.AddChild(fx::RefPtr<CNodeObj>(chip));
    return chip;
}

// The end of a sample: the file is stored as the checks leave it, the radiation of parts below the
// smallest component size switched off, so that the first Model Check or run of the shipped file
// changes nothing.
void FinishProject(CFernixDoc& doc)
{
    doc.UpdateEmissivities();
    doc.NotifyUpdate(nullptr, 0x200);
}

} // namespace

QString SamplePath(const char* fileName)
{
    return QStringLiteral(FX_TEST_DATA_DIR "/../../resources/samples/") + QString::fromLatin1(fileName);
}

void BuildElectronicsSample(CFernixDoc& doc)
{
    // A box 80 mm wide, 30 mm high and 60 mm deep; y is up, as gravity is. It is small enough for
    // the model check's spacing of grid lines (a share of the box) to pass the packages' leads,
    // which are also thinner than the default smallest object of 1 mm.
    StartProject(doc, {0.08, 0.03, 0.06}, false);
    doc.GetProjectSettings()->SetMinObjectSize(5e-5);
    CGroupObj* interior = doc.GetPackage()->GetInterior();

    const auto board = fx::MakeRef<CNewPcbObj>(CNewPcbObj::kNewBoard);
    board->SetName(QStringLiteral("Main board"));
    board->GetBoardGroup()->SetSize(0.07, 0.05, 0.0016);
    // The board lies 5 mm above the floor: turned about x, its thickness runs up and its own y
    // towards -z.
    NodeFrame boardFrame = At({0.005, 0.005, 0.055});
    boardFrame.RotateQuarterTurns(0, 3);
    board->SetFrame(boardFrame);
    interior->AddChild(board);

    auto* qfp = new CChipObj(kPackageQfp);
    dynamic_cast<CChipObjLayout_Qfp*>(qfp->GetLayoutForWrite())
        ->SetFromLibraryRow(QStringLiteral("QFP44-10mm-.8mm-3.2"), 10, 10, 2.0, 44, 0.32, 0.8, 3.2);
    CChipObj* processor = AddPackage(*board, qfp, QStringLiteral("U1 Processor"), 0.01, 0.015, 4.0);
    // A plate-fin sink of the package's footprint on its top: a base of 2 mm, fins 12 mm tall. Its
    // own x runs along the package's y.
    auto* sink = new CHeatSinkPinsObj;
    sink->SetName(QStringLiteral("U1 Heat sink"));
    sink->SetFinType(CHeatSinkPinsLayout::kPlateFins);
    const TPoint3d package = processor->GetSize();
    auto* fins = dynamic_cast<CHeatSinkPinsLayout*>(sink->GetLayoutForWrite());
    fins->SetDefaultsWithSize(&doc, package.y, package.x, 0.004);
    fins->finSize.z = 0.012;
    sink->Rebuild();
    NodeFrame sinkFrame = processor->GetFrame();
    sinkFrame.RotateQuarterTurns(2, 1);
    sinkFrame.TranslateLocal({0.0, -package.x, package.z});
    sink->SetFrame(sinkFrame);
    board->AddChild(fx::RefPtr<CNodeObj>(sink));

    auto* dip = new CChipObj(kPackageDip);
    dynamic_cast<CChipObjLayout_Dip*>(dip->GetLayoutForWrite())
        ->SetFromLibraryRow(QStringLiteral("PDIP8-300"), 310, 250, 365, 130, 8, 100);
    AddPackage(*board, dip, QStringLiteral("U2 Driver"), 0.04, 0.01, 1.0);

    // A voltage regulator and a connector on the board, each a solid with a heat source in it.
    const double top = 0.005 + 0.0016;
    const auto addPart = [&](const char* name, const TPoint3d& at, const TPoint3d& size, double conductivity,
                             double power) {
        CCompObj* solid = AddComponent(interior, kKindSBL, QString::fromLatin1(name), at, size);
        auto* props = dynamic_cast<CProps_SBL*>(solid->GetProps());
        props->SetThermalModel(kThermalConjugate);
        props->SetConductivity(conductivity, conductivity, conductivity);
        CCompObj* source = AddComponent(interior, kKindHS3, QString::fromLatin1(name) + QStringLiteral(" power"), at, size);
        dynamic_cast<CProps_HSx*>(source->GetProps())->SetPower(power);
    };
    addPart(kRegulatorName, {0.06, top, 0.03}, {0.008, 0.003, 0.01}, 20.0, 2.0);
    addPart("Connector", {0.01, top, 0.008}, {0.025, 0.005, 0.006}, 0.3, 0.25);

    // The fan 3 mm from the x = 0 wall blows along x; the air leaves by the vent in the far wall.
    // The fan carries no heat of its own.
    auto* fan = new CFanHubShroudObj;
    fan->SetName(QStringLiteral("Fan"));
    fan->ResetToDefaults(&doc);
    fan->SetSize(0.025, 0.025, 0);
    auto* fanProps = dynamic_cast<CProps_FANx*>(dynamic_cast<CFanHubShroudLayout*>(fan->GetLayoutForWrite())->fanProps.Get());
    fanProps->SetFlowSpec(CProps_FANx::kFlowRate);
    fanProps->GetFlowRate().SetValue(0.0015); // m^3/s
    fan->Rebuild();
    // Turned about y, the fan's own x runs along -z and its face looks along +x.
    NodeFrame fanFrame = At({0.003, 0.0025, 0.045});
    fanFrame.RotateQuarterTurns(1, 1);
    fan->SetFrame(fanFrame);
    interior->AddChild(fx::RefPtr<CNodeObj>(fan));

    // Each x side's own x runs along the room's z, its y along the room's y: the fan draws the
    // outside air in through a grille in the wall behind it, and the vent in the far wall faces it.
    CGroupObj* nearWall = doc.GetPackage()->GetEnclosure()->GetSide(0, 0);
    AddComponent(nearWall, kKindEVT, QStringLiteral("Fan grille"), {0.02, 0.0025, 0}, {0.025, 0.025, 0});
    CGroupObj* farWall = doc.GetPackage()->GetEnclosure()->GetSide(0, 1);
    AddComponent(farWall, kKindEVT, QStringLiteral("Vent"), {0.02, 0.0025, 0}, {0.025, 0.025, 0});

    // The fan's jet (a Reynolds number near 4000) and the wake behind the heat sink are turbulent:
    // k-epsilon with wall functions, the room dialog's "Eddy Viscosity". With the algebraic model the
    // eddy over the board downstream never settles and the flow's residuals wave near 5e-3.
    doc.GetGlobalSettings()->m_nTurbulenceModel = CGlobalSettings::kTurbEddyWallFunctions;
    // The fan's flow and the board's heat take more iterations than the default 500 to settle.
    doc.GetSolverSettings()->m_nMaxIterations = 2000;
    // At the automatic Courant number of 20 the fan's jet across the small box cycles with a mass
    // residual near 3e-2; at 5 the flow's residuals fall some twenty times lower.
    doc.GetSolverSettings()->m_dCourantNumber = 5.0;
    doc.GetSolverSettings()->m_nCpuCores = 1;
    FinishProject(doc);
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
        interior->AddChild(fx::RefPtr<CNodeObj>(unit));
        unit->Rebuild();
    };
    // A rack of the default size that dissipates 3 kW and draws 0.25 m3/s of air through itself.
    const auto rack = [](const QString& name) {
        auto* unit = new CRack;
        const CRackLayout* defaults = unit->GetRackLayout();
        SetupStandardRack(*unit, name, defaults->Width, defaults->Depth, defaults->Height,
                          defaults->FlowConfiguration, 0.25, 3000.0, 25.0, 0, 0, 0, 0);
        return unit;
    };
    // Two rows of four racks face each other across a cold aisle of perforated tiles; a rack
    // reaches back along -z from its origin, so the second row is turned about the vertical.
    const double aisle = 2.0;
    for (int i = 0; i < 4; ++i) {
        const double x = 1.2 + tile * i;
        const QString a = QStringLiteral("Rack-A%1").arg(i + 1), b = QStringLiteral("Rack-B%1").arg(i + 1);
        place(rack(a), a, {x, floor, aisle}, 0);
        place(new CTile, QStringLiteral("Tile-%1").arg(i + 1), {x, floor, aisle}, 0);
        place(rack(b), b, {x + tile, floor, aisle + tile}, 1);
    }
    place(new CCRAC, QStringLiteral("CRAC-1"), {0.3, floor, 4.0}, 0);
    doc.GetSolverSettings()->m_nCpuCores = 1;
    // The room's temperature settles slowly once its flow has (about 700 iterations).
    doc.GetSolverSettings()->m_nMaxIterations = 1000;
    FinishProject(doc);
}

} // namespace fxtest
