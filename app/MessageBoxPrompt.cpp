/*
 * Turns a message request into a QMessageBox, runs it through the modal runner and turns the
 * button that closed it back into an answer id. Requests and results both go through ButtonOf:
 * BuildBox uses it to fill the box, and AnswerOf searches the same answer set with it to find the
 * way back. The help context is one variable shared by the whole file, set only while a box runs.
 */
#include "app/MessageBoxPrompt.h"

#include "foundation/ui/ModalRunner.h"

#include <QtWidgets/QMessageBox>

#include <utility>

namespace {

uint32_t g_helpContext = 0;

QMessageBox::StandardButton ButtonOf(int answer)
{
    switch (answer) {
    case IDOK: return QMessageBox::Ok;
    case IDCANCEL: return QMessageBox::Cancel;
    case IDABORT: return QMessageBox::Abort;
    case IDRETRY: return QMessageBox::Retry;
    case IDIGNORE: return QMessageBox::Ignore;
    case IDYES: return QMessageBox::Yes;
    case IDNO: return QMessageBox::No;
    default: return QMessageBox::NoButton;
    }
}

// Needs the request's type again because the box knows only Qt buttons; the answer set limits the
// search to ids the request offered.
int AnswerOf(int button, uint32_t type)
{
    for (int answer : AnswersOf(type))
        if (ButtonOf(answer) == button)
            return answer;
    return EscapeAnswerOf(type); // closed without a button of the set
}

QMessageBox::Icon IconOf(uint32_t icon)
{
    switch (icon) {
    case MB_ICONHAND: return QMessageBox::Critical;
    case MB_ICONQUESTION: return QMessageBox::Question;
    case MB_ICONEXCLAMATION: return QMessageBox::Warning;
    case MB_ICONASTERISK: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

// Restores the help context on every way out of the box.
class CHelpContextScope
{
public:
    // An id of 0 leaves the outer context in place, so a box without help opened from inside
    // another keeps the outer one's. Id 1226 gives 65536 + 1226 = 66762.
    explicit CHelpContextScope(uint32_t promptId) : m_previous(g_helpContext)
    {
        if (promptId != 0)
            g_helpContext = 0x10000 + promptId;
    }
    ~CHelpContextScope() { g_helpContext = m_previous; }
    CHelpContextScope(const CHelpContextScope&) = delete;
    CHelpContextScope& operator=(const CHelpContextScope&) = delete;

private:
    uint32_t m_previous;
};

} // namespace

CMessageBoxPrompt::CMessageBoxPrompt(std::function<QWidget*()> owner) : m_owner(std::move(owner)) {}

void CMessageBoxPrompt::BuildBox(QMessageBox& box, const TMessageBoxRequest& request)
{
    box.setWindowTitle(request.caption);
    box.setText(request.text);
    box.setIcon(IconOf(request.Icon()));
    std::vector<int> answers = AnswersOf(request.type);
    if (answers.empty())
        answers = {IDOK};
    QMessageBox::StandardButtons buttons;
    for (int answer : answers)
        buttons |= ButtonOf(answer);
    box.setStandardButtons(buttons);
    box.setDefaultButton(ButtonOf(DefaultAnswerOf(request.type)));
    // box.button finds only buttons that exist already, so the standard buttons must be set before
    // the default and Escape buttons.
    box.setEscapeButton(box.button(ButtonOf(EscapeAnswerOf(request.type))));
    // Modeless windows (the monitor, the optimisation centre) take no input during the box.
    box.setWindowModality(Qt::ApplicationModal);
}

int CMessageBoxPrompt::ShowMessageBox(const TMessageBoxRequest& request)
{
    QMessageBox box(m_owner ? m_owner() : nullptr);
    BuildBox(box, request);
    const CHelpContextScope help(request.promptId);
    GetModalRunner().RunStandardDialog(box);
    // The button that closed the box; Escape and the close box give the escape button.
    return AnswerOf(box.standardButton(box.clickedButton()), request.type);
}

uint32_t CMessageBoxPrompt::GetHelpContext()
{
    return g_helpContext;
}
