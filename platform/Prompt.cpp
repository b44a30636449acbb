/*
 * Routes message boxes through one process-wide pointer; while it is null, a fallback prints the
 * message and gives the escape answer. CPromptPreamble puts itself in that pointer for its
 * lifetime and passes boxes on to the prompt it displaced, so nested installations must be undone
 * in reverse order. CScriptedPrompt takes queued answers in order and checks them against the
 * request.
 */
#include "platform/Prompt.h"

#include <QtCore/QDebug>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <thread>
#include <utility>

std::vector<int> AnswersOf(uint32_t type)
{
    switch (type & MB_TYPEMASK) {
    case MB_OK: return {IDOK};
    case MB_OKCANCEL: return {IDOK, IDCANCEL};
    case MB_ABORTRETRYIGNORE: return {IDABORT, IDRETRY, IDIGNORE};
    case MB_YESNOCANCEL: return {IDYES, IDNO, IDCANCEL};
    case MB_YESNO: return {IDYES, IDNO};
    case MB_RETRYCANCEL: return {IDRETRY, IDCANCEL};
    // An unknown set such as 0x6 offers nothing: DefaultAnswerOf falls back to IDOK, and
    // CScriptedPrompt rejects whatever answer was queued.
    default: return {};
    }
}

int DefaultAnswerOf(uint32_t type)
{
    const auto answers = AnswersOf(type);
    if (answers.empty())
        return IDOK;
    // MB_YESNO with MB_DEFBUTTON2 is 0x104: the mask leaves 0x100, the shift gives index 1, and
    // the answer is IDNO. With MB_DEFBUTTON3 the index is 2, past both buttons, so IDYES is used.
    const std::size_t index = (type & MB_DEFMASK) >> 8;
    return index < answers.size() ? answers[index] : answers.front();
}

int EscapeAnswerOf(uint32_t type)
{
    switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL:
    case MB_YESNOCANCEL:
    case MB_RETRYCANCEL: return IDCANCEL;
    case MB_YESNO: return IDNO;
    case MB_ABORTRETRYIGNORE: return IDABORT;
    default: return IDOK;
    }
}

namespace {

// Nobody to ask (a program without a user interface, or one that set none): the message is not
// lost, and nothing is confirmed on the user's behalf.
class CUnattendedPrompt final : public IPrompt
{
public:
    int ShowMessageBox(const TMessageBoxRequest& request) override
    {
        const QByteArray line = (request.caption.isEmpty() ? QString() : request.caption + QStringLiteral(": "))
                                    .toUtf8() + request.text.toUtf8() + '\n';
        std::fwrite(line.constData(), 1, static_cast<std::size_t>(line.size()), stderr);
        return EscapeAnswerOf(request.type);
    }
};

CUnattendedPrompt g_unattended;
// Not owned, so an installed prompt must stay alive until it is replaced. The atomic covers the
// pointer, not the lifetime of the object behind it.
std::atomic<IPrompt*> g_prompt{nullptr};

QString Describe(const TMessageBoxRequest& request)
{
    return QStringLiteral("\"%1\" (type 0x%2)").arg(request.text).arg(request.type, 0, 16);
}

} // namespace

IPrompt& GetPrompt()
{
    IPrompt* prompt = g_prompt.load();
    return prompt ? *prompt : g_unattended;
}

IPrompt* SetPrompt(IPrompt* prompt)
{
    return g_prompt.exchange(prompt);
}

CPromptPreamble::CPromptPreamble(std::function<void()> before)
    : m_before(std::move(before)), m_thread(std::this_thread::get_id()), m_next(SetPrompt(this))
{
}

CPromptPreamble::~CPromptPreamble()
{
    SetPrompt(m_next);
}

int CPromptPreamble::ShowMessageBox(const TMessageBoxRequest& request)
{
    // Another thread's box is none of the scope's business: it goes straight on.
    if (std::this_thread::get_id() != m_thread)
        return (m_next ? *m_next : static_cast<IPrompt&>(g_unattended)).ShowMessageBox(request);
    // This object is still installed while m_before runs, so a message box asked for in there
    // would come back here and run it again.
    if (m_before)
        m_before();
    // The box, and any box asked for while it shows, goes to the prompt that was in place.
    const CPromptScope next(m_next);
    // GetPrompt() now finds m_next, or the unattended prompt when that is null. Were this object
    // still installed, the call would recurse without end.
    return GetPrompt().ShowMessageBox(request);
}

CScriptedPrompt::CScriptedPrompt(FailureHandler onFailure) : m_onFailure(std::move(onFailure)) {}

void CScriptedPrompt::QueueAnswer(int answer)
{
    m_queue.push_back({answer, false, {}});
}

void CScriptedPrompt::QueueAnswer(int answer, const QString& expectedText)
{
    // The separate flag lets an empty expectedText be a real expectation rather than mean that the
    // text is not checked.
    m_queue.push_back({answer, true, expectedText});
}

int CScriptedPrompt::ShowMessageBox(const TMessageBoxRequest& request)
{
    // Recorded ahead of the checks, so Shown() includes the boxes that fail them.
    m_shown.push_back(request);
    if (m_next == m_queue.size()) {
        Fail(QStringLiteral("unexpected message box %1").arg(Describe(request)));
        return EscapeAnswerOf(request.type);
    }
    // The answer is used up even if a check below fails, so the following boxes still meet their
    // own answers.
    const Answer& answer = m_queue[m_next++];
    if (answer.checkText && answer.expectedText != request.text) {
        Fail(QStringLiteral("message box %1 where \"%2\" was expected")
                 .arg(Describe(request), answer.expectedText));
        return EscapeAnswerOf(request.type);
    }
    const auto offered = AnswersOf(request.type);
    if (std::find(offered.begin(), offered.end(), answer.answer) == offered.end()) {
        Fail(QStringLiteral("answer %1 is not a button of message box %2")
                 .arg(answer.answer).arg(Describe(request)));
        return EscapeAnswerOf(request.type);
    }
    return answer.answer;
}

void CScriptedPrompt::Clear()
{
    m_queue.clear();
    // Must go back to 0 with the queue: a leftover index above the new size would slip past the
    // equality test in ShowMessageBox and read beyond the vector.
    m_next = 0;
    m_shown.clear();
}

void CScriptedPrompt::Fail(const QString& message)
{
    // A handler may return, which is why the callers still give an answer after Fail; qFatal does
    // not return.
    if (m_onFailure) {
        m_onFailure(message);
        return;
    }
    qFatal("Scripted prompt: %s", qPrintable(message));
}
