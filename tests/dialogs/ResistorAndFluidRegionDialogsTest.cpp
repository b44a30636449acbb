/*
 * Opens the resistor and fluid region property dialogs on a freshly added component, edits them as
 * a user would and compares what the component holds after OK, Cancel or Undo. The properties are
 * set before the dialog opens, since it shows them as they were then. Expected refusals are queued
 * on a test prompt before the click that raises them. After a close, the tests flush pending
 * deletes and fetch the properties again through the component instead of trusting earlier
 * references.
 */
#include "KindDialogsTestSupport.h"

#include "common/TestPrompt.h"
#include "dialogs/kinds/PowerTypeControl.h"
#include "dialogs/kinds/PropDlgRES1Page.h"
#include "dialogs/kinds/PropDlgRGN.h"
#include "dialogs/kinds/PropPanelRGN.h"
#include "document/GlobalSettings.h"
#include "foundation/NumberEntry.h"
#include "foundation/UnitsTable.h"
#include "model/kinds/Props_HSx.h"
#include "model/kinds/Props_RES.h"
#include "model/kinds/Props_RGN.h"
#include "model/shapes/CompObj.h"
#include "model/tree/ContainerObj.h"
#include "model/tree/PackageObj.h"

#include <QtWidgets/QAbstractButton>

#include <gtest/gtest.h>

#include <cmath>

using namespace fxtest;

namespace {

class ResistorAndRegionDialogs : public KindDialogFixture
{
};

// ---- Resistor model -----------------------------------------------------------------------------

using ResDlg = CPropDlgRES1Page;

TEST_F(ResistorAndRegionDialogs, AResistorModelStoresItsValuesAndItsPowerOnlyOnOK)
{
    AddKindComponent(kKindRES);
    SetTransient(true);
    // A start value unlike the one typed later, so the checks before OK and after Undo can tell
    // stored from edited.
    PropsOfLast<CProps_RES>().GetHeatSource().SetPower(1.0);
    ResDlg* d = OpenLast<ResDlg>();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Resistor Model"));
    const int r = CUnitsTable::qThermalResistance;
    // FieldText gives the number as the field would show it in the current units, while the
    // getters checked after OK return the value passed in here.
    TypeText(*d, ResDlg::kJunctionBoard, FieldText(2.5, r));
    TypeText(*d, ResDlg::kJunctionCase, FieldText(7.0, r));
    TypeText(*d, ResDlg::kJunctionSide, FieldText(40.0, r));
    TypeText(*d, CPowerTypeControl::kPower, FieldText(0.75, CUnitsTable::qPower));
    TypeText(*d, ResDlg::kDensity, FieldText(2000, CUnitsTable::qDensity));
    TypeText(*d, ResDlg::kHeatCapacity, FieldText(800, CUnitsTable::qHeatCapacity));
    TypeText(*d, kEmissivityEdit, QStringLiteral("0.8"));
    TypeText(*d, ResDlg::kInitialTemperature, FieldText(300, CUnitsTable::qTemperature));
    TypeText(*d, ResDlg::kMaxTemperature, FieldText(398, CUnitsTable::qTemperature));
    // 0.75 is already in the field, yet the component must still hold 1.0: edits reach it on OK
    // and not before.
    EXPECT_EQ(PropsOfLast<CProps_RES>().GetHeatSource().GetPower().GetValue(), 1.0) << "the copy takes the edits";
    Click(*d, IDC_OK);
    FlushDeletes();
    const auto& p = PropsOfLast<CProps_RES>();
    EXPECT_NEAR(p.GetJunctionBoardResistance(), 2.5, 1e-9);
    EXPECT_NEAR(p.GetJunctionCaseResistance(), 7.0, 1e-9);
    EXPECT_NEAR(p.GetJunctionSideResistance(), 40.0, 1e-9);
    EXPECT_NEAR(p.GetHeatSource().GetPower().GetValue(), 0.75, 1e-9);
    EXPECT_NEAR(p.GetDensity(), 2000, 1e-9);
    EXPECT_NEAR(p.GetSpecificHeat(), 800, 1e-9);
    EXPECT_NEAR(p.GetEmissivity(), 0.8, 1e-12);
    EXPECT_NEAR(p.GetInitialTemperature(), 300, 1e-9);
    EXPECT_NEAR(p.GetMaxTemperature(), 398, 1e-9);
    // A single Undo takes back the whole OK. The properties are fetched anew afterwards, because p
    // may refer to an object that Undo has replaced.
    doc.OnEditUndo();
    EXPECT_EQ(PropsOfLast<CProps_RES>().GetHeatSource().GetPower().GetValue(), 1.0);
}

TEST_F(ResistorAndRegionDialogs, AResistorModelRefusesByTheRunItIsIn)
{
    struct TCase
    {
        const char* name;
        bool transient;
        bool radiation;
        int field;
        QString text;
        QString message; // empty: accepted
    };
    // Emissivity is checked even when radiation is off and its field disabled, while density and
    // initial temperature are limited only in a transient run. The same density of 0 therefore
    // appears twice, once accepted and once refused. The quantity -1 goes with emissivity, which
    // has no unit.
    const TCase cases[] = {
        {"an emissivity of 0 with radiation off", false, false, kEmissivityEdit, QStringLiteral("0"),
         RangeMessage("Please enter a number greater than %g.", 0, -1)},
        {"an emissivity of 1 with radiation on", false, true, kEmissivityEdit, QStringLiteral("1"),
         RangeMessage("Please enter a number less than %g.", 1, -1)},
        {"a negative junction-case resistance", false, false, ResDlg::kJunctionCase,
         FieldText(-1, CUnitsTable::qThermalResistance),
         RangeMessage("Please enter a number greater than or equal to %g.", 0, CUnitsTable::qThermalResistance)},
        {"a steady run's density of 0", false, false, ResDlg::kDensity, FieldText(0, CUnitsTable::qDensity), {}},
        {"a transient run's density of 0", true, false, ResDlg::kDensity, FieldText(0, CUnitsTable::qDensity),
         RangeMessage("Please enter a number greater than %g.", 0, CUnitsTable::qDensity)},
        {"a steady run's initial temperature below 0 K", false, false, ResDlg::kInitialTemperature,
         FieldText(-5, CUnitsTable::qTemperature), {}},
        {"a transient run's initial temperature below 0 K", true, false, ResDlg::kInitialTemperature,
         FieldText(-5, CUnitsTable::qTemperature),
         RangeMessage("Please enter a number greater than or equal to %g.", 0, CUnitsTable::qTemperature)},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Components of earlier cases stay in the tree; PropsOfLast and OpenLast work on the
        // newest one.
        AddKindComponent(kKindRES);
        SetTransient(c.transient);
        SetGlobal([&c](CGlobalSettings& g) { g.m_bRadiation = c.radiation ? 1 : 0; });
        auto& p = PropsOfLast<CProps_RES>();
        // Valid values for the fields with limits, so that a refusal can come only from the field
        // the case fills. A density left at 0, for example, would be refused in every transient
        // case.
        p.SetEmissivity(0.5);
        p.SetDensity(1000);
        p.SetSpecificHeat(900);
        p.SetInitialTemperature(293);
        ResDlg* d = OpenLast<ResDlg>();
        ASSERT_NE(d, nullptr);
        if (c.field == kEmissivityEdit) {
            EXPECT_EQ(d->GetDlgItem(c.field)->isEnabled(), c.radiation);
        }
        // The text is set directly rather than typed, because the emissivity field is disabled in
        // the first case and would take no keys.
        d->SetDlgItemText(c.field, c.text);
        CTestPrompt prompt;
        // An answer is queued only where a refusal is expected, so an accepted case runs with an
        // empty queue.
        if (!c.message.isEmpty())
            prompt.QueueAnswer(IDOK, c.message);
        Click(*d, IDC_OK);
        if (c.message.isEmpty()) {
            EXPECT_EQ(doc.GetPropsDialog(), nullptr) << "accepted";
        } else {
            EXPECT_EQ(doc.GetPropsDialog(), d);
            EXPECT_EQ(d->focusWidget(), d->GetDlgItem(c.field));
            // This matters for the first case: the field was disabled when the dialog opened, and
            // the refusal has to enable it or the user could not correct the value.
            EXPECT_TRUE(d->GetDlgItem(c.field)->isEnabled()) << "a refused field can be answered";
            Click(*d, IDC_CANCEL);
        }
        // The closed dialog must be gone before the next case opens its own.
        FlushDeletes();
    }
}

TEST_F(ResistorAndRegionDialogs, AResistorsPowerTypeChangeIsTakenBackByCancel)
{
    AddKindComponent(kKindRES);
    PropsOfLast<CProps_RES>().GetHeatSource().SetPower(2.0);
    ResDlg* d = OpenLast<ResDlg>();
    ASSERT_NE(d, nullptr);
    // Queued before the click, because the menu opens and waits for a choice while the click is
    // being handled.
    runner.QueueMenuChoice(QStringLiteral("&Joule Heating"));
    Click(*d, CPowerTypeControl::kMenuButton);
    // The new mode is in the dialog's working copy only, which is why Cancel can drop it without
    // an undo step.
    EXPECT_EQ(d->GetWorkingCopy().GetPowerMode(), CProps_HSx::kPowerJoule);
    Click(*d, IDC_CANCEL);
    FlushDeletes();
    EXPECT_EQ(PropsOfLast<CProps_RES>().GetHeatSource().GetPowerMode(), CProps_HSx::kPowerConstant);
    EXPECT_EQ(UndoSteps(), 0);
}

// ---- Fluid region --------------------------------------------------------------------------------

using RgnDlg = CPropDlgRGN;
using RgnLiquid = CPropPanelRGN_Liquid;
using RgnGas = CPropPanelRGN_Gas;

TEST_F(ResistorAndRegionDialogs, WaterHidesBothPanelsAndStillStoresTheirValues)
{
    AddKindComponent(kKindRGN);
    PropsOfLast<CProps_RGN>().SetFluidType(CProps_RGN::kFluidLiquid);
    RgnDlg* d = OpenLast<RgnDlg>();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Fluid Region"));
    EXPECT_TRUE(d->GetLiquidPanel().isVisible());
    EXPECT_FALSE(d->GetGasPanel().isVisible());
    // The conductivity goes in while the liquid panel is shown, the molecular mass while the gas
    // panel is. Both panels are hidden by the time OK is clicked, and both values must still be
    // stored.
    TypeText(d->GetLiquidPanel(), RgnLiquid::kConductivity, FieldText(0.5, CUnitsTable::qThermalConductivity));
    Click(*d, RgnDlg::kGas);
    EXPECT_TRUE(d->GetGasPanel().isVisible());
    TypeText(d->GetGasPanel(), RgnGas::kMolecularMass, FieldText(44, CUnitsTable::qMolecularMass));
    Click(*d, RgnDlg::kWater);
    EXPECT_FALSE(d->GetLiquidPanel().isVisible());
    EXPECT_FALSE(d->GetGasPanel().isVisible());
    EXPECT_FALSE(d->GetDlgItem(RgnDlg::kMaterial)->isEnabled());
    Click(*d, IDC_OK);
    FlushDeletes();
    const auto& p = PropsOfLast<CProps_RGN>();
    EXPECT_EQ(p.GetFluidType(), CProps_RGN::kFluidWater);
    EXPECT_NEAR(p.GetLiquidConductivity(), 0.5, 1e-12);
    EXPECT_NEAR(p.GetMolecularMass(), 44, 1e-12);
    doc.OnEditUndo();
    EXPECT_EQ(PropsOfLast<CProps_RGN>().GetFluidType(), CProps_RGN::kFluidLiquid);
}

TEST_F(ResistorAndRegionDialogs, AStoredFluidOutsideTheListOpensAsLiquidAndOKStoresIt)
{
    AddKindComponent(kKindRGN);
    // 7 matches no fluid the dialog offers. It opens with Liquid checked, and OK then writes that
    // choice over the 7.
    PropsOfLast<CProps_RGN>().SetFluidType(7);
    // The region's initial temperature is checked in steady runs too, so it needs a value above 0
    // K for OK to pass.
    PropsOfLast<CProps_RGN>().SetInitialTemperature(293);
    RgnDlg* d = OpenLast<RgnDlg>();
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->GetDlgItemAs<QAbstractButton>(RgnDlg::kLiquid)->isChecked());
    EXPECT_TRUE(d->GetLiquidPanel().isVisible());
    Click(*d, IDC_OK);
    FlushDeletes();
    EXPECT_EQ(PropsOfLast<CProps_RGN>().GetFluidType(), CProps_RGN::kFluidLiquid);
}

TEST_F(ResistorAndRegionDialogs, AnInitialTemperatureOfZeroKelvinIsRefusedAlsoInASteadyRun)
{
    AddKindComponent(kKindRGN);
    // One component serves both passes, since Cancel leaves it in the tree with its properties as
    // they were.
    for (bool transient : {false, true}) {
        SCOPED_TRACE(transient);
        SetTransient(transient);
        PropsOfLast<CProps_RGN>().SetInitialTemperature(0.0);
        RgnDlg* d = OpenLast<RgnDlg>();
        ASSERT_NE(d, nullptr);
        // In a steady run the field starts disabled, yet its value is still checked, unlike the
        // resistor's initial temperature. The refusal then has to enable the field and its label
        // so that the value can be corrected.
        EXPECT_EQ(d->GetDlgItem(RgnDlg::kInitialTemperature)->isEnabled(), transient);
        CTestPrompt prompt;
        prompt.QueueAnswer(IDOK, RangeMessage("Please enter a number greater than %g.", 0, CUnitsTable::qTemperature));
        Click(*d, IDC_OK);
        EXPECT_EQ(doc.GetPropsDialog(), d);
        EXPECT_EQ(d->focusWidget(), d->GetDlgItem(RgnDlg::kInitialTemperature));
        EXPECT_TRUE(d->GetDlgItem(RgnDlg::kInitialTemperatureLabel)->isEnabled());
        Click(*d, IDC_CANCEL);
        FlushDeletes();
    }
}

TEST_F(ResistorAndRegionDialogs, ARefusalOnTheHiddenGasPanelShowsTheGas)
{
    AddKindComponent(kKindRGN);
    PropsOfLast<CProps_RGN>().SetFluidType(CProps_RGN::kFluidWater);
    PropsOfLast<CProps_RGN>().SetInitialTemperature(293);
    RgnDlg* d = OpenLast<RgnDlg>();
    ASSERT_NE(d, nullptr);
    // The region opens on water with the gas panel hidden, so the bad value is set directly
    // instead of typed.
    d->GetGasPanel().SetDlgItemText(RgnGas::kMolecularMass, QStringLiteral("0"));
    CTestPrompt prompt;
    prompt.QueueAnswer(IDOK, RangeMessage("Please enter a number greater than %g.", 0, CUnitsTable::qMolecularMass));
    // Choosing another fluid checks the gas panel as well. The 0 is refused, and the dialog ends
    // on Gas, where the field is, rather than on the Liquid that was clicked.
    Click(*d, RgnDlg::kLiquid);
    EXPECT_TRUE(d->GetDlgItemAs<QAbstractButton>(RgnDlg::kGas)->isChecked());
    EXPECT_TRUE(d->GetGasPanel().isVisible());
    EXPECT_FALSE(d->GetLiquidPanel().isVisible());
    EXPECT_TRUE(d->GetDlgItem(RgnDlg::kMaterial)->isEnabled());
    Click(*d, IDC_CANCEL);
}

TEST_F(ResistorAndRegionDialogs, AChosenMaterialFillsTheShownFluidsValues)
{
    AddKindComponent(kKindRGN);
    auto& p = PropsOfLast<CProps_RGN>();
    p.SetFluidType(CProps_RGN::kFluidLiquid);
    p.SetInitialTemperature(293);
    // The density starts as a table of two points, so the test can see that a chosen material
    // replaces it with the constant 870.
    p.GetDensity().SetFunction(MakeCurve({{280, 1000}, {360, 960}}).Get());
    p.GetDensity().UseFunction(true);
    RgnDlg* d = OpenLast<RgnDlg>();
    ASSERT_NE(d, nullptr);
    auto oil = std::make_unique<CMaterialLiquid>();
    // The numbers are conductivity, density, specific heat and viscosity in that order, as the
    // checks below read them back.
    oil->Init(nullptr, 0.15, 870, 1900, 0.03, kMaterialUnset);
    // The fixture hands this material to the dialog when the material button is clicked, and
    // lastMask records which kind the dialog asked for. Ownership moves with it, so oil is empty
    // from here on.
    nextSolid = std::move(oil);
    Click(*d, RgnDlg::kMaterial);
    EXPECT_EQ(lastMask, RgnDlg::kLiquidMask);
    RgnLiquid& liquid = d->GetLiquidPanel();
    EXPECT_FALSE(liquid.GetDensityEdit().GetCurrent().IsFunction()) << "the table gives way to the constant";
    EXPECT_NEAR(liquid.GetDensityEdit().GetCurrent().GetValue(), 870, 1e-9);
    auto gas = std::make_unique<CMaterialGas>();
    // In order: molecular mass, heat capacity, the monatomic flag, collision diameter and
    // characteristic energy.
    gas->Init(nullptr, 39.95, 520, 1, 3.42, 124);
    nextSolid = std::move(gas);
    Click(*d, RgnDlg::kGas);
    Click(*d, RgnDlg::kMaterial);
    EXPECT_EQ(lastMask, RgnDlg::kGasMask);
    // Gas is shown now, but OK must also store the liquid values filled in earlier.
    Click(*d, IDC_OK);
    FlushDeletes();
    const auto& stored = PropsOfLast<CProps_RGN>();
    EXPECT_NEAR(stored.GetLiquidConductivity(), 0.15, 1e-12);
    EXPECT_NEAR(stored.GetLiquidSpecificHeat(), 1900, 1e-9);
    EXPECT_NEAR(stored.GetViscosity().GetValue(), 0.03, 1e-12);
    EXPECT_NEAR(stored.GetMolecularMass(), 39.95, 1e-12);
    EXPECT_NEAR(stored.GetGasHeatCapacity(), 520, 1e-9);
    EXPECT_TRUE(stored.IsMonatomicGas());
    EXPECT_NEAR(stored.GetCollisionDiameter(), 3.42, 1e-12);
    EXPECT_NEAR(stored.GetCharacteristicEnergy(), 124, 1e-9);
}

} // namespace
