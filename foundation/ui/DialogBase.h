// CDialogBase, the framework dialog of every dialog and panel of the program. Its controls are
// built in code by BuildTemplate from the dialog's template table, each under its numeric id
// (also its objectName), and found again by that id. Values move between members and controls
// through DoDataExchange, run by UpdateData in either direction. Controls report (id,
// notification code) to OnCmdMsg; posted messages arrive later through OnDlgMessage. DoModal
// runs through the one replaceable modal runner (foundation/ui/ModalRunner.h).
#pragma once

#include "foundation/NumberEntry.h"

#include <QtWidgets/QDialog>

#include <cstdint>
#include <functional>
#include <map>
#include <utility>
#include <vector>

class CDataExchange;
class CDlgBuilder;

// Notification codes that controls report with their id.
inline constexpr int BN_CLICKED = 0;       // push buttons, check boxes, radio buttons
inline constexpr int EN_CHANGE = 0x300;    // an edit's text changed (also when set by the program)
inline constexpr int EN_KILLFOCUS = 0x200; // an edit lost the focus
inline constexpr int CBN_SELCHANGE = 1;    // the user chose another combo box entry
inline constexpr int CBN_EDITCHANGE = 5;   // the user typed in an editable combo box
inline constexpr int LBN_SELCHANGE = 1;    // the user changed a list box's selection
inline constexpr int LBN_DBLCLK = 2;       // an entry was double-clicked
inline constexpr int NM_CLICK = -2;        // list and tree views
inline constexpr int NM_DBLCLK = -3;
inline constexpr int LVN_ITEMCHANGED = -101; // the user changed a list view's selection
inline constexpr int TCN_SELCHANGE = -551;   // the user chose another tab

// Control ids of the standard buttons.
inline constexpr int IDC_OK = 1;
inline constexpr int IDC_CANCEL = 2;
inline constexpr int IDC_HELP = 9;
inline constexpr int IDC_STATIC = -1; // a label nobody addresses

// A control that decides itself when it notifies its dialog (a colour button reports its click
// only after a colour was picked): the dialog hands it the sink instead of connecting its signals.
class ISelfNotifyingControl
{
public:
    virtual void SetNotificationSink(std::function<void(int code)> sink) = 0;

protected:
    ~ISelfNotifyingControl() = default;
};

class CDialogBase : public QDialog, public IControlFocus
{
    // For qobject_cast: the control helpers ask of every parent whether it is one of these.
    Q_OBJECT

public:
    explicit CDialogBase(uint32_t templateId, QWidget* parent = nullptr);
    ~CDialogBase() override;
    CDialogBase(const CDialogBase&) = delete;
    CDialogBase& operator=(const CDialogBase&) = delete;

    uint32_t GetTemplateId() const { return m_templateId; }
    // The guide's section that the Help button opens (the guide's top when empty).
    // The dialog's section of the user's guide, which its Help button opens; with one, the
    // templates' own Help button (hidden by the builder) shows.
    void SetHelpSection(const QString& section) { m_helpSection = section; }
    const QString& GetHelpSection() const { return m_helpSection; }

    // ---- Running --------------------------------------------------------------------------
    // Builds the controls (the first time), runs OnInitDialog and then the modal loop through
    // the modal runner. Answers the code given to EndDialog, or -1 when OnInitDialog failed.
    virtual int DoModal();
    // The modeless form: builds the controls (the first time), runs OnInitDialog and shows the
    // dialog. False, with the dialog hidden, when initialisation failed.
    bool CreateWindowModeless();
    bool IsModelessWindow() const { return m_modeless; }
    // Ends a modal run with the code (the dialog is hidden).
    void EndDialog(int result);
    // Ends a modeless dialog: it is hidden and PostNcDestroy runs (which may delete it later).
    void DestroyWindow();
    bool IsWindowDestroyed() const { return m_windowDestroyed; }

    // ---- Controls ---------------------------------------------------------------------------
    // The control with that id, or null.
    QWidget* GetDlgItem(int id) const;
    template <class Control>
    Control* GetDlgItemAs(int id) const
    {
        return dynamic_cast<Control*>(GetDlgItem(id));
    }
    // Every control in template order: the order in which radio groups and tab stops are walked.
    const std::vector<QWidget*>& GetControls() const { return m_controls; }
    QString GetDlgItemText(int id) const;
    void SetDlgItemText(int id, const QString& text);
    // Enters a control under its id (the builder does this for every control it makes). A
    // control entered again under another id keeps its place in the order.
    void RegisterControl(int id, QWidget* control);
    // Puts a new control where the old one of that id stood: same place in the layout and in
    // the order, same group flag; the old control is deleted.
    void ReplaceControl(int id, QWidget* control);

    // ---- Data exchange ------------------------------------------------------------------------
    // Runs DoDataExchange: members to controls (false) or controls to members (true). A failed
    // field has shown its message; its control gets the focus and the answer is false.
    bool UpdateData(bool saveAndValidate = true);
    virtual void DoDataExchange(CDataExchange& dx);

    // ---- Handlers ------------------------------------------------------------------------------
    // Called once the controls exist, at each DoModal or CreateWindowModeless. The base shows
    // the members (UpdateData(false)). False means initialisation failed.
    virtual bool OnInitDialog();
    // OK (button 1, Enter): controls to members, then EndDialog(IDOK).
    virtual void OnOK();
    // Cancel (button 2, Escape, the close box): EndDialog(IDCANCEL).
    virtual void OnCancel();

    // ---- Commands and messages -------------------------------------------------------------
    // A control's notification. The base runs the dialog's own map (MapCommand, MapNotify) and
    // the OK and Cancel buttons; true when handled.
    virtual bool OnCmdMsg(int id, int code);
    // A message delivered later from the event loop (after the current handler returns); lost
    // when the dialog goes first.
    void PostDlgMessage(uint32_t message, intptr_t wParam = 0, intptr_t lParam = 0);
    // A posted message; true when handled. The base handles none.
    virtual bool OnDlgMessage(uint32_t message, intptr_t wParam, intptr_t lParam);

    // IControlFocus: an edit also gets its whole text selected when selectAll is set.
    bool FocusControl(int controlId, bool selectAll) override;

protected:
    // The dialog's template table, row for row. The base makes no controls.
    virtual void BuildTemplate(CDlgBuilder& builder);
    // Runs after a modeless dialog's window was destroyed. The base does nothing.
    virtual void PostNcDestroy();
    // Builds the controls once; answers whether they exist.
    void EnsureBuilt();
    void SetModelessWindow(bool modeless) { m_modeless = modeless; }

    // The dialog's own handlers, one per control and code (the base's own message map).
    void MapCommand(int id, std::function<void()> handler); // BN_CLICKED
    void MapNotify(int id, int code, std::function<void()> handler);

    void reject() override; // Escape and the close box: the Cancel command
    void accept() override; // the OK command

private:
    friend class CDlgBuilder;
    void ConnectNotifications(int id, QWidget* control);
    void ForgetControl(QWidget* control);

    uint32_t m_templateId;
    QString m_helpSection;
    void ShowTemplateHelpButton();
    bool m_built = false;
    bool m_modeless = false;
    bool m_windowDestroyed = false;
    std::map<int, QWidget*> m_items;
    std::vector<QWidget*> m_controls;
    std::map<std::pair<int, int>, std::function<void()>> m_handlers;
};

// The dialog framework's numeric id of a control: its objectName as a number, IDC_STATIC when
// it has none.
int GetDlgCtrlID(const QWidget* control);
