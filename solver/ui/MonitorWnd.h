// CMonitorWnd, the convergence monitor: a top-level window that shows one view of a document's
// monitor data at a time (empty, initialising, steady residuals, transient progress or the probes
// of one variable), with the views' toolbar and the list that chooses between convergence and
// the three probe variables. It never owns the data: it binds to the current document's.
#pragma once

#include "foundation/UpdateListener.h"
#include "solver/MonitorWindowLink.h"
#include "views/FrameParts.h"

#include <QtWidgets/QMainWindow>

#include <atomic>
#include <cstdint>

class CElidedLabel;
class CMonitorData;
class CMonitorView;
class IFontLookupTable;
class QAction;
class QComboBox;
class QLabel;
class QToolBar;

class CCommandRouter;

class CMonitorWnd : public QMainWindow, public IMonitorWindow, public IUpdateListener, public IFrameTitleFollower
{
public:
    static constexpr int kMinimumSize = 400;
    static constexpr uint32_t kViewListId = 32923;

    // fonts: the application's font table (font 5 labels the views); null for none. The window
    // binds to the current document's monitor data and shows the empty view. With a parent it
    // is the parent's tool window (kept in front of it, shown without taking the focus).
    explicit CMonitorWnd(const IFontLookupTable* fonts = nullptr, QWidget* parent = nullptr);
    ~CMonitorWnd() override;

    // ---- The view choice --------------------------------------------------------------------
    // The bound data when the asking view is the one shown and still fits the data; otherwise
    // null, and a switch to the fitting view is queued (never made inside the asking view's paint).
    CMonitorData* ValidateView(CMonitorView* view);
    // The same answer without the repair: nothing is queued.
    const CMonitorData* GetViewData(const CMonitorView* view) const;
    // The kind that fits the data for a variable (-1: convergence).
    int ChooseViewKind(int variable) const;
    // Replaces the view unless kind and variable are those shown; false when nothing changed.
    bool SwitchView(int kind, int variable);

    CMonitorView* GetView() const { return m_view; }
    int GetViewKind() const { return m_viewKind; }
    int GetVariable() const { return m_variable; }
    CMonitorData* GetData() const { return m_data; }
    const IFontLookupTable* GetFonts() const { return m_fonts; }
    QToolBar* GetToolBar() const { return m_toolBar; }
    QComboBox* GetViewList() const { return m_viewList; }
    // The router the toolbar's commands take, the current view in front (the application's
    // unless set; none: straight to the view).
    void SetCommandRouter(CCommandRouter* router) { m_router = router; }
    // Asks the route for the toolbar's states.
    void UpdateCommandStates();

    // ---- Title ----------------------------------------------------------------------------------
    // "Convergence Monitor - " + the study's case while a study runs, else the document's title.
    // A current document with other monitor data closes the window.
    void UpdateTitle() override;
    void SetTitleSuffix(const QString& text);
    // The status bar's lines: what the run's solver says it computes and leaves out, and the
    // residuals of its output that the curves do not draw.
    void ShowSolverLines();
    CElidedLabel* GetSolverPhysicsLabel() const { return m_solverPhysics; }
    QLabel* GetUndrawnResidualsLabel() const { return m_undrawnResiduals; }

    // ---- Handlers -------------------------------------------------------------------------------
    // The data changed (queued by PostDataChanged): binds to the run document's data and
    // re-chooses the view for the chosen entry.
    void OnDataChanged();
    // The user chose a list entry.
    void OnSelectView(int entry);
    // How many times the data-changed handler ran.
    int GetDataChangeCount() const { return m_dataChanges; }

    // IMonitorWindow
    void PostDataChanged() override;
    void OnProbesChanged(CNodeObj* probe, bool rebuild, bool notifyLegend) override;
    void ReplaceProbe(CNodeObj* oldProbe, CNodeObj* newProbe) override;
    void AddProbe(CNodeObj* probe) override;
    void RefreshView() override;
    void OnMonitorDataGone(const CMonitorData* data) override;

    // IUpdateListener: a replaced document repaints the view.
    void OnDocUpdate(const void* sender, uint32_t hintLow, uint32_t hintHigh, CObject* object) override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void CreateToolBar();
    void BindData(CMonitorData* data);
    void Unbind();
    void SyncViewList();
    void RouteCommand(uint32_t id);
    void QueueSwitch(int variable);
    bool IsRunInProgress(const CMonitorData* data) const;

    const IFontLookupTable* m_fonts;
    CCommandRouter* m_router = nullptr;
    QToolBar* m_toolBar = nullptr;
    QComboBox* m_viewList = nullptr;
    CElidedLabel* m_solverPhysics = nullptr;
    QLabel* m_undrawnResiduals = nullptr;
    QAction* m_actions[4] = {};
    CMonitorView* m_view = nullptr; // the window's central widget
    CMonitorData* m_data = nullptr;
    int m_viewKind = 0;
    int m_variable = -1;
    int m_chosenEntry = -1;
    int m_synchronising = 0;
    bool m_switchQueued = false;
    bool m_closed = false; // until shown again: a change queued before the close binds nothing
    int m_dataChanges = 0;
    std::atomic<bool> m_dataChangePending{false};
};
