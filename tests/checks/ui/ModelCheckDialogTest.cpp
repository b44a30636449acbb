// The Model Check dialog on small models: one window per document, the category tree's counts
// and boxes, switching categories, a refused threshold keeping the page, unit changes, and the
// list pages' rows and double clicks.
#include "ModelCheckTestSupport.h"

#include "checks/ui/ModelErrorsListPages.h"
#include "document/DocToolWindows.h"
#include "foundation/UnitsTable.h"
#include "foundation/ui/DlgItems.h"
#include "model/kinds/ObjKinds.h"
#include "model/services/UiOperations.h"
#include "platform/CommandIds.h"
#include "platform/StringTable.h"
#include "model/tree/GroupObj.h"

#include <QtWidgets/QListWidget>
#include <QtWidgets/QTreeWidget>

#include <gtest/gtest.h>

using namespace fxtest;

namespace {


using ModelCheckDialog = ModelCheckFixture;

// The entry is a position in the tree as Entry() gives it, not a category number such as 1024. The
// page is dereferenced unchecked, so the entry must have one.
CModelErrorsBasePage& PageOf(CModelErrorsDlg& dlg, int entry)
{
    return *dlg.GetPage(entry);
}

QStringList Rows(const QTreeWidget* list, int column)
{
    QStringList rows;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        rows << list->topLevelItem(i)->text(column);
    return rows;
}

// Groups that answer as a layered board and a parametric object do.
class CBoardDouble : public CGroupObj
{
public:
    // Only the fact that the pointer is not null means anything. No CNewPcbObj stands behind it,
    // so nothing may be read or called through it.
    CNewPcbObj* AsNewPcbObj() override { return reinterpret_cast<CNewPcbObj*>(this); }
};

// A group that answers as a parametric object does.
class CParametricDouble : public CGroupObj
{
public:
    // As with the board double, this is a non-null mark and not a usable CParametricObj.
    CParametricObj* AsParametricObj() override { return reinterpret_cast<CParametricObj*>(this); }
};

} // namespace

TEST_F(ModelCheckDialog, OpensOnceAndIsCheckedWhileOpen)
{
    CModelErrorsDlg* first = Open();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->windowTitle(), "Model Check");
    EXPECT_TRUE(first->isVisible());
    TCommandState state;
    ASSERT_TRUE(doc.OnUpdateCommand(ID_ROOM_MODEL_CHECK, state));
    EXPECT_TRUE(state.checked);
    int activated = 0;
    // The handler is registered after the first Open, so it counts only what the second one does.
    // It captures locals by reference and must not be called once this test has returned.
    CUiOperations::Register(RUNTIME_CLASS(CFernixDoc), EUiOperation::ActivateWindow,
                            [&](CObject&, const TUiArgs& args) {
                                activated += args.window == first ? 1 : 0;
                                return TUiResult{true, 1};
                            });
    // A second command must hand back the same window and ask once for its activation. The
    // handler's comparison with first rejects a request made for another window.
    EXPECT_EQ(Open(), first);
    EXPECT_EQ(activated, 1);
    EXPECT_EQ(first->minimumSize(), QSize(295, 285));
    Click(*first, IDC_OK);
    EXPECT_FALSE(doc.IsToolWindowOpen(ID_ROOM_MODEL_CHECK));
}

TEST_F(ModelCheckDialog, TheTreeCountsEachCategoryAndShowsItsBox)
{
    // The blocks come with the modified flag already cleared, so the later IsModified check can
    // only be met by what happens after this line.
    AddCloseBlocks();
    CModelErrorsDlg* dlg = Open();
    ASSERT_NE(dlg, nullptr);
    CModelErrorSettings& store = doc.Store();
    EXPECT_EQ(Item(1)->text(0), "Conflicts (0)");
    // The expected number is read from the store, so this checks that tree and store agree without
    // fixing how many warnings the model gives.
    EXPECT_EQ(Item(2)->text(0), QStringLiteral("Warnings (%1)").arg(store.CountErrors(2)));
    // Closely Spaced is off in a new project: an empty box, and nothing found.
    EXPECT_EQ(store.IsOn(1024), 0);
    // The item keeps the image number of its box under Qt::UserRole + 1, which lets the test read
    // the box's state without looking at pixels.
    EXPECT_EQ(Item(1024)->data(0, Qt::UserRole + 1).toInt(), CModelErrorsDlg::kImageOff);
    EXPECT_EQ(Item(2048)->data(0, Qt::UserRole + 1).toInt(), CModelErrorsDlg::kImageFixed);
    // Its box switches it on and the check runs again.
    EXPECT_TRUE(ClickImage(1024));
    EXPECT_EQ(store.IsOn(1024), 1);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(Item(1024)->data(0, Qt::UserRole + 1).toInt(), CModelErrorsDlg::kImageOn);
    EXPECT_EQ(Item(1024)->text(0), "Closely Spaced (1)");
    EXPECT_EQ(Item(2)->text(0), QStringLiteral("Warnings (%1)").arg(store.CountErrors(2)));
    // The click on the box also moves the dialog to that category's page.
    EXPECT_EQ(dlg->GetShownEntry(), Entry(1024));
    // Two resistances that overlap: a conflict, counted under both of its categories.
    AddComp(doc.Interior(), kKindRES, "R1", {0.1, 0.7, 0.1}, {0.2, 0.2, 0.2});
    // R1 spans 0.1 to 0.3 along x and R2 starts at 0.299, so they share 1 mm. Both start at y 0.7,
    // above the blocks' top at 0.6, so the pair adds one conflict and none with the blocks.
    AddComp(doc.Interior(), kKindRES, "R2", {0.299, 0.7, 0.1}, {0.2, 0.2, 0.2});
    doc.Changed();
    Click(*dlg, CModelErrorsDlg::kUpdate);
    EXPECT_EQ(Item(1)->text(0), "Conflicts (1)");
    EXPECT_EQ(Item(4)->text(0), "Component Conflicts (1)");
}

TEST_F(ModelCheckDialog, ThePropertiesBoxSwitchesItsCategoriesTogether)
{
    CModelErrorsDlg* dlg = Open();
    ASSERT_NE(dlg, nullptr);
    CModelErrorSettings& store = doc.Store();
    const int32_t before = store.IsOn(16);
    // With the parent on, before is 1 and this child goes to 0. The click must then bring all four
    // to 0. Flipping each one separately would turn 256 back to 1 and fail the loop below.
    store.SetOn(256, before ? 0 : 1); // one child already the other way
    ASSERT_TRUE(ClickImage(16));
    for (const int32_t category : {16, 128, 256, 512}) {
        EXPECT_EQ(store.IsOn(category), before ? 0 : 1) << category;
    }
    EXPECT_TRUE(doc.IsModified());
}

TEST_F(ModelCheckDialog, TheFixedCategoriesSayTheyCannotBeSwitched)
{
    ASSERT_NE(Open(), nullptr);
    // A copy of all rows is taken first, so a refused click that altered some other category would
    // show up as well.
    const std::vector<TModelErrorRow> rows = doc.Store().GetRows();
    for (const uint32_t category : {1u, 2u, 4u, 2048u}) {
        // Each click brings up its own message, so an answer is queued every time round. The click
        // still returns true, as the refusal concerns the box and not the move to the item.
        prompt.QueueAnswer(IDOK, "You cannot change state of this item");
        EXPECT_TRUE(ClickImage(category)) << category;
    }
    EXPECT_EQ(doc.Store().GetRows(), rows);
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(ModelCheckDialog, ARefusedThresholdKeepsItsPageAndItem)
{
    CModelErrorsDlg* dlg = Open();
    ASSERT_NE(dlg, nullptr);
    ASSERT_TRUE(ClickLabel(128));
    ASSERT_EQ(dlg->GetShownEntry(), Entry(128));
    CModelErrorsBasePage& page = PageOf(*dlg, Entry(128));
    TypeText(page, CModelErrorsFVPage::kLimit, "0");
    // The answer must be queued before the click, because the message comes up while the click is
    // being handled.
    prompt.QueueAnswer(IDOK, "Please enter a number greater than 0.");
    // Leaving the page applies its value first. Zero is refused, so the click returns false, and
    // both the shown page and the tree's current item stay at 128.
    EXPECT_FALSE(ClickLabel(256));
    EXPECT_EQ(dlg->GetShownEntry(), Entry(128));
    EXPECT_EQ(dlg->GetTree()->currentItem(), Item(128));
    // A keyboard move is refused too until the page accepts its value.
    dlg->GetTree()->setCurrentItem(Item(512));
    EXPECT_EQ(dlg->GetTree()->currentItem(), Item(128));
    // The refused 0 never reached the store, which still holds its earlier limit of 50.
    EXPECT_EQ(doc.Store().maxFanVelocity, 50.0);
    // The same page takes 12, so the same click now goes through, and the store receives the value
    // on the way out.
    TypeText(page, CModelErrorsFVPage::kLimit, "12");
    EXPECT_TRUE(ClickLabel(256));
    EXPECT_EQ(dlg->GetShownEntry(), Entry(256));
    EXPECT_EQ(doc.Store().maxFanVelocity, 12.0);
    EXPECT_TRUE(doc.IsModified());
}

TEST_F(ModelCheckDialog, TheConductivityLimitMustExceedAHundredthOfAUnit)
{
    CModelErrorsDlg* dlg = Open();
    ASSERT_NE(dlg, nullptr);
    ASSERT_TRUE(ClickLabel(256));
    CModelErrorsBasePage& page = PageOf(*dlg, Entry(256));
    // The bound itself is refused and a value just above it is accepted. The accepted row comes
    // before two refused ones, so the final check also proves that a refusal leaves the stored
    // limit alone.
    struct
    {
        const char* text;
        bool accepted;
    } rows[] = {{"0.01", false}, {"0.0100001", true}, {"-3", false}, {"abc", false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        TypeText(page, CModelErrorsTCPage::kLimit, row.text);
        if (!row.accepted)
            prompt.QueueAnswer(IDOK);
        // The page is asked directly, without a change of category, so every row works on the same
        // open page.
        EXPECT_EQ(page.ApplySettings(), row.accepted);
    }
    EXPECT_DOUBLE_EQ(doc.Store().maxConductivity, 0.0100001);
}

TEST_F(ModelCheckDialog, AUnitsNoticeAloneRewritesTheUnitTexts)
{
    CModelErrorsDlg* dlg = Open();
    ASSERT_NE(dlg, nullptr);
    CModelErrorsBasePage& page = PageOf(*dlg, Entry(128));
    CUnitsQuantity* velocity = app.GetUnitsTable()->GetQuantity(CUnitsTable::qVelocity);
    const int before = velocity->GetCurrentIndex();
    // Picks an index that differs from the current one whatever that was: 0 becomes 1, and any
    // other becomes 0.
    velocity->SetCurrentIndex(before == 0 ? 1 : 0);
    const QString unit = app.GetUnitsTable()->GetCurrentUnitName(CUnitsTable::qVelocity);
    // The page is not refreshed by hand, so the notice by itself has to bring the new unit into
    // the title.
    doc.NotifyUpdate(nullptr, 0x2);
    EXPECT_EQ(GetWindowText(page.GetDlgItem(CModelErrorsFVPage::kTitle)), "Fan Velocity (" + unit + ")");
    // The expectation above does not end the test when it fails, so the unit is put back in either
    // case.
    velocity->SetCurrentIndex(before);
}

TEST_F(ModelCheckDialog, PropertyConflictLinesByCode)
{
    const struct
    {
        int32_t code;
        QString line;
    } rows[] = {
        {0, "PCB 'b' : Board thickness less than sum of layers"},
        {1, "PCB 'b' : Board thickness exceeds 4 mm"},
        {2, "Object 'b' : default UAF filter thickness changed"},
        {3, "Object 'b' : compact model heat sink requires flow"},
        {4, "Incorrect Solar Radiation settings."},
        {5, "Hollow Box 'b' : Wall thickness exceeds 4 mm"},
        {7, "the whole text"},
        {9, "Component 'b' has T-dependent heat source, but probe of the heat source does not exist."},
        {12, "Temperature of 'b' is lower than minimum allowed."},
        {13, "'b' fan curves are not allowed in transient flows."},
        {16, "Conflict encountered during snapping. Please email the case to help@example.com."},
        {17, "It is not possible to use Fast solver with cyclic Enclosure boundary conditions."},
        {18, "Cold Plate option for Plates is no longer available. To continue, replace Plate with Solid Block."},
        {6, ""},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(CModelErrorsPCBPage::LineOf(row.code, "b", "the whole text"), row.line) << row.code;
    }
}

TEST_F(ModelCheckDialog, DoubleClicksOnPropertyConflictsOpenTheSettingsOrTheObject)
{
    CCompObj* box = AddComp(doc.Interior(), kKindSBL, "box", {0.2, 0.2, 0.2}, {0.1, 0.1, 0.1});
    const auto In = [this](const char* path) { return "/" + doc.Interior()->GetName() + "/" + path; };
    CModelErrorsDlg* dlg = Open();
    ASSERT_NE(dlg, nullptr);
    // The path decides what a double click does. An empty path with code 4 and the solver settings
    // marker each post a command of their own, while an object's path selects that object and
    // posts 32798.
    const struct
    {
        int32_t code;
        QString path;
        std::vector<uint32_t> posted;
        CNodeObj* selected;
    } rows[] = {
        {4, "", {32868}, nullptr},
        {7, "MRKR_SOLVERSETTINGS", {32875}, nullptr},
        {3, In("box"), {32798}, box},
        {3, In("gone"), {}, nullptr}, // names nothing: nothing happens
    };
    ASSERT_TRUE(ClickLabel(2048));
    for (const auto& row : rows) {
        SCOPED_TRACE(row.code);
        // The store is emptied for each row so that the list holds exactly the one conflict added
        // below.
        doc.Store().ClearErrors();
        auto* conflict = new CCompPropsConflict;
        conflict->code = row.code;
        conflict->objectPath = row.path;
        conflict->objectName = "box";
        doc.Store().AddError(conflict);
        // Drops the selection left by the previous row, so that a node found afterwards was chosen
        // by this double click.
        doc.SetCurrentNode(nullptr, true, true, true);
        app.posted.clear();
        CModelErrorsBasePage& page = PageOf(*dlg, Entry(2048));
        // The conflict was put into the store behind the dialog's back, so the page must be told
        // to read it again.
        page.Refresh();
        auto* list = page.GetDlgItemAs<QListWidget>(CModelErrorsPCBPage::kList);
        ASSERT_EQ(list->count(), 1);
        list->setCurrentRow(0);
        // Emitting the signal stands in for the mouse and reaches the page's handler without any
        // window coordinates.
        emit list->itemDoubleClicked(list->item(0));
        EXPECT_EQ(app.posted, row.posted);
        if (row.selected) {
            EXPECT_EQ(doc.GetCurrentNode(), row.selected);
        }
    }
}

TEST_F(ModelCheckDialog, FindingsInsideABoardOrAParametricObject)
{
    const auto In = [this](const char* path) { return "/" + doc.Interior()->GetName() + "/" + path; };
    auto* board = new CBoardDouble;
    board->SetName("board");
    doc.Interior()->AddChild(fx::RefPtr<CNodeObj>(board));
    CCompObj* part = AddComp(board, kKindSBL, "part", {0.2, 0.2, 0.2}, {0.1, 0.1, 0.1});
    auto* parametric = new CParametricDouble;
    parametric->SetName("sink");
    doc.Interior()->AddChild(fx::RefPtr<CNodeObj>(parametric));
    AddComp(parametric, kKindFAN, "fan", {0.6, 0.6, 0.6}, {0.1, 0.1, 0.1});
    CModelErrorsDlg* dlg = Open();
    ASSERT_NE(dlg, nullptr);
    // Removes whatever the check found on opening, so that the two findings made by hand are the
    // only ones and each list has one row.
    doc.Store().ClearErrors();
    auto* misc = new CPropsMiscWarning;
    misc->message = "about the part";
    misc->objectPath = In("board/part");
    doc.Store().AddError(misc);
    auto* fan = new CPropsFanVWarning;
    fan->objectPath = In("sink/fan");
    fan->velocity = 80.0;
    doc.Store().AddError(fan);
    doc.SetCurrentNode(nullptr, true, true, true);

    CModelErrorsBasePage& miscPage = PageOf(*dlg, Entry(512));
    miscPage.Refresh();
    auto* lines = miscPage.GetDlgItemAs<QListWidget>(CModelErrorsMiscPage::kList);
    ASSERT_EQ(lines->count(), 1);
    lines->setCurrentRow(0);
    app.posted.clear();
    emit lines->itemDoubleClicked(lines->item(0));
    // Either the part or its board may end up selected; the test accepts both.
    EXPECT_TRUE(doc.GetCurrentNode() == part || doc.GetCurrentNode() == board);
    EXPECT_TRUE(app.posted.empty()); // a board's part opens no properties

    CModelErrorsBasePage& fanPage = PageOf(*dlg, Entry(128));
    fanPage.Refresh();
    auto* rows = fanPage.GetDlgItemAs<QTreeWidget>(CModelErrorsFVPage::kList);
    ASSERT_EQ(rows->topLevelItemCount(), 1);
    // The leading space belongs to the expected text, and 80.0 is shown with two decimals.
    EXPECT_EQ(Rows(rows, 1), QStringList({" 80.00"}));
    rows->setCurrentItem(rows->topLevelItem(0));
    app.posted.clear();
    emit rows->itemDoubleClicked(rows->topLevelItem(0), 0);
    // The finding names the fan, yet the parametric object that holds it is selected, and unlike
    // the board's part it does open the properties.
    EXPECT_EQ(doc.GetCurrentNode(), parametric);
    EXPECT_EQ(app.posted, std::vector<uint32_t>{32798});
}
