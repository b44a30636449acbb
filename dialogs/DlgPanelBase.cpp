/*
 * Creates panels inside an owner window and connects them to it. Creation finds the owner's unit
 * listener and settles the panel's id before the window is made; afterwards NotifyOwner reports
 * changes under that id, and DDX_ChildDialog runs the panel's fields as part of the owner's
 * exchange. On a unit change a visible panel saves its fields first and reloads them in the new
 * unit.
 */
#include "dialogs/DlgPanelBase.h"

#include "dialogs/PropDlgBase.h"
#include "foundation/AppFacade.h"
#include "foundation/ui/DataExchange.h"
#include "foundation/ui/DlgItems.h"

#include <QtWidgets/QGridLayout>

CDlgPanelBase::CDlgPanelBase() : CUtilDlgBase(0, nullptr) {}

bool CDlgPanelBase::Validate()
{
    return true;
}

void CDlgPanelBase::LoadFromModel() {}

bool CDlgPanelBase::Create(uint32_t templateId, QWidget* owner)
{
    if (!owner)
        return false;
    m_owner = owner;
    if (auto* dialog = dynamic_cast<CPropDlgBase*>(owner))
        m_ownerListener = dialog;
    else if (auto* panel = dynamic_cast<CDlgPanelBase*>(owner))
        m_ownerListener = panel;
    else if (auto* listener = dynamic_cast<IUnitLabelListener*>(owner))
        m_ownerListener = listener; // a plain dialog that follows unit changes itself
    // Set already when CreateAtPlaceholder found its placeholder; otherwise the template id stands
    // in.
    if (m_panelId == 0)
        m_panelId = static_cast<int>(templateId);
    // A child window, not a window of its own.
    setParent(owner, Qt::Widget);
    return CreateWindowModeless();
}

bool CDlgPanelBase::CreatePanel(uint32_t templateId, QWidget* owner)
{
    return Create(templateId, owner);
}

bool CDlgPanelBase::CreateAtPlaceholder(uint32_t templateId, int placeholderId, QWidget* owner, bool show)
{
    QWidget* placeholder = ::GetDlgItem(owner, placeholderId);
    m_panelId = placeholder ? placeholderId : 0;
    if (!Create(templateId, owner))
        return false;
    // The panel exists at this point in spite of the false result, as a direct child of the owner.
    if (!placeholder) {
        setVisible(show);
        return false;
    }
    // Panels share the placeholder's one cell, and so its rectangle as layouts move it.
    if (auto* cell = dynamic_cast<QGridLayout*>(placeholder->layout()))
        cell->addWidget(this, 0, 0);
    else
        setParent(placeholder, Qt::Widget);
    setVisible(show);
    return true;
}

bool CDlgPanelBase::OnInitDialog()
{
    return true;
}

int CDlgPanelBase::OnUnitChanging()
{
    // isVisibleTo ignores whether the window itself is shown yet, so a panel on a dialog still
    // being opened counts as visible.
    if (!isVisibleTo(window()) || isHidden())
        return 0;
    return UpdateData(true) ? 1 : 0;
}

void CDlgPanelBase::OnUnitChanged()
{
    // Comes before the visibility test, so a hidden panel passes the change on as well.
    GetAppFacade().OnUnitsChanged();
    if (!isVisibleTo(window()) || isHidden())
        return;
    RefreshUnitTexts();
    UpdateData(false);
}

void CDlgPanelBase::NotifyOwner()
{
    if (auto* owner = dynamic_cast<CDialogBase*>(m_owner))
        owner->OnCmdMsg(m_panelId, 0);
}

void DDX_ChildDialog(CDataExchange& dx, CDialogBase& panel)
{
    // The inner exchange is bound to the panel, so control ids are looked up there and not in the
    // owner.
    CDataExchange inner(&panel, dx.m_bSaveAndValidate);
    panel.DoDataExchange(inner);
}
