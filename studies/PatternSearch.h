// The optimisation study's search: a derivative-free pattern search over the box of the
// independent parameters, on a worker thread that only proposes points and receives their totals.
// Each total is a whole solver run made by the interface thread; the two take turns through the
// point buffer and two manual-reset events, "FQ" (a point is ready, or the search ended) and "FR"
// (its result is ready). Stopping is cooperative: the thread leaves at its next wait.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

// An event that stays signalled until it is reset; each side resets the event it waits for.
class TManualResetEvent
{
public:
    void Set();
    void Reset();
    void Wait();
    bool IsSet() const;

private:
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_set = false;
};

// What the study gives the search at its start.
struct PatternSearchParams
{
    int32_t n = 0;
    std::vector<double> start;
    std::vector<double> lower, upper;
    int32_t evaluationLimit = 1000;
    double stepTolerance = 0.0;
    double valueTolerance = 0.0;
    std::vector<double> initialSteps;
};

// The members the thread and the study share. The thread writes the point before it signals FQ
// and reads entry 0 only after FR; the study reads the point after FQ and writes entry 0 before
// FR.
struct TSearchExchange
{
    std::vector<double> point;   // n + 1 entries: the point, then entry 0 takes its total
    std::vector<int32_t> integer; // per axis: the values are counts
    std::atomic<bool> lastResultValid{true};
    std::atomic<bool> searchEnded{true};
    std::atomic<bool> cancel{false};
    TManualResetEvent pointReady;  // "FQ"
    TManualResetEvent resultReady; // "FR"
};

// The search itself (run on the worker thread): ends by convergence, by the evaluation limit, when
// cancelled, or on an exception; every end sets searchEnded and signals pointReady.
void PatternSearchThread(TSearchExchange& exchange, const PatternSearchParams& params);

// One search at a time: starts the worker and stops it (cancel, then join).
class CPatternSearch
{
public:
    CPatternSearch() = default;
    ~CPatternSearch() { Stop(); }
    CPatternSearch(const CPatternSearch&) = delete;
    CPatternSearch& operator=(const CPatternSearch&) = delete;

    TSearchExchange& Exchange() { return m_exchange; }
    const PatternSearchParams& Params() const { return m_params; }
    // Stops a search still running, then starts one with these parameters.
    void Start(const PatternSearchParams& params);
    // Ends the worker at its next wait and joins it; both events are reset and the search is
    // marked ended. Nothing when no worker exists.
    void Stop();
    bool IsRunning() const { return m_thread.joinable(); }
    // Joins a worker that ended by itself (after it signalled its end).
    void JoinEnded();

private:
    TSearchExchange m_exchange;
    PatternSearchParams m_params;
    std::thread m_thread;
};
