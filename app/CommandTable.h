// The program's commands as Qt actions: one QAction per command id (objectName "command-<id>",
// data = the id), with its menu text, its shortcut (the text after "\t") and its tips (string
// <id>: "prompt\nshort name"). Triggering an action offers its id to the router; menus ask the
// router for their actions' states before they show. The main menu (100) and the shortcut
// popups (111) are data tables.
#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

class CCommandRouter;
class QAction;
class QMenu;
class QMenuBar;
class QWidget;

// One line of a menu table: a popup title (depth 0 in the main menu), an item, a separator
// (id 0, no text) or a sub-popup title (id 0 with a text) followed by its items one level deeper.
// A plain item shows no check mark and leaves the drop-down buttons' remembered commands as they
// were.
struct TMenuLine
{
    int depth;
    uint32_t id;
    const char* text;
    bool plain = false;
};

class CCommandTable : public QObject
{
    Q_OBJECT
public:
    // The popups of the shortcut menu 111, by position.
    enum EShortcutPopup : int {
        kDesignShortcuts,
        kGridShortcuts,
        kViewCaption,
        kSelectHeatSink,
        kSelectHeatSinkPcb,
        kSelectFan,
        kSelectGridBlock,
        kSelectComplexGeom,
        kStlHelp,
        kStlImport,
        kSelectedObjects,
        kSelectBaffle,
        kSelectIcPackage,
        kSelectQuandrel,
        kSelectSolver,
        kSelectRestartSolver,
        kSelectPowerType,
        kSelectMeasureTool,
        kShortcutPopupCount
    };

    // The first of the recent-file commands; the list shows at most eight.
    static constexpr int kRecentFileCount = 8;

    explicit CCommandTable(CCommandRouter& router, QObject* parent = nullptr);
    ~CCommandTable() override;

    static const std::vector<TMenuLine>& MainMenu();
    static const std::vector<TMenuLine>& ShortcutMenu();

    // The action of a command, or null for an id no table names.
    QAction* Action(uint32_t id) const;
    // The action of a command a toolbar names, made on first use when no table names it, so the
    // idle pass updates its buttons like every other command's.
    QAction* ToolbarAction(uint32_t id, const QString& tip);
    const std::map<uint32_t, QAction*>& Actions() const { return m_actions; }

    // Fills the bar with the main menu; each popup updates its actions when it is about to show.
    void FillMenuBar(QMenuBar& bar);
    // A popup of menu 111 (made once, owned by the table).
    QMenu* ShortcutPopup(EShortcutPopup popup);
    // Makes the popups the application keeps from start-up: all but "Select Power Type".
    void LoadShortcutMenu();
    // Asks the router for the state of each action (one idle pass).
    void UpdateActions();
    void UpdateMenu(QMenu& menu);
    // The recent-file entries ("&1 path" ...) shown for the given paths.
    void SetRecentFiles(const QStringList& paths);
    // Where the recent files come from: the menu that lists them asks each time it shows.
    void SetRecentFileSource(std::function<QStringList()> source);

    // Registers every action with a window, so its shortcuts work while the window is active.
    void AddShortcutsTo(QWidget& window);

    // The menu text without its accelerator part, and the shortcut after "\t".
    static QString MenuTextOf(const char* text);
    static QString ShortcutTextOf(const char* text);

private:
    QAction* MakeAction(uint32_t id, const char* text);
    QAction* NewAction(uint32_t id, const QString& text, QObject* parent) const;
    // The action a menu line shows: the command's own, or one of the menu's where the line
    // names the command in its own way or is plain.
    QAction* EntryAction(const TMenuLine& line, QMenu& menu);
    void RunKeepingDropDowns(uint32_t id);
    QMenu* BuildPopup(const std::vector<TMenuLine>& table, std::size_t& index, int depth, const QString& title);

    CCommandRouter& m_router;
    std::map<uint32_t, QAction*> m_actions;
    std::vector<QMenu*> m_ownedMenus; // popups without a parent widget
    QMenu* m_shortcutPopups[kShortcutPopupCount] = {};
    std::function<QStringList()> m_recentFileSource;
};
