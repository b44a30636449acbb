/*
 * Tests the panels of the kind dialogs one at a time, each inside a small host dialog over the
 * fixture's document. A test fills the panel's members or the model before hosting, or types into
 * the fields afterwards, and then usually calls Check to run the data exchange and the validation
 * without closing the host. Answers to prompts, menus and nested dialogs are queued first, because
 * the click or check that raises them waits for the answer. Accepted values are read from the
 * panel, or from the porous volume's properties after ApplyToModel.
 */
#include "KindDialogsTestSupport.h"

#include "common/TestPrompt.h"
#include "dialogs/LinearFuncDlg.h"
#include "dialogs/kinds/KindPropDlgBase.h"
#include "dialogs/kinds/PropPanelCTR.h"
#include "dialogs/kinds/PropPanelColdPlate.h"
#include "dialogs/kinds/PropPanelHeatFlux.h"
#include "dialogs/kinds/PropPanelHeatTransfer.h"
#include "dialogs/kinds/PropPanelPVR2.h"
#include "dialogs/kinds/PropPanelRGN.h"
#include "dialogs/kinds/PropPanelTEC.h"
#include "dialogs/kinds/PropPanelTemperature.h"
#include "document/GlobalSettings.h"
#include "foundation/NumberEntry.h"
#include "foundation/UnitsTable.h"
#include "foundation/ui/DataExchange.h"
#include "foundation/ui/DlgBuilder.h"
#include "foundation/ui/DlgItems.h"
#include "model/kinds/Props_PVR.h"
#include "model/shapes/CompObj.h"

#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>

#include <gtest/gtest.h>

#include <memory>

using namespace fxtest;

namespace {

// A kind dialog that hosts one panel over its placeholder, as the kinds' dialogs do.
class CPanelHost : public CKindPropDlgBase
{
public:
    // BuildTemplate lays out the placeholder under this id and OnInitDialog creates the panel over
    // it, so both must use the same one.
    static constexpr int kPlaceholder = 10505;
    CPanelHost(CDlgPanelBase* panel, uint32_t templateId, CNodeObj* component, CFernixDoc* doc)
        : CKindPropDlgBase(900, nullptr, component, doc, nullptr), m_panel(panel), m_templateId(templateId)
    {
    }
    bool OnInitDialog() override
    {
        // The panel is created before the base class initialises, so that any data exchange
        // started there finds the panel's window.
        m_panel->CreateAtPlaceholder(m_templateId, kPlaceholder, this, true);
        return CKindPropDlgBase::OnInitDialog();
    }
    void DoDataExchange(CDataExchange& dx) override { DDX_ChildDialog(dx, *m_panel); }
    // Only the panel's checks run, as the base class's Validate is not called. Check gets here
    // only when the data exchange has succeeded.
    bool Validate() override { return m_panel->Validate(); }
    // Data exchange and the panel's checks, as OK runs them; the dialog stays.
    bool Check() { return UpdateData(true) && Validate(); }

protected:
    void BuildTemplate(CDlgBuilder& b) override
    {
        b.Placeholder(kPlaceholder);
        b.StandardButtons(false);
    }

private:
    // Borrowed: KindPanels owns the panel, and the host reaches through this pointer in each
    // exchange and validation.
    CDlgPanelBase* m_panel;
    uint32_t m_templateId;
};

// Holds one panel and one host at a time. Each call of Host replaces both, so a panel reference
// from an earlier call must not be used after the next one.
class KindPanels : public KindDialogFixture
{
protected:
    // The panel shown in a host over the fixture's document.
    template <class Panel>
    Panel& Host(std::unique_ptr<Panel> panel, CNodeObj* component = nullptr)
    {
        // The reference is taken before the move empties the pointer. It stays good because the
        // panel itself does not move, only its ownership.
        Panel& p = *panel;
        m_panel = std::move(panel); // the old panel goes before its host
        m_host = std::make_unique<CPanelHost>(&p, Panel::kTemplateId, component, &doc);
        // The host is modeless, so the call returns and the test can go on to drive the panel.
        EXPECT_TRUE(m_host->CreateWindowModeless());
        return p;
    }
    CPanelHost& HostDlg() { return *m_host; }
    // Typed and expected texts both come from here, so the tests hold in whatever unit the table
    // displays.
    QString Unit(double si, int q) { return FormatFieldUnitValue(si, app.GetUnitsTable(), q); }
    // The panel first: the host's window would take its child panel with it.
    ~KindPanels() override
    {
        m_panel.reset();
        m_host.reset();
    }

private:
    std::unique_ptr<CDlgPanelBase> m_panel;
    std::unique_ptr<CPanelHost> m_host;
};

// ---- Heat-transfer panels ----------------------------------------------------------------------------

TEST_F(KindPanels, ASteadyRunDisablesTheTransientPowerAndCancelledTablesKeepTheConstant)
{
    SetTransient(false);
    auto& panel = Host(std::make_unique<CPropPanelHeatTransferSBL>(&doc, nullptr));
    // Starts as true, so the test fails if the menu never opens or has no transient entry, not
    // only if the entry is enabled.
    bool transientEnabled = true;
    runner.QueueMenu([&](QMenu& menu) -> QAction* {
        QAction* pick = nullptr;
        for (QAction* a : menu.actions()) {
            if (a->text() == QStringLiteral("&Transient"))
                transientEnabled = a->isEnabled();
            if (a->text() == QStringLiteral("T-&Dep"))
                pick = a;
        }
        // The returned entry is the one chosen. It leads to the table's dialog, which the next
        // queued answer cancels.
        return pick;
    });
    runner.QueueDialog([](CDialogBase& d) { d.EndDialog(IDCANCEL); });
    Click(panel, CPowerTypeControl::kMenuButton);
    EXPECT_FALSE(transientEnabled);
    EXPECT_EQ(panel.GetHeatSource().GetPowerMode(), CProps_HSx::kPowerConstant);
    // isVisibleTo asks about visibility relative to the panel, so the answer does not depend on
    // the host being shown on the screen.
    EXPECT_TRUE(panel.GetDlgItem(CPowerTypeControl::kJoule)->isVisibleTo(&panel));
}

TEST_F(KindPanels, TheConductivityTableRefusesNegativeTemperaturesAndValuesNotAboveZero)
{
    auto& panel = Host(std::make_unique<CPropPanelHeatTransferSBL>(&doc, nullptr));
    struct TCase
    {
        TPoint2d point;
        const char* message;
    };
    // Each point breaks one rule only: -1 is a bad argument with a good value of 5, and 300 is a
    // good argument with a value of 0, which is already too low.
    const TCase cases[] = {{{-1, 5}, "Please specify table function argument >= 0."},
                           {{300, 0}, "Please specify table function value > 0."}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.message);
        CTestPrompt prompt;
        prompt.QueueAnswer(IDOK, QString::fromUtf8(c.message));
        runner.QueueDialog([&](CDialogBase& d) {
            auto& editor = dynamic_cast<CLinearFuncDlg&>(d);
            editor.AddPoint(c.point.x, c.point.y);
            // OnOK is called directly while the dialog runs. A refused point leaves the dialog
            // open, so the test has to end it with a cancel before Click can return.
            editor.OnOK();
            EXPECT_TRUE(editor.isVisible()) << "the point is refused";
            editor.EndDialog(IDCANCEL);
        });
        Click(panel, CPropPanelHeatTransfer::kConductivityDependence);
        // The refused table was cancelled, so the conductivity must still be a plain constant.
        EXPECT_FALSE(panel.GetConductivityEdit().GetCurrent().IsFunction());
    }
}

TEST_F(KindPanels, ATransientPowerTableKeepsItsConstantWithTheTemperatureDependentPower)
{
    SetTransient(true);
    auto solid = std::make_unique<CPropPanelHeatTransferSBL>(&doc, nullptr);
    // Plausible positive values for the rest of the panel, so that the check turns on the power
    // alone.
    solid->m_dDensity = 2700;
    solid->m_dHeatCapacity = 900;
    solid->m_dInitialTemperature = 300;
    auto& panel = Host(std::move(solid));
    // The constant is typed before the table is chosen. Its 8 differs from the table's values of 1
    // and 2, so reading 8 back later shows that the constant survived beside the table.
    panel.GetDlgItemAs<QLineEdit>(CPowerTypeControl::kPower)->setText(Unit(8, CUnitsTable::qPower));
    runner.QueueMenuChoice(QStringLiteral("&Transient"));
    runner.QueueDialog([](CDialogBase& d) {
        auto& editor = dynamic_cast<CLinearFuncDlg&>(d);
        editor.AddPoint(0, 1);
        editor.AddPoint(10, 2);
        editor.OnOK();
    });
    Click(panel, CPowerTypeControl::kMenuButton);
    // The reads below depend on this exchange having gone through, hence the assertion that stops
    // the test.
    ASSERT_TRUE(HostDlg().Check());
    const CProps_HSx& part = panel.GetHeatSource();
    EXPECT_EQ(part.GetPowerMode(), CProps_HSx::kPowerTimeDependent);
    EXPECT_TRUE(part.GetPower().IsFunction());
    // The 8 went through the display unit's text and back, so it is compared with a tolerance. The
    // next comparison is exact, as both powers must hold the very same constant.
    EXPECT_NEAR(part.GetPower().GetValue(), 8, 1e-9);
    EXPECT_EQ(part.GetTemperaturePower().GetValue(), part.GetPower().GetValue());
}

// ---- Cold plate, heat flux and power, wall ------------------------------------------------------------

TEST_F(KindPanels, AColdPlateFlowRateOfZeroIsRefused)
{
    auto panel = std::make_unique<CPropPanelColdPlate>(&doc);
    panel->m_dInletTemperature = 300;
    panel->m_dThermalResistance = 0.1;
    // The other two values are acceptable, which leaves the zero flow rate as the one reason to
    // refuse.
    panel->m_dLiquidFlowRate = 0;
    Host(std::move(panel));
    CTestPrompt prompt;
    prompt.QueueAnswer(IDOK, QStringLiteral("Please enter a number greater than 0."));
    EXPECT_FALSE(HostDlg().Check());
}

TEST_F(KindPanels, TheFluxAndPowerPanelsShowTheOtherValueThroughTheArea)
{
    struct TCase
    {
        const char* name;
        bool flux;
        int edited, shown;
        int editedQ, shownQ;
        double typed, expected;
    };
    const double area = 0.25;
    // With an area of 0.25, a flux of 400 gives a power of 400 * 0.25 = 100, and a power of 100
    // gives a flux of 100 / 0.25 = 400.
    const TCase cases[] = {
        {"heat flux", true, CPropPanelFluxOrPower::kHeatFlux, CPropPanelFluxOrPower::kPower, CUnitsTable::qHeatFlux,
         CUnitsTable::qPower, 400, 100},
        {"heat power", false, CPropPanelFluxOrPower::kPower, CPropPanelFluxOrPower::kHeatFlux, CUnitsTable::qPower,
         CUnitsTable::qHeatFlux, 100, 400},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The flux panel is given the area and the power panel its reciprocal, 1 / 0.25 = 4, so in
        // both the number is the factor from the typed value to the shown one. The cast gives the
        // two branches a common type.
        CPropPanelFluxOrPower& panel = c.flux ? static_cast<CPropPanelFluxOrPower&>(
                                                    Host(std::make_unique<CPropPanelHeatFlux>(&doc, area)))
                                              : Host(std::make_unique<CPropPanelHeatPower>(&doc, 1.0 / area));
        TypeText(panel, c.edited, Unit(c.typed, c.editedQ));
        // No Check is run: the other field has to follow the typing by itself.
        EXPECT_EQ(panel.GetDlgItemText(c.shown), Unit(c.expected, c.shownQ));
        EXPECT_TRUE(panel.GetDlgItemAs<QLineEdit>(c.shown)->isReadOnly());
    }
}

TEST_F(KindPanels, TheWallPanelTakesTheGlobalAmbientAndRefusesATableBelowZeroKelvin)
{
    {
        SetTransient(false);
        auto& panel = Host(std::make_unique<CPropPanelHeatTransferEWP>(&doc));
        // In a steady run the ambient cannot be made time dependent, so its button is off even
        // before the global value is chosen.
        EXPECT_FALSE(panel.GetDlgItem(CPropPanelHeatTransferEWP::kAmbientTransient)->isEnabled());
        Click(panel, CPropPanelHeatTransferEWP::kUseGlobal);
        EXPECT_FALSE(panel.GetDlgItem(CPropPanelHeatTransferEWP::kAmbient)->isEnabled());
        EXPECT_EQ(panel.GetDlgItemText(CPropPanelHeatTransferEWP::kAmbient),
                  Unit(panel.GetGlobalAmbient(), CUnitsTable::qTemperature));
    }
    SetTransient(true);
    auto panel = std::make_unique<CPropPanelHeatTransferEWP>(&doc);
    panel->m_dCoefficient = 5;
    // The constant of 300 K is acceptable, and only the table's first point, -1 K, lies too low.
    // The refusal therefore proves that the table's values are checked.
    panel->GetAmbientEdit().GetPlainValue().SetConstant(300);
    panel->GetAmbientEdit().GetPlainValue().SetFunction(MakeCurve({{0, -1}, {10, 300}}).Get());
    Host(std::move(panel));
    CTestPrompt prompt;
    // The limit is 0 K written in the display unit, which would read -273.15 if that were Celsius.
    // Here the limit itself is allowed, while the temperature panel below asks for more than it.
    prompt.QueueAnswer(IDOK, fx::FormatMessageG(QStringLiteral("Please enter a number greater than or equal to %g."),
                                                app.GetUnitsTable()->FromSI(CUnitsTable::qTemperature, 0, false)));
    EXPECT_FALSE(HostDlg().Check());
}

TEST_F(KindPanels, TheTemperaturePanelChecksWhatItCannotEditAndATransientTablesLowestPoint)
{
    struct TCase
    {
        const char* name;
        bool heatTransfer;
        bool transient;
        double constant;
        bool table; // lowest point 0 K
        bool refused;
    };
    // The first case has its field disabled and is refused all the same. The last has a good
    // constant of 300 K, so only the table's point at 0 K can cause the refusal.
    const TCase cases[] = {
        {"heat transfer off, 0 K", false, false, 0, false, true},
        {"steady, 300 K", true, false, 300, false, false},
        {"transient table reaching 0 K", true, true, 300, true, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The settings belong to the document and outlast a round of the loop, so each case sets
        // both switches again.
        SetGlobal([&](CGlobalSettings& g) { g.m_bHeatTransfer = c.heatTransfer ? 1 : 0; });
        SetTransient(c.transient);
        auto panel = std::make_unique<CPropPanelTemperature>(&doc);
        panel->GetTemperatureEdit().GetPlainValue().SetConstant(c.constant);
        if (c.table)
            panel->GetTemperatureEdit().GetPlainValue().SetFunction(MakeCurve({{0, 0}, {10, 300}}).Get());
        auto& p = Host(std::move(panel));
        QWidget* field = p.GetDlgItem(CPropPanelTemperature::kTemperature);
        if (c.table) {
            EXPECT_TRUE(field->isHidden()) << "the table's button stands in its place";
        } else {
            EXPECT_EQ(field->isEnabled(), c.heatTransfer);
        }
        EXPECT_EQ(p.GetDlgItem(CPropPanelTemperature::kTransient)->isEnabled(), c.heatTransfer && c.transient);
        CTestPrompt prompt;
        if (c.refused)
            prompt.QueueAnswer(IDOK, fx::FormatMessageG(QStringLiteral("Please enter a number greater than %g."),
                                                        app.GetUnitsTable()->FromSI(CUnitsTable::qTemperature, 0, false)));
        EXPECT_EQ(HostDlg().Check(), !c.refused);
        if (c.table) {
            // The refusal focuses what the user sees: the table's button, not the hidden field.
            QWidget* button = p.GetDlgItem(p.GetTemperatureEdit().GetTableButtonId());
            // Without this, a missing button and a missing focus would both be null and the next
            // comparison would pass.
            ASSERT_NE(button, nullptr);
            EXPECT_EQ(p.focusWidget(), button);
            EXPECT_TRUE(field->isHidden());
        }
    }
}

// ---- Contact resistance, fluid region, thermoelectric cooler -------------------------------------------

TEST_F(KindPanels, TheLeadsAreaMayBeZeroButNotNegativeAndAResistivityMustBeAboveZero)
{
    struct TCase
    {
        const char* name;
        bool resistivityPanel;
        double value;
        const char* refusal; // null: taken
    };
    // A resistivity the model cannot keep is refused on its field, never taken and dropped.
    const TCase cases[] = {{"area 0", false, 0, nullptr},
                           {"area -1", false, -1, "Please specify a number greater or equal to 0"},
                           {"resistivity -1", true, -1, "Please enter a number greater than 0."},
                           {"resistivity 0", true, 0, "Please enter a number greater than 0."},
                           {"resistivity 0.002", true, 0.002, nullptr}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        CPropPanelCTR& panel = c.resistivityPanel
                                   ? static_cast<CPropPanelCTR&>(Host(std::make_unique<CPropPanelCTR_Res>(&doc)))
                                   : Host(std::make_unique<CPropPanelCTR_Leads>(&doc));
        // The panels share a base class but not the field under test, so the id and the unit are
        // chosen together.
        const int field = c.resistivityPanel ? CPropPanelCTR::kResistivity : CPropPanelCTR::kArea;
        const int q = c.resistivityPanel ? CUnitsTable::qResistivity : CUnitsTable::qArea;
        // The unit conversion keeps the sign and zero, so the limit is met in any display unit of
        // area or resistivity.
        TypeText(panel, field, Unit(c.value, q));
        CTestPrompt prompt;
        if (c.refusal)
            prompt.QueueAnswer(IDOK, QString::fromLatin1(c.refusal));
        EXPECT_EQ(HostDlg().Check(), !c.refusal);
        if (c.refusal) {
            // The focus says something about the refusal only if a prompt was really shown.
            ASSERT_FALSE(prompt.Shown().empty());
            EXPECT_EQ(panel.focusWidget(), panel.GetDlgItem(field));
        }
    }
}

TEST_F(KindPanels, TheGasHumidityMayReachOneHundredPercentAndALiquidTableIsTakenWhateverItsConstant)
{
    // The two values lie on either side of the limit: 100 is still taken and 100.1 is refused.
    for (double humidity : {100.0, 100.1}) {
        SCOPED_TRACE(humidity);
        auto gas = std::make_unique<CPropPanelRGN_Gas>();
        gas->m_dMolecularMass = 28.96;
        gas->m_dHeatCapacity = 1007;
        gas->m_dCollisionDiameter = 3.7;
        gas->m_dCharacteristicEnergy = 78.6;
        gas->m_dHumidity = humidity;
        Host(std::move(gas));
        CTestPrompt prompt;
        if (humidity > 100)
            prompt.QueueAnswer(IDOK, QStringLiteral("Please enter a number less than or equal to 100."));
        EXPECT_EQ(HostDlg().Check(), humidity <= 100);
    }
    auto liquid = std::make_unique<CPropPanelRGN_Liquid>();
    liquid->m_dConductivity = 0.6;
    liquid->m_dHeatCapacity = 4180;
    liquid->GetDensityEdit().GetPlainValue().SetConstant(1000);
    // A constant of -1 would be no valid viscosity, but the table's values, 1e-3 and 3e-4, are
    // positive. The check can pass only if it judges the table and ignores the constant.
    liquid->GetViscosityEdit().GetPlainValue().SetConstant(-1);
    liquid->GetViscosityEdit().GetPlainValue().SetFunction(MakeCurve({{280, 1e-3}, {360, 3e-4}}).Get());
    Host(std::move(liquid));
    EXPECT_TRUE(HostDlg().Check());
}

TEST_F(KindPanels, TheCoolerChecksItsColdSideWhateverIsRequiredAndTakesCouplesBeyondTheArrows)
{
    {
        auto model = std::make_unique<CPropPanelTEC_Model>();
        // This requirement leaves the cold side's field disabled, yet its 0 K is still checked and
        // refused.
        model->m_nRequirement = 1;
        model->m_dColdSideTemperature = 0;
        model->m_dCurrent = 2;
        auto& p = Host(std::move(model));
        EXPECT_FALSE(p.GetDlgItem(CPropPanelTEC_Model::kColdSideTemperature)->isEnabled());
        CTestPrompt prompt;
        prompt.QueueAnswer(IDOK, fx::FormatMessageG(QStringLiteral("Please enter a number greater than %g."),
                                                    app.GetUnitsTable()->FromSI(CUnitsTable::qTemperature, 0, false)));
        EXPECT_FALSE(HostDlg().Check());
        EXPECT_TRUE(p.GetDlgItem(CPropPanelTEC_Model::kColdSideTemperature)->isEnabled())
            << "the refused field is enabled for the answer";
    }
    {
        auto main = std::make_unique<CPropPanelTEC_Main>(ReadKindDlgSwitches(&doc));
        main->m_dGFactor = 0.001;
        main->m_dMaxCurrent = 5;
        main->m_dEmissivity = 0.8;
        main->GetResistivityEdit().GetPlainValue().SetConstant(1e-5);
        main->GetSeebeckEdit().GetPlainValue().SetConstant(2e-4);
        auto& p = Host(std::move(main));
        // The count is typed instead of stepped, and must come back as 1001 without being cut to
        // the range of the arrows.
        TypeText(p, CPropPanelTEC_Main::kCouples, QStringLiteral("1001"));
        EXPECT_TRUE(HostDlg().Check());
        EXPECT_EQ(p.m_nCouples, 1001);
    }
    auto elements = std::make_unique<CPropPanelTEC_Elements>();
    // Only the density is out of range; the heat capacity and the conductivity are positive.
    elements->m_dDensity = 0;
    elements->m_dHeatCapacity = 200;
    elements->GetConductivityEdit().GetPlainValue().SetConstant(1.5);
    Host(std::move(elements));
    CTestPrompt prompt;
    // This text has no closing full stop, unlike the same refusal in the other panels.
    prompt.QueueAnswer(IDOK, QStringLiteral("Please enter a number greater than 0"));
    EXPECT_FALSE(HostDlg().Check());
}

// ---- Porous volume -------------------------------------------------------------------------------------

class PorousPanels : public KindPanels
{
protected:
    PorousPanels()
    {
        volume = AddKindComponent(kKindPVR);
        // Three different sizes give each pair of opposite faces its own area (0.2, 0.1 and 0.08),
        // so that the velocity test can tell the flow directions apart.
        volume->SetSize(0.2, 0.4, 0.5);
    }
    CProps_PVR& Props() const { return *static_cast<CProps_PVR*>(volume->GetProps()); }
    CCompObj* volume = nullptr;
};

TEST_F(PorousPanels, AMediumChosenOverwritesTheSolidValuesWithTheFilters)
{
    // Start values far from the filter's, so the numbers read at the end can only come from the
    // chosen medium.
    Props().SetConductivity(5, 5, 5);
    Props().SetDensity(1);
    Props().SetSpecificHeat(1);
    auto& uaf = Host(std::make_unique<CPropPanelPVR2_Dynamic_UAF>(&Props()));
    auto* combo = uaf.GetDlgItemAs<QComboBox>(CPropPanelPVR2_Dynamic_UAF::kMaterial);
    EXPECT_EQ(combo->count(), 13);
    combo->setCurrentIndex(5);
    // Changing the index in code does not emit activated, which Qt keeps for the user's choice, so
    // the test emits it to run the panel's handler.
    emit combo->activated(5);
    // The choice itself fills the thickness, before any data exchange.
    EXPECT_EQ(uaf.m_dThickness, 0.0127);
    ASSERT_TRUE(HostDlg().Check());
    // Check leaves the values in the panel, and this call carries them to the volume's properties
    // read below.
    uaf.ApplyToModel();
    EXPECT_NEAR(Props().GetConductivity()[1], 0.026, 1e-3);
    EXPECT_NEAR(Props().GetDensity(), 70, 0.5);
    EXPECT_NEAR(Props().GetSpecificHeat(), 1045, 0.5);
    EXPECT_NEAR(Props().GetLibraryFilter().GetOpenRatio(), 0.09, 1e-9);
}

TEST_F(PorousPanels, PercentOpenMustLieBelowOneHundred)
{
    Props().SetResistanceType(kPorousCustom);
    for (double percent : {100.0, 99.9}) {
        SCOPED_TRACE(percent);
        auto& heat = Host(std::make_unique<CPropPanelPVR2_Heat>(&Props(), &doc));
        EXPECT_TRUE(heat.GetDlgItem(CPropPanelPVR2_Heat::kPercentOpen)->isVisibleTo(&heat));
        // A percentage has no display unit, so it is formatted as a bare number.
        heat.SetDlgItemText(CPropPanelPVR2_Heat::kPercentOpen, FormatFieldNumber(percent));
        CTestPrompt prompt;
        if (percent >= 100)
            prompt.QueueAnswer(IDOK, QStringLiteral("Please enter a number less than 100."));
        EXPECT_EQ(HostDlg().Check(), percent < 100);
        if (percent < 100) {
            heat.ApplyToModel();
            // The field holds percent and the model a ratio: 99.9 / 100 = 0.999.
            EXPECT_NEAR(Props().GetCustomOpenRatio(), 0.999, 1e-12);
        }
    }
}

TEST_F(PorousPanels, SwitchingToTheLibraryFilterReplacesTheSolidPanelAndHidesPercentOpen)
{
    Props().SetResistanceType(kPorousCustom);
    Props().SetThermalModel(1);
    auto& heat = Host(std::make_unique<CPropPanelPVR2_Heat>(&Props(), &doc));
    EXPECT_TRUE(heat.GetSolidPanel().isVisibleTo(&heat));
    EXPECT_TRUE(heat.IsSolidPanelCurrent());
    // Switching the model must swap the two panels and also change which of them counts as
    // current, since both the visibility and IsSolidPanelCurrent are checked.
    heat.SelectModel(kPorousLibraryFilter);
    EXPECT_FALSE(heat.GetSolidPanel().isVisibleTo(&heat));
    EXPECT_TRUE(heat.GetFilterPanel().isVisibleTo(&heat));
    EXPECT_FALSE(heat.GetDlgItem(CPropPanelPVR2_Heat::kPercentOpen)->isVisibleTo(&heat));
    EXPECT_FALSE(heat.IsSolidPanelCurrent());
}

TEST_F(PorousPanels, WithTheFastModelTheEmissivityBoxShowsCheckedAndIsOff)
{
    SetGlobal([](CGlobalSettings& g) {
        g.m_bRadiation = 1;
        g.m_nRadiationModel = CGlobalSettings::kRadiationFast;
    });
    // The property says off, so a checked box can only come from the fast radiation model.
    Props().SetEmissivityEnabled(false);
    // An emissivity of exactly 1 lies on the excluded limit. Its refusal shows that the value is
    // checked even though the property had it switched off.
    Props().SetEmissivity(1.0);
    auto& heat = Host(std::make_unique<CPropPanelPVR2_Heat>(&Props(), &doc));
    auto* box = heat.GetDlgItemAs<QAbstractButton>(kEmissivityEnabledCheck);
    EXPECT_TRUE(box->isChecked());
    EXPECT_FALSE(box->isEnabled());
    CTestPrompt prompt;
    prompt.QueueAnswer(IDOK, QStringLiteral("Please enter a number less than 1."));
    EXPECT_FALSE(HostDlg().Check());
}

TEST_F(PorousPanels, ACurveWhoseSmallestFlowRateIsZeroIsRefused)
{
    Props().GetCustomFilter().SetMode(0);
    // One point at zero is enough for the refusal: the curve runs from 0 to 0.01, and its smallest
    // flow rate has to be above zero.
    Props().GetCustomFilter().GetFlowRate().SetFunction(MakeCurve({{0, 0}, {10, 0.01}}).Get());
    // No component is passed, as this test does not look at the area.
    auto& cf = Host(std::make_unique<CPropPanelPVR2_Dynamic_CF>(&Props(), nullptr));
    EXPECT_FALSE(cf.GetDlgItem(CPropPanelPVR2_Dynamic_CF::kPressureDrop)->isEnabled());
    CTestPrompt prompt;
    prompt.QueueAnswer(IDOK, QStringLiteral("Please enter a number greater than 0."));
    EXPECT_FALSE(HostDlg().Check());
}

TEST_F(PorousPanels, TheVelocityIsTakenOverTheHostingDialogsComponentNotTheCurrentObject)
{
    // The current object is another, larger block; the volume is 0.2 x 0.4 x 0.5.
    doc.SetCurrentNode(Block(0), false, true, false);
    // Each face of this block measures 3 * 3 = 9, far from any area expected below, so taking the
    // wrong object would show at once.
    Block(0)->SetSize(3, 3, 3);
    struct TCase
    {
        int direction;
        double area;
    };
    // The flow crosses the face spanned by the other two sizes: along the first axis that is 0.4 *
    // 0.5 = 0.2, along the second 0.2 * 0.5 = 0.1, and along the third 0.2 * 0.4 = 0.08.
    const TCase cases[] = {{0, 0.4 * 0.5}, {1, 0.2 * 0.5}, {2, 0.2 * 0.4}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.direction);
        // The direction is set before the panel is built, so that the panel finds it when it works
        // out the area.
        Props().SetCustomFilterFlowDirection(c.direction);
        auto& cf = Host(std::make_unique<CPropPanelPVR2_Dynamic_CF>(&Props(), volume), volume);
        EXPECT_NEAR(cf.GetArea(), c.area, 1e-12);
    }
}

} // namespace
