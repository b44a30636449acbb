// The Name Conflict prompt behind ResolveNameConflict: a free name asks nothing, a taken one
// proposes a numbered variant, a typed name that is taken again is replaced by its own variant,
// and an ill-formed name is refused whoever gives it.
#include "common/TestPrompt.h"
#include "dialogs/DialogTestSupport.h"
#include "document/NameConflict.h"
#include "document/ui/NameConflictDlg.h"
#include "foundation/UniqueName.h"

#include <QtCore/QStringList>

#include <gtest/gtest.h>

using namespace fxtest;

namespace {

// Stands in for a document's naming rule: a name is acceptable exactly when the fixed list lacks
// it, case included. It never judges form, so it accepts "", "a/b" and "[x"; where those are
// refused below, the refusal comes from the code under test.
class CTakenNames : public INameChecker
{
public:
    explicit CTakenNames(QStringList taken) : m_taken(std::move(taken)) {}
    bool IsNameAcceptable(const QString& name) const override { return !m_taken.contains(name); }

private:
    QStringList m_taken;
};

QString FieldText(CDialogBase& dialog)
{
    return dialog.GetDlgItemText(CNameConflictDlg::kNameField);
}

// Members are built top to bottom and destroyed in reverse, so app exists before the runner and
// the prompt and outlives both.
class NameConflict : public ::testing::Test
{
protected:
    CDialogTestApp app;
    CScriptedModalRunner runner;
    CTestPrompt prompt;
    // Each base name is taken together with its first variant, so a proposal has to skip "-1" and
    // land on "-2".
    CTakenNames taken{{"Block", "Block-1", "Fin", "Fin-1"}};
};

} // namespace

TEST_F(NameConflict, AFreeNameIsTakenWithoutAsking)
{
    // The seed value shows that the result is written even when the name is free; it has to become
    // "Plate".
    QString result = "unchanged";
    EXPECT_EQ(ResolveNameConflict(taken, "Plate", result), kNameFree);
    EXPECT_EQ(result, "Plate");
    EXPECT_EQ(runner.DialogsRun(), 0);
}

TEST_F(NameConflict, ATakenNameGetsTheFirstFreeVariantProposed)
{
    // The script runs inside the modal call, so it is queued before ResolveNameConflict starts the
    // dialog.
    runner.QueueDialog([](CDialogBase& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Name Conflict");
        EXPECT_EQ(dialog.GetDlgItemText(CNameConflictDlg::kPromptLabel), "'Block' name is already used.\n&Rename to:");
        EXPECT_EQ(FieldText(dialog), "Block-2");
        Click(dialog, IDC_OK);
    });
    QString result;
    EXPECT_EQ(ResolveNameConflict(taken, "Block", result), kNameChanged);
    EXPECT_EQ(result, "Block-2");
}

TEST_F(NameConflict, ATypedNameTakenAgainIsReplacedByItsVariantAndTheDialogStays)
{
    runner.QueueDialog([](CDialogBase& dialog) {
        TypeText(dialog, CNameConflictDlg::kNameField, "Fin");
        // The first OK must not close the dialog. "Fin" and "Fin-1" are both taken, so the field
        // turns to "Fin-2", the prompt now names "Fin" instead of "Block", and a second OK
        // accepts.
        Click(dialog, IDC_OK);
        ASSERT_TRUE(dialog.isVisible());
        EXPECT_EQ(dialog.GetDlgItemText(CNameConflictDlg::kPromptLabel), "'Fin' name is already used.\n&Rename to:");
        EXPECT_EQ(FieldText(dialog), "Fin-2");
        Click(dialog, IDC_OK);
    });
    QString result;
    EXPECT_EQ(ResolveNameConflict(taken, "Block", result), kNameChanged);
    EXPECT_EQ(result, "Fin-2");
}

TEST_F(NameConflict, AnIllFormedTypedNameIsRefusedAndTheDialogStays)
{
    // None of these is in the taken list, so only their form can get them refused.
    for (const QString& typed : {QString(), QStringLiteral("[Block"), QStringLiteral("a/b"), QStringLiteral("a\\b")}) {
        SCOPED_TRACE(typed.toStdString());
        prompt.QueueAnswer(IDOK, "Invalid name format");
        runner.QueueDialog([&](CDialogBase& dialog) {
            TypeText(dialog, CNameConflictDlg::kNameField, typed);
            Click(dialog, IDC_OK);
            EXPECT_TRUE(dialog.isVisible());
            // Unlike a taken name, an ill-formed one stays in the field as typed, with no variant
            // put in its place.
            EXPECT_EQ(FieldText(dialog), typed);
            Click(dialog, IDC_CANCEL);
        });
        QString result = "unchanged";
        EXPECT_EQ(ResolveNameConflict(taken, "Block", result), kNameCancelled);
        EXPECT_EQ(result, "unchanged");
    }
}

TEST_F(NameConflict, TheStudyNumberingProposesPlainNumbers)
{
    const CTakenNames designs({"U7", "U8"});
    // Plain numbering counts the trailing number up: "U7" and "U8" are taken, so "U9" is proposed,
    // where the tests above get a "-2" suffix.
    CNameConflictDlg dialog(designs, "U7", CNameConflictDlg::kPlainNumbering);
    runner.QueueDialog([](CDialogBase& shown) {
        EXPECT_EQ(FieldText(shown), "U9");
        TypeText(shown, CNameConflictDlg::kNameField, "U/1");
        Click(shown, IDC_OK);
        EXPECT_TRUE(shown.isVisible());
        TypeText(shown, CNameConflictDlg::kNameField, "U8");
        Click(shown, IDC_OK);
        EXPECT_EQ(FieldText(shown), "U9");
        Click(shown, IDC_OK);
    });
    // One answer is enough: "U/1" raises the message, while the taken "U8" is silently replaced by
    // "U9".
    prompt.QueueAnswer(IDOK, "Invalid name format");
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.GetName(), "U9");
}

namespace {

// Takes the dialog's place and reports every answer as accepted by the user, so a bad name can
// only be stopped by the check in ResolveNameConflict itself.
class CAnsweringPrompt : public INameConflictPrompt
{
public:
    explicit CAnsweringPrompt(QString answer) : m_answer(std::move(answer)) {}
    bool AskForName(const INameChecker&, const QString&, QString& newName, QStringView) override
    {
        newName = m_answer;
        return true;
    }

private:
    QString m_answer;
};

} // namespace

TEST_F(NameConflict, AnIllFormedAnswerOfAnyPromptIsRefused)
{
    for (const char* answer : {"", "a/b", "[x"}) {
        CAnsweringPrompt answering(answer);
        // Declared after the prompt it points to, the scope ends first in each round, so the
        // registered pointer never outlives its object.
        TServiceScope<INameConflictPrompt> scope(&answering);
        QString result = "unchanged";
        EXPECT_EQ(ResolveNameConflict(taken, "Block", result), kNameCancelled) << answer;
        EXPECT_EQ(result, "unchanged");
    }
}
