// The Solver Settings sheet as a whole: every field it edits from typed input to the stored SI
// value, one undo step per OK, nothing on Cancel or a failed write, the refusals of its checks,
// the remembered page, the key that adds the multigrid pages and unit changes while it is open.
#include "SolverSheetTestSupport.h"

#include "common/ArchiveBytes.h"
#include "document/GlobalSettings.h"
#include "document/SolverSettings.h"
#include "foundation/UnitsTable.h"
#include "foundation/ui/UnitLabel.h"
#include "model/services/UiOperations.h"
#include "platform/Archive.h"
#include "platform/StringTable.h"
#include "solver/ui/SSAMGPage.h"
#include "solver/ui/SSOutputPages.h"
#include "solver/ui/SSSolMethodPage.h"
#include "solver/ui/SSSteadyPage.h"
#include "solver/ui/SSSteadyPanel.h"
#include "solver/ui/SSTransientPanel.h"
#include "solver/ui/SolverSettingsDlg.h"
#include "solver/ui/SolverUi.h"

#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTabWidget>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace fxtest;

namespace {

constexpr int kTime = CUnitsTable::qTime;
constexpr int kTemperature = CUnitsTable::qTemperature;

// Where a row's control lives: the page itself or one of the Steady/Transient page's panels.
enum ETarget { kPage, kSteadyPanel, kTransientPanel };

struct TFieldRow
{
    int page;
    ETarget target;
    int id;
    const char* input; // "click", "sel:N" (a list position) or the text typed
    std::function<void(CSolverSettings&, const CUnitsTable&)> expect;
};

CDialogBase& Target(CSolverSettingsDlg& sheet, const TFieldRow& row)
{
    CDialogBase& page = ShowPage(sheet, row.page);
    if (row.target == kSteadyPanel)
        return sheet.GetSteadyPage().GetSteadyPanel();
    if (row.target == kTransientPanel)
        return sheet.GetSteadyPage().GetTransientPanel();
    return page;
}

void Apply(CDialogBase& dialog, const TFieldRow& row)
{
    const QString input = QString::fromLatin1(row.input);
    if (input == "click") {
        Click(dialog, row.id);
    } else if (input.startsWith("sel:")) {
        auto* list = dialog.GetDlgItemAs<QComboBox>(row.id);
        ASSERT_NE(list, nullptr) << row.id;
        list->setCurrentIndex(input.mid(4).toInt());
    } else {
        TypeText(dialog, row.id, input);
    }
}

// The multigrid page's 17 values, typed or chosen, and what each stores.
std::vector<TFieldRow> AmgRows(int page, int set, int shift)
{
    const auto amg = [set](auto member, auto value) {
        return [set, member, value](CSolverSettings& s, const CUnitsTable&) { s.m_amg[set].*member = value; };
    };
    const QByteArray n = QByteArray::number(shift);
    static std::vector<QByteArray> texts; // the rows keep pointers to their texts
    const auto text = [](const QByteArray& t) {
        texts.push_back(t);
        return texts.back().constData();
    };
    return {
        {page, kPage, CSSAMGPage::kUsePreconditioner, "click", amg(&TAmgSettings::usePreconditioner, 1)},
        {page, kPage, CSSAMGPage::kTolerance, text("1e-0" + QByteArray::number(5 + shift)),
         amg(&TAmgSettings::tolerance, shift ? 1e-6 : 1e-5)},
        {page, kPage, CSSAMGPage::kMaxIterations, text("2" + n), amg(&TAmgSettings::maxIterations, 20 + shift)},
        {page, kPage, CSSAMGPage::kMaxLevels, text("1" + n), amg(&TAmgSettings::maxLevels, 10 + shift)},
        {page, kPage, CSSAMGPage::kMaxCoarseSize, text("3" + n), amg(&TAmgSettings::maxCoarseSize, 30 + shift)},
        {page, kPage, CSSAMGPage::kStrongThreshold, text("0.5" + n), amg(&TAmgSettings::strongThreshold, shift ? 0.51 : 0.5)},
        {page, kPage, CSSAMGPage::kMaxRowSum, text("0.8" + n), amg(&TAmgSettings::maxRowSum, shift ? 0.81 : 0.8)},
        {page, kPage, CSSAMGPage::kCoarsenType, text("sel:1" + n), amg(&TAmgSettings::coarsenType, 10 + shift)},
        {page, kPage, CSSAMGPage::kCycleType, text("sel:" + QByteArray::number(1 - shift)),
         amg(&TAmgSettings::cycleType, 1 - shift)},
        {page, kPage, CSSAMGPage::kSweeps, text("2" + n), amg(&TAmgSettings::sweeps, 20 + shift)},
        {page, kPage, CSSAMGPage::kRelaxType, text("sel:" + QByteArray::number(7 + shift)),
         amg(&TAmgSettings::relaxType, 7 + shift)},
        {page, kPage, CSSAMGPage::kCoarseRelaxType, text("sel:" + QByteArray::number(2 + shift)),
         amg(&TAmgSettings::coarseRelaxType, 2 + shift)},
        {page, kPage, CSSAMGPage::kInterpType, text("sel:1" + n), amg(&TAmgSettings::interpolationType, 10 + shift)},
        {page, kPage, CSSAMGPage::kAggLevels, text("4" + n), amg(&TAmgSettings::aggressiveLevels, 40 + shift)},
        {page, kPage, CSSAMGPage::kAggInterpType, text("sel:" + QByteArray::number(shift)),
         amg(&TAmgSettings::aggressiveInterpolationType, shift)},
        {page, kPage, CSSAMGPage::kAggPaths, text("5" + n), amg(&TAmgSettings::aggressivePaths, 50 + shift)},
    };
}

class SolverSheet : public SolverSheetFixture
{
protected:
    SolverSheet()
    {
        // Values in other units than SI: minutes and degrees Celsius.
        app.GetUnitsTable()->GetQuantity(kTime)->SetCurrentIndex(2);
        app.GetUnitsTable()->GetQuantity(kTemperature)->SetCurrentIndex(1);
        doc.SetPathName(QDir(dir.path()).filePath("proj.hqd"));
        doc.GetGlobalSettings()->m_bHeatTransfer = 1;
    }
    ~SolverSheet() override { app.GetUnitsTable()->ResetToFirstUnits(); }

    // Fields no page names, set apart from their defaults.
    void SetFieldsNoPageEdits()
    {
        CSolverSettings& s = Settings();
        s.m_amg[CSolverSettings::kAmgVelocity].tolerance = 0.123;
        s.m_dGridZoneRatio = 5.0;
        s.m_dMinTemperature = 250.0;
        s.m_bRestart = 1;
        s.m_strRestartFile = QStringLiteral("old.fld");
        s.m_dBMultiplier = 2.0;
        s.m_dVelocityScale = 0.5;
    }

    QTemporaryDir dir;
};

} // namespace

TEST_F(SolverSheet, EveryFieldStoresItsTypedValueInSIAndEveryOtherFieldKeepsItsBytes)
{
    SetFieldsNoPageEdits();
    const QByteArray before = SettingsBytes();
    const QString folder = dir.path() + '/';
    const QByteArray listing = (folder + "out.lst").toUtf8();
    const QByteArray plot = (folder + "res.plt").toUtf8();
    const QByteArray fields = (folder + "state.fld").toUtf8();
    const auto minutes = [](const CUnitsTable& u, double v) { return u.ToSI(kTime, v); };

    std::vector<TFieldRow> rows = {
        {kSteadyPage, kSteadyPanel, CSSPage_Steady::kMaxIterations, "250", [](auto& s, auto&) { s.m_nMaxIterations = 250; }},
        {kSteadyPage, kSteadyPanel, CSSPage_Steady::kPrecision, "0.0005",
         [](auto& s, auto&) { s.m_dConvergencePrecision = 0.0005; }},
        {kSteadyPage, kSteadyPanel, CSSPage_Steady::kAutoCourant, "click", [](auto&, auto&) {}},
        {kSteadyPage, kSteadyPanel, CSSPage_Steady::kCourant, "3.5", [](auto& s, auto&) { s.m_dCourantNumber = 3.5; }},
        {kSteadyPage, kSteadyPanel, CSSPage_Steady::kLocalTimeStepping, "click",
         [](auto& s, auto&) { s.m_bLocalTimeStepping = 0; }},
        {kSteadyPage, kSteadyPanel, CSSPage_Steady::kFanUnderrelaxation, "0.3",
         [](auto& s, auto&) { s.m_dFanUnderrelaxation = 0.3; }},
        {kSteadyPage, kSteadyPanel, CSSPage_Steady::kHeatSourceUnderrelaxation, "0.7",
         [](auto& s, auto&) { s.m_dHeatSourceUnderrelaxation = 0.7; }},
        {kSteadyPage, kSteadyPanel, CSSPage_Steady::kHeatTransferAlwaysOn, "click",
         [](auto& s, auto&) { s.m_nConvectionMode = 1; }},
        {kSteadyPage, kPage, CSSSteadyPage::kTransient, "click", [](auto& s, auto&) { s.m_nRunKind = 1; }},
        {kSteadyPage, kTransientPanel, CSSPage_Transient::kInterval, "2",
         [=](auto& s, auto& u) { s.m_dTimeInterval = minutes(u, 2); }},
        {kSteadyPage, kTransientPanel, CSSPage_Transient::kStep, "0.25",
         [=](auto& s, auto& u) { s.m_timeStep.SetValue(minutes(u, 0.25)); }},
        {kSteadyPage, kTransientPanel, CSSPage_Transient::kMin, "0.5", [](auto&, auto&) {}},
        {kSteadyPage, kTransientPanel, CSSPage_Transient::kStepSize, "0.5", [](auto&, auto&) {}},
        {kSteadyPage, kTransientPanel, CSSPage_Transient::kCount, "2", [](auto&, auto&) {}},
        {kSteadyPage, kTransientPanel, CSSPage_Transient::kAddDistribution, "click",
         [=](auto& s, auto& u) { s.m_outputTimes = {minutes(u, 0.5), minutes(u, 1.0), minutes(u, 1.5)}; }},
        {kSolMethodPage, kPage, CSSSolMethodPage::kPressureFast, "click",
         [](auto& s, auto&) { s.m_amg[0].useAmg = 1; }},
        {kSolMethodPage, kPage, CSSSolMethodPage::kTemperatureFast, "click",
         [](auto& s, auto&) { s.m_amg[1].useAmg = 1; }},
        {kSolMethodPage, kPage, CSSSolMethodPage::kFloat64, "click", [](auto& s, auto&) { s.m_b64Bit = 1; }},
        {kSolMethodPage, kPage, CSSSolMethodPage::kAllCores, "click", [](auto&, auto&) {}},
        {kSolMethodPage, kPage, CSSSolMethodPage::kCores, "6", [](auto& s, auto&) { s.m_nCpuCores = 6; }},
        {kSolMethodPage, kPage, CSSSolMethodPage::kMomentumIterations, "3",
         [](auto& s, auto&) { s.m_nMomentumIterations = 3; }},
        {kSolMethodPage, kPage, CSSSolMethodPage::kMomentumPrecision, "0.02",
         [](auto& s, auto&) { s.m_dMomentumPrecision = 0.02; }},
        {kListingPage, kPage, CSSFilePageBase::kSave, "click", [](auto& s, auto&) { s.m_bSaveListing = 1; }},
        {kListingPage, kPage, CSSFilePageBase::kPath, listing.constData(),
         [](auto& s, auto&) { s.m_strListingFile = "out.lst"; }},
        {kListingPage, kPage, CSSListingPage::kCellIds[0], "click", [](auto& s, auto&) { s.m_listCell[0] = 0; }},
        {kListingPage, kPage, CSSListingPage::kCellIds[6], "click", [](auto& s, auto&) { s.m_listCell[6] = 0; }},
        {kListingPage, kPage, CSSListingPage::kFaceIds[1], "click", [](auto& s, auto&) { s.m_listFace[1] = 1; }},
        {kListingPage, kPage, CSSListingPage::kUnitsBritish, "click", [](auto& s, auto&) { s.m_nListingUnits = 1; }},
        {kListingPage, kPage, CSSListingPage::kPlane, "2", [](auto&, auto&) {}},
        {kListingPage, kPage, CSSListingPage::kAdd, "click", [](auto& s, auto&) { s.m_listPlanes[0] = {2}; }},
        {kListingPage, kPage, CSSListingPage::kAxisZ, "click", [](auto&, auto&) {}},
        {kListingPage, kPage, CSSListingPage::kPlane, "1", [](auto&, auto&) {}},
        {kListingPage, kPage, CSSListingPage::kAdd, "click", [](auto& s, auto&) { s.m_listPlanes[2] = {1}; }},
        {kPlotPage, kPage, CSSFilePageBase::kPath, plot.constData(), [](auto& s, auto&) { s.m_strPlotFile = "res.plt"; }},
        {kPlotPage, kPage, CSSPlotPage::kVariableIds[2], "click", [](auto& s, auto&) { s.m_plot[CSolverSettings::kPlotV] = 0; }},
        {kPlotPage, kPage, CSSPlotPage::kVariableIds[3], "click", [](auto& s, auto&) { s.m_plot[CSolverSettings::kPlotQ] = 1; }},
        {kPlotPage, kPage, CSSPlotPage::kVariableIds[4], "click", [](auto& s, auto&) { s.m_plot[CSolverSettings::kPlotH] = 1; }},
        {kPlotPage, kPage, CSSPlotPage::kVariableIds[5], "click",
         [](auto& s, auto&) { s.m_plot[CSolverSettings::kPlotYPlus] = 1; }},
        {kPlotPage, kPage, CSSPlotPage::kVariableIds[6], "click", [](auto& s, auto&) { s.m_plot[CSolverSettings::kPlotVt] = 1; }},
        {kPlotPage, kPage, CSSPlotPage::kVariableIds[7], "click", [](auto& s, auto&) { s.m_plot[CSolverSettings::kPlotK] = 1; }},
        {kPlotPage, kPage, CSSPlotPage::kVariableIds[0], "click", [](auto& s, auto&) { s.m_plot[CSolverSettings::kPlotP] = 0; }},
        {kPlotPage, kPage, CSSPlotPage::kRefTemperature, "30",
         [](auto& s, auto& u) { s.m_dHtcRefTemperature = u.ToSI(kTemperature, 30.0); }},
        {kPlotPage, kPage, CSSPlotPage::kRefine, "click", [](auto& s, auto&) { s.m_bRefineImported = 0; }},
        {kPlotPage, kPage, CSSPlotPage::kSingleFile, "click", [](auto& s, auto&) { s.m_bSingleTransientFile = 0; }},
        {kRestartPage, kPage, CSSFilePageBase::kPath, fields.constData(),
         [](auto& s, auto&) { s.m_strFieldsFile = "state.fld"; }},
        {kRestartPage, kPage, CSSRestartPage::kAutoFrequency, "click", [](auto& s, auto&) { s.m_bAutoSaveFrequency = 0; }},
        {kRestartPage, kPage, CSSRestartPage::kFrequency, "25", [](auto& s, auto&) { s.m_nSaveFrequency = 25; }},
        {kRestartPage, kPage, CSSRestartPage::kAutoFilesToKeep, "click", [](auto& s, auto&) { s.m_bAutoFilesToKeep = 0; }},
        {kRestartPage, kPage, CSSRestartPage::kFilesToKeep, "4", [](auto& s, auto&) { s.m_nFilesToKeep = 4; }},
    };
    for (int set = 0; set < 2; ++set)
        for (TFieldRow& row : AmgRows(kPAmgPage + set, set, set))
            rows.push_back(row);

    const int result = RunSheet([&](CSolverSettingsDlg& sheet) {
        PressAmgKey(sheet);
        ASSERT_TRUE(sheet.AreAmgPagesShown());
        for (const TFieldRow& row : rows) {
            SCOPED_TRACE(testing::Message() << "page " << row.page << ", control " << row.id << ", " << row.input);
            Apply(Target(sheet, row), row);
        }
        ClickOk(sheet);
    });
    EXPECT_EQ(result, IDOK);

    CSolverSettings expected;
    LoadSettings(before, expected);
    for (const TFieldRow& row : rows)
        row.expect(expected, *app.GetUnitsTable());
    EXPECT_EQ(Hex(SettingsBytes()), Hex(StoreBytes([&](CArchive& ar) { expected.Serialize(ar); })));
    EXPECT_EQ(Settings().GetListingFilePath(), QString::fromUtf8(listing));
}

TEST_F(SolverSheet, OkIsOneUndoStepThatUndoAndRedoTakeBackAndBringAgain)
{
    const QByteArray before = SettingsBytes();
    const int steps = UndoSteps();
    RunSheet([](CSolverSettingsDlg& sheet) {
        TypeText(sheet.GetSteadyPage().GetSteadyPanel(), CSSPage_Steady::kMaxIterations, "77");
        Click(ShowPage(sheet, kSolMethodPage), CSSSolMethodPage::kFloat64);
        ClickOk(sheet);
    });
    const QByteArray after = SettingsBytes();
    EXPECT_EQ(Settings().m_nMaxIterations, 77);
    EXPECT_EQ(Settings().m_b64Bit, 1);
    EXPECT_EQ(UndoSteps(), steps + 1);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(hints.grid, 1);

    doc.OnEditUndo();
    EXPECT_EQ(Hex(SettingsBytes()), Hex(before));
    doc.OnEditRedo();
    EXPECT_EQ(Hex(SettingsBytes()), Hex(after));
}

TEST_F(SolverSheet, CancelChangesNothingAndKeepsNoStepButStillSendsTheGridHint)
{
    Settings().m_listPlanes[0] = {0, 5, 100000};
    const QByteArray before = SettingsBytes();
    const int steps = UndoSteps();
    const int result = RunSheet([](CSolverSettingsDlg& sheet) {
        TypeText(sheet.GetSteadyPage().GetSteadyPanel(), CSSPage_Steady::kMaxIterations, "77");
        // The listing page prunes the planes it shows, not the stored ones.
        auto& listing = static_cast<CSSListingPage&>(ShowPage(sheet, kListingPage));
        EXPECT_EQ(Items(listing.GetPlanes(0)), (std::vector<int32_t>{5}));
        ClickCancel(sheet);
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(Hex(SettingsBytes()), Hex(before));
    EXPECT_EQ(UndoSteps(), steps);
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(hints.grid, 1);
}

namespace {

// A sheet whose write stops half-way: the first page has written, then the write fails.
class CFailingSheet : public CSolverSettingsDlg
{
public:
    using CSolverSettingsDlg::CSolverSettingsDlg;

protected:
    void WritePages() override
    {
        GetSteadyPage().ApplyChanges();
        throw std::runtime_error("disk gone");
    }
};

} // namespace

TEST_F(SolverSheet, AWriteThatFailsHalfWayLeavesEverySettingAsItWasWithNoStep)
{
    const QByteArray before = SettingsBytes();
    const int steps = UndoSteps();
    CFailingSheet sheet(doc, nullptr);
    runner.QueueDialog([](CDialogBase& d) {
        auto& s = static_cast<CSolverSettingsDlg&>(d);
        TypeText(s.GetSteadyPage().GetSteadyPanel(), CSSPage_Steady::kMaxIterations, "77");
        ClickOk(s);
    });
    QString message = LoadString(40301);
    message.replace("%s", "disk gone");
    prompt.QueueAnswer(IDOK, message + '\n' + LoadString(40302));
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    EXPECT_EQ(Hex(SettingsBytes()), Hex(before));
    EXPECT_EQ(UndoSteps(), steps);
    EXPECT_FALSE(doc.IsModified());
}

// ---- Refusals -------------------------------------------------------------------------------------

namespace {

struct TRefusal
{
    const char* name;
    int page;
    ETarget target;
    // Fields typed first (id, text), in order; the last one is expected to be refused.
    std::vector<std::pair<int, const char*>> typed;
    const char* message; // the expected text
    int focus;           // the field that keeps the focus
};

} // namespace

TEST_F(SolverSheet, EachCheckRefusesWithItsMessageItsLimitInTheCurrentUnitAndTheFocusOnItsField)
{
    using P = CSSPage_Steady;
    using T = CSSPage_Transient;
    // Checked in the order the page checks them: each row makes only its field fail.
    const TRefusal refusals[] = {
        {"steady iterations", kSteadyPage, kSteadyPanel, {{P::kMaxIterations, "0"}},
         "Please enter a number greater than 0.", P::kMaxIterations},
        {"steady precision", kSteadyPage, kSteadyPanel, {{P::kPrecision, "-1"}},
         "Please enter a number greater than or equal to 0.", P::kPrecision},
        {"fan relaxation low", kSteadyPage, kSteadyPanel, {{P::kFanUnderrelaxation, "0"}},
         "Please enter a number greater than 0.", P::kFanUnderrelaxation},
        {"fan relaxation high", kSteadyPage, kSteadyPanel, {{P::kFanUnderrelaxation, "1.5"}},
         "Please enter a number less than or equal to 1.", P::kFanUnderrelaxation},
        {"source relaxation", kSteadyPage, kSteadyPanel, {{P::kHeatSourceUnderrelaxation, "2"}},
         "Please enter a number less than or equal to 1.", P::kHeatSourceUnderrelaxation},
        {"iterations not a number", kSteadyPage, kSteadyPanel, {{P::kMaxIterations, "many"}},
         "Please enter an integer.", P::kMaxIterations},
        {"interval", kSteadyPage, kTransientPanel, {{T::kInterval, "0"}}, "Please enter a number greater than 0.",
         T::kInterval},
        {"time step", kSteadyPage, kTransientPanel, {{T::kStep, "-0.5"}}, "Please enter a number greater than 0.",
         T::kStep},
        {"time step text", kSteadyPage, kTransientPanel, {{T::kStep, "soon"}}, "Please enter a number", T::kStep},
        {"momentum precision", kSolMethodPage, kPage, {{CSSSolMethodPage::kMomentumPrecision, "0"}},
         "Please enter a number greater than 0.", CSSSolMethodPage::kMomentumPrecision},
        {"momentum iterations", kSolMethodPage, kPage, {{CSSSolMethodPage::kMomentumIterations, "0"}},
         "Please enter a number greater than or equal to 1.", CSSSolMethodPage::kMomentumIterations},
        {"reference temperature", kPlotPage, kPage, {{CSSPlotPage::kRefTemperature, "-300"}},
         "Please enter a number greater than -273.15.", CSSPlotPage::kRefTemperature},
        {"save frequency", kRestartPage, kPage, {{CSSRestartPage::kFrequency, "0"}},
         "Please enter a number greater than 0.", CSSRestartPage::kFrequency},
    };
    for (const TRefusal& r : refusals) {
        SCOPED_TRACE(r.name);
        prompt.Clear();
        RunSheet([&](CSolverSettingsDlg& sheet) {
            CDialogBase& page = ShowPage(sheet, r.page);
            if (r.page == kPlotPage) {
                Click(page, CSSPlotPage::kVariableIds[4]); // h: the reference temperature is editable
            } else if (r.page == kRestartPage) {
                Click(page, CSSRestartPage::kAutoFrequency);
            }
            CDialogBase& field = r.target == kSteadyPanel     ? sheet.GetSteadyPage().GetSteadyPanel()
                                 : r.target == kTransientPanel ? static_cast<CDialogBase&>(
                                                                     sheet.GetSteadyPage().GetTransientPanel())
                                                               : page;
            for (const auto& [id, text] : r.typed)
                TypeText(field, id, QString::fromLatin1(text));
            prompt.QueueAnswer(IDOK, QString::fromLatin1(r.message));
            ClickOk(sheet);
            EXPECT_TRUE(sheet.isVisible()) << "OK was taken";
            EXPECT_EQ(sheet.GetActiveIndex(), r.page);
            EXPECT_EQ(FocusedId(field), r.focus);
            // Leaving the page is refused the same way.
            prompt.QueueAnswer(IDOK, QString::fromLatin1(r.message));
            sheet.GetTabWidget()->setCurrentIndex(r.page == kSteadyPage ? kRestartPage : kSteadyPage);
            EXPECT_EQ(sheet.GetActiveIndex(), r.page);
            ClickCancel(sheet);
        });
    }
}

TEST_F(SolverSheet, AZeroOutputTimeRefusesOkWithTheGridFocusedOnItsRow)
{
    Settings().m_nRunKind = CSolverSettings::kRunTransient;
    Settings().m_outputTimes = {0.0, 30.0};
    RunSheet([&](CSolverSettingsDlg& sheet) {
        CSSPage_Transient& panel = sheet.GetSteadyPage().GetTransientPanel();
        panel.GetGrid()->SetRow(1);
        prompt.QueueAnswer(IDOK, "Output time should be greater than 0.");
        ClickOk(sheet);
        EXPECT_TRUE(sheet.isVisible());
        EXPECT_EQ(FocusedId(panel), CSSPage_Transient::kTimes);
        EXPECT_EQ(panel.GetGrid()->GetRow(), 0);
        ClickCancel(sheet);
    });
}

TEST_F(SolverSheet, ASteadyRunStillRefusesATransientIntervalOfZero)
{
    Settings().m_dTimeInterval = 0.0;
    RunSheet([&](CSolverSettingsDlg& sheet) {
        prompt.QueueAnswer(IDOK, "Please enter a number greater than 0.");
        ClickOk(sheet);
        EXPECT_TRUE(sheet.isVisible());
        ClickCancel(sheet);
    });
}

// ---- Opening, keys and units ---------------------------------------------------------------------------

TEST_F(SolverSheet, TheSheetOpensOnThePageItClosedOnAndOnTheFirstWhenThatPageIsGone)
{
    const struct
    {
        int closeOn;
        bool amgKey;
        int opensOn;
    } cases[] = {{kPlotPage, false, kPlotPage}, {kRestartPage, false, kRestartPage}, {kTAmgPage, true, kSteadyPage}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.closeOn);
        RunSheet([&](CSolverSettingsDlg& sheet) {
            if (c.amgKey)
                PressAmgKey(sheet);
            ShowPage(sheet, c.closeOn);
            ClickCancel(sheet);
        });
        RunSheet([&](CSolverSettingsDlg& sheet) {
            EXPECT_EQ(sheet.GetActiveIndex(), c.opensOn);
            ClickCancel(sheet);
        });
    }
    EXPECT_EQ(hints.grid, 6);
}

TEST_F(SolverSheet, TheMultigridKeyAddsBothPagesOncePerOpening)
{
    RunSheet([&](CSolverSettingsDlg& sheet) {
        EXPECT_EQ(sheet.GetPageCount(), 5);
        QTest::keyClick(sheet.GetTabWidget()->currentWidget(), Qt::Key_H, Qt::ControlModifier);
        EXPECT_EQ(sheet.GetPageCount(), 5) << "Ctrl+H alone";
        PressAmgKey(sheet);
        PressAmgKey(sheet);
        ASSERT_EQ(sheet.GetPageCount(), 7);
        EXPECT_EQ(sheet.GetTabWidget()->tabText(5), "p AMG");
        EXPECT_EQ(sheet.GetTabWidget()->tabText(6), "T AMG");
        ClickCancel(sheet);
    });
    RunSheet([&](CSolverSettingsDlg& sheet) {
        EXPECT_EQ(sheet.GetPageCount(), 5);
        PressAmgKey(sheet, Qt::Key_8, Qt::KeypadModifier);
        EXPECT_EQ(sheet.GetPageCount(), 7);
        ClickCancel(sheet);
    });
}

TEST_F(SolverSheet, ATimeUnitChosenOnALabelRedrawsTheLabelsAndTheListAndKeepsTypedValues)
{
    Settings().m_nRunKind = CSolverSettings::kRunTransient;
    Settings().m_outputTimes = {60.0, 120.0};
    RunSheet([&](CSolverSettingsDlg& sheet) {
        CSSPage_Transient& panel = sheet.GetSteadyPage().GetTransientPanel();
        TypeText(panel, CSSPage_Transient::kInterval, "3"); // minutes
        auto* label = panel.GetDlgItemAs<CUnitLabel>(CSSPage_Transient::kIntervalLabel);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->GetUnitText(), "min");
        const int announced = app.unitsChanged;
        runner.QueueMenuChoice("sec");
        const QRect unit = label->UnitRect();
        QTest::mouseClick(label, Qt::LeftButton, {}, QPoint(unit.left() + 1, unit.center().y()));
        EXPECT_EQ(app.unitsChanged, announced + 1);
        for (const int id : {CSSPage_Transient::kIntervalLabel, CSSPage_Transient::kStepLabel,
                             CSSPage_Transient::kTimesLabel}) {
            EXPECT_EQ(panel.GetDlgItemAs<CUnitLabel>(id)->GetUnitText(), "sec") << id;
        }
        EXPECT_EQ(panel.GetDlgItemText(CSSPage_Transient::kInterval), "180");
        EXPECT_EQ(panel.GetGrid()->GetTextMatrix(0, 0), "60");
        EXPECT_EQ(panel.GetGrid()->GetTextMatrix(1, 0), "120");
        ClickOk(sheet);
    });
    EXPECT_EQ(Settings().m_dTimeInterval, 180.0);
}

TEST_F(SolverSheet, TheSolveSettingsCommandRunsTheSheetOnceItIsRegistered)
{
    EXPECT_FALSE(CUiOperations::IsHandled(Settings(), EUiOperation::EditModal));
    RegisterSolverUi();
    ASSERT_TRUE(CUiOperations::IsHandled(Settings(), EUiOperation::EditModal));
    runner.QueueDialog([](CDialogBase& d) {
        EXPECT_EQ(d.windowTitle(), "Solver Settings");
        EXPECT_FALSE(d.GetDlgItem(CPropertySheet::kApply)->isVisibleTo(&d));
        ClickOk(static_cast<CSolverSettingsDlg&>(d));
    });
    TUiArgs args;
    args.doc = &doc;
    const TUiResult result = CUiOperations::Invoke(Settings(), EUiOperation::EditModal, args);
    EXPECT_TRUE(result.handled);
    EXPECT_EQ(result.code, 1);
}
