/*
 * Runs a callback once after a burst of input: eventFilter calls Arm, Arm starts a timer, and
 * timerEvent ends it and calls RunNow. m_timerId is non-zero while a pass is due, so more input
 * then starts no second timer.
 */
#include "app/IdlePass.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtCore/QTimerEvent>

#include <utility>

CIdlePass::CIdlePass(std::function<void()> pass, QObject* parent) : QObject(parent), m_pass(std::move(pass)) {}

CIdlePass::~CIdlePass()
{
    if (QCoreApplication* app = QCoreApplication::instance())
        app->removeEventFilter(this);
}

void CIdlePass::Start()
{
    m_stopped = false;
    if (QCoreApplication* app = QCoreApplication::instance())
        app->installEventFilter(this);
    Arm();
}

void CIdlePass::Stop()
{
    // Makes later Arm calls do nothing until Start clears it.
    m_stopped = true;
    if (QCoreApplication* app = QCoreApplication::instance())
        app->removeEventFilter(this);
    if (m_timerId != 0)
        killTimer(m_timerId);
    m_timerId = 0;
}

void CIdlePass::Arm()
{
    if (m_stopped)
        return;
    // A zero-interval timer fires when the queue has no other events left.
    if (m_timerId == 0)
        m_timerId = startTimer(0);
}

void CIdlePass::RunNow()
{
    if (m_running)
        return; // a pass that opens a modal loop must not start another inside it
    m_running = true;
    ++m_passes;
    if (m_pass)
        m_pass();
    m_running = false;
}

bool CIdlePass::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::FocusIn:
    case QEvent::WindowActivate:
        Arm();
        break;
    default: break;
    }
    // The filter only watches: the event still goes on to its receiver.
    return QObject::eventFilter(watched, event);
}

void CIdlePass::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != m_timerId)
        return QObject::timerEvent(event);
    // Ended before the pass runs, so input handled during the pass can arm the next one.
    killTimer(m_timerId);
    m_timerId = 0;
    RunNow();
}
