// CMainFrameWnd, the top-level window of FernixDC: the menu bar, six toolbars, the parameters
// bar docked on the right, the status line and the four-panel client area. It owns the objects
// manager, the convergence monitor and the import window, handles its own commands (panel
// projections, maximised view, view history, bars, rulers, looks, help) as the router's frame
// target, saves and restores the window layout, and passes updates to its parts. A second window
// on the same document has only a status line and a client area.
#pragma once

#include "foundation/CommandRouter.h"
#include "foundation/UpdateListener.h"
#include "platform/CommandIds.h"
#include "views/FrameParts.h"
#include "views/PanelView.h"

#include <QtCore/QPointer>
#include <QtWidgets/QMainWindow>

#include <array>
#include <functional>
#include <memory>

class CAppObj;
class CFernixDoc;
class CMultiPanelWnd;
class CStatusLine;
class CStatusLineSubject;
class CToolBarBase;
class QDockWidget;
class QUrl;
struct TWindowPlacement;

class CMainFrameWnd : public QMainWindow, public IUpdateListener, public ICommandTarget, public IPanelFrame,
                      public IStlImportWindowHost
{
    Q_OBJECT
public:
    static constexpr int kToolBarCount = 6;
    static constexpr int kParametersBarId = 216;

    // Builds the window for the document (null: none yet). A second window has no menu, no
    // toolbars and no parameters bar.
    CMainFrameWnd(CAppObj& app, CFernixDoc* doc, bool secondWindow = false, QWidget* parent = nullptr);
    ~CMainFrameWnd() override;

    bool IsSecondWindow() const { return m_secondWindow; }
    CFernixDoc* GetActiveDocument() const { return m_doc; }
    CMultiPanelWnd* GetPanelArea() const { return m_client; }
    CStatusLine* GetStatusLine() const { return m_statusLine; }
    QDockWidget* GetParametersPane() const { return m_parametersPane; }
    // The parameters bar's contents (the panes' widget), or null without a factory.
    QWidget* GetParametersBar() const { return m_parametersBar; }
    CToolBarBase* GetToolBar(int index) const;
    QWidget* GetObjectsManager() const { return m_objectsManager; }
    QWidget* GetMonitorWindow() const { return m_monitor; }
    IStlImportWindow* GetStlImportWindow() const;

    // The view of the active panel, and the first 3-D view of the four panels (null for none).
    IPanelView* GetActivePanelView() const;
    IPanelView* Get3DPanelView() const override;

    // Asked when the main window is about to close; false keeps it open.
    void SetCloseQuery(std::function<bool()> query) { m_closeQuery = std::move(query); }
    // Called with each file dropped on the window, once it accepts drops.
    void SetDropHandler(std::function<void(const QString& path)> handler) { m_dropHandler = std::move(handler); }

    // The layout's placement (maximised without one), the objects manager, the monitor and the
    // parameters bar as the layout says; then the window shows.
    void ActivateFrame();
    void RestoreLayout();
    // Placement, bar flag, panels and the docking state into the layout and the profile.
    void SaveLayout();

    void ShowMonitorWindow(bool show);
    void ShowObjectsManager(bool show);
    void ShowStlImportWindow(CObject* dataSet, bool stl) override;
    void FocusControlBar() override;
    void ShowStatusPaneText(int pane, const QString& text);
    void SetModelCheckResult(int32_t conflicts, int32_t warnings);

    // Looks 33053-33063: a style and palette; the later ones also turn smart docking on for good.
    void OnApplicationLook(int look);
    int GetApplicationLook() const { return m_look; }
    // Help for a context id: its topic in the help folder beside the program, else the folder's
    // index, else message 1226. The opener is replaceable (tests).
    void HtmlHelp(uint32_t context);

    // The end of a solver run, queued from the run's thread: passed to the application.
    void PostSolverFinished(intptr_t runIndex, intptr_t elapsedMs);

    // The idle pass: the title, the parts' command states.
    void OnIdleUpdate();

    bool OnCommand(uint32_t id) override;
    bool OnUpdateCommand(uint32_t id, TCommandState& state) override;
    void OnDocUpdate(const void* sender, uint32_t hintLow, uint32_t hintHigh, CObject* object) override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateToolBars();
    void CreateParametersPane();
    QWidget* MakeToolWindow(QWidget* window, const TWindowPlacement* placement);
    // Moves a window that has no kept placement beside the panel area (PlaceBesideWorkArea).
    void PlaceBesideViews(QWidget& window) const;
    void CloseToolWindow(QPointer<QWidget>& window, TWindowPlacement* placement);
    void OpenCustomizeDialog();

    CAppObj& m_app;
    CFernixDoc* m_doc;
    bool m_secondWindow;
    CMultiPanelWnd* m_client = nullptr;
    CStatusLine* m_statusLine = nullptr;
    // What the status line shows of the model, written again as the model changes (main window only).
    std::unique_ptr<CStatusLineSubject> m_statusSubject;
    QDockWidget* m_parametersPane = nullptr;
    QWidget* m_parametersBar = nullptr;
    std::array<CToolBarBase*, kToolBarCount> m_toolBars{};
    QPointer<QWidget> m_objectsManager;
    QPointer<QWidget> m_monitor;
    QPointer<QWidget> m_importWidget;
    IStlImportWindow* m_import = nullptr;
    int m_look = ID_VIEW_LOOK_1;
    bool m_smartDocking = false;
    std::function<bool()> m_closeQuery;
    std::function<void(const QString&)> m_dropHandler;
};
