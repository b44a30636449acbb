// The components and objects array dialogs: the outer dimensions and pitches following each
// other, the element types and what they relabel, the refusals by their texts, a kind outside
// the list kept, the entries' properties edited as the dialog's own, and an objects array made
// on a block given back by Cancel.
#include "ParametricDialogTestSupport.h"

#include "common/TestPrompt.h"
#include "foundation/NumberEntry.h"
#include "foundation/ui/DataExchange.h"
#include "foundation/UnitsTable.h"
#include "foundation/ui/DlgItems.h"
#include "model/kinds/ModelProps.h"
#include "model/kinds/ObjKinds.h"
#include "model/kinds/PropHandles.h"
#include "model/shapes/CompGeom.h"
#include "model/shapes/CompObj.h"
#include "model/tree/ContainerObj.h"
#include "model/tree/PackageObj.h"
#include "parametric/CompArrayObj.h"
#include "parametric/ObjArrayObj.h"
#include "parametric/ParametricServices.h"
#include "parametric/ui/CompArrayDlg.h"
#include "parametric/ui/ObjArrayDlg.h"
#include "platform/CommandIds.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>

using namespace fxtest;

// Named: the unity batches put this file beside others with helpers of the same names.
namespace array_dlgs_test {

// The display unit of lengths, by its name.
void SelectLength(CUnitsTable* units, const char* name)
{
    // A name that matches no unit leaves the current unit as it was.
    CUnitsQuantity* length = units->GetQuantity(CUnitsTable::qLength);
    for (int i = 0; i < length->GetUnitCount(); ++i)
        if (length->GetUnit(i)->m_name == QString::fromUtf8(name))
            length->SetCurrentIndex(i);
}

class CompArrayDialog : public ParametricDialogTest
{
protected:
    CompArrayDialog() : array(static_cast<CCompArrayObj*>(Insert(ID_INSERT_COMPONENTS_ARRAY))) {}

    CCompArrayDlg* Open() { return ParametricDialogTest::Open<CCompArrayDlg>(array); }
    static void ChooseEntry(CCompArrayDlg& d, int entry)
    {
        // Chooses the row as a user would, so that the dialog relabels and recomputes its fields.
        ChooseComboRow(*d.GetDlgItemAs<QComboBox>(CCompArrayDlg::kType), entry);
    }
    double Field(const CDialogBase& d, int id)
    {
        // The value comes back in SI, so the tests compare metres whatever unit is displayed. A
        // field that cannot be read fails the test with its id, but the test runs on.
        double si = 0;
        EXPECT_TRUE(GetDlgItemUnitValue(&d, id, &si, app.GetUnitsTable(), CUnitsTable::qLength)) << id;
        return si;
    }
    // Fetched from the array at each call, so that a check after Apply or Cancel sees the layout
    // then in force and not one held from before.
    const CCompArrayLayout& Layout() const { return *array->GetArrayLayout(); }

    CCompArrayObj* array;
};

TEST_F(CompArrayDialog, OpensOnTheDefaultArrayWithItsOuterDimensions)
{
    CCompArrayDlg* d = Open();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Components Array"));
    auto* combo = d->GetDlgItemAs<QComboBox>(CCompArrayDlg::kType);
    ASSERT_EQ(combo->count(), CCompArrayDlg::kEntryCount);
    EXPECT_EQ(combo->currentText(), QStringLiteral("Solid Block"));
    for (int group : {CArrayDlgBase::kSizeLabel, CArrayDlgBase::kOuterLabel, CArrayDlgBase::kPitchLabel}) {
        EXPECT_FALSE(GetWindowText(d->GetDlgItem(group)).contains(QStringLiteral("%s"))) << "the unit is named";
    }
    // Other tests choose entries by index (3 for the plate, 6 for the cutout). Pinning two late
    // entries shows when something is inserted or moved ahead of them.
    EXPECT_EQ(combo->itemText(14), QStringLiteral("Baffle"));
    EXPECT_EQ(combo->itemText(21), QStringLiteral("Monitor Probe"));
    // The outer dimension is size + (count - 1) x pitch: along x 0.1 + 1 x 0.12 = 0.22, while the
    // single copy along z leaves just its own 0.1.
    const double expected[3] = {0.22, 0.22, 0.1};
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(Field(*d, CArrayDlgBase::kSizeIds[axis]), 0.1, 1e-12);
        EXPECT_NEAR(Field(*d, CArrayDlgBase::kOuterIds[axis]), expected[axis], 1e-12) << axis;
    }
    EXPECT_EQ(d->GetDlgItemText(CArrayDlgBase::kCountX), QStringLiteral("2"));
    EXPECT_EQ(d->GetDlgItemText(CArrayDlgBase::kCountZ), QStringLiteral("1"));
    // Once Cancel is clicked and the deletes are flushed, d must not be used again; tests that go
    // on look at the array or the document instead.
    Click(*d, IDC_CANCEL);
    FlushDeletes();
}

TEST_F(CompArrayDialog, OuterDimensionsAndPitchesFollowEachOther)
{
    CCompArrayDlg* d = Open();
    ASSERT_NE(d, nullptr);
    TypeText(*d, CArrayDlgBase::kOuterX, Length(0.5));
    // The pitch is what remains after one element, shared among the gaps: (0.5 - 0.1) / (2 - 1) =
    // 0.4.
    EXPECT_NEAR(Field(*d, CArrayDlgBase::kPitchX), 0.4, 1e-12);
    // A row of one copy keeps its pitch.
    TypeText(*d, CArrayDlgBase::kCountX, QStringLiteral("1"));
    EXPECT_NEAR(Field(*d, CArrayDlgBase::kOuterX), 0.1, 1e-12);
    // One copy has no gap to spread the extra 0.6 over, and count - 1 would be a division by zero,
    // so the pitch stays at the 0.4 worked out before.
    TypeText(*d, CArrayDlgBase::kOuterX, Length(0.7));
    EXPECT_NEAR(Field(*d, CArrayDlgBase::kPitchX), 0.4, 1e-12);
    // A negative pitch lays the row out the other way.
    TypeText(*d, CArrayDlgBase::kCountY, QStringLiteral("3"));
    TypeText(*d, CArrayDlgBase::kPitchY, Length(-0.2));
    // The element's size takes the sign of the pitch: 2 x -0.2 - 0.1 = -0.5.
    EXPECT_NEAR(Field(*d, CArrayDlgBase::kOuterY), -0.5, 1e-12);
    // A half-typed number moves nothing.
    TypeText(*d, CArrayDlgBase::kPitchY, QStringLiteral("-"));
    EXPECT_NEAR(Field(*d, CArrayDlgBase::kOuterY), -0.5, 1e-12);
    // The layout still has its default pitch although the field has shown 0.4 since the first
    // edit.
    EXPECT_EQ(Layout().lattice.pitch[0], 0.12) << "nothing reaches the array while typing";
    Click(*d, IDC_CANCEL);
    FlushDeletes();
}

TEST_F(CompArrayDialog, APlanarKindCountsNoThicknessInDz)
{
    CCompArrayDlg* d = Open();
    ASSERT_NE(d, nullptr);
    TypeText(*d, CArrayDlgBase::kCountZ, QStringLiteral("3"));
    ChooseEntry(*d, 3); // Plate
    EXPECT_EQ(d->GetDlgItemText(CArrayDlgBase::kSizeZLabel), QStringLiteral("Thickness :"));
    // Three plates span two pitches and nothing more, whereas a solid kind would add its dz. The
    // pitch may be read from the layout because only the count and the type were edited in the
    // dialog.
    EXPECT_NEAR(Field(*d, CArrayDlgBase::kOuterZ), std::fabs(Layout().lattice.pitch[2]) * 2, 1e-12);
    ChooseEntry(*d, 0);
    EXPECT_EQ(d->GetDlgItemText(CArrayDlgBase::kSizeZLabel), QStringLiteral("dz :"));
    // Chosen again because the solid block was the last choice, and Apply writes the entry current
    // at that moment.
    ChooseEntry(*d, 3);
    Click(*d, CPropDlgBase::kApply);
    EXPECT_EQ(Layout().GetKindIndex(), kKindPLT);
    EXPECT_EQ(Layout().shape, 0);
    // The children must be of the new kind too, which shows that Apply rebuilt the array and did
    // not just change its layout.
    EXPECT_EQ(array->GetChildAt(0)->AsCompObj()->GetKindIndex(), kKindPLT);
    // Cancel takes back what an earlier Apply already wrote, so the array returns to the kind it
    // had when the dialog opened.
    Click(*d, IDC_CANCEL);
    FlushDeletes();
    EXPECT_EQ(Layout().GetKindIndex(), kKindSBL) << "Cancel gives the solid blocks back";
}

// One case of the table below: enter edits the open dialog, message is the expected refusal, and
// focus is the field that should then have the keyboard focus. An accepted case has no refused
// field to name and carries 0.
struct TArrayRefusal
{
    const char* name;
    std::function<void(CDialogBase&, ParametricDialogTest&)> enter;
    const char* message; // null: accepted
    int focus;
};

TEST_F(CompArrayDialog, RefusalsShowTheirTextsAndFocusTheField)
{
    const std::vector<TArrayRefusal> cases = {
        {"outer dx below three copies",
         [](CDialogBase& d, ParametricDialogTest& t) {
             // Three copies of 0.1 need at least 0.3, so 0.25 is too short. The count is typed
             // first because changing it recomputes the outer dimension from the pitch, which
             // would overwrite the 0.25.
             TypeText(d, CArrayDlgBase::kCountX, "3");
             TypeText(d, CArrayDlgBase::kOuterX, t.Length(0.25));
         },
         "Absolute value of Outer Dimension, dx, must be greater or equal to 0.3.", CArrayDlgBase::kOuterX},
        {"a count of 0", [](CDialogBase& d, ParametricDialogTest&) { TypeText(d, CArrayDlgBase::kCountY, "0"); },
         "Please enter a number greater than 0", CArrayDlgBase::kCountY},
        // Beyond what the tree can hold, though each count is in range.
        {"too many copies",
         [](CDialogBase& d, ParametricDialogTest&) {
             // The product is 10,000,000,000 copies, far above the 2,147,483,647 that a 32-bit
             // child count can reach.
             TypeText(d, CArrayDlgBase::kCountX, "100000");
             TypeText(d, CArrayDlgBase::kCountY, "100000");
         },
         "Please enter fewer copies: the array cannot hold so many.", CArrayDlgBase::kCountX},
        {"an element of no width", [](CDialogBase& d, ParametricDialogTest&) { TypeText(d, CArrayDlgBase::kSizeX, "0"); },
         "Please enter a number greater than 0", CArrayDlgBase::kSizeX},
        {"a cutout of no size",
         [](CDialogBase& d, ParametricDialogTest&) {
             // The same width of 0 that is refused for the solid block in the case above is
             // accepted for this entry.
             ChooseComboRow(*d.GetDlgItemAs<QComboBox>(CCompArrayDlg::kType), 6);
             TypeText(d, CArrayDlgBase::kSizeX, "0");
         },
         nullptr, 0},
        {"a plate array with rows on one plane",
         [](CDialogBase& d, ParametricDialogTest& t) {
             // A plate's thickness does not count, so two rows at pitch 0 span 1 x 0 = 0 and would
             // coincide. The focus goes to the outer dimension, although the pitch was the field
             // typed.
             ChooseComboRow(*d.GetDlgItemAs<QComboBox>(CCompArrayDlg::kType), 3);
             TypeText(d, CArrayDlgBase::kCountZ, "2");
             TypeText(d, CArrayDlgBase::kPitchZ, t.Length(0));
         },
         "Absolute value of Outer Dimension, dz, must be greater than 0.", CArrayDlgBase::kOuterZ},
    };
    for (const TArrayRefusal& c : cases) {
        SCOPED_TRACE(c.name);
        // The refusal texts quote lengths in the display unit. In a unit a thousand times smaller
        // the first one would name 300 and not 0.3.
        SelectLength(app.GetUnitsTable(), "m");
        RunCheckCase(
            *array, [&](CPropDlgBase& d) { c.enter(d, *this); }, c.message,
            [&](CPropDlgBase& d) { EXPECT_TRUE(HasFocus(d, c.focus)); });
    }
}

TEST_F(CompArrayDialog, AKindOutsideTheListIsKeptUntilAnotherIsChosen)
{
    // A 2-D heat source array, as a file may hold one: the list shows its first entry.
    fx::RefPtr<CModelProps> source(CreateModelProps(kKindHS2));
    // Kind and shape are written straight into the layout, so Rebuild has to follow before the
    // dialog opens, or the children would still be those of the former kind.
    array->LayoutForWriteAs<CCompArrayLayout>()->props = source;
    array->LayoutForWriteAs<CCompArrayLayout>()->shape = kShapeRect;
    array->Rebuild();
    CCompArrayDlg* d = Open();
    ASSERT_NE(d, nullptr);
    // The current entry of -1 tells the dialog that nothing in the list matches, even though the
    // combo box displays row 0. Without that difference OK would take row 0 for a choice and
    // replace the heat source.
    EXPECT_EQ(d->GetCurrentEntry(), -1);
    EXPECT_EQ(d->GetDlgItemAs<QComboBox>(CCompArrayDlg::kType)->currentIndex(), 0);
    // An unrelated edit gives OK something to write; the kind and the shape must come through it
    // unchanged.
    TypeText(*d, CArrayDlgBase::kCountX, QStringLiteral("3"));
    Click(*d, IDC_OK);
    FlushDeletes();
    EXPECT_EQ(array->GetArrayLayout()->GetKindIndex(), kKindHS2);
    EXPECT_EQ(array->GetArrayLayout()->shape, kShapeRect);
    EXPECT_EQ(array->GetArrayLayout()->lattice.count[0], 3);
}

TEST_F(CompArrayDialog, TheEntriesPropertiesAreTheDialogsOwnUntilApply)
{
    fx::RefPtr<IDependentProp> power;
    ASSERT_TRUE(Layout().props->GetPowerProp(power));
    // Set on the array's own properties before the dialog opens, so that 4 is both what the entry
    // starts from and what Cancel has to return to.
    power->SetConstant(4);
    CCompArrayDlg* d = Open();
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(d->GetCurrentEntry(), 0);
    CModelProps* entry = d->GetEntryProps(0);
    ASSERT_NE(entry, Layout().props.Get());
    fx::RefPtr<IDependentProp> edited;
    ASSERT_TRUE(entry->GetPowerProp(edited));
    edited->SetConstant(9); // what the properties' own dialog would do
    // Reading 4 through the earlier handle shows that the edit stayed inside the dialog's entry.
    EXPECT_EQ(power->GetValue(), 4);
    Click(*d, CPropDlgBase::kApply);
    // Asked for again through the layout, because the earlier handle may belong to properties that
    // the array no longer holds after Apply.
    fx::RefPtr<IDependentProp> applied;
    ASSERT_TRUE(Layout().props->GetPowerProp(applied));
    EXPECT_EQ(applied->GetValue(), 9);
    EXPECT_NE(Layout().props.Get(), entry) << "the array holds a clone; the entry stays the dialog's";
    Click(*d, IDC_CANCEL);
    FlushDeletes();
    // Cancel replaces the properties once more, so the handle is renewed before the last check.
    ASSERT_TRUE(Layout().props->GetPowerProp(applied));
    EXPECT_EQ(applied->GetValue(), 4);
}

class ObjArrayDialog : public ParametricDialogTest
{
protected:
    // A block made current, then put into an objects array.
    CObjArrayDlg* ArrayOnABlock()
    {
        doc.OnInsertComponent(32842); // a solid block
        // The reference keeps the block alive and reachable after the next command has moved it
        // out of the room and into the array.
        block = fx::RefPtr<CNodeObj>(doc.GetCurrentNode());
        doc.ResetUndoStore();
        doc.OnInsertObjectsArray();
        // The cast gives null if no dialog or one of another class is open, so each test asserts
        // the result before using it.
        return dynamic_cast<CObjArrayDlg*>(doc.GetPropsDialog());
    }
    fx::RefPtr<CNodeObj> block;
};

TEST_F(ObjArrayDialog, CancelGivesTheBlockBack)
{
    CObjArrayDlg* d = ArrayOnABlock();
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(block);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Objects Array"));
    CGroupObj* room = doc.GetPackage()->GetInterior();
    EXPECT_EQ(room->IndexOfChild(block.Get()), -1) << "the array holds the block";
    // Counted while the array stands in the room. The same count after Cancel means that one node
    // went and one came.
    const int32_t children = room->GetChildCount();
    Click(*d, IDC_CANCEL);
    FlushDeletes();
    // The block of the dialog's copy of the layout comes back in the array's place.
    ASSERT_EQ(room->GetChildCount(), children);
    // The node is compared by name and size and not by pointer, since what comes back is a copy of
    // the block. A null AsParametricObj shows that it is not the array itself.
    const CNodeObj* back = room->GetChildAt(children - 1);
    EXPECT_EQ(back->AsParametricObj(), nullptr);
    EXPECT_EQ(back->GetName(), block->GetName());
    EXPECT_EQ(back->GetSize(), block->GetSize());
}

TEST_F(ObjArrayDialog, ShowsTheSourceSizeAndChecksTheRowsAgainstIt)
{
    CObjArrayDlg* d = ArrayOnABlock();
    ASSERT_NE(d, nullptr);
    const TPoint3d extent = block->GetSize();
    double shown = 0;
    ASSERT_TRUE(GetDlgItemUnitValue(d, CArrayDlgBase::kSizeX, &shown, app.GetUnitsTable(), CUnitsTable::qLength));
    EXPECT_NEAR(shown, extent.x, 1e-12);
    // An objects array takes its element size from the source, so the field only displays it.
    EXPECT_TRUE(d->GetDlgItemAs<QLineEdit>(CArrayDlgBase::kSizeX)->isReadOnly());
    // A single row along y keeps the number of copies down to the three along x, which the child
    // count at the end relies on.
    TypeText(*d, CArrayDlgBase::kCountY, QStringLiteral("1"));
    TypeText(*d, CArrayDlgBase::kCountX, QStringLiteral("3"));
    // Two extents are too short for three copies, which need three; the prompt is expected to
    // quote that minimum in the display unit.
    TypeText(*d, CArrayDlgBase::kOuterX, Length(2 * extent.x));
    {
        CTestPrompt prompt;
        prompt.QueueAnswer(IDOK, QString::asprintf("Absolute value of Outer Dimension, dx, must be greater or equal to %g.",
                                                   app.GetUnitsTable()->FromSI(CUnitsTable::qLength, 3 * extent.x)));
        Click(*d, CPropDlgBase::kApply);
    }
    EXPECT_TRUE(HasFocus(*d, CArrayDlgBase::kOuterX));
    // Four extents are enough: the pitch becomes (4 - 1) / 2 = 1.5 extents.
    TypeText(*d, CArrayDlgBase::kOuterX, Length(4 * extent.x));
    // Taken before OK, because the dialog cannot be asked once it has closed.
    CParametricObj* array = d->GetObject();
    Click(*d, IDC_OK);
    FlushDeletes();
    EXPECT_EQ(array->GetChildCount(), 3);
}

TEST_F(ObjArrayDialog, AnArrayWithoutASourceIsPointLike)
{
    CObjArrayDlg* d = ArrayOnABlock();
    ASSERT_NE(d, nullptr);
    Click(*d, IDC_CANCEL);
    FlushDeletes();
    // A file may store an array without its source: its copies have no extent.
    auto empty = fx::MakeRef<CObjArrayObj>();
    // The defaults come first so that the lattice has usable values, and only then is the source
    // dropped.
    empty->ResetToDefaults(&doc);
    empty->LayoutForWriteAs<CObjArrayLayout>()->source = nullptr;
    doc.GetPackage()->GetInterior()->AddChild(empty);
    RunCheckCase(
        *empty,
        [&](CPropDlgBase& dlg) {
            EXPECT_EQ(dlg.GetDlgItemText(CArrayDlgBase::kSizeX), Length(0));
            TypeText(dlg, CArrayDlgBase::kCountX, "2");
            // Two copies of no extent at pitch 0 span 0 + 1 x 0 = 0. The minimum of count x size
            // would also be 0 and let this pass, so the rule has to be strictly greater than 0.
            TypeText(dlg, CArrayDlgBase::kPitchX, Length(0));
        },
        "Absolute value of Outer Dimension, dx, must be greater than 0.",
        [&](CPropDlgBase& dlg) { EXPECT_TRUE(HasFocus(dlg, CArrayDlgBase::kOuterX)); });
}

} // namespace array_dlgs_test
