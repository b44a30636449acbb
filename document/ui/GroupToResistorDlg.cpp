/*
 * Turns an assembly into one resistor-model component over the same box. A CNodeWalker runs twice:
 * on opening without a compact model, to total the power and flag what the conversion refuses,
 * then in Convert with a model, to hand over the heat sources as shares of that total. The axis
 * turns in kTopSides link the steps, for the walk and the new component must use matching frames.
 * Convert computes the resistances before it opens a change in the document, so a failed run
 * leaves the model as it was. The unit callbacks read typed values before a unit change and show
 * them again afterwards.
 */
#include "document/ui/GroupToResistorDlg.h"

#include "document/DocHints.h"
#include "document/DocToolWindows.h"
#include "document/FernixDoc.h"
#include "foundation/AppFacade.h"
#include "foundation/NumberEntry.h"
#include "foundation/UnitsTable.h"
#include "foundation/ui/DataExchange.h"
#include "foundation/ui/DlgBuilder.h"
#include "model/kinds/ObjKinds.h"
#include "model/kinds/Props_HSx.h"
#include "model/kinds/Props_PLT.h"
#include "model/kinds/Props_RES.h"
#include "model/kinds/Props_SBL.h"
#include "model/services/CompactModelService.h"
#include "model/shapes/CompGeom.h"
#include "model/shapes/CompObj.h"
#include "model/tree/GroupObj.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QRadioButton>

#include <cmath>

namespace {

constexpr int kResistorTypeCount = 3;
const char* const kResistorName = "-2Resistor";

// The names of the kinds a resistor model refuses, by kind index.
const char* const kKindTexts[] = {
    "Solid Block", "Poros Volume Resistance", "Heat Source", "Plate", "Planar Porous Resistance", "Fan",
    "Heat Source (2D)", "Enclosure Wall Patch", "Enclosure Vent", "Enclosure Fan", "Enclosure Open",
    "Enclosure Symmetry Wall", "Cutout", "Gauge", "Cooling Pipe", "Submodel", "Flow Source", "Monitor Probe",
    "Contact Resistance", "Enclosure Cyclic boundary conditions", "Thermo Electric Cooler", "Resistor Model",
    "Thermal Via", "Fluid Region", "Resistors Network",
};
// In the order of EFlag from kSpecifiedTemperaturePlate on, 11 texts for flags 28 to 38. A new
// flag there needs its text at the same place, as FlagName indexes without a check.
const char* const kVariantTexts[] = {
    "Specified Temperature Plate", "ColdPlate Plate", "Baffle", "Specified Temperature Solid Block",
    "ColdPlate Solid Block", "Cylinder", "Prism", "Tetrahedron", "Pyramid", "Cap", "Inclined Block",
};

// Three ranges of flags: from 28 on the variant texts, below 25 the kind texts, and 25 to 27
// GetKindName. Flag 33, kCylinder, gives kVariantTexts[5], "Cylinder".
QString FlagName(int flag)
{
    if (flag >= CNodeWalker::kSpecifiedTemperaturePlate)
        return QString::fromLatin1(kVariantTexts[flag - CNodeWalker::kSpecifiedTemperaturePlate]);
    if (flag < static_cast<int>(std::size(kKindTexts)))
        return QString::fromLatin1(kKindTexts[flag]);
    return GetKindName(flag);
}

// A curve counts 1 W: the share of each source is what the compact model needs.
double PowerOf(const CProps_HSx& source)
{
    return source.GetPower().IsFunction() ? 1.0 : source.GetPower().GetValue();
}

// How the frames turn for each top side: the walk's frame Q, then the new component's.
struct TTopSideFrames
{
    int qAxis, qTurns;
    int cAxis, cTurns;
};
// Indexed by side in the order + x, - x, + y, - y, + z, - z. Both turns of a row share an axis and
// add up to four quarter turns or none, so the component's turn undoes the walk's: + x has 3 and 1
// about axis 1. For + z nothing turns.
constexpr TTopSideFrames kTopSides[6] = {
    {1, 3, 1, 1}, {1, 1, 1, 3}, {0, 1, 0, 3}, {0, 3, 0, 1}, {2, 0, 2, 0}, {1, 2, 1, 2},
};

// The shift that follows the turn of Q, from the assembly's extents in its own axes. A quarter
// turn needs a shift along one axis and the half turn of side 5 along two: extents 10, 20, 30 give
// {-10, 0, -30} there. Side 4 needs none.
TPoint3d QShift(int side, const TPoint3d& s)
{
    switch (side) {
    case 0:
    case 1: return {-s.z, 0, 0};
    case 2:
    case 3: return {0, -s.z, 0};
    case 5: return {-s.x, 0, -s.z};
    default: return {};
    }
}

// The counterpart for the new component, from its extents after the turn, not the assembly's own
// ones. The two shifts must not be swapped: they differ in axis for sides 1 and 3 and in the
// extents they are given.
TPoint3d ComponentShift(int side, const TPoint3d& t)
{
    switch (side) {
    case 0: return {-t.x, 0, 0};
    case 1: return {0, 0, -t.z};
    case 2: return {0, -t.y, 0};
    case 3: return {0, 0, -t.z};
    case 5: return {-t.x, 0, -t.z};
    default: return {};
    }
}

TPoint3d Extent(const TBox3d& box)
{
    return {box.Size(0), box.Size(1), box.Size(2)};
}

} // namespace

// ---- The walker -----------------------------------------------------------------------------------

bool CNodeWalker::Process(const TNodeVisit& visit)
{
    // Groups and inactive components add neither power nor a flag, so an inactive part of a
    // refused kind does not block the conversion.
    CCompObj* comp = visit.node ? visit.node->AsCompObj() : nullptr;
    if (!comp || comp->HasFlags(kNodeInactive))
        return true;
    CModelProps* props = comp->GetProps();
    if (!props) {
        m_missingProps = true;
        return true;
    }
    const int32_t kind = comp->GetKindIndex();
    const int32_t shape = comp->GetShapeIndex();
    switch (kind) {
    case kKindSBL: {
        const auto* block = dynamic_cast<const CProps_SBL*>(props);
        if (shape == kShapeBox && block) {
            // Conjugate boxes carry heat into the model; the two other thermal models tested here
            // are refused. Thickness 0.0 tells Contribute to leave the box as it is.
            if (block->GetThermalModel() == kThermalConjugate)
                Contribute(visit, PowerOf(block->GetHeatSource()), 0.0, block->GetConductivity());
            else if (block->GetThermalModel() == kThermalSpecifiedTemperature)
                m_flags[kSpecifiedTemperatureBlock] = true;
            else if (block->GetThermalModel() == kThermalColdPlate)
                m_flags[kColdPlateBlock] = true;
        } else if (shape == kShapeCylinder) {
            m_flags[kCylinder] = true;
        } else if (shape == kShapePrism) {
            m_flags[kPrism] = true;
        } else if (shape == kShapeTetrahedron) {
            m_flags[kTetrahedron] = true;
        } else if (shape == kShapePyramid) {
            m_flags[kPyramid] = true;
        } else if (shape == kShapeCap) {
            m_flags[kCap] = true;
        } else if (shape == kShapeIBlock) {
            m_flags[kInclinedBlock] = true;
        }
        return true;
    }
    case kKindPLT: {
        const auto* plate = dynamic_cast<const CProps_PLT*>(props);
        if (shape == kShapeBaffle) {
            m_flags[kBaffle] = true;
        } else if (shape == kShapeRect && plate) {
            // A plate passes its thickness along, since Contribute has to add it to the plate's
            // box.
            if (plate->GetThermalModel() == kThermalConjugate)
                Contribute(visit, PowerOf(plate->GetHeatSource()), plate->GetThickness(), plate->GetConductivity());
            else if (plate->GetThermalModel() == kThermalSpecifiedTemperature)
                m_flags[kSpecifiedTemperaturePlate] = true;
            else if (plate->GetThermalModel() == kThermalColdPlate)
                m_flags[kColdPlatePlate] = true;
        }
        return true;
    }
    // These three kinds are accepted without a flag and add no power.
    case kKindGAU:
    case kKindMPO:
    case kKindCTR:
        return true;
    default:
        // The upper bound keeps a kind index from landing on the flags of the variants, which
        // start at 28 in the same array.
        if (kind >= 0 && kind < kSpecifiedTemperaturePlate)
            m_flags[kind] = true;
        return true;
    }
}

// Works in two modes. Without a model the power is added to m_totalPower; with one, m_totalPower
// is the finished total from the constructor and stays fixed, as it divides the power of the
// source.
void CNodeWalker::Contribute(const TNodeVisit& visit, double power, double thickness, const double* conductivity)
{
    if (!m_model) {
        m_totalPower += power;
        return;
    }
    TBox3d box;
    visit.node->GetBox(box, visit.frame);
    TPoint3d k;
    // map.axis[axis] is the component's axis that lies along the walk's axis. If it is 2 for axis
    // 0, k[0] takes conductivity[2], and a plate grows along the walk's x.
    for (int axis = 0; axis < 3; ++axis) {
        // The conductivities follow the component's axes into the walk's.
        k[axis] = conductivity[visit.frame.map.axis[axis]];
        // A plate is as thick as it is said to be, along its normal.
        if (thickness > 0.0 && visit.frame.map.axis[axis] == 2) {
            // The sign tells which way the normal points: with thickness 2 and a box from 10 to 10
            // along it, a positive sign gives 10 to 12 and a negative one 8 to 10.
            if (visit.frame.map.sign[axis] > 0)
                box.Max(axis) += thickness;
            else
                box.Min(axis) -= thickness;
        }
    }
    // The source goes in as a fraction of the total: 2 W of 5 W is 0.4. A total that is not
    // positive gives 0 instead of a division.
    m_model->AddHeatSource(box, k, m_totalPower > 0.0 ? power / m_totalPower : 0.0);
}

QString CNodeWalker::ProhibitedNames() const
{
    QStringList names;
    for (int flag = 0; flag < kFlagCount; ++flag)
        if (m_flags[flag])
            names << FlagName(flag);
    return names.join(QStringLiteral(", "));
}

// ---- The dialog -----------------------------------------------------------------------------------

CGroupToResistorDlg::CGroupToResistorDlg(CFernixDoc& doc, CGroupObj& assembly, QWidget* parent)
    : CDialogBase(kTemplateId, parent), m_doc(doc), m_assembly(&assembly), m_pUnits(GetAppFacade().GetUnitsTable())
{
    setWindowTitle(QStringLiteral("Convert Complex Object to Resistor Model"));
    // The other buttons need no handler here, as Convert reads the top side, the convection and
    // the heat sink from the controls.
    for (int id : {kKelb2RPlus, kJedec2R, kCustom2R})
        MapCommand(id, [this] { OnTypeClicked(); });
}

void CGroupToResistorDlg::BuildTemplate(CDlgBuilder& b)
{
    b.BeginGroup(IDC_STATIC, QStringLiteral("Top Side Location"));
    b.BeginGrid(2);
    const char* const sides[6] = {"+ &x", "- x", "+ &y", "- y", "+ &z", "- z"};
    // The ids run on from kTopPlusX in the order of kTopSides, 11283 to 11288. OnInitDialog and
    // Convert count on the same offsets.
    for (int side = 0; side < 6; ++side)
        b.Radio(kTopPlusX + side, QString::fromLatin1(sides[side]), side == 0 ? ERadio::kFirstInGroup : ERadio::kInGroup);
    b.EndGrid();
    b.EndGroup();
    b.BeginGroup(IDC_STATIC, QStringLiteral("Resistor Type"));
    b.Radio(kKelb2RPlus, QStringLiteral("&Kelb 2R+"), ERadio::kFirstInGroup);
    b.Radio(kJedec2R, QStringLiteral("&JEDEC 2R"));
    b.Radio(kCustom2R, QStringLiteral("&Custom 2R"));
    b.EndGroup();
    b.BeginGroup(IDC_STATIC, QStringLiteral("Convection"));
    b.Radio(kForced, QStringLiteral("&Forced Convection"), ERadio::kFirstInGroup);
    b.Radio(kFree, QStringLiteral("Fr&ee Convection"));
    b.CheckBox(kHeatSink, QStringLiteral("&Heat Sink"));
    b.EndGroup();
    b.BeginGroup(IDC_STATIC, QStringLiteral("Resistances"));
    b.BeginGrid(2);
    b.Label(kJunctionBoardLabel, QStringLiteral("R junction-board (%s)"));
    b.Edit(kJunctionBoard);
    b.Label(kJunctionCaseLabel, QStringLiteral("R junction-case (%s)"));
    b.Edit(kJunctionCase);
    b.EndGrid();
    b.EndGroup();
    b.BeginRow();
    b.Stretch();
    b.Button(IDC_OK, QStringLiteral("OK"), EButton::kDefault);
    b.Button(IDC_CANCEL, QStringLiteral("Cancel"));
    b.HiddenHelpButton();
    b.EndRow();
}

bool CGroupToResistorDlg::CreateModeless()
{
    return CreateWindowModeless();
}

// Returns false after a message when the assembly holds refused objects or has no power. The
// refusal is tested first, so its message wins when both apply.
bool CGroupToResistorDlg::OnInitDialog()
{
    m_boardLabel.Attach(this, kJunctionBoardLabel, CUnitsTable::qThermalResistance, m_pUnits, this);
    m_caseLabel.Attach(this, kJunctionCaseLabel, CUnitsTable::qThermalResistance, m_pUnits, this);
    m_boardLabel.UpdateUnitText();
    m_caseLabel.UpdateUnitText();

    // The checks end the dialog before anything changes.
    CNodeWalker walker;
    // No compact model is given, so this walk just sums the power and sets flags.
    NodeTraversal(&walker, true).Run(m_assembly.Get());
    if (const QString prohibited = walker.ProhibitedNames(); !prohibited.isEmpty()) {
        AfxMessageBox(LoadString(IDP_RESISTOR_PROHIBITED_TYPES).replace(QStringLiteral("%s"), prohibited), MB_ICONEXCLAMATION,
                      IDP_RESISTOR_PROHIBITED_TYPES);
        return false;
    }
    m_totalPower = walker.GetTotalPower();
    if (m_totalPower == 0.0) {
        AfxMessageBox(IDP_RESISTOR_NO_POWER, MB_ICONEXCLAMATION);
        return false;
    }
    TBox3d box;
    m_assembly->GetBox(box, NodeFrame::Identity());
    // Twice an axis number is the plus side of that axis: axis 2 gives side 4, + z. The user can
    // still pick another side.
    m_topSide = 2 * Extent(box).MinorAxis();
    GetDlgItemAs<QRadioButton>(kTopPlusX + m_topSide)->setChecked(true);
    GetDlgItemAs<QRadioButton>(kForced)->setChecked(true);

    // Without the compact model only typed resistances can be used.
    const bool computed = TCompactModelSlot::Get() != nullptr;
    GetDlgItem(kKelb2RPlus)->setEnabled(computed);
    GetDlgItem(kJedec2R)->setEnabled(computed);
    GetDlgItemAs<QRadioButton>(computed ? kKelb2RPlus : kCustom2R)->setChecked(true);
    ShowResistance(kJunctionBoard, 0.0);
    ShowResistance(kJunctionCase, 0.0);
    // Called directly so that the fields fit the type just checked; for Kelb 2R+ it clears the
    // zeros shown above.
    OnTypeClicked();
    return true;
}

// The buttons are the one place where the type is kept; with neither of the first two checked it
// counts as custom.
int CGroupToResistorDlg::ResistorType() const
{
    if (GetDlgItemAs<QRadioButton>(kKelb2RPlus)->isChecked())
        return kTypeKelb2RPlus;
    if (GetDlgItemAs<QRadioButton>(kJedec2R)->isChecked())
        return kTypeJedec2R;
    return kTypeCustom2R;
}

// The number precision is a shared setting, so the former value is put back after the text is
// written.
void CGroupToResistorDlg::ShowResistance(int id, double value)
{
    const int precision = SetNumberPrecision(2);
    SetDlgItemUnitValue(this, id, value, m_pUnits, CUnitsTable::qThermalResistance);
    SetNumberPrecision(precision);
}

void CGroupToResistorDlg::OnTypeClicked()
{
    const int type = ResistorType();
    const bool computed = TCompactModelSlot::Get() != nullptr;
    // Everything is enabled first and then narrowed for the type, which undoes what the type
    // chosen before had switched off.
    for (int id : {kForced, kFree, kHeatSink, kJunctionBoard, kJunctionCase})
        GetDlgItem(id)->setEnabled(true);
    GetDlgItem(kKelb2RPlus)->setEnabled(computed);
    GetDlgItem(kJedec2R)->setEnabled(computed);
    auto* board = GetDlgItemAs<QLineEdit>(kJunctionBoard);
    auto* junctionCase = GetDlgItemAs<QLineEdit>(kJunctionCase);
    if (type == kTypeKelb2RPlus) {
        board->setEnabled(false);
        junctionCase->setEnabled(false);
        // Emptying the fields also prepares the next switch: the read at the end of this method
        // then fails and fills in zeros. Typed values are therefore lost through Kelb 2R+, but
        // survive a change between JEDEC and custom.
        board->clear();
        junctionCase->clear();
        return;
    }
    for (int id : {kForced, kFree, kHeatSink})
        GetDlgItem(id)->setEnabled(false);
    // JEDEC fields stay enabled but cannot be typed in.
    board->setReadOnly(type != kTypeCustom2R);
    junctionCase->setReadOnly(type != kTypeCustom2R);
    double value = 0.0;
    if (!GetDlgItemUnitValue(this, kJunctionBoard, &value, m_pUnits, CUnitsTable::qThermalResistance)) {
        ShowResistance(kJunctionBoard, 0.0);
        ShowResistance(kJunctionCase, 0.0);
    }
}

void CGroupToResistorDlg::DoDataExchange(CDataExchange& dx)
{
    DDX_UnitValue(dx, kJunctionBoard, m_junctionBoard, m_pUnits, CUnitsTable::qThermalResistance);
    // Zero passes, a negative resistance does not. The test is for reading only, as writing to the
    // fields has nothing to refuse.
    if (dx.m_bSaveAndValidate && !ValidateGreaterOrEqual(m_junctionBoard, 0.0, nullptr, -1, this, kJunctionBoard))
        dx.Fail();
    DDX_UnitValue(dx, kJunctionCase, m_junctionCase, m_pUnits, CUnitsTable::qThermalResistance);
    if (dx.m_bSaveAndValidate && !ValidateGreaterOrEqual(m_junctionCase, 0.0, nullptr, -1, this, kJunctionCase))
        dx.Fail();
}

bool CGroupToResistorDlg::ReadFields()
{
    // Only typed resistances are read: the computed types leave the fields empty or shown only.
    return ResistorType() != kTypeCustom2R || UpdateData(true);
}

// The order matters: fix the frames, compute, then change the document. From BeginChange on, each
// way out must call EndChange, with false when nothing was built.
bool CGroupToResistorDlg::Convert()
{
    CGroupObj* assembly = m_assembly.Get();
    CGroupObj* parent = assembly ? assembly->GetParent() : nullptr;
    // The new component becomes a child of the assembly's parent, so an assembly without one
    // cannot be converted.
    if (!parent)
        return false;
    for (int side = 0; side < 6; ++side)
        if (GetDlgItemAs<QRadioButton>(kTopPlusX + side)->isChecked())
            m_topSide = side;
    const TTopSideFrames& turns = kTopSides[m_topSide];

    TBox3d own;
    assembly->GetBox(own, NodeFrame::Identity());
    const TPoint3d s = Extent(own);
    NodeFrame q;
    if (turns.qTurns)
        q.RotateQuarterTurns(turns.qAxis, turns.qTurns);
    q.TranslateLocal(QShift(m_topSide, s));
    TBox3d inQ;
    assembly->GetBox(inQ, q);
    // The extents seen from the top side, which become the component's size. With top side + x, an
    // assembly of 10, 20, 30 gives 30, 20, 10, as the quarter turn about y swaps x and z.
    const TPoint3d t = Extent(inQ);

    const int type = ResistorType();
    // Local copies, so that computed results do not overwrite the typed values in the members.
    double junctionBoard = m_junctionBoard;
    double junctionCase = m_junctionCase;
    if (type != kTypeCustom2R) {
        // Run before anything changes: a failed run builds nothing and keeps no step.
        const ICompactModelService* service = TCompactModelSlot::Get();
        // A missing service or model leaves solved false and ends in the same message as a failed
        // run.
        std::unique_ptr<ICompactModel> model = service ? service->NewCompactModel() : nullptr;
        bool solved = false;
        if (model) {
            CNodeWalker walker(model.get(), m_totalPower);
            // Starting from q gives the model its boxes and conductivities in axes whose z points
            // to the top side.
            NodeTraversal(&walker, true).RunFrom(assembly, q);
            solved = model->Compute(m_doc.Services(), type == kTypeKelb2RPlus ? kCompactKelb2RPlus : kCompactJedec2R,
                                    GetDlgItemAs<QCheckBox>(kHeatSink)->isChecked(),
                                    GetDlgItemAs<QRadioButton>(kFree)->isChecked() ? kFreeConvection
                                                                                   : kForcedConvection,
                                    junctionBoard, junctionCase) &&
                     std::isfinite(junctionBoard) && std::isfinite(junctionCase);
        }
        if (!solved) {
            AfxMessageBox(IDP_COMPACT_MODEL_FAILED, MB_ICONERROR);
            return false;
        }
    }

    m_doc.BeginChange(0);
    // The RefPtr keeps the properties alive; props is a plain view of the same object.
    fx::RefPtr<CModelProps> created(CreateModelProps(kKindRES));
    auto* props = dynamic_cast<CProps_RES*>(created.Get());
    if (!props) {
        m_doc.EndChange(false);
        return false;
    }
    props->ApplyAmbient(&m_doc);
    props->SetModelGeneration(CProps_RES::kCurrentGeneration);
    props->SetJunctionCaseResistance(junctionCase);
    props->SetJunctionBoardResistance(junctionBoard);
    props->SetJunctionSideResistance(CProps_RES::kNoPathResistance);
    // The total taken on opening, in which a power given as a curve counted as 1 W.
    props->GetHeatSource().SetPower(m_totalPower);
    props->SetComponentType(type == kTypeKelb2RPlus ? CProps_RES::kType2RPlus : CProps_RES::kType3Resistor);

    fx::RefPtr<CCompObj> resistor = CreateCompObjFromProps(props, kShapeBox, false);
    // An assembly named "U1" gives "U1-2Resistor".
    resistor->SetName(assembly->GetName() + QLatin1String(kResistorName));
    resistor->SetSize(t.x, t.y, t.z);
    // Over the assembly's box, with its local +z towards the top side.
    NodeFrame frame = assembly->GetFrame();
    // This is a copy, so the assembly itself does not move. The shift to the minimum corner covers
    // a box that does not start at the assembly's origin, and must come before the turn because
    // own is in the assembly's axes.
    frame.TranslateLocal(own.GetMin());
    if (turns.cTurns)
        frame.RotateQuarterTurns(turns.cAxis, turns.cTurns);
    // Last, because this shift is meant for the turned axes: with top side + x and t of 30, 20, 10
    // it is {-30, 0, 0}.
    frame.TranslateLocal(ComponentShift(m_topSide, t));
    resistor->SetFrame(frame);
    // With the same parent as the assembly, the frame built from the assembly's own needs no
    // further conversion.
    parent->InsertChild(parent->IndexOfChild(assembly), resistor, true);
    // Done within the same change as the insertion, so that the package does not count twice.
    m_doc.SetNodeDisabled(assembly, true);
    m_doc.EndChange(true);
    // The document refuses a new current object while the conversion holds the editing state.
    m_doc.SetEditInProgress(false);
    m_doc.SetCurrentNode(resistor.Get(), true, true, true);
    m_doc.SetModifiedFlag();
    m_doc.NotifyUpdate(nullptr, kHintTreeStructure);
    return true;
}

// A failed read or conversion leaves the dialog open for another try.
void CGroupToResistorDlg::OnOK()
{
    if (!ReadFields() || !Convert())
        return;
    Close();
}

// Nothing has to be undone, since the dialog changes the model in Convert alone.
void CGroupToResistorDlg::OnCancel()
{
    Close();
}

// A modeless window is closed through the document, a modal one ends its own loop.
void CGroupToResistorDlg::Close()
{
    if (IsModelessWindow())
        m_doc.CloseResistorDlg();
    else
        EndDialog(IDCANCEL);
}

// Runs while the fields still show the old unit, so typed values must reach the members now.
// Computed types have nothing to read and return 0.
int CGroupToResistorDlg::OnUnitChanging()
{
    return ResistorType() == kTypeCustom2R && UpdateData(true) ? 1 : 0;
}

void CGroupToResistorDlg::OnUnitChanged()
{
    m_boardLabel.UpdateUnitText();
    m_caseLabel.UpdateUnitText();
    // Kelb 2R+ is left out so that its fields stay empty.
    if (ResistorType() != kTypeKelb2RPlus) {
        ShowResistance(kJunctionBoard, m_junctionBoard);
        ShowResistance(kJunctionCase, m_junctionCase);
    }
}
