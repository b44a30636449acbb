// The resistor-model panel in a plain host dialog: the Rjb estimate and what it leaves on the
// Package page, the checks of both pages with their message, page and field, the power-type
// menu of a steady run, and the store into a layout that has no resistor properties yet.
#include "ChipPanelTestHost.h"
#include "dialogs/kinds/PowerTypeControl.h"
#include "foundation/NumberTextG.h"
#include "foundation/UnitsTable.h"
#include "foundation/ui/DataExchange.h"
#include "model/kinds/Props_HSx.h"
#include "packages/ChipObjLayout_RES.h"
#include "packages/ui/ChipPagesPanel.h"
#include "packages/ui/ChipPropsTabs_Res.h"
#include "packages/ui/RjbCalculator.h"

#include <QtGui/QAction>
#include <QtWidgets/QMenu>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

using namespace fxtest;

namespace res_pages_test {

using Res = CChipPropsTabs_Res;
using Pkg = CChipEditPage_RES_Package;
using Props = CChipEditPage_RES_Properties;
using Rjb = CRjbCalculator;

class ChipPropsTabsResTest : public TChipPanelTest<Res, 9006>
{
public:
    // The calculator keeps its inputs for the program's run; each test starts from none.
    ChipPropsTabsResTest() { CRjbCalculator::Values() = TRjbValues{}; }
    Pkg& Package() { return Tabs().PackagePage(); }
    Props& Properties() { return Tabs().PropertiesPage(); }

    // The value a field shows, in SI (NaN when it shows none).
    static double Shown(CDialogBase& dialog, int id, int quantity)
    {
        double si = NAN;
        if (!GetDlgItemUnitValue(&dialog, id, &si, dynamic_cast<CUtilDlgBase&>(dialog).GetUnitsTable(), quantity))
            return NAN;
        return si;
    }
    // "Estimate Rjb" with the calculator scripted: its fields typed (SI values in their current
    // units, or a text), then OK or Cancel; the estimate the calculator held before closing.
    struct TInput
    {
        int id;
        QString text;
    };
    double RunEstimate(std::vector<TInput> inputs, int button, QString* result = nullptr)
    {
        double estimate = 0;
        runner.QueueDialog([&](CDialogBase& dialog) {
            for (const TInput& in : inputs)
                TypeText(dialog, in.id, in.text);
            if (result)
                *result = dialog.GetDlgItemText(Rjb::kResult);
            estimate = CRjbCalculator::Values().rjb;
            Click(dialog, button);
        });
        Tabs().SelectPage(Res::kPackage);
        Click(Package(), Pkg::kEstimate);
        return estimate;
    }
    // An SI value as the field's text in its current unit.
    QString InUnit(double si, int quantity)
    {
        return FormatNumberG(host->GetUnitsTable()->FromSI(quantity, si), 17);
    }

    CScriptedModalRunner runner;
};

TEST_F(ChipPropsTabsResTest, TheRegisteredPanelsDefaultsPassAndStoreIntoALayoutWithoutResistorProperties)
{
    auto registered = CreateChipPagesPanel(kChipPageResistorModel);
    EXPECT_NE(dynamic_cast<CChipPropsTabs_Res*>(registered.get()), nullptr);

    Tabs().SelectPage(Res::kProperties);
    EXPECT_TRUE(Tabs().Validate());
    EXPECT_EQ(Tabs().GetCurrentPage(), Res::kProperties) << "the page shown before comes back";
    CChipObjLayout_RES bare;
    ASSERT_EQ(bare.resistor.Get(), nullptr);
    ASSERT_TRUE(Tabs().SaveToLayout(bare));
    ASSERT_NE(bare.resistor.Get(), nullptr);
    EXPECT_DOUBLE_EQ(bare.width, 0.04);
    EXPECT_DOUBLE_EQ(bare.length, 0.04);
    EXPECT_DOUBLE_EQ(bare.thickness, 0.003);
    const CProps_RES& r = *bare.resistor;
    EXPECT_DOUBLE_EQ(r.GetJunctionBoardResistance(), 5.0);
    EXPECT_DOUBLE_EQ(r.GetJunctionCaseResistance(), 5.0);
    EXPECT_DOUBLE_EQ(r.GetJunctionSideResistance(), 0.0);
    EXPECT_DOUBLE_EQ(r.GetEmissivity(), 0.9);
    EXPECT_DOUBLE_EQ(r.GetSolarAbsorptivity(), 0.9);
    EXPECT_DOUBLE_EQ(r.GetInitialTemperature(), 293.15);
    EXPECT_DOUBLE_EQ(r.GetMaxTemperature(), 573.15);
    EXPECT_DOUBLE_EQ(r.GetDensity(), GetAppFacade().GetDefaultValues().density);
}

TEST_F(ChipPropsTabsResTest, ALoadedLayoutStoresBackEqual)
{
    CChipObjLayout_RES loaded;
    loaded.SetDefaults(nullptr);
    loaded.width = 0.02;
    loaded.length = 0.03;
    loaded.thickness = 0.001;
    loaded.resistor->SetJunctionBoardResistance(1.234);
    loaded.resistor->SetJunctionSideResistance(7.5);
    loaded.resistor->SetEmissivity(0.35);
    loaded.resistor->SetMaxTemperature(400.0);
    loaded.resistor->GetHeatSource().SetPower(2.5);
    Tabs().LoadFromLayout(loaded);
    CChipObjLayout_RES stored(loaded);
    stored.width = stored.length = stored.thickness = 0;
    stored.resistor.Store(dynamic_cast<CProps_RES*>(CreateModelProps(kKindRES)));
    ASSERT_TRUE(Tabs().SaveToLayout(stored));
    EXPECT_TRUE(stored.IsEqual(loaded));
    EXPECT_DOUBLE_EQ(stored.resistor->GetHeatSource().GetPower().GetValue(), 2.5);
}

TEST_F(ChipPropsTabsResTest, TheInitialEstimateIsSeventyEightHundredthsAndOkTakesIt)
{
    const double estimate = RunEstimate({}, IDC_OK);
    EXPECT_NEAR(estimate, 0.78125, 1e-12);
    EXPECT_NEAR(Package().m_dJunctionBoard, 0.78125, 1e-12);
    EXPECT_NEAR(Shown(Package(), Pkg::kJunctionBoard, CUnitsTable::qThermalResistance), 0.78125, 1e-3);
}

// No estimate: each input at 0 in turn, and inputs so small that N k t w underflows to 0 (an
// infinite quotient). The result is empty, OK closes, R junction-board keeps its value, and a
// refused input is not kept for the next time.
TEST_F(ChipPropsTabsResTest, WithoutAnEstimateOkLeavesTheJunctionBoardResistance)
{
    struct TCase
    {
        const char* name;
        std::vector<TInput> inputs;
    };
    const auto zero = [](int id) { return std::vector<TInput>{{id, QStringLiteral("0")}}; };
    const std::vector<TCase> cases = {
        {"no number", zero(Rjb::kNumber)},
        {"no width", zero(Rjb::kWidth)},
        {"no length", zero(Rjb::kLength)},
        {"no thickness", zero(Rjb::kThickness)},
        {"no conductivity", zero(Rjb::kConductivity)},
        {"an underflowing product",
         {{Rjb::kThickness, InUnit(1e-200, CUnitsTable::qLength)}, {Rjb::kWidth, InUnit(1e-200, CUnitsTable::qLength)}}},
    };
    int run = 0;
    for (const TCase& c : cases) {
        CRjbCalculator::Values() = TRjbValues{};
        Reopen();
        QString result = QStringLiteral("unread");
        const double estimate = RunEstimate(c.inputs, IDC_OK, &result);
        EXPECT_EQ(estimate, -1.0) << c.name;
        EXPECT_TRUE(result.isEmpty()) << c.name;
        EXPECT_EQ(runner.DialogsRun(), ++run) << c.name << ": OK closed the calculator";
        EXPECT_DOUBLE_EQ(Package().m_dJunctionBoard, 5.0) << c.name;
        const TRjbValues& kept = CRjbCalculator::Values();
        EXPECT_EQ(kept.number, 256) << c.name;
        for (double value : {kept.width, kept.length, kept.thickness, kept.conductivity}) {
            EXPECT_GT(value, 0.0) << c.name;
        }
    }
}

TEST_F(ChipPropsTabsResTest, TheCalculatorShowsTheLastValidInputsAfterCancel)
{
    RunEstimate({{Rjb::kNumber, QStringLiteral("100")}, {Rjb::kConductivity, InUnit(2.0, CUnitsTable::qThermalConductivity)}},
                IDC_CANCEL);
    EXPECT_DOUBLE_EQ(Package().m_dJunctionBoard, 5.0) << "Cancel changes nothing on the page";
    QString number;
    double conductivity = 0;
    runner.QueueDialog([&](CDialogBase& dialog) {
        number = dialog.GetDlgItemText(Rjb::kNumber);
        conductivity = Shown(dialog, Rjb::kConductivity, CUnitsTable::qThermalConductivity);
        Click(dialog, IDC_CANCEL);
    });
    Click(Package(), Pkg::kEstimate);
    EXPECT_EQ(number, QStringLiteral("100"));
    EXPECT_NEAR(conductivity, 2.0, 1e-9);
}

TEST_F(ChipPropsTabsResTest, EachRefusalShowsItsMessageOnItsPageAndField)
{
    struct TCase
    {
        const char* name;
        std::function<void(Res&)> set;
        const char* message;
        Res::EPage page;
        int focus;
    };
    const TCase cases[] = {
        {"no width", [](Res& t) { t.PackagePage().m_dWidth = 0; }, "Please enter a number greater than 0.",
         Res::kPackage, Pkg::kWidth},
        {"a negative length", [](Res& t) { t.PackagePage().m_dLength = -0.01; },
         "Please enter a number greater than 0.", Res::kPackage, Pkg::kLength},
        {"no thickness", [](Res& t) { t.PackagePage().m_dThickness = 0; }, "Please enter a number greater than 0.",
         Res::kPackage, Pkg::kThickness},
        {"a negative junction-side resistance", [](Res& t) { t.PackagePage().m_dJunctionSide = -1; },
         "Please enter a number greater than or equal to 0.", Res::kPackage, Pkg::kJunctionSide},
        {"a negative maximum temperature", [](Res& t) { t.PropertiesPage().m_dMaxTemperature = -1; },
         "Please enter a number greater than or equal to 0.", Res::kProperties, Props::kMaxTemperature},
        {"an emissivity of 1", [](Res& t) { t.PropertiesPage().m_dEmissivity = 1.0; },
         "Please enter a number less than 1.", Res::kProperties, Props::kEmissivity},
        {"an emissivity of 0", [](Res& t) { t.PropertiesPage().m_dEmissivity = 0.0; },
         "Please enter a number greater than 0.", Res::kProperties, Props::kEmissivity},
    };
    for (const TCase& c : cases) {
        Reopen();
        Tabs().SelectPage(Res::kPackage);
        c.set(Tabs());
        ShowValuesOnEveryPage();
        prompt.QueueAnswer(IDOK, QString::fromUtf8(c.message));
        EXPECT_FALSE(Tabs().Validate()) << c.name;
        EXPECT_EQ(Tabs().GetCurrentPage(), c.page) << c.name;
        QWidget* field = Tabs().GetPage(c.page)->GetDlgItem(c.focus);
        EXPECT_EQ(host->focusWidget(), field) << c.name;
        // Without radiation the emissivity is greyed: it is enabled to take the answer.
        EXPECT_TRUE(field && field->isEnabled()) << c.name;
    }
}

TEST_F(ChipPropsTabsResTest, ASteadyRunOffersNoTransientPower)
{
    Tabs().SelectPage(Res::kProperties);
    ASSERT_FALSE(Properties().IsTransientRun());
    bool offered = true;
    bool constantChecked = false;
    runner.QueueMenu([&](QMenu& menu) -> QAction* {
        for (QAction* action : menu.actions()) {
            if (action->text() == QStringLiteral("&Transient"))
                offered = action->isEnabled();
            if (action->text() == QStringLiteral("Constant"))
                constantChecked = action->isChecked();
        }
        return nullptr;
    });
    Click(Properties(), CPowerTypeControl::kMenuButton);
    EXPECT_EQ(runner.MenusRun(), 1);
    EXPECT_FALSE(offered);
    EXPECT_TRUE(constantChecked);
    // The thermal mass of a transient run is greyed too.
    EXPECT_FALSE(Properties().GetDlgItem(Props::kDensity)->isEnabled());
    EXPECT_FALSE(Properties().GetDlgItem(Props::kInitialTemperature)->isEnabled());
    EXPECT_TRUE(Properties().GetDlgItem(Props::kMaxTemperature)->isEnabled());
}

TEST_F(ChipPropsTabsResTest, ReadOnlyDisablesBothPages)
{
    Tabs().SetReadOnly(true);
    for (int id : {int(Pkg::kWidth), int(Pkg::kJunctionBoard), int(Pkg::kEstimate)}) {
        EXPECT_FALSE(Package().GetDlgItem(id)->isEnabled()) << id;
    }
    for (int id : {int(Props::kMaxTemperature), int(CPowerTypeControl::kPower), int(CPowerTypeControl::kMenuButton)}) {
        EXPECT_FALSE(Properties().GetDlgItem(id)->isEnabled()) << id;
    }
    Tabs().SetReadOnly(false);
    EXPECT_TRUE(Package().GetDlgItem(Pkg::kEstimate)->isEnabled());
    EXPECT_TRUE(Properties().GetDlgItem(CPowerTypeControl::kPower)->isEnabled());
}

// A unit changed in the material pick: the fields show their values in it, and none is read
// again in it (which took 1200 kg/m^3 for 1200 lb/ft^3).
TEST_F(ChipPropsTabsResTest, AUnitChangedInTheMaterialPickShowsTheValuesInItAndChangesNone)
{
    CUnitsQuantity* density = host->GetUnitsTable()->GetQuantity(CUnitsTable::qDensity);
    const int was = density->GetCurrentIndex();
    density->SetCurrentIndex(0); // kg/m^3
    Tabs().SelectPage(Res::kProperties);
    Properties().m_dDensity = 1200;
    Properties().CDialogBase::UpdateData(false);
    app.selectMaterials = [density](const CMaterialObj**, uint32_t) -> const CMaterialObj* {
        density->SetCurrentIndex(1); // lb/ft^3, chosen in the pick, which is then cancelled
        return nullptr;
    };
    Properties().OnMaterial();
    const double shown = Shown(Properties(), Props::kDensity, CUnitsTable::qDensity);
    const QString text = Properties().GetDlgItemText(Props::kDensity);
    density->SetCurrentIndex(was);
    EXPECT_DOUBLE_EQ(Properties().m_dDensity, 1200);
    EXPECT_NEAR(shown, 1200, 0.01) << text.toStdString(); // as the field rounds it
}

} // namespace res_pages_test
