// Tests that activate, focus or place top-level windows need someone to do it: the offscreen
// platform does it itself, a bare X server does not. Such a test skips, saying why, instead of
// waiting out its time-out on an X server without a window manager.
#pragma once

#include <gtest/gtest.h>

#include <QtCore/QProcess>
#include <QtGui/QGuiApplication>

// Whether a window manager runs: always on the offscreen platform; on X11 when the root window
// names the manager's check window (_NET_SUPPORTING_WM_CHECK), as every EWMH manager does.
inline bool HasWindowManager()
{
    static const bool has = [] {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            return true;
        QProcess xprop;
        xprop.start(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")});
        if (!xprop.waitForFinished(5000))
            return false;
        return xprop.readAllStandardOutput().contains("window id");
    }();
    return has;
}

#define FX_SKIP_WITHOUT_WINDOW_MANAGER()                                                              \
    do {                                                                                              \
        if (!HasWindowManager())                                                                      \
            GTEST_SKIP() << "needs a window manager to activate and place windows; this X server "    \
                            "has none (run under the offscreen platform, or start one)";              \
    } while (false)
