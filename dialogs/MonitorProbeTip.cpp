/*
 * Sizes a small popup to its text and paints it by hand: SetTip stores the text and fits the
 * window, ShowTip fits it again and shows it, and paintEvent draws it.
 */
#include "dialogs/MonitorProbeTip.h"

#include <QtGui/QFontMetrics>
#include <QtGui/QPainter>

CMonitorProbeTip::CMonitorProbeTip(QWidget* owner)
    : QWidget(owner, Qt::ToolTip | Qt::FramelessWindowHint)
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    // With this attribute Qt does not erase the background, so paintEvent has to fill the whole
    // rectangle.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(0, 0, 25, 25);
    hide();
}

QSize CMonitorProbeTip::TipSize() const
{
    const QFontMetrics metrics(font());
    return {metrics.horizontalAdvance(m_text) + kExtraWidth, metrics.height() + kExtraHeight};
}

void CMonitorProbeTip::SetTip(const QString& text, int row, const QPoint& position)
{
    m_text = text;
    m_row = row;
    m_position = position;
    setGeometry(QRect(m_position, TipSize()));
    update();
}

void CMonitorProbeTip::Clear()
{
    m_text.clear();
    m_row = -1;
    m_position = QPoint(0, 0);
}

void CMonitorProbeTip::ShowTip()
{
    setGeometry(QRect(m_position, TipSize()));
    show();
}

void CMonitorProbeTip::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    const QRect client = rect();
    painter.fillRect(client, Qt::white);
    // The popup's thin border.
    painter.setPen(QPen(Qt::black, 0));
    // A thin-pen drawRect reaches one pixel past the rectangle's width and height: at 25 wide, the
    // reduced one puts the right edge at x = 24.
    painter.drawRect(client.adjusted(0, 0, -1, -1));
    painter.setFont(font());
    painter.drawText(client, Qt::AlignCenter, m_text);
}
