// Yield: the solver's threads between SCHED_IDLE and SCHED_OTHER. An unprivileged process may
// move a process to idle but not back unless RLIMIT_NICE allows it, so the way back is checked
// before yielding, and the soft limit is raised to the hard one once at start-up.
#pragma once

#include <QtCore/QString>

#include <functional>
#include <vector>

struct TSolverPriorityControl
{
    // Whether this process may give the solver normal priority again.
    std::function<bool()> canReturnFromIdle;
    // Every thread of the process to idle (true) or normal (false); 0 or the errno of the first
    // thread that refused.
    std::function<int(int pid, bool idle)> setThreadsIdle;

    // The system's answers.
    static TSolverPriorityControl System();
};

// CAP_SYS_NICE, or a RLIMIT_NICE that reaches this process's nice value (20 - nice).
bool CanReturnFromIdle();
int SetProcessThreadsIdle(int pid, bool idle);
// The soft RLIMIT_NICE raised to the hard one; false when the system refused.
bool RaiseNiceLimit();
// The scheduling policy of every thread of the process (SCHED_OTHER, SCHED_IDLE ...); empty when
// the process is gone.
std::vector<int> ThreadPolicies(int pid);
