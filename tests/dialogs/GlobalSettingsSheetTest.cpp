// The Global Settings sheet opened by the document's Global Conditions command on a room with a
// block and a wall patch: where it starts, what each page stores from input typed in other units,
// its refusals, the initial-temperature question, the altitude's live pressure, the vacuum medium
// and the Flow page, the Fast radiation model ruled out by the zones, the sun, and the whole
// session as one undo step.
#include "common/ArchiveBytes.h"
#include "common/TestPrompt.h"
#include "dialogs/DialogTestSupport.h"
#include "dialogs/DependentPropEdit.h"
#include "dialogs/settings/GSEnvPage.h"
#include "dialogs/settings/GSFlowPage.h"
#include "dialogs/settings/GSHeatPage.h"
#include "dialogs/settings/GSMediumPage.h"
#include "dialogs/settings/GSOptionsPage.h"
#include "dialogs/settings/GlobalSettingsDlg.h"
#include "document/DocHints.h"
#include "document/DocToolWindows.h"
#include "document/FernixDoc.h"
#include "document/GlobalSettings.h"
#include "document/PreprocModelData.h"
#include "document/ProjectSettings.h"
#include "document/SolverSettings.h"
#include "document/DocTestSupport.h"
#include "document/TreeBuilders.h"
#include "document/UndoStore.h"
#include "foundation/UnitsTable.h"
#include "foundation/ui/DataExchange.h"
#include "foundation/ui/DlgItems.h"
#include "foundation/ui/UnitLabel.h"
#include "model/kinds/ObjKinds.h"
#include "model/kinds/Props_EWP.h"
#include "model/kinds/Props_SBL.h"
#include "model/materials/MaterialObj.h"
#include "model/shapes/CompObj.h"
#include "model/tree/ContainerObj.h"
#include "model/tree/GroupObj.h"
#include "model/tree/PackageObj.h"
#include "platform/Archive.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"

#include <QtCore/QCoreApplication>
#include <QtTest/QTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QSlider>
#include <QtWidgets/QTabWidget>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <numbers>

using namespace fxtest;

// Declared outside the unnamed namespace so that it names the external function; inside, it would
// declare a different one with internal linkage.
void RegisterDocumentToolWindows();

namespace {

using Sheet = CGlobalSettingsDlg;
constexpr uint32_t kCmdGlobalConditions = 32868;
// Tests expect this hint exactly once when a sheet with changes closes, whether by OK or by a
// Cancel that keeps live changes.
constexpr uint32_t kHintApplied = 0x11081;
constexpr double kPi = std::numbers::pi;

// Turns the whole settings object into bytes, so that two states can be compared without listing
// the fields.
QByteArray StoreBytesOf(CGlobalSettings& settings)
{
    return StoreBytes([&settings](CArchive& ar) { settings.Serialize(ar); });
}

// The facade of these tests: the hints the application was told, and the material pick.
class CSheetTestApp : public CDialogTestApp
{
public:
    // Records the hint before passing it on, so the list keeps the order of arrival even if the
    // base class notifies again. The high part, the sender and the object are not recorded.
    void NotifyUpdate(const void* sender, uint32_t low, uint32_t high, CObject* object) override
    {
        hints.push_back(low);
        CDialogTestApp::NotifyUpdate(sender, low, high, object);
    }
    // Replaces the base class's script with one that sees the probe material. Without a pick it
    // returns null, which the sheet takes as a cancelled choice.
    const CMaterialObj* SelectMaterial(QWidget*, const CRuntimeClass* const*, const CMaterialObj* probe,
                                       uint32_t mask) override
    {
        ++picks;
        lastMask = mask;
        return pick ? pick(probe) : nullptr;
    }
    // Matches whole values: a hint that arrives combined with other bits is not counted.
    int Count(uint32_t hint) const { return static_cast<int>(std::count(hints.begin(), hints.end(), hint)); }

    std::vector<uint32_t> hints;
    std::function<const CMaterialObj*(const CMaterialObj*)> pick;
    int picks = 0;
    // The mask of the latest call, by which a test tells the gas button's request from the liquid
    // one's.
    uint32_t lastMask = 0;
};

// The current display unit of a quantity for the time of a test.
class CUnitChoice
{
public:
    // Works on the active facade's units table, so it has to be created while the fixture's app is
    // in place, and before the sheet opens if its fields are to show that unit.
    CUnitChoice(int quantity, int unit) : m_q(GetAppFacade().GetUnitsTable()->GetQuantity(quantity))
    {
        m_previous = m_q->GetCurrentIndex();
        m_q->SetCurrentIndex(unit);
    }
    // Created in a test body, it runs before the fixture's members are destroyed, so the quantity
    // it points to still exists.
    ~CUnitChoice() { m_q->SetCurrentIndex(m_previous); }

private:
    // Borrowed from the units table.
    CUnitsQuantity* m_q;
    int m_previous;
};

// A document with a block, a second block inside a group, and a flat wall patch, all under an app
// that records hints. The document is declared last and so destroyed first, while the facade, the
// modal runner and the prompt are still there for it.
class GlobalSettingsSheet : public ::testing::Test
{
protected:
    GlobalSettingsSheet()
    {
        RegisterDocumentToolWindows();
        app.SetUndoDepth(100);
        CDocFacade::SetActive(&doc);
        doc.InitNewDocument();
        AddComp(Interior(), kKindSBL, "block", {0.1, 0.1, 0.1}, {0.2, 0.2, 0.2});
        AddComp(AddGroup(Interior(), "group"), kKindSBL, "inner", {0.5, 0.5, 0.5}, {0.1, 0.1, 0.1});
        AddComp(Interior(), kKindEWP, "patch", {0, 0.2, 0.2}, {0, 0.3, 0.3});
        // The components were added to the tree directly, so the document is told about the new
        // structure before any sheet opens.
        doc.NotifyUpdate(nullptr, kHintTreeStructure);
        // Building the room must not count: tests expect an unmodified document and an undo
        // position of 0 at the start.
        doc.SetModifiedFlag(false);
        doc.ResetUndoStore();
        // The last page and the requested page outlive a sheet and a test, so both are reset here;
        // -1 means that no page is requested.
        Sheet::SetLastPage(0);
        GlobalSettingsSheetStartPage() = -1;
        app.hints.clear();
    }
    ~GlobalSettingsSheet() override
    {
        // A sheet closed by the test may still wait for its deletion. It is destroyed here, before
        // the document's contents go, and the active document is cleared last.
        Flush();
        doc.DeleteContents();
        CDocFacade::SetActive(nullptr);
    }

    CGroupObj* Interior() { return doc.GetPackage()->GetInterior(); }
    // An Undo replaces the objects: components are found again by name.
    CCompObj* Comp(const char* name)
    {
        CNodeObj* node = FindNamedNode(doc.GetPackageRoot(), QString::fromLatin1(name));
        return node ? node->AsCompObj() : nullptr;
    }
    // Fetched from the document at each call, so a test does not hold on to a settings object
    // across an Undo.
    CGlobalSettings& Settings() { return *doc.GetGlobalSettings(); }
    int UndoSteps() const { return doc.GetUndoStore().GetPosition(); }
    // Qt deletes an object after deleteLater only when its deferred event is handled. The tests
    // run no event loop, so a closed sheet stays alive until this call.
    static void Flush() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // Runs the menu command and returns the sheet the document then holds. With a sheet already
    // open it returns that same one.
    Sheet* Open()
    {
        EXPECT_TRUE(doc.OnCommand(kCmdGlobalConditions));
        return dynamic_cast<Sheet*>(doc.GetToolWindow(EDocTool::kGlobalConditions));
    }
    // Switches as a click on the tab would, so the page being left may show a question or refuse.
    // Use it where the switch must succeed; the expectation reports a page that did not come up.
    static CGSPageBase& Show(Sheet& sheet, int index)
    {
        sheet.GetTabWidget()->setCurrentIndex(index);
        EXPECT_EQ(sheet.GetActiveIndex(), index) << "page " << index << " was not shown";
        return *static_cast<CGSPageBase*>(sheet.GetPage(index));
    }
    static QWidget* Focused(const Sheet& sheet) { return sheet.focusWidget(); }
    // Reads the value through a handle filled in by the properties. A component without an initial
    // temperature gives -1, which no temperature in kelvin can equal.
    static double InitialTemperature(CCompObj* comp)
    {
        fx::RefPtr<IScalarProp> handle;
        return comp->GetProps()->GetInitialTemperatureProp(handle) && handle ? handle->GetValue() : -1;
    }

    CSheetTestApp app;
    CScriptedModalRunner runner;
    CTestPrompt prompt;
    CFernixDoc doc;
};

} // namespace

TEST_F(GlobalSettingsSheet, StartsOnTheLastPageOrTheOneAskedForAndASecondCommandBringsItForward)
{
    struct
    {
        int lastPage;
        int request;
        // A request wins over the last page, even a request for page 0: last 3 with request 0
        // opens page 0, while last 3 with -1 opens page 3.
        int expected;
    } const cases[] = {{0, -1, 0}, {3, -1, 3}, {3, 0, 0}, {0, 3, 3}, {4, 2, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "last " << c.lastPage << ", request " << c.request);
        Sheet::SetLastPage(c.lastPage);
        GlobalSettingsSheetStartPage() = c.request;
        Sheet* sheet = Open();
        ASSERT_NE(sheet, nullptr);
        EXPECT_EQ(sheet->GetActiveIndex(), c.expected);
        EXPECT_EQ(GlobalSettingsSheetStartPage(), -1) << "a request is used once";
        EXPECT_EQ(sheet->windowTitle(), "Global Settings");
        // Asks for visibility relative to the sheet, so the answer does not depend on the sheet
        // being on screen.
        EXPECT_FALSE(sheet->GetDlgItem(CPropertySheet::kApply)->isVisibleTo(sheet));
        QTest::mouseClick(sheet->GetDlgItemAs<QAbstractButton>(IDC_CANCEL), Qt::LeftButton);
        // The closed sheet has to be gone before the next round, or the command would bring the
        // old one forward instead of opening a new one.
        Flush();
        EXPECT_EQ(doc.GetToolWindow(EDocTool::kGlobalConditions), nullptr);
    }
    // Closed on the Heat Transfer page, the next sheet starts there.
    Sheet* sheet = Open();
    Show(*sheet, Sheet::kHeatPage);
    // Cancel remembers the page too, not just OK.
    sheet->OnCancel();
    Flush();
    EXPECT_EQ(Open()->GetActiveIndex(), Sheet::kHeatPage);
    // A second command: the same sheet, at the page the objects manager asked for.
    Sheet* first = dynamic_cast<Sheet*>(doc.GetToolWindow(EDocTool::kGlobalConditions));
    GlobalSettingsSheetStartPage() = 1;
    EXPECT_EQ(Open(), first);
    EXPECT_EQ(first->GetActiveIndex(), 1);
    first->OnCancel();
}

TEST_F(GlobalSettingsSheet, EveryFieldTypedInOtherUnitsIsStoredInSI)
{
    // The units are switched before the sheet opens, so that the fields are shown and read in
    // them. Each choice is put back when the test ends.
    CUnitChoice celsius(CUnitsTable::qTemperature, 1);
    CUnitChoice atm(CUnitsTable::qPressure, 6);
    CUnitChoice feet(CUnitsTable::qAcceleration, 1);
    CUnitChoice rad(CUnitsTable::qAngle, 1);
    CUnitChoice km(CUnitsTable::qLength, 3);
    CUnitChoice btu(CUnitsTable::qHeatCapacity, 1);
    Settings().m_nTurbulenceModel = CGlobalSettings::kTurbEddyWallFunctions;
    Settings().m_nMediumKind = CGlobalSettings::kMediumGas;
    // Set beforehand because the patch size fields are enabled for the Advanced model and disabled
    // for the others tested.
    Settings().m_nRadiationModel = CGlobalSettings::kRadiationAdvanced;
    // Patch sizes are typed as lengths but stored as fractions of the model's extent: 0.0001 km is
    // 0.1 m, stored as 0.1 / extent.
    const double extent = doc.GetModelData().GetExtent();
    const double foot = 0.3048;
    using Get = std::function<double(CFernixDoc&)>;
    enum EWhere { kPage, kGas, kLiquid };
    // One row for each field: where it is, what is typed, how to read the stored value, and that
    // value in SI. The getter takes the document so that it reads the settings as they are after
    // OK.
    struct TField
    {
        int page;
        EWhere where;
        int id;
        const char* text;
        Get stored;
        double expected;
    };
    // Rows stay grouped by page. Going back to page 0 would leave it a second time and ask the
    // temperature question again, for which no answer is queued. The pressure row types a product,
    // since fields accept expressions: 0.5*2 is 1 atm, or 101325 Pa.
    const TField fields[] = {
        {0, kPage, CGSEnvPage::kTemperature, "25", [](CFernixDoc& d) { return d.GetGlobalSettings()->m_dRefTemperature; }, 298.15},
        {0, kPage, CGSEnvPage::kPressure, "0.5*2", [](CFernixDoc& d) { return d.GetGlobalSettings()->m_dRefPressure; }, 101325},
        {0, kPage, CGSEnvPage::kGravityX, "1", [](CFernixDoc& d) { return d.GetGlobalSettings()->m_gravity.x; }, foot},
        {0, kPage, CGSEnvPage::kGravityY, "-10", [](CFernixDoc& d) { return d.GetGlobalSettings()->m_gravity.y; }, -10 * foot},
        {0, kPage, CGSEnvPage::kGravityZ, "2", [](CFernixDoc& d) { return d.GetGlobalSettings()->m_gravity.z; }, 2 * foot},
        {1, kGas, CGSPage_Gas::kMolecularMass, "30", [](CFernixDoc& d) { return d.GetGlobalSettings()->m_dGasMolarMass; }, 30},
        {1, kGas, CGSPage_Gas::kHeatCapacity, "0.25", [](CFernixDoc& d) { return d.GetGlobalSettings()->m_dGasHeatCapacity; }, 0.25 * 4186.8},
        {1, kGas, CGSPage_Gas::kCollisionDiameter, "3.5", [](CFernixDoc& d) { return d.GetGlobalSettings()->m_dGasSigma; }, 3.5},
        {1, kGas, CGSPage_Gas::kCharacteristicEnergy, "80", [](CFernixDoc& d) { return d.GetGlobalSettings()->m_dGasEpsilonK; }, 80},
        {1, kGas, CGSPage_Gas::kHumidity, "40", [](CFernixDoc& d) { return d.GetGlobalSettings()->m_dRelativeHumidity; }, 40},
        {1, kLiquid, CGSPage_Liquid::kHeatCapacity, "0.5", [](CFernixDoc& d) { return d.GetGlobalSettings()->m_dLiquidHeatCapacity; }, 0.5 * 4186.8},
        {1, kLiquid, CGSPage_Liquid::kConductivity, "0.5", [](CFernixDoc& d) { return d.GetGlobalSettings()->m_dFluidConductivity; }, 0.5},
        {1, kLiquid, CGSPage_Liquid::kViscosity, "0.002", [](CFernixDoc& d) { return d.GetGlobalSettings()->m_viscosity.GetValue(); }, 0.002},
        {1, kLiquid, CGSPage_Liquid::kDensity, "990", [](CFernixDoc& d) { return d.GetGlobalSettings()->m_density.GetValue(); }, 990},
        {2, kPage, CGSFlowPage::kPrandtl, "0.85", [](CFernixDoc& d) { return d.GetGlobalSettings()->m_dTurbulentPrandtl; }, 0.85},
        {2, kPage, CGSFlowPage::kLevel, "0.002", [](CFernixDoc& d) { return d.GetGlobalSettings()->m_dTurbulenceLevel; }, 0.002},
        {2, kPage, CGSFlowPage::kUnderrelaxation, "0.4", [](CFernixDoc& d) { return d.GetGlobalSettings()->m_dUnderrelaxation; }, 0.4},
        {3, kPage, CGSHeatPage::kInteriorPatch, "0.0001", [](CFernixDoc& d) { return d.GetGlobalSettings()->m_dInteriorPatchSize; }, 0.1 / extent},
        {3, kPage, CGSHeatPage::kEnclosurePatch, "0.0002", [](CFernixDoc& d) { return d.GetGlobalSettings()->m_dEnclosurePatchSize; }, 0.2 / extent},
        {3, kPage, CGSHeatPage::kComponentPercent, "5", [](CFernixDoc& d) { return d.GetGlobalSettings()->m_dMinComponentSize; }, 0.05},
        {3, kPage, CGSHeatPage::kElevation, "0.5", [](CFernixDoc& d) { return d.GetGlobalSettings()->m_dSunElevation; }, 0.5},
        {3, kPage, CGSHeatPage::kAzimuth, "-1", [](CFernixDoc& d) { return d.GetGlobalSettings()->m_dSunAzimuth; }, -1},
        {3, kPage, CGSHeatPage::kFlux, "900", [](CFernixDoc& d) { return d.GetGlobalSettings()->m_dSolarHeatFlux; }, 900},
        {4, kPage, CGSOptionsPage::kTemperature, "-50", [](CFernixDoc& d) { return d.GetSolverSettings()->m_dMinTemperature; }, 223.15},
        {4, kPage, CGSOptionsPage::kSize, "0.000002", [](CFernixDoc& d) { return d.GetProjectSettings()->GetMinObjectSize(); }, 0.002},
    };
    Sheet* sheet = Open();
    ASSERT_NE(sheet, nullptr);
    CGSMediumPage& medium = sheet->GetMediumPage();
    Show(*sheet, 3);
    // Switches the sun on, so that the elevation, azimuth and flux rows are typed into fields in
    // use; the last check reads the switch back.
    Click(sheet->GetHeatPage(), CGSHeatPage::kSolar);
    Show(*sheet, 4);
    // Gives up the default size, so that the typed 0.000002 km is stored as the user's own 0.002
    // m.
    Click(sheet->GetOptionsPage(), CGSOptionsPage::kDefaultSize);
    // Answers the question that appears when page 0 is left with 25 degrees in place of 20: the
    // initial temperatures stay as they are.
    prompt.QueueAnswer(IDNO);
    for (const TField& f : fields) {
        // Both panels of the Medium page are typed into, whichever medium shows.
        CDialogBase* target = &Show(*sheet, f.page);
        if (f.where == kGas)
            target = &medium.GetGasPanel();
        else if (f.where == kLiquid)
            target = &medium.GetLiquidPanel();
        TypeText(*target, f.id, QString::fromLatin1(f.text));
    }
    // Nothing was confirmed page by page, so this one click has to store the fields of all five
    // pages.
    Click(*sheet, IDC_OK);
    Flush();
    EXPECT_EQ(doc.GetToolWindow(EDocTool::kGlobalConditions), nullptr);
    for (const TField& f : fields) {
        // The tolerance is relative, with a tiny absolute part so that an expected value near 0
        // would not demand exact equality.
        EXPECT_NEAR(f.stored(doc), f.expected, std::abs(f.expected) * 1e-9 + 1e-15) << "field " << f.id << " = " << f.text;
    }
    EXPECT_FALSE(doc.GetProjectSettings()->IsDefaultMinObjectSize());
    EXPECT_EQ(Settings().m_bSolar, 1);
}

TEST_F(GlobalSettingsSheet, RefusedValuesKeepTheSheetOnTheirPageWithTheLimitInTheShownUnit)
{
    // Makes the temperature limit appear in the user's unit: absolute zero is quoted as -273.15.
    CUnitChoice celsius(CUnitsTable::qTemperature, 1);
    Settings().m_nTurbulenceModel = CGlobalSettings::kTurbAlgebraic;
    Settings().m_nRadiationModel = CGlobalSettings::kRadiationAdvanced;
    Settings().m_bSolar = 1;
    enum EWhere { kPage, kGas, kLiquid };
    struct
    {
        int page;
        EWhere where;
        int id;
        const char* text;
        // Part of the check: the queued text states which limit is expected and in which unit.
        // Values just past a limit, such as 1.0001 against 1, show where it lies.
        const char* message;
    } const cases[] = {
        {0, kPage, CGSEnvPage::kTemperature, "-274", "Please enter a number greater than or equal to -273.15."},
        {0, kPage, CGSEnvPage::kPressure, "0", "Please enter a number greater than 0."},
        {0, kPage, CGSEnvPage::kGravityX, "2*(", "Please enter a valid expression"},
        {1, kGas, CGSPage_Gas::kHumidity, "101", "Please enter a number less than or equal to 100."},
        {1, kLiquid, CGSPage_Liquid::kViscosity, "0", "Please enter a number greater than 0"},
        {2, kPage, CGSFlowPage::kPrandtl, "1.0001", "Please enter a number less than or equal to 1."},
        {2, kPage, CGSFlowPage::kConstantC, "0.3", "Please enter a number less than or equal to 0.26."},
        {3, kPage, CGSHeatPage::kInteriorPatch, "0", "Please enter a number greater than 0."},
        {3, kPage, CGSHeatPage::kComponentPercent, "-1", "Please enter a number greater than or equal to 0."},
        {3, kPage, CGSHeatPage::kElevation, "91", "Please enter a number less than or equal to 90."},
        {4, kPage, CGSOptionsPage::kTemperature, "-300", "Please enter a number greater than or equal to -273.15."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // A new sheet for each row, because the text refused in the row before would otherwise be
        // refused again.
        Sheet* sheet = Open();
        ASSERT_NE(sheet, nullptr);
        CDialogBase* target = &Show(*sheet, c.page);
        if (c.where == kGas)
            target = &sheet->GetMediumPage().GetGasPanel();
        else if (c.where == kLiquid)
            target = &sheet->GetMediumPage().GetLiquidPanel();
        TypeText(*target, c.id, QString::fromLatin1(c.text));
        // Queued after the typing and before OK: the message belongs to OK, not to the keystrokes.
        prompt.QueueAnswer(IDOK, QString::fromLatin1(c.message));
        Click(*sheet, IDC_OK);
        EXPECT_EQ(doc.GetToolWindow(EDocTool::kGlobalConditions), sheet) << "the sheet went";
        EXPECT_EQ(sheet->GetActiveIndex(), c.page);
        // The focus goes to the refused field, inside the gas or liquid panel where the row names
        // one.
        EXPECT_EQ(Focused(*sheet), target->GetDlgItem(c.id));
        sheet->OnCancel();
        Flush();
    }
    // After eleven refusals and cancels the stored values are still those of a new document.
    EXPECT_EQ(Settings().m_dRefTemperature, 293.15);
    EXPECT_EQ(Settings().m_dTurbulentPrandtl, 0.9);
}

TEST_F(GlobalSettingsSheet, AValueRefusedOnAPageNotShownBringsItsPageForward)
{
    // Water is chosen while the hidden gas panel holds a humidity above 100 %.
    Sheet* sheet = Open();
    CGSMediumPage& medium = static_cast<CGSMediumPage&>(Show(*sheet, 1));
    Click(medium, CGSMediumPage::kGas);
    TypeText(medium.GetGasPanel(), CGSPage_Gas::kHumidity, "120");
    Click(medium, CGSMediumPage::kWater);
    EXPECT_FALSE(medium.GetGasPanel().isVisible());
    // OK reads the gas panel although Water hides it, so its bad humidity is refused even though
    // the chosen medium does not use it.
    prompt.QueueAnswer(IDOK, "Please enter a number less than or equal to 100.");
    Click(*sheet, IDC_OK);
    ASSERT_EQ(doc.GetToolWindow(EDocTool::kGlobalConditions), sheet);
    EXPECT_EQ(sheet->GetActiveIndex(), 1);
    EXPECT_EQ(Settings().m_nMediumKind, CGlobalSettings::kMediumLiquid);
    // Refused on the Options page after the Medium page was left for it: OK brings Medium back.
    TypeText(medium.GetGasPanel(), CGSPage_Gas::kHumidity, "20");
    // The valid 20 lets the Medium page be left. The bad value is then typed while Options is
    // showing, so the refusal at OK has to find its way back to page 1.
    Show(*sheet, 4);
    TypeText(medium.GetGasPanel(), CGSPage_Gas::kHumidity, "-5");
    prompt.QueueAnswer(IDOK, "Please enter a number greater than or equal to 0.");
    Click(*sheet, IDC_OK);
    EXPECT_EQ(sheet->GetActiveIndex(), 1);
    EXPECT_EQ(Focused(*sheet), medium.GetGasPanel().GetDlgItem(CGSPage_Gas::kHumidity));
    sheet->OnCancel();
}

TEST_F(GlobalSettingsSheet, AChangedReferenceTemperatureOffersTheInitialTemperatures)
{
    CUnitChoice celsius(CUnitsTable::qTemperature, 1);
    // Looks the patch up at each call, because the Undo in the last round replaces it.
    const auto wall = [this] { return dynamic_cast<CProps_EWP*>(Comp("patch")->GetProps()); };
    ASSERT_NE(wall(), nullptr);
    // With a specified temperature the patch has a second value, beside the blocks' initial
    // temperatures, that the reset must reach.
    wall()->SetPatchType(CProps_EWP::kSpecifiedTemperature);
    const double blockBefore = InitialTemperature(Comp("block"));
    const double wallBefore = wall()->GetSpecifiedTemperature().GetValue();
    struct
    {
        int answer;
        bool leaves;
        // Cancel stays on the page, No leaves it without changing the components, and Yes leaves
        // it after setting them to the new temperature. Yes comes last because it is the round
        // that ends with OK.
        bool resets;
    } const cases[] = {{IDCANCEL, false, false}, {IDNO, true, false}, {IDYES, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        Sheet* sheet = Open();
        CGSPageBase& env = Show(*sheet, 0);
        // A change of a thousandth of a kelvin asks nothing.
        TypeText(env, CGSEnvPage::kTemperature, "20.0009");
        // Leaves the page and returns with 20.0009 typed, a difference of 0.0009 K from the stored
        // 293.15. No answer is queued, so a question here would be unexpected.
        Show(*sheet, 2);
        Show(*sheet, 0);
        TypeText(env, CGSEnvPage::kTemperature, "0");
        prompt.QueueAnswer(c.answer, LoadString(IDP_RESET_INITIAL_TEMPERATURE));
        // Switches the tab directly, since Show() would report a failure in the Cancel round,
        // where the sheet rightly stays on page 0.
        sheet->GetTabWidget()->setCurrentIndex(2);
        EXPECT_EQ(sheet->GetActiveIndex(), c.leaves ? 2 : 0);
        if (!c.leaves) {
            EXPECT_EQ(Focused(*sheet), env.GetDlgItem(CGSEnvPage::kTemperature));
        }
        // The typed 0 degrees Celsius is 273.15 K.
        const double expected = c.resets ? 273.15 : blockBefore;
        EXPECT_DOUBLE_EQ(InitialTemperature(Comp("block")), expected);
        EXPECT_DOUBLE_EQ(InitialTemperature(Comp("inner")), expected) << "the walk goes into groups";
        EXPECT_DOUBLE_EQ(wall()->GetSpecifiedTemperature().GetValue(), c.resets ? 273.15 : wallBefore);
        if (c.answer == IDNO) {
            // Not answered for good: leaving the page again asks again.
            prompt.QueueAnswer(IDNO);
            Show(*sheet, 0);
            Show(*sheet, 2);
        }
        if (c.resets) {
            // Answered once: OK asks no more; the session with its reset is one undo step.
            Click(*sheet, IDC_OK);
            Flush();
            EXPECT_DOUBLE_EQ(Settings().m_dRefTemperature, 273.15);
            EXPECT_EQ(UndoSteps(), 1);
            // The components and the settings come back together: the reset made while leaving the
            // page belongs to the same step as OK.
            doc.OnEditUndo();
            EXPECT_DOUBLE_EQ(InitialTemperature(Comp("block")), blockBefore);
            EXPECT_DOUBLE_EQ(Settings().m_dRefTemperature, 293.15);
        } else {
            sheet->OnCancel();
            Flush();
            // Brings the undo position back to 0, so that the Yes round can expect exactly one
            // step.
            doc.ResetUndoStore();
        }
    }
}

TEST_F(GlobalSettingsSheet, TheAltitudeSetsThePressureAsItIsTypedAndCancelKeepsIt)
{
    CUnitChoice metres(CUnitsTable::qLength, 2);
    Sheet* sheet = Open();
    CGSPageBase& env = Show(*sheet, 0);
    EXPECT_FALSE(IsDlgItemEnabled(&env, CGSEnvPage::kAltitude));
    Click(env, CGSEnvPage::kPressureFromAltitude);
    EXPECT_TRUE(IsDlgItemEnabled(&env, CGSEnvPage::kAltitude));
    EXPECT_FALSE(IsDlgItemEnabled(&env, CGSEnvPage::kPressure));
    // Up to and including 11000 m the pressure follows a power law. At 11000 the temperature term
    // is 288.15 - 71.489 = 216.661, which gives about 22633 Pa.
    const double below = 101325.0 * std::pow((288.15 - 0.006499 * 11000) / 288.15, 5.256616);
    // Beyond 11000 m it falls exponentially with the height above that level. For 11001 the height
    // is 1 m, so the exponent is the bare coefficient and the pressure about 22629 Pa.
    const double above = 22632.8 * std::exp(-0.0001576812);
    // Typed key by key: past 25000 m the pressure stays what the keystroke before ("3000") gave.
    const double at3000 = 101325.0 * std::pow((288.15 - 0.006499 * 3000) / 288.15, 5.256616);
    struct
    {
        const char* altitude;
        double pressure;
    } const steps[] = {{"11000", below}, {"11001", above}, {"30000", at3000}};
    for (const auto& step : steps) {
        TypeText(env, CGSEnvPage::kAltitude, QString::fromLatin1(step.altitude));
        // Read while the sheet is still open: the settings themselves change with the typing, not
        // at OK.
        EXPECT_DOUBLE_EQ(Settings().m_dRefPressure, step.pressure) << step.altitude;
        double shown = 0;
        ASSERT_TRUE(GetDlgItemNumber(&env, CGSEnvPage::kPressure, &shown));
        EXPECT_NEAR(shown, step.pressure, 1e-9) << "all fifteen digits are shown";
    }
    // These live changes survive Cancel, unlike the sun's. The document is therefore marked as
    // modified, the hint is sent, and one undo step is there to take them back.
    sheet->OnCancel();
    Flush();
    // The altitude is stored as typed, even though the pressure beside it still belongs to 3000 m.
    EXPECT_EQ(Settings().m_dAltitude, 30000.0);
    // The model check that follows the sheet keeps seven digits of the pressure.
    EXPECT_NEAR(Settings().m_dRefPressure, at3000, 0.01);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(app.Count(kHintApplied), 1);
    EXPECT_EQ(UndoSteps(), 1);
    doc.OnEditUndo();
    EXPECT_EQ(doc.GetGlobalSettings()->m_dAltitude, 0.0);
    EXPECT_EQ(doc.GetGlobalSettings()->m_dRefPressure, 101325.0);
}

TEST_F(GlobalSettingsSheet, AVacuumSwitchesTheFlowPageOffAndItsFlowIsStoredOff)
{
    // Walks the page's list of control ids up to its negative end mark and reports whether each
    // has the wanted state. A single control that differs makes the answer false.
    const auto allFlowControls = [](CDialogBase& flow, bool enabled) {
        for (const int* id = CGSFlowPage::kFlowControls; *id >= 0; ++id)
            if (IsDlgItemEnabled(&flow, *id) != enabled)
                return false;
        return true;
    };
    // Chosen before the Flow page was shown: it opens with every control off.
    Sheet* sheet = Open();
    Click(Show(*sheet, 1), CGSMediumPage::kVacuum);
    CGSPageBase& flow = Show(*sheet, 2);
    EXPECT_TRUE(allFlowControls(flow, false));
    // And after: Gas switches every one of them on again, Vacuum off.
    Click(Show(*sheet, 1), CGSMediumPage::kGas);
    EXPECT_TRUE(allFlowControls(flow, true));
    // The Flow page exists by now, so this checks that an open page follows the medium; the first
    // part checked a page created after the choice.
    Click(sheet->GetMediumPage(), CGSMediumPage::kVacuum);
    EXPECT_TRUE(allFlowControls(flow, false));
    Click(*sheet, IDC_OK);
    Flush();
    EXPECT_EQ(Settings().m_nMediumKind, CGlobalSettings::kMediumVacuum);
    // A vacuum has no flow, so OK stores it as off although nobody touched the Flow page's own
    // buttons.
    EXPECT_EQ(Settings().m_bFlow, 0);
}

TEST_F(GlobalSettingsSheet, OkOnTheFlowPageAfterVacuumToGasStoresTheFlowShown)
{
    // Starts from the stored state that a vacuum leaves behind, with the flow off, so a stale 0
    // would show up in the checks at the end.
    Settings().m_nMediumKind = CGlobalSettings::kMediumVacuum;
    Settings().m_bFlow = 0;
    Sheet* sheet = Open();
    Click(Show(*sheet, 1), CGSMediumPage::kGas);
    CGSPageBase& flow = Show(*sheet, 2);
    Click(flow, CGSFlowPage::kTurbulent);
    Click(*sheet, IDC_OK);
    Flush();
    EXPECT_EQ(Settings().m_nMediumKind, CGlobalSettings::kMediumGas);
    // The flow was not clicked on its own: choosing Gas and then Turbulent is enough for OK to
    // store both flags as on.
    EXPECT_EQ(Settings().m_bFlow, 1);
    EXPECT_EQ(Settings().m_bTurbulent, 1);
}

TEST_F(GlobalSettingsSheet, TheTurbulenceLevelFieldFollowsTheModelAndOnlyTurbulentFlowIsChecked)
{
    // The differential model has its own level, and the other models share the second one. Two
    // different numbers show which of them the field is displaying.
    Settings().m_dTurbulenceLevelDiff = 0.02;
    Settings().m_dTurbulenceLevel = 0.003;
    Sheet* sheet = Open();
    CGSPageBase& flow = Show(*sheet, 2);
    auto* combo = flow.GetDlgItemAs<QComboBox>(CGSFlowPage::kModel);
    // Qt sends activated for a user's choice but not for setCurrentIndex, so the signal is sent by
    // hand to let the page react.
    const auto choose = [combo](int model) {
        combo->setCurrentIndex(model);
        emit combo->activated(model);
    };
    ASSERT_EQ(combo->count(), 6);
    EXPECT_EQ(combo->itemText(4), "Spalart-Allmaras without wall functions");
    EXPECT_EQ(flow.GetDlgItemText(CGSFlowPage::kLevel), "0.003");
    TypeText(flow, CGSFlowPage::kLevel, "0.5");
    choose(CGlobalSettings::kTurbDifferential);
    EXPECT_EQ(flow.GetDlgItemText(CGSFlowPage::kLevel), "0.02") << "typed text of the other model is dropped";
    const auto levelUnit = [&flow] {
        return flow.GetDlgItemAs<CUnitLabel>(CGSFlowPage::kLevelLabel)->GetUnitText();
    };
    EXPECT_EQ(levelUnit(), "") << "a plain level has no unit";
    EXPECT_FALSE(IsDlgItemVisible(&flow, CGSFlowPage::kConstantC));
    // This model uses the shared level, which here is a viscosity and so has a unit. The limited
    // set of extra fields shown also depends on the model.
    choose(CGlobalSettings::kTurbEddyNoWallFunctions);
    EXPECT_EQ(levelUnit(), "m^2/sec");
    EXPECT_TRUE(IsDlgItemVisible(&flow, CGSFlowPage::kUnderrelaxation));
    EXPECT_FALSE(IsDlgItemVisible(&flow, CGSFlowPage::kNegativeLimit));
    // Laminar: bad turbulence values are stored as they are.
    TypeText(flow, CGSFlowPage::kUnderrelaxation, "7");
    Click(flow, CGSFlowPage::kLaminar);
    EXPECT_FALSE(IsDlgItemEnabled(&flow, CGSFlowPage::kModel));
    Click(*sheet, IDC_OK);
    Flush();
    EXPECT_EQ(Settings().m_bFlow, 1);
    EXPECT_EQ(Settings().m_bTurbulent, 0);
    EXPECT_EQ(Settings().m_nTurbulenceModel, CGlobalSettings::kTurbEddyNoWallFunctions);
    // An underrelaxation of 7 is stored without a message, because the turbulence fields are not
    // checked for laminar flow.
    EXPECT_EQ(Settings().m_dUnderrelaxation, 7.0);
    EXPECT_EQ(Settings().m_dTurbulenceLevelDiff, 0.02);
    // The 0.5 typed before the model changed has left no trace: both levels are as they were at
    // the start.
    EXPECT_EQ(Settings().m_dTurbulenceLevel, 0.003);
}

TEST_F(GlobalSettingsSheet, FastRadiationRuledOutByTheZonesSnapsBack)
{
    // Two groups, each with its own grid and a block inside, are enough to make the Fast model
    // unavailable; the assertion below confirms it before the sheet is tried.
    for (const char* name : {"zone a", "zone b"}) {
        CGroupObj* zone = AddGroup(Interior(), name);
        zone->CreateObjectGrid(0);
        AddComp(zone, kKindSBL, "core", {0.6, 0.6, 0.6}, {0.1, 0.1, 0.1});
    }
    doc.NotifyUpdate(nullptr, kHintTreeStructure);
    ASSERT_TRUE(CGSHeatPage::IsFastUnavailable(doc));
    // Stored directly, to stand for a document whose zones were added after Fast had been chosen.
    Settings().m_nRadiationModel = CGlobalSettings::kRadiationFast;
    Sheet* sheet = Open();
    CGSHeatPage& heat = static_cast<CGSHeatPage&>(Show(*sheet, 3));
    QComboBox* combo = heat.GetRadiationCombo();
    EXPECT_EQ(combo->currentIndex(), CGSHeatPage::kRadiationAdvancedItem) << "a stored Fast opens on Advanced";
    // Tried from two entries, to show that the box returns to the one chosen before and not to a
    // fixed one.
    for (const int from : {CGSHeatPage::kRadiationAdvancedItem, CGSHeatPage::kRadiationNone}) {
        combo->setCurrentIndex(from);
        emit combo->activated(from);
        combo->setCurrentIndex(CGSHeatPage::kRadiationFastItem);
        emit combo->activated(CGSHeatPage::kRadiationFastItem);
        EXPECT_EQ(combo->currentIndex(), from);
    }
    // The patch sizes are for the Advanced model only.
    EXPECT_FALSE(IsDlgItemEnabled(&heat, CGSHeatPage::kInteriorPatch));
    sheet->OnCancel();
}

TEST_F(GlobalSettingsSheet, TheSunFollowsTheSlidersLiveAndCancelPutsItBack)
{
    CUnitChoice rad(CUnitsTable::qAngle, 1);
    Settings().m_bSolar = 1;
    // Computed before the direction is copied, so that the copy matches the stored angles and can
    // be compared after Cancel.
    Settings().UpdateSolarDirection();
    const TPoint3d before = Settings().GetSolarDirection();
    Sheet* sheet = Open();
    CGSHeatPage& heat = static_cast<CGSHeatPage&>(Show(*sheet, 3));
    // The sliders count whole degrees. Elevation pi/4 is 45, and azimuth runs from -180 to 180 but
    // is shifted by 180, so a stored 0 stands at 180.
    EXPECT_EQ(heat.GetElevationSlider()->value(), 45);
    EXPECT_EQ(heat.GetAzimuthSlider()->value(), 180);
    app.hints.clear();
    heat.GetElevationSlider()->setValue(90);
    heat.GetAzimuthSlider()->setValue(360);
    // The slider's ends give exactly the limits: 90 is pi/2, and 360 - 180 is 180 degrees, or pi.
    EXPECT_EQ(Settings().m_dSunElevation, kPi / 2);
    EXPECT_EQ(Settings().m_dSunAzimuth, kPi);
    // One hint for each of the two slider moves, so the view can follow the sun while the sheet is
    // open.
    EXPECT_EQ(app.Count(0x1), 2);
    // Cancel restores both angles and the direction computed from them, although the moves had
    // already changed the settings.
    sheet->OnCancel();
    Flush();
    EXPECT_EQ(Settings().m_dSunElevation, kPi / 4);
    EXPECT_EQ(Settings().m_dSunAzimuth, 0.0);
    EXPECT_EQ(Settings().GetSolarDirection().y, before.y);
    EXPECT_EQ(Settings().GetSolarDirection().x, before.x);
}

TEST_F(GlobalSettingsSheet, TheSlidersEndsAreAcceptedAsTheLimitsAtOk)
{
    // In radians pi/2 shows as 1.5708, past the limit if it were read back as typed.
    CUnitChoice rad(CUnitsTable::qAngle, 1);
    Settings().m_bSolar = 1;
    Sheet* sheet = Open();
    CGSHeatPage& heat = static_cast<CGSHeatPage&>(Show(*sheet, 3));
    heat.GetElevationSlider()->setValue(90);
    heat.GetAzimuthSlider()->setValue(0);
    // The shown text is rounded up: 1.5708 is more than pi/2, which is about 1.570796. OK must
    // therefore use the exact value from the slider and not the text.
    EXPECT_EQ(heat.GetDlgItemText(CGSHeatPage::kElevation), "1.5708");
    Click(*sheet, IDC_OK);
    Flush();
    EXPECT_EQ(doc.GetToolWindow(EDocTool::kGlobalConditions), nullptr);
    EXPECT_EQ(Settings().m_dSunElevation, kPi / 2);
    EXPECT_EQ(Settings().m_dSunAzimuth, -kPi);
    // Typed, the exact value moves the slider to its end.
    sheet = Open();
    CGSHeatPage& again = static_cast<CGSHeatPage&>(Show(*sheet, 3));
    // Given with enough digits to equal pi/2 as a double, so it passes the limit check that 1.5708
    // would fail.
    TypeText(again, CGSHeatPage::kElevation, "1.5707963267948966");
    EXPECT_EQ(again.GetElevationSlider()->value(), 90);
    sheet->OnCancel();
}

TEST_F(GlobalSettingsSheet, OneUndoPutsEveryFieldBackAfterOk)
{
    // Taken before the sheet opens and compared at the end, so a change left behind in any
    // serialized field would show, not just in those edited here.
    const QByteArray before = StoreBytesOf(Settings());
    Sheet* sheet = Open();
    TypeText(Show(*sheet, 0), CGSEnvPage::kGravityY, "-3");
    Click(Show(*sheet, 1), CGSMediumPage::kWater);
    Click(Show(*sheet, 2), CGSFlowPage::kNoFlow);
    CGSPageBase& heat = Show(*sheet, 3);
    Click(heat, CGSHeatPage::kSolar);
    TypeText(heat, CGSHeatPage::kFlux, "700");
    // Clears the hints sent while the pages were being edited, so that the count covers OK alone.
    app.hints.clear();
    Click(*sheet, IDC_OK);
    Flush();
    EXPECT_EQ(app.Count(kHintApplied), 1);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(Settings().m_gravity.y, -3.0);
    EXPECT_EQ(Settings().m_nMediumKind, CGlobalSettings::kMediumWater);
    EXPECT_EQ(Settings().m_bFlow, 0);
    EXPECT_EQ(Settings().m_dSolarHeatFlux, 700.0);
    // The sun follows the new gravity.
    EXPECT_NE(Settings().GetSolarDirection().y, 0.0);
    // The edits on four pages make a single step.
    EXPECT_EQ(UndoSteps(), 1);
    doc.OnEditUndo();
    EXPECT_EQ(StoreBytesOf(*doc.GetGlobalSettings()), before);
}

TEST_F(GlobalSettingsSheet, TheSizeRowIsRevealedByCtrlShiftHAndTheDefaultSizeIsShown)
{
    CUnitChoice metres(CUnitsTable::qLength, 2);
    Sheet* sheet = Open();
    CGSPageBase& options = Show(*sheet, 4);
    // Key presses need a visible window, so the sheet is put on screen before the shortcut is
    // sent.
    sheet->show();
    EXPECT_FALSE(IsDlgItemVisible(&options, CGSOptionsPage::kSize));
    FocusDlgItem(&options, CGSOptionsPage::kTemperature);
    // Sent to the temperature field, not to the page: the shortcut has to work while a child
    // control has the focus. A second press hides the row again.
    QTest::keyClick(options.GetDlgItem(CGSOptionsPage::kTemperature), Qt::Key_H,
                    Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(IsDlgItemVisible(&options, CGSOptionsPage::kSize));
    EXPECT_FALSE(IsDlgItemEnabled(&options, CGSOptionsPage::kSize)) << "the default size is in use";
    // Unticking the default enables a user size and starts it from the default value, 0.001 m.
    Click(options, CGSOptionsPage::kDefaultSize);
    EXPECT_EQ(options.GetDlgItemText(CGSOptionsPage::kSize), "0.001");
    QTest::keyClick(options.GetDlgItem(CGSOptionsPage::kTemperature), Qt::Key_H,
                    Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_FALSE(IsDlgItemVisible(&options, CGSOptionsPage::kSize));
    // OK reads the row even while it is hidden, so the choice made when it was visible is stored.
    Click(*sheet, IDC_OK);
    Flush();
    EXPECT_FALSE(doc.GetProjectSettings()->IsDefaultMinObjectSize()) << "a user size, hidden or not";
    EXPECT_EQ(doc.GetProjectSettings()->GetMinObjectSize(), 0.001);
}

TEST_F(GlobalSettingsSheet, TheMaterialsButtonsTakeWhatTheChosenMaterialHas)
{
    Sheet* sheet = Open();
    CGSMediumPage& medium = static_cast<CGSMediumPage&>(Show(*sheet, 1));
    CGSPage_Gas& gas = medium.GetGasPanel();
    const QString massBefore = gas.GetDlgItemText(CGSPage_Gas::kMolecularMass);
    // Cancelled: nothing changes.
    Click(gas, CGSPage_Gas::kMaterials);
    // No pick function is set yet, so the app returned null, as a cancelled choice does.
    EXPECT_EQ(app.picks, 1);
    EXPECT_EQ(app.lastMask, 31u);
    EXPECT_EQ(gas.GetDlgItemText(CGSPage_Gas::kMolecularMass), massBefore);
    CMaterialGas helium;
    // The last value is left unset on purpose: the field for the characteristic energy must then
    // keep its 78.6 while the others are replaced.
    helium.Init(nullptr, 4.0026, 5193, 1, 2.551, kMaterialUnset);
    // Holds a reference to a material on the test's stack, so it may be called only while the test
    // body runs.
    app.pick = [&helium](const CMaterialObj* probe) {
        EXPECT_NE(dynamic_cast<const CMaterialGas*>(probe), nullptr);
        return &helium;
    };
    Click(gas, CGSPage_Gas::kMaterials);
    EXPECT_EQ(gas.GetDlgItemText(CGSPage_Gas::kMolecularMass), "4.0026");
    EXPECT_EQ(gas.GetDlgItemText(CGSPage_Gas::kCharacteristicEnergy), "78.6") << "a value the material lacks stays";
    EXPECT_TRUE(gas.GetDlgItemAs<QAbstractButton>(CGSPage_Gas::kMonatomic)->isChecked());
    CMaterialLiquid oil;
    oil.Init(nullptr, 0.15, 870, 1900, 0.03, kMaterialUnset);
    app.pick = [&oil](const CMaterialObj*) { return &oil; };
    CGSPage_Liquid& liquid = medium.GetLiquidPanel();
    Click(liquid, CGSPage_Liquid::kMaterials);
    // The liquid button asks with a smaller mask than the gas button, 7 against 31.
    EXPECT_EQ(app.lastMask, 7u);
    Click(*sheet, IDC_OK);
    Flush();
    EXPECT_EQ(Settings().m_dGasMolarMass, 4.0026);
    EXPECT_EQ(Settings().m_bMonatomicGas, 1);
    EXPECT_EQ(Settings().m_dFluidConductivity, 0.15);
    EXPECT_EQ(Settings().m_density.GetValue(), 870.0);
    EXPECT_EQ(Settings().m_viscosity.GetValue(), 0.03);
    // The material brings a constant viscosity, so the property must not be left as a function.
    EXPECT_FALSE(Settings().m_viscosity.IsFunction());
}

TEST_F(GlobalSettingsSheet, AUnitSwitchedOnALabelKeepsWhatWasTyped)
{
    Sheet* sheet = Open();
    CGSPageBase& env = Show(*sheet, 0);
    TypeText(env, CGSEnvPage::kGravityY, "-5");
    CGSPageBase& options = Show(*sheet, 4);
    TypeText(options, CGSOptionsPage::kTemperature, "250");
    CUnitsQuantity* temperature = GetAppFacade().GetUnitsTable()->GetQuantity(CUnitsTable::qTemperature);
    const int previous = temperature->GetCurrentIndex();
    // The sheet reads its fields in the old unit here, the unit changes, and OnUnitChanged writes
    // them back in the new one. So 250 K becomes -23.15 degrees; without this call the typed 250
    // would be lost or misread.
    sheet->OnUnitChanging();
    temperature->SetCurrentIndex(1);
    sheet->OnUnitChanged();
    EXPECT_EQ(options.GetDlgItemText(CGSOptionsPage::kTemperature), "-23.15");
    // Typed on a page that is no longer showing, and in a quantity whose unit did not change: the
    // text must survive. The temperature on the same page was not typed, yet it follows to 20.
    EXPECT_EQ(env.GetDlgItemText(CGSEnvPage::kGravityY), "-5");
    EXPECT_EQ(env.GetDlgItemText(CGSEnvPage::kTemperature), "20");
    EXPECT_EQ(options.GetDlgItemAs<CUnitLabel>(CGSOptionsPage::kTemperatureLabel)->GetUnitText(),
              temperature->GetUnit(1)->m_name);
    // Put back by hand, because the switch had to happen between the two calls above and not for
    // the whole test.
    temperature->SetCurrentIndex(previous);
    sheet->OnCancel();
}

TEST_F(GlobalSettingsSheet, StoredChoicesOutsideTheListsOpenOnTheFirstEntryWhichOkStores)
{
    // Values with no entry in either list: the model box has six, so 9 cannot be selected.
    Settings().m_nMediumKind = 7;
    Settings().m_nTurbulenceModel = 9;
    Sheet* sheet = Open();
    CGSPageBase& medium = Show(*sheet, 1);
    EXPECT_EQ(GetRadioGroupIndex(&medium, CGSMediumPage::kGas), 0);
    CGSPageBase& flow = Show(*sheet, 2);
    EXPECT_EQ(flow.GetDlgItemAs<QComboBox>(CGSFlowPage::kModel)->currentIndex(), 0);
    // What the pages show is what gets stored, so OK replaces the unknown numbers with the first
    // entries.
    Click(*sheet, IDC_OK);
    Flush();
    EXPECT_EQ(Settings().m_nMediumKind, CGlobalSettings::kMediumGas);
    EXPECT_EQ(Settings().m_nTurbulenceModel, CGlobalSettings::kTurbAlgebraic);
}

TEST_F(GlobalSettingsSheet, TheLivePreviewTakesWhatReadsWithoutAMessage)
{
    Settings().m_bSolar = 1;
    Sheet* sheet = Open();
    CGSHeatPage& heat = static_cast<CGSHeatPage&>(Show(*sheet, 3));
    TypeText(heat, CGSHeatPage::kAzimuth, "east");
    // Neither text can be read as a number. At OK this would be refused with a message, but a
    // preview has to pass over it quietly.
    TypeText(heat, CGSHeatPage::kFlux, "-");
    // No message box is scripted: a slider step with unreadable fields shows none.
    heat.GetElevationSlider()->setValue(30);
    // The readable elevation is taken, 30 degrees being pi/6, while the unreadable azimuth leaves
    // the stored 0 alone.
    EXPECT_DOUBLE_EQ(Settings().m_dSunElevation, kPi / 6);
    EXPECT_EQ(Settings().m_dSunAzimuth, 0.0);
    sheet->OnCancel();
}
