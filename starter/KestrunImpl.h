// The starter object of one client session: the seven operations of the starter, the session's
// hold on the computer-wide lock and its one solver run. The transport (gRPC) sits outside.
#pragma once

#include "starter/KestrunConfig.h"
#include "starter/SolverRun.h"
#include "starter/StarterLock.h"
#include "starter/client/StarterResult.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <string>

namespace fx {

// What every session of one server shares.
class StarterHost
{
public:
    explicit StarterHost(KestrunConfig config);

    const KestrunConfig& Config() const { return m_config; }
    int Cores() const { return m_cores; }
    RunWatcher& Watcher() { return m_watcher; }
    // Solvers started under the lock that still run: while there are any, taking the lock leaves
    // the working folder as it is, so a running job's files survive an early unlock.
    int RunsUnderLock() const { return m_runsUnderLock.load(); }
    void AddRunUnderLock() { ++m_runsUnderLock; }

private:
    KestrunConfig m_config;
    int m_cores;
    std::atomic<int> m_runsUnderLock{0};
    RunWatcher m_watcher;
};

class KestrunImpl
{
public:
    explicit KestrunImpl(std::shared_ptr<StarterHost> host);
    ~KestrunImpl();

    HRESULT SetLowPriority();
    HRESULT SetHighPriority();
    HRESULT Start(const std::string& exeFile, const std::string& inputFile, const std::string& outputFile,
                  int numThreads);
    HRESULT StarterLock();
    HRESULT StarterUnlock();
    HRESULT IsStarterLocked();
    static HRESULT GetComputerName(std::string& computerName);

    // The session ends as if its client had let go: a held lock is given back.
    void Release();

    bool HoldsLock() const;
    std::shared_ptr<SolverRun> Run() const; // the last started run, or null
    const StarterHost& Host() const { return *m_host; }

private:
    // 0 (S_OK) when the lock was taken, 1 (S_FALSE) when it is held elsewhere, else an error.
    HRESULT DoStarterLock();
    HRESULT SetRunPolicy(int policy);

    std::shared_ptr<StarterHost> m_host;
    mutable std::mutex m_mutex;
    StarterLockFile m_lock;
    std::shared_ptr<SolverRun> m_run;
};

} // namespace fx
