// The visual-properties dialog on a block and a cylinder under the X server: the face slots of
// the 24 quarter-turn frames, painting, rotating and picking by clicks on the paint box, the
// space bar, the painting combo's pick, the whole-object and per-face writes, and 32806 as one
// undo step.
#include "views/ViewTestSupport.h"

#include "common/TestPrompt.h"
#include "dialogs/DialogTestSupport.h"
#include "dialogs/PaintingCombo.h"
#include "document/DocHints.h"
#include "document/TreeBuilders.h"
#include "document/UndoStore.h"
#include "foundation/RecentPaintings.h"
#include "model/kinds/ObjKinds.h"
#include "model/looks/TextureTestSupport.h"
#include "model/looks/VisualProps.h"
#include "model/shapes/CompGeom.h"
#include "model/shapes/CompObj.h"
#include "model/tree/ContainerObj.h"
#include "model/tree/PackageObj.h"
#include "platform/CommandIds.h"
#include "platform/StringIds.h"
#include "views/VisualPropsDlg.h"

#include <QtGui/QAction>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

using namespace fxtest;

namespace {

using Dlg = CVisualPropsDlg;

// The recent paintings as a plain list, newest first.
class CPaintingsList : public IRecentPaintings
{
public:
    // A non-null texture marks a texture entry. The colour cannot serve as the mark, because 0 is
    // also a valid colour, black. The pointer is borrowed: no reference is taken, so the texture
    // must outlive the list.
    struct TEntry
    {
        uint32_t color = 0;
        CTexture* texture = nullptr;
    };
    // Index 0 is the newest entry. The getters do not check their index, so callers must stay
    // below GetItemCount().
    std::vector<TEntry> entries;
    int GetItemCount() const override { return static_cast<int>(entries.size()); }
    bool IsTexture(int i) const override { return entries[i].texture != nullptr; }
    uint32_t GetColor(int i) const override { return entries[i].color; }
    CTexture* GetTexture(int i) const override { return entries[i].texture; }
    // Equal colours are not merged and the length has no limit, so after two additions the count
    // is two.
    void AddColor(uint32_t color) override { entries.insert(entries.begin(), {color, nullptr}); }
    void AddTexture(CTexture* texture) override { entries.insert(entries.begin(), {0, texture}); }
    // An index of 0, a negative one or one past the end leaves the list as it is. With blue, red
    // and i = 1 the result is red, blue.
    void MoveToFront(int i) override
    {
        if (i > 0 && i < GetItemCount()) {
            // The entry is copied first because erase shifts the later entries over its place.
            const TEntry e = entries[i];
            entries.erase(entries.begin() + i);
            entries.insert(entries.begin(), e);
        }
    }
};

// Gives the dialog a list that the tests can fill and read directly through app.paintings.
class CPaintingApp : public CViewsTestApp
{
public:
    IRecentPaintings* GetRecentPaintings() override { return &paintings; }
    CPaintingsList paintings;
};

// The red byte is the lowest and the blue byte the highest, the reverse of the usual RRGGBB
// notation.
constexpr uint32_t kRed = 0x0000FF;
constexpr uint32_t kBlue = 0xFF0000;

// Sets up a document with one block in a 2 m room for tests that open the modal dialog. A script
// is queued on the runner before the dialog opens, works the dialog from inside its modal loop and
// ends it with OK or Cancel. The checks after that look at what was written to the object.
class VisualProps : public ::testing::Test
{
protected:
    VisualProps()
    {
        InstallVisualPropsDialogs();
        block = AddComp(doc.GetPackage()->GetInterior(), kKindSBL, "block", {0.2, 0.2, 0.2}, {0.5, 0.5, 0.5});
        // Announces the block added above, since the tree was changed directly.
        doc.NotifyUpdate(nullptr, kHintTreeStructure);
        texture.AddRef(); // held by the test, not by a folder
    }

    // The dialog on the block's look, shown, the script driving it; the dialog's answer.
    int Run(CNodeObj* node, const std::function<void(Dlg&)>& script)
    {
        auto* comp = node->AsCompObj();
        // The cast is unchecked: the node must be a component whose look is a solid's.
        auto& look = static_cast<CVisualPropsSolid&>(*comp->GetVisualProps());
        Dlg dialog(look, &doc, node);
        // Queued before DoModal, which does not return until the dialog has ended. The captured
        // references stay valid because the script runs within this call.
        runner.QueueDialog([&](CDialogBase& d) {
            d.show();
            QApplication::setActiveWindow(&d);
            EXPECT_TRUE(QTest::qWaitForWindowExposed(&d, 5000));
            auto& dlg = static_cast<Dlg&>(d);
            // Draws a frame before the script starts, so its first pick does not come before the
            // first drawing.
            dlg.GetPaintBox()->grabFramebuffer();
            script(dlg);
        });
        return dialog.DoModal();
    }
    // A click in the paint box's middle, where the box is; answers the drawn face under it.
    static int ClickMiddle(Dlg& dialog)
    {
        CPaintBoxWnd* box = dialog.GetPaintBox();
        const QPoint centre = box->rect().center();
        SendMouse(box, QEvent::MouseMove, centre, Qt::NoButton, Qt::NoButton);
        // A value that is no face number, so a pick that leaves it unwritten shows up in the
        // result.
        int face = -2;
        // The pick comes before the press, so the answer is the face as it stood before the click
        // took effect. It is a drawn face; FaceSlotFromDrawnFace turns it into the object's slot.
        EXPECT_TRUE(box->PickAt(centre, face));
        SendMouse(box, QEvent::MouseButtonPress, centre, Qt::LeftButton, Qt::LeftButton);
        SendMouse(box, QEvent::MouseButtonRelease, centre, Qt::LeftButton, Qt::NoButton);
        return face;
    }
    // A failed assertion here leaves this helper but not the script that called it.
    static void Trigger(Dlg& dialog, int id)
    {
        QAction* action = dialog.GetCommandAction(id);
        ASSERT_NE(action, nullptr) << id;
        action->trigger();
    }
    // Counts the slots that show the plain colour. A textured face does not count, even if its
    // stored colour matches.
    static int Painted(const Dlg& dialog, uint32_t color)
    {
        int n = 0;
        for (int slot = 0; slot < 6; ++slot)
            n += !dialog.GetFace(slot).textured && dialog.GetFace(slot).color == color;
        return n;
    }

    // Declared before the document, which takes it in its initialiser: members are built in this
    // order and destroyed in reverse.
    CPaintingApp app;
    CTestPrompt prompt;
    CScriptedModalRunner runner;
    CViewTestDoc doc{app, {2, 2, 2}};
    CCompObj* block = nullptr;
    // A member and not a heap object, hence the reference the constructor takes for the fixture's
    // lifetime.
    CPictureTexture texture{SolidImage(8, 8, qRgb(0, 200, 0)), QStringLiteral("grass")};
};

} // namespace

// Needs no dialog: it checks the static mapping against a slot worked out independently from the
// face's normal.
TEST(VisualPropsFaces, TheSlotOfADrawnFaceIsTheObjectFaceFacingTheSameWay)
{
    // Every signed permutation with determinant +1: the 24 quarter-turn orientations.
    std::set<std::vector<int>> seen;
    int frames = 0;
    const int perms[6][3] = {{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}};
    for (const auto& p : perms) {
        // The three cyclic orders are even permutations and give +1; the other three swap two axes
        // and give -1.
        const int parity = (p[0] == 0 && p[1] == 1) || (p[0] == 1 && p[1] == 2) || (p[0] == 2 && p[1] == 0) ? 1 : -1;
        // Each bit of the counter is the sign of one axis: 5 is binary 101 and gives -1, +1, -1.
        for (int signs = 0; signs < 8; ++signs) {
            NodeFrame frame;
            int product = 1;
            for (int i = 0; i < 3; ++i) {
                frame.map.axis[i] = p[i];
                frame.map.sign[i] = (signs >> i) & 1 ? -1 : 1;
                product *= frame.map.sign[i];
            }
            // The product of signs and parity is the determinant. A value of -1 is a mirror image,
            // which no turn can produce, so half of the 6 * 8 = 48 combinations drop out.
            if (product * parity != 1)
                continue;
            ++frames;
            for (int face = 0; face < 6; ++face) {
                // Faces are numbered by axis and side: face / 2 is the axis and an odd number is
                // the positive side, so face 3 points along +y.
                TPoint3d normal{0, 0, 0};
                (&normal.x)[face / 2] = face % 2 ? 1 : -1;
                const TPoint3d local = frame.map.MapToLocal(normal);
                // A signed permutation leaves exactly one component non-zero, so the loop sets
                // this once. A local normal of (0, 0, -1) gives slot 2 * 2 + 0 = 4.
                int expected = -1;
                for (int k = 0; k < 3; ++k)
                    if ((&local.x)[k] != 0)
                        expected = k * 2 + ((&local.x)[k] > 0 ? 1 : 0);
                EXPECT_EQ(Dlg::FaceSlotFromDrawnFace(frame, face), expected) << "frame " << frames << " face " << face;
            }
        }
    }
    EXPECT_EQ(frames, 24);
}

// Opens the dialog through the document's command instead of Run, because the undo step belongs to
// the command. The script is therefore queued here by hand.
TEST_F(VisualProps, PaintingOneFaceOfABlockWritesThatFaceAndThe32806CommandIsOneUndoStep)
{
    app.paintings.AddColor(kRed);
    const uint32_t before = block->GetVisualProps()->GetColor();
    // The command is given no node, so the block is made the current one first.
    doc.SetCurrentNode(block);
    const int32_t steps = doc.GetUndoStore().GetPosition();
    // Stays -1 if the script stops early. Assertions inside the lambda end only the lambda, so the
    // check after the command catches that case.
    int slot = -1;
    runner.QueueDialog([&](CDialogBase& d) {
        auto& dialog = static_cast<Dlg&>(d);
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog, 5000));
        dialog.GetPaintBox()->grabFramebuffer();
        EXPECT_TRUE(dialog.IsApplyToFace()) << "a block's look has faces of its own";
        EXPECT_TRUE(dialog.IsCommandEnabled(ID_PAINT_APPLY_TO_FACE));
        Trigger(dialog, ID_PAINT);
        EXPECT_EQ(dialog.GetMode(), Dlg::kModePaint);
        const int face = ClickMiddle(dialog);
        // The block was added unturned, so a default frame describes its orientation.
        slot = Dlg::FaceSlotFromDrawnFace(NodeFrame(), face);
        EXPECT_EQ(Painted(dialog, kRed), 1);
        EXPECT_EQ(dialog.GetFace(slot).color, kRed);
        // The painted face shows red where it was clicked, once the cursor has left it.
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(dialog.GetPaintBox(), &leave);
        const QImage shot = dialog.GetPaintBox()->grabFramebuffer();
        const QColor at = shot.pixelColor(shot.rect().center());
        // The limits are loose because the hue is being tested, not the exact shade on screen.
        EXPECT_GT(at.red(), 120);
        EXPECT_LT(at.blue(), 80);
        Click(dialog, IDC_OK);
    });
    doc.OnCommand(32806);
    ASSERT_GE(slot, 0);
    const CVisualPropsFaced* faced = block->GetVisualProps()->AsPerFace();
    ASSERT_NE(faced, nullptr);
    ASSERT_TRUE(faced->IsPerFace());
    for (int s = 0; s < 6; ++s) {
        // The slot splits into axis and side: slot 3 is axis 1, side 1. The five unpainted slots
        // must carry the old uniform colour.
        EXPECT_EQ(faced->GetFaceColor(s / 2, s % 2), s == slot ? kRed : before) << s;
    }
    EXPECT_EQ(doc.GetUndoStore().GetPosition(), steps + 1);
    doc.OnEditUndo();
    // The undo put back the tree as it was: the block is a new object, with its uniform look.
    CInteriorObj* interior = doc.GetPackage()->GetInterior();
    // The child is fetched from the tree again, and its count is asserted first so that index 0 is
    // known to exist.
    ASSERT_EQ(interior->GetChildCount(), 1);
    const CVisualProps* restored = interior->GetChildAt(0)->AsCompObj()->GetVisualProps();
    // Either form counts as uniform: a look with no per-face interface, or one whose per-face
    // state is off.
    EXPECT_FALSE(restored->AsPerFace() && restored->AsPerFace()->IsPerFace());
    EXPECT_EQ(restored->GetColor(), before);
}

TEST_F(VisualProps, AllSixFacesAlikeWriteAUniformLookAndAnEmptyListPaintsNothing)
{
    EXPECT_EQ(Run(block, [&](Dlg& dialog) {
        Trigger(dialog, ID_PAINT);
        // Taken before the click and expected in all six slots after it, since the list of
        // paintings is still empty.
        const uint32_t before = dialog.GetFace(0).color;
        ClickMiddle(dialog);
        EXPECT_EQ(Painted(dialog, before), 6) << "nothing to paint with";
        // Added while the dialog is open, so the next click must use the list as it is then and
        // not a copy from the opening.
        app.paintings.AddColor(kBlue);
        // Leaves the per-face mode a block starts in, so one click now fills all six slots.
        Trigger(dialog, ID_PAINT_APPLY_TO_OBJECT);
        ClickMiddle(dialog);
        EXPECT_EQ(Painted(dialog, kBlue), 6);
        Click(dialog, IDC_OK);
    }), IDOK);
    const CVisualProps* look = block->GetVisualProps();
    EXPECT_EQ(look->GetColor(), kBlue);
    EXPECT_FALSE(look->AsPerFace() && look->AsPerFace()->IsPerFace()) << "the per-face records are not written";
}

TEST_F(VisualProps, ALookWithoutFacesPaintsTheWholeObject)
{
    CCompObj* cylinder = AddComp(doc.GetPackage()->GetInterior(), kKindSBL, "cylinder", {1, 1, 1}, {0.4, 0.4, 0.4},
                                 kShapeCylinder);
    app.paintings.AddColor(kRed);
    EXPECT_EQ(Run(cylinder, [&](Dlg& dialog) {
        // Neither target can be chosen for this look, yet a click must still paint all six slots.
        EXPECT_FALSE(dialog.IsCommandEnabled(ID_PAINT_APPLY_TO_FACE));
        EXPECT_FALSE(dialog.GetCommandAction(ID_PAINT_APPLY_TO_OBJECT)->isEnabled());
        Trigger(dialog, ID_PAINT);
        ClickMiddle(dialog);
        EXPECT_EQ(Painted(dialog, kRed), 6);
        Click(dialog, IDC_OK);
    }), IDOK);
    EXPECT_EQ(cylinder->GetVisualProps()->GetColor(), kRed);
}

TEST_F(VisualProps, RotatingTurnsTexturedFacesOnlyAndPickPaintsWithWhatItPicked)
{
    app.paintings.AddTexture(&texture);
    Run(block, [&](Dlg& dialog) {
        // The block has no texture yet, so this first click with the rotate tool must change
        // nothing.
        Trigger(dialog, ID_PAINT_ROTATE_TEXTURE);
        ClickMiddle(dialog);
        for (int s = 0; s < 6; ++s) {
            EXPECT_EQ(dialog.GetFace(s).rotation, 0) << "an untextured face does not turn";
        }
        Trigger(dialog, ID_PAINT);
        // The click paints the texture and also answers which drawn face it hit; the turns below
        // follow that slot.
        const int slot = Dlg::FaceSlotFromDrawnFace(NodeFrame(), ClickMiddle(dialog));
        ASSERT_TRUE(dialog.GetFace(slot).textured);
        Trigger(dialog, ID_PAINT_ROTATE_TEXTURE);
        for (int turn = 1; turn <= 4; ++turn) {
            ClickMiddle(dialog);
            // Rotation counts quarter turns and wraps: four clicks give 1, 2, 3 and then 0.
            EXPECT_EQ(dialog.GetFace(slot).rotation, turn % 4);
        }

        // Pick on the textured face: the texture goes first and the next click paints with it.
        app.paintings.AddColor(kRed);
        // Red was just added in front, which puts the texture at index 1. Finding it at index 0
        // afterwards proves that the pick moved it forward.
        Trigger(dialog, ID_PAINT_PICK);
        ClickMiddle(dialog);
        EXPECT_EQ(dialog.GetMode(), Dlg::kModePaint);
        ASSERT_GT(app.paintings.GetItemCount(), 0);
        EXPECT_EQ(app.paintings.GetTexture(0), &texture);
        // Filling every slot with texture shows that the next click paints with the picked entry
        // and not with red.
        Trigger(dialog, ID_PAINT_APPLY_TO_OBJECT);
        ClickMiddle(dialog);
        for (int s = 0; s < 6; ++s) {
            EXPECT_TRUE(dialog.GetFace(s).textured) << s;
        }
        Click(dialog, IDC_CANCEL);
    });
}

TEST_F(VisualProps, TheSpaceBarTurnsTheBoxAndItsReleasePaintsAgain)
{
    app.paintings.AddColor(kRed);
    Run(block, [&](Dlg& dialog) {
        Trigger(dialog, ID_PAINT);
        CPaintBoxWnd* box = dialog.GetPaintBox();
        // The key events below are meant for the paint box, so it takes the focus first.
        box->setFocus();
        // A press without its release, so the bar counts as held until keyRelease below.
        QTest::keyPress(box, Qt::Key_Space);
        EXPECT_EQ(dialog.GetMode(), Dlg::kModePanRotate);
        EXPECT_TRUE(dialog.IsCommandChecked(ID_VIEW_PAN_ROTATE));
        // Held: auto-repeat changes nothing; a click turns, it does not paint.
        QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QString(" "), true);
        // The last constructor argument marks the event as auto-repeat, as a held key sends it.
        QApplication::sendEvent(box, &repeat);
        EXPECT_EQ(dialog.GetMode(), Dlg::kModePanRotate);
        const QPoint centre = box->rect().center();
        SendMouse(box, QEvent::MouseButtonPress, centre, Qt::LeftButton, Qt::LeftButton);
        SendMouse(box, QEvent::MouseButtonRelease, centre, Qt::LeftButton, Qt::NoButton);
        EXPECT_EQ(Painted(dialog, kRed), 0);
        // The release has to bring back the tool in use before the press, here Paint.
        QTest::keyRelease(box, Qt::Key_Space);
        EXPECT_EQ(dialog.GetMode(), Dlg::kModePaint);
        ClickMiddle(dialog);
        EXPECT_EQ(Painted(dialog, kRed), 1) << "back in Paint, a click paints";

        // P and R choose the tools.
        QTest::keyClick(box, Qt::Key_R);
        EXPECT_EQ(dialog.GetMode(), Dlg::kModePanRotate);
        QTest::keyClick(box, Qt::Key_P);
        EXPECT_EQ(dialog.GetMode(), Dlg::kModePaint);
        Click(dialog, IDC_CANCEL);
    });
}

TEST_F(VisualProps, TheCombosPickPaintsWithoutAMessageAndTheCloseBoxIsIgnored)
{
    // Red goes in first and blue second, so the combo lists blue at 0 and red at 1.
    app.paintings.AddColor(kRed);
    app.paintings.AddColor(kBlue);
    Run(block, [&](Dlg& dialog) {
        CComboBoxPainting* combo = dialog.GetPaintingCombo();
        ASSERT_EQ(combo->count(), 2);
        // Emitted by hand because Qt sends activated for a user's choice, not when code sets the
        // index.
        emit combo->activated(1);
        EXPECT_EQ(app.paintings.GetColor(0), kRed) << "the pick goes first";
        EXPECT_EQ(dialog.GetMode(), Dlg::kModePaint);
        EXPECT_TRUE(app.posted.empty()) << "the paint tool is the dialog's, not the main window's";
        ClickMiddle(dialog);
        EXPECT_EQ(Painted(dialog, kRed), 1);

        // Asks the window to close as its close box would; the dialog must refuse and stay up
        // until Cancel below.
        dialog.close();
        EXPECT_TRUE(dialog.isVisible()) << "only OK, Cancel and Escape end it";
        Click(dialog, IDC_CANCEL);
    });
}
