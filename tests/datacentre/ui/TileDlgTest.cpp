// The tile's dialog: the placement it shows over the four kinds of room and the placement a
// hidden choice keeps, the fields each type enables, its refusals by their texts, the protocol
// (Apply, Cancel, read-only Close) and the library pick that reaches the tile only on Apply.
#include "DcDialogTestSupport.h"

#include "common/TestPrompt.h"
#include "datacentre/DatacentreServices.h"
#include "datacentre/RoomSettings.h"
#include "datacentre/Tile.h"
#include "datacentre/ui/CoolMdlDlgSupport.h"
#include "datacentre/ui/TileDlg.h"
#include "foundation/ui/DlgItems.h"
#include "model/kinds/PieceLinearFunc.h"
#include "model/tree/ContainerObj.h"
#include "model/tree/PackageObj.h"
#include "platform/CommandIds.h"

#include <QtCore/QCoreApplication>
#include <QtWidgets/QAbstractButton>

using namespace fxtest;

namespace tile_dlg_test {

// Each test starts with one tile, inserted through the same command the application uses and made
// current at once. The cast gives null when the insert yields anything but a CTile, hence the
// assertions on tile before it is used.
class TileDialog : public DcDialogTest
{
protected:
    TileDialog() : tile(dynamic_cast<CTile*>(Insert(ID_INSERT_TILE))) { MakeCurrent(tile); }
    // The dialog opens on the current object: its parts carry the current mark in every snapshot.
    void MakeCurrent(CTile* node) { doc.SetCurrentNode(node, false, true, false); }
    // The layout is looked up anew on every call, so a check made after OK, Apply or Cancel reads
    // what the tile holds at that moment and not a reference taken earlier.
    CTileLayout& Layout() const { return *tile->LayoutForWriteAs<CTileLayout>(); }
    static bool Checked(const CDialogBase& d, int id) { return d.GetDlgItemAs<QAbstractButton>(id)->isChecked(); }
    CTile* tile;
};

// What is shown and what is stored are checked apart. With a raised floor only, the stored
// placement is ceiling, the dialog shows the floor button checked and grey, and OK must still
// leave ceiling in the layout.
TEST_F(TileDialog, ThePlacementFollowsTheRoomAndAHiddenChoiceKeepsTheStoredOne)
{
    struct TRoomCase
    {
        const char* name;
        bool floor, ceiling;
        int shown; // -1: no button
        // Both buttons are expected to be enabled or grey together: there is a choice only when
        // the room has both a raised floor and a drop ceiling.
        bool enabled;
    };
    const TRoomCase cases[] = {
        {"raised floor and drop ceiling", true, true, CTileDlg::kCeiling, true},
        {"raised floor only", true, false, CTileDlg::kFloor, false},
        {"drop ceiling only", false, true, CTileDlg::kCeiling, false},
        {"neither", false, false, -1, false},
    };
    ASSERT_NE(tile, nullptr);
    for (const TRoomCase& c : cases) {
        SCOPED_TRACE(c.name);
        SetRoom(c.floor, c.ceiling);
        // Ceiling is stored again before every room, so the floor-only case really has a stored
        // value that differs from the one shown.
        Layout().Placement = CTileLayout::kCeiling;
        auto* d = Open<CTileDlg>(tile);
        ASSERT_NE(d, nullptr);
        // With shown at -1 neither comparison holds, so both buttons are expected unchecked.
        EXPECT_EQ(Checked(*d, CTileDlg::kFloor), c.shown == CTileDlg::kFloor);
        EXPECT_EQ(Checked(*d, CTileDlg::kCeiling), c.shown == CTileDlg::kCeiling);
        EXPECT_EQ(IsDlgItemEnabled(d, CTileDlg::kFloor), c.enabled);
        EXPECT_EQ(IsDlgItemEnabled(d, CTileDlg::kCeiling), c.enabled);
        Click(*d, IDC_OK);
        FlushDeletes();
        // A ceiling tile stays one while the room cannot show where it is.
        EXPECT_EQ(Layout().Placement, CTileLayout::kCeiling);
    }
    // The counterpart of the loop: with both choices open the buttons are live, so a click on
    // floor followed by OK must replace the stored ceiling.
    SetRoom(true, true);
    auto* d = Open<CTileDlg>(tile);
    Click(*d, CTileDlg::kFloor);
    Click(*d, IDC_OK);
    FlushDeletes();
    EXPECT_EQ(Layout().Placement, CTileLayout::kFloor) << "a shown choice is the user's";
}

TEST_F(TileDialog, EachTypeEnablesItsOwnFields)
{
    const std::vector<int> perforated = {CTileDlg::kPercentOpen, CTileDlg::kDamper};
    const std::vector<int> damper = {CTileDlg::kDamperPercent};
    const std::vector<int> cutout = {CTileDlg::kCutoutArea};
    const std::vector<int> custom = {CTileDlg::kFlow, CTileDlg::kFlowCurve, CTileDlg::kPressureDrop};
    struct TTypeCase
    {
        int radio;
        // The damper box is set to this before the type is chosen. The solid, cutout, custom and
        // missing rows have it ticked to show that a ticked damper enables its percentage for a
        // perforated tile alone.
        bool damperOn;
        // Points at the field lists above, and the loop compares these addresses, not the
        // contents. An empty list means that the type enables none of the fields.
        std::vector<const std::vector<int>*> enabled;
    };
    const TTypeCase cases[] = {
        {CTileDlg::kSolid, true, {}},
        {CTileDlg::kPerforated, false, {&perforated}},
        {CTileDlg::kPerforated, true, {&perforated, &damper}},
        {CTileDlg::kWithCutout, true, {&cutout}},
        {CTileDlg::kCustom, true, {&custom}},
        {CTileDlg::kMissing, true, {}},
    };
    auto* d = Open<CTileDlg>(tile);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Tile"));
    for (const TTypeCase& c : cases) {
        SCOPED_TRACE(c.radio);
        // A click toggles the box, so it is sent only when the state differs. The perforated type
        // is chosen first because the box is grey under the other types.
        if (Checked(*d, CTileDlg::kDamper) != c.damperOn) {
            Click(*d, CTileDlg::kPerforated);
            Click(*d, CTileDlg::kDamper);
        }
        Click(*d, c.radio);
        // All four groups are walked for every type, so a field left enabled by the type before it
        // fails as surely as one that was not enabled.
        for (const auto* group : {&perforated, &damper, &cutout, &custom}) {
            bool on = false;
            for (const auto* enabled : c.enabled)
                on = on || enabled == group;
            for (int id : *group) {
                EXPECT_EQ(IsDlgItemEnabled(d, id), on) << id;
            }
        }
    }
    // A curve gives the pressure drop of each flow: the constant's drop goes grey with it.
    Click(*d, CTileDlg::kCustom);
    fx::RefPtr<CPieceLinearFunc> curve(new CPieceLinearFunc({{0.0, 0.1}, {20.0, 0.5}}));
    // The function is given to the dialog's flow member directly, and UpdateData(false) then
    // carries the members into the controls, so no curve editor has to be scripted.
    d->GetFlow().SetFunction(curve.Get());
    d->UpdateData(false);
    // The curve is in force on entry. The first click turns it off and the pressure drop must be
    // live; the second turns it on again and the drop must be grey.
    for (bool table : {false, true}) {
        Click(*d, CTileDlg::kFlowCurve); // the kept curve comes back without its editor
        QCoreApplication::processEvents();
        EXPECT_EQ(IsDlgItemEnabled(d, CTileDlg::kPressureDrop), !table);
    }
    Click(*d, IDC_CANCEL);
}

// Each case types one bad or borderline value into a dialog of its own and names the message
// expected and the field that must hold the focus afterwards.
TEST_F(TileDialog, RefusalsShowTheirTextsAndFocusTheField)
{
    ASSERT_NE(tile, nullptr);
    CTile* sibling = dynamic_cast<CTile*>(Insert(ID_INSERT_TILE));
    ASSERT_NE(sibling, nullptr);
    sibling->SetName(QStringLiteral("Other"));
    // A second tile has just been inserted, so the first one is made current again before the
    // dialogs open on it.
    MakeCurrent(tile);
    struct TCase
    {
        const char* name;
        std::function<void(CTileDlg&)> enter;
        // Null stands for input that must be accepted. The bound is inclusive: 100.5 percent open
        // is refused with a message, 100 passes.
        const char* message;
        int focus;
    };
    const auto custom = [](CTileDlg& d) { Click(d, CTileDlg::kCustom); };
    const std::vector<TCase> cases = {
        {"percent open above 100", [](CTileDlg& d) { TypeText(d, CTileDlg::kPercentOpen, "100.5"); },
         "Please enter a number less than or equal to 100.", CTileDlg::kPercentOpen},
        {"percent open of 100", [](CTileDlg& d) { TypeText(d, CTileDlg::kPercentOpen, "100"); }, nullptr, 0},
        {"damper below 0",
         [](CTileDlg& d) {
             // The damper percentage is live only while the box is ticked, and a blind click would
             // untick a box that is already on.
             if (!Checked(d, CTileDlg::kDamper))
                 Click(d, CTileDlg::kDamper);
             TypeText(d, CTileDlg::kDamperPercent, "-1");
         },
         "Please enter a number greater than or equal to 0.", CTileDlg::kDamperPercent},
        {"cutout of no area",
         [](CTileDlg& d) {
             // The type comes before the value, because the area field is enabled for the cutout
             // type alone.
             Click(d, CTileDlg::kWithCutout);
             TypeText(d, CTileDlg::kCutoutArea, "0");
         },
         "Please enter a number greater than 0.", CTileDlg::kCutoutArea},
        {"custom without flow",
         [&](CTileDlg& d) {
             custom(d);
             TypeText(d, CTileDlg::kFlow, "0");
         },
         "Please enter a number greater than 0.", CTileDlg::kFlow},
        {"custom without pressure drop",
         [&](CTileDlg& d) {
             custom(d);
             TypeText(d, CTileDlg::kPressureDrop, "0");
         },
         "Please enter a number greater than 0.", CTileDlg::kPressureDrop},
        {"a flow curve through 0",
         [&](CTileDlg& d) {
             custom(d);
             // The point (0.0, 0.0) is what provokes the refusal. It is reported at the flow
             // field, which holds the curve, although no number was typed there.
             fx::RefPtr<CPieceLinearFunc> curve(new CPieceLinearFunc({{0.0, 0.0}, {20.0, 0.5}}));
             d.GetFlow().SetFunction(curve.Get());
             d.UpdateData(false);
         },
         "Please enter a number greater than 0.", CTileDlg::kFlow},
        // Outlets name their inlets by path: a "/" or a twin name makes the path ambiguous.
        {"a name with a slash", [](CTileDlg& d) { TypeText(d, CTileDlg::kName, "a/b"); }, "Invalid name format",
         CTileDlg::kName},
        {"a sibling's name", [](CTileDlg& d) { TypeText(d, CTileDlg::kName, "Other"); },
         "The specified name conlicts with one or more existing objects.\nUnable to rename object. ", CTileDlg::kName},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The helper hands over the base dialog. The casts to a reference throw std::bad_cast if
        // another kind of dialog opened, so a wrong dialog cannot pass unnoticed.
        RunCheckCase(
            *tile, [&](CPropDlgBase& d) { c.enter(dynamic_cast<CTileDlg&>(d)); }, c.message,
            [&](CPropDlgBase& d) { EXPECT_TRUE(HasFocus(d, c.focus)); });
    }
}

TEST_F(TileDialog, ApplyRebuildsAndCancelGivesTheTileBack)
{
    ASSERT_NE(tile, nullptr);
    // Taken before the dialog opens, since Cancel must give back this state even after an Apply
    // has already changed the tile.
    const TObjectSnapshot opening = TakeSnapshot(*tile);
    auto* d = Open<CTileDlg>(tile);
    ASSERT_NE(d, nullptr);
    Click(*d, CTileDlg::kSolid);
    EXPECT_EQ(Layout().TileType, CTileLayout::kPerforated) << "nothing before Apply";
    Click(*d, dcdlg::kApply);
    EXPECT_EQ(Layout().TileType, CTileLayout::kSolid);
    EXPECT_EQ(hints.count, 1);
    // This Cancel comes after an Apply, so dropping the dialog's own values is not enough: the
    // solid type already written to the tile has to become perforated again.
    Click(*d, IDC_CANCEL);
    FlushDeletes();
    EXPECT_EQ(CompareWithSnapshot(*tile, opening, true), "");

    // Cancel without Apply sends nothing and leaves no step.
    hints.count = 0;
    const int steps = UndoSteps();
    d = Open<CTileDlg>(tile);
    Click(*d, CTileDlg::kMissing);
    Click(*d, IDC_CANCEL);
    FlushDeletes();
    EXPECT_EQ(hints.count, 0);
    EXPECT_EQ(UndoSteps(), steps);
    EXPECT_EQ(CompareWithSnapshot(*tile, opening, true), "");
}

TEST_F(TileDialog, ReadOnlyCloseLeavesTheTileAsItWas)
{
    ASSERT_NE(tile, nullptr);
    const TObjectSnapshot opening = TakeSnapshot(*tile);
    // The address is kept as well as the snapshot, because a layout replaced by an equal copy
    // would pass a comparison of contents.
    const CObjLayout* layout = tile->GetLayout();
    // The script is queued first: EditPropsModal does not return until the dialog has ended, so
    // nothing could be clicked after the call.
    runner.QueueDialog([](CDialogBase& d) {
        EXPECT_EQ(d.GetDlgItem(IDC_OK)->property("text").toString(), QStringLiteral("Close"));
        EXPECT_FALSE(IsDlgItemEnabled(&d, dcdlg::kApply));
        EXPECT_FALSE(IsDlgItemEnabled(&d, dcdlg::kLibrary));
        // A different type is chosen on purpose. Closing through IDC_OK must then discard it,
        // although the same button would store it in an editable dialog.
        Click(d, CTileDlg::kMissing);
        Click(d, IDC_OK);
    });
    EXPECT_TRUE(tile->EditPropsModal(&doc, nullptr, true));
    EXPECT_EQ(tile->GetLayout(), layout) << "the very layout it had";
    EXPECT_EQ(CompareWithSnapshot(*tile, opening, true), "");
}

TEST_F(TileDialog, ALibraryPickReachesTheTileOnlyOnApply)
{
    ASSERT_NE(tile, nullptr);
    CTile* sibling = dynamic_cast<CTile*>(Insert(ID_INSERT_TILE));
    ASSERT_NE(sibling, nullptr);
    // The stored tile bears the sibling's name: the pick's name must not twin it.
    const QString taken = sibling->GetName();
    MakeCurrent(tile);
    auto* stored = new CTile;
    stored->SetName(taken);
    stored->LayoutForWriteAs<CTileLayout>()->TileType = CTileLayout::kWithCutout;
    stored->LayoutForWriteAs<CTileLayout>()->CutoutArea = 0.05;
    AddLibraryItem(stored);
    const TObjectSnapshot opening = TakeSnapshot(*tile);

    // The cancelled pass runs first because it leaves the tile in its opening state, so one
    // snapshot serves both passes. The applied pass changes the tile and ends with an undo.
    for (bool apply : {false, true}) {
        SCOPED_TRACE(apply ? "applied" : "cancelled");
        hints.count = 0;
        // The modified flag and the hint count are reset, and the undo steps noted, for each pass,
        // so that the checks below measure this dialog and not the setup.
        doc.SetModifiedFlag(false);
        const int steps = UndoSteps();
        auto* d = Open<CTileDlg>(tile);
        ASSERT_NE(d, nullptr);
        // Queued before the click, which brings up the library and needs the answer ready.
        QueueLibraryPick(taken);
        Click(*d, dcdlg::kLibrary);
        EXPECT_TRUE(Checked(*d, CTileDlg::kWithCutout));
        EXPECT_EQ(CompareWithSnapshot(*tile, opening, true), "") << "the pick is the dialog's until Apply";
        // The name the dialog settled on is remembered, since the applied tile must carry exactly
        // this one and not the stored tile's name.
        const QString shown = d->GetDlgItem(CTileDlg::kName)->property("text").toString();
        EXPECT_NE(shown, taken);
        Click(*d, apply ? IDC_OK : IDC_CANCEL);
        FlushDeletes();
        if (apply) {
            EXPECT_EQ(Layout().TileType, CTileLayout::kWithCutout);
            EXPECT_DOUBLE_EQ(Layout().CutoutArea, 0.05);
            EXPECT_EQ(tile->GetName(), shown);
            // Type, cutout area and name arrive together as a single step, so one undo must take
            // all of them back.
            EXPECT_EQ(UndoSteps(), steps + 1);
            doc.OnEditUndo();
            // The tile is found by its opening name instead of through the old pointer, which also
            // requires that name to be back in the interior.
            CTile* back = dynamic_cast<CTile*>(doc.GetPackage()->GetInterior()->FindChildByName(opening.name));
            ASSERT_NE(back, nullptr);
            EXPECT_EQ(CompareWithSnapshot(*back, opening, true), "") << "Undo takes the pick back";
        } else {
            EXPECT_EQ(hints.count, 0);
            EXPECT_EQ(UndoSteps(), steps);
            EXPECT_FALSE(doc.IsModified());
            EXPECT_EQ(CompareWithSnapshot(*tile, opening, true), "");
        }
    }
}

TEST_F(TileDialog, ALibraryItemIsEditedOutsideTheProject)
{
    // This tile is never inserted into the document, so the test holds the reference that keeps it
    // alive.
    fx::RefPtr<CTile> item(new CTile);
    item->SetName(QStringLiteral("Item"));
    doc.SetModifiedFlag(false);
    hints.count = 0;
    const int steps = UndoSteps();
    runner.QueueDialog([](CDialogBase& d) {
        Click(d, CTileDlg::kSolid);
        Click(d, IDC_OK);
    });
    EXPECT_TRUE(item->EditPropsModal(&doc, nullptr, false));
    // The edit must land in the item itself, while the undo steps, the modified flag and the hints
    // of the document passed along stay untouched.
    EXPECT_EQ(item->GetTileLayout()->TileType, CTileLayout::kSolid);
    EXPECT_EQ(UndoSteps(), steps);
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(hints.count, 0);
}

} // namespace tile_dlg_test
