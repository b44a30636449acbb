/*
 * Checks the properties dialog of a plate, which shows one panel per thermal model and has a
 * separate emissivity and roughness for each face. Most tests store properties, open the dialog
 * through the document, work its controls, end it, flush the deferred deletes and read the stored
 * values back. One test runs the dialog modally instead, through a function queued beforehand, and
 * checks the page number handed back. Values that OK refuses are matched against a queued message,
 * and the focus must then be on the field at fault.
 */
#include "KindDialogsTestSupport.h"

#include "common/TestPrompt.h"
#include "dialogs/kinds/PropDlgPLT.h"
#include "dialogs/kinds/PropPanelColdPlate.h"
#include "dialogs/kinds/PropPanelHeatTransfer.h"
#include "dialogs/kinds/PropPanelTemperature.h"
#include "document/DocHints.h"
#include "document/GlobalSettings.h"
#include "foundation/AppFacade.h"
#include "foundation/NumberEntry.h"
#include "foundation/UnitsTable.h"
#include "model/kinds/Props_PLT.h"
#include "model/materials/MaterialObj.h"
#include "model/shapes/CompObj.h"
#include "model/tree/ContainerObj.h"
#include "model/tree/PackageObj.h"

#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QComboBox>

#include <gtest/gtest.h>

using namespace fxtest;

namespace {

using Panel = CPropPanelHeatTransfer;

class PlateDialog : public KindDialogFixture
{
protected:
    PlateDialog()
    {
        CCompObj* plate = AddKindComponent(kKindPLT);
        CProps_PLT& p = Props();
        p.SetConductivity(200, 200, 200);
        p.GetSpecifiedTemperature().SetConstant(300);
        p.SetInletTemperature(290);
        p.SetThermalResistance(0.1);
        p.SetLiquidFlowRate(1e-5);
        // The two faces get different values, so a test can notice when one face is read or
        // written for the other.
        p.SetEmissivity(1, 0.8);
        p.SetEmissivity(-1, 0.7);
        p.SetSolarAbsorptivity(0.5);
        (void)plate;
    }
    CCompObj* Plate() const
    {
        CGroupObj* room = doc.GetPackage()->GetInterior();
        for (int i = 0; i < room->GetChildCount(); ++i)
            if (CCompObj* comp = room->GetChildAt(i)->AsCompObj(); comp && comp->GetKindIndex() == kKindPLT)
                return comp;
        return nullptr;
    }
    // Fetched anew on each call and not checked for null: the constructor has added the plate
    // before any test runs.
    CProps_PLT& Props() const { return *static_cast<CProps_PLT*>(Plate()->GetProps()); }
    CPropDlgPLT* Open()
    {
        doc.SetCurrentNode(Plate(), false, true, false);
        doc.OnObjectProperties();
        return dynamic_cast<CPropDlgPLT*>(doc.GetPropsDialog());
    }
    static void ChooseMode(CPropDlgPLT& dlg, int mode)
    {
        // The index alone does not tell the dialog of a choice; Qt sends activated only for the
        // user's own.
        auto* combo = dlg.GetDlgItemAs<QComboBox>(CPropDlgPLT::kMode);
        combo->setCurrentIndex(mode);
        emit combo->activated(mode);
    }
    static int ShownMode(CPropDlgPLT& dlg) { return dlg.GetDlgItemAs<QComboBox>(CPropDlgPLT::kMode)->currentIndex(); }
    QString Text(double si, int q) { return FormatFieldUnitValue(si, app.GetUnitsTable(), q); }
};

TEST_F(PlateDialog, AColdPlateOpensOnItsPanelWithoutAnEntryAndKeepsItsTypeUnlessOneIsPicked)
{
    struct TCase
    {
        int32_t stored;
        int shownEntry; // -1: none
        int pick;       // -1: none
        int32_t storedAfterOk;
    };
    // The list has two entries and neither is the cold plate, so that model shows index -1 with
    // its own panel in front. A plain OK keeps it, and only a pick replaces it. An unknown model
    // such as 5 opens on the temperature entry instead, and OK then stores that model.
    const TCase cases[] = {
        {CPropDlgPLT::kModeColdPlate, -1, -1, CPropDlgPLT::kModeColdPlate},
        {CPropDlgPLT::kModeColdPlate, -1, CPropDlgPLT::kModeConjugate, CPropDlgPLT::kModeConjugate},
        {CPropDlgPLT::kModeConjugate, CPropDlgPLT::kModeConjugate, -1, CPropDlgPLT::kModeConjugate},
        {5, CPropDlgPLT::kModeTemperature, -1, CPropDlgPLT::kModeTemperature},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.stored << " pick " << c.pick);
        Props().SetThermalModel(c.stored);
        CPropDlgPLT* dlg = Open();
        ASSERT_NE(dlg, nullptr);
        EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Plate"));
        EXPECT_EQ(dlg->GetDlgItemAs<QComboBox>(CPropDlgPLT::kMode)->count(), 2);
        EXPECT_EQ(ShownMode(*dlg), c.shownEntry);
        EXPECT_EQ(!dlg->GetColdPlatePanel()->isHidden(), c.shownEntry < 0);
        EXPECT_EQ(!dlg->GetTemperaturePanel()->isHidden(), c.shownEntry == CPropDlgPLT::kModeTemperature);
        if (c.pick >= 0) {
            ChooseMode(*dlg, c.pick);
            EXPECT_FALSE(dlg->GetConjugatePanel()->isHidden());
        }
        Click(*dlg, IDC_OK);
        FlushDeletes();
        EXPECT_EQ(Props().GetThermalModel(), c.storedAfterOk);
    }
}

TEST_F(PlateDialog, ASurfaceMaterialSetsBothEmissivities)
{
    auto surface = std::make_unique<CMaterialSurface>();
    const QString name = QStringLiteral("Painted");
    surface->Init(&name, 0.3, 0.4);
    nextSurface = std::move(surface);
    auto solid = std::make_unique<CMaterialSolid>();
    // The three conductivities differ, so reading 60 back at index 1 shows that each direction
    // keeps its own value and not just the first one.
    solid->Init(&name, 50, 60, 70, 2000, 700, kCategoryOthers);
    nextSolid = std::move(solid);
    CPropDlgPLT* dlg = Open();
    ASSERT_NE(dlg, nullptr);
    Click(*dlg, CPropDlgPLT::kMaterial);
    EXPECT_EQ(lastMask, CKindPropDlgBase::kSolidAndSurfaceMask);
    EXPECT_EQ(dlg->GetDlgItemText(CPropDlgPLT::kEmissivityPlus), QStringLiteral("0.3"));
    EXPECT_EQ(dlg->GetDlgItemText(CPropDlgPLT::kEmissivityMinus), QStringLiteral("0.3"));
    Click(*dlg, IDC_OK);
    FlushDeletes();
    EXPECT_EQ(Props().GetEmissivity(1), 0.3);
    EXPECT_EQ(Props().GetEmissivity(-1), 0.3);
    EXPECT_EQ(Props().GetSolarAbsorptivity(), 0.4);
    EXPECT_EQ(Props().GetConductivity()[1], 60.0);
    EXPECT_EQ(UndoSteps(), 1);
    doc.OnEditUndo();
    EXPECT_EQ(Props().GetEmissivity(-1), 0.7);
}

TEST_F(PlateDialog, TheRoughnessCountsOnlyInATurbulentFlowThatUsesTheWalls)
{
    struct TCase
    {
        const char* name;
        int turbulent;
        int32_t model;
        bool enabled;
    };
    const TCase cases[] = {
        {"laminar", 0, CGlobalSettings::kTurbAlgebraic, false},
        {"eddy viscosity without wall functions", 1, CGlobalSettings::kTurbEddyNoWallFunctions, false},
        {"algebraic", 1, CGlobalSettings::kTurbAlgebraic, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        SetGlobal([&](CGlobalSettings& g) {
            g.m_bTurbulent = c.turbulent;
            g.m_nTurbulenceModel = c.model;
        });
        // Clears what the case before stored, since a disabled field lets the negative value
        // through to the properties.
        Props().SetRoughness(1, 0);
        CPropDlgPLT* dlg = Open();
        ASSERT_NE(dlg, nullptr);
        EXPECT_EQ(dlg->IsRoughnessEnabled(), c.enabled);
        EXPECT_EQ(dlg->GetDlgItem(CPropDlgPLT::kRoughnessPlus)->isEnabled(), c.enabled);
        // A negative roughness shows whether OK checks the field. Enabled, it is refused and
        // Cancel leaves 0; disabled, it is not checked and -1e-4 is stored as typed.
        dlg->SetDlgItemText(CPropDlgPLT::kRoughnessPlus, Text(-1e-4, CUnitsTable::qSurfaceRoughness));
        {
            CTestPrompt prompt;
            if (c.enabled)
                prompt.QueueAnswer(IDOK, QStringLiteral("Please enter a number greater than or equal to 0."));
            Click(*dlg, IDC_OK);
        }
        if (c.enabled) {
            EXPECT_EQ(dlg->focusWidget(), dlg->GetDlgItem(CPropDlgPLT::kRoughnessPlus));
            Click(*dlg, IDC_CANCEL);
        }
        FlushDeletes();
        // The value went through text in the user's unit and back, so an exact match cannot be
        // expected.
        EXPECT_NEAR(Props().GetRoughness(1), c.enabled ? 0.0 : -1e-4, 1e-12);
    }
}

TEST_F(PlateDialog, ThePowerVariantAnswersTheDistributeBox)
{
    struct TCase
    {
        int page;
        bool uncheck;
        bool ok;
        int lastPage;
    };
    // Page 1 opens with the box checked and page 0 with it unchecked, and a click turns it over.
    // OK hands back the page that fits the box: page 1 untouched gives 1, page 1 clicked gives 0,
    // page 0 clicked gives 1. Cancel gives 0 although the box is still checked for page 1.
    const TCase cases[] = {{1, false, true, 1}, {1, true, true, 0}, {1, false, false, 0}, {0, true, true, 1}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "page " << c.page << (c.uncheck ? ", box clicked" : "")
                                        << (c.ok ? ", OK" : ", Cancel"));
        bool checkedAtOpening = false;
        // Queued before the edit starts, because EditModalAtPage does not return until the dialog
        // has ended. The function plays the user and has to end it.
        runner.QueueDialog([&](CDialogBase& d) {
            auto& dlg = dynamic_cast<CPropDlgPLT&>(d);
            Panel& panel = *dlg.GetConjugatePanel();
            EXPECT_TRUE(dlg.IsPowerVariant());
            EXPECT_EQ(panel.GetTraits().templateId, CPropPanelHeatTransferPLTPower::kTemplateId);
            checkedAtOpening = panel.GetDlgItemAs<QAbstractButton>(Panel::kDistribute)->isChecked();
            if (c.uncheck)
                Click(panel, Panel::kDistribute);
            if (c.ok)
                d.OnOK();
            else
                d.OnCancel();
        });
        // Starts at -1, which no case expects, so a page that is not written fails the comparison.
        int32_t lastPage = -1;
        EXPECT_EQ(Props().EditModalAtPage(Plate(), &doc, c.page, lastPage, nullptr), c.ok);
        EXPECT_EQ(checkedAtOpening, c.page != 0);
        EXPECT_EQ(lastPage, c.lastPage);
    }
}

TEST_F(PlateDialog, OkSendsTheRadiationHintOnlyWhenAnEmissivityChanged)
{
    struct TCase
    {
        const char* name;
        const char* minus; // typed into the -- face, null: nothing typed
        int hints;
    };
    // The minus face starts at 0.7, so 0.6 is a real change. The first case stores the same values
    // again and must send no hint.
    const TCase cases[] = {{"unchanged", nullptr, 0}, {"-- face", "0.6", 1}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        CPropDlgPLT* dlg = Open();
        ASSERT_NE(dlg, nullptr);
        if (c.minus)
            dlg->SetDlgItemText(CPropDlgPLT::kEmissivityMinus, QString::fromUtf8(c.minus));
        // Counting begins after the typing, so the hint has to come from OK itself.
        CRadiationHints hints;
        Click(*dlg, IDC_OK);
        FlushDeletes();
        EXPECT_EQ(hints.count, c.hints);
    }
    EXPECT_EQ(Props().GetEmissivity(-1), 0.6);
}

TEST_F(PlateDialog, AnEmissivityOfAFaceIsRefusedWithTheFocusOnThatFace)
{
    for (int id : {int(CPropDlgPLT::kEmissivityPlus), int(CPropDlgPLT::kEmissivityMinus)}) {
        SCOPED_TRACE(id);
        CPropDlgPLT* dlg = Open();
        ASSERT_NE(dlg, nullptr);
        // The limit itself is refused: an emissivity has to stay below 1. Each round tries one
        // face, and Cancel leaves the stored values for the next.
        dlg->SetDlgItemText(id, QStringLiteral("1"));
        {
            CTestPrompt prompt;
            prompt.QueueAnswer(IDOK, QStringLiteral("Please enter a number less than 1."));
            Click(*dlg, IDC_OK);
        }
        EXPECT_EQ(dlg->focusWidget(), dlg->GetDlgItem(id));
        Click(*dlg, IDC_CANCEL);
        FlushDeletes();
    }
}

} // namespace
