// The multi-selection dialogs: the selection sorted into kinds, types and geometries, one entry
// edited at once, power shared out by size, and group edits kept as a step even on Cancel.
#include "DocumentUiTestSupport.h"

#include "document/ui/SelectedPropertiesDlg.h"
#include "document/ui/SelectedSizeDlg.h"
#include "document/ui/ObjectSizeDlg.h"
#include "dialogs/kinds/KindDialogs.h"
#include "model/kinds/ModelProps.h"
#include "model/kinds/PropHandles.h"
#include "model/kinds/Props_SBL.h"
#include "model/shapes/CompObj.h"
#include "platform/StringTable.h"

#include <QtWidgets/QListWidget>

#include <gtest/gtest.h>

using namespace fxtest;

namespace {

// The tests send both ids through Run. One opens the list of kinds and types to edit, the other
// the list of geometries to resize.
constexpr uint32_t kCmdSelectedProperties = 32803;
constexpr uint32_t kCmdSelectedSize = 33010;
constexpr uint32_t kTypeKey = 358; // any string id names the type

// Gives -1.0 when the kind offers no power property or hands back an empty pointer, so a component
// without power fails a comparison instead of passing for one of 0 W.
double Power(const CCompObj* comp)
{
    fx::RefPtr<IDependentPropConst> power;
    return comp->GetProps()->GetPowerPropConst(power) && power ? power->GetValue() : -1.0;
}

// The cast is unchecked, so pass only components made with kKindSBL. Only the first of the
// conductivity values is returned, which is enough because the script sets them all alike.
double Conductivity(const CCompObj* comp)
{
    return static_cast<const CProps_SBL*>(comp->GetProps())->GetConductivity()[0];
}

// Both list dialogs use 10508 as the id of their list, so one helper reads either. Rows come back
// in display order, which the tests rely on when they pick a row by index.
QStringList ListTexts(CDialogBase& d)
{
    QStringList texts;
    auto* list = d.GetDlgItemAs<QListWidget>(10508);
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text();
    return texts;
}

// A group that is edited together with the others of its type; its editor records what the
// document handed it and answers as told.
class CTypedGroup : public CGroupObj
{
public:
    // Every instance answers with the same key, which makes two separate groups share one row. The
    // test also loads the string under this key to get the text expected in that row.
    uint32_t GetEditKey() const override { return kTypeKey; }
    // Only the group whose editor is called gets renamed, so the new name shows which one that
    // was. The count is taken here because the document holds the nodes only while the editor
    // runs.
    bool EditSelectedProps(CDocFacade* doc, QWidget*) override
    {
        auto* fernix = static_cast<CFernixDoc*>(doc);
        handed = static_cast<int>(fernix->GetEditTogetherNodes().size());
        SetName(QStringLiteral("Edited"));
        return answer;
    }
    // Static, so the test can read the count whichever instance was asked to edit. It outlives a
    // test and has to be set to 0 before each use.
    static inline int handed = 0;
    static inline bool answer = true;
};

class SelectionDialogs : public DocUiTest
{
protected:
    // Registration goes through a static call and the scripted handler captures this fixture, so
    // the handler has to be replaced before the fixture is gone.
    ~SelectionDialogs() override { RegisterKindDialogs(); } // the real dialogs again
    // Select starts the selection with the first node, then each node, the first included, is
    // flagged as part of a multiple selection. The list must not be empty, since its first element
    // is read unconditionally.
    void SelectAll(std::initializer_list<CNodeObj*> nodes)
    {
        Select(*nodes.begin());
        for (CNodeObj* node : nodes)
            node->ModifyFlags(kNodeMultiSelected, 0);
    }
    // The solid block's dialog answers from a script: it edits the working properties.
    void ScriptKindDialog(std::function<int32_t(CModelProps&, int32_t page)> edit)
    {
        // The script's return value is both the answer and the page. A value of 0 or more reports
        // 1 with that page, so returning 1 gives {true, 1, 1, nullptr}; a negative value reports
        // 0.
        CUiOperations::Register(RUNTIME_CLASS(CProps_SBL), EUiOperation::EditModalAtPage,
                                [edit, this](CObject& target, const TUiArgs& args) {
                                    ++kindDialogs;
                                    const int32_t page = edit(static_cast<CModelProps&>(target), args.page);
                                    return TUiResult{true, page >= 0 ? 1 : 0, page, nullptr};
                                });
    }
    int kindDialogs = 0;
};

} // namespace

TEST_F(SelectionDialogs, OneKindOpensItsDialogAtOnceAndSharesThePowerByVolume)
{
    // The volumes are 1e-6, 2e-6 and 3e-6 cubic metres, a ratio of 1:2:3. The 60 W set by the
    // script therefore splits into 10, 20 and 30 W.
    CCompObj* a = AddComp(Interior(), kKindSBL, "A", {0.0, 0, 0}, {0.01, 0.01, 0.01});
    CCompObj* b = AddComp(Interior(), kKindSBL, "B", {0.1, 0, 0}, {0.01, 0.01, 0.02});
    CCompObj* c = AddComp(Interior(), kKindSBL, "C", {0.2, 0, 0}, {0.01, 0.01, 0.03});
    SelectAll({a, b, c});
    ScriptKindDialog([](CModelProps& props, int32_t page) {
        EXPECT_EQ(page, 0);
        fx::RefPtr<IDependentProp> power;
        EXPECT_TRUE(props.GetPowerProp(power));
        power->SetConstant(60.0);
        return 1; // the power distributed among the selected components
    });
    const int32_t steps = UndoSteps();
    // No list dialog is queued on the runner, because a selection of one kind goes straight to the
    // kind's own dialog.
    EXPECT_TRUE(Run(kCmdSelectedProperties));
    EXPECT_EQ(kindDialogs, 1);
    EXPECT_NEAR(Power(a), 10.0, 1e-9);
    EXPECT_NEAR(Power(b), 20.0, 1e-9);
    EXPECT_NEAR(Power(c), 30.0, 1e-9);
    // Three components change, yet a single undo step must cover them all.
    EXPECT_EQ(UndoSteps(), steps + 1);
    EXPECT_TRUE(doc.IsModified());
}

TEST_F(SelectionDialogs, TwoKindsAreListedAndOnlyTheEditedKindChangesOnOk)
{
    CCompObj* a = AddComp(Interior(), kKindSBL, "A", {0.0, 0, 0}, {0.01, 0.01, 0.01});
    CCompObj* b = AddComp(Interior(), kKindSBL, "B", {0.1, 0, 0}, {0.01, 0.01, 0.01});
    CCompObj* plate = AddComp(Interior(), kKindPLT, "P", {0.2, 0, 0}, {0.01, 0.01, 0});
    // A clone, not a second reference, so that a change to the plate's own properties would show
    // in the comparison at the end.
    fx::RefPtr<CModelProps> before(plate->GetProps()->Clone());
    SelectAll({a, b, plate});
    ScriptKindDialog([](CModelProps& props, int32_t) {
        static_cast<CProps_SBL&>(props).SetConductivity(77, 77, 77);
        return 0;
    });
    runner.QueueDialog([&](CDialogBase& d) {
        // The kind met first goes last.
        EXPECT_EQ(ListTexts(d), QStringList({GetKindName(kKindPLT), GetKindName(kKindSBL)}));
        // Row 1 is the solid block: A was met first, so its kind stands last, after the plate's.
        d.GetDlgItemAs<QListWidget>(10508)->setCurrentRow(1);
        Click(d, CSelectedPropertiesDlg::kProperties);
        // The script has already put 77 into the working properties by now, so this proves that
        // they are separate from the component's own.
        EXPECT_NE(Conductivity(a), 77.0); // nothing is written before OK
        Click(d, IDC_OK);
    });
    EXPECT_TRUE(Run(kCmdSelectedProperties));
    EXPECT_EQ(Conductivity(a), 77.0);
    EXPECT_EQ(Conductivity(b), 77.0);
    EXPECT_TRUE(plate->GetProps()->IsEqual(*before));
}

TEST_F(SelectionDialogs, AGroupEditedOnOkKeepsItsStepEvenWhenTheListIsCancelled)
{
    // The tree takes over ownership through the RefPtr given to AddChild; the raw pointers stay
    // usable as long as the groups remain children of Interior.
    auto* first = new CTypedGroup;
    auto* second = new CTypedGroup;
    Interior()->AddChild(fx::RefPtr<CNodeObj>(first));
    Interior()->AddChild(fx::RefPtr<CNodeObj>(second));
    CCompObj* in1 = AddComp(first, kKindSBL, "In1", {0, 0, 0}, {0.01, 0.01, 0.01});
    CCompObj* in2 = AddComp(second, kKindSBL, "In2", {0.1, 0, 0}, {0.01, 0.01, 0.01});
    CCompObj* block = AddComp(Interior(), kKindSBL, "A", {0.2, 0, 0}, {0.01, 0.01, 0.01});
    SelectAll({in1, in2, block}); // the parts stand for their typed groups
    CTypedGroup::handed = 0;
    runner.QueueDialog([&](CDialogBase& d) {
        // Three selected parts give two rows: the free block stands under its kind, while In1 and
        // In2 lead to their groups, which share one type key.
        EXPECT_EQ(ListTexts(d), QStringList({GetKindName(kKindSBL), LoadString(kTypeKey)}));
        d.GetDlgItemAs<QListWidget>(10508)->setCurrentRow(1);
        Click(d, CSelectedPropertiesDlg::kProperties);
        // One editor call receives both groups, although only one row was opened and only one
        // group runs its editor.
        EXPECT_EQ(CTypedGroup::handed, 2);
        EXPECT_TRUE(doc.GetEditTogetherNodes().empty()); // handed for the editor's time only
        Click(d, IDC_CANCEL);
    });
    const int32_t steps = UndoSteps();
    EXPECT_TRUE(Run(kCmdSelectedProperties));
    EXPECT_EQ(first->GetName(), QStringLiteral("Edited"));
    // Cancel drops what is still pending in the list, but the group's editor answered true and its
    // change is already in the document, so the step has to remain for undo.
    EXPECT_EQ(UndoSteps(), steps + 1);
    EXPECT_TRUE(doc.IsModified());
}

TEST_F(SelectionDialogs, ASelectionWithoutEditablePropertiesOrSizesIsRefused)
{
    CCompObj* a = AddComp(Interior(), kKindSBL, "A", {0, 0, 0}, {0.01, 0.01, 0.01});
    // One flag rules out the properties dialog and the other resizing, so a single component
    // serves both refusals.
    a->ModifyFlags(kNodeNoPropsDialog | kNodeSizeFixed, 0);
    SelectAll({a});
    // The answers are queued in the order of the two commands below; swapping either pair would
    // match a message with the wrong text.
    prompt.QueueAnswer(IDOK, QStringLiteral("Selected objects don't have editable properties"));
    prompt.QueueAnswer(IDOK, QStringLiteral("Selected objects don't have editable sizes"));
    const int32_t steps = UndoSteps();
    Run(kCmdSelectedProperties);
    Run(kCmdSelectedSize);
    EXPECT_EQ(UndoSteps(), steps);
}

TEST_F(SelectionDialogs, ResizingThePlanarEntryInXOnlyLeavesEverythingElse)
{
    CCompObj* block = AddComp(Interior(), kKindSBL, "A", {0, 0, 0}, {0.01, 0.02, 0.03});
    CCompObj* p1 = AddComp(Interior(), kKindPLT, "P1", {0.1, 0, 0}, {0.01, 0.02, 0});
    CCompObj* p2 = AddComp(Interior(), kKindPLT, "P2", {0.2, 0, 0}, {0.03, 0.04, 0});
    SelectAll({block, p1, p2});
    runner.QueueDialog([&](CDialogBase& d) {
        // The block is met first and so stands last, which makes row 0 the two plates.
        EXPECT_EQ(ListTexts(d), QStringList({"Planar Components", "Volumetric Components"}));
        d.GetDlgItemAs<QListWidget>(10508)->setCurrentRow(0);
        // Queued from inside the outer dialog and before the click on Size, so that the script is
        // waiting when the inner dialog opens.
        runner.QueueDialog([&](CDialogBase& size) {
            // The field shows millimetres while the model holds metres: P1's 0.01 reads as 10, and
            // the 50 typed below becomes 0.05.
            EXPECT_EQ(Field(size, CObjectSizeDlg::kFieldX), 10.0); // the first plate met
            // With Y and Z switched off only X is applied. P2 therefore keeps its own 0.04 in Y
            // and does not take over the 0.02 of P1, whose sizes fill the fields.
            for (int box : {CObjectSizeDlg::kCheckY, CObjectSizeDlg::kCheckZ})
                Click(size, box);
            TypeText(size, CObjectSizeDlg::kFieldX, "50");
            Click(size, IDC_OK);
        });
        Click(d, CSelectedSizeDlg::kSize);
        Click(d, IDC_OK);
    });
    EXPECT_TRUE(Run(kCmdSelectedSize));
    EXPECT_TRUE(p1->GetSize().EqualsWithin({0.05, 0.02, 0}, 1e-12));
    EXPECT_TRUE(p2->GetSize().EqualsWithin({0.05, 0.04, 0}, 1e-12));
    EXPECT_TRUE(block->GetSize().EqualsWithin({0.01, 0.02, 0.03}, 1e-12));
}
