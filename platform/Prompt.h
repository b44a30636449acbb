// Message boxes as requests: the model side asks through the process-wide IPrompt, which the UI
// fills with a real dialog and tests fill with scripted answers.
#pragma once

#include <QtCore/QString>

#include <cstdint>
#include <functional>
#include <thread>
#include <vector>

// Button sets (the low four bits of a message box type).
inline constexpr uint32_t MB_OK = 0x0;
inline constexpr uint32_t MB_OKCANCEL = 0x1;
inline constexpr uint32_t MB_ABORTRETRYIGNORE = 0x2;
inline constexpr uint32_t MB_YESNOCANCEL = 0x3;
inline constexpr uint32_t MB_YESNO = 0x4;
inline constexpr uint32_t MB_RETRYCANCEL = 0x5;
inline constexpr uint32_t MB_TYPEMASK = 0xF;
// Icons.
inline constexpr uint32_t MB_ICONHAND = 0x10;
inline constexpr uint32_t MB_ICONERROR = MB_ICONHAND;
inline constexpr uint32_t MB_ICONSTOP = MB_ICONHAND;
inline constexpr uint32_t MB_ICONQUESTION = 0x20;
inline constexpr uint32_t MB_ICONEXCLAMATION = 0x30;
inline constexpr uint32_t MB_ICONWARNING = MB_ICONEXCLAMATION;
inline constexpr uint32_t MB_ICONASTERISK = 0x40;
inline constexpr uint32_t MB_ICONINFORMATION = MB_ICONASTERISK;
inline constexpr uint32_t MB_ICONMASK = 0xF0;
// The default button.
inline constexpr uint32_t MB_DEFBUTTON1 = 0x000;
inline constexpr uint32_t MB_DEFBUTTON2 = 0x100;
inline constexpr uint32_t MB_DEFBUTTON3 = 0x200;
inline constexpr uint32_t MB_DEFMASK = 0xF00;
// The box comes to the front even when another program has the focus (the end of a long run).
inline constexpr uint32_t MB_SETFOREGROUND = 0x10000;

// Answers.
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDABORT = 3;
inline constexpr int IDRETRY = 4;
inline constexpr int IDIGNORE = 5;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;

struct TMessageBoxRequest
{
    QString text;
    QString caption;
    uint32_t type = MB_OK; // button set | icon | default button
    uint32_t promptId = 0; // the string id of the message (help context), 0 when none

    uint32_t Buttons() const { return type & MB_TYPEMASK; }
    uint32_t Icon() const { return type & MB_ICONMASK; }
};

// The answers that the request's button set offers, left to right; empty for an unknown set.
std::vector<int> AnswersOf(uint32_t type);
// The answer of the request's default button (the first button for an unknown default).
int DefaultAnswerOf(uint32_t type);
// The answer that closing the box without a choice gives: Cancel where there is one, else the
// safe negative (No, Abort), else OK.
int EscapeAnswerOf(uint32_t type);

class IPrompt
{
public:
    virtual ~IPrompt() = default;
    // Shows the message and answers with one of the request's buttons (IDOK ... IDNO).
    virtual int ShowMessageBox(const TMessageBoxRequest& request) = 0;
};

// The prompt of the process. Until one is set, a prompt that has nobody to ask writes the
// message to the standard error and answers as closing the box would (EscapeAnswerOf).
IPrompt& GetPrompt();
// Installs a prompt (not owned; null restores the one with nobody to ask) and returns the previous.
IPrompt* SetPrompt(IPrompt* prompt);

// Installs a prompt for a scope and restores the previous one.
class CPromptScope
{
public:
    explicit CPromptScope(IPrompt* prompt) : m_previous(SetPrompt(prompt)) {}
    ~CPromptScope() { SetPrompt(m_previous); }
    CPromptScope(const CPromptScope&) = delete;
    CPromptScope& operator=(const CPromptScope&) = delete;

private:
    IPrompt* m_previous;
};

// For a scope, runs `before` ahead of every message box of the thread that opened it, which the
// prompt in place before the scope then shows: a paged dialog brings the page that has something
// to say to the front.
class CPromptPreamble : public IPrompt
{
public:
    explicit CPromptPreamble(std::function<void()> before);
    ~CPromptPreamble() override;
    CPromptPreamble(const CPromptPreamble&) = delete;
    CPromptPreamble& operator=(const CPromptPreamble&) = delete;

    int ShowMessageBox(const TMessageBoxRequest& request) override;

private:
    std::function<void()> m_before;
    std::thread::id m_thread;
    IPrompt* m_next;
};

// Answers from a queue and records every request. A request with no queued answer, one whose
// text differs from what was expected, or a queued answer that the buttons do not offer is a
// failure: the failure handler is called (by default it aborts the process with the message)
// and the box is answered as closing it would.
class CScriptedPrompt : public IPrompt
{
public:
    using FailureHandler = std::function<void(const QString& message)>;

    explicit CScriptedPrompt(FailureHandler onFailure = {});

    void QueueAnswer(int answer);
    // The next box must show exactly this text.
    void QueueAnswer(int answer, const QString& expectedText);

    int ShowMessageBox(const TMessageBoxRequest& request) override;

    const std::vector<TMessageBoxRequest>& Shown() const { return m_shown; }
    int PendingAnswers() const { return static_cast<int>(m_queue.size() - m_next); }
    void Clear();

private:
    struct Answer
    {
        int answer;
        bool checkText;
        QString expectedText;
    };
    void Fail(const QString& message);

    FailureHandler m_onFailure;
    std::vector<Answer> m_queue;
    std::size_t m_next = 0;
    std::vector<TMessageBoxRequest> m_shown;
};
