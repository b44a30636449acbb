// The monitor data's mutex held for a scope by the window or a view. They read the data only on
// the interface thread; a read from anywhere else is counted, so a test can prove there is none.
#pragma once

#include <mutex>

class CMonitorData;

class CMonitorDataLock
{
public:
    explicit CMonitorDataLock(const CMonitorData& data);
    CMonitorDataLock(const CMonitorDataLock&) = delete;
    CMonitorDataLock& operator=(const CMonitorDataLock&) = delete;

    // Locks taken off the interface thread since the process started.
    static int GetLocksOffUiThread();

private:
    std::lock_guard<std::recursive_mutex> m_lock;
};
