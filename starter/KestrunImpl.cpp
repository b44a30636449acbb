/*
 * Carries out one session's starter operations on the local machine: it takes and returns the
 * lock, starts a solver on files of the working folder and changes the scheduling of its threads.
 * Each KestrunImpl guards its own lock and run with m_mutex, while the StarterHost shared by the
 * sessions holds the configuration, the watcher and the count of runs started under the lock. That
 * count ties Start to StarterLock, which empties the folder only while it is zero.
 */
#include "starter/KestrunImpl.h"

#include "platform/Process.h"
#include "platform/SolverEnvironment.h"
#include "starter/Win32Error.h"
#include "starter/WorkingFolder.h"

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <string>

#include <fcntl.h>
#include <sched.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fx {

namespace {

// The affinity mask comes first, so a service confined to 4 of 16 processors counts 4. If the mask
// cannot be read, the number of online processors serves, and at least 1 is returned.
int CountCores()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    if (::sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0)
        return CPU_COUNT(&set);
    const long online = ::sysconf(_SC_NPROCESSORS_ONLN);
    return online > 0 ? static_cast<int>(online) : 1;
}

// Closes the descriptor on each way out of Start, which has many early returns.
struct ScopedFd
{
    int fd = -1;
    ~ScopedFd()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

} // namespace

// The callback lowers the count that AddRunUnderLock raised. m_watcher is the last member, so the
// count exists before the watcher is built and is destroyed after it.
StarterHost::StarterHost(KestrunConfig config)
    : m_config(std::move(config)), m_cores(CountCores()), m_watcher([this](const SolverRun& run) {
          if (run.StartedUnderLock())
              --m_runsUnderLock;
      })
{
}

KestrunImpl::KestrunImpl(std::shared_ptr<StarterHost> host)
    : m_host(std::move(host)), m_lock(m_host->Config().lockFile)
{
}

KestrunImpl::~KestrunImpl() = default;

bool KestrunImpl::HoldsLock() const
{
    std::lock_guard lock(m_mutex);
    return m_lock.Holds();
}

// Hands out a shared pointer, so a caller can wait on the run without holding m_mutex and blocking
// the session's other calls.
std::shared_ptr<SolverRun> KestrunImpl::Run() const
{
    std::lock_guard lock(m_mutex);
    return m_run;
}

HRESULT KestrunImpl::SetRunPolicy(int policy)
{
    const auto run = Run();
    if (!run || run->HasEnded())
        return S_OK;
    // Every thread of the solver, since the scheduling policy belongs to a thread.
    std::error_code ec;
    const std::filesystem::path tasks = "/proc/" + std::to_string(run->Pid()) + "/task";
    for (const auto& entry : std::filesystem::directory_iterator(tasks, ec)) {
        const int tid = std::stoi(entry.path().filename().string());
        // SCHED_IDLE and SCHED_OTHER accept only priority 0. ESRCH means the thread ended after
        // the folder was listed, which is no failure.
        sched_param param{};
        param.sched_priority = 0;
        if (::sched_setscheduler(tid, policy, &param) != 0 && errno != ESRCH)
            return HResultFromErrno(errno);
    }
    return S_OK; // a solver that ended meanwhile has nothing left to change
}

HRESULT KestrunImpl::SetLowPriority() { return SetRunPolicy(SCHED_IDLE); }

// Back from idle needs RLIMIT_NICE (the unit's LimitNICE=+0); without it the refusal is reported.
HRESULT KestrunImpl::SetHighPriority() { return SetRunPolicy(SCHED_OTHER); }

HRESULT KestrunImpl::Start(const std::string& exeFile, const std::string& inputFile, const std::string& outputFile,
                           int numThreads)
{
    if (!IsPlainFileName(exeFile) || !IsPlainFileName(inputFile) || !IsPlainFileName(outputFile))
        return E_INVALIDARG;
    const std::string program = m_host->Config().SolverProgram(exeFile);
    if (program.empty() || numThreads < 0)
        return E_INVALIDARG;
    // Zero asks for all cores and larger requests are capped: with 8 cores, 0 and 12 both give 8,
    // while 3 stays 3.
    const int threads = (numThreads == 0 || numThreads > m_host->Cores()) ? m_host->Cores() : numThreads;
    const std::string& folder = m_host->Config().workingFolder;

    std::lock_guard lock(m_mutex);
    // One run per session: a second start must never overwrite the state of a run still going.
    if (m_run && !m_run->HasEnded())
        return HResultFromWin32(ERROR_BUSY);

    HRESULT hr = S_OK;
    ScopedFd input{OpenTaskFileForReading(folder, inputFile, hr)};
    if (input.fd < 0)
        return hr;
    // Truncating the input as the output would destroy it before the solver reads a byte.
    const std::string outputPath = folder + "/" + outputFile;
    struct stat in{}, out{};
    // Device and inode are compared instead of names, so a hard link to the input is caught as
    // well. An output that does not exist yet cannot clash, and its failed stat lets the start go
    // on.
    if (::fstat(input.fd, &in) == 0 && ::stat(outputPath.c_str(), &out) == 0 && in.st_dev == out.st_dev &&
        in.st_ino == out.st_ino)
        return HResultFromWin32(ERROR_SHARING_VIOLATION);
    ScopedFd output;
    do {
        output.fd = ::open(outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
    } while (output.fd < 0 && errno == EINTR);
    if (output.fd < 0)
        return HResultFromErrno(errno, errno == ENOENT);

    SpawnOptions options;
    options.program = program;
    options.arguments = {exeFile, "-p" + std::to_string(::getpid())};
    options.environment = SolverEnvironment(threads);
    options.workingFolder = folder;
    options.stdinFd = input.fd;
    options.stdoutFd = output.fd;
    options.stderrFd = output.fd;
    // Read once, so that the inherited descriptor, the run's own flag and the host's count agree.
    const bool underLock = m_lock.Holds();
    // A flock belongs to the open file description, so the solver's inherited copy keeps the lock
    // held if the service process dies.
    if (underLock)
        options.inheritFds.push_back(m_lock.Descriptor());
    int error = 0;
    const auto started = std::chrono::steady_clock::now();
    auto process = Process::Spawn(options, error);
    if (!process)
        return S_FALSE;
    m_run = std::make_shared<SolverRun>(std::move(*process), underLock, started);
    // Counted before the watcher sees the run: a solver that ends at once would otherwise lower
    // the count before it was raised.
    if (underLock)
        m_host->AddRunUnderLock();
    m_host->Watcher().Watch(m_run);
    return S_OK;
}

// Expects the caller to hold m_mutex.
HRESULT KestrunImpl::DoStarterLock() { return m_lock.TryLock(); }

HRESULT KestrunImpl::StarterLock()
{
    std::lock_guard lock(m_mutex);
    const HRESULT hr = DoStarterLock();
    if (hr != S_OK)
        return hr;
    // Emptying comes after the lock is won, since until then the files may belong to another
    // holder.
    if (m_host->RunsUnderLock() == 0)
        EmptyFolderFiles(m_host->Config().workingFolder);
    return S_OK;
}

HRESULT KestrunImpl::StarterUnlock()
{
    std::lock_guard lock(m_mutex);
    // Only the holder gives the lock back; a refused client's clean-up must not free another's.
    if (!m_lock.Holds())
        return KESTRUN_E_NOLOCK;
    m_lock.Unlock();
    return S_OK;
}

HRESULT KestrunImpl::IsStarterLocked()
{
    std::lock_guard lock(m_mutex);
    // The session's own hold answers first; only otherwise is the lock file probed for a holder
    // elsewhere.
    if (m_lock.Holds())
        return S_OK;
    return StarterLockFile::Probe(m_host->Config().lockFile);
}

HRESULT KestrunImpl::GetComputerName(std::string& computerName)
{
    // The last byte is kept out of the call and stays zero, so a name cut short is still
    // terminated.
    char name[256] = {};
    if (::gethostname(name, sizeof name - 1) != 0)
        return HResultFromErrno(errno);
    computerName = name;
    return S_OK;
}

// Unlike StarterUnlock, does nothing when no lock is held. A running solver is not stopped here.
void KestrunImpl::Release()
{
    std::lock_guard lock(m_mutex);
    if (m_lock.Holds())
        m_lock.Unlock();
}

} // namespace fx
