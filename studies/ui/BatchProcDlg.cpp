/*
 * Shows the solver's batch queue as a list of projects and lets the user edit, reorder and run it.
 * The queue owns the data: edits go to its list, then the rows, status lines and buttons are
 * brought up to date from it, and its notices do the same through OnDocUpdate. Buttons for queue
 * and solver commands go through the command router with the dialog in front, while the dialog's
 * own buttons are mapped in its constructor. Long paths are shortened to the measured width, and
 * tips show them whole. Row numbers are the link between list widget and queue, so the two must
 * keep the same order.
 */
#include "foundation/ui/WindowHost.h"
#include "studies/ui/BatchProcDlg.h"

#include "dialogs/MonitorProbeTip.h"
#include "foundation/AppFacade.h"
#include "foundation/TextHelpers.h"
#include "foundation/ui/DlgBuilder.h"
#include "platform/CommandIds.h"
#include "platform/Prompt.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"
#include "solver/BatchQueue.h"
#include "solver/SolverRuns.h"
#include "studies/ui/StopBatchDlg.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyledItemDelegate>

#include <memory>

namespace {

// A command posted to the dialog, run once the current event is done.
constexpr uint32_t kPostedCommand = 0x0111;
// Fills a strip wherever nothing is drawn and is also passed to the state composer with each
// strip, so both uses must keep the same colour.
constexpr QRgb kMagenta = 0xFFFF00FF;
const QString kEllipsis = QStringLiteral("...");

// A static inside the function exists from the first call on, whatever the order in which other
// files start up. It is returned by reference so that SetTippedTextWidth can assign to it.
TTippedTextWidth& TextWidthFunction()
{
    static TTippedTextWidth width;
    return width;
}

// The largest count of characters, from 1, that still fits; 1 when not even one does, so that
// the shortened text keeps at least its head and the ellipsis.
int LargestFit(qsizetype available, const std::function<bool(qsizetype)>& fits)
{
    // The search stops at the first count that does not fit, so it relies on the text growing
    // wider with each character. Callers keep k - 1 characters: if 6 of 10 fit, k is 6 and 5 are
    // kept; if none fits, k is 1 and none is kept.
    qsizetype k = 1;
    for (qsizetype c = 1; c <= available && fits(c); ++c)
        k = c;
    return static_cast<int>(k);
}

QImage Strip(int frames, int width, int height)
{
    // The frames lie side by side, so frame n starts at x = n * width and the drawing code must
    // add that offset itself.
    QImage image(frames * width, height, QImage::Format_ARGB32);
    image.fill(kMagenta);
    return image;
}

// Small icons: a plain page for a start from scratch, a page with a turning arrow for a restart.
TImageList SmallIcons()
{
    // The position in the list is the meaning: image 0 is the plain page and image 1 the restart
    // page, the same 0 or 1 that the rows store under kSmallIconRole.
    TImageList list{QSize(CBatchProcDlg::kSmallIconWidth, CBatchProcDlg::kImageHeight), {}};
    for (int restart = 0; restart < 2; ++restart) {
        QImage icon(list.iconSize, QImage::Format_ARGB32);
        icon.fill(Qt::transparent);
        QPainter p(&icon);
        p.setPen(QColor(70, 70, 70));
        p.setBrush(Qt::white);
        p.drawRect(3, 1, 10, 13);
        if (restart) {
            p.setPen(QPen(QColor(0, 110, 200), 2));
            p.setBrush(Qt::NoBrush);
            // Qt counts arc angles in sixteenths of a degree, hence the factor 16: the arc starts
            // at 30 degrees and runs 280 degrees counter-clockwise.
            p.drawArc(QRect(5, 4, 8, 8), 30 * 16, 280 * 16);
            p.drawLine(12, 4, 13, 7);
        }
        list.images.append(icon);
    }
    return list;
}

// The entry's state: nothing, running, completed, failed.
QImage StatePictures()
{
    // Frames are 16 wide: frame 0 (x 0 to 15) stays blank, the triangle is in frame 1 (from 16),
    // the tick in frame 2 (from 32) and the cross in frame 3 (from 48). UpdateStateImages uses the
    // entry's state as the frame number, so this order must follow the state values.
    QImage image = Strip(4, 16, 14);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 150, 0));
    const QPointF play[] = {QPointF(20, 2), QPointF(29, 7), QPointF(20, 12)};
    p.drawPolygon(play, 3);
    p.setPen(QPen(QColor(0, 120, 0), 2));
    p.drawLine(35, 7, 38, 11);
    p.drawLine(38, 11, 45, 2);
    p.setPen(QPen(QColor(200, 0, 0), 2));
    p.drawLine(52, 3, 60, 11);
    p.drawLine(52, 11, 60, 3);
    return image;
}

// Whether the entry is the queue's current one: nothing, or an arrow at the left.
QImage CurrentMarks()
{
    // Frame 1 starts at x = 27, so the arrow from 28 to 35 lies 1 to 8 pixels into its frame and
    // leaves the rest free for the state picture.
    QImage image = Strip(2, 27, 14);
    QPainter p(&image);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 160));
    const QPoint arrow[] = {QPoint(28, 3), QPoint(35, 7), QPoint(28, 11)};
    p.drawPolygon(arrow, 3);
    return image;
}

// The drag cursor over a row: an arrow with the insertion bar beside it.
QCursor DragCursor()
{
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setPen(Qt::black);
    p.setBrush(Qt::white);
    const QPoint arrow[] = {QPoint(0, 0), QPoint(0, 15), QPoint(4, 11), QPoint(7, 18), QPoint(9, 17),
                            QPoint(6, 10), QPoint(11, 10)};
    p.drawPolygon(arrow, 7);
    p.fillRect(QRect(10, 19, 16, 3), Qt::black);
    // Painting has to end before the pixmap is copied into the cursor.
    p.end();
    return QCursor(pixmap, 0, 0);
}

// A row: its state image, its small icon, then its text.
class CQueueRowDelegate : public QStyledItemDelegate
{
public:
    // The dialog is also the QObject parent, so it deletes the delegate and the reference kept
    // here stays valid for the delegate's life.
    explicit CQueueRowDelegate(CBatchProcDlg& dialog) : QStyledItemDelegate(&dialog), m_dialog(dialog) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem opt(option);
        initStyleOption(&opt, index);
        // The drop target is drawn as if selected, without touching the real selection.
        if (index.data(CBatchProcDlg::kDropHighlightRole).toBool())
            opt.state |= QStyle::State_Selected;
        const QString text = opt.text;
        // With the text emptied, the style draws just the background and selection; the text is
        // drawn below, to the right of the two images.
        opt.text.clear();
        const QWidget* widget = opt.widget;
        QStyle* style = widget ? widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
        const QRect r = opt.rect;
        const int top = r.top() + (r.height() - CBatchProcDlg::kImageHeight) / 2;
        const int state = index.data(CBatchProcDlg::kStateImageRole).toInt();
        const TImageList& states = m_dialog.GetStateImages();
        // The role holds the image index plus one, so 0, which is also what a row without the role
        // gives, means no picture. A value of 3 draws images[2].
        if (state > 0 && state <= states.images.size())
            painter->drawImage(r.left(), top, states.images[state - 1]);
        const int icon = index.data(CBatchProcDlg::kSmallIconRole).toInt();
        const TImageList& icons = m_dialog.GetSmallIcons();
        // Unlike the state image, this index is stored as it is, and 0 is a real icon.
        if (icon >= 0 && icon < icons.images.size())
            painter->drawImage(r.left() + CBatchProcDlg::kStateImageWidth, top, icons.images[icon]);
        const QRect textRect = r.adjusted(CBatchProcDlg::kStateImageWidth + CBatchProcDlg::kSmallIconWidth + 2, 0, 0, 0);
        painter->setPen(opt.palette.color(opt.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
        painter->drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const QSize base = QStyledItemDelegate::sizeHint(option, index);
        // The extra width is the same offset that paint gives the text: both images and a gap of 2
        // pixels.
        return {base.width() + CBatchProcDlg::kStateImageWidth + CBatchProcDlg::kSmallIconWidth + 2,
                std::max(base.height(), CBatchProcDlg::kImageHeight + 2)};
    }

private:
    CBatchProcDlg& m_dialog;
};

} // namespace

void SetTippedTextWidth(TTippedTextWidth width)
{
    // Passing an empty function brings back the measure by the control's font, see
    // TippedTextWidth.
    TextWidthFunction() = std::move(width);
}

int TippedTextWidth(const QWidget& control, const QString& text)
{
    if (const TTippedTextWidth& width = TextWidthFunction())
        return width(control, text);
    return QFontMetrics(control.font()).horizontalAdvance(text);
}

// ---- CTippedStatic ---------------------------------------------------------------------------------

CTippedStatic::CTippedStatic(EMode mode) : m_mode(mode)
{
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // Paths and messages are shown as they are; Qt would otherwise try to recognise markup in
    // them.
    setTextFormat(Qt::PlainText);
    // Without tracking, moves arrive only while a button is held, and the tip would not appear on
    // a plain hover.
    setMouseTracking(true);
    setMinimumWidth(60);
    // The label's width must not follow its text, or a long path would push the dialog wider
    // instead of being shortened.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
}

void CTippedStatic::SetTextFitted(const QString& text, int headLength)
{
    // The contents rectangle leaves out the sunken frame. The label must already have its laid-out
    // width here, since the fit is not computed again on a resize in this class.
    const int available = contentsRect().width();
    const auto fits = [&](const QString& s) { return TippedTextWidth(*this, s) <= available; };
    m_fullText = text;
    QString shown = text;
    m_shortened = !fits(text);
    if (m_shortened) {
        QString head = text.left(headLength);
        // A head too wide by itself is dropped, but the rest still begins after it.
        if (!fits(head))
            head.clear();
        const QString rest = text.mid(headLength);
        if (m_mode == kKeepBeginning) {
            const int k = LargestFit(rest.size(), [&](qsizetype c) { return fits(head + rest.left(c) + kEllipsis); });
            shown = head + rest.left(k - 1) + kEllipsis;
        } else {
            // The ellipsis is part of the measure, and one character fewer than fits is kept. For
            // "abcdefghij" with a head of 3, if 5 characters of the rest fit, k is 5 and the text
            // becomes "abc...ghij".
            const int k = LargestFit(rest.size(), [&](qsizetype c) { return fits(head + rest.right(c) + kEllipsis); });
            shown = head + kEllipsis + rest.right(k - 1);
        }
    }
    setText(shown);
    // A tip still open would show the previous text.
    HideTip();
}

void CTippedStatic::mouseMoveEvent(QMouseEvent* event)
{
    // m_tipShown keeps the tip where it first appeared instead of moving it with each mouse move;
    // HideTip clears the flag so that the next hover can show it again.
    if (m_shortened && !m_tipShown && m_tip) {
        // The row is -1 because this tip belongs to no list row.
        m_tip->SetTip(m_fullText, -1, event->globalPosition().toPoint() + QPoint(14, 14));
        m_tip->ShowTip();
        m_tipShown = true;
    }
    QLabel::mouseMoveEvent(event);
}

void CTippedStatic::leaveEvent(QEvent* event)
{
    HideTip();
    QLabel::leaveEvent(event);
}

void CTippedStatic::HideTip()
{
    m_tipShown = false;
    if (m_tip) {
        m_tip->Clear();
        m_tip->hide();
    }
}

// ---- CTippedListCtrl -------------------------------------------------------------------------------

CTippedListCtrl::CTippedListCtrl(CBatchProcDlg* owner) : m_owner(owner)
{
    setHeaderHidden(true);
    setColumnCount(1);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setMouseTracking(true);
    // Every move restarts this one-shot timer, so it fires once the mouse has rested for kHoverMs.
    // The second timer then repeats for as long as a tip is up.
    m_hoverTimer.setSingleShot(true);
    m_hoverTimer.setInterval(kHoverMs);
    connect(&m_hoverTimer, &QTimer::timeout, this, [this] { OnHover(m_lastPos); });
    m_tipTimer.setInterval(kTipTickMs);
    connect(&m_tipTimer, &QTimer::timeout, this, [this] { OnTipTick(); });
}

void CTippedListCtrl::OnHover(const QPoint& globalPos)
{
    // While the tip timer runs, OnTipTick looks after the tip, so a hover has nothing to add. The
    // timer starts only if the row under the mouse really has a tip to show.
    if (m_owner && !m_tipTimer.isActive() && m_owner->ShowItemTip(globalPos))
        m_tipTimer.start();
}

void CTippedListCtrl::OnTipTick()
{
    // The cursor is asked for directly, because the list gets no move events once the mouse has
    // left it. ShowItemTip also moves the tip on to another shortened row; when it returns false
    // the polling ends.
    if (!m_owner || !m_owner->ShowItemTip(QCursor::pos())) {
        if (m_owner)
            m_owner->HideListTip();
        m_tipTimer.stop();
    }
}

void CTippedListCtrl::mousePressEvent(QMouseEvent* event)
{
    // The base class goes first so that the pressed row is already selected: both the restart
    // toggle and BeginDrag work on the selected row.
    QTreeWidget::mousePressEvent(event);
    m_pressed = event->button() == Qt::LeftButton;
    m_pressPos = event->position().toPoint();
    if (m_owner && m_pressed)
        m_owner->OnListPress(m_pressPos);
}

void CTippedListCtrl::mouseMoveEvent(QMouseEvent* event)
{
    m_lastPos = event->globalPosition().toPoint();
    if (m_owner)
        m_hoverTimer.start();
    // A drag begins once the held mouse has travelled the system's drag distance from the press
    // point, so a slightly shaky click stays a click.
    if (m_owner && m_pressed && (event->buttons() & Qt::LeftButton) && !m_owner->IsDragging() &&
        (event->position().toPoint() - m_pressPos).manhattanLength() >= QApplication::startDragDistance()) {
        // Clearing the flag lets one press start at most one drag. The move is not passed on, as
        // the tree would change the selection under the moving mouse.
        m_pressed = false;
        m_owner->BeginDrag();
        return;
    }
    QTreeWidget::mouseMoveEvent(event);
}

void CTippedListCtrl::keyPressEvent(QKeyEvent* event)
{
    // Keys pressed with a modifier go straight to the tree. Qt reports the numeric keypad as a
    // modifier too, so keypad keys also go there.
    if (m_owner && event->modifiers() == Qt::NoModifier && m_owner->OnListKey(event->key()))
        return;
    QTreeWidget::keyPressEvent(event);
}

// ---- CBatchProcDlg ---------------------------------------------------------------------------------

CBatchProcDlg::CBatchProcDlg(CBatchQueue& queue, CCommandRouter* router, QWidget* parent)
    : CDialogBase(kTemplateId, parent), m_queue(queue), m_router(router), m_smallIcons(SmallIcons()),
      m_dragCursor(DragCursor())
{
    SetHelpSection(QStringLiteral("parametric"));
    // This title is a pattern: OnInitDialog keeps it as m_captionFormat, and UpdateCaption fills
    // in the queue's file path.
    setWindowTitle(QStringLiteral("Batch Queue - %s"));
    setMouseTracking(true);
    m_stateImages.iconSize = QSize(kStateImageWidth, kImageHeight);
    // Read as left, top, right and bottom, the rectangles have the size of the frames: 28 - 12 =
    // 16 by 15 - 1 = 14 for the states, and 28 - 1 = 27 by 14 for the current marks. The order of
    // the strips is that of the two values set in UpdateStateImages.
    const TStateStrip strips[] = {
        {0, {12, 1, 28, 15}, StatePictures(), kMagenta},
        {1, {1, 1, 28, 15}, CurrentMarks(), kMagenta},
    };
    m_stateComposer.Build(m_stateImages, strips, 2);
    m_dragTimer.setInterval(kDragScrollMs);
    connect(&m_dragTimer, &QTimer::timeout, this, [this] { OnDragTimer(); });

    MapCommand(kAdd, [this] { OnAdd(); });
    MapCommand(kRename, [this] { OnRename(); });
    MapCommand(kRestartFile, [this] { OnRestartFile(); });
    MapCommand(kRemove, [this] { OnRemove(); });
    MapCommand(kRemoveAll, [this] { OnRemoveAll(); });
    MapCommand(kToggleRestart, [this] { OnToggleRestart(); });
    MapNotify(kList, LVN_ITEMCHANGED, [this] { UpdateStatusLines(-1); });
    // The queue may outlive the dialog, so the destructor has to take this registration back.
    m_queue.GetListeners().Add(this);
}

CBatchProcDlg::~CBatchProcDlg()
{
    m_queue.GetListeners().Remove(this);
    // A drag holds the mouse and an application-wide override cursor, which must not stay behind.
    // The list is a child widget and still exists at this point.
    EndDrag();
}

CBatchList& CBatchProcDlg::List() const
{
    return m_queue.GetList();
}

void CBatchProcDlg::BuildTemplate(CDlgBuilder& b)
{
    b.BeginRow();
    b.BeginColumn();
    m_pList = b.Add(kList, new CTippedListCtrl(this));
    m_pList->setItemDelegate(new CQueueRowDelegate(*this));
    m_pList->setMinimumSize(460, 220);
    // The first line keeps the end of its text, where a restart path has its file name; the second
    // keeps the beginning, where the state is told.
    m_pLine1 = b.Add(kStatusLine1, new CTippedStatic(CTippedStatic::kKeepEnd));
    m_pLine1->setText(QStringLiteral("Status Line #1"));
    m_pLine2 = b.Add(kStatusLine2, new CTippedStatic(CTippedStatic::kKeepBeginning));
    m_pLine2->setText(QStringLiteral("Status Line #2"));
    b.EndColumn();
    b.BeginColumn();
    b.Button(kAdd, QStringLiteral("&Add..."));
    b.Button(kRename, QStringLiteral("&Rename..."));
    b.Button(kRestartFile, QStringLiteral("Restart &File..."));
    b.Button(kRemove, QStringLiteral("Remove"));
    b.Button(kRemoveAll, QStringLiteral("Remove All"));
    b.Stretch();
    b.EndColumn();
    b.EndRow();
    // The queue and solver buttons of this grid appear again in UpdateCommandButtons and OnCmdMsg.
    // UpdateCommandButtons uses each button without a null test, so an id listed there must be
    // built here.
    b.BeginGrid(4);
    b.Button(ID_BATCH_NEW, QStringLiteral("&New"));
    b.Button(ID_BATCH_OPEN, QStringLiteral("&Open..."));
    b.Button(ID_BATCH_SAVE, QStringLiteral("&Save"));
    b.Button(ID_BATCH_SAVE_AS, QStringLiteral("Save &As..."));
    b.Button(ID_BATCH_START, QStringLiteral("S&tart"), EButton::kDefault);
    b.Button(ID_BATCH_CONTINUE, QStringLiteral("&Continue"));
    b.Button(ID_BATCH_STOP, QStringLiteral("Sto&p"));
    b.Button(ID_SOLVE_OUTPUT_PLOT, QStringLiteral("&Output Plot File"));
    b.Button(ID_SOLVE_YIELD, QStringLiteral("&Yield"))->setCheckable(true);
    b.Button(ID_VIEW_CONVERGENCE_MONITOR, QStringLiteral("Show &Monitor"))->setCheckable(true);
    b.CheckBox(kNetwork, QStringLiteral("N&etwork"));
    b.Button(ID_SOLVE_SERVERS, QStringLiteral("Ser&vers..."));
    b.EndGrid();
    b.BeginRow();
    b.Stretch();
    b.Button(IDC_CANCEL, QStringLiteral("Close"));
    b.Button(ID_HELP, QStringLiteral("&Help"));
    b.EndRow();
}

bool CBatchProcDlg::OnInitDialog()
{
    // The tips are the dialog's own windows, so they go with it.
    for (CTippedStatic* line : {m_pLine1, m_pLine2})
        line->SetTip(new CMonitorProbeTip(this));
    m_pListTip = new CMonitorProbeTip(this);
    // These patterns and the caption format must be in place before Refresh below, which fills the
    // status lines and then overwrites the window title.
    m_startFromScratch = LoadString(IDS_BATCH_START_FROM_SCRATCH);
    m_restartFrom = LoadString(IDS_BATCH_RESTART_FROM);
    m_captionFormat = windowTitle();
    // The rows are fitted to the list's width: the layout gives it before the dialog shows.
    adjustSize();
    if (layout())
        layout()->activate();
    m_pList->setColumnWidth(0, m_pList->viewport()->width());
    m_pList->header()->setStretchLastSection(true);
    Refresh(-1);
    HideListTip();
    return CDialogBase::OnInitDialog();
}

int CBatchProcDlg::AvailableTextWidth() const
{
    // The delegate spends 2 of the 20 pixels on the gap before the text; the other 18 are room to
    // spare.
    return m_pList->viewport()->width() - kStateImageWidth - kSmallIconWidth - 20;
}

// ---- Notices and refresh -----------------------------------------------------------------------------

void CBatchProcDlg::OnDocUpdate(const void*, uint32_t hintLow, uint32_t, CObject*)
{
    // A replaced list needs a full refresh, which covers the states as well. A change of state
    // updates the rows in place, so selection and scroll position stay. The hints are bits, and a
    // save may come together with either.
    if (hintLow & CBatchQueue::kHintListReplaced) {
        Refresh(-1);
    } else if (hintLow & CBatchQueue::kHintStates) {
        UpdateStateImages();
        UpdateStatusLines(-1);
    }
    if (hintLow & CBatchQueue::kHintSaved)
        UpdateCaption();
    update();
}

void CBatchProcDlg::Refresh(int preferredRow)
{
    setUpdatesEnabled(false);
    // Filling comes first: it makes new rows that have no state image yet, and it settles the
    // selection that the status lines read when preferredRow is -1. Painting is held back until
    // all parts agree.
    FillList(preferredRow);
    UpdateStateImages();
    UpdateStatusLines(preferredRow);
    UpdateCaption();
    setUpdatesEnabled(true);
    m_pList->viewport()->update();
}

int CBatchProcDlg::SelectedRow() const
{
    const QList<QTreeWidgetItem*> selected = m_pList->selectedItems();
    // The answer is -1 with no selection, which is also the case during a drag, since BeginDrag
    // deselects the row; the drag therefore keeps its own m_dragSource.
    return selected.isEmpty() ? -1 : m_pList->indexOfTopLevelItem(selected.first());
}

void CBatchProcDlg::SetRowText(QTreeWidgetItem& row, int index)
{
    const CBatchItem& entry = List().GetItem(index);
    const QString& path = entry.m_strProjectPath;
    const int available = AvailableTextWidth();
    const auto fits = [&](const QString& s) { return TippedTextWidth(*m_pList, s) <= available; };
    QString text = path;
    const bool whole = fits(path);
    if (!whole) {
        const QString head = path.left(kHeadLength);
        const QString tail = path.mid(kHeadLength);
        // The end of the path is kept because it names the file. The ellipsis is not part of this
        // measure; one character is given up for it.
        const int k = LargestFit(tail.size(), [&](qsizetype c) { return fits(head + tail.right(c)); });
        text = head + kEllipsis + tail.right(k - 1);
    }
    row.setText(0, text);
    row.setData(0, kItemDataRole, index);
    // A row whose path is shown whole needs no tip, and ShowItemTip reads this flag to tell.
    row.setData(0, kWholeTextRole, whole);
    row.setData(0, kSmallIconRole, entry.m_bRestart ? 1 : 0);
}

void CBatchProcDlg::FillList(int preferredRow)
{
    // The selection has to be read before clear() drops it.
    int p = preferredRow < 0 ? SelectedRow() : preferredRow;
    // Signals are blocked because clearing and selecting would otherwise report selection changes
    // while the rows are half built; the caller updates the status lines afterwards.
    const QSignalBlocker blocker(m_pList);
    m_pList->clear();
    const int count = List().GetCount();
    QList<QTreeWidgetItem*> rows;
    rows.reserve(count);
    for (int i = 0; i < count; ++i) {
        auto* row = new QTreeWidgetItem;
        SetRowText(*row, i);
        rows.append(row);
    }
    m_pList->addTopLevelItems(rows);
    if (count == 0)
        return;
    // The selection stays at the same row number, within the new list. After removing row 1 of 3,
    // row 1 is selected again and is now the following entry; after removing row 2 of 3, the
    // selection moves up to row 1.
    if (p < 0)
        p = 0;
    else if (p >= count)
        p = count - 1;
    QTreeWidgetItem* row = m_pList->topLevelItem(p);
    m_pList->setCurrentItem(row);
    row->setSelected(true);
}

void CBatchProcDlg::UpdateStateImages()
{
    TStateVector* states = m_stateComposer.AcquireStates();
    // Both counts limit the loop, since the queue may have changed before the rows were filled
    // again.
    for (int i = 0; i < m_pList->topLevelItemCount() && i < List().GetCount(); ++i) {
        const int32_t state = List().GetItem(i).m_nState;
        // States outside the range from running to failed use the blank frame 0. The others serve
        // directly as frame numbers of StatePictures.
        states->values = {state >= CBatchItem::kRunning && state <= CBatchItem::kFailed ? state : 0,
                          i == List().m_nCurrent ? 1 : 0};
        // One is added so that 0 can mean no image; the delegate takes it off again.
        m_pList->topLevelItem(i)->setData(0, kStateImageRole, m_stateComposer.GetImageIndex(*states) + 1);
    }
    // The vector is acquired once for all rows and given back here, so a new early exit from this
    // function would have to release it too.
    states->Release();
}

void CBatchProcDlg::UpdateStatusLines(int row)
{
    if (row < 0)
        row = SelectedRow();
    // An empty list or no selection gives two blank lines and disables the buttons that need an
    // entry.
    const bool valid = row >= 0 && row < List().GetCount();
    QString line1, line2;
    if (valid) {
        const CBatchItem& entry = List().GetItem(row);
        line1 = entry.m_bRestart ? FillTextPattern(m_restartFrom, {entry.GetRestartFilePath()}) : m_startFromScratch;
        const QString& server = entry.m_strServerFolder;
        switch (entry.m_nState) {
        case CBatchItem::kRunning:
            line2 = server.isEmpty() ? LoadString(IDS_BATCH_RUNNING) : FillTextPattern(LoadString(IDS_BATCH_RUNNING_AT), {server});
            break;
        case CBatchItem::kDone:
            // Adding 500 before dividing rounds to the nearest whole: 1499 gives 1 and 1500 gives
            // 2. The sum is made in 64 bits so that it cannot overflow. The time appears only for
            // a run on a server folder.
            line2 = server.isEmpty() ? LoadString(IDS_BATCH_COMPLETED)
                                     : FillTextPattern(LoadString(IDS_BATCH_COMPLETED_AT),
                                                       {server, QString::number((int64_t{entry.m_nElapsed} + 500) / 1000)});
            break;
        case CBatchItem::kFailed:
            line2 = server.isEmpty() ? FillTextPattern(LoadString(IDS_BATCH_FAILED), {entry.m_strMessage})
                                     : FillTextPattern(LoadString(IDS_BATCH_FAILED_AT), {server, entry.m_strMessage});
            break;
        default: line2 = LoadString(IDS_BATCH_WAITING); break;
        }
    }
    m_pLine1->SetTextFitted(line1, kHeadLength);
    m_pLine2->SetTextFitted(line2, 0);
    const int running = List().CountRunning();
    GetDlgItem(kRestartFile)->setEnabled(valid && List().GetItem(row).m_bRestart != 0);
    GetDlgItem(kRename)->setEnabled(valid);
    // An entry can be removed while one other is running, but not while it runs itself or two or
    // more run; OnRemove tests the same. Remove All wants nothing running, and that condition is
    // kept here, by disabling the button.
    GetDlgItem(kRemove)->setEnabled(valid && running <= 1 && !List().IsRunning(row));
    GetDlgItem(kRemoveAll)->setEnabled(List().GetCount() > 0 && running == 0);
    UpdateCommandButtons();
}

void CBatchProcDlg::UpdateCaption()
{
    setWindowTitle(FillTextPattern(m_captionFormat, {List().m_strFilePath}));
}

void CBatchProcDlg::UpdateCommandButtons()
{
    // Without a router the buttons stay as they were built.
    if (!m_router)
        return;
    static constexpr int kButtons[] = {ID_BATCH_NEW, ID_BATCH_OPEN, ID_BATCH_SAVE, ID_BATCH_SAVE_AS, ID_BATCH_START, ID_BATCH_CONTINUE, ID_BATCH_STOP,
                                       ID_SOLVE_OUTPUT_PLOT, ID_SOLVE_YIELD, ID_VIEW_CONVERGENCE_MONITOR, kNetwork, ID_SOLVE_SERVERS};
    // The scope puts the dialog in front of the router's other targets. Its own OnUpdateCommand
    // declines everything, so the states come from those behind it.
    const CCommandFrontScope front(*m_router, this);
    for (int id : kButtons) {
        TCommandState state;
        // A command nobody answers keeps the button as it is.
        if (!m_router->OnUpdateCommand(static_cast<uint32_t>(id), state))
            continue;
        auto* button = GetDlgItemAs<QAbstractButton>(id);
        button->setEnabled(state.enabled);
        if (button->isCheckable())
            button->setChecked(state.checked);
    }
}

void CBatchProcDlg::RouteCommand(uint32_t id)
{
    if (!m_router)
        return;
    {
        // The inner block ends this scope before UpdateCommandButtons opens its own.
        const CCommandFrontScope front(*m_router, this);
        m_router->OnCommand(id);
    }
    // A click has already flipped a checkable button by itself; this sets it to the command's real
    // state, whether or not the command took effect.
    UpdateCommandButtons();
}

// ---- Tips ----------------------------------------------------------------------------------------------

int CBatchProcDlg::RowAt(const QPoint& globalPos) const
{
    // itemAt expects viewport coordinates. Below the last row it finds nothing, and the result is
    // -1.
    QTreeWidgetItem* row = m_pList->itemAt(m_pList->viewport()->mapFromGlobal(globalPos));
    return row ? m_pList->indexOfTopLevelItem(row) : -1;
}

bool CBatchProcDlg::ShowItemTip(const QPoint& globalPos)
{
    const int row = RowAt(globalPos);
    QTreeWidgetItem* item = row < 0 ? nullptr : m_pList->topLevelItem(row);
    // The result tells the list's timer whether to go on: false means that no tip applies here and
    // that any old one has been hidden.
    if (!item || item->data(0, kWholeTextRole).toBool()) {
        HideListTip();
        return false;
    }
    const int index = item->data(0, kItemDataRole).toInt();
    // The row may still carry a number from before the queue changed, so it is checked against the
    // present count.
    if (index < 0 || index >= List().GetCount()) {
        HideListTip();
        return false;
    }
    // The tip is set only when hidden or when it belongs to another row; otherwise each timer tick
    // would move it to the mouse again.
    if (!(m_pListTip->isVisible() && m_pListTip->GetRow() == index))
        m_pListTip->SetTip(List().GetItem(index).m_strProjectPath, index, globalPos + QPoint(14, 14));
    m_pListTip->ShowTip();
    return true;
}

void CBatchProcDlg::HideListTip()
{
    // Called before OnInitDialog has made the tip, this does nothing.
    if (!m_pListTip)
        return;
    m_pListTip->Clear();
    m_pListTip->hide();
}

// ---- The dialog's own commands --------------------------------------------------------------------------

void CBatchProcDlg::OnAdd()
{
    const QStringList files = GetAppFacade().PromptOpenFileNames(LoadString(IDS_FILTER_OPEN_PROJECT), QString());
    if (files.isEmpty())
        return;
    // Each one goes where the queue ended before, so the last chosen comes first.
    const int at = List().GetCount();
    for (const QString& file : files) {
        auto entry = std::make_unique<CBatchItem>();
        entry->m_strProjectPath = file;
        // With 2 entries in the queue and files A and B chosen, A goes in at 2, then B at 2 as
        // well, which pushes A to 3.
        List().InsertItem(at, std::move(entry));
    }
    Refresh(-1);
}

void CBatchProcDlg::OnRename()
{
    const int row = SelectedRow();
    if (row < 0 || row >= List().GetCount())
        return;
    CBatchItem& entry = List().GetItem(row);
    const QString path = GetAppFacade().PromptOpenFileName(LoadString(IDS_FILTER_OPEN_PROJECT), entry.m_strProjectPath,
                                                              LoadString(IDS_SELECT_PROJECT_FILE));
    if (path.isEmpty())
        return;
    entry.m_strProjectPath = path;
    // Rewriting this one row keeps the selection, the scroll position and its state image, which a
    // full refresh would have to rebuild.
    SetRowText(*m_pList->topLevelItem(row), row);
    UpdateStatusLines(-1);
}

void CBatchProcDlg::OnRestartFile()
{
    const int row = SelectedRow();
    if (row < 0 || row >= List().GetCount() || !List().GetItem(row).m_bRestart)
        return;
    CBatchItem& entry = List().GetItem(row);
    const QString path = GetAppFacade().PromptOpenFileName(LoadString(IDS_FILTER_RESTART_FILES), entry.GetRestartFilePath(),
                                                              LoadString(IDS_SELECT_RESTART_FILE));
    if (path.isEmpty())
        return;
    entry.SetRestartFilePath(path);
    UpdateStatusLines(-1);
}

void CBatchProcDlg::OnToggleRestart()
{
    const int row = SelectedRow();
    if (row < 0 || row >= List().GetCount())
        return;
    CBatchItem& entry = List().GetItem(row);
    entry.m_bRestart = entry.m_bRestart ? 0 : 1;
    // The flag is 0 or 1 and so doubles as the icon's index. The status update that follows also
    // enables or disables the Restart File button.
    m_pList->topLevelItem(row)->setData(0, kSmallIconRole, entry.m_bRestart);
    UpdateStatusLines(-1);
}

void CBatchProcDlg::OnRemove()
{
    const int row = SelectedRow();
    // The test is repeated here because the Delete key arrives without passing through the button
    // and its enabled state.
    if (row < 0 || row >= List().GetCount() || List().CountRunning() >= 2 || List().IsRunning(row))
        return;
    List().RemoveItem(row);
    Refresh(-1);
}

void CBatchProcDlg::OnRemoveAll()
{
    List().Empty();
    m_pList->clear();
    UpdateStatusLines(-1);
}

bool CBatchProcDlg::OnListKey(int key)
{
    switch (key) {
    case Qt::Key_Insert: OnAdd(); return true;
    case Qt::Key_F2: OnRename(); return true;
    case Qt::Key_Delete:
        // Delete asks for a queue with nothing running, which is stricter than the Remove button.
        // The key counts as handled either way, so the tree does not see it. Posting lets the list
        // finish its key event before its rows are destroyed and made anew.
        if (List().CountRunning() == 0)
            PostDlgMessage(kPostedCommand, kRemove);
        return true;
    case Qt::Key_Space: PostDlgMessage(kPostedCommand, kToggleRestart); return true;
    default: return false;
    }
}

void CBatchProcDlg::OnListPress(const QPoint& viewportPos)
{
    QTreeWidgetItem* row = m_pList->itemAt(viewportPos);
    if (!row)
        return;
    const QRect rect = m_pList->visualItemRect(row);
    const int x = viewportPos.x() - rect.left();
    // Only a press on the small icon toggles: x counts from the row's left edge, past the state
    // image and before the text. The command is posted, so it runs after the press has been dealt
    // with, on the row that the press selected.
    if (x >= kStateImageWidth && x < kStateImageWidth + kSmallIconWidth)
        PostDlgMessage(kPostedCommand, kToggleRestart);
}

// ---- Reordering ------------------------------------------------------------------------------------------

void CBatchProcDlg::BeginDrag()
{
    // The source must be read before the row is deselected below, as SelectedRow gives -1 from
    // then on.
    const int source = SelectedRow();
    if (source < 0 || m_dragging)
        return;
    HideListTip();
    m_dragging = true;
    m_dragSource = source;
    m_dropTarget = -1;
    // From here on the dialog receives the moves and the release, wherever the mouse is; its own
    // mouse handlers carry the drag on.
    grabMouse();
    // This pushes one cursor on the application's stack, and EndDrag pops it. DragTo replaces the
    // top one without pushing another.
    QGuiApplication::setOverrideCursor(Qt::ForbiddenCursor);
    {
        // With signals blocked, the status lines go on describing the dragged entry instead of
        // turning blank.
        const QSignalBlocker blocker(m_pList);
        m_pList->topLevelItem(source)->setSelected(false);
    }
    m_dragTimer.start();
}

void CBatchProcDlg::SetDropTarget(int row)
{
    if (row == m_dropTarget)
        return;
    // topLevelItem returns null for a row that no longer exists, so a list that has become shorter
    // is no trouble here.
    if (QTreeWidgetItem* old = m_dropTarget < 0 ? nullptr : m_pList->topLevelItem(m_dropTarget))
        old->setData(0, kDropHighlightRole, false);
    m_dropTarget = row;
    if (QTreeWidgetItem* target = row < 0 ? nullptr : m_pList->topLevelItem(row))
        target->setData(0, kDropHighlightRole, true);
}

void CBatchProcDlg::DragTo(const QPoint& globalPos)
{
    if (!m_dragging)
        return;
    m_dragPos = globalPos;
    // Off the rows this gives -1, which clears the highlight and shows the forbidden cursor.
    const int row = RowAt(globalPos);
    SetDropTarget(row);
    QGuiApplication::changeOverrideCursor(row >= 0 ? m_dragCursor : QCursor(Qt::ForbiddenCursor));
}

void CBatchProcDlg::OnDragTimer()
{
    if (!m_dragging) {
        m_dragTimer.stop();
        return;
    }
    const QPoint local = m_pList->mapFromGlobal(m_dragPos);
    const int edge = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_pList);
    // Near the top or bottom edge, within the thickness of a scroll bar, each tick scrolls one
    // step. With an edge of 16 and a height of 220, y below 16 scrolls up and y from 204 scrolls
    // down.
    if (m_pList->rect().contains(local)) {
        if (local.y() < edge)
            m_pList->verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
        else if (local.y() >= m_pList->height() - edge)
            m_pList->verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    }
    // Scrolling puts another row under a mouse that has not moved, so the target has to be worked
    // out again.
    DragTo(m_dragPos);
}

void CBatchProcDlg::Drop(const QPoint& globalPos)
{
    if (!m_dragging)
        return;
    const int source = m_dragSource;
    // The queue may have started running since the drag began; the order is then left alone and
    // the source row is selected again.
    if (List().CountRunning() > 0) {
        EndDrag();
        Refresh(source);
        return;
    }
    DragTo(globalPos);
    // EndDrag resets the target to -1, so it is copied first. EndDrag in turn must come before
    // Refresh, because it takes the highlight off a row that Refresh deletes.
    const int target = m_dropTarget;
    EndDrag();
    // MoveItem's result is the row to select afterwards. A drop outside the rows moves nothing and
    // selects the source again.
    Refresh(target >= 0 ? List().MoveItem(source, target) : source);
}

void CBatchProcDlg::EndDrag()
{
    // Several paths end a drag, closing and destruction among them; this test makes a second call
    // harmless, so the override cursor is popped just once.
    if (!m_dragging)
        return;
    m_dragging = false;
    releaseMouse();
    QGuiApplication::restoreOverrideCursor();
    SetDropTarget(-1);
    m_dragTimer.stop();
}

void CBatchProcDlg::showEvent(QShowEvent* event)
{
    CDialogBase::showEvent(event);
    // The list has its final width only now: the rows are fitted to it again.
    if (!m_shown) {
        m_shown = true;
        Refresh(-1);
    }
}

void CBatchProcDlg::mouseMoveEvent(QMouseEvent* event)
{
    if (m_dragging)
        DragTo(event->globalPosition().toPoint());
    else
        HideListTip();
    CDialogBase::mouseMoveEvent(event);
}

void CBatchProcDlg::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_dragging && event->button() == Qt::LeftButton) {
        // The release arrives here, not at the list, because BeginDrag grabbed the mouse.
        Drop(event->globalPosition().toPoint());
        return;
    }
    CDialogBase::mouseReleaseEvent(event);
}

void CBatchProcDlg::keyPressEvent(QKeyEvent* event)
{
    // During a drag, Escape gives up the drag and is not passed to the base class.
    if (m_dragging && event->key() == Qt::Key_Escape) {
        EndDrag();
        return;
    }
    CDialogBase::keyPressEvent(event);
}

// ---- Closing, commands ------------------------------------------------------------------------------------

void CBatchProcDlg::OnCancel()
{
    // A running queue blocks closing before the question about saving is even asked.
    if (m_queue.IsRunning()) {
        AfxMessageBox(LoadString(IDP_BATCH_STOP_BEFORE_CLOSING), MB_OK | MB_ICONEXCLAMATION, IDP_BATCH_STOP_BEFORE_CLOSING);
        return;
    }
    if (List().m_bModified) {
        const int answer = AfxMessageBox(LoadString(IDP_BATCH_SAVE_MODIFIED), MB_YESNOCANCEL | MB_ICONQUESTION, IDP_BATCH_SAVE_MODIFIED);
        if (answer == IDCANCEL)
            return;
        // A cancelled or failed save keeps the dialog, and the queue, open.
        if (answer == IDYES) {
            // The save goes the same way as the Save button. It reports no result here, so the
            // modified flag tells whether it succeeded.
            RouteCommand(ID_BATCH_SAVE);
            if (List().m_bModified)
                return;
        }
    }
    EndDrag();
    HideListTip();
    CDialogBase::OnCancel();
}

bool CBatchProcDlg::OnCmdMsg(int id, int code)
{
    if (code == BN_CLICKED) {
        switch (id) {
        // These ids match the list in UpdateCommandButtons and go to the router; the rest, such as
        // Add or Close, are left to the base class.
        case ID_BATCH_NEW:
        case ID_BATCH_OPEN:
        case ID_BATCH_SAVE:
        case ID_BATCH_SAVE_AS:
        case ID_BATCH_START:
        case ID_BATCH_CONTINUE:
        case ID_BATCH_STOP:
        case ID_SOLVE_OUTPUT_PLOT:
        case ID_SOLVE_YIELD:
        case ID_VIEW_CONVERGENCE_MONITOR:
        case kNetwork:
        case ID_SOLVE_SERVERS: RouteCommand(static_cast<uint32_t>(id)); return true;
        default: break; // Help: the dialog's section of the guide
        }
    }
    return CDialogBase::OnCmdMsg(id, code);
}

bool CBatchProcDlg::OnDlgMessage(uint32_t message, intptr_t wParam, intptr_t lParam)
{
    if (message == kPostedCommand)
        return OnCmdMsg(static_cast<int>(wParam), BN_CLICKED);
    return CDialogBase::OnDlgMessage(message, wParam, lParam);
}

bool CBatchProcDlg::OnCommand(uint32_t id)
{
    switch (id) {
    case ID_BATCH_STOP: {
        // The run may end while the question stands; the answer is for the item asked about.
        const int asked = m_queue.CurrentItemId();
        // The id is taken before the question is put, in a statement of its own, because the order
        // in which call arguments are evaluated is not fixed.
        m_queue.StopBatch(CStopBatchDlg::Ask(this), asked);
        return true;
    }
    case ID_SOLVE_SERVERS: GetWindowHost().SelectSolverServers(this); return true;
    // False lets the router offer the command to its other targets.
    default: return false;
    }
}

bool CBatchProcDlg::OnUpdateCommand(uint32_t, TCommandState&)
{
    // The dialog carries out Stop and Servers itself, but leaves the enabled and checked state of
    // all commands to the targets behind it.
    return false;
}

void RunBatchProcDlg(CCommandRouter& router)
{
    CSolverRuns* runs = GetSolverRuns();
    if (!runs)
        return;
    // The dialog lives on the stack and listens to the queue until this function returns, so
    // DoModal has to finish before the queue's updates stop reaching it.
    CBatchProcDlg dialog(runs->GetBatch(), &router, nullptr);
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.DoModal();
}
