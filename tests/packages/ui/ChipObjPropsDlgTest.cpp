// "IC Package" on a package made by its insert command: the BGA's pages shown, a switch to DIP
// giving a DIP layout with the DIP pages' values, Apply then Cancel giving the package back, the
// name refused as Rename refuses it, and OK keeping one undo step.
#include "../../parametric/ui/ParametricDialogTestSupport.h"

#include "common/TestPrompt.h"
#include "dialogs/kinds/KindPropDlgBase.h"
#include "model/kinds/Props_SBL.h"
#include "foundation/UnitsTable.h"
#include "foundation/ui/DlgItems.h"
#include "model/tree/ContainerObj.h"
#include "model/tree/NodeTree.h"
#include "model/tree/PackageObj.h"
#include "packages/ChipObj.h"
#include "packages/ChipObjLayout_Bga.h"
#include "packages/ChipObjLayout_Dip.h"
#include "packages/ChipsManager.h"
#include "packages/PackagesServices.h"
#include "packages/ui/ChipObjPropsDlg.h"
#include "packages/ui/ChipPropsTabs_Bga.h"
#include "packages/ui/ChipPropsTabs_Dip.h"
#include "packages/ui/ChipsLibDlg.h"
#include "platform/CommandIds.h"
#include "platform/StringIds.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QTreeWidget>

#include <functional>
#include <memory>
#include <vector>

using namespace fxtest;

namespace chip_obj_props_dlg_test {

// Each test gets a BGA package inserted by the fixture, opens the properties dialog on it, acts
// through the dialog's fields and buttons, and then reads the object's layout, name or parts. A
// child dialog or message box that a click brings up is answered by something queued before that
// click. Once the dialog has closed, tests call FlushDeletes and no longer use the dialog pointer,
// and after OK, Cancel or undo many look the package up again with LastTopObject, since the layout
// or the object in the tree may have changed by then.
class ChipObjPropsDlgTest : public ParametricDialogTest
{
protected:
    // The insert runs before each test body, so bga is set by the time a snapshot is taken or a
    // dialog opened. The first test is the one that asserts the insert gave an object.
    ChipObjPropsDlgTest() : bga(Insert(ID_INSERT_BGA)) {}
    // The type constant is used directly as the row, so the combo's rows must stay in the order of
    // the package type constants.
    void ChooseType(CChipObjPropsDlg& d, int type)
    {
        ChooseComboRow(*d.GetDlgItemAs<QComboBox>(CChipObjPropsDlg::kType), type);
    }
    // "Edit..." on the BGA's mold page, its dialog writing conductivity k into what it edits (as
    // its OK would) and then cancelled; answers what it edited.
    CModelProps* EditMoldConductivity(CChipObjPropsDlg& d, double k)
    {
        // The static_cast is unchecked: the dialog must be showing the BGA pages when this helper
        // is called, so call it before any switch to another type.
        auto& tabs = static_cast<CChipPropsTabs_Bga&>(*d.GetCurrentTabs());
        tabs.SelectPage(CChipPropsTabs_Bga::kMold);
        // Stays null if the queued dialog does not run, which lets a caller tell a click that
        // opened nothing from an edit.
        CModelProps* edited = nullptr;
        // Queued ahead of the click because the click is what runs the child dialog. The local is
        // captured by reference, so the callback has to run before this function returns.
        runner.QueueDialog([&edited, k](CDialogBase& kind) {
            // A cast to a reference throws if some other dialog opens here, so a wrong dialog ends
            // the test instead of being edited.
            edited = dynamic_cast<CKindPropDlgBase&>(kind).GetProps();
            // Properties of another kind are left as they are, but their pointer is still
            // answered.
            if (auto* solid = dynamic_cast<CProps_SBL*>(edited))
                solid->SetConductivity(k, k, k);
            // The conductivity went straight into the properties, past the child's fields, so
            // cancelling the child does not take it back.
            kind.OnCancel();
        });
        Click(tabs.Page(CChipPropsTabs_Bga::kMold), CChipPropsTabs_Bga::kMoldProps);
        return edited;
    }
    CParametricObj* bga;
};

TEST_F(ChipObjPropsDlgTest, ItOpensOnTheBgaPagesAndOkWithoutAChangeRebuildsNothing)
{
    ASSERT_NE(bga, nullptr);
    const TObjectSnapshot before = TakeSnapshot(*bga);
    // Kept for its address: a rebuild makes new child nodes, so finding the same first child after
    // OK shows that the parts were left alone.
    const CNodeObj* firstChild = bga->AsGroupObj()->GetChildAt(0);
    auto* d = Open<CChipObjPropsDlg>(bga);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("IC Package"));
    EXPECT_EQ(d->GetCurrentType(), kPackageBga);
    EXPECT_NE(dynamic_cast<CChipPropsTabs_Bga*>(d->GetCurrentTabs()), nullptr);
    EXPECT_TRUE(d->GetCurrentTabs()->isVisible());
    Click(*d, IDC_OK);
    FlushDeletes();
    EXPECT_EQ(bga->AsGroupObj()->GetChildAt(0), firstChild) << "no rebuild";
    EXPECT_EQ(CompareWithSnapshot(*bga, before, true), "");
}

TEST_F(ChipObjPropsDlgTest, BgaSwitchedToDipGivesTheDipPagesValuesAndUndoBringsTheBgaBack)
{
    auto* d = Open<CChipObjPropsDlg>(bga);
    ASSERT_NE(d, nullptr);
    ChooseType(*d, kPackageDip);
    EXPECT_EQ(d->GetCurrentType(), kPackageDip);
    Click(*d, IDC_OK);
    FlushDeletes();
    // The type change goes through OK, so the package is looked up in the document again instead
    // of being read through bga.
    CParametricObj* object = LastTopObject();
    auto* dip = dynamic_cast<const CChipObjLayout_Dip*>(object->GetLayout());
    ASSERT_NE(dip, nullptr);
    // Defaults filled in against the same document supply the expected mold length, so that number
    // does not have to be repeated here. The lead count and die conductivity are checked as
    // literals.
    CChipObjLayout_Dip expected;
    expected.SetDefaults(&doc);
    expected.name = dip->name;
    EXPECT_EQ(dip->leadCount, 16);
    EXPECT_DOUBLE_EQ(CChipObjLayout::DieConductivity(dip->dieProps.Get()), 151.1);
    EXPECT_DOUBLE_EQ(dip->moldLength, expected.moldLength);
    int leads = 0;
    for (const CNodeObj* child : object->AsGroupObj()->GetChildren())
        if (child->AsGroupObj())
            leads += child->AsGroupObj()->GetChildCount();
    // The type switch, the new layout and the rebuilt parts must count as a single step, so that
    // one undo is enough to bring the BGA layout back.
    EXPECT_EQ(UndoSteps(), 1);
    doc.OnEditUndo();
    EXPECT_NE(dynamic_cast<const CChipObjLayout_Bga*>(LastTopObject()->GetLayout()), nullptr);
}

TEST_F(ChipObjPropsDlgTest, ApplyThenCancelGivesBackTheLayoutAndName)
{
    const TObjectSnapshot before = TakeSnapshot(*bga);
    auto* d = Open<CChipObjPropsDlg>(bga);
    ASSERT_NE(d, nullptr);
    // The name belongs to the dialog itself and the ball count to one of its pages. Changing both
    // shows that Apply collects from the two places and that Cancel gives both back.
    TypeText(*d, CChipObjPropsDlg::kName, QStringLiteral("Renamed"));
    auto& tabs = static_cast<CChipPropsTabs_Bga&>(*d->GetCurrentTabs());
    tabs.SelectPage(CChipPropsTabs_Bga::kBalls);
    TypeText(tabs.Page(CChipPropsTabs_Bga::kBalls), CChipPropsTabs_Bga::kBallCount, QStringLiteral("100"));
    Click(*d, CChipObjPropsDlg::kApplyButton);
    // Apply leaves the dialog open and has already written to the object, so the new name and
    // count are read before Cancel.
    EXPECT_EQ(bga->GetName(), QStringLiteral("Renamed"));
    EXPECT_EQ(dynamic_cast<const CChipObjLayout_Bga*>(bga->GetLayout())->ballCount, 100);
    Click(*d, IDC_CANCEL);
    FlushDeletes();
    // The comparison answers a text, and an empty one means that nothing differs from the
    // snapshot.
    EXPECT_EQ(CompareWithSnapshot(*LastTopObject(), before, true), "");
}

TEST_F(ChipObjPropsDlgTest, ANameIsRefusedAsRenameRefusesIt)
{
    struct TCase
    {
        const char* name;
        const char* message;
    };
    // A second package exists just to own a name, which gives the last case a duplicate to collide
    // with.
    auto* sibling = Insert(ID_INSERT_BGA);
    ASSERT_NE(sibling, nullptr);
    const QString taken = sibling->GetName();
    // The case table holds bare char pointers, so this string has to outlive the loop. Calling
    // c_str() on a temporary would leave the last case dangling.
    const std::string takenName = taken.toStdString();
    for (const TCase& c : {TCase{"", "Invalid name"}, TCase{"a/b", "Invalid name"}, TCase{"q\"", "Invalid name"},
                           TCase{takenName.c_str(), "already"}}) {
        // Every name gets a newly opened dialog that is cancelled at the end of the pass, so
        // refused text does not carry over into the next case.
        auto* d = Open<CChipObjPropsDlg>(bga);
        ASSERT_NE(d, nullptr);
        TypeText(*d, CChipObjPropsDlg::kName, QString::fromStdString(c.name));
        // The prompt lives for one pass and gets its answer before Apply is clicked, because the
        // refusal shows its message during that click.
        CTestPrompt prompt;
        prompt.QueueAnswer(IDOK);
        Click(*d, CChipObjPropsDlg::kApplyButton);
        // A refused Apply keeps the dialog open with the name field focused, ready for another
        // try.
        EXPECT_TRUE(HasFocus(*d, CChipObjPropsDlg::kName)) << c.name;
        EXPECT_NE(bga->GetName(), QString::fromStdString(c.name));
        Click(*d, IDC_CANCEL);
        FlushDeletes();
    }
}

} // namespace chip_obj_props_dlg_test

namespace chip_obj_props_dlg_test {

// "Edit..." works on the page's copy: the package is untouched until Apply, and Cancel after it
// leaves the package as it was opened.
TEST_F(ChipObjPropsDlgTest, EditThenCancelLeavesThePackageAsOpened)
{
    const TObjectSnapshot before = TakeSnapshot(*bga);
    const auto* opened = dynamic_cast<const CChipObjLayout_Bga*>(bga->GetLayout());
    ASSERT_NE(opened, nullptr);
    // Taken as a number before the dialog opens, so the later comparison does not depend on the
    // opened layout still being there.
    const double openedK = CChipObjLayout::PartConductivity(opened->moldProps.Get());
    auto* d = Open<CChipObjPropsDlg>(bga);
    ASSERT_NE(d, nullptr);
    // Fetched before the edit so that the properties held by the page can be compared with the
    // ones the child dialog was given.
    CChipFieldsPage& mold = static_cast<CChipPropsTabs_Bga&>(*d->GetCurrentTabs()).Page(CChipPropsTabs_Bga::kMold);
    CModelProps* edited = EditMoldConductivity(*d, 5.0);
    EXPECT_EQ(edited, mold.Props(CChipPropsTabs_Bga::kMoldProps)) << "the page's copy is edited";
    // The layout is read from the package again, while the dialog is still open. A different
    // pointer shows that the child worked on a copy, and the unchanged conductivity shows that the
    // 5.0 did not reach the package.
    const auto* working = dynamic_cast<const CChipObjLayout_Bga*>(bga->GetLayout());
    ASSERT_NE(working, nullptr);
    EXPECT_NE(working->moldProps.Get(), edited);
    EXPECT_DOUBLE_EQ(CChipObjLayout::PartConductivity(working->moldProps.Get()), openedK);
    Click(*d, IDC_CANCEL);
    FlushDeletes();
    EXPECT_EQ(CompareWithSnapshot(*LastTopObject(), before, true), "");
    EXPECT_EQ(hints.count, 0) << "nothing was applied, so nothing is taken back";
}

} // namespace chip_obj_props_dlg_test

namespace chip_obj_props_dlg_test {

// A package without a package layout opens with no type and no pages: OK leaves it without one,
// and OK with a type chosen gives it a layout of that type.
TEST_F(ChipObjPropsDlgTest, APackageWithoutALayoutGetsOneOnlyWhenATypeIsChosen)
{
    // The constructor argument names a package type but creates no layout, as the next line
    // asserts. The local reference keeps the object usable after the dialog has closed.
    auto bare = fx::MakeRef<CChipObj>(kPackageDelphi);
    ASSERT_EQ(bare->GetChipLayout(), nullptr);
    doc.GetPackage()->GetInterior()->AddChild(bare);

    auto* d = Open<CChipObjPropsDlg>(bare.Get());
    ASSERT_NE(d, nullptr);
    // Here -1 stands for no choice, both for the dialog's type and for the row of the list.
    EXPECT_EQ(d->GetCurrentType(), -1);
    EXPECT_EQ(d->GetDlgItemAs<QComboBox>(CChipObjPropsDlg::kType)->currentIndex(), -1);
    // All the panels are checked, not just the current one. The cast to QWidget gives null for an
    // entry without a widget, and such an entry is skipped.
    for (int type = 0; type < kChipPageCount; ++type)
        if (auto* panel = dynamic_cast<QWidget*>(d->GetPanel(type))) {
            EXPECT_FALSE(panel->isVisible()) << type;
        }
    Click(*d, IDC_OK);
    FlushDeletes();
    // OK with no type chosen must not fall back to a default: there is still no layout and no
    // parts were built.
    EXPECT_EQ(bare->GetChipLayout(), nullptr);
    EXPECT_EQ(bare->AsGroupObj()->GetChildCount(), 0);

    d = Open<CChipObjPropsDlg>(bare.Get());
    ASSERT_NE(d, nullptr);
    ChooseType(*d, kPackageDip);
    EXPECT_TRUE(d->GetCurrentTabs()->isVisible());
    Click(*d, IDC_OK);
    FlushDeletes();
    auto* dip = dynamic_cast<const CChipObjLayout_Dip*>(LastTopObject()->GetLayout());
    ASSERT_NE(dip, nullptr);
    // The type chosen in the list decides the layout, not the kPackageDelphi the object was made
    // with.
    EXPECT_EQ(dip->leadCount, 16);
    EXPECT_GT(LastTopObject()->AsGroupObj()->GetChildCount(), 0) << "the DIP's parts are built";
}

// The parts an Apply builds are hidden as their package is.
TEST_F(ChipObjPropsDlgTest, AHiddenPackageStaysHiddenAfterApply)
{
    // Hidden before the dialog opens, so the parts that Apply builds later have a hidden package
    // to follow.
    ASSERT_TRUE(doc.SetNodeHidden(bga, true));
    const CNodeObj* firstChild = bga->AsGroupObj()->GetChildAt(0);
    auto* d = Open<CChipObjPropsDlg>(bga);
    ASSERT_NE(d, nullptr);
    auto& tabs = static_cast<CChipPropsTabs_Bga&>(*d->GetCurrentTabs());
    tabs.SelectPage(CChipPropsTabs_Bga::kBalls);
    TypeText(tabs.Page(CChipPropsTabs_Bga::kBalls), CChipPropsTabs_Bga::kBallCount, QStringLiteral("100"));
    Click(*d, CChipObjPropsDlg::kApplyButton);
    // Without this the walk could pass by looking at the old parts, which were hidden along with
    // the package, and would prove nothing about new ones.
    ASSERT_NE(bga->AsGroupObj()->GetChildAt(0), firstChild) << "Apply rebuilt the parts";
    std::vector<const CNodeObj*> shown;
    // Collects each node that lacks the hidden flag, from the given node down through all nested
    // groups. It is a std::function captured by reference because a lambda cannot call itself by
    // name.
    const std::function<void(const CNodeObj&)> walk = [&](const CNodeObj& node) {
        if (!node.HasFlags(kNodeHidden))
            shown.push_back(&node);
        if (const CGroupObj* group = node.AsGroupObj())
            for (const CNodeObj* child : group->GetChildren())
                walk(*child);
    };
    walk(*bga);
    // The streamed text is evaluated only when the expectation fails, and then the list has at
    // least one entry, so front() is not called on an empty vector.
    EXPECT_TRUE(shown.empty()) << shown.size() << " node(s) shown, the first " << shown.front()->GetName().toStdString();
    Click(*d, IDC_OK);
    FlushDeletes();
    // Emptied first so that the second walk reports what OK left behind, not what it found after
    // Apply.
    shown.clear();
    walk(*LastTopObject());
    EXPECT_TRUE(shown.empty()) << shown.size() << " node(s) shown after OK";
}

// "Library..." takes a clone of the library package: "Edit..." on its mold edits the page's copy,
// Apply gives it to the object, and neither it nor Cancel reaches the library's package.
TEST_F(ChipObjPropsDlgTest, ALibraryTakeOverThenEditThenCancelLeavesTheLibraryPackageUnchanged)
{
    const std::unique_ptr<CChipsManager> manager = CreateChipsManager();
    // Declared after the manager so that it is destroyed first: the service is withdrawn before
    // the manager it points to is deleted.
    const TServiceScope<CChipsManager> installed(manager.get());
    const TObjectSnapshot before = TakeSnapshot(*bga);
    auto* d = Open<CChipObjPropsDlg>(bga);
    ASSERT_NE(d, nullptr);

    CChipObjLayout* picked = nullptr;
    runner.QueueDialog([&picked](CDialogBase& dialog) {
        auto& library = dynamic_cast<CChipsLibDlg&>(dialog);
        // The BGA row is found by its text under the first top-level item, and child(1) is the
        // second row below it.
        QTreeWidgetItem* standard = library.GetTree()->topLevelItem(0);
        for (int i = 0; standard && i < standard->childCount(); ++i)
            if (standard->child(i)->text(0) == QStringLiteral("BGA (Ball Grid Array)"))
                library.GetTree()->setCurrentItem(standard->child(i)->child(1));
        // Read before the select button is clicked, while the library dialog still has its
        // selection.
        picked = library.GetSelectedLayout();
        Click(library, IDC_SELECT_IC_PACKAGE);
    });
    Click(*d, CChipObjPropsDlg::kLibraryButton);
    ASSERT_NE(picked, nullptr);
    // Cloned after the take-over and before any edit, so it is an independent record of the
    // library package to compare with at the end.
    const fx::RefPtr<CObjLayout> pickedBefore = picked->Clone();
    const double libraryK = CChipObjLayout::PartConductivity(dynamic_cast<CChipObjLayout_Bga&>(*picked).moldProps.Get());
    // If the library package already had a conductivity of 5.0, the final checks could not tell an
    // edit that leaked into it from none at all.
    ASSERT_NE(libraryK, 5.0);

    CModelProps* edited = EditMoldConductivity(*d, 5.0);
    ASSERT_NE(edited, nullptr);
    // The page must hold its own properties after the take-over. A shared pointer here would send
    // the edit straight into the library.
    EXPECT_NE(edited, dynamic_cast<CChipObjLayout_Bga&>(*picked).moldProps.Get());
    Click(*d, CChipObjPropsDlg::kApplyButton);
    const auto* applied = dynamic_cast<const CChipObjLayout_Bga*>(bga->GetLayout());
    ASSERT_NE(applied, nullptr);
    EXPECT_DOUBLE_EQ(CChipObjLayout::PartConductivity(applied->moldProps.Get()), 5.0);
    // The ball count comes from the library package and the conductivity from the edit, so both
    // sources have to reach the object in one Apply.
    EXPECT_EQ(applied->ballCount, dynamic_cast<CChipObjLayout_Bga&>(*picked).ballCount) << "the library's values";

    Click(*d, IDC_CANCEL);
    FlushDeletes();
    EXPECT_EQ(CompareWithSnapshot(*LastTopObject(), before, true), "");
    EXPECT_TRUE(picked->IsEqual(*pickedBefore)) << "the library's package is as it was";
    EXPECT_DOUBLE_EQ(CChipObjLayout::PartConductivity(dynamic_cast<CChipObjLayout_Bga&>(*picked).moldProps.Get()),
                     libraryK);
}

} // namespace chip_obj_props_dlg_test

namespace chip_obj_props_dlg_test {

// The length unit a test chooses, given back as it was at the end.
class TLengthUnit
{
public:
    // The index is read through m_length, so m_length must stay declared before m_was: members are
    // initialised in declaration order.
    explicit TLengthUnit(CUnitsTable& table)
        : m_length(table.GetQuantity(CUnitsTable::qLength)), m_was(m_length->GetCurrentIndex())
    {
    }
    // Runs on an early return from a failed ASSERT as well, so the unit is put back however the
    // test ends.
    ~TLengthUnit() { m_length->SetCurrentIndex(m_was); }
    // A name that matches no unit leaves the current unit as it is, without any report.
    void Select(const char* name)
    {
        for (int i = 0; i < m_length->GetUnitCount(); ++i)
            if (m_length->GetUnit(i)->m_name == QString::fromUtf8(name))
                m_length->SetCurrentIndex(i);
    }

private:
    CUnitsQuantity* m_length;
    int m_was;
};

// A unit changed in a child dialog reaches every page, not only the one whose button ran it: a
// hidden page left with the old unit's numbers and label would be read in the new unit.
TEST_F(ChipObjPropsDlgTest, AUnitChangedInEditShowsOnEveryPageInTheNewUnit)
{
    TLengthUnit length(*app.GetUnitsTable());
    length.Select("mm");
    auto* d = Open<CChipObjPropsDlg>(bga);
    ASSERT_NE(d, nullptr);
    auto& tabs = static_cast<CChipPropsTabs_Bga&>(*d->GetCurrentTabs());
    CChipFieldsPage& package = tabs.Page(CChipPropsTabs_Bga::kPackage);
    auto* widthLabel = package.GetDlgItemAs<QLabel>(12941);
    ASSERT_NE(widthLabel, nullptr);
    // The same call is made again after the unit change. It takes metres and gives the text in the
    // unit then in use, so 0.027 is expected here as 27 mm and later as a metre value.
    EXPECT_EQ(package.GetDlgItemText(CChipPropsTabs_Bga::kWidth), Length(0.027));
    EXPECT_TRUE(widthLabel->text().contains(QStringLiteral("mm")));

    tabs.SelectPage(CChipPropsTabs_Bga::kMold);
    runner.QueueDialog([&length](CDialogBase& kind) {
        length.Select("m"); // as the child's unit label would
        kind.OnCancel();
    });
    Click(tabs.Page(CChipPropsTabs_Bga::kMold), CChipPropsTabs_Bga::kMoldProps);
    EXPECT_EQ(package.GetDlgItemText(CChipPropsTabs_Bga::kWidth), Length(0.027)) << "shown in metres";
    // The test looks for the absence of "mm" because a search for "m" would also succeed on the
    // old label.
    EXPECT_FALSE(widthLabel->text().contains(QStringLiteral("mm"))) << widthLabel->text().toStdString();

    // The typed text counts in metres now. Read in the old unit, 0.03 would be stored as 0.00003.
    TypeText(package, CChipPropsTabs_Bga::kWidth, QStringLiteral("0.03"));
    Click(*d, CChipObjPropsDlg::kApplyButton);
    EXPECT_DOUBLE_EQ(dynamic_cast<const CChipObjLayout_Bga*>(bga->GetLayout())->width, 0.03);
    Click(*d, IDC_CANCEL);
    FlushDeletes();
}

// A type switch reads the shown panel first: a field that does not read keeps its panel, the
// list goes back to its type and the field has the focus.
TEST_F(ChipObjPropsDlgTest, ATypeSwitchStaysOnAFieldOfTheShownPanelThatDoesNotRead)
{
    auto* d = Open<CChipObjPropsDlg>(bga);
    ASSERT_NE(d, nullptr);
    // Held on to because GetCurrentTabs follows the chosen type, while the test needs the BGA
    // panel itself.
    auto* bgaTabs = d->GetCurrentTabs();
    auto& tabs = static_cast<CChipPropsTabs_Bga&>(*bgaTabs);
    tabs.SelectPage(CChipPropsTabs_Bga::kPackage);
    CChipFieldsPage& package = tabs.Page(CChipPropsTabs_Bga::kPackage);
    TypeText(package, CChipPropsTabs_Bga::kWidth, QStringLiteral("wide"));
    CTestPrompt prompt;
    prompt.QueueAnswer(IDOK, QStringLiteral("Please enter a number"));
    ChooseType(*d, kPackageDip);
    EXPECT_EQ(d->GetCurrentType(), kPackageBga);
    // ChooseType has already moved the list to DIP, so this shows that the refused switch puts the
    // row back.
    EXPECT_EQ(d->GetDlgItemAs<QComboBox>(CChipObjPropsDlg::kType)->currentIndex(), kPackageBga);
    EXPECT_TRUE(bgaTabs->isVisible());
    EXPECT_FALSE(dynamic_cast<QWidget*>(d->GetPanel(kPackageDip))->isVisible());
    EXPECT_EQ(d->focusWidget(), package.GetDlgItem(CChipPropsTabs_Bga::kWidth));

    TypeText(package, CChipPropsTabs_Bga::kWidth, Length(0.03));
    ChooseType(*d, kPackageDip);
    EXPECT_EQ(d->GetCurrentType(), kPackageDip);
    // No Apply took place, so 0.03 can be in the page's value only if the switch read the fields
    // first. The BGA page is still there to ask after its panel was left.
    EXPECT_DOUBLE_EQ(package.Number(CChipPropsTabs_Bga::kWidth), 0.03) << "read before the switch";
    Click(*d, IDC_CANCEL);
    FlushDeletes();
}

// After Apply the pages behind the one in front show the stored values, reformatted, when they
// come to the front; another Apply keeps them, and a unit change writes every page at once.
TEST_F(ChipObjPropsDlgTest, APageBehindShowsTheStoredValueWhenItComesToTheFront)
{
    using Bga = CChipPropsTabs_Bga;
    TLengthUnit length(*app.GetUnitsTable());
    length.Select("mm");
    auto* d = Open<CChipObjPropsDlg>(bga);
    ASSERT_NE(d, nullptr);
    auto& tabs = static_cast<Bga&>(*d->GetCurrentTabs());
    CChipFieldsPage& package = tabs.Page(Bga::kPackage);
    CChipFieldsPage& mold = tabs.Page(Bga::kMold);
    CChipFieldsPage& balls = tabs.Page(Bga::kBalls);
    tabs.SelectPage(Bga::kPackage);
    const QString typedWidth = QStringLiteral("30.000");
    // With mm chosen, 30.000 is 0.03 m. If the formatted text were the same, the later check could
    // pass on text that was never rewritten.
    ASSERT_NE(typedWidth, Length(0.03)) << "typed in another form than the one shown";
    TypeText(package, Bga::kWidth, typedWidth);
    tabs.SelectPage(Bga::kBalls);
    // The leading zero does the same job for a count: it reads as 100 but differs from the text
    // that a rewrite gives.
    TypeText(balls, Bga::kBallCount, QStringLiteral("0100"));
    // Puts the two edited pages behind the mold page, so Apply has to store values from pages that
    // are not in front.
    tabs.SelectPage(Bga::kMold);
    Click(*d, CChipObjPropsDlg::kApplyButton);
    const auto* applied = dynamic_cast<const CChipObjLayout_Bga*>(bga->GetLayout());
    ASSERT_NE(applied, nullptr);
    EXPECT_DOUBLE_EQ(applied->width, 0.03);
    EXPECT_EQ(applied->ballCount, 100);

    tabs.SelectPage(Bga::kPackage);
    EXPECT_EQ(package.GetDlgItemText(Bga::kWidth), Length(0.03));

    tabs.SelectPage(Bga::kMold);
    TypeText(mold, Bga::kMoldThickness, Length(0.002));
    Click(*d, CChipObjPropsDlg::kApplyButton);
    // Fetched again after each Apply, since the layout read before it may have been replaced.
    applied = dynamic_cast<const CChipObjLayout_Bga*>(bga->GetLayout());
    ASSERT_NE(applied, nullptr);
    EXPECT_DOUBLE_EQ(applied->moldThickness, 0.002);
    EXPECT_DOUBLE_EQ(applied->width, 0.03) << "a page behind keeps the stored values";
    EXPECT_EQ(applied->ballCount, 100);

    runner.QueueDialog([&length](CDialogBase& kind) {
        length.Select("m");
        kind.OnCancel();
    });
    Click(mold, Bga::kMoldProps);
    EXPECT_EQ(package.GetDlgItemText(Bga::kWidth), Length(0.03)) << "in metres, before the page comes to the front";
    // The balls page has not been in front since 0100 was typed, so the text 100 shows that the
    // unit change rewrote this page too.
    EXPECT_EQ(balls.GetDlgItemText(Bga::kBallCount), QStringLiteral("100"));
    tabs.SelectPage(Bga::kBalls);
    EXPECT_EQ(balls.GetDlgItemText(Bga::kBallCount), QStringLiteral("100"));
    Click(*d, IDC_CANCEL);
    FlushDeletes();
}

} // namespace chip_obj_props_dlg_test
