/*
 * Tests the tabbed property dialogs of porous volumes and thermoelectric coolers, from opening a
 * component to the values, size, name and undo steps it ends with. The page remembered between
 * openings is static state of each dialog class, so the fixture sets it back before each test.
 * Refusals are expected through a CTestPrompt whose answer is queued before OK is clicked, and the
 * dialog then has to turn to the tab that holds the bad value. The cooler tests also write a small
 * library file and queue a script for the picker that the library button opens.
 */
#include "KindDialogsTestSupport.h"

#include "common/TestPrompt.h"
#include "dialogs/SelectObjectDlg.h"
#include "dialogs/kinds/PropDlgPVR2.h"
#include "dialogs/kinds/PropDlgTEC.h"
#include "dialogs/kinds/PropPanelPVR2.h"
#include "dialogs/kinds/PropPanelTEC.h"
#include "document/DocHints.h"
#include "document/GlobalSettings.h"
#include "document/ObjLib.h"
#include "foundation/AppFacade.h"
#include "foundation/NumberEntry.h"
#include "foundation/UnitsTable.h"
#include "model/kinds/FilterLibrary.h"
#include "model/kinds/Props_PVR.h"
#include "model/kinds/Props_TEC.h"
#include "model/materials/MaterialObj.h"
#include "model/shapes/CompObj.h"
#include "model/tree/ContainerObj.h"
#include "model/tree/PackageObj.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTreeWidget>

#include <gtest/gtest.h>

using namespace fxtest;

namespace {

class TabbedKindDialogs : public KindDialogFixture
{
protected:
    TabbedKindDialogs()
    {
        // The remembered pages outlive both dialog and test, so without this reset the first tab
        // shown would depend on the tests run before.
        CPropDlgPVR2::SetRememberedPage(0);
        CPropDlgTEC::SetRememberedPage(0);
    }
    // Searches the room's direct children from the end, so of several components of one kind the
    // one placed last is found. Gives null when there is none of that kind.
    CCompObj* Last(int32_t kind) const
    {
        CGroupObj* room = doc.GetPackage()->GetInterior();
        for (int i = room->GetChildCount() - 1; i >= 0; --i)
            if (CCompObj* comp = room->GetChildAt(i)->AsCompObj(); comp && comp->GetKindIndex() == kind)
                return comp;
        return nullptr;
    }
    // The properties command takes no argument and works on the current node, so the component is
    // made current first. The cast gives null when no dialog is open or it is of another type,
    // which is why the tests assert on the result.
    template <class Dlg>
    Dlg* Open(CCompObj* comp)
    {
        doc.SetCurrentNode(comp, false, true, false);
        doc.OnObjectProperties();
        return dynamic_cast<Dlg*>(doc.GetPropsDialog());
    }
    // The tab's index doubles as the page number in both helpers, and the id must belong to a tab
    // bar of the dialog.
    static void ChooseTab(CDialogBase& d, int tabsId, int page) { d.GetDlgItemAs<QTabBar>(tabsId)->setCurrentIndex(page); }
    static int ShownTab(CDialogBase& d, int tabsId) { return d.GetDlgItemAs<QTabBar>(tabsId)->currentIndex(); }
};

// ---- Porous volume resistance ----------------------------------------------------------------------

using P = CPropDlgPVR2;

TEST_F(TabbedKindDialogs, APorousVolumeDialogReopensOnTheTabUsedLast)
{
    AddKindComponent(kKindPVR);
    // A second volume lets the next opening be on another component, which shows that the
    // remembered tab belongs to the dialog class and not to the component.
    AddKindComponent(kKindPVR);
    P* d = Open<P>(Last(kKindPVR));
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowTitle(), GetKindName(kKindPVR));
    EXPECT_EQ(ShownTab(*d, P::kTabs), P::kPageModel);
    ChooseTab(*d, P::kTabs, P::kPageFlow);
    // isHidden reflects the page's own flag and not that of its parents, so the check holds
    // whether or not the dialog is on screen.
    EXPECT_FALSE(d->GetFlowPage().isHidden());
    Click(*d, IDC_OK);
    FlushDeletes();
    EXPECT_EQ(P::GetRememberedPage(), P::kPageFlow);
    CGroupObj* room = doc.GetPackage()->GetInterior();
    // The child before the last is the first of the two volumes; the dialog above was opened on
    // the second.
    d = Open<P>(room->GetChildAt(room->GetChildCount() - 2)->AsCompObj());
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(ShownTab(*d, P::kTabs), P::kPageFlow);
    EXPECT_FALSE(d->GetFlowPage().isHidden());
    EXPECT_TRUE(d->GetModelPage().isHidden());
    Click(*d, IDC_CANCEL);
    FlushDeletes();
    // 9 lies beyond the pages and is brought down to 2, so a bad number cannot lead to a tab that
    // does not exist.
    P::SetRememberedPage(9);
    EXPECT_EQ(P::GetRememberedPage(), 2);
}

TEST_F(TabbedKindDialogs, AHeatTabRefusalIsShownOnTheHeatTab)
{
    // Radiation is switched on before the dialog opens, since the emissivity edited below belongs
    // to it.
    SetGlobal([](CGlobalSettings& g) { g.m_bRadiation = 1; });
    auto& props = *static_cast<CProps_PVR*>(AddKindComponent(kKindPVR)->GetProps());
    props.SetEmissivity(0.8);
    P* d = Open<P>(Last(kKindPVR));
    ASSERT_NE(d, nullptr);
    // The text goes straight into the heat page while the model tab is in front, so the refused
    // field is one the user cannot see. The value 1 is refused because the limit itself is
    // excluded.
    d->GetHeatPage().SetDlgItemText(kEmissivityEdit, QStringLiteral("1"));
    EXPECT_EQ(ShownTab(*d, P::kTabs), P::kPageModel);
    {
        CTestPrompt prompt;
        prompt.QueueAnswer(IDOK, QStringLiteral("Please enter a number less than 1."));
        Click(*d, IDC_OK);
    }
    // The refusal has to bring its own tab forward, or the message would refer to a field out of
    // sight and the focus would go to a hidden page.
    EXPECT_EQ(ShownTab(*d, P::kTabs), P::kPageHeat);
    EXPECT_FALSE(d->GetHeatPage().isHidden());
    EXPECT_EQ(d->focusWidget(), d->GetHeatPage().GetDlgItem(kEmissivityEdit));
    Click(*d, IDC_CANCEL);
    FlushDeletes();
}

TEST_F(TabbedKindDialogs, MaterialServesOnlyTheHeatTabsSolidValues)
{
    auto& props = *static_cast<CProps_PVR*>(AddKindComponent(kKindPVR)->GetProps());
    // A custom resistance with its coefficients filled in lets OK go through, so the outcome turns
    // on the material alone.
    props.SetResistanceType(kPorousCustom);
    props.SetThermalModel(1);
    props.SetInertialResistance(10);
    props.SetPermeability(1e-8);
    props.SetCustomOpenRatio(0.5);
    const QString name = QStringLiteral("Foam");
    auto solid = std::make_unique<CMaterialSolid>();
    // The three conductivities differ, so finding 0.6 at index 1 also shows that they keep their
    // order.
    solid->Init(&name, 0.5, 0.6, 0.7, 30, 1200, kCategoryOthers);
    // Stands ready as the material to be picked. Ownership moves to nextSolid, so solid is empty
    // from here on.
    nextSolid = std::move(solid);
    P* d = Open<P>(Last(kKindPVR));
    ASSERT_NE(d, nullptr);
    EXPECT_FALSE(d->GetDlgItem(P::kMaterial)->isEnabled()) << "the model tab is shown";
    ChooseTab(*d, P::kTabs, P::kPageHeat);
    QCoreApplication::processEvents(); // the tab change is posted
    ASSERT_TRUE(d->GetDlgItem(P::kMaterial)->isEnabled());
    Click(*d, P::kMaterial);
    EXPECT_EQ(lastMask, CKindPropDlgBase::kSolidAndSurfaceMask);
    Click(*d, IDC_OK);
    FlushDeletes();
    const auto& stored = *static_cast<CProps_PVR*>(Last(kKindPVR)->GetProps());
    EXPECT_EQ(stored.GetConductivity()[1], 0.6);
    EXPECT_EQ(stored.GetDensity(), 30.0);
}

// Each case prepares a volume, opens its dialog and presses OK without touching a field. Changes
// in size and resize hints therefore come from the model and axis stored beforehand.
TEST_F(TabbedKindDialogs, ALibraryFilterGivesTheVolumeItsThicknessAlongTheFlowOnly)
{
    struct TCase
    {
        const char* name;
        int32_t model;
        int32_t axis; // stored before opening
        // The size expected after OK. A new volume measures 0.1 m each way, and t takes the place
        // of the side along the flow: axis 1 turns (0.1, 0.1, 0.1) into (0.1, t, 0.1).
        TPoint3d size;
        // How many resize hints OK is to send. The custom filter expects one although its sides
        // stay at 0.1, so a hint does not by itself mean a new size.
        int hints;
    };
    // Index 5 is the filter selected in the loop as well, so t is the thickness of that very
    // filter.
    const double t = GetLibraryFilter(5)->thickness;
    const TCase cases[] = {
        {"library filter along y", kPorousLibraryFilter, 1, {0.1, t, 0.1}, 1},
        // No axis stored: the flow tab shows x, and OK stores it.
        {"library filter without an axis", kPorousLibraryFilter, -1, {t, 0.1, 0.1}, 1},
        {"custom filter", kPorousCustomFilter, 1, {0.1, 0.1, 0.1}, 1},
        {"custom", kPorousCustom, 1, {0.1, 0.1, 0.1}, 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto& props = *static_cast<CProps_PVR*>(AddKindComponent(kKindPVR)->GetProps());
        props.SetResistanceType(c.model);
        props.SelectLibraryFilter(5);
        props.SetLibraryFlowDirection(c.axis);
        // These values are filled in whichever model the case uses, so that a refusal over some
        // other field does not get in the way of the size check.
        props.SetInertialResistance(10);
        props.SetPermeability(1e-8);
        props.SetCustomOpenRatio(0.5);
        props.GetSpecifiedTemperature().SetConstant(300);
        P* d = Open<P>(Last(kKindPVR));
        ASSERT_NE(d, nullptr);
        // Created once the dialog is open, so that what it counts comes from OK and not from
        // adding or opening the volume.
        CResizeHints hints;
        {
            CTestPrompt prompt; // any refusal fails the case
            Click(*d, IDC_OK);
        }
        FlushDeletes();
        // An accepted OK closes the dialog, so a null here confirms that nothing was refused.
        EXPECT_EQ(doc.GetPropsDialog(), nullptr);
        const TPoint3d size = Last(kKindPVR)->GetSize();
        EXPECT_NEAR(size.x, c.size.x, 1e-12);
        EXPECT_NEAR(size.y, c.size.y, 1e-12);
        EXPECT_NEAR(size.z, c.size.z, 1e-12);
        EXPECT_EQ(hints.count, c.hints);
        // Taken out so that the next case works on a volume of its own; gone keeps the removed one
        // alive until the end of the round.
        fx::RefPtr<CNodeObj> gone = doc.GetPackage()->GetInterior()->RemoveChild(Last(kKindPVR));
    }
}

TEST_F(TabbedKindDialogs, ACustomFiltersVelocityNeverRewritesItsFlowRate)
{
    CCompObj* volume = AddKindComponent(kKindPVR);
    volume->SetSize(0.1, 0.2, 0.5); // 0.1 m^2 across x
    auto& props = *static_cast<CProps_PVR*>(volume->GetProps());
    props.SetResistanceType(kPorousCustomFilter);
    props.SetCustomFilterFlowDirection(0);
    props.GetSpecifiedTemperature().SetConstant(300);
    CCustomFilterValues& f = props.GetCustomFilter();
    f.SetMode(CCustomFilterValues::kFlowRate);
    // 0.002 m^3/s through 0.2 by 0.5 = 0.1 m^2 makes 0.02 m/s. That is far from the approach
    // velocity of 2 set next, so mixing up the two values shows at once.
    f.GetFlowRate().SetConstant(0.002);
    f.SetApproachVelocity(2);
    f.SetPressureDrop(5);
    using CF = CPropPanelPVR2_Dynamic_CF;
    const auto velocityShown = [this](CDialogBase& page) {
        // Starting from NaN makes a parse that yields nothing fail the comparison, where 0 could
        // pass for a velocity.
        double si = NAN;
        (void)ParseFieldUnitValue(page.GetDlgItemText(CF::kVelocity), app.GetUnitsTable(), CUnitsTable::qVelocity,
                                  false, &si);
        return si;
    };
    P* d = Open<P>(volume);
    ASSERT_NE(d, nullptr);
    CF& page = d->GetFlowPage().GetCustomFilter();
    EXPECT_NEAR(velocityShown(page), 0.02, 1e-12) << "the flow rate's velocity over the face";
    // The one field has two sources: the flow rate over the face in one mode, the entered velocity
    // in the other. A switch changes what is shown, and neither value may overwrite the other.
    Click(page, CF::kModeVelocity);
    EXPECT_NEAR(velocityShown(page), 2, 1e-12) << "the approach velocity as stored";
    TypeText(page, CF::kVelocity, FormatFieldUnitValue(3, app.GetUnitsTable(), CUnitsTable::qVelocity));
    Click(page, CF::kModeFlowRate);
    EXPECT_NEAR(velocityShown(page), 0.02, 1e-12);
    Click(page, CF::kModeVelocity);
    EXPECT_NEAR(velocityShown(page), 3, 1e-12) << "what was typed is kept across the switch";
    Click(*d, IDC_OK);
    FlushDeletes();
    const CCustomFilterValues& stored = static_cast<CProps_PVR*>(Last(kKindPVR)->GetProps())->GetCustomFilter();
    EXPECT_EQ(stored.GetMode(), CCustomFilterValues::kVelocity);
    EXPECT_NEAR(stored.GetApproachVelocity(), 3, 1e-12);
    // The flow rate keeps its own value. Derived from the typed velocity it would have become 3 *
    // 0.1 = 0.3.
    EXPECT_NEAR(stored.GetFlowRate().GetValue(), 0.002, 1e-15);
}

// ---- Thermoelectric cooler ---------------------------------------------------------------------------

using T = CPropDlgTEC;

// Starts from a cooler with 10 couples and a cold side of 290 K, both unlike the library entry's
// 127 and 280. The sibling already bears the entry's name, so picking that entry has to lead to a
// different one.
class CoolerDialog : public TabbedKindDialogs
{
protected:
    CoolerDialog()
    {
        cooler = AddKindComponent(kKindTEC);
        cooler->SetName(QStringLiteral("Cooler"));
        Props(cooler).SetColdSideTemperature(290);
        Props(cooler).SetCouples(10);
        sibling = AddKindComponent(kKindSBL);
        sibling->SetName(QStringLiteral("Peltier 40"));
        // Cleared once the scene is built, so that the tests count undo steps from zero.
        doc.ResetUndoStore();
    }
    // The cast is unchecked, so comp must be a component of the cooler kind.
    static CProps_TEC& Props(CCompObj* comp) { return *static_cast<CProps_TEC*>(comp->GetProps()); }
    // A library of one cooler, "Peltier 40", 0.04 by 0.04 by 0.004 m with 127 couples.
    void WriteLibrary()
    {
        CObjLib library;
        library.NewLibrary();
        CCompObj* made = AddKindComponent(kKindTEC);
        // The cooler is made in the document and then moved to the library. Held here, it survives
        // losing its parent's reference until the library takes its own.
        fx::RefPtr<CNodeObj> held = made->GetParent()->RemoveChild(made);
        auto* entry = made;
        entry->SetName(QStringLiteral("Peltier 40"));
        entry->SetSize(0.04, 0.04, 0.004);
        Props(entry).SetCouples(127);
        Props(entry).SetColdSideTemperature(280);
        library.GetRoot()->AddChild(fx::RefPtr<CNodeObj>(entry));
        ASSERT_TRUE(library.Save(LibraryPath()));
    }
    // The place where the dialog looks for the library, in the program folder. Tests that need the
    // library write it before they open the dialog.
    QString LibraryPath() const { return QDir(app.GetProgramFolder()).filePath(QStringLiteral("TECs.hdb")); }
    // The picker's script: the library's cooler chosen.
    void PickTheCooler()
    {
        // Must be queued before the library button is clicked, because the picker runs inside that
        // click and the script ends it with OnOK.
        runner.QueueDialog([](CDialogBase& dlg) {
            auto& picker = dynamic_cast<CSelectObjectDlg&>(dlg);
            auto* tree = picker.GetDlgItemAs<QTreeWidget>(CSelectObjectDlg::kTree);
            // The iterator also visits nodes below the top level, and those that are not
            // components are passed over. The last match stays current, which is the right one
            // because the library holds a single cooler.
            for (QTreeWidgetItemIterator it(tree); *it; ++it)
                if (const CNodeObj* node = picker.NodeOf(*it); node && node->AsCompObj())
                    tree->setCurrentItem(*it);
            picker.OnOK();
        });
    }
    // Looked up anew at each call, so the tests do not depend on the pointer from the constructor
    // once an undo has run.
    CCompObj* Cooler() const { return Last(kKindTEC); }

    CCompObj* cooler = nullptr;
    CCompObj* sibling = nullptr;
};

TEST_F(CoolerDialog, TheLibraryButtonNeedsTheLibraryFile)
{
    T* d = Open<T>(Cooler());
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowTitle(), GetKindName(kKindTEC));
    EXPECT_EQ(d->GetLibraryPath(), LibraryPath());
    EXPECT_FALSE(d->GetDlgItem(T::kLibrary)->isEnabled());
    // The file is written only after this dialog is closed, and the button is checked on a fresh
    // one, so the test relies on the state found at opening.
    Click(*d, IDC_CANCEL);
    FlushDeletes();
    WriteLibrary();
    d = Open<T>(Cooler());
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->GetDlgItem(T::kLibrary)->isEnabled());
    Click(*d, IDC_CANCEL);
    FlushDeletes();
}

TEST_F(CoolerDialog, APickedCoolerThenCancelLeavesTheComponentAsItWasWithoutAnUndoStep)
{
    WriteLibrary();
    T* d = Open<T>(Cooler());
    ASSERT_NE(d, nullptr);
    PickTheCooler();
    CResizeHints hints;
    Click(*d, T::kLibrary);
    EXPECT_EQ(hints.count, 1) << "views and grid follow the new size";
    EXPECT_EQ(d->GetSettingsPage().m_nCouples, 127);
    EXPECT_NEAR(Cooler()->GetSize().x, 0.04, 1e-12) << "the size is taken at once";
    EXPECT_EQ(Cooler()->GetName(), QStringLiteral("Peltier 40-1")) << "a sibling has the library's name";
    EXPECT_EQ(Props(Cooler()).GetCouples(), 10) << "the properties wait for OK";
    // Size and name were written to the component at the pick, so Cancel has to put both back. The
    // 127 couples had stayed in the settings page and go with it.
    Click(*d, IDC_CANCEL);
    FlushDeletes();
    EXPECT_NEAR(Cooler()->GetSize().x, 0.1, 1e-12);
    EXPECT_EQ(Cooler()->GetName(), QStringLiteral("Cooler"));
    EXPECT_EQ(Props(Cooler()).GetCouples(), 10);
    EXPECT_EQ(UndoSteps(), 0);
}

TEST_F(CoolerDialog, APickedCoolerThenOkIsOneUndoStep)
{
    WriteLibrary();
    T* d = Open<T>(Cooler());
    ASSERT_NE(d, nullptr);
    PickTheCooler();
    Click(*d, T::kLibrary);
    Click(*d, IDC_OK);
    FlushDeletes();
    EXPECT_EQ(Props(Cooler()).GetCouples(), 127);
    EXPECT_EQ(Props(Cooler()).GetColdSideTemperature(), 280.0);
    EXPECT_NEAR(Cooler()->GetSize().z, 0.004, 1e-12);
    // What the pick changed at once and what OK stored afterwards count as one step, so a single
    // undo restores size, name and couples together.
    EXPECT_EQ(UndoSteps(), 1);
    doc.OnEditUndo();
    EXPECT_EQ(Props(Cooler()).GetCouples(), 10);
    EXPECT_NEAR(Cooler()->GetSize().x, 0.1, 1e-12);
    EXPECT_EQ(Cooler()->GetName(), QStringLiteral("Cooler"));
}

TEST_F(CoolerDialog, AStoredRequirementOutsideTheThreeOpensOnTheFirstAndIsStoredSo)
{
    // 5 matches none of the three requirements. The dialog shows the cold side temperature
    // instead, with its field ready for use, and OK stores that choice over the 5.
    Props(Cooler()).SetOperatingMode(5);
    T* d = Open<T>(Cooler());
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->GetRequirementsPage().GetDlgItemAs<QAbstractButton>(CPropPanelTEC_Model::kColdSide)->isChecked());
    EXPECT_TRUE(d->GetRequirementsPage().GetDlgItem(CPropPanelTEC_Model::kColdSideTemperature)->isEnabled());
    Click(*d, IDC_OK);
    FlushDeletes();
    EXPECT_EQ(Props(Cooler()).GetOperatingMode(), CProps_TEC::kModeColdSideTemperature);
}

TEST_F(CoolerDialog, ACoolerDialogReopensOnTheTabUsedLastAndShowsARefusalOnItsTab)
{
    T* d = Open<T>(Cooler());
    ASSERT_NE(d, nullptr);
    ChooseTab(*d, T::kTabs, T::kPageElements);
    Click(*d, IDC_OK);
    FlushDeletes();
    d = Open<T>(Cooler());
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(ShownTab(*d, T::kTabs), T::kPageElements);
    // The requirements page is filled in while the elements tab is in front, so the refusal has to
    // change tabs. 0 K is refused because the limit itself is excluded, and the message gives that
    // limit converted from SI.
    TypeText(d->GetRequirementsPage(), CPropPanelTEC_Model::kColdSideTemperature,
             FormatFieldUnitValue(0, app.GetUnitsTable(), CUnitsTable::qTemperature));
    {
        CTestPrompt prompt;
        prompt.QueueAnswer(IDOK, fx::FormatMessageG(QStringLiteral("Please enter a number greater than %g."),
                                                    app.GetUnitsTable()->FromSI(CUnitsTable::qTemperature, 0, false)));
        Click(*d, IDC_OK);
    }
    EXPECT_EQ(ShownTab(*d, T::kTabs), T::kPageRequirements);
    Click(*d, IDC_CANCEL);
    FlushDeletes();
}

} // namespace
