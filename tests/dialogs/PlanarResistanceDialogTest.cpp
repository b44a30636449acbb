/*
 * Checks the properties dialog of a planar resistance, whose kind (library filter, custom, custom
 * filter, perforated plate, grille) decides which page and fields are shown, what OK checks and
 * what it stores. Each test sets the stored properties first, because the dialog reads them when
 * it opens, then works its controls, ends it with OK or Cancel, and flushes the deferred deletes
 * before it reads the properties again. Where a value is to be refused, the expected message is
 * queued before the click that causes it.
 */
#include "KindDialogsTestSupport.h"

#include "common/TestPrompt.h"
#include "dialogs/kinds/PropDlgPPR.h"
#include "dialogs/kinds/ResistancePages.h"
#include "document/DocHints.h"
#include "document/GlobalSettings.h"
#include "foundation/AppFacade.h"
#include "foundation/NumberEntry.h"
#include "foundation/UnitsTable.h"
#include "model/kinds/FilterLibrary.h"
#include "model/kinds/Props_PPR.h"
#include "model/materials/MaterialObj.h"
#include "model/shapes/CompObj.h"
#include "model/tree/ContainerObj.h"
#include "model/tree/PackageObj.h"

#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QComboBox>

#include <gtest/gtest.h>

using namespace fxtest;

namespace {

using D = CPropDlgPPR;

class PlanarResistanceDialog : public KindDialogFixture
{
protected:
    PlanarResistanceDialog()
    {
        // A conductivity of 200 and a thickness of 0.001 differ from the library rows' values, so
        // a test can tell a kept value from one a row wrote.
        AddKindComponent(kKindPPR);
        Props().SetConductivity(200);
        Props().SetThickness(0.001);
        Props().SetEmissivity(0.8);
        Props().SetSolarAbsorptivity(0.5);
    }
    // Searches the room anew on each call and answers the first match, so no test holds a pointer
    // across an OK or an undo. Props() relies on a match being there.
    CCompObj* Resistance() const
    {
        CGroupObj* room = doc.GetPackage()->GetInterior();
        for (int i = 0; i < room->GetChildCount(); ++i)
            if (CCompObj* comp = room->GetChildAt(i)->AsCompObj(); comp && comp->GetKindIndex() == kKindPPR)
                return comp;
        return nullptr;
    }
    CProps_PPR& Props() const { return *static_cast<CProps_PPR*>(Resistance()->GetProps()); }
    // Answers null when no dialog opened or when it is of another class, so tests assert on the
    // result before using it.
    D* Open()
    {
        doc.SetCurrentNode(Resistance(), false, true, false);
        doc.OnObjectProperties();
        return dynamic_cast<D*>(doc.GetPropsDialog());
    }
    static bool Checked(CDialogBase& d, int id) { return d.GetDlgItemAs<QAbstractButton>(id)->isChecked(); }
    // Reads the control's own hidden flag. A control on a hidden page still counts as shown, so
    // tests check the page as well where that matters.
    static bool Shown(CDialogBase& d, int id) { return !d.GetDlgItem(id)->isHidden(); }
    QString Text(double si, int q) { return FormatFieldUnitValue(si, app.GetUnitsTable(), q); }
    static void ChooseRow(CPPRPage_LibFilters& page, int row)
    {
        // Qt sends activated only for a choice made by the user, not for setCurrentIndex, so the
        // signal is sent by hand to make the dialog react.
        auto* combo = page.GetDlgItemAs<QComboBox>(CPPRPage_LibFilters::kMaterial);
        combo->setCurrentIndex(row);
        emit combo->activated(row);
    }
};

TEST_F(PlanarResistanceDialog, APerforatedPlateKeepsItsConductivityAndSendsNoResize)
{
    Props().SetResistanceType(CProps_PPR::kPerforatedPlate);
    D* d = Open();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowTitle(), GetKindName(kKindPPR));
    EXPECT_TRUE(Checked(*d, D::kPerforatedPlate));
    EXPECT_TRUE(Shown(d->GetPlatesPage(), CResistancePlatesPage::kHoleDiameter) && !d->GetPlatesPage().isHidden());
    EXPECT_TRUE(Shown(*d, D::kConductivity));
    // Made after opening, so that it counts only what OK sends.
    CResizeHints hints;
    Click(*d, IDC_OK);
    FlushDeletes();
    EXPECT_EQ(Props().GetConductivity(), 200.0);
    EXPECT_EQ(Props().GetResistanceType(), CProps_PPR::kPerforatedPlate);
    EXPECT_FALSE(Props().IsAirFilter());
    EXPECT_EQ(hints.count, 0);
}

TEST_F(PlanarResistanceDialog, TheLibraryFilterStoresItsRowsConductivityAndThicknessAndResizesThePlate)
{
    Props().SetResistanceType(CProps_PPR::kCustom);
    D* d = Open();
    ASSERT_NE(d, nullptr);
    // This 5 must not survive: the switch to the library filter hides the field, and the chosen
    // row's 0.026 is stored in its place.
    TypeText(*d, D::kConductivity, Text(5, CUnitsTable::qThermalConductivity));
    Click(*d, D::kLibraryFilter);
    EXPECT_FALSE(Shown(*d, D::kConductivity));
    EXPECT_FALSE(Shown(*d, D::kConductivityLabel));
    EXPECT_FALSE(d->GetDlgItem(D::kMaterial)->isEnabled());
    EXPECT_FALSE(d->GetLibFiltersPage().isHidden());
    ChooseRow(d->GetLibFiltersPage(), 9);
    CResizeHints hints;
    Click(*d, IDC_OK);
    FlushDeletes();
    const TLibraryFilter* row = GetLibraryFilter(9);
    EXPECT_EQ(Props().GetResistanceType(), CProps_PPR::kLibraryFilter);
    EXPECT_EQ(Props().GetConductivity(), 0.026);
    EXPECT_EQ(Props().GetThickness(), row->thickness);
    EXPECT_EQ(Props().GetLibraryFilter().GetIndex(), 9);
    EXPECT_TRUE(Props().IsAirFilter());
    EXPECT_EQ(hints.count, 1) << "the new thickness resizes the plate";
    EXPECT_EQ(UndoSteps(), 1);
    // Thickness and conductivity were stored in one step, so a single undo has to bring both back.
    doc.OnEditUndo();
    EXPECT_EQ(Props().GetThickness(), 0.001);
    EXPECT_EQ(Props().GetConductivity(), 200.0);
}

TEST_F(PlanarResistanceDialog, TheHiddenConductivityOfALibraryFilterIsNotAsked)
{
    // Only a library filter hides the field; its row brings the conductivity that is stored.
    struct TCase
    {
        int32_t type;
        bool refused;
    };
    // A stored conductivity of 0 passes for the library filter, and OK stores 0.026 even though no
    // row was picked. The perforated plate shows the field, so OK is refused, the focus goes
    // there, and Cancel leaves the 0 in place.
    const TCase cases[] = {{CProps_PPR::kLibraryFilter, false}, {CProps_PPR::kPerforatedPlate, true}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.type);
        Props().SetResistanceType(c.type);
        Props().SetConductivity(0);
        D* d = Open();
        ASSERT_NE(d, nullptr);
        {
            CTestPrompt prompt;
            if (c.refused)
                prompt.QueueAnswer(IDOK, QStringLiteral("Please enter a number greater than 0."));
            Click(*d, IDC_OK);
        }
        if (c.refused) {
            EXPECT_EQ(d->focusWidget(), d->GetDlgItem(D::kConductivity));
            Click(*d, IDC_CANCEL);
        }
        FlushDeletes();
        EXPECT_EQ(Props().GetConductivity(), c.refused ? 0.0 : 0.026);
    }
}

TEST_F(PlanarResistanceDialog, ChoosingALibraryRowRewritesOnlyTheConductivity)
{
    Props().SetResistanceType(CProps_PPR::kLibraryFilter);
    D* d = Open();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->m_dConductivity, 200.0) << "opening never changes the conductivity shown";
    // Typed but not yet stored; choosing a row must not reload the other fields and lose it.
    d->SetDlgItemText(kEmissivityEdit, QStringLiteral("0.6"));
    ChooseRow(d->GetLibFiltersPage(), 3);
    EXPECT_EQ(d->GetDlgItemText(kEmissivityEdit), QStringLiteral("0.6")) << "what was typed elsewhere stays";
    EXPECT_EQ(d->m_dConductivity, 0.026);
    Click(*d, IDC_OK);
    FlushDeletes();
    EXPECT_EQ(Props().GetEmissivity(), 0.6);
    EXPECT_EQ(Props().GetLibraryFilter().GetIndex(), 3);
}

TEST_F(PlanarResistanceDialog, MaterialSetsTheConductivityAndTheSurface)
{
    Props().SetResistanceType(CProps_PPR::kGrille);
    const QString name = QStringLiteral("Mesh");
    auto solid = std::make_unique<CMaterialSolid>();
    // Three different conductivities show which one is taken: this kind has a single value and
    // uses the first, 15.
    solid->Init(&name, 15, 16, 17, 7800, 500, kCategoryOthers);
    nextSolid = std::move(solid);
    auto surface = std::make_unique<CMaterialSurface>();
    surface->Init(&name, 0.3, 0.4);
    nextSurface = std::move(surface);
    D* d = Open();
    ASSERT_NE(d, nullptr);
    Click(*d, D::kMaterial);
    EXPECT_EQ(lastMask, D::kConductivityAndSurfaceMask);
    Click(*d, IDC_OK);
    FlushDeletes();
    EXPECT_EQ(Props().GetConductivity(), 15.0);
    EXPECT_EQ(Props().GetEmissivity(), 0.3);
    EXPECT_EQ(Props().GetSolarAbsorptivity(), 0.4);
}

TEST_F(PlanarResistanceDialog, AStoredTypeOrRowOutsideTheListsOpensOnTheFirstEntryAndIsStoredSo)
{
    // No kind has the number 7. The dialog falls back to the library filter on row 0, and OK
    // stores that choice.
    Props().SetResistanceType(7);
    D* d = Open();
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(Checked(*d, D::kLibraryFilter));
    EXPECT_FALSE(d->GetLibFiltersPage().isHidden());
    EXPECT_EQ(d->GetLibFiltersPage().GetDlgItemAs<QComboBox>(CPPRPage_LibFilters::kMaterial)->currentIndex(), 0);
    Click(*d, IDC_OK);
    FlushDeletes();
    EXPECT_EQ(Props().GetResistanceType(), CProps_PPR::kLibraryFilter);
    EXPECT_EQ(Props().GetLibraryFilter().GetIndex(), 0);
}

TEST_F(PlanarResistanceDialog, TheAirFilterBoxBelongsToTheCustomKindAndATurbulenceModelThatUsesIt)
{
    struct TCase
    {
        const char* name;
        int turbulent;
        int32_t model;
        int radio;
        bool shown, enabled, storedAfterClick;
    };
    // The box is shown for the custom kind alone, and there it can be used only in a turbulent
    // flow with a model other than the algebraic one. The custom filter stores true without
    // showing the box, and the grille stores false in the same flow. In the two disabled custom
    // cases the box is not clicked, so false stays.
    const TCase cases[] = {
        {"custom, laminar", 0, CGlobalSettings::kTurbDifferential, D::kCustom, true, false, false},
        {"custom, algebraic", 1, CGlobalSettings::kTurbAlgebraic, D::kCustom, true, false, false},
        {"custom, differential", 1, CGlobalSettings::kTurbDifferential, D::kCustom, true, true, true},
        {"custom filter", 1, CGlobalSettings::kTurbDifferential, D::kCustomFilter, false, false, true},
        {"grille", 1, CGlobalSettings::kTurbDifferential, D::kGrille, false, false, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        SetGlobal([&](CGlobalSettings& g) {
            g.m_bTurbulent = c.turbulent;
            g.m_nTurbulenceModel = c.model;
        });
        // Starts from a kind that none of the cases picks, so each click is a real switch, and
        // with the flag off, so a stored true comes from this dialog.
        Props().SetResistanceType(CProps_PPR::kPerforatedPlate);
        Props().SetAirFilter(false);
        D* d = Open();
        ASSERT_NE(d, nullptr);
        // The offer depends on the flow settings alone, so it is checked before the kind is
        // switched.
        EXPECT_EQ(d->IsAirFilterOffered(), c.turbulent && c.model != CGlobalSettings::kTurbAlgebraic);
        Click(*d, c.radio);
        EXPECT_EQ(Shown(*d, D::kAirFilter), c.shown);
        EXPECT_EQ(d->GetDlgItem(D::kAirFilter)->isEnabled(), c.enabled);
        if (c.enabled)
            Click(*d, D::kAirFilter);
        Click(*d, IDC_OK);
        FlushDeletes();
        EXPECT_EQ(Props().IsAirFilter(), c.storedAfterClick);
    }
}

TEST_F(PlanarResistanceDialog, ACurveWhoseSmallestPressureDropIsZeroIsAcceptedHere)
{
    Props().SetResistanceType(CProps_PPR::kCustomFilter);
    CDependentPropImpl& flow = Props().GetCustomFilter().GetFlowRate();
    // The curve begins at a pressure drop of 0 with a flow of 0.01. While it is in use, the field
    // for the single value is disabled.
    flow.SetFunction(MakeCurve({{0, 0.01}, {20, 0.03}}).Get());
    flow.UseFunction(true);
    D* d = Open();
    ASSERT_NE(d, nullptr);
    EXPECT_FALSE(d->GetCustFiltersPage().GetDlgItem(CResistanceCustFiltersPage::kPressureDrop)->isEnabled());
    // No message is queued: OK has to accept the curve and close the dialog without asking.
    Click(*d, IDC_OK);
    FlushDeletes();
    EXPECT_EQ(doc.GetPropsDialog(), nullptr);
    EXPECT_TRUE(Props().GetCustomFilter().GetFlowRate().IsFunction());
}

TEST_F(PlanarResistanceDialog, SwitchingKindWithARefusedValueKeepsThePreviousKind)
{
    Props().SetResistanceType(CProps_PPR::kCustom);
    D* d = Open();
    ASSERT_NE(d, nullptr);
    // Leaving a kind checks its page first. The 0 is refused, so the click on the grille is taken
    // back: the custom button stays checked and its page stays in front.
    TypeText(d->GetExpertPage(), CPPRPage_Expert::kPermeability, QStringLiteral("0"));
    {
        CTestPrompt prompt;
        prompt.QueueAnswer(IDOK, QStringLiteral("Please enter a number greater than 0."));
        Click(*d, D::kGrille);
    }
    EXPECT_TRUE(Checked(*d, D::kCustom));
    EXPECT_FALSE(d->GetExpertPage().isHidden());
    EXPECT_TRUE(d->GetGrillesPage().isHidden());
    Click(*d, IDC_CANCEL);
    FlushDeletes();
    EXPECT_EQ(UndoSteps(), 0);
}

} // namespace

TEST_F(PlanarResistanceDialog, ALibraryFilterKeepsItsMediumUntilTheUserPicksARow)
{
    struct TCase
    {
        const char* what;
        int pickedRow; // -1: none picked
        double thickness, conductivity;
    };
    // Showing row 0 does not apply it: a plain OK keeps 0.001 and 0.26. Picking a row writes its
    // thickness and conductivity, even when that row was already the current one.
    const TCase cases[] = {{"a plain OK", -1, 0.001, 0.26},
                           {"its own row picked again", 0, GetLibraryFilter(0)->thickness, GetLibraryFilter(0)->conductivity},
                           {"another row", 4, GetLibraryFilter(4)->thickness, GetLibraryFilter(4)->conductivity}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A new resistance's medium: not the first row's.
        Props().SetResistanceType(CProps_PPR::kLibraryFilter);
        Props().SelectLibraryFilter(0);
        // Set after the row is selected, so that these two values stand whatever the selection
        // writes.
        Props().SetThickness(0.001);
        Props().SetConductivity(0.26);
        D* d = Open();
        ASSERT_NE(d, nullptr);
        if (c.pickedRow >= 0)
            ChooseRow(d->GetLibFiltersPage(), c.pickedRow);
        Click(*d, IDC_OK);
        FlushDeletes();
        EXPECT_EQ(Props().GetThickness(), c.thickness);
        EXPECT_EQ(Props().GetConductivity(), c.conductivity);
        // Without a pick, std::max turns -1 into 0, the row selected before the dialog opened.
        EXPECT_EQ(Props().GetLibraryFilter().GetIndex(), std::max(c.pickedRow, 0));
    }
}
