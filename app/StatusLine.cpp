/*
 * Builds a status bar out of framed labels and keeps their widths in step with the frame and the
 * font. Panes are addressed by index: callers write text into one by number, while the model-check
 * pane is filled from two counts that choose both its icon and its wording. The bar watches its
 * own panes as an event filter and turns a double click into a command id for the installed
 * handler. UpdatePaneWidths must be called when the frame's width changes; only a font change
 * triggers it from here.
 */
#include "app/StatusLine.h"

#include "platform/CommandIds.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"

#include <QtCore/QEvent>
#include <QtGui/QPainter>
#include <QtGui/QPixmap>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>

namespace {

// Indexed by pane number. An id of 0 means that a double click on the pane sends no command.
constexpr uint32_t kPaneIds[CStatusLine::kPaneCount] = {0, 0, 0, ID_ROOM_MODEL_CHECK, 59137, 59138, 59139};
constexpr int kModelCheckWidth = 80;
constexpr int kLockKeyWidth = 40;
constexpr int kReservedWidth = 240;
constexpr int kPaneFrame = 2;

// The two icons, drawn on magenta that becomes transparent as in the bitmaps they stand for.
QPixmap MakeIcon(CStatusLine::EIcon icon)
{
    QImage image(16, 15, QImage::Format_RGB32);
    image.fill(QColor(255, 0, 255));
    QPainter p(&image);
    // Smoothed edges would blend with the magenta, and the blended pixels would no longer match
    // the mask colour and stay visible as a fringe.
    p.setRenderHint(QPainter::Antialiasing, false);
    if (icon == CStatusLine::kConflictIcon) {
        p.setBrush(QColor(200, 0, 0));
        p.setPen(QColor(120, 0, 0));
        p.drawEllipse(1, 1, 13, 12);
        p.setPen(QPen(Qt::white, 2));
        p.drawLine(5, 4, 10, 10);
        p.drawLine(10, 4, 5, 10);
    } else {
        p.setBrush(QColor(250, 200, 0));
        p.setPen(QColor(130, 90, 0));
        const QPoint triangle[] = {{7, 1}, {14, 13}, {1, 13}};
        p.drawPolygon(triangle, 3);
        p.setPen(QPen(Qt::black, 2));
        p.drawLine(7, 5, 7, 9);
        p.drawPoint(7, 11);
    }
    // The painter must let go of the image before it is converted.
    p.end();
    QPixmap pixmap = QPixmap::fromImage(image);
    pixmap.setMask(pixmap.createMaskFromColor(QColor(255, 0, 255)));
    return pixmap;
}

} // namespace

QString ModelCheckResultText(int32_t conflicts, int32_t warnings)
{
    // Conflicts outrank warnings: 3 conflicts and 5 warnings give only the conflict text with 3 in
    // it and an "s" added.
    if (conflicts > 0) {
        QString text = LoadString(IDS_STATUS_CONFLICTS);
        text.replace(QStringLiteral("%d"), QString::number(conflicts));
        return conflicts > 1 ? text + u's' : text;
    }
    if (warnings > 0)
        return warnings > 1 ? LoadString(IDS_STATUS_WARNINGS) + u's' : LoadString(IDS_STATUS_WARNINGS);
    return {};
}

CStatusLine::CStatusLine(QWidget* frame) : QStatusBar(frame), m_frame(frame)
{
    setObjectName(QStringLiteral("%1").arg(kControlId));
    setMinimumSize(400, 21);
    for (int i = 0; i < kPaneCount; ++i) {
        auto* pane = new QLabel(this);
        pane->setObjectName(QStringLiteral("pane-%1").arg(i));
        pane->setFrameShape(QFrame::Panel);
        pane->setFrameShadow(QFrame::Sunken);
        pane->setTextFormat(Qt::PlainText);
        // The filter brings the labels' double clicks to eventFilter; the labels themselves have
        // no handler.
        pane->installEventFilter(this);
        m_panes[i] = pane;
    }
    m_panes[0]->setFixedWidth(350);
    m_panes[1]->setFixedWidth(350);
    m_panes[2]->setMinimumWidth(0);
    // The width is measured in the pane's own font, so the pane must exist by now.
    m_panes[kModelCheckPane]->setFixedWidth(ModelCheckPaneWidth());
    for (int i = kModelCheckPane + 1; i < kPaneCount; ++i)
        m_panes[i]->setFixedWidth(kLockKeyWidth);
    // The model-check pane holds its icon and its text side by side; clicks pass to the pane.
    auto* checkLayout = new QHBoxLayout(m_panes[kModelCheckPane]);
    checkLayout->setContentsMargins(2, 0, 2, 0);
    checkLayout->setSpacing(3);
    m_checkIcon = new QLabel(m_panes[kModelCheckPane]);
    m_checkText = new QLabel(m_panes[kModelCheckPane]);
    for (QLabel* part : {m_checkIcon, m_checkText})
        part->setAttribute(Qt::WA_TransparentForMouseEvents);
    checkLayout->addWidget(m_checkIcon);
    checkLayout->addWidget(m_checkText, 1);
    addWidget(m_panes[0]);
    addWidget(m_panes[1]);
    addWidget(m_panes[2], 1);
    for (int i = kModelCheckPane; i < kPaneCount; ++i)
        addPermanentWidget(m_panes[i]);
}

uint32_t CStatusLine::GetPaneId(int pane)
{
    return pane >= 0 && pane < kPaneCount ? kPaneIds[pane] : 0;
}

QLabel* CStatusLine::GetPane(int pane) const
{
    return pane >= 0 && pane < kPaneCount ? m_panes[pane] : nullptr;
}

int CStatusLine::ModelCheckPaneWidth() const
{
    // The icon and the longest count a model shows ("99999 conflicts"), in the pane's font.
    const QFontMetrics metrics(m_panes[kModelCheckPane]->font());
    // The sum follows the layout set in the constructor: margin 2, icon 16, spacing 3, the text,
    // margin 2, and 2 pixels of frame on both sides. A text 90 wide gives 117; one 40 wide gives
    // 67, so the minimum of 80 applies. Change the margins or the spacing and this sum must change
    // too.
    const QString widest = ModelCheckResultText(99999, 0);
    return std::max(kModelCheckWidth, 2 + 16 + 3 + metrics.horizontalAdvance(widest) + 2 + 2 * kPaneFrame);
}

void CStatusLine::changeEvent(QEvent* event)
{
    QStatusBar::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        m_panes[kModelCheckPane]->setFixedWidth(ModelCheckPaneWidth());
        UpdatePaneWidths();
    }
}

void CStatusLine::UpdatePaneWidths()
{
    // The permanent panes keep what they need; the text panes share the rest.
    const int reserved = kReservedWidth - kModelCheckWidth + m_panes[kModelCheckPane]->width();
    // The 240 reserved already counts 80 for the model-check pane, so only its growth is added.
    // With a frame of 1000 and a check pane of 100, 260 is reserved and 740 is free: two panes of
    // 222 and one of 296.
    const int free = (m_frame ? m_frame->width() : width()) - reserved;
    const int part = free * 3 / 10;
    // A frame narrower than the reserved part makes the share negative; the width then stops at 0.
    m_panes[0]->setFixedWidth(std::max(0, part));
    m_panes[1]->setFixedWidth(std::max(0, part));
    m_panes[2]->setFixedWidth(std::max(0, free - 2 * part));
}

void CStatusLine::ShowPaneText(int pane, const QString& text)
{
    QLabel* label = GetPane(pane);
    if (!label)
        return;
    label->setText(text);
    // Painted at once, so the text appears even while the caller keeps working without returning
    // to the event loop.
    label->repaint();
}

void CStatusLine::ClearTextPanes()
{
    for (int i = 0; i < 3; ++i)
        ShowPaneText(i, QString());
}

void CStatusLine::SetModelCheckResult(int32_t conflicts, int32_t warnings)
{
    m_conflicts = conflicts;
    m_warnings = warnings;
    // Same precedence as in ModelCheckResultText, so icon and text agree.
    m_icon = conflicts > 0 ? kConflictIcon : warnings > 0 ? kWarningIcon : kNoIcon;
    m_checkIcon->setPixmap(m_icon == kNoIcon ? QPixmap() : MakeIcon(m_icon));
    m_checkText->setText(ModelCheckResultText(conflicts, warnings));
    m_panes[kModelCheckPane]->repaint();
}

QString CStatusLine::GetModelCheckText() const
{
    return m_checkText->text();
}

bool CStatusLine::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonDblClick) {
        // The icon and text labels ignore the mouse, so the watched object is the pane itself. A
        // handled double click is swallowed; without a handler or an id it goes on to the base
        // class.
        for (int i = 0; i < kPaneCount; ++i)
            if (watched == m_panes[i] && kPaneIds[i] != 0 && m_command) {
                m_command(kPaneIds[i]);
                return true;
            }
    }
    return QStatusBar::eventFilter(watched, event);
}
