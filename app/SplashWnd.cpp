/*
 * Shows a picture over the main window for a fixed time, one splash at a time. ShowOverFrame does
 * nothing until SetEnabled has been called with true; then it creates a window that ends itself:
 * its timer closes it, closing deletes it, and the destructor clears g_current.
 */
#include "app/SplashWnd.h"

#include "foundation/AppFacade.h"

#include <QtCore/QDir>
#include <QtCore/QTimerEvent>
#include <QtGui/QPainter>
#include <QtGui/QScreen>

namespace {
bool g_enabled = false;
CSplashWnd* g_current = nullptr;
} // namespace

void CSplashWnd::SetEnabled(bool enabled)
{
    g_enabled = enabled;
}

bool CSplashWnd::IsEnabled()
{
    return g_enabled;
}

CSplashWnd* CSplashWnd::Current()
{
    return g_current;
}

void CSplashWnd::ShowOverFrame(QWidget* parent)
{
    if (!g_enabled || g_current)
        return;
    QPixmap picture(QDir(GetAppFacade().GetProgramFolder()).filePath(QStringLiteral("Splash.png")));
    // A missing or unreadable picture simply means no splash, and start-up goes on.
    if (picture.isNull())
        return;
    g_current = new CSplashWnd(parent, std::move(picture));
    g_current->show();
    g_current->repaint(); // at once, before the rest of start-up keeps the loop busy
}

CSplashWnd::CSplashWnd(QWidget* parent, QPixmap picture)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint), m_picture(std::move(picture))
{
    setObjectName(QStringLiteral("splash"));
    setAttribute(Qt::WA_DeleteOnClose);
    setCursor(Qt::ArrowCursor);
    // The size is in logical pixels: a picture 800 pixels wide with a ratio of 2 gives a window
    // 400 wide.
    setFixedSize(m_picture.size() / m_picture.devicePixelRatio());
    const QRect over = parent ? parent->frameGeometry()
                              : (screen() ? screen()->availableGeometry() : QRect(QPoint(), size()));
    move(over.center() - rect().center());
    m_timer = startTimer(kDisplayMs);
}

CSplashWnd::~CSplashWnd()
{
    if (g_current == this)
        g_current = nullptr; // a later ShowOverFrame may show one again
}

void CSplashWnd::paintEvent(QPaintEvent*)
{
    QPainter(this).drawPixmap(0, 0, m_picture);
}

void CSplashWnd::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != m_timer)
        return QWidget::timerEvent(event);
    killTimer(m_timer);
    // Fetched before closing, since the window's own members must not be relied on afterwards.
    QWidget* owner = parentWidget();
    close(); // deletes the window
    if (owner)
        owner->repaint();
}

void ShowSplashOverFrame(QWidget& frame, bool enabled)
{
    CSplashWnd::SetEnabled(enabled);
    CSplashWnd::ShowOverFrame(&frame);
}
