/*
 * Exercises the solid block's property dialog from opening to stored properties: caption, mode
 * list, panels, refused values, radiation settings, material choice and undo. Most tests set the
 * block's properties first, open the dialog through the document, act on its controls, and then
 * compare both the dialog and the block. Refusals are met by a prompt whose expected message and
 * answer are queued before the click that causes it. Tests that loop over cases share one block,
 * so each pass sets the values it relies on again. The power variant is the exception to the usual
 * route: it runs modally from a queued script.
 */
#include "KindDialogsTestSupport.h"

#include "common/TestPrompt.h"
#include "dialogs/LinearFuncDlg.h"
#include "dialogs/kinds/PropDlgSBL.h"
#include "dialogs/kinds/PropPanelColdPlate.h"
#include "dialogs/kinds/PropPanelHeatTransfer.h"
#include "dialogs/kinds/PropPanelTemperature.h"
#include "document/DocHints.h"
#include "document/GlobalSettings.h"
#include "foundation/AppFacade.h"
#include "foundation/UnitsTable.h"
#include "foundation/ui/DlgItems.h"
#include "model/kinds/PieceLinearFunc.h"
#include "model/kinds/Props_SBL.h"
#include "model/materials/MaterialObj.h"
#include "model/shapes/CompObj.h"

#include <QtCore/QCoreApplication>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QComboBox>

#include <gtest/gtest.h>

using namespace fxtest;

namespace {

using Panel = CPropPanelHeatTransfer;

class SolidBlockDialog : public KindDialogFixture
{
protected:
    // Gives the block's live properties, not a copy, so a call after OK sees what the dialog
    // stored. The cast is unchecked and relies on block 0 being a solid block.
    CProps_SBL& Props() const { return *static_cast<CProps_SBL*>(Block(0)->GetProps()); }
    // The command acts on the current node, so the block is made current first. Gives null if the
    // document shows no dialog or one of another type; callers assert on that before using it. The
    // dialog isn't modal, so the test goes on while it is open.
    CPropDlgSBL* Open()
    {
        doc.SetCurrentNode(Block(0), false, true, false);
        doc.OnObjectProperties();
        return dynamic_cast<CPropDlgSBL*>(doc.GetPropsDialog());
    }
    // Uses one k for x, y and z, which makes the dialog open as isotropic.
    void SetSolid(double k, double density, double heatCapacity)
    {
        Props().SetConductivity(k, k, k);
        Props().SetDensity(density);
        Props().SetSpecificHeat(heatCapacity);
    }
    static void ChooseMode(CPropDlgSBL& dlg, int mode)
    {
        auto* combo = dlg.GetDlgItemAs<QComboBox>(CPropDlgSBL::kMode);
        combo->setCurrentIndex(mode);
        // Qt emits activated() for a user's choice, not for setCurrentIndex(), so the signal is
        // sent by hand to make this count as one.
        emit combo->activated(mode);
    }
    static int ShownMode(CPropDlgSBL& dlg) { return dlg.GetDlgItemAs<QComboBox>(CPropDlgSBL::kMode)->currentIndex(); }
    // Lets work posted to the event loop run, such as the pending caption refresh.
    static void Turn() { QCoreApplication::processEvents(); }
    void SetRadiation(bool on, int model)
    {
        SetGlobal([&](CGlobalSettings& g) {
            g.m_bRadiation = on ? 1 : 0;
            g.m_nRadiationModel = model;
        });
    }
};

TEST_F(SolidBlockDialog, TheCaptionNamesTheMaterialOnlyForConstantConjugateValues)
{
    struct TCase
    {
        const char* name;
        int model;
        double k, density, heatCapacity;
        bool table;
        const char* caption;
    };
    // The first row's values match a built-in solid and the second row's match none. The last
    // three repeat the matching values, so a missing name there comes from the table or the mode
    // and not from a failed lookup.
    const TCase cases[] = {
        {"a built-in solid", kThermalConjugate, 16, 3420, 920, false, "Solid Block - Alumina 85%"},
        {"no solid near", kThermalConjugate, 1234, 1, 1, false, "Solid Block - Unknown material"},
        {"a conductivity table", kThermalConjugate, 16, 3420, 920, true, "Solid Block"},
        {"a specified temperature", 0, 16, 3420, 920, false, "Solid Block"},
        {"a cold plate", 2, 16, 3420, 920, false, "Solid Block"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        SetSolid(c.k, c.density, c.heatCapacity);
        Props().SetThermalModel(c.model);
        // The block is shared by all rows. Without this the table set in the third row would still
        // be on in the last two, and their plain caption would prove nothing about the mode.
        Props().GetTemperatureConductivity().UseFunction(false);
        if (c.table) {
            fx::RefPtr<CPieceLinearFunc> curve = MakeCurve({{300, 10}, {400, 20}});
            Props().GetTemperatureConductivity().SetFunction(curve.Get());
        }
        CPropDlgSBL* dlg = Open();
        ASSERT_NE(dlg, nullptr);
        EXPECT_EQ(dlg->windowTitle(), QString::fromUtf8(c.caption));
        Click(*dlg, IDC_CANCEL);
        FlushDeletes();
    }
}

TEST_F(SolidBlockDialog, TypingAnIsotropicConductivityCopiesItAndRefreshesTheCaptionOncePerTurn)
{
    // Density and heat capacity already fit Alumina 85%; just the conductivity of 1 keeps it from
    // being recognised until 16 is typed.
    SetSolid(1, 3420, 920);
    CPropDlgSBL* dlg = Open();
    ASSERT_NE(dlg, nullptr);
    Panel& panel = *dlg->GetConjugatePanel();
    EXPECT_TRUE(panel.GetDlgItemAs<QAbstractButton>(Panel::kIsotropic)->isChecked());
    EXPECT_FALSE(panel.GetDlgItem(Panel::kConductivityY)->isEnabled());
    EXPECT_FALSE(panel.GetDlgItem(Panel::kConductivityZ)->isEnabled());
    EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Solid Block - Unknown material"));
    // x is the one conductivity field open to typing while the box is checked; y and z are copied
    // from it, here to 16.
    TypeText(panel, Panel::kConductivityX, QStringLiteral("16"));
    EXPECT_EQ(panel.GetDlgItemText(Panel::kConductivityY), QStringLiteral("16"));
    EXPECT_EQ(panel.GetDlgItemText(Panel::kConductivityZ), QStringLiteral("16"));
    // Every keystroke asked; one refresh comes when the event loop turns.
    EXPECT_TRUE(dlg->IsCaptionRefreshPending());
    EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Solid Block - Unknown material"));
    Turn();
    EXPECT_FALSE(dlg->IsCaptionRefreshPending());
    EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Solid Block - Alumina 85%"));

    // Not isotropic: y and z are the user's own.
    Click(panel, Panel::kIsotropic);
    EXPECT_TRUE(panel.GetDlgItem(Panel::kConductivityY)->isEnabled());
    TypeText(panel, Panel::kConductivityY, QStringLiteral("2"));
    TypeText(panel, Panel::kConductivityX, QStringLiteral("3"));
    EXPECT_EQ(panel.GetDlgItemText(Panel::kConductivityY), QStringLiteral("2"));
    Click(*dlg, IDC_OK);
    EXPECT_EQ(Props().GetConductivity()[0], 3.0);
    EXPECT_EQ(Props().GetConductivity()[1], 2.0);
    EXPECT_EQ(Props().GetConductivity()[2], 16.0);
    EXPECT_EQ(Props().GetTemperatureConductivity().GetValue(), 3.0) << "the table's constant follows x";
}

TEST_F(SolidBlockDialog, UnequalConductivitiesOpenNotIsotropic)
{
    // Isotropy is worked out from the values at opening: 1, 2 and 3 differ, so the box starts
    // unchecked and y can be edited.
    Props().SetConductivity(1, 2, 3);
    CPropDlgSBL* dlg = Open();
    ASSERT_NE(dlg, nullptr);
    Panel& panel = *dlg->GetConjugatePanel();
    EXPECT_FALSE(panel.GetDlgItemAs<QAbstractButton>(Panel::kIsotropic)->isChecked());
    EXPECT_TRUE(panel.GetDlgItem(Panel::kConductivityY)->isEnabled());
}

TEST_F(SolidBlockDialog, ARefusedDisabledFieldIsEnabledAndItsHiddenPanelShownWithItsMode)
{
    struct TCase
    {
        const char* name;
        int model;      // the mode shown at opening
        bool transient;
        int field;      // of the conjugate panel, set to 0
    };
    // Each row puts a 0 where the user can't correct it at once: in a disabled field, on a hidden
    // panel, or both. OK must refuse it all the same and then bring the field within reach.
    const TCase cases[] = {
        {"a steady run's density", kThermalConjugate, false, Panel::kDensity},
        {"a steady run's heat capacity under another mode", 0, false, Panel::kHeatCapacity},
        {"a transient run's heat capacity under the cold plate", 2, true, Panel::kHeatCapacity},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        SetTransient(c.transient);
        // Zeroes just the field under test. For the first row this gives density 0 and heat
        // capacity 920, so the one refusal can come from nothing else.
        SetSolid(16, c.field == Panel::kDensity ? 0 : 3420, c.field == Panel::kHeatCapacity ? 0 : 920);
        Props().SetThermalModel(c.model);
        CPropDlgSBL* dlg = Open();
        ASSERT_NE(dlg, nullptr);
        Panel& panel = *dlg->GetConjugatePanel();
        // Density and heat capacity can be edited only in a transient run. In the third row the
        // field is therefore enabled already, and it is the cold plate mode that hides it.
        EXPECT_EQ(panel.GetDlgItem(c.field)->isEnabled(), c.transient);
        CTestPrompt prompt;
        prompt.QueueAnswer(IDOK, QStringLiteral("Please enter a number greater than 0."));
        Click(*dlg, IDC_OK);
        EXPECT_EQ(doc.GetPropsDialog(), dlg) << "the dialog stays open";
        // The refusal switches the mode to the panel that owns the field. Showing the panel alone
        // would leave the list naming another mode.
        EXPECT_EQ(ShownMode(*dlg), CPropDlgSBL::kModeConjugate);
        EXPECT_TRUE(panel.isVisible());
        EXPECT_TRUE(panel.GetDlgItem(c.field)->isEnabled());
        EXPECT_TRUE(panel.GetDlgItem(c.field == Panel::kDensity ? Panel::kDensityLabel : Panel::kHeatCapacityLabel)
                        ->isEnabled());
        Click(*dlg, IDC_CANCEL);
        FlushDeletes();
    }
}

TEST_F(SolidBlockDialog, AModeChangeRefusedOnTheShownPanelOrTheDialogKeepsTheShownMode)
{
    SetSolid(16, 3420, 920);
    CPropDlgSBL* dlg = Open();
    ASSERT_NE(dlg, nullptr);
    Panel& panel = *dlg->GetConjugatePanel();
    {
        CTestPrompt prompt;
        prompt.QueueAnswer(IDOK, QStringLiteral("Please enter a number greater than 0."));
        // Leaving a mode checks the panel being left. With density 0 the change is refused, and
        // the list has to go back from the cold plate to the mode still shown.
        panel.SetDlgItemText(Panel::kDensity, QStringLiteral("0"));
        ChooseMode(*dlg, CPropDlgSBL::kModeColdPlate);
        EXPECT_EQ(ShownMode(*dlg), CPropDlgSBL::kModeConjugate);
        EXPECT_TRUE(panel.isVisible());
        EXPECT_FALSE(dlg->GetColdPlatePanel()->isVisible());
    }
    panel.SetDlgItemText(Panel::kDensity, QStringLiteral("3420"));
    {
        CTestPrompt prompt;
        prompt.QueueAnswer(IDOK, QStringLiteral("Please enter a number less than 1."));
        // Now the panel is valid again and the bad value sits on the dialog itself. Emissivity
        // must stay below 1, so exactly 1 blocks the change as well.
        dlg->SetDlgItemText(kEmissivityEdit, QStringLiteral("1"));
        ChooseMode(*dlg, CPropDlgSBL::kModeTemperature);
        EXPECT_EQ(ShownMode(*dlg), CPropDlgSBL::kModeConjugate);
        EXPECT_TRUE(panel.isVisible());
    }
    dlg->SetDlgItemText(kEmissivityEdit, QStringLiteral("0.5"));
    ChooseMode(*dlg, CPropDlgSBL::kModeTemperature);
    EXPECT_TRUE(dlg->GetTemperaturePanel()->isVisible());
    EXPECT_FALSE(panel.isVisible());
    EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Solid Block"));
    // The mode is stored on OK; the temperature mode is written as model 0.
    Click(*dlg, IDC_OK);
    EXPECT_EQ(Props().GetThermalModel(), 0);
}

TEST_F(SolidBlockDialog, EmissivityIsRefusedAtZeroAndOneWithTheLimitShown)
{
    SetRadiation(true, CGlobalSettings::kRadiationFast);
    struct TCase
    {
        const char* typed;
        const char* message;
    };
    // Both limits are exclusive, and each has its own message. The two rows share one dialog,
    // because a refused OK leaves it open for the next value.
    const TCase cases[] = {{"1", "Please enter a number less than 1."}, {"0", "Please enter a number greater than 0."}};
    CPropDlgSBL* dlg = Open();
    ASSERT_NE(dlg, nullptr);
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.typed);
        CTestPrompt prompt;
        prompt.QueueAnswer(IDOK, QString::fromUtf8(c.message));
        TypeText(*dlg, kEmissivityEdit, QString::fromUtf8(c.typed));
        Click(*dlg, IDC_OK);
        EXPECT_EQ(doc.GetPropsDialog(), dlg);
    }
}

TEST_F(SolidBlockDialog, TheFastModelShowsTheEmissivityOnAndKeepsTheStoredFlag)
{
    SetRadiation(true, CGlobalSettings::kRadiationFast);
    // The stored flag is off while the fast model shows the box checked and locked. The last check
    // shows that OK doesn't write this forced state back: the flag is still off.
    Props().SetEmissivityEnabled(false);
    CPropDlgSBL* dlg = Open();
    ASSERT_NE(dlg, nullptr);
    auto* box = dlg->GetDlgItemAs<QAbstractButton>(kEmissivityEnabledCheck);
    EXPECT_TRUE(box->isChecked());
    EXPECT_FALSE(box->isEnabled());
    EXPECT_TRUE(dlg->GetDlgItem(kEmissivityEdit)->isEnabled());
    Click(*dlg, IDC_OK);
    EXPECT_FALSE(Props().IsEmissivityEnabled());
}

TEST_F(SolidBlockDialog, ARadiationHintFollowsAChangedEmissivityOrFlagOnly)
{
    SetRadiation(true, CGlobalSettings::kRadiationAdvanced);
    struct TCase
    {
        const char* name;
        const char* emissivity; // null: as it was
        bool toggleFlag;
        int hints;
    };
    // The hint depends on a real change in value. 0.8 to 0.35 counts, and so does the flag alone,
    // while OK on an untouched dialog sends none.
    const TCase cases[] = {
        {"nothing changed", nullptr, false, 0},
        {"the emissivity", "0.35", false, 1},
        {"only the flag", nullptr, true, 1},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        Props().SetEmissivity(0.8);
        Props().SetEmissivityEnabled(true);
        CPropDlgSBL* dlg = Open();
        ASSERT_NE(dlg, nullptr);
        EXPECT_TRUE(dlg->GetDlgItem(kEmissivityEnabledCheck)->isEnabled());
        if (c.emissivity)
            TypeText(*dlg, kEmissivityEdit, QString::fromUtf8(c.emissivity));
        if (c.toggleFlag)
            Click(*dlg, kEmissivityEnabledCheck);
        // Starts counting after the edits, so just the hints sent by OK and the closing are
        // counted.
        CRadiationHints hints;
        Click(*dlg, IDC_OK);
        FlushDeletes();
        EXPECT_EQ(hints.count, c.hints);
    }
    // The last row clicked the box off, so its hint went with a flag that was really stored.
    EXPECT_FALSE(Props().IsEmissivityEnabled());
}

TEST_F(SolidBlockDialog, ThePowerVariantReportsItsBoxOnOkAndNothingOnCancel)
{
    Props().SetMaxTemperature(400);
    struct TCase
    {
        int page;
        bool uncheck;
        bool ok;
        int lastPage;
    };
    // The click toggles the box, so it unchecks it on page 1 and checks it on page 0. On OK the
    // last page is the box's state, 1 or 0. Cancel from page 1 gives 0 although the box was still
    // checked.
    const TCase cases[] = {{1, false, true, 1}, {1, true, true, 0}, {1, false, false, 0}, {0, true, true, 1}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "page " << c.page << (c.uncheck ? ", box clicked" : "")
                                        << (c.ok ? ", OK" : ", Cancel"));
        bool checkedAtOpening = false;
        // The script has to be queued first because EditModalAtPage() blocks until the dialog
        // ends.
        runner.QueueDialog([&](CDialogBase& d) {
            auto& dlg = dynamic_cast<CPropDlgSBL&>(d);
            Panel& panel = *dlg.GetConjugatePanel();
            EXPECT_TRUE(dlg.IsPowerVariant());
            EXPECT_EQ(panel.GetTraits().templateId, CPropPanelHeatTransferSBLPower::kTemplateId);
            // This variant has no maximum temperature field. The 400 set above must therefore come
            // through OK unchanged, which the end of the loop checks.
            EXPECT_EQ(panel.GetDlgItem(Panel::kMax), nullptr);
            checkedAtOpening = panel.GetDlgItemAs<QAbstractButton>(Panel::kDistribute)->isChecked();
            if (c.uncheck)
                Click(panel, Panel::kDistribute);
            if (c.ok)
                d.OnOK();
            else
                d.OnCancel();
        });
        // Starts at a value that no row expects, so a call that left it unwritten would be
        // noticed, on Cancel too.
        int32_t lastPage = -1;
        EXPECT_EQ(Props().EditModalAtPage(Block(0), &doc, c.page, lastPage, nullptr), c.ok);
        EXPECT_EQ(checkedAtOpening, c.page != 0);
        EXPECT_EQ(lastPage, c.lastPage);
        EXPECT_EQ(Props().GetMaxTemperature(), 400.0);
    }
}

TEST_F(SolidBlockDialog, UndoAfterOkTakesTheDialogsChangeBackInOneStep)
{
    SetSolid(16, 3420, 920);
    Props().SetInitialTemperature(300);
    CPropDlgSBL* dlg = Open();
    ASSERT_NE(dlg, nullptr);
    Panel& panel = *dlg->GetConjugatePanel();
    // The box is checked, since the block opened with 16 three times, so typing x sets z as well.
    // That is why z is the one compared below.
    TypeText(panel, Panel::kConductivityX, QStringLiteral("200"));
    SetTransient(true);
    // The field holds text in the display unit, so 350 is formatted into that unit first. The trip
    // through text and back can lose a little, hence EXPECT_NEAR after OK, while undo must restore
    // exactly 300.
    panel.SetDlgItemText(Panel::kInitial, FormatFieldUnitValue(350, app.GetUnitsTable(), CUnitsTable::qTemperature));
    Click(*dlg, IDC_OK);
    FlushDeletes();
    EXPECT_EQ(Props().GetConductivity()[2], 200.0);
    EXPECT_NEAR(Props().GetInitialTemperature(), 350, 1e-9);
    EXPECT_EQ(UndoSteps(), 1);
    EXPECT_TRUE(doc.IsModified());
    // One step has to bring back both the conductivity and the initial temperature, although they
    // were edited separately.
    doc.OnEditUndo();
    EXPECT_EQ(Props().GetConductivity()[2], 16.0);
    EXPECT_EQ(Props().GetInitialTemperature(), 300.0);
}

TEST_F(SolidBlockDialog, AChosenMaterialFillsWhatItHasAndATransientRunZeroesWhatItLacks)
{
    struct TCase
    {
        const char* name;
        bool transient;
        bool hasHeatCapacity;
        double heatCapacity; // after the choice
        bool okRefused;
    };
    // In a steady run a material without a heat capacity leaves the block's 920 alone. In a
    // transient run the value is needed, so it becomes 0 and OK is refused until the user enters
    // one.
    const TCase cases[] = {
        {"steady, complete", false, true, 700, false},
        {"steady, no heat capacity", false, false, 920, false},
        {"transient, no heat capacity", true, false, 0, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        SetTransient(c.transient);
        SetSolid(16, 3420, 920);
        auto solid = std::make_unique<CMaterialSolid>();
        const QString name = QStringLiteral("Picked");
        solid->Init(&name, 50, 60, 70, 2000, c.hasHeatCapacity ? 700 : kMaterialUnset, kCategoryOthers);
        // Handed to the fixture before the material button is clicked; the click then picks these
        // two up as the chosen solid and surface.
        nextSolid = std::move(solid);
        auto surface = std::make_unique<CMaterialSurface>();
        surface->Init(&name, 0.3, 0.4);
        nextSurface = std::move(surface);
        CPropDlgSBL* dlg = Open();
        ASSERT_NE(dlg, nullptr);
        Click(*dlg, CPropDlgSBL::kMaterial);
        EXPECT_EQ(lastMask, CKindPropDlgBase::kSolidAndSurfaceMask);
        Panel& panel = *dlg->GetConjugatePanel();
        // The block opened as isotropic, yet y takes the material's own 60 and isn't copied from
        // x, which is 50.
        EXPECT_EQ(panel.m_dConductivityY, 60.0);
        EXPECT_EQ(panel.m_dDensity, 2000.0);
        EXPECT_EQ(panel.m_dHeatCapacity, c.heatCapacity);
        EXPECT_EQ(dlg->m_dEmissivity, 0.3);
        EXPECT_EQ(dlg->m_dSolarAbsorptivity, 0.4);
        CTestPrompt prompt;
        if (c.okRefused)
            prompt.QueueAnswer(IDOK, QStringLiteral("Please enter a number greater than 0."));
        Click(*dlg, IDC_OK);
        // An accepted OK closes the dialog, so the pointer is used again only after a refusal, to
        // cancel.
        EXPECT_EQ(doc.GetPropsDialog() != nullptr, c.okRefused);
        if (c.okRefused)
            Click(*dlg, IDC_CANCEL);
        FlushDeletes();
        // z is 70 when the choice was stored. After the refusal and Cancel it is still 16: nothing
        // is written to the block until OK succeeds.
        EXPECT_EQ(Props().GetConductivity()[2], c.okRefused ? 16.0 : 70.0);
    }
}

TEST_F(SolidBlockDialog, TheCaptionNamesTheMaterialJustChosen)
{
    // These values match no solid, so the dialog opens on the unknown caption and the later name
    // can come only from the choice.
    SetSolid(1234, 1, 1);
    Props().SetThermalModel(kThermalConjugate);
    const QString name = QStringLiteral("Alumina 85%");
    auto solid = std::make_unique<CMaterialSolid>();
    solid->Init(&name, 16, 16, 16, 3420, 920, kCategoryOthers);
    nextSolid = std::move(solid);
    auto surface = std::make_unique<CMaterialSurface>();
    surface->Init(&name, 0.3, 0.4);
    nextSurface = std::move(surface);
    CPropDlgSBL* dlg = Open();
    ASSERT_NE(dlg, nullptr);
    EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Solid Block - Unknown material"));
    // No turn of the event loop is asked for here, unlike after typing: the new caption has to be
    // there when the click returns.
    Click(*dlg, CPropDlgSBL::kMaterial);
    EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Solid Block - Alumina 85%"));
    Click(*dlg, IDC_CANCEL);
    FlushDeletes();
}

TEST_F(SolidBlockDialog, WithHeatTransferOffTheModeIsFixedButThePanelsStillCheck)
{
    SetGlobal([](CGlobalSettings& g) { g.m_bHeatTransfer = 0; });
    // The bad value belongs to the temperature panel while the block is stored as conjugate, so
    // the refusal comes from a panel that isn't the stored mode's.
    Props().GetSpecifiedTemperature().SetValue(0.0);
    Props().SetThermalModel(kThermalConjugate);
    CPropDlgSBL* dlg = Open();
    ASSERT_NE(dlg, nullptr);
    EXPECT_FALSE(dlg->GetDlgItem(CPropDlgSBL::kMode)->isEnabled());
    // The message gives the limit in the display unit, so absolute zero is converted before it is
    // formatted. With Celsius, for instance, it would read -273.15.
    const QString limit = fx::FormatMessageG(QStringLiteral("Please enter a number greater than %g."),
                                             app.GetUnitsTable()->FromSI(CUnitsTable::qTemperature, 0.0, false));
    CTestPrompt prompt;
    prompt.QueueAnswer(IDOK, limit);
    Click(*dlg, IDC_OK);
    EXPECT_EQ(doc.GetPropsDialog(), dlg);
    // The temperature panel holding the refusal is the one shown now.
    EXPECT_EQ(ShownMode(*dlg), CPropDlgSBL::kModeTemperature);
    EXPECT_TRUE(dlg->GetTemperaturePanel()->isVisible());
    EXPECT_TRUE(dlg->GetTemperaturePanel()->GetDlgItem(CPropPanelTemperature::kTemperature)->isEnabled());
}

TEST_F(SolidBlockDialog, AStoredModelOutsideTheListOpensOnTheFirstAndIsStoredSo)
{
    // 5 matches no entry of the mode list. The dialog falls back to the first entry, the
    // temperature mode, and OK stores that as 0 even though the user changed nothing.
    Props().SetThermalModel(5);
    CPropDlgSBL* dlg = Open();
    ASSERT_NE(dlg, nullptr);
    EXPECT_EQ(ShownMode(*dlg), CPropDlgSBL::kModeTemperature);
    EXPECT_TRUE(dlg->GetTemperaturePanel()->isVisible());
    Click(*dlg, IDC_OK);
    EXPECT_EQ(Props().GetThermalModel(), 0);
}

} // namespace
