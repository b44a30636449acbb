/*
 * Drives the property dialogs of three liquid cooling kinds through an open document and checks
 * which values reach the component. A test adds a component, presets its properties, opens the
 * dialog on it, then types, picks or clicks and presses OK. Where a refusal is expected, the
 * answer is queued on a CTestPrompt before that press, because the box comes up inside the click.
 * After closing, the tests call FlushDeletes and fetch the properties again through PropsOfLast.
 */
#include "KindDialogsTestSupport.h"

#include "common/TestPrompt.h"
#include "dialogs/kinds/PropDlgCLP.h"
#include "dialogs/kinds/PropDlgCPL.h"
#include "dialogs/kinds/PropDlgHPP.h"
#include "foundation/NumberEntry.h"
#include "foundation/UnitsTable.h"
#include "model/kinds/Props_CTR.h"
#include "model/shapes/CompObj.h"
#include "model/tree/ContainerObj.h"
#include "model/tree/PackageObj.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>

#include <gtest/gtest.h>

#include <cmath>

using namespace fxtest;

namespace {

class LiquidCoolingDialogs : public KindDialogFixture
{
protected:
    // Builds the refusal text for a strict lower bound, given in SI units with its quantity. The
    // tests queue it as the expected prompt text, so its wording has to match what the dialogs
    // show.
    QString Greater(double si, int q)
    {
        return RangeMessage("Please enter a number greater than %g.", si, q);
    }
    // Adds a pipe with an x by y cross-section and values the dialog accepts, so a test can spoil
    // one field and know that the refusal comes from it. Both given flags start off.
    CProps_CLP& Pipe(double x, double y)
    {
        AddKindComponent(kKindCLP)->SetSize(x, y, 0.5);
        auto& p = PropsOfLast<CProps_CLP>();
        p.SetFlowRate(0.001);
        p.SetDensity(1000);
        p.SetHeatCapacity(4200);
        p.SetConductivity(0.6);
        p.SetInletTemperature(300);
        p.SetOutletTemperature(310);
        p.SetInletGiven(false);
        p.SetOutletGiven(false);
        return p;
    }
};

// ---- Cooling pipe --------------------------------------------------------------------------------

using ClpDlg = CPropDlgCLP;

TEST_F(LiquidCoolingDialogs, ACoolingPipesFlowRateAndMeanVelocityFollowEachOther)
{
    Pipe(0.1, 0.2);
    ClpDlg* d = OpenLast<ClpDlg>();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowTitle(), GetKindName(kKindCLP));
    EXPECT_NEAR(ShownValue(*d, ClpDlg::kMeanVelocity, CUnitsTable::qVelocity), 0.05, 1e-12);
    TypeText(*d, ClpDlg::kMeanVelocity, FieldText(0.1, CUnitsTable::qVelocity));
    EXPECT_NEAR(ShownValue(*d, ClpDlg::kFlowRate, CUnitsTable::qVolumetricFlowRate), 0.002, 1e-12);
    TypeText(*d, ClpDlg::kFlowRate, FieldText(0.004, CUnitsTable::qVolumetricFlowRate));
    EXPECT_NEAR(ShownValue(*d, ClpDlg::kMeanVelocity, CUnitsTable::qVelocity), 0.2, 1e-12);
    // The last edit goes into the velocity field, so OK has to store the flow rate derived from
    // it, 0.1 * 0.02 = 0.002, and not one typed directly.
    TypeText(*d, ClpDlg::kMeanVelocity, FieldText(0.1, CUnitsTable::qVelocity));
    Click(*d, IDC_OK);
    FlushDeletes();
    EXPECT_NEAR(PropsOfLast<CProps_CLP>().GetFlowRate(), 0.002, 1e-12);
    // A single undo has to take back the dialog's edit and bring the preset 0.001 back.
    doc.OnEditUndo();
    EXPECT_NEAR(PropsOfLast<CProps_CLP>().GetFlowRate(), 0.001, 1e-12);
}

// With a side of 0 the area is 0 and the flow rate cannot be divided by it. The velocity field
// then stays empty and read-only, even after the flow rate changes, while the flow rate itself can
// still be edited and stored.
TEST_F(LiquidCoolingDialogs, AFlatCrossSectionHasNoMeanVelocity)
{
    Pipe(0.1, 0.0);
    ClpDlg* d = OpenLast<ClpDlg>();
    ASSERT_NE(d, nullptr);
    auto* velocity = d->GetDlgItemAs<QLineEdit>(ClpDlg::kMeanVelocity);
    EXPECT_TRUE(velocity->text().isEmpty());
    EXPECT_TRUE(velocity->isReadOnly());
    TypeText(*d, ClpDlg::kFlowRate, FieldText(0.003, CUnitsTable::qVolumetricFlowRate));
    EXPECT_TRUE(velocity->text().isEmpty());
    Click(*d, IDC_OK);
    FlushDeletes();
    EXPECT_NEAR(PropsOfLast<CProps_CLP>().GetFlowRate(), 0.003, 1e-12);
    EXPECT_TRUE(std::isfinite(PropsOfLast<CProps_CLP>().GetFlowRate()));
}

// Each case spoils fields of a valid pipe and expects at most one message, that of the first field
// to fail in the dialog's own order. The heat capacity case types the density first, yet the heat
// capacity is reported, so typing order plays no part.
TEST_F(LiquidCoolingDialogs, ACoolingPipeChecksFromTheFlowRateInItsListedOrder)
{
    struct TCase
    {
        const char* name;
        std::vector<std::pair<int, QString>> typed;
        int refused; // 0: accepted
        // Text of the expected box; it stays empty for the accepted case, which queues no answer.
        QString message;
    };
    const int t = CUnitsTable::qTemperature;
    // The bounds differ: a flow rate of 0 passes and only a negative one is refused, while
    // density, heat capacity and outlet temperature must be above 0. The last case shows that the
    // outlet is checked even though its given flag is off.
    const TCase cases[] = {
        {"a flow rate of 0", {{ClpDlg::kFlowRate, FieldText(0, CUnitsTable::qVolumetricFlowRate)}}, 0, {}},
        {"a negative flow rate before the rest",
         {{ClpDlg::kFlowRate, FieldText(-1, CUnitsTable::qVolumetricFlowRate)}, {ClpDlg::kDensity, FieldText(0, CUnitsTable::qDensity)}},
         ClpDlg::kFlowRate,
         fx::FormatMessageG(QStringLiteral("Please enter a number greater than or equal to %g."), 0)},
        {"the heat capacity before the density",
         {{ClpDlg::kDensity, FieldText(0, CUnitsTable::qDensity)}, {ClpDlg::kHeatCapacity, FieldText(0, CUnitsTable::qHeatCapacity)}},
         ClpDlg::kHeatCapacity, Greater(0, CUnitsTable::qHeatCapacity)},
        {"a density of 0", {{ClpDlg::kDensity, FieldText(0, CUnitsTable::qDensity)}}, ClpDlg::kDensity,
         Greater(0, CUnitsTable::qDensity)},
        {"an outlet of 0 K not given", {{ClpDlg::kOutlet, FieldText(0, t)}}, ClpDlg::kOutlet, Greater(0, t)},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        Pipe(0.1, 0.1);
        ClpDlg* d = OpenLast<ClpDlg>();
        ASSERT_NE(d, nullptr);
        for (const auto& [id, text] : c.typed)
            TypeText(*d, id, text);
        // Created anew for each case, so a queued answer cannot carry over into the next one.
        CTestPrompt prompt;
        if (c.refused)
            prompt.QueueAnswer(IDOK, c.message);
        Click(*d, IDC_OK);
        if (c.refused) {
            // A refusal must leave the same dialog open with the focus on the offending field. The
            // test then cancels it, so the next case can open a dialog on its own pipe.
            EXPECT_EQ(doc.GetPropsDialog(), d);
            EXPECT_EQ(d->focusWidget(), d->GetDlgItem(c.refused));
            Click(*d, IDC_CANCEL);
        } else {
            EXPECT_EQ(doc.GetPropsDialog(), nullptr);
        }
        FlushDeletes();
    }
}

// Each given box governs a field together with its label, so the checks cover both controls.
TEST_F(LiquidCoolingDialogs, TheGivenBoxesOpenTheirTemperatures)
{
    Pipe(0.1, 0.1);
    ClpDlg* d = OpenLast<ClpDlg>();
    ASSERT_NE(d, nullptr);
    for (int id : {ClpDlg::kInlet, ClpDlg::kInletLabel, ClpDlg::kOutlet, ClpDlg::kOutletLabel}) {
        EXPECT_TRUE(d->GetDlgItem(id)->isEnabled()) << "all four open at opening";
    }
    Click(*d, ClpDlg::kInletGiven);
    // Two clicks bring the outlet box back to off, which must disable its field and label. The
    // inlet box gets one click, ends on, and keeps its field enabled. OK then stores exactly these
    // two states.
    Click(*d, ClpDlg::kOutletGiven);
    Click(*d, ClpDlg::kOutletGiven);
    EXPECT_TRUE(d->GetDlgItem(ClpDlg::kInlet)->isEnabled());
    EXPECT_FALSE(d->GetDlgItem(ClpDlg::kOutlet)->isEnabled());
    EXPECT_FALSE(d->GetDlgItem(ClpDlg::kOutletLabel)->isEnabled());
    Click(*d, IDC_OK);
    FlushDeletes();
    EXPECT_TRUE(PropsOfLast<CProps_CLP>().IsInletGiven());
    EXPECT_FALSE(PropsOfLast<CProps_CLP>().IsOutletGiven());
}

TEST_F(LiquidCoolingDialogs, ACoolingPipesMaterialSetsTheLiquidsValues)
{
    Pipe(0.1, 0.1);
    ClpDlg* d = OpenLast<ClpDlg>();
    ASSERT_NE(d, nullptr);
    auto glycol = std::make_unique<CMaterialLiquid>();
    // The assertions below read 0.25 back as the conductivity and 1110 as the density. The heat
    // capacity is left unset, so the pipe's own 4200 has to survive.
    glycol->Init(nullptr, 0.25, 1110, kMaterialUnset, 0.016, kMaterialUnset);
    // Ownership moves to the fixture and glycol is null from here on. This has to come before the
    // click, which takes its material from nextSolid.
    nextSolid = std::move(glycol);
    Click(*d, ClpDlg::kMaterial);
    EXPECT_EQ(lastMask, ClpDlg::kLiquidMask);
    Click(*d, IDC_OK);
    FlushDeletes();
    const auto& p = PropsOfLast<CProps_CLP>();
    EXPECT_NEAR(p.GetConductivity(), 0.25, 1e-12);
    EXPECT_NEAR(p.GetDensity(), 1110, 1e-9);
    EXPECT_NEAR(p.GetHeatCapacity(), 4200, 1e-9) << "a material without a value leaves its field";
}

// ---- Cold plate ---------------------------------------------------------------------------------

using CplDlg = CPropDlgCPL;

// Starts on a custom coolant, whose own density of 900 is shown in an enabled field. Choosing
// water replaces the custom values with 1000 and 4200 and closes the fields to editing, and OK
// stores the replaced values along with the choice.
TEST_F(LiquidCoolingDialogs, AKnownCoolantBringsItsValuesAndACustomOneIsEntered)
{
    AddKindComponent(kKindCPL);
    auto& p = PropsOfLast<CProps_CPL>();
    p.SetCoolant(CProps_CPL::kCoolantCustom);
    p.SetCoolantDensity(900);
    p.SetCoolantHeatCapacity(2000);
    p.SetThermalResistivity(0.001);
    p.SetFlowRate(1e-5);
    p.SetInletTemperature(293);
    CplDlg* d = OpenLast<CplDlg>();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowTitle(), GetKindName(kKindCPL));
    EXPECT_TRUE(d->GetDlgItem(CplDlg::kDensity)->isEnabled());
    EXPECT_NEAR(ShownValue(*d, CplDlg::kDensity, CUnitsTable::qDensity), 900, 1e-9);
    auto* coolant = d->GetDlgItemAs<QComboBox>(CplDlg::kCoolant);
    // The coolant constant is passed as the row number, so the rows of the box must keep the order
    // of the constants.
    ChooseComboRow(*coolant, CProps_CPL::kCoolantWater);
    EXPECT_NEAR(ShownValue(*d, CplDlg::kDensity, CUnitsTable::qDensity), 1000, 1e-9);
    EXPECT_NEAR(ShownValue(*d, CplDlg::kHeatCapacity, CUnitsTable::qHeatCapacity), 4200, 1e-9);
    EXPECT_FALSE(d->GetDlgItem(CplDlg::kDensity)->isEnabled());
    EXPECT_FALSE(d->GetDlgItem(CplDlg::kHeatCapacityLabel)->isEnabled());
    Click(*d, IDC_OK);
    FlushDeletes();
    EXPECT_EQ(PropsOfLast<CProps_CPL>().GetCoolant(), CProps_CPL::kCoolantWater);
    // Compared exactly, without a tolerance: the stored numbers must be those of the coolant, with
    // no rounding left over from unit conversion or field text.
    EXPECT_EQ(PropsOfLast<CProps_CPL>().GetCoolantDensity(), 1000);
    EXPECT_EQ(PropsOfLast<CProps_CPL>().GetCoolantHeatCapacity(), 4200);
}

// A stored coolant of 7 must open as water, and OK then writes water over the 7. Unlike the
// cooling pipe, the cold plate refuses a flow rate of 0, so the test corrects it before the second
// OK.
TEST_F(LiquidCoolingDialogs, AColdPlateRefusesAFlowRateOfZeroAndOpensAStrayCoolantOnWater)
{
    AddKindComponent(kKindCPL);
    auto& p = PropsOfLast<CProps_CPL>();
    p.SetCoolant(7);
    p.SetThermalResistivity(0.001);
    p.SetFlowRate(0);
    p.SetInletTemperature(293);
    CplDlg* d = OpenLast<CplDlg>();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->GetDlgItemAs<QComboBox>(CplDlg::kCoolant)->currentIndex(), CProps_CPL::kCoolantWater);
    {
        // The inner block ends the scripted prompt before the second OK, which is expected to pass
        // without a message.
        CTestPrompt prompt;
        prompt.QueueAnswer(IDOK, Greater(0, CUnitsTable::qVolumetricFlowRate));
        Click(*d, IDC_OK);
    }
    EXPECT_EQ(d->focusWidget(), d->GetDlgItem(CplDlg::kFlowRate));
    TypeText(*d, CplDlg::kFlowRate, FieldText(2e-5, CUnitsTable::qVolumetricFlowRate));
    Click(*d, IDC_OK);
    FlushDeletes();
    EXPECT_EQ(PropsOfLast<CProps_CPL>().GetCoolant(), CProps_CPL::kCoolantWater);
}

// ---- Heat pipe ------------------------------------------------------------------------------------

using HppDlg = CPropDlgHPP;

// The stray material 5 must open as copper, and a resistance of 0 must keep the dialog open.
TEST_F(LiquidCoolingDialogs, AHeatPipeStoresItsResistanceAndMaterialAndRefusesZero)
{
    AddKindComponent(kKindHPP);
    PropsOfLast<CProps_HPP>().SetPipeMaterial(5);
    HppDlg* d = OpenLast<HppDlg>();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowTitle(), GetKindName(kKindHPP));
    auto* material = d->GetDlgItemAs<QComboBox>(HppDlg::kPipeMaterial);
    EXPECT_EQ(material->currentIndex(), CProps_HPP::kPipeCopper);
    TypeText(*d, HppDlg::kResistance, FieldText(0, CUnitsTable::qThermalResistance));
    {
        CTestPrompt prompt;
        prompt.QueueAnswer(IDOK, Greater(0, CUnitsTable::qThermalResistance));
        Click(*d, IDC_OK);
    }
    EXPECT_EQ(doc.GetPropsDialog(), d);
    TypeText(*d, HppDlg::kResistance, FieldText(0.2, CUnitsTable::qThermalResistance));
    // Steel differs from the copper the dialog opened on, so the final check proves that the
    // choice was stored and not the fallback.
    ChooseComboRow(*material, CProps_HPP::kPipeSteel);
    Click(*d, IDC_OK);
    FlushDeletes();
    EXPECT_NEAR(PropsOfLast<CProps_HPP>().GetThermalResistance(), 0.2, 1e-12);
    EXPECT_EQ(PropsOfLast<CProps_HPP>().GetPipeMaterial(), CProps_HPP::kPipeSteel);
}

} // namespace
