/*
 * Keeps the record of the one editor open over a grid cell, computes where editors go, fills
 * object cells, and runs the path tip of an object column. OpenEditor and CloseEditor only set and
 * clear the record; the editor widget is made elsewhere. The tip works in two stages: the watch
 * timer counts ticks without a cursor move, then starts the show timer, whose tick finds the row
 * under the cursor, asks the callback for its node and shows the path.
 */
#include "studies/ui/StudyTable.h"

#include "dialogs/InPlaceEditors.h"
#include "dialogs/MonitorProbeTip.h"
#include "foundation/ui/IconSet.h"
#include "model/tree/NodeObj.h"
#include "model/tree/NodeTree.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"

#include <QtGui/QCursor>
#include <QtGui/QPainter>
#include <QtWidgets/QComboBox>

#include <array>

namespace {

const QString kSixBlanks = QStringLiteral("      ");

} // namespace

CStudyTable::CStudyTable(CGridCtrl& grid) : m_grid(grid) {}

CStudyTable::~CStudyTable() = default;

void CStudyTable::EndEditorForGoingOwner()
{
    // Taken before the call, since ending the editor can lead its listener to CloseEditor, which
    // clears m_lifetime. HasEditor also checks the QPointer, so the raw pointer is not used once
    // the widget is destroyed.
    CInPlaceLifetime* lifetime = HasEditor() ? m_lifetime : nullptr;
    if (lifetime && !lifetime->IsEnded())
        lifetime->EndForGoingOwner();
    // Covers an editor without a lifetime or one already ended; a second call after the listener's
    // own changes nothing.
    CloseEditor();
}

void CStudyTable::OpenEditor(EEditor kind, QWidget* editor, int row, int col)
{
    // A null editor is recorded as kNoEditor, whatever kind was passed.
    m_kind = editor ? kind : kNoEditor;
    m_editor = editor;
    m_lifetime = dynamic_cast<CInPlaceLifetime*>(editor);
    m_editRow = row;
    m_editCol = col;
    // A drop-down list is made over its cell and its dropped rows: closed it covers the cell
    // alone, and the rows below are the ones its dropped list shows at once.
    if (auto* combo = qobject_cast<QComboBox*>(editor); combo && m_kind == kComboBox) {
        combo->setGeometry(m_grid.GetCellRect(row, col, combo->parentWidget()));
        // One of the six cell heights is the closed list itself, which leaves 6 - 1 = 5 rows for
        // the dropped part.
        combo->setMaxVisibleItems(kComboHeightInCells - 1);
    }
}

void CStudyTable::CloseEditor()
{
    m_kind = kNoEditor;
    m_editor = nullptr;
    m_lifetime = nullptr;
    m_editRow = m_editCol = -1;
}

QRect CStudyTable::TextBoxRect(int row, int col, const QWidget* in, bool halfWidth) const
{
    QRect cell = m_grid.GetCellRect(row, col, in);
    if (halfWidth)
        cell.setWidth(cell.width() / 2);
    return cell;
}

QRect CStudyTable::ComboRect(int row, int col, const QWidget* in) const
{
    QRect cell = m_grid.GetCellRect(row, col, in);
    // The closed list is one cell high; the height given is that of the dropped list.
    cell.setHeight(cell.height() * kComboHeightInCells);
    return cell;
}

QRect CStudyTable::ButtonRect(int row, int col, const QWidget* in) const
{
    const QRect cell = m_grid.GetCellRect(row, col, in);
    const int side = cell.height();
    // QRect::right() is left + width - 1, hence the + 1. A cell at x 100, 80 wide and 20 high, has
    // right() 179, so the button starts at 160 and ends flush at 179.
    return QRect(cell.right() + 1 - side, cell.top(), side, side);
}

QString CStudyTable::MakeObjectCellText(const CNodeObj* node, EBlanks blanks)
{
    const QString name = node ? node->GetName() : LoadString(IDS_MONITOR_UNDEFINED);
    return blanks == kBlanksBefore ? kSixBlanks + name : name + kSixBlanks;
}

const QImage& CStudyTable::ObjectPicture(int32_t iconIndex)
{
    // Painted once, on the first call, and kept until the program ends, so the returned references
    // stay valid.
    static const std::array<QImage, CIconSet::kNodeIconCount> pictures = [] {
        std::array<QImage, CIconSet::kNodeIconCount> made;
        for (int i = 0; i < CIconSet::kNodeIconCount; ++i) {
            QImage picture(kPictureSize, kPictureSize, QImage::Format_RGB32);
            picture.fill(Qt::white);
            QPainter painter(&picture);
            painter.drawImage(1, 1, CIconSet::NodeIcon(i));
            made[size_t(i)] = picture;
        }
        return made;
    }();
    static const QImage none;
    return iconIndex >= 0 && iconIndex < CIconSet::kNodeIconCount ? pictures[size_t(iconIndex)] : none;
}

void CStudyTable::SetObjectCell(int row, int col, const CNodeObj* node, EBlanks blanks)
{
    m_grid.SetTextMatrix(row, col, MakeObjectCellText(node, blanks));
    m_grid.SetCellPicture(row, col, node ? ObjectPicture(node->GetIconIndex()) : QImage());
}

// ---- The object path tip ---------------------------------------------------------------------------

CObjectPathTip::CObjectPathTip(QWidget& owner, CGridCtrl& grid, int column, int stillTicks, ObjectAt objectAt,
                               Container container)
    : QObject(&owner), m_grid(grid), m_column(column), m_stillTicks(stillTicks), m_objectAt(std::move(objectAt)),
      m_container(std::move(container)), m_cursor([] { return QCursor::pos(); }),
      m_tip(new CMonitorProbeTip(&owner))
{
    m_watchTimer.setInterval(kWatchInterval);
    m_showTimer.setInterval(kShowInterval);
    connect(&m_watchTimer, &QTimer::timeout, this, &CObjectPathTip::OnWatchTick);
    connect(&m_showTimer, &QTimer::timeout, this, &CObjectPathTip::OnShowTick);
}

CObjectPathTip::~CObjectPathTip() = default;

void CObjectPathTip::Start()
{
    m_watchTimer.start();
}

void CObjectPathTip::Stop()
{
    m_watchTimer.stop();
    Hide();
}

bool CObjectPathTip::IsTipShown() const
{
    return m_tip->isVisible();
}

void CObjectPathTip::Hide()
{
    // Stopping the show timer as well keeps a tip that is still pending from appearing after the
    // hide.
    m_showTimer.stop();
    m_tip->hide();
    m_tip->Clear();
}

void CObjectPathTip::OnWatchTick()
{
    const QPoint now = m_cursor();
    if (now != m_last) {
        m_ticks = 0;
        m_last = now;
        Hide();
        return;
    }
    ++m_ticks;
    // With a still count of 5 the sixth tick without a move starts the show timer. If OnShowTick
    // then finds nothing to show, the next still tick starts it again, so a resting cursor is
    // tried repeatedly.
    if (m_ticks > m_stillTicks && !IsTipShown() && !m_showTimer.isActive())
        m_showTimer.start();
}

void CObjectPathTip::OnShowTick()
{
    // QTimer repeats by default; stopping it here makes each start give one attempt.
    m_showTimer.stop();
    if (IsTipShown())
        return;
    const QPoint global = m_cursor();
    const QPoint inViewport = m_grid.viewport()->mapFromGlobal(global);
    // The cursor position is global and may lie outside the grid, so the viewport is checked
    // before the column.
    if (!m_grid.viewport()->rect().contains(inViewport) || m_grid.columnAt(inViewport.x()) != m_column)
        return;
    const int tableRow = m_grid.rowAt(inViewport.y());
    if (tableRow < 0)
        return;
    // rowAt counts rows below the fixed ones, while the callback expects grid rows: table row 2
    // under one fixed row is asked for as 3.
    const CNodeObj* node = m_objectAt ? m_objectAt(tableRow + m_grid.GetFixedRows()) : nullptr;
    if (!node)
        return;
    const CNodeObj* container = m_container ? m_container() : nullptr;
    m_tip->SetTip(GetNodePath(node, container, false), tableRow + m_grid.GetFixedRows(),
                  global + QPoint(0, kBelowCursor));
    m_tip->ShowTip();
}
