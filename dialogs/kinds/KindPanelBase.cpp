/*
 * Brings a refused field into view and enables it with its label, so that the user can correct it.
 */
#include "dialogs/kinds/KindPanelBase.h"

#include "foundation/AppFacade.h"
#include "platform/Prompt.h"
#include "platform/StringTable.h"

#include <QtWidgets/QLabel>

bool CKindPanelBase::FocusControl(int controlId, bool selectAll)
{
    if (auto* revealer = dynamic_cast<IPanelRevealer*>(GetOwner()))
        revealer->RevealPanel(*this);
    if (QWidget* control = GetDlgItem(controlId)) {
        control->setEnabled(true);
        for (QWidget* item : GetControls())
            if (auto* label = qobject_cast<QLabel*>(item); label && label->buddy() == control)
                label->setEnabled(true);
    }
    return CDlgPanelBase::FocusControl(controlId, selectAll);
}

bool CKindPanelBase::RefuseField(int controlId, uint32_t messageId)
{
    // The message box is modal, so the field takes the focus only after the user has closed the
    // message.
    AfxMessageBox(LoadString(messageId), MB_OK | MB_ICONERROR, messageId);
    FocusControl(controlId, true);
    return false;
}
