/*
 * Switches the threads of a process between idle and normal scheduling by listing /proc/<pid>/task
 * and setting each one. Whether the way back is open is answered separately, from the effective
 * capabilities first and then from RLIMIT_NICE. TSolverPriorityControl::System bundles the check
 * and the switch as callables.
 */
#include "solver/SolverPriority.h"

#include <QtCore/QDir>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

bool HasCapSysNice()
{
    // CapEff of /proc/self/status; CAP_SYS_NICE is bit 23.
    std::FILE* status = std::fopen("/proc/self/status", "r");
    if (!status)
        return false;
    char line[256];
    unsigned long long effective = 0;
    bool found = false;
    while (std::fgets(line, sizeof line, status))
        if (std::sscanf(line, "CapEff: %llx", &effective) == 1) {
            found = true;
            break;
        }
    std::fclose(status);
    return found && (effective >> 23 & 1u) != 0;
}

std::vector<int> ThreadIds(int pid)
{
    std::vector<int> ids;
    const QStringList names = QDir(QStringLiteral("/proc/%1/task").arg(pid)).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& name : names) {
        bool ok = false;
        const int id = name.toInt(&ok);
        if (ok)
            ids.push_back(id);
    }
    return ids;
}

} // namespace

bool CanReturnFromIdle()
{
    if (HasCapSysNice())
        return true;
    rlimit limit{};
    if (getrlimit(RLIMIT_NICE, &limit) != 0)
        return false;
    // getpriority() can return -1 as a valid nice value, so errno, cleared first, is what tells a
    // failure.
    errno = 0;
    const int nice = getpriority(PRIO_PROCESS, 0);
    if (errno != 0)
        return false;
    // At nice 0 the soft limit must be at least 20; at nice 10, at least 10.
    return limit.rlim_cur == RLIM_INFINITY || static_cast<long long>(limit.rlim_cur) >= 20 - nice;
}

int SetProcessThreadsIdle(int pid, bool idle)
{
    const std::vector<int> ids = ThreadIds(pid);
    if (ids.empty())
        return ESRCH;
    // A refusal does not stop the loop: the remaining threads are still set and the first errno is
    // returned. ESRCH is ignored, since a thread may end after it was listed.
    int failure = 0;
    sched_param param{};
    // Both policies accept no static priority other than 0.
    param.sched_priority = 0;
    for (int id : ids)
        if (sched_setscheduler(id, idle ? SCHED_IDLE : SCHED_OTHER, &param) != 0 && errno != ESRCH && failure == 0)
            failure = errno;
    return failure;
}

bool RaiseNiceLimit()
{
    rlimit limit{};
    if (getrlimit(RLIMIT_NICE, &limit) != 0)
        return false;
    if (limit.rlim_cur == limit.rlim_max)
        return true;
    // Raising the soft limit as far as the hard one needs no privilege.
    limit.rlim_cur = limit.rlim_max;
    return setrlimit(RLIMIT_NICE, &limit) == 0;
}

std::vector<int> ThreadPolicies(int pid)
{
    std::vector<int> policies;
    for (int id : ThreadIds(pid)) {
        const int policy = sched_getscheduler(id);
        if (policy >= 0)
            policies.push_back(policy);
    }
    return policies;
}

TSolverPriorityControl TSolverPriorityControl::System()
{
    return {&CanReturnFromIdle, &SetProcessThreadsIdle};
}
