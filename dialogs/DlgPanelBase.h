// CDlgPanelBase, the base of the panels that property dialogs are assembled from: caption-less
// child dialogs created inside a property dialog or another panel, usually over a placeholder of
// the owner's template, shown or hidden as the user switches kinds or options. A panel takes part
// in its owner's edit protocol through Validate and LoadFromModel, in its data exchange through
// DDX_ChildDialog, and in unit changes through the owner's unit-label listener.
#pragma once

#include "dialogs/UtilDlgBase.h"
#include "foundation/UnitLabelListener.h"

class CDataExchange;

class CDlgPanelBase : public CUtilDlgBase, public IUnitLabelListener
{
public:
    CDlgPanelBase();

    // Same meaning as CPropDlgBase's: the owner calls them for the panels in use.
    virtual bool Validate();
    virtual void LoadFromModel();

    // Creates the panel as a child of the owner (template id: the panel's own). The owner's
    // unit-label listener is kept for the panel's labels.
    bool CreatePanel(uint32_t templateId, QWidget* owner);
    // As CreatePanel, then laid over the owner's placeholder, taking its rectangle; false, after
    // the panel was created, when the owner has no such control. Hidden unless show is set.
    bool CreateAtPlaceholder(uint32_t templateId, int placeholderId, QWidget* owner, bool show = true);

    // The owner's unit-label listener (its CPropDlgBase or CDlgPanelBase part, or a dialog that
    // listens itself), or null: the panel's labels report to it, so a unit change on a panel
    // reaches the whole dialog.
    IUnitLabelListener* GetOwnerListener() const { return m_ownerListener; }
    QWidget* GetOwner() const { return m_owner; }
    // The id the panel reports itself with to its owner: its placeholder's, else its template's.
    int GetPanelId() const { return m_panelId; }

    // Only the template's own setup: a panel's members reach its controls through the owner's
    // DDX_ChildDialog.
    bool OnInitDialog() override;

    // A hidden panel ignores unit changes (its members keep what it last saved).
    int OnUnitChanging() override;
    void OnUnitChanged() override;

    // Tells the owner that the panel's values changed: the command (panel id, 0).
    void NotifyOwner();

private:
    bool Create(uint32_t templateId, QWidget* owner);

    QWidget* m_owner = nullptr;
    IUnitLabelListener* m_ownerListener = nullptr;
    int m_panelId = 0;
};

// Runs the panel's DoDataExchange in the owner's direction; a refusal in the panel fails the
// owner's exchange (the panel's field gets the focus).
void DDX_ChildDialog(CDataExchange& dx, CDialogBase& panel);
