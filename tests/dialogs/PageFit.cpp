#include "dialogs/PageFit.h"

#include <QtCore/QCoreApplication>
#include <QtWidgets/QAbstractScrollArea>
#include <QtWidgets/QLayout>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QWidget>

#include <sstream>

namespace fxtest {

namespace {

// A widget on a scroll area's viewport may be larger than the window: the area scrolls it.
bool IsScrolled(const QWidget& widget, const QWidget& window)
{
    for (const QWidget* w = widget.parentWidget(); w && w != &window; w = w->parentWidget())
        if (auto* area = qobject_cast<const QAbstractScrollArea*>(w->parentWidget()); area && area->viewport() == w)
            return true;
    return false;
}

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
        if (!widget->layout() || !widget->isVisible() || widget->isWindow())
            continue;
        const QSize need = widget->minimumSizeHint();
        const QRect inWindow(widget->mapTo(&window, QPoint(0, 0)), widget->size());
        const bool squeezed = widget->width() < need.width() || widget->height() < need.height();
        const bool outside = !IsScrolled(*widget, window) && !area.contains(inWindow);
        if (squeezed || outside)
            faults << "tab \"" << tab.toStdString() << "\": " << Describe(*widget) << " " << widget->width() << "x"
                   << widget->height() << " at " << inWindow.x() << "," << inWindow.y() << ", its minimum "
                   << need.width() << "x" << need.height() << ", the window " << area.width() << "x"
                   << area.height() << "\n";
    }
}

// A page's wish reaches the window through layout requests that each level posts to the next:
// the window is laid out when its size stops changing (a few rounds at most).
void Settle(QWidget& window)
{
    for (int round = 0; round < 8; ++round) {
        const QSize before = window.size();
        QCoreApplication::processEvents();
        if (window.size() == before && round > 0)
            return;
    }
}

} // namespace

std::string PageFitFaults(QWidget& window)
{
    std::ostringstream faults;
    for (QTabBar* bar : window.findChildren<QTabBar*>()) {
        if (!bar->isVisible())
            continue;
        const int before = bar->currentIndex();
        for (int tab = 0; tab < bar->count(); ++tab) {
            bar->setCurrentIndex(tab);
            Settle(window);
            CollectFaults(window, bar->tabText(tab), faults);
        }
        bar->setCurrentIndex(before);
        Settle(window);
    }
    return faults.str();
}

} // namespace fxtest
