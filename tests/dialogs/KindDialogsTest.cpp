/*
 * Checks the property dialogs of the model's object kinds, from the range checks on entered values
 * to the heat source dialog and its power types. One table gives the expected template and caption
 * for each kind, and two tests use it: one opens and cancels the dialogs, the other confirms them
 * untouched and compares the stored bytes. Nested dialogs, menus and prompts are scripted: a test
 * queues the answer first and then triggers the action that consumes it. The heat source dialog
 * edits a working copy, which reaches the object on OK and is dropped on Cancel.
 */
#include "KindDialogsTestSupport.h"

#include "common/TestPrompt.h"
#include "dialogs/FooButton.h"
#include "dialogs/PropDialogRegistry.h"
#include "dialogs/LinearFuncDlg.h"
#include "dialogs/kinds/KindDialogs.h"
#include "dialogs/kinds/PowerTypeControl.h"
#include "dialogs/kinds/PropDlgHSx.h"
#include "dialogs/kinds/PropDlgJoule.h"
#include "foundation/ArchiveHelpers.h"
#include "foundation/NumberEntry.h"
#include "foundation/UnitsTable.h"
#include "foundation/ui/DlgItems.h"
#include "model/kinds/ModelProps.h"
#include "model/kinds/ObjKinds.h"
#include "model/kinds/PieceLinearFunc.h"
#include "model/kinds/Props_HSx.h"
#include "model/kinds/Props_THV.h"
#include "model/shapes/CompGeom.h"
#include "model/shapes/CompObj.h"
#include "model/tree/ContainerObj.h"
#include "model/tree/EnclosureObj.h"
#include "model/tree/NodeTree.h"
#include "model/tree/PackageObj.h"
#include "model/services/DocFacade.h"

#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QMenu>

#include <gtest/gtest.h>

#include <optional>

using namespace fxtest;

namespace {

constexpr int kPower = CPowerTypeControl::kPower;
constexpr int kDependence = CPowerTypeControl::kDependence;
constexpr int kJoule = CPowerTypeControl::kJoule;
constexpr int kEditJoule = CPowerTypeControl::kEditJoule;
constexpr int kMenuButton = CPowerTypeControl::kMenuButton;

// ---- Range checks and the table-point check ----------------------------------------------

class RangeChecks : public ::testing::Test
{
protected:
    CDialogTestApp app;
};

TEST_F(RangeChecks, EachCheckNamesTheLimitItMissesAndPassesInside)
{
    using Check = bool (*)(double, double, double, const CUnitsTable*, int, IControlFocus*, int);
    // The three checks have one signature, so a single table can run them against the limits 0 and
    // 1 and show where they differ, at the ends: 1.0 passes the closed range but fails the half
    // open and the open one.
    struct TCase
    {
        const char* name;
        Check check;
        double value;
        const char* message; // null: accepted
    };
    // Not a number fails each ordered comparison, and the closed check is expected to report it
    // against the minimum, like a value that is too small.
    const TCase cases[] = {
        {"closed: the minimum", CheckValueInRange, 0.0, nullptr},
        {"closed: the maximum", CheckValueInRange, 1.0, nullptr},
        {"closed: below", CheckValueInRange, -0.5, "Please enter a number greater than or equal to 0."},
        {"closed: above", CheckValueInRange, 1.5, "Please enter a number less than or equal to 1."},
        {"closed: not a number", CheckValueInRange, std::nan(""), "Please enter a number greater than or equal to 0."},
        {"half open: the minimum", CheckValueInHalfOpenRange, 0.0, nullptr},
        {"half open: the maximum", CheckValueInHalfOpenRange, 1.0, "Please enter a number less than 1."},
        {"half open: below", CheckValueInHalfOpenRange, -1.0, "Please enter a number greater than or equal to 0."},
        {"open: the minimum", CheckValueBetween, 0.0, "Please enter a number greater than 0."},
        {"open: the maximum", CheckValueBetween, 1.0, "Please enter a number less than 1."},
        {"open: inside", CheckValueBetween, 0.5, nullptr},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        CTestPrompt prompt;
        if (c.message)
            prompt.QueueAnswer(IDOK, QString::fromUtf8(c.message));
        EXPECT_EQ(c.check(c.value, 0.0, 1.0, app.GetUnitsTable(), CUnitsTable::qDimensionless, nullptr, 0),
                  c.message == nullptr);
    }
}

TEST_F(RangeChecks, TheLimitIsShownInTheDisplayUnitOfTheQuantity)
{
    CUnitsTable* units = app.GetUnitsTable();
    // Values and limits are passed in SI, but the message shows the limit converted. With Celsius
    // as the display unit, a limit of 0 K would read -273.15.
    const double shown = units->FromSI(CUnitsTable::qTemperature, 0.0, false);
    CTestPrompt prompt;
    prompt.QueueAnswer(IDOK, fx::FormatMessageG(QStringLiteral("Please enter a number greater than or equal to %g."),
                                                shown));
    EXPECT_FALSE(CheckValueInRange(-1.0, 0.0, 500.0, units, CUnitsTable::qTemperature, nullptr, 0));
}

TEST_F(RangeChecks, TablePointsNeedANonNegativeArgumentAndAPositiveValue)
{
    struct TCase
    {
        double argument, value;
        uint32_t message;
    };
    // 1489 answers a negative argument and 1490 a value that is zero or less; 0 means accepted.
    // The argument is judged first, so (-1, -1) gives 1489.
    const TCase cases[] = {{0, 0, 1490}, {-1, 5, 1489}, {0, 0.1, 0}, {-1, -1, 1489}, {300, -2, 1490}};
    for (const TCase& c : cases) {
        EXPECT_EQ(CheckPositiveTablePoint(c.argument, c.value), c.message) << c.argument << ", " << c.value;
    }
}

// ---- Kind names ------------------------------------------------------------------------------

TEST(KindNames, APropertiesObjectIsNamedByItsKindAndAFamilyClassByNothing)
{
    CDialogTestApp app;
    fx::RefPtr<CModelProps> block(CreateModelProps(kKindSBL));
    fx::RefPtr<CModelProps> source(CreateModelProps(kKindHS2));
    // A family object made directly, not through CreateModelProps with a kind, has no kind name of
    // its own and gives an empty string, as a null pointer does.
    CProps_HSx family;
    EXPECT_EQ(GetPropsKindName(block.Get()), GetKindName(kKindSBL));
    EXPECT_EQ(GetPropsKindName(source.Get()), QStringLiteral("Heat Source 2D"));
    EXPECT_EQ(GetPropsKindName(&family), QString());
    EXPECT_EQ(GetPropsKindName(nullptr), QString());
}

// ---- The kinds' dialogs ------------------------------------------------------------------------

class KindDialogs : public KindDialogFixture
{
};

struct TKindRow
{
    int32_t kind;
    uint32_t templateId; // 0: no dialog
    QString caption;     // the caption starts with it
};

std::vector<TKindRow> KindRows()
{
    // Rows are found by kind, so their order is free, but each kind below kKindCount needs one.
    // The two heat sources share template 240 and are told apart here by the caption.
    return {
        {kKindSBL, 244, QStringLiteral("Solid Block - ")},
        {kKindHS3, 240, QStringLiteral("Heat Source 3D")},
        {kKindHS2, 240, QStringLiteral("Heat Source 2D")},
        {kKindFAN, 238, QStringLiteral("Fan")},
        {kKindEFN, 1599, QStringLiteral("Ventilation Duct")},
        {kKindEOP, 1601, QStringLiteral("Room Open")},
        {kKindEWP, 237, QStringLiteral("Room Wall Patch")},
        {kKindEVT, 1600, QStringLiteral("Room Vent")},
        {kKindPLT, 241, QStringLiteral("Plate")},
        {kKindPPR, 242, QStringLiteral("Planar Porous Resistance")},
        {kKindPVR, 435, QStringLiteral("Porous Volume Resistance")},
        {kKindTEC, 340, QStringLiteral("Thermoelectric Cooler")},
        {kKindFSR, 239, QStringLiteral("Flow Source")},
        {kKindMPO, 265, QStringLiteral("Monitor Probe")},
        {kKindCTR, 320, QStringLiteral("Contact Resistance")},
        {kKindRES, 493, QStringLiteral("Resistor Model")},
        {kKindRGN, 464, QStringLiteral("Fluid Region")},
        {kKindCLP, 234, QStringLiteral("Cooling Pipe")},
        {kKindHPP, 1706, QStringLiteral("Heat Pipe")},
        {kKindCPL, 1783, QStringLiteral("Cold Plate")},
        {kKindTHV, 397, QStringLiteral("Thermal Via")},
        {kKindSMO, 245, QStringLiteral("Submodel")},
        {kKindESW, 0, {}},
        {kKindCUT, 0, {}},
        {kKindGAU, 0, {}},
        {kKindECY, 0, {}},
        {kKindRNT, 0, {}},
        {kKindNUL, 0, {}},
    };
}

TEST_F(KindDialogs, ObjectPropertiesOpensEachKindsDialog)
{
    const std::vector<TKindRow> rows = KindRows();
    // Counting through the kinds rather than the rows makes a newly added kind fail until it gets
    // a row.
    for (int32_t kind = 0; kind < kKindCount; ++kind) {
        const auto row = std::find_if(rows.begin(), rows.end(), [kind](const TKindRow& r) { return r.kind == kind; });
        SCOPED_TRACE(GetKindName(kind).toStdString());
        ASSERT_NE(row, rows.end()) << "every kind has its row";
        CCompObj* comp = AddKindComponent(kind);
        if (!comp) {
            // A kind that comes with no shape is never a component: its properties alone say it.
            fx::RefPtr<CModelProps> props(CreateModelProps(kind));
            EXPECT_EQ(props->HasEditableProps(), row->templateId != 0);
            continue;
        }
        // The document works on its current node, so the component has to be selected before the
        // document is asked about its properties.
        doc.SetCurrentNode(comp, false, true, false);
        if (row->templateId == 0) {
            EXPECT_FALSE(doc.CanEditObjectProperties());
            continue;
        }
        ASSERT_TRUE(doc.CanEditObjectProperties());
        doc.OnObjectProperties();
        auto* dlg = dynamic_cast<CPropDlgBase*>(doc.GetPropsDialog());
        ASSERT_NE(dlg, nullptr);
        EXPECT_EQ(dlg->GetTemplateId(), row->templateId);
        EXPECT_TRUE(dlg->windowTitle().startsWith(row->caption)) << dlg->windowTitle().toStdString();
        Click(*dlg, IDC_CANCEL);
        // The document's dialog pointer is expected to be null once the deferred deletes have been
        // delivered, not straight after the click.
        FlushDeletes();
        EXPECT_EQ(doc.GetPropsDialog(), nullptr);

        // The modal form of the same dialog answers 1 on OK; the via's is its count operation,
        // and its plain modal edit opens nothing.
        auto editModal = [&] {
            if (auto* via = dynamic_cast<CProps_THV*>(comp->GetProps()))
                return via->EditModalWithCount(comp, &doc, nullptr, -1);
            return comp->GetProps()->EditModal(comp, &doc, nullptr);
        };
        runner.QueueDialog([](CDialogBase& d) { d.OnOK(); });
        EXPECT_TRUE(editModal());
        runner.QueueDialog([](CDialogBase& d) { d.OnCancel(); });
        EXPECT_FALSE(editModal());
        if (kind == kKindTHV) {
            // The count is compared before and after to show that no dialog opened. A false result
            // alone could also mean a cancelled one.
            const int run = runner.DialogsRun();
            EXPECT_FALSE(comp->GetProps()->EditModal(comp, &doc, nullptr));
            EXPECT_EQ(runner.DialogsRun(), run);
        }
    }
}

// A new object's defaults are what its own dialog writes: OK without typing changes no byte.
TEST_F(KindDialogs, APlainOkOnANewObjectChangesNoStoredByte)
{
    for (const TKindRow& row : KindRows()) {
        if (row.templateId == 0)
            continue;
        SCOPED_TRACE(GetKindName(row.kind).toStdString());
        CCompObj* comp = AddKindComponent(row.kind);
        ASSERT_NE(comp, nullptr);
        // The object is serialised before the dialog opens and again after OK. This catches a
        // field whose text loses digits, or a default that the dialog would rewrite.
        const QByteArray before = ObjectToMemory(comp->GetProps());
        // Two empty arrays would compare equal and prove nothing.
        ASSERT_FALSE(before.isEmpty());
        OpenObjectProperties(comp);
        auto* dlg = dynamic_cast<CPropDlgBase*>(doc.GetPropsDialog());
        ASSERT_NE(dlg, nullptr);
        Click(*dlg, IDC_OK);
        FlushDeletes();
        // Hex text makes the differing bytes readable when the check fails.
        EXPECT_EQ(ObjectToMemory(comp->GetProps()).toHex().toStdString(), before.toHex().toStdString());
    }
}

// ---- Node dialogs ------------------------------------------------------------------------------

class CNodeTestDlg : public CPropDlgBase
{
public:
    CNodeTestDlg(CGroupObj* node, CFernixDoc* doc, QWidget* parent, bool readOnly)
        : CPropDlgBase(900, doc, parent)
    {
        // The dialog is created inside the edit operation, so the test never holds it. Its
        // constructor arguments are left in statics, which can still be read after the dialog has
        // gone.
        s_node = node;
        s_readOnly = readOnly;
    }
    static inline CGroupObj* s_node = nullptr;
    static inline bool s_readOnly = false;
};

TEST_F(KindDialogs, ANodeDialogRunsModalForEditPropsAndIsReadOnlyAtPageOne)
{
    RegisterNodeDialog<CGroupObj, CNodeTestDlg>();
    CGroupObj* room = doc.GetPackage()->GetInterior();
    EXPECT_TRUE(CUiOperations::IsHandled(*room, EUiOperation::CreatePropsDialog));
    // Page 0 gives an editable dialog and page 1 a read-only one. The operation answers code 1
    // when the dialog ends with OK.
    for (int page : {0, 1}) {
        SCOPED_TRACE(page);
        TUiArgs args;
        args.doc = &doc;
        args.page = page;
        runner.QueueDialog([](CDialogBase& d) { d.OnOK(); });
        EXPECT_EQ(CUiOperations::Invoke(*room, EUiOperation::EditProps, args).code, 1);
        EXPECT_EQ(CNodeTestDlg::s_node, room);
        EXPECT_EQ(CNodeTestDlg::s_readOnly, page == 1);
    }
}

// ---- Heat source ---------------------------------------------------------------------------------

class HeatSourceDialog : public KindDialogFixture
{
protected:
    // The probe is named so that the table editor script can enter its path where a temperature
    // source is asked for.
    HeatSourceDialog()
    {
        source = AddKindComponent(kKindHS3);
        probe = AddKindComponent(kKindMPO);
        probe->SetName(QStringLiteral("Probe"));
    }
    // Reads source afresh on each call, so it follows a test that replaces the component. The cast
    // is unchecked and holds as long as source is of a heat source kind.
    CProps_HSx& Props() const { return *static_cast<CProps_HSx*>(source->GetProps()); }
    // Selects the component and opens its dialog through the document. The result is null when no
    // dialog opened or when it has another type, so the tests assert it before use.
    CPropDlgHSx* Open()
    {
        doc.SetCurrentNode(source, false, true, false);
        doc.OnObjectProperties();
        return dynamic_cast<CPropDlgHSx*>(doc.GetPropsDialog());
    }
    bool Checked(CDialogBase& d, int id) const { return d.GetDlgItemAs<QAbstractButton>(id)->isChecked(); }
    QString PowerText(double watts) { return FormatFieldUnitValue(watts, app.GetUnitsTable(), CUnitsTable::qPower); }
    // Asks for the control's own hidden state, not for isVisible, so a parent that is not shown
    // does not affect the answer. A control that does not exist counts as not visible.
    bool Visible(CDialogBase& d, int id) const { return d.GetDlgItem(id) && !d.GetDlgItem(id)->isHidden(); }
    // The choice is queued before the click because the menu runs inside it.
    void Pick(CDialogBase& d, const char* item)
    {
        runner.QueueMenuChoice(QString::fromUtf8(item));
        Click(d, kMenuButton);
    }

    CCompObj* source = nullptr;
    CCompObj* probe = nullptr;
};

// The function editor's script: the points (and both temperatures from the probe "/Probe"
// where the editor asks for them), then OK or Cancel.
CScriptedModalRunner::DialogScript TableEditor(std::vector<TPoint2d> points, bool ok, CNodeObj* probe = nullptr)
{
    // The points are copied into the script, which runs after this function has returned. The
    // probe is held by pointer and must still exist then.
    return [points, ok, probe](CDialogBase& d) {
        // The reference cast throws if another dialog opens in the editor's place, so the points
        // never go to the wrong one.
        auto& editor = dynamic_cast<CLinearFuncDlg&>(d);
        for (const TPoint2d& p : points)
            editor.AddPoint(p.x, p.y);
        // A caller whose editor shows the source group should pass a probe, since the path typed
        // into both name fields is built from it.
        if (QWidget* source = editor.GetDlgItem(CLinearFuncDlg::kSourceGroup); source && source->isVisible()) {
            const CDocFacade* doc = CDocFacade::GetActive();
            CGroupObj* container = doc->GetCurrentContainer();
            const QString path = GetNodePath(probe, container, false);
            TypeText(editor, CLinearFuncDlg::kT1Name, path);
            TypeText(editor, CLinearFuncDlg::kT2Name, path);
        }
        if (ok)
            editor.OnOK();
        else
            editor.EndDialog(IDCANCEL);
    };
}

TEST_F(HeatSourceDialog, OpensOnTheConstantPowerWithTheKindAsCaption)
{
    Props().SetPower(12.5);
    CPropDlgHSx* dlg = Open();
    ASSERT_NE(dlg, nullptr);
    EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Heat Source 3D"));
    EXPECT_EQ(dlg->GetDlgItemText(kPower), PowerText(12.5));
    // For a constant power the Joule box serves as a plain label: it reads Constant, is checked
    // and cannot be clicked.
    EXPECT_TRUE(Visible(*dlg, kJoule));
    EXPECT_EQ(GetWindowText(dlg->GetDlgItem(kJoule)), QStringLiteral("Constant"));
    EXPECT_TRUE(Checked(*dlg, kJoule));
    EXPECT_FALSE(dlg->GetDlgItem(kJoule)->isEnabled());
    EXPECT_FALSE(Visible(*dlg, kDependence));
    EXPECT_FALSE(Visible(*dlg, kEditJoule));
    TypeText(*dlg, kPower, PowerText(20));
    Click(*dlg, IDC_OK);
    // One typed constant goes into both the temperature-dependent power and the power over time,
    // and the whole OK is a single undo step.
    EXPECT_NEAR(Props().GetTemperaturePower().GetValue(), 20.0, 1e-9);
    EXPECT_NEAR(Props().GetPower().GetValue(), 20.0, 1e-9);
    EXPECT_EQ(UndoSteps(), 1);
}

TEST_F(HeatSourceDialog, MenuPicksOpenTheTableEditorAndACancelledEditorFallsBackToConstant)
{
    // A steady run disables the Transient entry, so the picks below need a transient one.
    SetTransient(true);
    struct TCase
    {
        const char* item;
        bool editorOk;
        int type;
        const char* boxText;
    };
    const TCase cases[] = {
        {"T-&Dep", true, CProps_HSx::kPowerTemperatureDependent, "T-Dep"},
        {"T-&Dep", false, CProps_HSx::kPowerConstant, nullptr},
        {"&Transient", true, CProps_HSx::kPowerTimeDependent, "Transient"},
        {"&Transient", false, CProps_HSx::kPowerConstant, nullptr},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(c.item) + (c.editorOk ? " confirmed" : " cancelled"));
        source = AddKindComponent(kKindHS3); // no table kept from an earlier case
        Props().SetPower(5.0);
        CPropDlgHSx* dlg = Open();
        ASSERT_NE(dlg, nullptr);
        // Queued before the pick, since choosing a table type opens the editor at once. Cancelling
        // the editor leaves no table to use, so the type returns to constant.
        runner.QueueDialog(TableEditor({{0, 1}, {10, 2}}, c.editorOk, probe));
        Pick(*dlg, c.item);
        // Tells what was checked when the menu opened, before the pick took effect: a new source
        // starts as constant.
        EXPECT_EQ(runner.LastMenuChecked(), QStringLiteral("Constant"));
        EXPECT_EQ(dlg->GetWorkingCopy().GetPowerMode(), c.type);
        if (c.boxText) {
            EXPECT_TRUE(Visible(*dlg, kDependence));
            EXPECT_EQ(GetWindowText(dlg->GetDlgItem(kDependence)), QString::fromUtf8(c.boxText));
            EXPECT_TRUE(Checked(*dlg, kDependence));
            EXPECT_TRUE(Visible(*dlg, kPower + CDependentPropEdit::kTableButtonOffset));
        } else {
            EXPECT_TRUE(Visible(*dlg, kJoule));
            EXPECT_FALSE(Visible(*dlg, kDependence));
        }
        Click(*dlg, IDC_OK);
        FlushDeletes();
        EXPECT_EQ(Props().GetPowerMode(), c.type);
        const bool overTime = c.type == CProps_HSx::kPowerTimeDependent;
        const bool overTemperature = c.type == CProps_HSx::kPowerTemperatureDependent;
        // The table goes into just one of the two powers: the one over time for Transient, the
        // other for T-Dep, and neither after a cancel.
        EXPECT_EQ(Props().GetPower().IsFunction(), overTime);
        EXPECT_EQ(Props().GetTemperaturePower().IsFunction(), overTemperature);
        // The two constants stay one.
        EXPECT_EQ(Props().GetPower().GetValue(), Props().GetTemperaturePower().GetValue());
    }
}

TEST_F(HeatSourceDialog, InASteadyRunTheTransientTypeCannotBePicked)
{
    SetTransient(false);
    CPropDlgHSx* dlg = Open();
    ASSERT_NE(dlg, nullptr);
    // Starts as true, so the test also fails if the entry is missing from the menu.
    bool transientEnabled = true;
    runner.QueueMenu([&](QMenu& menu) -> QAction* {
        for (QAction* a : menu.actions())
            if (a->text() == QStringLiteral("&Transient"))
                transientEnabled = a->isEnabled();
        return nullptr;
    });
    Click(*dlg, kMenuButton);
    EXPECT_FALSE(transientEnabled);
    // In a steady run the Transient entry stays in the list and is merely disabled.
    EXPECT_EQ(runner.LastMenuItems(),
              (QStringList{QStringLiteral("Constant"), QStringLiteral("T-&Dep"), QStringLiteral("&Transient"),
                           QStringLiteral("&Joule Heating")}));
}

TEST_F(HeatSourceDialog, ApplyPutsTheFieldIntoThePowerTheRunUsesAndTheOtherFollowsItsConstant)
{
    struct TCase
    {
        bool transient;
        int type;
        bool overTimeTakesTable;       // the power over time takes the field's table
        bool overTemperatureTakesTable; // the temperature-dependent power takes it
    };
    const TCase cases[] = {
        {true, CProps_HSx::kPowerTimeDependent, true, false},
        {true, CProps_HSx::kPowerTemperatureDependent, false, true},
        {true, CProps_HSx::kPowerConstant, false, false},
        {false, CProps_HSx::kPowerTemperatureDependent, false, true},
        // A steady run keeps a stored type 2, and takes only the constant from it.
        {false, CProps_HSx::kPowerTimeDependent, false, false},
        {false, CProps_HSx::kPowerConstant, false, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.transient ? "transient" : "steady") << ", type " << c.type);
        SetTransient(c.transient);
        Props().SetPower(1.0);
        fx::RefPtr<CPieceLinearFunc> stored = MakeCurve({{0, 1}, {1, 3}});
        // Only the power that belongs to the type gets the table; a constant case gets none.
        if (c.type == CProps_HSx::kPowerTimeDependent)
            Props().GetPower().SetFunction(stored.Get());
        if (c.type == CProps_HSx::kPowerTemperatureDependent)
            Props().GetTemperaturePower().SetFunction(stored.Get());
        Props().SetPowerMode(c.type);
        CPropDlgHSx* dlg = Open();
        ASSERT_NE(dlg, nullptr);
        // The constant typed, under the table where there is one.
        dlg->SetDlgItemText(kPower, PowerText(7));
        Click(*dlg, IDC_OK);
        FlushDeletes();
        EXPECT_EQ(Props().GetPowerMode(), c.type);
        // In a steady run with type 2 the field's table is not applied, yet the table stored
        // beforehand stays: false || (true && true) expects a function. In a transient run the
        // first flag alone decides.
        EXPECT_EQ(Props().GetPower().IsFunction(), c.overTimeTakesTable || (c.type == 2 && !c.transient));
        EXPECT_EQ(Props().GetTemperaturePower().IsFunction(), c.overTemperatureTakesTable);
        // Whichever power took the table, both constants become the typed 7, replacing the 1 set
        // above.
        EXPECT_NEAR(Props().GetPower().GetValue(), 7.0, 1e-9);
        EXPECT_NEAR(Props().GetTemperaturePower().GetValue(), 7.0, 1e-9);
    }
}

TEST_F(HeatSourceDialog, CancelLeavesThePropertiesAsTheyWereAfterATypeChangeOrAJouleEdit)
{
    SetTransient(true);
    Props().SetPower(3.0);
    Props().SetCurrent(1.0);
    CPropDlgHSx* dlg = Open();
    ASSERT_NE(dlg, nullptr);
    Pick(*dlg, "&Joule Heating");
    EXPECT_TRUE(Visible(*dlg, kEditJoule));
    EXPECT_FALSE(Visible(*dlg, kPower)) << "Edit... takes the field's place";
    runner.QueueDialog([](CDialogBase& d) {
        TypeText(d, CPropDlgJoule::kCurrent, QStringLiteral("4"));
        d.OnOK();
    });
    Click(*dlg, kEditJoule);
    // The nested OK writes 4 into the working copy alone. The object still holds 1, and Cancel
    // then drops the copy, leaving neither a modified document nor an undo step.
    EXPECT_EQ(dlg->GetWorkingCopy().GetCurrent(), 4.0);
    Click(*dlg, IDC_CANCEL);
    FlushDeletes();
    EXPECT_EQ(Props().GetPowerMode(), CProps_HSx::kPowerConstant);
    EXPECT_EQ(Props().GetCurrent(), 1.0);
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(UndoSteps(), 0);
}

TEST_F(HeatSourceDialog, JouleToConstantKeepsTheJouleValues)
{
    Props().SetPowerMode(CProps_HSx::kPowerJoule);
    Props().SetCurrent(2.0);
    Props().SetResistivity(1.7e-8);
    CPropDlgHSx* dlg = Open();
    ASSERT_NE(dlg, nullptr);
    // In the Joule type the same box reads Joule and is enabled, so that one click can turn the
    // type off.
    EXPECT_EQ(GetWindowText(dlg->GetDlgItem(kJoule)), QStringLiteral("Joule"));
    EXPECT_TRUE(dlg->GetDlgItem(kJoule)->isEnabled());
    EXPECT_FALSE(Visible(*dlg, kPower));
    EXPECT_TRUE(Visible(*dlg, kEditJoule));
    Click(*dlg, kJoule); // unchecked: constant
    EXPECT_EQ(dlg->GetWorkingCopy().GetPowerMode(), CProps_HSx::kPowerConstant);
    EXPECT_FALSE(Visible(*dlg, kEditJoule));
    Click(*dlg, IDC_OK);
    FlushDeletes();
    EXPECT_EQ(Props().GetPowerMode(), CProps_HSx::kPowerConstant);
    // Leaving the Joule type must not reset its inputs, or switching back would lose them.
    EXPECT_EQ(Props().GetCurrent(), 2.0);
    EXPECT_EQ(Props().GetResistivity(), 1.7e-8);
}

TEST_F(HeatSourceDialog, TheJouleDialogRefusesTemperaturesBelowZeroKelvinAndAcceptsLowAboveHigh)
{
    CProps_HSx part;
    // 0 K in the display unit, the limit the refusal is expected to quote.
    const double zero = app.GetUnitsTable()->FromSI(CUnitsTable::qTemperature, 0.0, false);
    const QString below = fx::FormatMessageG(QStringLiteral("Please enter a number greater than or equal to %g."), zero);
    const QString negativeKelvin = FormatFieldUnitValue(-1.0, app.GetUnitsTable(), CUnitsTable::qTemperature);
    for (int field : {CPropDlgJoule::kReferenceTemperature, CPropDlgJoule::kLowTemperature,
                      CPropDlgJoule::kHighTemperature}) {
        SCOPED_TRACE(field);
        CTestPrompt prompt;
        prompt.QueueAnswer(IDOK, below);
        CPropDlgJoule dlg(&part, &doc, nullptr);
        runner.QueueDialog([&](CDialogBase& d) {
            TypeText(d, field, negativeKelvin);
            d.OnOK();
            EXPECT_TRUE(d.isVisible()) << "the refusal keeps the dialog open";
            // The refused OK leaves the dialog running, so the script has to end it for DoModal to
            // return.
            d.EndDialog(IDCANCEL);
        });
        EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    }
    // Low above high is kept as typed.
    CPropDlgJoule dlg(&part, &doc, nullptr);
    // No order between the two limits is enforced: 400 K as low and 300 K as high are both stored,
    // so code that reads them cannot assume that low is below high.
    runner.QueueDialog([&](CDialogBase& d) {
        TypeText(d, CPropDlgJoule::kLowTemperature, FormatFieldUnitValue(400, app.GetUnitsTable(), CUnitsTable::qTemperature));
        TypeText(d, CPropDlgJoule::kHighTemperature, FormatFieldUnitValue(300, app.GetUnitsTable(), CUnitsTable::qTemperature));
        d.OnOK();
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_NEAR(part.GetLowerTemperatureLimit(), 400, 1e-9);
    EXPECT_NEAR(part.GetUpperTemperatureLimit(), 300, 1e-9);
}

TEST_F(HeatSourceDialog, AStoredTypeOutsideTheFourOpensAsConstantAndIsStoredSo)
{
    // 7 matches none of the power types. The dialog shows it as constant, and OK stores constant
    // even though nothing was picked.
    Props().SetPowerMode(7);
    CPropDlgHSx* dlg = Open();
    ASSERT_NE(dlg, nullptr);
    EXPECT_EQ(GetWindowText(dlg->GetDlgItem(kJoule)), QStringLiteral("Constant"));
    Click(*dlg, IDC_OK);
    FlushDeletes();
    EXPECT_EQ(Props().GetPowerMode(), CProps_HSx::kPowerConstant);
}

} // namespace
