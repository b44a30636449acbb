#include "dialogs/kinds/KindPanelBase.h"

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
