/*
 * Drives the property dialogs of the flow source, monitor probe and submodel kinds as a user
 * would: a component is added, its dialog opened, values typed or clicked, and OK or Cancel
 * pressed. The stored properties are then looked up afresh in the document and compared, often
 * once more after an undo. FlushDeletes follows each click that closes a dialog, so that a later
 * opening or check does not meet one still awaiting deletion. One test stands apart from the
 * dialogs: it paints the line style items into an image and compares their pixels.
 */
#include "KindDialogsTestSupport.h"

#include "common/TestPrompt.h"
#include "dialogs/ColorButton.h"
#include "dialogs/DirectionVectorPanel.h"
#include "dialogs/LineStyleCombo.h"
#include "dialogs/kinds/OutsideTemperatureEdit.h"
#include "dialogs/kinds/PropDlgFSR.h"
#include "dialogs/kinds/PropDlgMPO.h"
#include "dialogs/kinds/PropDlgSMO.h"
#include "document/GlobalSettings.h"
#include "foundation/AppFacade.h"
#include "foundation/AppProfile.h"
#include "foundation/NumberEntry.h"
#include "foundation/UnitsTable.h"
#include "model/kinds/Props_FSR.h"
#include "model/kinds/Props_RGN.h"
#include "model/shapes/CompObj.h"
#include "model/tree/ContainerObj.h"
#include "model/tree/PackageObj.h"

#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtWidgets/QTreeWidget>

#include <gtest/gtest.h>

#include <cmath>

using namespace fxtest;

namespace {

class SourceProbeDialogs : public KindDialogFixture
{
};

// ---- Flow source ---------------------------------------------------------------------------------

using FsrDlg = CPropDlgFSR;
// These controls belong to a nested edit control, yet the tests look them up on the dialog itself,
// so their ids have to be reachable from there.
constexpr int kInflowTemperature = COutsideTemperatureEdit::kTemperature;
constexpr int kInflowTemperatureLabel = COutsideTemperatureEdit::kLabel;
constexpr int kInflowTransient = COutsideTemperatureEdit::kTransient;

TEST_F(SourceProbeDialogs, AFlowSourceStoresItsValuesWithTheDirectionNormalised)
{
    AddKindComponent(kKindFSR);
    // The turbulence settings are put in place before the dialog opens, since the test goes on to
    // type an intensity.
    SetGlobal([](CGlobalSettings& g) {
        g.m_bTurbulent = 1;
        g.m_nTurbulenceModel = CGlobalSettings::kTurbDifferential;
    });
    FsrDlg* d = OpenLast<FsrDlg>();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowTitle(), GetKindName(kKindFSR));
    CDirectionVectorPanel& direction = d->GetDirectionPanel();
    TypeText(*d, FsrDlg::kMassFlow, FieldText(0.02, CUnitsTable::qMassFlowRate));
    TypeText(*d, kInflowTemperature, FieldText(305, CUnitsTable::qTemperature));
    TypeText(*d, FsrDlg::kTurbulence, QStringLiteral("0.05"));
    // The vector (3, 0, 4) has length 5, so OK is expected to store (0.6, 0, 0.8).
    TypeText(direction, CDirectionVectorPanel::kX, QStringLiteral("3"));
    TypeText(direction, CDirectionVectorPanel::kY, QStringLiteral("0"));
    TypeText(direction, CDirectionVectorPanel::kZ, QStringLiteral("4"));
    Click(*d, IDC_OK);
    FlushDeletes();
    const auto& p = PropsOfLast<CProps_FSR>();
    EXPECT_NEAR(p.GetMassFlowRate(), 0.02, 1e-12);
    EXPECT_NEAR(p.GetTemperature().GetValue(), 305, 1e-9);
    EXPECT_NEAR(p.GetTurbulenceIntensity(), 0.05, 1e-12);
    EXPECT_NEAR(p.GetFlowDirection().x, 0.6, 1e-12);
    EXPECT_NEAR(p.GetFlowDirection().z, 0.8, 1e-12);
    // All the typed fields together make one step, so a single undo takes the flow rate back.
    EXPECT_EQ(UndoSteps(), 1);
    doc.OnEditUndo();
    // Looked up again rather than read through p, so the check holds even if undo puts another
    // object in place.
    EXPECT_NE(PropsOfLast<CProps_FSR>().GetMassFlowRate(), 0.02);
}

TEST_F(SourceProbeDialogs, AnExtractingSourceNeedsNoInflowTemperature)
{
    AddKindComponent(kKindFSR);
    // With a transient run set, the transient control is expected to follow the same rule as the
    // temperature and its label.
    SetTransient(true);
    FsrDlg* d = OpenLast<FsrDlg>();
    ASSERT_NE(d, nullptr);
    // The expected state flips at each step after the first, so a control that stays as it was
    // fails. A negative rate extracts and needs no inflow temperature, while 0 still counts as
    // inflow.
    const struct
    {
        double rate;
        bool asked;
    } steps[] = {{0.01, true}, {-0.01, false}, {0.0, true}, {-1, false}, {0.5, true}};
    for (const auto& s : steps) {
        SCOPED_TRACE(s.rate);
        TypeText(*d, FsrDlg::kMassFlow, FieldText(s.rate, CUnitsTable::qMassFlowRate));
        for (int id : {kInflowTemperature, kInflowTemperatureLabel, kInflowTransient}) {
            EXPECT_EQ(d->GetDlgItem(id)->isEnabled(), s.asked) << id;
        }
    }
    // Text that does not read leaves the rule as the last number set it.
    TypeText(*d, FsrDlg::kMassFlow, QStringLiteral("-"));
    // The last readable rate was 0.5, an inflow, so the field stays enabled. A lone minus sign
    // must not be taken for a negative rate.
    EXPECT_TRUE(d->GetDlgItem(kInflowTemperature)->isEnabled());
}

// Each case spoils one value and expects its exact message, a dialog that stays open and the focus
// on the field to correct. The dialog is cancelled and opened anew between cases, so one bad value
// cannot hide behind another.
TEST_F(SourceProbeDialogs, AFlowSourceRefusesItsBadValuesOneByOne)
{
    AddKindComponent(kKindFSR);
    SetGlobal([](CGlobalSettings& g) {
        g.m_bTurbulent = 1;
        g.m_nTurbulenceModel = CGlobalSettings::kTurbDifferential;
    });
    struct TCase
    {
        const char* name;
        // Gives the owner of the field, the dialog or its nested direction panel, because the id
        // is looked up on that owner both for typing and for the focus check.
        CDialogBase* (*where)(FsrDlg&);
        int field;
        QString text;
        QString message;
    };
    auto self = [](FsrDlg& d) -> CDialogBase* { return &d; };
    auto panel = [](FsrDlg& d) -> CDialogBase* { return &d.GetDirectionPanel(); };
    const TCase cases[] = {
        {"an inflow below 0 K", self, kInflowTemperature, FieldText(-1, CUnitsTable::qTemperature),
         fx::FormatMessageG(QStringLiteral("Please enter a number greater than or equal to %g."),
                            app.GetUnitsTable()->FromSI(CUnitsTable::qTemperature, 0.0, false))},
        {"an intensity of 1", self, FsrDlg::kTurbulence, QStringLiteral("1"),
         QStringLiteral("Please enter a number less than 1.")},
        {"a direction of length 0", panel, CDirectionVectorPanel::kZ, QStringLiteral("0"),
         QStringLiteral("Please enter a direction other than (0, 0, 0).")},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        FsrDlg* d = OpenLast<FsrDlg>();
        ASSERT_NE(d, nullptr);
        CDirectionVectorPanel& direction = d->GetDirectionPanel();
        // Each round starts from the valid direction (0, 0, 1). The last case then overwrites z
        // with 0 and so leaves the zero vector, while the other cases keep a good direction and
        // fail on their own field alone.
        TypeText(direction, CDirectionVectorPanel::kX, QStringLiteral("0"));
        TypeText(direction, CDirectionVectorPanel::kY, QStringLiteral("0"));
        TypeText(direction, CDirectionVectorPanel::kZ, QStringLiteral("1"));
        TypeText(*c.where(*d), c.field, c.text);
        CTestPrompt prompt;
        // The answer has to be queued before OK, because the prompt is raised inside the click.
        prompt.QueueAnswer(IDOK, c.message);
        Click(*d, IDC_OK);
        EXPECT_EQ(doc.GetPropsDialog(), d) << "the refusal keeps the dialog open";
        // A zero vector is not the fault of one component, so the focus is expected on x although
        // z was the field typed.
        const int focused = c.field == CDirectionVectorPanel::kZ ? CDirectionVectorPanel::kX : c.field;
        EXPECT_EQ(d->focusWidget(), c.where(*d)->GetDlgItem(focused));
        Click(*d, IDC_CANCEL);
        FlushDeletes();
        // Dividing by the zero length would show here as NaN or infinity in the stored direction.
        EXPECT_TRUE(std::isfinite(PropsOfLast<CProps_FSR>().GetFlowDirection().z));
    }
    // The refused and cancelled dialogs leave nothing in the undo history.
    EXPECT_EQ(UndoSteps(), 0);
}

// ---- Monitor probe ------------------------------------------------------------------------------

using MpoDlg = CPropDlgMPO;

// The check box sits in column 0 of a top level item. The row must exist, since topLevelItem gives
// null past the end.
void SetVariableChecked(QTreeWidget& list, int row, bool on)
{
    list.topLevelItem(row)->setCheckState(0, on ? Qt::Checked : Qt::Unchecked);
}

// Starts from a dotted line, one colour and pressure alone, then changes all three, so that a
// value OK fails to write still shows its old state.
TEST_F(SourceProbeDialogs, AProbeStoresItsLineAndItsVariables)
{
    AddKindComponent(kKindMPO);
    auto& p = PropsOfLast<CProps_MPO>();
    p.SetLineStyle(CProps_MPO::kLineDotted);
    p.SetLineColour(0x0000FF);
    p.SetMonitoredMask(CProps_MPO::kMonitorPressure);
    MpoDlg* d = OpenLast<MpoDlg>();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Monitor Probe"));
    EXPECT_EQ(d->GetLineStyleCombo()->GetLineStyle(), CProps_MPO::kLineDotted);
    EXPECT_EQ(d->GetColourButton()->GetColor(), 0x0000FFu);
    // Compared by address: the button has to work on the profile's own array of custom colours,
    // not on a copy of it.
    EXPECT_EQ(d->GetColourButton()->GetCustomColors(), GetAppFacade().GetAppProfile().customColors.data());
    QTreeWidget& list = *d->GetVariablesList();
    ASSERT_EQ(list.topLevelItemCount(), 3);
    EXPECT_EQ(list.topLevelItem(0)->text(0), QStringLiteral("Temperature"));
    // Row 1 is pressure, the one bit set in the mask above, so it is ticked while row 0 is not.
    EXPECT_EQ(list.topLevelItem(1)->checkState(0), Qt::Checked);
    EXPECT_EQ(list.topLevelItem(0)->checkState(0), Qt::Unchecked);
    // Index 4 is the dash double dotted entry, as the style stored by OK shows further down.
    d->GetLineStyleCombo()->setCurrentIndex(4);
    d->GetColourButton()->SetColor(0x00FF00);
    // Pressure is ticked already, so adding rows 0 and 2 completes the set and the full mask is
    // expected.
    SetVariableChecked(list, 0, true);
    SetVariableChecked(list, 2, true);
    Click(*d, IDC_OK);
    FlushDeletes();
    const auto& stored = PropsOfLast<CProps_MPO>();
    EXPECT_EQ(stored.GetLineStyle(), CProps_MPO::kLineDashDoubleDotted);
    EXPECT_EQ(stored.GetLineColour(), 0x00FF00u);
    EXPECT_EQ(stored.GetMonitoredMask(), CProps_MPO::kMonitorAll);
    doc.OnEditUndo();
    EXPECT_EQ(PropsOfLast<CProps_MPO>().GetMonitoredMask(), CProps_MPO::kMonitorPressure);
}

// With each row cleared there is nothing left to monitor. OK then has to ask for a variable, keep
// the dialog open and record no undo step.
TEST_F(SourceProbeDialogs, AProbeWithoutAVariableIsRefused)
{
    AddKindComponent(kKindMPO);
    MpoDlg* d = OpenLast<MpoDlg>();
    ASSERT_NE(d, nullptr);
    QTreeWidget& list = *d->GetVariablesList();
    for (int row = 0; row < 3; ++row)
        SetVariableChecked(list, row, false);
    CTestPrompt prompt;
    prompt.QueueAnswer(IDOK, QStringLiteral("Please select at least one variable"));
    Click(*d, IDC_OK);
    EXPECT_EQ(doc.GetPropsDialog(), d);
    EXPECT_EQ(UndoSteps(), 0);
}

TEST_F(SourceProbeDialogs, DuringARunTheVariablesAreFixedButTheLineIsNot)
{
    AddKindComponent(kKindMPO);
    for (bool running : {false, true}) {
        SCOPED_TRACE(running);
        // The flag is set before the dialog opens, so the test covers the state found at opening
        // and not a run that starts while the dialog is up.
        app.solverRunning = running;
        MpoDlg* d = OpenLast<MpoDlg>();
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->GetVariablesList()->isEnabled(), !running);
        EXPECT_TRUE(d->GetLineStyleCombo()->isEnabled());
        EXPECT_TRUE(d->GetColourButton()->isEnabled());
        Click(*d, IDC_CANCEL);
        FlushDeletes();
    }
    // The flag lives on the app object and not in the dialog, so it is put back once the loop is
    // done.
    app.solverRunning = false;
}

TEST_F(SourceProbeDialogs, AStoredLineStyleOutsideTheListOpensSolidAndOKStoresIt)
{
    AddKindComponent(kKindMPO);
    // 12 lies beyond the styles 0 to 4. The combo falls back to its first entry, and OK then
    // writes solid over the 12 although nothing was changed by hand.
    PropsOfLast<CProps_MPO>().SetLineStyle(12);
    MpoDlg* d = OpenLast<MpoDlg>();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->GetLineStyleCombo()->currentIndex(), 0);
    Click(*d, IDC_OK);
    FlushDeletes();
    EXPECT_EQ(PropsOfLast<CProps_MPO>().GetLineStyle(), CProps_MPO::kLineSolid);
}

// The middle row of an item drawn on white: which pixels the line darkened.
std::vector<bool> SampleStyleLine(int32_t style)
{
    // At a height of 16 pixels, row 8 lies at the middle, where the line is expected.
    QImage image(80, 16, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPalette palette;
    palette.setColor(QPalette::WindowText, Qt::black);
    {
        // The painter ends with this block, since painting has to be finished before the pixels
        // are read.
        QPainter painter(&image);
        CLineStyleCombo::DrawItem(painter, image.rect(), palette, style, false);
    }
    std::vector<bool> dark;
    // Four pixels at either end are left out, which gives 72 samples, so a margin around the line
    // is not mistaken for a gap. A grey level below 128 counts as line, which leaves room for
    // softened edges.
    for (int x = 4; x < 76; ++x)
        dark.push_back(qGray(image.pixel(x, 8)) < 128);
    return dark;
}

TEST(LineStyleCombo, EachItemIsDrawnAsALineInItsStylesPen)
{
    const std::vector<bool> solid = SampleStyleLine(CProps_MPO::kLineSolid);
    EXPECT_EQ(std::count(solid.begin(), solid.end(), false), 0) << "a solid line has no gaps";
    std::vector<std::vector<bool>> seen{solid};
    for (int32_t style = 1; style <= 4; ++style) {
        SCOPED_TRACE(style);
        const std::vector<bool> line = SampleStyleLine(style);
        // Both counts are needed: an item left blank would pass the check for gaps, and a solid
        // one the check for a line.
        EXPECT_GT(std::count(line.begin(), line.end(), true), 0);
        EXPECT_GT(std::count(line.begin(), line.end(), false), 0) << "a broken line has gaps";
        // Comparing with each earlier pattern covers all pairs: the five styles give 1 + 2 + 3 + 4
        // = 10 comparisons.
        for (const auto& other : seen) {
            EXPECT_NE(line, other) << "each style draws its own pattern";
        }
        seen.push_back(line);
    }
}

} // namespace

// ---- Submodel ------------------------------------------------------------------------------------

namespace {

using SmoDlg = CPropDlgSMO;

// Adds one submodel whose stored name is a bare file name, and owns a temporary folder that serves
// as the project's folder and is deleted with the fixture. The base fixture is built first, so the
// document is ready when the constructor adds the component.
class SubmodelDialog : public SourceProbeDialogs
{
protected:
    SubmodelDialog()
    {
        AddKindComponent(kKindSMO);
        PropsOfLast<CProps_SMO>().SetFileName(QStringLiteral("part.hqd"));
    }
    QTemporaryDir dir;
};

TEST_F(SubmodelDialog, TheFileIsShownWholeAndStoredAsANameInTheProjectsFolder)
{
    // Set before opening, because the dialog joins the stored part.hqd to the folder of this path
    // to show it whole.
    doc.SetPathName(QDir(dir.path()).filePath(QStringLiteral("room.hqd")));
    SmoDlg* d = OpenLast<SmoDlg>();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowTitle(), GetKindName(kKindSMO));
    EXPECT_EQ(d->GetDlgItemText(SmoDlg::kPath), QDir(dir.path()).filePath(QStringLiteral("part.hqd")));
    QString offeredFilter, offeredName;
    // The hook answers in place of the save prompt: it notes the filter and name offered, then
    // returns rack.hqd in the same folder.
    app.promptSave = [&](const QString& filter, const QString& initial) {
        offeredFilter = filter;
        offeredName = initial;
        return QDir(dir.path()).filePath(QStringLiteral("rack.hqd"));
    };
    Click(*d, SmoDlg::kBrowse);
    // The lambda holds references to local strings, so it is taken out before they go out of
    // scope.
    app.promptSave = nullptr;
    EXPECT_EQ(offeredFilter, QStringLiteral("FernixDC project files (*.hqd)|*.hqd|All files (*.*)|*.*|"));
    EXPECT_EQ(offeredName, QDir(dir.path()).filePath(QStringLiteral("part.hqd")));
    Click(*d, IDC_OK);
    FlushDeletes();
    // The full path chosen is cut to its bare name, as the file lies in the project's own folder.
    EXPECT_EQ(PropsOfLast<CProps_SMO>().GetFileName(), QStringLiteral("rack.hqd"));
    doc.OnEditUndo();
    EXPECT_EQ(PropsOfLast<CProps_SMO>().GetFileName(), QStringLiteral("part.hqd"));
}

TEST_F(SubmodelDialog, AFileOutsideTheProjectsFolderIsRefusedWithTheReason)
{
    doc.SetPathName(QDir(dir.path()).filePath(QStringLiteral("room.hqd")));
    // The first path lies somewhere else altogether, the second in a folder below the project's.
    // Both are refused, so being under the project's folder is not enough.
    for (const QString& path : {QStringLiteral("/elsewhere/rack.hqd"),
                                QDir(dir.path()).filePath(QStringLiteral("below/rack.hqd"))}) {
        SCOPED_TRACE(path.toStdString());
        SmoDlg* d = OpenLast<SmoDlg>();
        ASSERT_NE(d, nullptr);
        TypeText(*d, SmoDlg::kPath, path);
        CTestPrompt prompt;
        prompt.QueueAnswer(IDOK, QStringLiteral("The submodel file must be in the project's folder. Choose a file "
                                                "name there."));
        Click(*d, IDC_OK);
        EXPECT_EQ(doc.GetPropsDialog(), d) << "nothing is dropped silently";
        EXPECT_EQ(d->focusWidget(), d->GetDlgItem(SmoDlg::kPath));
        // Cancel drops the typed path, so the next round starts from part.hqd again.
        Click(*d, IDC_CANCEL);
        FlushDeletes();
        EXPECT_EQ(PropsOfLast<CProps_SMO>().GetFileName(), QStringLiteral("part.hqd"));
    }
}

} // namespace
