/*
 * Draws a row of equally wide tabs and reports which one was clicked. The labels and the font
 * determine one shared tab width, which painting and hit testing both use, so the two agree on
 * where a tab lies. A click only calls the handler; the highlight moves when SelectTab is called.
 */
#include "app/SwitchBar.h"

#include "foundation/FontLookupTable.h"

#include <QtGui/QFontMetrics>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>

#include <algorithm>

CSwitchBar::CSwitchBar(const IFontLookupTable* fonts, QWidget* parent) : QWidget(parent), m_fonts(fonts)
{
    setObjectName(QStringLiteral("%1").arg(kControlId));
    // Qt does not erase the background first, so paintEvent has to fill the whole widget.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QFont CSwitchBar::LabelFont() const
{
    const QFont* font = m_fonts ? m_fonts->GetFont(1) : nullptr;
    return font ? *font : this->font();
}

void CSwitchBar::SetTabCount(int count)
{
    m_labels.clear();
    m_selected = 0;
    for (int i = 0; i < count; ++i)
        m_labels.append(QStringLiteral("Panel %1").arg(i + 1));
    ComputeTabWidth();
    update();
}

void CSwitchBar::SelectTab(int index)
{
    // The index is not checked; one outside the tabs leaves no tab highlighted.
    m_selected = index;
    update();
}

void CSwitchBar::ComputeTabWidth()
{
    // Measured in the font that paintEvent draws with; the widest label plus 12 pixels sets the
    // width of all tabs.
    const QFontMetrics metrics(LabelFont());
    int widest = 0;
    for (const QString& label : m_labels)
        widest = std::max(widest, metrics.horizontalAdvance(label));
    m_tabWidth = widest + 12;
}

void CSwitchBar::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (width() > 0 && height() > 0)
        ComputeTabWidth();
}

void CSwitchBar::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // Tabs are counted from the left edge; the strip right of the last tab does nothing.
    const int x = static_cast<int>(event->position().x());
    // With tabs 60 wide, x = 130 gives tab 2. Negative x is handled apart because -5 / 60 rounds
    // to 0 and would hit the first tab; the minimum of 1 prevents a division by zero.
    const int tab = x >= 0 ? x / std::max(1, m_tabWidth) : -1;
    if (tab >= 0 && tab < m_labels.size() && m_activate)
        m_activate(tab);
}

void CSwitchBar::paintEvent(QPaintEvent* /*event*/)
{
    QPainter p(this);
    const QPalette& pal = palette();
    const int w = width();
    const int h = height();
    const auto edges = [&](int left, int right) {
        p.setPen(pal.color(QPalette::Light));
        p.drawLine(left, 0, left, h - 1);
        p.setPen(pal.color(QPalette::Dark));
        p.drawLine(right - 2, 0, right - 2, h - 1);
        p.setPen(pal.color(QPalette::Shadow));
        p.drawLine(right - 1, 0, right - 1, h - 1);
    };
    p.setPen(pal.color(QPalette::Light));
    p.drawLine(0, 0, w - 1, 0);
    // Fills rows 1 to h - 3, between the light line above and the two darker lines below.
    p.fillRect(0, 1, w, std::max(0, h - 3), pal.color(QPalette::Button));
    p.setPen(pal.color(QPalette::Dark));
    p.drawLine(0, h - 2, w - 1, h - 2);
    p.setPen(pal.color(QPalette::Shadow));
    p.drawLine(0, h - 1, w - 1, h - 1);
    p.setFont(LabelFont());
    int x = 0;
    for (int i = 0; i < m_labels.size(); ++i, x += m_tabWidth) {
        const bool selected = i == m_selected;
        if (selected)
            p.fillRect(x, 1, m_tabWidth, h - 3, pal.color(QPalette::Highlight));
        p.setPen(pal.color(selected ? QPalette::HighlightedText : QPalette::ButtonText));
        p.drawText(QRect(x, 2, m_tabWidth, h - 2), Qt::AlignHCenter | Qt::AlignTop, m_labels.at(i));
        edges(x, x + m_tabWidth);
    }
    // The rest of the strip right of the last tab gets edges like a tab, but no label.
    if (x < w)
        edges(x, w);
}
