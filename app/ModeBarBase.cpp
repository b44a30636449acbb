/*
 * Gives a dialog panel its keyboard handling and a path from its buttons to the command targets. A
 * click goes first to the panel's own handlers and then, for push buttons, to the target that
 * Route returns. The idle update asks the same target for each button's state and combines it with
 * the bar's own switch, which is kept as a property on the widget.
 */
#include "app/ModeBarBase.h"

#include "app/CommandRoute.h"
#include "document/FernixDoc.h"
#include "foundation/AppFacade.h"
#include "foundation/CommandRouter.h"
#include "foundation/ui/DlgItems.h"
#include "foundation/ui/WindowHost.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QPushButton>

namespace {
constexpr char kBarDisabled[] = "fxBarDisabled";
}

CModeBarBase::CModeBarBase() = default;

ICommandTarget* CModeBarBase::Route() const
{
    return m_route ? m_route : ApplicationCommandRoute();
}

void CModeBarBase::OnDocUpdate(const void*, uint32_t, uint32_t, CObject*) {}

bool CModeBarBase::OnCmdMsg(int id, int code)
{
    if (CDlgPanelBase::OnCmdMsg(id, code))
        return true;
    if (code != BN_CLICKED || id <= 0)
        return false;
    // Other controls can send the same code, BN_CLICKED, but their ids must not run as commands.
    if (!qobject_cast<QPushButton*>(GetDlgItem(id)))
        return false;
    ICommandTarget* route = Route();
    return route && route->OnCommand(static_cast<uint32_t>(id));
}

void CModeBarBase::OnOK()
{
    // Apply runs only when the transfer from the controls succeeds, so a rejected entry leaves the
    // model unchanged.
    if (UpdateData(true))
        Apply();
}

void CModeBarBase::OnCancel()
{
    if (QWidget* frame = GetWindowHost().GetMainFrame())
        frame->setFocus();
}

void CModeBarBase::keyPressEvent(QKeyEvent* event)
{
    // The Enter key of the numeric pad arrives with KeypadModifier, so that one modifier is let
    // through.
    if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            OnOK();
            return;
        }
        if (event->key() == Qt::Key_Escape) {
            OnCancel();
            return;
        }
    }
    CDlgPanelBase::keyPressEvent(event);
}

void CModeBarBase::EnableBarItem(int id, bool enable)
{
    if (QWidget* item = GetDlgItem(id)) {
        item->setProperty(kBarDisabled, !enable);
        item->setEnabled(enable);
    }
}

// The id list must end with kEndOfIds; nothing else stops the loop.
void CModeBarBase::EnableBarItems(const int* ids, bool enable)
{
    for (; *ids != kEndOfIds; ++ids)
        EnableBarItem(*ids, enable);
}

void CModeBarBase::UpdateCommandButtons()
{
    ICommandTarget* route = Route();
    if (!route)
        return;
    for (QWidget* control : GetControls()) {
        auto* button = qobject_cast<QPushButton*>(control);
        const int id = button ? GetDlgCtrlID(button) : IDC_STATIC;
        if (!button || id <= IDC_OK)
            continue;
        TCommandState state;
        if (!route->OnUpdateCommand(static_cast<uint32_t>(id), state))
            continue;
        // A button never passed to EnableBarItem has no property, which reads as false, so the
        // command state alone decides.
        button->setEnabled(state.enabled && !button->property(kBarDisabled).toBool());
    }
}
