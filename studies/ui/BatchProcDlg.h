// CBatchProcDlg: "Batch Queue", the application's batch queue edited and run: the list of
// projects with their state and restart choice, two status lines about the selected entry, the
// dialog's own editing buttons, and the application's batch commands on the other buttons, which
// take their states from the command route. CTippedStatic and CTippedListCtrl show a shortened
// text whole in a tip.
#pragma once

#include "foundation/CommandRouter.h"
#include "foundation/StateImageList.h"
#include "foundation/UpdateListener.h"
#include "foundation/ui/DialogBase.h"

#include <QtCore/QTimer>
#include <QtGui/QCursor>
#include <QtWidgets/QLabel>
#include <QtWidgets/QTreeWidget>

#include <functional>

class CBatchList;
class CBatchProcDlg;
class CBatchQueue;
class CMonitorProbeTip;

// How wide a text is in a control's font. Tests replace it (a pixel a character); an empty
// function restores the font's measure.
using TTippedTextWidth = std::function<int(const QWidget& control, const QString& text)>;
void SetTippedTextWidth(TTippedTextWidth width);
int TippedTextWidth(const QWidget& control, const QString& text);

// A sunken static text that shortens a text too wide for it with "..." and shows it whole in a
// tip while the mouse is over it.
class CTippedStatic : public QLabel
{
public:
    enum EMode : int { kKeepBeginning = 0, kKeepEnd = 1 };

    explicit CTippedStatic(EMode mode);

    // The dialog's tip window for this line (not owned).
    void SetTip(CMonitorProbeTip* tip) { m_tip = tip; }
    // Shows the text, shortened to the client width with its first headLength characters kept.
    void SetTextFitted(const QString& text, int headLength);

    const QString& GetFullText() const { return m_fullText; }
    bool IsShortened() const { return m_shortened; }
    CMonitorProbeTip* GetTip() const { return m_tip; }

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void HideTip();

    EMode m_mode;
    QString m_fullText;
    bool m_shortened = false;
    bool m_tipShown = false;
    CMonitorProbeTip* m_tip = nullptr;
};

// The queue's list: one column without a header, single selection. A row resting under the
// mouse for a moment shows its whole path when the row is shortened; presses, drags and keys go
// to the owning dialog.
class CTippedListCtrl : public QTreeWidget
{
public:
    static constexpr int kHoverMs = 400;
    static constexpr int kTipTickMs = 1000;

    explicit CTippedListCtrl(CBatchProcDlg* owner);

    bool IsTipTimerRunning() const { return m_tipTimer.isActive(); }
    // The hover after the mouse rested: a tip for the row under the point, then the ticks.
    void OnHover(const QPoint& globalPos);
    void OnTipTick();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    CBatchProcDlg* m_owner;
    QTimer m_hoverTimer;
    QTimer m_tipTimer;
    QPoint m_pressPos;
    QPoint m_lastPos; // global
    bool m_pressed = false;
};

class CBatchProcDlg : public CDialogBase, public IUpdateListener, public ICommandTarget
{
public:
    static constexpr uint32_t kTemplateId = 178;
    enum EControl : int {
        kList = 10020, kStatusLine1 = 10027, kStatusLine2 = 10028, kAdd = 10018, kRename = 10021,
        kRestartFile = 10024, kRemove = 10022, kRemoveAll = 10023, kToggleRestart = 10025,
        kNetwork = 11060,
    };
    // Where a row's pictures stand, and how they are stored on the row.
    static constexpr int kStateImageWidth = 28;
    static constexpr int kSmallIconWidth = 18;
    static constexpr int kImageHeight = 16;
    static constexpr int kHeadLength = 25;
    static constexpr int kDragScrollMs = 50;
    // A row's entry index, whether its text is whole, its state image (0 none, else composed + 1),
    // its small icon and the drop highlight.
    enum ERole : int { kItemDataRole = Qt::UserRole, kWholeTextRole, kStateImageRole, kSmallIconRole, kDropHighlightRole };

    // The queue and the route of the application's commands (null: those buttons do nothing).
    CBatchProcDlg(CBatchQueue& queue, CCommandRouter* router, QWidget* parent);
    ~CBatchProcDlg() override;

    CTippedListCtrl* GetList() const { return m_pList; }
    CTippedStatic* GetStatusLine(int line) const { return line == 1 ? m_pLine1 : m_pLine2; }
    CMonitorProbeTip* GetListTip() const { return m_pListTip; }
    const TImageList& GetStateImages() const { return m_stateImages; }
    const TImageList& GetSmallIcons() const { return m_smallIcons; }
    bool IsDragging() const { return m_dragging; }
    // The width a row's text may take.
    int AvailableTextWidth() const;

    // ---- What the application and the notices drive ----------------------------------------------
    void OnDocUpdate(const void* sender, uint32_t hintLow, uint32_t hintHigh, CObject* object) override;
    void Refresh(int preferredRow);
    void FillList(int preferredRow);
    void UpdateStateImages();
    void UpdateStatusLines(int row);
    void UpdateCaption();
    // The application's buttons take their states from the route.
    void UpdateCommandButtons();
    // A tip for a shortened row under the point; true when one is shown.
    bool ShowItemTip(const QPoint& globalPos);
    void HideListTip();

    // ---- The dialog's own commands -----------------------------------------------------------------
    void OnAdd();
    void OnRename();
    void OnRestartFile();
    void OnToggleRestart();
    void OnRemove();
    void OnRemoveAll();
    // The list's keys: true when the dialog took the key.
    bool OnListKey(int key);
    // A press on a row's small icon toggles its restart choice.
    void OnListPress(const QPoint& viewportPos);

    // ---- Reordering ----------------------------------------------------------------------------------
    void BeginDrag();
    void DragTo(const QPoint& globalPos);
    void Drop(const QPoint& globalPos);
    void EndDrag();
    void OnDragTimer();
    int GetDropTarget() const { return m_dropTarget; }

    // ---- The dialog ----------------------------------------------------------------------------------
    bool OnInitDialog() override;
    void OnCancel() override;
    bool OnCmdMsg(int id, int code) override;
    bool OnDlgMessage(uint32_t message, intptr_t wParam, intptr_t lParam) override;

    // The dialog's own target in front of the route: Stop asks first, Servers opens over the
    // dialog. States come from the route.
    bool OnCommand(uint32_t id) override;
    bool OnUpdateCommand(uint32_t id, TCommandState& state) override;

protected:
    void BuildTemplate(CDlgBuilder& builder) override;
    void showEvent(QShowEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    CBatchList& List() const;
    int SelectedRow() const;
    void SetRowText(QTreeWidgetItem& row, int index);
    void RouteCommand(uint32_t id);
    int RowAt(const QPoint& globalPos) const;
    void SetDropTarget(int row);

    CBatchQueue& m_queue;
    CCommandRouter* m_router;
    TImageList m_smallIcons;
    TImageList m_stateImages;
    TStateImageList m_stateComposer;
    CTippedListCtrl* m_pList = nullptr;
    CTippedStatic* m_pLine1 = nullptr;
    CTippedStatic* m_pLine2 = nullptr;
    CMonitorProbeTip* m_pListTip = nullptr;
    QString m_captionFormat;
    QString m_startFromScratch;
    QString m_restartFrom;
    bool m_shown = false;
    bool m_dragging = false;
    int m_dragSource = -1;
    int m_dropTarget = -1;
    QPoint m_dragPos; // global
    QTimer m_dragTimer;
    QCursor m_dragCursor;
};

// The Batch Queue dialog over the application's batch queue, application-modal so that it stays
// in sight while the main window is minimised.
void RunBatchProcDlg(CCommandRouter& router);
