/*
 * Tracks one window per tool in guarded slots and reports a departure through a single callback. A
 * window that goes by itself is noticed through its destroyed signal. Close and DestroyAll cut
 * that connection first, so Close reports once and DestroyAll not at all.
 */
#include "document/DocToolWindows.h"

#include <QtCore/QMetaObject>
#include <QtCore/QObject>

CDocToolWindows::CDocToolWindows(std::function<void(EDocTool)> onClosed)
    : m_onClosed(std::move(onClosed)), m_context(std::make_unique<QObject>())
{
}

CDocToolWindows::~CDocToolWindows()
{
    DestroyAll();
}

void CDocToolWindows::Adopt(EDocTool tool, QObject* window)
{
    if (!window)
        return;
    m_windows[Index(tool)] = window;
    // QPointer already reads null when destroyed is emitted, so the null test below is the usual
    // case for the window that held the slot.
    QObject::connect(window, &QObject::destroyed, m_context.get(), [this, tool, window] {
        // A window that replaced this one must not lose its place.
        if (m_windows[Index(tool)].isNull() || m_windows[Index(tool)].data() == window)
            m_windows[Index(tool)] = nullptr;
        m_onClosed(tool);
    });
}

void CDocToolWindows::Close(EDocTool tool)
{
    QObject* window = m_windows[Index(tool)].data();
    if (!window)
        return;
    // Emptied before hiding and before the callback, so a nested Close for the same tool returns
    // early.
    m_windows[Index(tool)] = nullptr;
    QObject::disconnect(window, &QObject::destroyed, m_context.get(), nullptr);
    // Hidden now, deleted later: the request may come from the window's own button.
    if (window->metaObject()->indexOfMethod("hide()") >= 0)
        QMetaObject::invokeMethod(window, "hide", Qt::DirectConnection);
    window->deleteLater();
    m_onClosed(tool);
}

void CDocToolWindows::DestroyAll()
{
    for (QPointer<QObject>& slot : m_windows) {
        QObject* window = slot.data();
        // Cleared before the delete, so code run by the window's destructor finds no window for
        // this tool.
        slot = nullptr;
        if (!window)
            continue;
        QObject::disconnect(window, &QObject::destroyed, m_context.get(), nullptr);
        delete window;
    }
}
