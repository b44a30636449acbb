/*
 * Checks what the message box helpers return and which icon, buttons and caption they ask for. The
 * scripted prompt needs its answer and expected text queued before the helper is called; the
 * request is then read from the end of Shown().
 */
#include "common/TestAppFacade.h"
#include "common/TestPrompt.h"
#include "model/services/UiOperations.h"

#include <QtWidgets/QWidget>

#include <gtest/gtest.h>

namespace {

// The text that prompt 700 must produce; both tests queue it as the expected wording.
const QString kQuestion = QStringLiteral("Are you sure you want to delete this object?");

} // namespace

TEST(MessageBoxes, QuestionsAnswerTrueOnlyForTheirYesOrOkWithOrWithoutAnOwner)
{
    CTestAppFacade app;
    CTestPrompt prompt;
    QWidget owner;
    struct TCase
    {
        const char* name;
        bool (*ask)(QWidget*, uint32_t);
        QWidget* owner;
        int answer;
        bool result;
        uint32_t type;
    };
    const TCase cases[] = {
        {"yes/no, Yes", AskYesNo, &owner, IDYES, true, MB_YESNO | MB_ICONQUESTION},
        {"yes/no without an owner, No", AskYesNo, nullptr, IDNO, false, MB_YESNO | MB_ICONQUESTION},
        {"ok/cancel, OK", AskOkCancel, &owner, IDOK, true, MB_OKCANCEL | MB_ICONWARNING},
        {"ok/cancel, Cancel", AskOkCancel, nullptr, IDCANCEL, false, MB_OKCANCEL | MB_ICONWARNING},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        prompt.QueueAnswer(c.answer, kQuestion);
        EXPECT_EQ(c.ask(c.owner, 700), c.result);
        const TMessageBoxRequest& shown = prompt.Shown().back();
        EXPECT_EQ(shown.type, c.type);
        EXPECT_EQ(shown.caption, "FernixDC");
        EXPECT_EQ(shown.promptId, 700u);
    }
}

// The warning is answered with OK and still returns false, so a caller can pass that result on as
// its own failure.
TEST(MessageBoxes, WarningsAnswerFalseAndErrorsShowTheErrorIcon)
{
    CTestAppFacade app;
    CTestPrompt prompt;
    prompt.QueueAnswer(IDOK, kQuestion);
    EXPECT_FALSE(ShowResWarning(nullptr, 700));
    EXPECT_EQ(prompt.Shown().back().Icon(), MB_ICONWARNING);
    prompt.QueueAnswer(IDOK, kQuestion);
    ShowResError(nullptr, 700);
    EXPECT_EQ(prompt.Shown().back().Icon(), MB_ICONERROR);
    // MB_OK is 0, so this holds only if Buttons() leaves out the icon bits.
    EXPECT_EQ(prompt.Shown().back().Buttons(), MB_OK);
}
