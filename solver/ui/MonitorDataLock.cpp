/*
 * Counts in a process-wide atomic the data locks taken off the application object's thread;
 * without such an object each lock counts. The mutex is already held when the count rises.
 */
#include "solver/ui/MonitorDataLock.h"

#include "solver/MonitorData.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QThread>

#include <atomic>

namespace {

std::atomic<int> g_locksOffUiThread{0};

bool OnUiThread()
{
    const QCoreApplication* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

} // namespace

CMonitorDataLock::CMonitorDataLock(const CMonitorData& data) : m_lock(data.GetMutex())
{
    if (!OnUiThread())
        ++g_locksOffUiThread;
}

int CMonitorDataLock::GetLocksOffUiThread()
{
    return g_locksOffUiThread.load();
}
