// The Optimization Parameters dialog: the library commands, the checks made before anything is
// written, the questions when leaving changed controls, the distributions and the value grid's
// keys; and a session seen from the document, as one undo step.
#include "common/TestPrompt.h"
#include "dialogs/DialogTestSupport.h"
#include "document/NamePromptDouble.h"
#include "studies/StudyTestSupport.h"

#include "document/UndoStore.h"
#include "foundation/UnitsTable.h"
#include "foundation/ui/DlgItems.h"
#include "model/services/UiOperations.h"
#include "platform/StringTable.h"
#include "studies/CmdParameter.h"
#include "studies/CmdParameterFormulaEval.h"
#include "studies/CmdParametersLib.h"
#include "studies/OptCenter.h"
#include "studies/ui/CmdParametersDlg.h"
#include "studies/ui/StudiesUiRegistration.h"

#include <QtCore/QCoreApplication>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QTreeWidget>

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <vector>

using namespace fxtest;

namespace {

using Dlg = CCmdParametersDlg;
using Q = CUnitsTable::Quantity;

// The fixture runs a real modal dialog over a real document. A test fills the document's library
// with Add, queues the answers its message boxes will need, and passes Run a body that works the
// controls while DoModal is active. When Run returns the dialog is gone, so its outcome is read
// from result, chosen and changed, and its lasting effect from the library itself. Message boxes
// and name questions are answered by the doubles held here, and nothing waits for a user.
class ParametersDlg : public ::testing::Test
{
protected:
    // The double is declared before m_names, so it exists when its address goes to the scope and
    // it is destroyed after the scope.
    ParametersDlg() : m_names(&names)
    {
        // Tests read the modified flag and the undo position, so whatever building the document
        // did to them is cleared here.
        app.SetUndoDepth(100);
        doc.SetModifiedFlag(false);
        doc.ResetUndoStore();
    }
    // Widgets released with deleteLater go only when their posted event is handled. This body runs
    // before the members are destroyed, so they go while the application and the document still
    // exist.
    ~ParametersDlg() override { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    CCmdParametersLib& Lib() { return *dynamic_cast<CCmdParametersLib*>(doc.GetCmdParametersLib()); }
    // Puts a parameter straight into the library, past all the dialog's checks, so a test can set
    // up states the dialog would refuse. Values are in SI: a length of 0.1 shows as 100 in a grid
    // that displays mm. The returned pointer is for later comparison and is not the caller's to
    // delete.
    CCmdParameter* Add(const char* name, int quantity, std::initializer_list<double> values,
                       int kind = CCmdParameter::kIndependent)
    {
        auto* p = new CCmdParameter;
        p->SetParamName(QString::fromLatin1(name));
        p->SetQuantity(quantity);
        p->SetKind(kind);
        for (double v : values)
            p->AddValue(v);
        Lib().Insert(p, nullptr, false);
        return p;
    }
    COptCenter& OptStudy() { return *dynamic_cast<COptCenter*>(doc.GetOptCenter()); }
    // A case definition of the document's optimisation study that binds the parameter.
    void HoldInStudy(CCmdParameter* p) { OptStudy().InsertCaseInstance(-1, nullptr)->SetParameter(p); }
    // The dialog in its editing use; a body that leaves it open sees it closed without questions.
    void Run(const std::function<void(Dlg&)>& body, bool selection = false, int quantity = -1)
    {
        // The body has to be queued before DoModal, which does not return until the dialog ends. A
        // failed ASSERT inside a body leaves only that body, so the closing step below still runs
        // and the test cannot hang.
        runner.QueueDialog([&](CDialogBase& base) {
            auto& dlg = static_cast<Dlg&>(base);
            // Qt gives keyboard focus only within the active window, and the focus checks in the
            // bodies depend on it.
            QApplication::setActiveWindow(&dlg);
            body(dlg);
            if (dlg.isVisible())
                dlg.EndDialog(IDCANCEL);
        });
        Dlg dialog(nullptr, doc, selection, nullptr, quantity);
        // The outcome is copied out while the dialog object is alive; it is destroyed when this
        // method ends.
        result = dialog.DoModal();
        chosen = dialog.GetCurrentParameter();
        changed = dialog.HasChanged();
    }
    static void Select(Dlg& d, int row) { d.GetList()->setCurrentItem(d.GetList()->topLevelItem(row)); }
    static void Choose(Dlg& d, int id, const QVariant& data)
    {
        auto* combo = d.GetDlgItemAs<QComboBox>(id);
        ChooseComboRow(*combo, combo->findData(data));
    }
    static void ChooseLinked(Dlg& d, const CCmdParameter* p)
    {
        // Entries of the linked list carry the parameter's address as a number, so an entry is
        // found by identity and not by its name.
        Choose(d, Dlg::kLinkedList, QVariant::fromValue(reinterpret_cast<quintptr>(p)));
    }
    // Types a cell's text as the user would: the editor over the cell, then Enter.
    static void TypeCell(Dlg& d, int row, const QString& text)
    {
        // Enter on a number in the last row also appends a new empty row, so rows 0, 1, 2 can be
        // typed one after the other. The ASSERTs return from this helper only; the calling test
        // goes on.
        d.GetGrid()->SetCurrentCell(row, 0);
        ASSERT_TRUE(d.BeginFlexGridCellEdit(nullptr));
        CInPlaceTextBox* box = d.GetCellEditor();
        ASSERT_NE(box, nullptr);
        box->setText(text);
        box->EndEdit(CInPlaceTextBox::kEnter);
    }
    // Reads every row, including the empty last one kept for the next entry, so expected lists of
    // a grid with values end in "".
    static QStringList GridTexts(const Dlg& d)
    {
        QStringList texts;
        for (int r = 0; r < d.GetGrid()->GetRows(); ++r)
            texts << d.GetGrid()->GetTextMatrix(r, 0);
        return texts;
    }
    static std::vector<double> Values(const CCmdParameter* p) { return {p->GetValues().begin(), p->GetValues().end()}; }
    static QString Text(uint32_t id) { return LoadString(id); }

    // The order matters: the document is built with the application, so app must come first and is
    // destroyed after it.
    CDialogTestApp app;
    CScriptedModalRunner runner;
    CTestPrompt prompt;
    CStudyDoc doc{app};
    CNamePromptDouble names;
    TServiceScope<INameConflictPrompt> m_names;
    int result = 0;
    CCmdParameter* chosen = nullptr;
    bool changed = false;
};

} // namespace

TEST_F(ParametersDlg, OpeningListsTheLibraryAndTheQuantitiesParametersTake)
{
    Add("W", Q::qLength, {0.1, 0.2});
    Add("P", Q::qPower, {5});
    Run([&](Dlg& d) {
        ASSERT_EQ(d.GetList()->topLevelItemCount(), 2);
        EXPECT_EQ(d.GetList()->topLevelItem(0)->text(0), QStringLiteral("W"));
        EXPECT_EQ(d.GetList()->topLevelItem(0)->text(1), QStringLiteral("Length"));
        EXPECT_EQ(d.GetList()->topLevelItem(1)->text(1), QStringLiteral("Power"));
        // OK belongs to the selection use; Run passes selection as false unless told otherwise.
        EXPECT_FALSE(IsDlgItemVisible(&d, IDC_OK));
        EXPECT_FALSE(d.IsUpdateEnabled());
        QStringList types;
        auto* combo = d.GetDlgItemAs<QComboBox>(Dlg::kType);
        for (int i = 0; i < combo->count(); ++i)
            types << combo->itemText(i);
        // The order is checked too: Dimensionless leads, the rest is alphabetical, and Current
        // stands after it at the end.
        EXPECT_EQ(types, (QStringList{"Dimensionless", "Angular Velocity", "Area", "Heat Flux",
                                      "Heat Transfer Coefficient", "Length", "Power", "Pressure", "Resistivity",
                                      "Temperature", "Thermal Conductivity", "Thermal Resistance", "Velocity",
                                      "Volumetric Flow Rate", "Current"}));
        EXPECT_EQ(combo->currentText(), QStringLiteral("Dimensionless"));
        // Without a unit the title keeps its trailing space; with one, the unit follows in
        // brackets, as after the selection below.
        EXPECT_EQ(d.GetDlgItemAs<QGroupBox>(Dlg::kValuesGroup)->title(), QStringLiteral("Values "));
        // Selecting a row fills the controls from the parameter. That must not count as an edit,
        // or Update would be enabled and leaving the row would ask a question.
        Select(d, 0);
        EXPECT_EQ(d.GetDlgItemText(Dlg::kName), QStringLiteral("W"));
        EXPECT_EQ(GridTexts(d), (QStringList{"100", "200", ""})); // in the display unit, mm
        EXPECT_EQ(d.GetDlgItemAs<QGroupBox>(Dlg::kValuesGroup)->title(), QStringLiteral("Values (mm)"));
        EXPECT_FALSE(d.IsUpdateEnabled());
    });
    EXPECT_FALSE(changed);
}

TEST_F(ParametersDlg, AddTakesTheControlsIntoANewParameterOfTheLibrary)
{
    Run([&](Dlg& d) {
        TypeText(d, Dlg::kName, "Gap");
        Choose(d, Dlg::kType, int(Q::qLength));
        // With Length chosen the cells are in mm, so 500 and 2000 must reach the library as 0.5
        // and 2.0.
        TypeCell(d, 0, "500");
        TypeCell(d, 1, "2000");
        EXPECT_EQ(GridTexts(d), (QStringList{"500", "2000", ""}));
        EXPECT_TRUE(d.IsUpdateEnabled());
        Click(d, Dlg::kAdd);
        ASSERT_EQ(Lib().GetCount(), 1);
        EXPECT_EQ(d.GetList()->topLevelItemCount(), 1);
        EXPECT_EQ(d.GetList()->currentItem()->text(0), QStringLiteral("Gap"));
        // After Add the controls and the new current row agree, so there is nothing left to
        // update.
        EXPECT_FALSE(d.IsUpdateEnabled());
    });
    CCmdParameter* p = Lib().GetAt(0);
    EXPECT_EQ(p->GetParamName(), QStringLiteral("Gap"));
    EXPECT_EQ(p->GetQuantity(), Q::qLength);
    EXPECT_EQ(Values(p), (std::vector<double>{0.5, 2.0}));
    EXPECT_TRUE(changed);
    EXPECT_TRUE(doc.IsModified());
}

TEST_F(ParametersDlg, ATakenNameAsksForANumberedOneAndCancelAddsNothing)
{
    Add("P", -1, {1});
    Run([&](Dlg& d) {
        TypeText(d, Dlg::kName, "P");
        // names.answer is still empty here, which stands for Cancel. The typed name stays in its
        // field, so the second click asks about "P" again.
        Click(d, Dlg::kAdd); // the prompt has no answer: Cancel
        EXPECT_EQ(Lib().GetCount(), 1);
        names.answer = QStringLiteral("P1");
        Click(d, Dlg::kAdd);
        EXPECT_EQ(Lib().GetCount(), 2);
        EXPECT_EQ(d.GetDlgItemText(Dlg::kName), QStringLiteral("P1"));
    });
    EXPECT_EQ(names.asked, (QStringList{"P", "P"}));
    // "P-1" would be no parameter name: the proposals number plainly.
    EXPECT_EQ(names.numberings, (QStringList{"%d", "%d"}));
    EXPECT_EQ(Lib().GetAt(1)->GetParamName(), QStringLiteral("P1"));
}

TEST_F(ParametersDlg, NamesOutsideTheRulesAreRefused)
{
    // In order: empty, a leading digit, a space, a name that is refused although it is all
    // letters, and a hyphen.
    for (const char* name : {"", "2x", "a b", "pi", "a-b"}) {
        // One message is queued for each pass, with the text it must show. The focus then has to
        // be back on the name, ready for correction.
        prompt.QueueAnswer(IDOK, Text(1116));
        Run([&](Dlg& d) {
            TypeText(d, Dlg::kName, QString::fromLatin1(name));
            Click(d, Dlg::kAdd);
            EXPECT_TRUE(IsFocusOnDlgItem(&d, Dlg::kName)) << name;
        });
        EXPECT_EQ(Lib().GetCount(), 0) << name;
    }
}

// Each refusal leaves the parameter as it was: name, values, kind and links.
TEST_F(ParametersDlg, ARefusedUpdateChangesNothingOfTheParameter)
{
    // One refused update: what to change in the controls, which message must come, and where the
    // focus must end. The loop makes the same name and value changes before each edit, so a write
    // that began before the check would be noticed.
    struct TCase
    {
        const char* what;
        std::function<void(Dlg&)> edit; // after renaming to "Renamed" and typing a new value
        uint32_t message;
        int answer;
        int focus; // the field the refusal puts the user on
    };
    const std::vector<TCase> cases = {
        {"type of a held parameter", [](Dlg& d) { Choose(d, Dlg::kType, int(Q::qPower)); }, 1125, IDOK, Dlg::kType},
        {"kind of an independent one in use", [](Dlg& d) { Click(d, Dlg::kLinked); }, 1127, IDOK, Dlg::kIndependent},
        {"a formula that does not compile",
         [](Dlg& d) {
             // The kind is switched first, because the formula is only taken into account for a
             // function.
             Click(d, Dlg::kFunction);
             TypeText(d, Dlg::kFormula, "(((");
         },
         1124, IDOK, Dlg::kFormula},
        {"a formula naming a function parameter",
         [](Dlg& d) {
             Click(d, Dlg::kFunction);
             // F is in the library but is itself a function, unlike W in the formulas that other
             // tests see accepted.
             TypeText(d, Dlg::kFormula, "F*2");
         },
         1123, IDOK, Dlg::kFormula},
        {"a formula naming itself",
         [](Dlg& d) {
             Click(d, Dlg::kFunction);
             // The name field already says "Renamed", yet the library still knows the parameter as
             // W, so this formula refers to its own parameter.
             TypeText(d, Dlg::kFormula, "W+1");
         },
         1123, IDOK, Dlg::kFormula},
        {"linked without an entry",
         [](Dlg& d) {
             Click(d, Dlg::kLinked);
             // Clears whatever entry the switch to Linked may have selected, so that the update
             // really finds none.
             d.GetDlgItemAs<QComboBox>(Dlg::kLinkedList)->setCurrentIndex(-1);
         },
         1121, IDOK, Dlg::kLinkedList},
    };
    for (const TCase& c : cases) {
        // Each pass rebuilds both parameters, so a change that slipped through in one case cannot
        // affect the next.
        Lib().RemoveAll();
        CCmdParameter* w = Add("W", Q::qLength, {0.1, 0.2});
        CCmdParameter* f = Add("F", Q::qLength, {}, CCmdParameter::kFunction);
        f->SetFormula(QStringLiteral("W*2"));
        // A link has two ends, and setting it by hand means setting both: W lists F as a user, F
        // lists W as a source.
        w->AddUsedBy(f);
        f->AddDependsOn(w);
        // Only the kind case needs W to be in use. In the others the link is taken away, so that
        // the refusal can come only from the edit under test; the expected use count further down
        // is 1 or 0 accordingly.
        const bool usedBy = std::string(c.what) == "kind of an independent one in use";
        if (!usedBy) {
            f->ClearLinks();
        }
        // The study holds W in every case. It is the reason for the refusal in the type case.
        HoldInStudy(w);
        prompt.QueueAnswer(c.answer, Text(c.message));
        Run([&](Dlg& d) {
            Select(d, 0);
            TypeText(d, Dlg::kName, "Renamed");
            // Row 2 is the empty row after the two existing values, so this would add a third
            // value if the update went through.
            TypeCell(d, 2, "0.3");
            c.edit(d);
            // OnUpdate is called directly because its return value is what callers such as a row
            // change or Cancel rely on to stay put.
            EXPECT_FALSE(d.OnUpdate()) << c.what;
            EXPECT_TRUE(IsFocusOnDlgItem(&d, c.focus)) << c.what;
            EXPECT_EQ(d.GetList()->topLevelItem(0)->text(0), QStringLiteral("W")) << c.what;
        });
        EXPECT_EQ(w->GetParamName(), QStringLiteral("W")) << c.what;
        EXPECT_EQ(w->GetQuantity(), Q::qLength) << c.what;
        EXPECT_EQ(Values(w), (std::vector<double>{0.1, 0.2})) << c.what;
        EXPECT_EQ(w->GetKind(), CCmdParameter::kIndependent) << c.what;
        EXPECT_EQ(f->GetFormula(), QStringLiteral("W*2")) << c.what;
        EXPECT_EQ(w->GetUsedByCount(), usedBy ? 1 : 0) << c.what;
        EXPECT_FALSE(changed) << c.what;
        // The case definition refers to w, so it goes before the next pass empties the library.
        OptStudy().RemoveAllCaseInstances();
        prompt.Clear();
    }
}

TEST_F(ParametersDlg, LinkingChecksItselfAndAsksAboutAnotherValueCount)
{
    CCmdParameter* a = Add("A", -1, {1, 2, 3});
    CCmdParameter* b = Add("B", -1, {4, 5});
    // Linking with itself.
    prompt.QueueAnswer(IDOK, Text(1128));
    // B is chosen as its own source. The check comes before anything is written, so B must still
    // be independent afterwards.
    Run([&](Dlg& d) {
        Select(d, 1);
        Click(d, Dlg::kLinked);
        ChooseLinked(d, b);
        EXPECT_FALSE(d.OnUpdate());
    });
    EXPECT_EQ(b->GetKind(), CCmdParameter::kIndependent);
    // Another value count: Cancel refuses, OK links.
    prompt.QueueAnswer(IDCANCEL, Text(1219));
    // B has two values and A has three, so each attempt asks. The first answer refuses the link
    // and the second accepts it.
    prompt.QueueAnswer(IDOK, Text(1219));
    Run([&](Dlg& d) {
        Select(d, 1);
        Click(d, Dlg::kLinked);
        ChooseLinked(d, a);
        EXPECT_FALSE(d.OnUpdate());
        EXPECT_EQ(b->GetKind(), CCmdParameter::kIndependent);
        // A refused update leaves the controls as the user set them, so the same call can be
        // repeated without choosing anything again.
        EXPECT_TRUE(d.OnUpdate());
    });
    EXPECT_EQ(b->GetKind(), CCmdParameter::kLinked);
    // Linking writes the dependency into B, whose only source is now A.
    ASSERT_EQ(b->GetDependsOnCount(), 1);
    EXPECT_EQ(b->GetDependsOnAt(0), a);
    EXPECT_TRUE(a->DependsOn(b) || a->GetUsedByAt(0) == b);
}

TEST_F(ParametersDlg, RenamingAnIndependentParameterRewritesTheFormulasThatUseIt)
{
    CCmdParameter* w = Add("W", Q::qLength, {0.1});
    CCmdParameter* f = Add("F", Q::qLength, {}, CCmdParameter::kFunction);
    // The binding is what makes F a user of W. The formula text is set next, so that the dialog
    // has "W*2" to rewrite.
    ASSERT_EQ(BindParameterFormula(&Lib(), f, QStringLiteral("W*2")), kFormulaBound);
    f->SetFormula(QStringLiteral("W*2"));
    Run([&](Dlg& d) {
        Select(d, 0);
        TypeText(d, Dlg::kName, "Width");
        EXPECT_TRUE(d.OnUpdate());
        // F's row was not edited. Selecting it loads its formula from the library, where the
        // rename must have turned "W*2" into "Width*2".
        Select(d, 1);
        EXPECT_EQ(d.GetDlgItemText(Dlg::kFormula), QStringLiteral("Width*2"));
        // A function's values come from its formula, so its grid does not take entries.
        EXPECT_TRUE(d.GetGrid()->IsGreyed());
    });
    EXPECT_EQ(w->GetParamName(), QStringLiteral("Width"));
}

TEST_F(ParametersDlg, AFunctionTakesItsFormulaAndEmptiesTheGrid)
{
    Add("W", Q::qLength, {0.1, 0.2});
    Run([&](Dlg& d) {
        TypeText(d, Dlg::kName, "F");
        Click(d, Dlg::kFunction);
        TypeText(d, Dlg::kFormula, "W*3");
        Click(d, Dlg::kAdd);
        // A function has no values of its own: only the empty row remains, and there is no list
        // for a distribution to be appended to.
        EXPECT_EQ(GridTexts(d), QStringList{""});
        EXPECT_FALSE(IsDlgItemEnabled(&d, Dlg::kAddDistribution));
    });
    CCmdParameter* f = Lib().GetAt(1);
    EXPECT_EQ(f->GetKind(), CCmdParameter::kFunction);
    // The formula text alone was typed; the link to W has to come from reading the name in "W*3".
    ASSERT_EQ(f->GetDependsOnCount(), 1);
    EXPECT_EQ(f->GetDependsOnAt(0), Lib().GetAt(0));
}

TEST_F(ParametersDlg, LeavingAChangedRowAsksAndARefusedUpdateKeepsTheUserThere)
{
    CCmdParameter* w = Add("W", Q::qLength, {0.1});
    Add("V", Q::qLength, {0.2});
    HoldInStudy(w); // its type cannot change
    // Answers are used in order. Each question answered OK leads to an update, which is refused
    // with a second message; the last question is cancelled, so no refusal follows it.
    prompt.QueueAnswer(IDOK, Text(1233));
    prompt.QueueAnswer(IDOK, Text(1125));
    prompt.QueueAnswer(IDOK, Text(1233));
    prompt.QueueAnswer(IDOK, Text(1125));
    prompt.QueueAnswer(IDCANCEL, Text(1233));
    Run([&](Dlg& d) {
        Select(d, 0);
        Choose(d, Dlg::kType, int(Q::qPower));
        Select(d, 1); // 1233 OK, the update is refused
        // The selection had already moved to the second row when the question came, so a refused
        // update has to move it back and show W's controls again.
        EXPECT_EQ(d.GetList()->currentItem(), d.GetList()->topLevelItem(0));
        EXPECT_TRUE(IsFocusOnDlgItem(&d, Dlg::kType));
        EXPECT_EQ(d.GetDlgItemText(Dlg::kName), QStringLiteral("W"));
        // Choosing the type again makes sure there is a change to ask about, whatever the refusal
        // did to the field.
        Choose(d, Dlg::kType, int(Q::qPower));
        d.OnCancel(); // 1233 OK, refused again: the dialog stays
        EXPECT_TRUE(d.isVisible());
        Choose(d, Dlg::kType, int(Q::qPower));
        d.OnCancel(); // 1233 Cancel: closes without the update
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_EQ(result, IDCANCEL);
    // Leaving without the update discards the pending type; the parameter was never touched.
    EXPECT_EQ(w->GetQuantity(), Q::qLength);
}

TEST_F(ParametersDlg, RemoveKeepsWhatIsUsedAndSelectsTheNextRow)
{
    CCmdParameter* a = Add("A", -1, {1});
    Add("B", -1, {2});
    Add("C", -1, {3});
    CCmdParameter* f = Add("F", -1, {}, CCmdParameter::kFunction);
    // Binding F to the formula is enough to make A a parameter in use, which is what stops its
    // removal.
    ASSERT_EQ(BindParameterFormula(&Lib(), f, QStringLiteral("A")), kFormulaBound);
    // Only one message is expected: removing B, which nothing uses, needs no question.
    prompt.QueueAnswer(IDOK, Text(1120));
    Run([&](Dlg& d) {
        Select(d, 0);
        Click(d, Dlg::kRemove); // A influences F
        EXPECT_EQ(Lib().GetCount(), 4);
        Select(d, 1);
        Click(d, Dlg::kRemove);
        // The row after the removed one becomes current, and its parameter is loaded into the
        // controls as if the user had selected it.
        EXPECT_EQ(d.GetList()->currentItem()->text(0), QStringLiteral("C"));
        EXPECT_EQ(d.GetDlgItemText(Dlg::kName), QStringLiteral("C"));
    });
    EXPECT_EQ(Lib().GetCount(), 3);
    EXPECT_EQ(Lib().IndexOf(a), 0);
}

TEST_F(ParametersDlg, RemoveKeepsAParameterTheStudyHolds)
{
    CCmdParameter* w = Add("W", Q::qLength, {0.1});
    Add("V", Q::qLength, {0.2});
    HoldInStudy(w);
    // A parameter held by the study is refused with a different message from one that a formula
    // uses.
    prompt.QueueAnswer(IDOK, Text(1119));
    Run([&](Dlg& d) {
        Select(d, 0);
        Click(d, Dlg::kRemove);
        EXPECT_EQ(d.GetList()->topLevelItemCount(), 2);
    });
    EXPECT_EQ(Lib().IndexOf(w), 0);
    // A refused removal does not count as a change of the session.
    EXPECT_FALSE(changed);
}

TEST_F(ParametersDlg, RemovingTheLastRowLeavesBlankControls)
{
    Add("A", -1, {1});
    Run([&](Dlg& d) {
        Select(d, 0);
        Click(d, Dlg::kRemove);
        // With no row left to select, the controls must be emptied, or they would go on showing
        // the removed parameter.
        EXPECT_EQ(d.GetList()->topLevelItemCount(), 0);
        EXPECT_EQ(d.GetDlgItemText(Dlg::kName), QString());
        EXPECT_FALSE(IsDlgItemEnabled(&d, IDC_OK));
    });
    EXPECT_EQ(Lib().GetCount(), 0);
}

TEST_F(ParametersDlg, RemoveAllKeepsHeldParametersAndWhatTheyUse)
{
    CCmdParameter* a = Add("A", -1, {1});
    Add("B", -1, {2});
    CCmdParameter* l = Add("L", -1, {5}, CCmdParameter::kLinked);
    // The study holds only L. A has to stay because L is linked to it, so "held" is followed
    // through the links; B is neither held nor used and goes.
    a->AddUsedBy(l);
    l->AddDependsOn(a);
    HoldInStudy(l);
    // First the question whether to remove all, then a notice because not all of them went.
    prompt.QueueAnswer(IDYES, Text(1118));
    prompt.QueueAnswer(IDOK, Text(1228));
    Run([&](Dlg& d) {
        Click(d, Dlg::kRemoveAll);
        ASSERT_EQ(d.GetList()->topLevelItemCount(), 2);
        // The first remaining row is shown after the removal.
        EXPECT_EQ(d.GetDlgItemText(Dlg::kName), QStringLiteral("A"));
    });
    ASSERT_EQ(Lib().GetCount(), 2);
    EXPECT_EQ(Lib().GetAt(0), a);
    EXPECT_EQ(Lib().GetAt(1), l);
}

TEST_F(ParametersDlg, DistributionsAreBoundedAndAppended)
{
    // With range 0 the distribution runs up to max and steps is ignored; with range 1 it takes the
    // number of steps and max is ignored.
    struct TCase
    {
        int range;
        const char *min, *max, *step, *steps;
        // The steps are intervals, not values: from 0 with 0.25 and 2 steps come 0, 0.25 and 0.5.
        // Up to a max of 1 the same step gives five values, both ends included.
        QStringList grid;       // after one existing value "7"
        uint32_t message;       // 0 none
    };
    const std::vector<TCase> cases = {
        {0, "0", "1", "0.25", "2", {"7", "0", "0.25", "0.5", "0.75", "1", ""}, 0},
        {1, "0", "1", "0.25", "2", {"7", "0", "0.25", "0.5", ""}, 0},
        // Max is reached although 3 x 0.1 lies above 0.3 by rounding.
        {0, "0", "0.3", "0.1", "2", {"7", "0", "0.1", "0.2", "0.3", ""}, 0},
        {0, "1", "1", "0.25", "2", {"7", ""}, 1229},
        {0, "0", "1", "0", "2", {"7", ""}, 1230},
        {1, "0", "1", "0.25", "0", {"7", ""}, 1231},
        {0, "0", "1", "1e-9", "2", {"7", ""}, 441},
        {1, "0", "1", "0.25", "1001", {"7", ""}, 445},
    };
    for (const TCase& c : cases) {
        // These two messages carry the bound itself: a step of 1e-9 is answered with 1e-05, and
        // 1001 steps with 1000.
        if (c.message == 441)
            prompt.QueueAnswer(IDOK, LoadString(441).replace(QStringLiteral("%g"), QStringLiteral("1e-05")));
        else if (c.message == 445)
            prompt.QueueAnswer(IDOK, LoadString(445).replace(QStringLiteral("%g"), QStringLiteral("1000")));
        else if (c.message)
            prompt.QueueAnswer(IDOK, Text(c.message));
        Run([&](Dlg& d) {
            // The value typed beforehand shows that a distribution is appended and that a refused
            // one leaves the grid alone.
            TypeCell(d, 0, "7");
            Click(d, c.range == 0 ? Dlg::kMaxRadio : Dlg::kStepsRadio);
            TypeText(d, Dlg::kMin, QString::fromLatin1(c.min));
            TypeText(d, Dlg::kMax, QString::fromLatin1(c.max));
            TypeText(d, Dlg::kStepSize, QString::fromLatin1(c.step));
            TypeText(d, Dlg::kSteps, QString::fromLatin1(c.steps));
            Click(d, Dlg::kAddDistribution);
            EXPECT_EQ(GridTexts(d), c.grid) << c.min << " " << c.max << " " << c.step << " " << c.steps;
            EXPECT_EQ(d.GetGrid()->GetRow(), d.GetGrid()->GetRows() - 1);
        });
        // An answer still waiting would mean that the expected message never came.
        EXPECT_EQ(prompt.PendingAnswers(), 0);
        prompt.Clear();
    }
}

TEST_F(ParametersDlg, TheValueGridsKeysAndEdits)
{
    Run([&](Dlg& d) {
        CGridCtrl* grid = d.GetGrid();
        TypeCell(d, 0, "1");
        TypeCell(d, 1, "2");
        EXPECT_EQ(GridTexts(d), (QStringList{"1", "2", ""}));
        // Not a number, and not a finite one: the cell keeps its text.
        for (const char* text : {"12abc", "1e400", "inf", "nan"}) {
            // 1e400 is a well-formed number but beyond the range of a double, so it is refused
            // like "inf" and "nan".
            TypeCell(d, 0, QString::fromLatin1(text));
            EXPECT_EQ(GridTexts(d), (QStringList{"1", "2", ""})) << text;
        }
        // Escape in the editor changes nothing.
        grid->SetCurrentCell(1, 0);
        ASSERT_TRUE(d.BeginFlexGridCellEdit(nullptr));
        d.GetCellEditor()->setText("9");
        d.GetCellEditor()->EndEdit(CInPlaceTextBox::kEscape);
        EXPECT_EQ(grid->GetTextMatrix(1, 0), QStringLiteral("2"));
        // A printable key starts editing with that character alone.
        grid->setFocus();
        QTest::keyClick(grid, Qt::Key_5);
        ASSERT_NE(d.GetCellEditor(), nullptr);
        EXPECT_EQ(d.GetCellEditor()->text(), QStringLiteral("5"));
        // The character must not be selected, or the next key typed would replace it instead of
        // following it.
        EXPECT_FALSE(d.GetCellEditor()->hasSelectedText());
        d.GetCellEditor()->EndEdit(CInPlaceTextBox::kEnter);
        EXPECT_EQ(grid->GetTextMatrix(1, 0), QStringLiteral("5"));
        // F2 edits with the cell's own text.
        grid->SetCurrentCell(0, 0);
        QTest::keyClick(grid, Qt::Key_F2);
        ASSERT_NE(d.GetCellEditor(), nullptr);
        EXPECT_EQ(d.GetCellEditor()->text(), QStringLiteral("1"));
        d.GetCellEditor()->EndEdit(CInPlaceTextBox::kEscape);
        // Delete on the empty last row does nothing; on a row it removes it.
        grid->SetCurrentCell(2, 0);
        QTest::keyClick(grid, Qt::Key_Delete);
        EXPECT_EQ(GridTexts(d), (QStringList{"1", "5", ""}));
        grid->SetCurrentCell(0, 0);
        // The selection spans rows 0 and 1. Both go at once, and the empty last row stays.
        grid->SetSelectionEnd(1, 0);
        QTest::keyClick(grid, Qt::Key_Delete);
        EXPECT_EQ(GridTexts(d), QStringList{""});
        // Insert adds a row only after a number.
        QTest::keyClick(grid, Qt::Key_Insert);
        EXPECT_EQ(grid->GetRows(), 1);
        // Writing the text directly passes by the cell editor, so no row is appended and Insert
        // has to add it.
        grid->SetTextMatrix(0, 0, "3");
        QTest::keyClick(grid, Qt::Key_Insert);
        EXPECT_EQ(GridTexts(d), (QStringList{"3", ""}));
        EXPECT_EQ(grid->GetRow(), 1);
        // The only row is cleared, not removed.
        grid->SetRows(1);
        grid->SetCurrentCell(0, 0);
        QTest::keyClick(grid, Qt::Key_Delete);
        EXPECT_EQ(GridTexts(d), QStringList{""});
        // Escape closes as Close does.
        QTest::keyClick(grid, Qt::Key_Escape);
        // With the dialog already closed here, the closing step in Run is skipped.
        EXPECT_FALSE(d.isVisible());
    });
}

TEST_F(ParametersDlg, TheSelectionUseAnswersAParameterOfTheRequiredQuantity)
{
    Add("W", Q::qLength, {0.1});
    CCmdParameter* p = Add("P", Q::qPower, {1});
    // The refusal names the quantity the caller asked for, not that of the selected parameter.
    prompt.QueueAnswer(IDOK, LoadString(1227).replace(QStringLiteral("%s"), QStringLiteral("Power")));
    Run(
        [&](Dlg& d) {
            EXPECT_TRUE(IsDlgItemVisible(&d, IDC_OK));
            Select(d, 0);
            // W is a length while Power is required, so OK must leave the dialog open for another
            // choice.
            d.OnOK();
            EXPECT_TRUE(d.isVisible());
            Select(d, 1);
            d.OnOK();
        },
        true, Q::qPower);
    EXPECT_EQ(result, IDOK);
    // The choice is read after the dialog has ended, as a caller would do.
    EXPECT_EQ(chosen, p);
}

TEST_F(ParametersDlg, ASessionThatChangedTheLibraryIsOneUndoStep)
{
    CUiOperationsRestorer uiOperations;
    RegisterStudiesUi();
    CCmdParameter* kept = Add("Kept", -1, {1});
    // Adding the parameter by hand must not count, so the store is reset and the position is read
    // only afterwards.
    doc.ResetUndoStore();
    const int32_t steps = doc.GetUndoStore().GetPosition();
    // The first session closes without touching the library and must leave the undo position as it
    // was.
    runner.QueueDialog([](CDialogBase& base) { base.EndDialog(IDCANCEL); });
    doc.OnCommand(32938);
    EXPECT_EQ(doc.GetUndoStore().GetPosition(), steps);
    runner.QueueDialog([&](CDialogBase& base) {
        auto& d = static_cast<Dlg&>(base);
        TypeText(d, Dlg::kName, "New");
        Click(d, Dlg::kAdd);
        // Cancel closes the dialog but does not take back the Add. The controls match the new
        // parameter by then, so no question is asked.
        d.OnCancel();
    });
    doc.OnCommand(32938);
    EXPECT_EQ(doc.GetUndoStore().GetPosition(), steps + 1);
    ASSERT_EQ(Lib().GetCount(), 2);
    doc.OnEditUndo();
    // The library is asked for again after the undo and checked by name, which holds whether or
    // not the undo rebuilt its objects.
    ASSERT_EQ(Lib().GetCount(), 1);
    EXPECT_EQ(Lib().GetAt(0)->GetParamName(), QStringLiteral("Kept"));
    (void)kept;
}
