// CToolBarBase, the frame's toolbar: buttons in the order of its resource table, each a QAction
// of its own (objectName "command-<id>") that follows the command's state and offers the id to
// the router. Commands on the removed list never get a button; those on the hidden list start
// hidden. Separators are tidied whenever buttons show or hide, and are addressed by their index
// like buttons. A double click or the one-item context menu opens the button configuration.
#pragma once

#include <QtWidgets/QToolBar>

#include <cstdint>
#include <vector>

class CAppObj;
class QAction;

// One line of a toolbar resource: a command and its tool tip; id 0 is a separator.
struct TToolButtonLine
{
    uint32_t id;
    const char* tip;
};

// A button replaced when the bar is built: a menu button on a popup of menu 111.
struct TMenuButtonLine
{
    uint32_t id;
    int popup;
};

struct TToolBarResource
{
    int controlId;
    uint32_t resourceId;
    uint32_t titleId;
    bool wrap;
    std::vector<TToolButtonLine> buttons;
    std::vector<uint32_t> hidden;
    std::vector<uint32_t> removed;
    std::vector<TMenuButtonLine> menuButtons;
};

class CToolBarBase : public QToolBar
{
public:
    CToolBarBase(CAppObj& app, const TToolBarResource& resource, QWidget* parent);

    int GetControlId() const { return m_resource.controlId; }
    const TToolBarResource& GetResource() const { return m_resource; }

    // Rebuilds the buttons from the resource, then the steps that take out removed commands,
    // hide the hidden ones, show the others and tidy the separators.
    void OnReset();
    // The same steps on the present buttons, without rebuilding them (the configuration's Reset).
    void ApplyResetSteps();
    void HideRedundantSeparators();
    // The first button of the command hides (hide) or shows; nothing without such a button.
    void SetCommandVisible(uint32_t command, bool hide);
    // Appends a zero-terminated list to the removed list (removed) or the hidden list.
    void AddCommands(const uint32_t* commands, bool removed);
    std::vector<uint32_t> GetRemovedCommands() const { return m_removed; }
    std::vector<uint32_t> GetHiddenCommands() const { return m_hidden; }

    // ---- Button queries (index 0 ... count - 1; others give the fallback) ---------------------
    int GetButtonCount() const { return static_cast<int>(m_buttons.size()); }
    uint32_t GetButtonId(int index) const;   // fallback 0; a separator's id is its index
    int GetButtonImage(int index) const;     // fallback -1
    bool IsRemovedCommandAt(int index) const; // fallback false
    bool IsSeparatorAt(int index) const;     // fallback false
    bool IsButtonAt(int index) const;        // fallback true
    bool IsButtonVisibleAt(int index) const; // fallback false
    bool IsButtonHiddenAt(int index) const;  // fallback true
    QAction* GetButtonAction(int index) const;
    // The visible separators' indices, for tests and the configuration.
    std::vector<int> VisibleSeparators() const;

    // Customisation: a button of the command appended at the end (it follows the command as the
    // others do), or the button at the index taken off. Removed commands are refused.
    bool AddUserButton(uint32_t command);
    bool RemoveButtonAt(int index);

    // The buttons the user showed, hid, added or took off, for the saved workspace.
    QByteArray SaveButtons() const;
    bool RestoreButtons(const QByteArray& bytes);

    // The toolbar's button configuration dialog (modal).
    void OpenConfiguration();

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    // A button of a command, made for this bar.
    QAction* MakeButton(uint32_t id, const QString& tip, int image);
    // The painting bar puts its combo in place of 32935.
    virtual QAction* MakeReplacement(uint32_t id, const QString& tip, int image);

    CAppObj& m_app;

private:
    // Buttons with a popup get their drop-down part.
    void SetMenuButtonModes();
    void SetButtonVisible(QAction* button, bool visible);

    TToolBarResource m_resource;
    std::vector<uint32_t> m_hidden;
    std::vector<uint32_t> m_removed;
    std::vector<QAction*> m_buttons; // in bar order, separators included
};
