/*
 * Brings each tab of each visible tab bar to the front, lets the layout settle, and then measures
 * the containers in the whole window, writing one line for each that is too small or reaches
 * outside. A container outside the tabs is measured again on each tab, so its fault can appear
 * several times. With no visible tab bar nothing is measured and the answer is "".
 */
#include "dialogs/PageFit.h"

#include <QtCore/QCoreApplication>
#include <QtWidgets/QAbstractScrollArea>
#include <QtWidgets/QLayout>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QWidget>

#include <sstream>

namespace fxtest {

namespace {

std::string Describe(const QWidget& widget)
{
    std::ostringstream text;
    text << widget.metaObject()->className();
    if (!widget.objectName().isEmpty())
        text << " " << widget.objectName().toStdString();
    return text.str();
}

void CollectFaults(QWidget& window, const QString& tab, std::ostringstream& faults)
{
    const QRect area = window.rect();
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        // Pages behind the front one are not visible and get their turn with their own tab. A
        // child that is its own window has no place inside this one.
        if (!widget->layout() || !widget->isVisible() || widget->isWindow())
            continue;
        const QSize need = widget->minimumSizeHint();
        const QRect inWindow(widget->mapTo(&window, QPoint(0, 0)), widget->size());
        const bool squeezed = widget->width() < need.width() || widget->height() < need.height();
        // In a window 300 high, a container at y 250 and 80 high ends at 330 and counts as
        // outside. Scrolled content is excused from this, but not from being squeezed.
        const bool outside = !IsScrolledIn(*widget, window) && !area.contains(inWindow);
        if (squeezed || outside)
            faults << "tab \"" << tab.toStdString() << "\": " << Describe(*widget) << " " << widget->width() << "x"
                   << widget->height() << " at " << inWindow.x() << "," << inWindow.y() << ", its minimum "
                   << need.width() << "x" << need.height() << ", the window " << area.width() << "x"
                   << area.height() << "\n";
    }
}

} // namespace

bool IsScrolledIn(const QWidget& widget, const QWidget& window)
{
    // Only the viewport counts: a scroll area's other children, such as its scroll bars, do not
    // scroll.
    for (const QWidget* w = widget.parentWidget(); w && w != &window; w = w->parentWidget())
        if (auto* area = qobject_cast<const QAbstractScrollArea*>(w->parentWidget()); area && area->viewport() == w)
            return true;
    return false;
}

void SettleWindow(QWidget& window)
{
    // Each level posts its layout request to the next, and a window that grows lays its
    // children out again: the window has settled once its size held for two rounds.
    int steady = 0;
    // Round 0 never counts as steady, so at least three rounds run; the limit of 16 ends a window
    // that keeps changing size.
    for (int round = 0; round < 16 && steady < 2; ++round) {
        const QSize before = window.size();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCoreApplication::processEvents();
        steady = window.size() == before && round > 0 ? steady + 1 : 0;
    }
}

void ForEachTabPage(QWidget& window, const std::function<void(const QString& tab)>& visit)
{
    for (QTabBar* bar : window.findChildren<QTabBar*>()) {
        if (!bar->isVisible())
            continue;
        const int before = bar->currentIndex();
        for (int tab = 0; tab < bar->count(); ++tab) {
            bar->setCurrentIndex(tab);
            SettleWindow(window);
            visit(bar->tabText(tab));
        }
        bar->setCurrentIndex(before);
        SettleWindow(window);
    }
}

std::string PageFitFaults(QWidget& window)
{
    std::ostringstream faults;
    ForEachTabPage(window, [&](const QString& tab) { CollectFaults(window, tab, faults); });
    return faults.str();
}

} // namespace fxtest
