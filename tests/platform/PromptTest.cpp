/*
 * Checks how message boxes are answered without a window. Free functions derive the offered,
 * default and escape answers from a box's type bits, and a scripted prompt uses those rules when
 * its script does not fit. The prompt in use is one for the whole process, reached through
 * GetPrompt; scopes and preambles replace it and put the earlier one back when they end, so they
 * have to be nested. With no prompt installed, messages go to the standard error.
 */
#include "platform/Prompt.h"

#include "common/TestPrompt.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

TEST(Prompt, ButtonSetsOfferTheirAnswers)
{
    struct Case
    {
        uint32_t type;
        std::vector<int> answers;
        int defaultAnswer;
        // The answer given when the box is closed without pressing a button.
        int escapeAnswer;
    };
    // The type combines a button set with flags for the default button and the icon. Escape gives
    // Cancel where there is one, otherwise No for Yes/No, Abort for Abort/Retry/Ignore and OK for
    // a lone OK. MB_OKCANCEL with MB_DEFBUTTON3 names a button that is not there, so the default
    // falls back to the first, IDOK.
    const Case cases[] = {
        {MB_OK, {IDOK}, IDOK, IDOK},
        {MB_OKCANCEL, {IDOK, IDCANCEL}, IDOK, IDCANCEL},
        {MB_ABORTRETRYIGNORE, {IDABORT, IDRETRY, IDIGNORE}, IDABORT, IDABORT},
        {MB_YESNOCANCEL, {IDYES, IDNO, IDCANCEL}, IDYES, IDCANCEL},
        {MB_YESNO, {IDYES, IDNO}, IDYES, IDNO},
        {MB_RETRYCANCEL, {IDRETRY, IDCANCEL}, IDRETRY, IDCANCEL},
        {MB_YESNO | MB_DEFBUTTON2 | MB_ICONQUESTION, {IDYES, IDNO}, IDNO, IDNO},
        {MB_YESNOCANCEL | MB_DEFBUTTON3, {IDYES, IDNO, IDCANCEL}, IDCANCEL, IDCANCEL},
        {MB_OKCANCEL | MB_DEFBUTTON3, {IDOK, IDCANCEL}, IDOK, IDCANCEL}, // no third button
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AnswersOf(c.type), c.answers) << std::hex << c.type;
        EXPECT_EQ(DefaultAnswerOf(c.type), c.defaultAnswer) << std::hex << c.type;
        EXPECT_EQ(EscapeAnswerOf(c.type), c.escapeAnswer) << std::hex << c.type;
    }
}

class ScriptedPromptTest : public ::testing::Test
{
protected:
    std::vector<QString> failures;
    // Scripting mistakes are collected instead of failing the test, so that the tests can check
    // them. The handler writes to failures, which is declared first and therefore outlives the
    // prompt.
    CScriptedPrompt prompt{[this](const QString& m) { failures.push_back(m); }};
};

TEST_F(ScriptedPromptTest, AnswersInOrderAndRecordsEveryRequest)
{
    prompt.QueueAnswer(IDNO);
    // The optional second argument is text the box is expected to show; the answer queued above
    // has none and fits whichever box comes next.
    prompt.QueueAnswer(IDRETRY, QStringLiteral("Disk full"));
    EXPECT_EQ(prompt.ShowMessageBox({QStringLiteral("Delete?"), QStringLiteral("FernixDC"), MB_YESNO, 700}), IDNO);
    EXPECT_EQ(prompt.ShowMessageBox({QStringLiteral("Disk full"), {}, MB_RETRYCANCEL, 0}), IDRETRY);
    EXPECT_TRUE(failures.empty());
    // Both answers were used up, so none is left over to answer a later box.
    EXPECT_EQ(prompt.PendingAnswers(), 0);
    ASSERT_EQ(prompt.Shown().size(), 2u);
    EXPECT_EQ(prompt.Shown()[0].text, "Delete?");
    EXPECT_EQ(prompt.Shown()[0].caption, "FernixDC");
    EXPECT_EQ(prompt.Shown()[0].promptId, 700u);
    // Buttons() gives the button set of the recorded type, to compare without default or icon
    // flags.
    EXPECT_EQ(prompt.Shown()[1].Buttons(), MB_RETRYCANCEL);
}

TEST_F(ScriptedPromptTest, ScriptingMistakesFailAndAnswerAsClosingWould)
{
    // Nothing queued.
    EXPECT_EQ(prompt.ShowMessageBox({QStringLiteral("Unexpected"), {}, MB_YESNOCANCEL, 0}), IDCANCEL);
    // An ASSERT, because the next line would read past the end of an empty vector.
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_TRUE(failures[0].contains(QStringLiteral("Unexpected")));

    // Another text than the one expected.
    prompt.QueueAnswer(IDYES, QStringLiteral("Save changes?"));
    // The queued IDYES is not given, since it was meant for another question; the box gets its
    // escape answer, IDNO.
    EXPECT_EQ(prompt.ShowMessageBox({QStringLiteral("Delete?"), {}, MB_YESNO, 0}), IDNO);
    ASSERT_EQ(failures.size(), 2u);
    EXPECT_TRUE(failures[1].contains(QStringLiteral("Save changes?")));

    // An answer the buttons do not offer.
    prompt.QueueAnswer(IDYES);
    // A box with only an OK button cannot return IDYES, so IDOK comes back and the mistake is
    // reported.
    EXPECT_EQ(prompt.ShowMessageBox({QStringLiteral("Done"), {}, MB_OK, 0}), IDOK);
    EXPECT_EQ(failures.size(), 3u);
    // Boxes answered by mistake are recorded as well, so the list shows everything that was asked.
    EXPECT_EQ(prompt.Shown().size(), 3u);
}

TEST(Prompt, ScopeInstallsAndRestoresTheProcessPrompt)
{
    IPrompt* const before = &GetPrompt();
    {
        CScriptedPrompt inner([](const QString&) {});
        // Declared after the prompt it installs, so it is destroyed first and the process never
        // points to a prompt that is gone.
        CPromptScope scope(&inner);
        EXPECT_EQ(&GetPrompt(), &inner);
    }
    EXPECT_EQ(&GetPrompt(), before);
}

// The preamble runs before each box, which the prompt in place before it answers (boxes asked
// for inside the preamble's action too); the scope's end puts that prompt back.
TEST(Prompt, PreambleRunsBeforeEachBoxThatThePromptBeforeItAnswers)
{
    CScriptedPrompt script([](const QString& message) { ADD_FAILURE() << message.toStdString(); });
    CPromptScope scope(&script);
    std::vector<int> order;
    {
        // Notes how many boxes the script has shown so far. Run before each box this gives 0 and
        // then 1; run after them it would give 1 and 2.
        CPromptPreamble preamble([&] { order.push_back(static_cast<int>(script.Shown().size())); });
        EXPECT_EQ(&GetPrompt(), &preamble);
        script.QueueAnswer(IDNO, QStringLiteral("Continue?"));
        script.QueueAnswer(IDOK, QStringLiteral("Done"));
        EXPECT_EQ(GetPrompt().ShowMessageBox({QStringLiteral("Continue?"), {}, MB_YESNO, 0}), IDNO);
        EXPECT_EQ(GetPrompt().ShowMessageBox({QStringLiteral("Done"), {}, MB_OK, 0}), IDOK);
        EXPECT_EQ(&GetPrompt(), &preamble) << "back after each box";
        script.QueueAnswer(IDOK, QStringLiteral("From a worker"));
        // The script answers this box too, but the action is not run for it: three boxes are shown
        // while order keeps two entries. Joining first makes it sound to read the script from this
        // thread.
        std::thread worker([] { GetPrompt().ShowMessageBox({QStringLiteral("From a worker"), {}, MB_OK, 0}); });
        worker.join();
        EXPECT_EQ(script.Shown().size(), 3u);
    }
    EXPECT_EQ(order, (std::vector<int>{0, 1})) << "the action runs before each box of its own thread only";
    EXPECT_EQ(&GetPrompt(), &script);
    {
        CPromptScope none(nullptr);
        // An empty action over no prompt at all: the preamble has neither something to run nor a
        // prompt to pass the box to, and must still return an answer.
        CPromptPreamble preamble({});
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(GetPrompt().ShowMessageBox({QStringLiteral("Saved."), {}, MB_OK, 0}), IDOK);
        EXPECT_NE(::testing::internal::GetCapturedStderr().find("Saved."), std::string::npos)
            << "over nobody to ask, the message still goes to the standard error";
    }
}

TEST(Prompt, WithNobodyToAskTheMessageGoesToStderrAndNothingIsConfirmed)
{
    CPromptScope none(nullptr);
    ::testing::internal::CaptureStderr();
    // Without a prompt a box gets its escape answer, so a question about deleting comes back as
    // IDNO, while a plain notice can only give IDOK.
    const int yesNo = GetPrompt().ShowMessageBox({QStringLiteral("Delete all?"), QStringLiteral("FernixDC"), MB_YESNO, 0});
    const int ok = GetPrompt().ShowMessageBox({QStringLiteral("Saved."), {}, MB_OK, 0});
    // Fetching the text also ends the capture, so it is done before the checks and their own
    // messages are not swallowed.
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(yesNo, IDNO);
    EXPECT_EQ(ok, IDOK);
    // The caption goes in front of the text, followed by a colon, and the message ends its line.
    EXPECT_NE(err.find("FernixDC: Delete all?\n"), std::string::npos) << err;
    EXPECT_NE(err.find("Saved.\n"), std::string::npos) << err;
}

TEST(Prompt, TestPromptAnswersFromItsScript)
{
    // No scope is needed here: constructing the object is enough for GetPrompt to reach it.
    CTestPrompt prompt;
    prompt.QueueAnswer(IDOK);
    // IDOK differs from this box's escape answer, IDCANCEL, so it must have come from the queue.
    EXPECT_EQ(GetPrompt().ShowMessageBox({QStringLiteral("x"), {}, MB_OKCANCEL, 0}), IDOK);
}
