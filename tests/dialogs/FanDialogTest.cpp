/*
 * Drives the fan's property dialog through a real document. The fixture adds a fan with a flow of
 * 0.001 along +z; a test opens the dialog with the document's own command, types texts in display
 * units, ends with OK or Cancel and reads the stored properties or the undo count. Closed dialogs
 * are destroyed later, so FlushDeletes comes before a test reads results or opens the next one.
 * Flow rate, face area, direction and shown velocity depend on each other, and much of the file
 * checks that typing one updates the others.
 */
#include "KindDialogsTestSupport.h"

#include "common/TestPrompt.h"
#include "dialogs/kinds/PropDlgFANx.h"
#include "document/DocHints.h"
#include "document/GlobalSettings.h"
#include "foundation/NumberEntry.h"
#include "foundation/UnitsTable.h"
#include "model/kinds/Props_FANx.h"
#include "model/shapes/CompGeom.h"
#include "model/shapes/CompObj.h"
#include "model/tree/ContainerObj.h"
#include "model/tree/PackageObj.h"

#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QLineEdit>

#include <gtest/gtest.h>

#include <cmath>

using namespace fxtest;

namespace {

using D = CPropDlgFANx;

// Keeps the fan's position among the interior's children rather than relying on its pointer,
// because the position still finds the fan after an Undo.
class FanDialog : public KindDialogFixture
{
public:
    FanDialog()
    {
        fan = AddKindComponent(kKindFAN);
        // Taken right after the fan was added, when it is the last child.
        index = doc.GetPackage()->GetInterior()->GetChildCount() - 1;
        Props().GetFlowRate().SetConstant(0.001);
        Props().SetFlowDirection(TPoint3d{0, 0, 1});
    }
    // The fan as the tree holds it now (Undo replaces the objects).
    CCompObj* Fan() const { return Block(index); }
    // The cast is unchecked: it relies on the child at the kept index being the fan.
    CProps_FAN& Props() const { return *static_cast<CProps_FAN*>(Fan()->GetProps()); }
    // Selects the fan, runs the properties command and picks up the dialog the document then
    // holds. The result is null when no dialog of this type opened, so callers assert on it first.
    D* Open()
    {
        doc.SetCurrentNode(Fan(), false, true, false);
        doc.OnObjectProperties();
        return dynamic_cast<D*>(doc.GetPropsDialog());
    }
    // Turns an SI value into the text a user would type in the current display unit. The text is
    // rounded, which is why values that went through a field are compared with a tolerance.
    QString Text(double si, int q) { return FormatFieldUnitValue(si, app.GetUnitsTable(), q); }
    double Shown(D& d, int id, int q)
    {
        // Starts as NaN so that a text that cannot be read fails every EXPECT_NEAR instead of
        // passing on a leftover number.
        double si = NAN;
        (void)ParseFieldUnitValue(d.GetDlgItemText(id), app.GetUnitsTable(), q, false, &si);
        return si;
    }
    // Typed one component at a time, so the dialog reacts to the directions in between: going from
    // (0, 0, 1) to (1, 1, 1) passes through (1, 0, 1).
    void SetDirection(D& d, double x, double y, double z)
    {
        TypeText(d, D::kX, FormatFieldNumber(x));
        TypeText(d, D::kY, FormatFieldNumber(y));
        TypeText(d, D::kZ, FormatFieldNumber(z));
    }
    static bool Enabled(D& d, int id) { return d.GetDlgItem(id)->isEnabled(); }
    // Asks whether the control itself was hidden, which does not depend on the dialog being on
    // screen as isVisible would.
    static bool Shows(D& d, int id) { return !d.GetDlgItem(id)->isHidden(); }

    // The object as first created; after an Undo use Fan() instead.
    CCompObj* fan = nullptr;
    int index = 0;
};

TEST_F(FanDialog, OpensWithTheKindAsCaptionAndTheVelocityThroughTheFace)
{
    D* d = Open();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Fan"));
    // The fan is flat and its surface area counts both sides, so half of it is the face the flow
    // passes through.
    const double face = Fan()->GetShape()->GetSurfaceArea() / 2;
    ASSERT_GT(face, 0.0);
    EXPECT_NEAR(d->GetFaceArea(), face, 1e-12);
    EXPECT_NEAR(Shown(*d, D::kFlowRate, CUnitsTable::qVolumetricFlowRate), 0.001, 1e-12);
    EXPECT_NEAR(Shown(*d, D::kComputedVelocity, CUnitsTable::qVelocity), 0.001 / face, 1e-9);
    EXPECT_FALSE(Enabled(*d, D::kComputedVelocity));
    EXPECT_FALSE(Shows(*d, D::kVelocity));
    EXPECT_FALSE(Shows(*d, D::kAmbientGroup)) << "the ambient conditions are the duct's";
    // Tilting the flow by 60 degrees halves the normal part: the velocity doubles.
    TypeText(*d, D::kAlpha, Text(M_PI / 3, CUnitsTable::qAngle));
    // cos 60 degrees is 0.5, so the same flow rate gives 0.001 / (0.5 * face).
    EXPECT_NEAR(Shown(*d, D::kComputedVelocity, CUnitsTable::qVelocity), 0.002 / face, 1e-9);
    Click(*d, IDC_CANCEL);
}

// Along the normal means x and y are 0, with either sign of z. Any tilt disables the swirl fields,
// and OK then stores a swirl of 0.
TEST_F(FanDialog, SwirlAndSlipAreOnlyForAFlowAlongTheNormal)
{
    struct TCase
    {
        double x, y, z;
        bool swirl;
    };
    // The third row has the length sqrt(1.01), about 1.005, so OK stores its z as about 0.995.
    const TCase cases[] = {{0, 0, -1, true}, {0, 0, 1, true}, {0.1, 0, 1, false}, {0, -0.2, 1, false}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << " " << c.y << " " << c.z);
        // Set again in each round, because a round with a tilted flow stores 0.
        Props().SetSwirl(50);
        D* d = Open();
        ASSERT_NE(d, nullptr);
        SetDirection(*d, c.x, c.y, c.z);
        for (int id : {D::kAngularVelocity, D::kAngularVelocityLabel, D::kSlip, D::kSlipLabel}) {
            EXPECT_EQ(Enabled(*d, id), c.swirl) << id;
        }
        Click(*d, IDC_OK);
        FlushDeletes();
        // The field shows six digits of the display unit.
        EXPECT_NEAR(Props().GetSwirl(), c.swirl ? 50.0 : 0.0, 1e-4);
        const double length = std::sqrt(c.x * c.x + c.y * c.y + c.z * c.z);
        EXPECT_NEAR(Props().GetFlowDirection().x, c.x / length, 1e-12);
        EXPECT_NEAR(Props().GetFlowDirection().z, c.z / length, 1e-12);
    }
}

TEST_F(FanDialog, AnglesAndComponentsFollowEachOtherAndReverseTurnsTheFlow)
{
    D* d = Open();
    ASSERT_NE(d, nullptr);
    SetDirection(*d, 1, 1, 1);
    const double tilted = Shown(*d, D::kComputedVelocity, CUnitsTable::qVelocity);
    // For (1, 1, 1) the normal part of the unit direction is 1 / sqrt(3), so the velocity grows by
    // sqrt(3).
    EXPECT_NEAR(tilted, 0.001 * std::sqrt(3.0) / d->GetFaceArea(), 1e-6);
    TypeText(*d, D::kZ, FormatFieldNumber(0));
    // The direction is now (1, 1, 0): 90 degrees from the normal, and 45 degrees between x and y.
    EXPECT_NEAR(Shown(*d, D::kAlpha, CUnitsTable::qAngle), M_PI / 2, 1e-9);
    EXPECT_NEAR(Shown(*d, D::kBeta, CUnitsTable::qAngle), M_PI / 4, 1e-9);
    // In the fan's plane the velocity factor is left as it was: nothing is divided by 0.
    EXPECT_NEAR(Shown(*d, D::kComputedVelocity, CUnitsTable::qVelocity), tilted, 1e-9);
    TypeText(*d, D::kAlpha, Text(M_PI, CUnitsTable::qAngle));
    // Compared as text: sin of pi is not exactly 0 in floating point, yet the fields must show a
    // plain 0.
    EXPECT_EQ(d->GetDlgItemText(D::kX), FormatFieldNumber(0));
    EXPECT_EQ(d->GetDlgItemText(D::kY), FormatFieldNumber(0));
    EXPECT_EQ(d->GetDlgItemText(D::kZ), FormatFieldNumber(-1));
    Click(*d, D::kReverse);
    EXPECT_EQ(d->GetDlgItemText(D::kZ), FormatFieldNumber(1));
    EXPECT_NEAR(Shown(*d, D::kAlpha, CUnitsTable::qAngle), 0.0, 1e-12);
    Click(*d, IDC_CANCEL);
}

TEST_F(FanDialog, ResizingTheFanWhileTheDialogIsOpenChangesTheVelocityShown)
{
    D* d = Open();
    ASSERT_NE(d, nullptr);
    const double before = d->GetFaceArea();
    Fan()->SetSize(0.2, 0.2, 0.0);
    // SetSize is called on the object directly; this notification is what makes the open dialog
    // take the new area. The 0.2 square has four times the former face, so the velocity falls to a
    // quarter.
    doc.NotifyUpdate(nullptr, kHintMovedResized, 0, nullptr);
    EXPECT_NEAR(d->GetFaceArea(), 4 * before, 1e-12);
    EXPECT_NEAR(Shown(*d, D::kComputedVelocity, CUnitsTable::qVelocity), 0.001 / (4 * before), 1e-9);
    Click(*d, IDC_CANCEL);
}

// A flow through no area has no finite velocity, so the field stays empty. The flow rate does not
// depend on the area, and OK still accepts and keeps it.
TEST_F(FanDialog, AFaceOfAreaZeroShowsNoVelocity)
{
    Fan()->SetSize(0.0, 0.1, 0.0);
    D* d = Open();
    ASSERT_NE(d, nullptr);
    auto* velocity = d->GetDlgItemAs<QLineEdit>(D::kComputedVelocity);
    EXPECT_TRUE(velocity->text().isEmpty());
    EXPECT_TRUE(velocity->isReadOnly());
    Click(*d, IDC_OK);
    FlushDeletes();
    EXPECT_NEAR(Props().GetFlowRate().GetValue(), 0.001, 1e-12);
}

TEST_F(FanDialog, TheVelocityModeStoresTheFlowThroughTheFace)
{
    D* d = Open();
    ASSERT_NE(d, nullptr);
    Click(*d, D::kVelocityMode);
    EXPECT_TRUE(Shows(*d, D::kVelocity));
    EXPECT_FALSE(Shows(*d, D::kComputedVelocity));
    EXPECT_FALSE(Enabled(*d, D::kFlowRate));
    const double face = d->GetFaceArea();
    EXPECT_NEAR(Shown(*d, D::kVelocity, CUnitsTable::qVelocity), 0.001 / face, 1e-9)
        << "the computed velocity is taken over";
    // In this mode the flow rate is the derived value: velocity times face area, updated while
    // typing.
    TypeText(*d, D::kVelocity, Text(0.5, CUnitsTable::qVelocity));
    EXPECT_NEAR(Shown(*d, D::kFlowRate, CUnitsTable::qVolumetricFlowRate), 0.5 * face, 1e-9);
    // Back to the flow rate: it keeps what the velocity gave.
    Click(*d, D::kFlowRateMode);
    EXPECT_NEAR(Shown(*d, D::kFlowRate, CUnitsTable::qVolumetricFlowRate), 0.5 * face, 1e-9);
    Click(*d, D::kVelocityMode);
    Click(*d, IDC_OK);
    FlushDeletes();
    // Both forms are stored: the mode and velocity as entered, and the flow rate that follows from
    // them.
    EXPECT_EQ(Props().GetFlowSpec(), CProps_FANx::kVelocity);
    EXPECT_NEAR(Props().GetVelocity(), 0.5, 1e-9);
    EXPECT_NEAR(Props().GetFlowRate().GetValue(), 0.5 * face, 1e-9);
}

TEST_F(FanDialog, AFailedFanGreysOutTheFlowAndClearingItRestoresTheRules)
{
    D* d = Open();
    ASSERT_NE(d, nullptr);
    Click(*d, D::kFailed);
    for (int id : {D::kFlowRate, D::kX, D::kAlpha, D::kAngularVelocity, D::kReverse, D::kPower, D::kVelocityMode}) {
        EXPECT_FALSE(Enabled(*d, id)) << id;
    }
    EXPECT_TRUE(Enabled(*d, D::kFailed));
    EXPECT_TRUE(Enabled(*d, IDC_OK));
    Click(*d, D::kFailed);
    for (int id : {D::kFlowRate, D::kX, D::kAlpha, D::kAngularVelocity, D::kReverse, D::kPower}) {
        EXPECT_TRUE(Enabled(*d, id)) << id;
    }
    // Clearing the failure must apply the usual rules and not simply enable everything: the
    // computed velocity stays disabled in flow rate mode.
    EXPECT_FALSE(Enabled(*d, D::kComputedVelocity));
    Click(*d, D::kFailed);
    Click(*d, IDC_OK);
    FlushDeletes();
    EXPECT_TRUE(Props().IsFailed());
}

TEST_F(FanDialog, OkRefusesWhatTheFanCannotHave)
{
    const QString atLeast = QStringLiteral("Please enter a number greater than or equal to %g.");
    struct TCase
    {
        const char* name;
        int field;
        // Gets the fixture as an argument so that the table's lambdas can use SetDirection and
        // Text without capturing anything.
        std::function<void(FanDialog&, D&)> type;
        QString message;
    };
    const TCase cases[] = {
        {"a zero direction", D::kX, [](FanDialog& f, D& d) { f.SetDirection(d, 0, 0, 0); },
         QStringLiteral("Please enter a direction other than (0, 0, 0).")},
        {"a slip above 100 along the normal", D::kSlip,
         [](FanDialog&, D& d) { TypeText(d, D::kSlip, FormatFieldNumber(100.5)); },
         fx::FormatMessageG(QStringLiteral("Please enter a number less than or equal to %g."), 100)},
        {"a negative slip", D::kSlip, [](FanDialog&, D& d) { TypeText(d, D::kSlip, FormatFieldNumber(-1)); },
         fx::FormatMessageG(atLeast, 0)},
        {"a negative power", D::kPower, [](FanDialog& f, D& d) { TypeText(d, D::kPower, f.Text(-1, CUnitsTable::qPower)); },
         fx::FormatMessageG(atLeast, 0)},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        CTestPrompt prompt;
        // Queued before the click, because the message box is answered while OK is still running.
        // Each round has its own prompt.
        prompt.QueueAnswer(IDOK, c.message);
        D* d = Open();
        ASSERT_NE(d, nullptr);
        c.type(*this, *d);
        Click(*d, IDC_OK);
        EXPECT_EQ(doc.GetPropsDialog(), d) << "the refusal keeps the dialog open";
        EXPECT_EQ(d->focusWidget(), d->GetDlgItem(c.field));
        Click(*d, IDC_CANCEL);
        FlushDeletes();
    }
    // Four refusals, each followed by Cancel, leave no undo step behind.
    EXPECT_EQ(UndoSteps(), 0);
    // A slip above 100 is no matter for a fan blowing askew: it has no swirl.
    D* d = Open();
    ASSERT_NE(d, nullptr);
    // Typed while the flow is still along the normal, where OK would refuse 150; the tilt on the
    // next line lifts that limit.
    TypeText(*d, D::kSlip, FormatFieldNumber(150));
    SetDirection(*d, 0.1, 0, 1);
    Click(*d, IDC_OK);
    FlushDeletes();
    EXPECT_EQ(doc.GetPropsDialog(), nullptr);
}

TEST_F(FanDialog, APowerTableIsCheckedAtItsSmallestValue)
{
    SetTransient(true);
    Props().GetPower().SetConstant(5);
    // The constant 5 and the curve's first value 2 are both acceptable, so the expected refusal
    // can come only from the curve's lowest value, -1.
    Props().GetPower().SetFunction(MakeCurve({{0, 2}, {10, -1}}).Get());
    Props().GetPower().UseFunction(true);
    CTestPrompt prompt;
    prompt.QueueAnswer(IDOK, fx::FormatMessageG(QStringLiteral("Please enter a number greater than or equal to %g."),
                                                app.GetUnitsTable()->FromSI(CUnitsTable::qPower, 0, false)));
    D* d = Open();
    ASSERT_NE(d, nullptr);
    Click(*d, IDC_OK);
    EXPECT_EQ(doc.GetPropsDialog(), d);
    Click(*d, IDC_CANCEL);
}

TEST_F(FanDialog, APowerRefusedWithHeatTransferOffIsEnabledToBeAnswered)
{
    SetGlobal([](CGlobalSettings& g) { g.m_bHeatTransfer = 0; });
    // Stored directly in the properties, since the field is disabled and could not be typed into.
    Props().GetPower().SetConstant(-3);
    CTestPrompt prompt;
    prompt.QueueAnswer(IDOK, fx::FormatMessageG(QStringLiteral("Please enter a number greater than or equal to %g."),
                                                app.GetUnitsTable()->FromSI(CUnitsTable::qPower, 0, false)));
    D* d = Open();
    ASSERT_NE(d, nullptr);
    EXPECT_FALSE(Enabled(*d, D::kPower));
    Click(*d, IDC_OK);
    // A refused field needs the focus, which a disabled control cannot take, so the refusal
    // enables the field and its label.
    EXPECT_TRUE(Enabled(*d, D::kPower));
    EXPECT_TRUE(Enabled(*d, D::kPowerLabel));
    Click(*d, IDC_CANCEL);
}

TEST_F(FanDialog, TheTurbulenceIsAnIntensityBelowOneForTheDifferentialModel)
{
    SetGlobal([](CGlobalSettings& g) {
        g.m_bTurbulent = 1;
        g.m_nTurbulenceModel = CGlobalSettings::kTurbDifferential;
    });
    Props().SetTurbulenceIntensity(0.05);
    // The viscosity is kept apart from the intensity. This value must come through the dialog
    // unchanged while the intensity is edited.
    Props().SetTurbulenceViscosity(7);
    {
        CTestPrompt prompt;
        prompt.QueueAnswer(IDOK, fx::FormatMessageG(QStringLiteral("Please enter a number less than %g."), 1));
        D* d = Open();
        ASSERT_NE(d, nullptr);
        EXPECT_TRUE(Enabled(*d, D::kTurbulence));
        EXPECT_EQ(d->GetDlgItemText(D::kTurbulence), FormatFieldNumber(0.05));
        // The limit is strict: exactly 1 is refused. The one queued answer covers this OK, and the
        // second OK with 0.2 must show no message.
        TypeText(*d, D::kTurbulence, FormatFieldNumber(1));
        Click(*d, IDC_OK);
        TypeText(*d, D::kTurbulence, FormatFieldNumber(0.2));
        Click(*d, IDC_OK);
        FlushDeletes();
    }
    EXPECT_NEAR(Props().GetTurbulenceIntensity(), 0.2, 1e-12);
    EXPECT_EQ(Props().GetTurbulenceViscosity(), 7);
    // The algebraic model has no turbulence level to enter.
    SetGlobal([](CGlobalSettings& g) { g.m_nTurbulenceModel = CGlobalSettings::kTurbAlgebraic; });
    D* d = Open();
    ASSERT_NE(d, nullptr);
    EXPECT_FALSE(Enabled(*d, D::kTurbulence));
    Click(*d, IDC_CANCEL);
}

TEST_F(FanDialog, OkThenUndoLeavesTheFanAsItWasAndCancelChangesNothing)
{
    D* d = Open();
    ASSERT_NE(d, nullptr);
    TypeText(*d, D::kFlowRate, Text(0.003, CUnitsTable::qVolumetricFlowRate));
    Click(*d, IDC_CANCEL);
    FlushDeletes();
    EXPECT_NEAR(Props().GetFlowRate().GetValue(), 0.001, 1e-12);
    EXPECT_EQ(UndoSteps(), 0);

    d = Open();
    ASSERT_NE(d, nullptr);
    TypeText(*d, D::kFlowRate, Text(0.003, CUnitsTable::qVolumetricFlowRate));
    // OK stores a unit vector, so -2 becomes -1.
    SetDirection(*d, 0, 0, -2);
    Click(*d, IDC_OK);
    FlushDeletes();
    EXPECT_NEAR(Props().GetFlowRate().GetValue(), 0.003, 1e-12);
    EXPECT_EQ(Props().GetFlowDirection().z, -1.0);
    EXPECT_EQ(UndoSteps(), 1);
    // Undo replaces the fan, so the checks below go through Props() again and do not reuse an
    // earlier reference.
    doc.OnEditUndo();
    EXPECT_NEAR(Props().GetFlowRate().GetValue(), 0.001, 1e-12);
    EXPECT_EQ(Props().GetFlowDirection().z, 1.0);
}

} // namespace
