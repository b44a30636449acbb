// The splash window: the start-up picture centred over the main window for two seconds while
// the window is made. One at a time; it deletes itself when its time is up.
#pragma once

#include <QtGui/QPixmap>
#include <QtWidgets/QWidget>

class CSplashWnd : public QWidget
{
public:
    static constexpr int kDisplayMs = 2000;

    // Whether a splash may show at all (the command line and the "Show Splash Screen" option).
    static void SetEnabled(bool enabled);
    static bool IsEnabled();
    // Shows the splash over the window when enabled and none is shown; nothing when the
    // picture ("Splash.png" beside the program) cannot be read.
    static void ShowOverFrame(QWidget* parent);
    // The splash on screen, or null.
    static CSplashWnd* Current();

protected:
    void paintEvent(QPaintEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    CSplashWnd(QWidget* parent, QPixmap picture);
    ~CSplashWnd() override;

    QPixmap m_picture;
    int m_timer = 0;
};

// Start-up's splash: enables it as the command line and the option say and shows it over the frame.
void ShowSplashOverFrame(QWidget& frame, bool enabled);
