// CModeBarBase, the base of the two editing mode bars of the parameters pane: a panel tied to the
// active document through its update notifications and to the unit labels. Enter applies the
// bar's values, Escape gives the focus back to the main window, and a button the bar does not
// handle itself runs as the command of its id along the application's route.
#pragma once

#include "dialogs/DlgPanelBase.h"
#include "foundation/UpdateListener.h"

class CFernixDoc;
class ICommandTarget;

class CModeBarBase : public CDlgPanelBase, public IUpdateListener
{
public:
    CModeBarBase();

    // Where unhandled buttons go (not owned); without one the application object's router, else
    // the active document.
    void SetCommandRoute(ICommandTarget* route) { m_route = route; }
    ICommandTarget* Route() const;

    // Writes the bar's values into the model.
    virtual void Apply() {}
    // Shows the current units again.
    virtual void UpdateUnitLabels() {}

    void OnDocUpdate(const void* sender, uint32_t hintLow, uint32_t hintHigh, CObject* object) override;
    bool OnCmdMsg(int id, int code) override;
    void OnOK() override;
    void OnCancel() override;

    // The idle update of the bar's command buttons: a button that a target answers for takes its
    // enabled state, unless the bar itself has switched it off.
    void UpdateCommandButtons();
    // The bar's own enabling of a control, which the idle update respects.
    void EnableBarItem(int id, bool enable);
    void EnableBarItems(const int* ids, bool enable);

    CFernixDoc* GetDocument() const { return m_doc; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

    CFernixDoc* m_doc = nullptr; // null until the first update

private:
    ICommandTarget* m_route = nullptr;
};

