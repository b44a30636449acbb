/*
 * Minimises a function whose values come from another thread, by exploring one axis after another
 * and then leaping along the direction that paid off. CPatternSearch::Start launches the worker,
 * CSearch picks the points, and Evaluate hands each one over through the shared exchange and
 * sleeps until its value arrives. The search returns no best point, so the side that evaluates the
 * points has to remember it. The exchange's point and integer arrays must be filled before Start,
 * which copies only the parameters.
 */
#include "studies/PatternSearch.h"

#include <algorithm>
#include <cmath>

void TManualResetEvent::Set()
{
    {
        std::lock_guard lock(m_mutex);
        m_set = true;
    }
    m_changed.notify_all();
}

void TManualResetEvent::Reset()
{
    std::lock_guard lock(m_mutex);
    m_set = false;
}

void TManualResetEvent::Wait()
{
    std::unique_lock lock(m_mutex);
    // The predicate covers both a spurious wake-up and a Set that came before this call.
    m_changed.wait(lock, [this] { return m_set; });
}

bool TManualResetEvent::IsSet() const
{
    std::lock_guard lock(m_mutex);
    return m_set;
}

namespace {

// Leaves the search from wherever it waits.
struct TSearchOver
{
};

class CSearch
{
public:
    CSearch(TSearchExchange& exchange, const PatternSearchParams& params) : m_ex(exchange), m_p(params)
    {
        const size_t n = size_t(params.n);
        m_integer.resize(n);
        for (size_t i = 0; i < n; ++i)
            m_integer[i] = i < exchange.integer.size() && exchange.integer[i] != 0;
    }

    // b is the base with value fBase, x the trial point with value fBest. An exploration that
    // beats the base leads to a pattern move; otherwise x returns to b and the steps shrink.
    void Run()
    {
        const size_t n = size_t(m_p.n);
        std::vector<double> s(n), x(n), b(n);
        for (size_t i = 0; i < n; ++i) {
            b[i] = m_p.start[i];
            s[i] = m_p.initialSteps[i];
            if (m_integer[i]) {
                b[i] = Round(b[i]);
                s[i] = Round(s[i]);
                // A count step of 0.3 rounds to 0 and would never move its axis.
                if (s[i] == 0.0)
                    s[i] = 1.0;
            }
        }
        x = b;
        double fBase = Evaluate(b);
        double fBest = fBase;
        fBest = Explore(x, s, fBest);
        for (;;) {
            if (fBest < fBase) {
                // Pattern move: on along the direction the exploration found.
                const std::vector<double> bCopy = b, xCopy = x;
                // The base takes the exploration's value once: a retried pattern point that gave
                // no result must not become the value of the base.
                fBase = fBest;
                double k = 1.0;
                // Each pass starts again from the copies: a base of 2 and an explored 3 give the
                // trial 4, then 3.5, then 3.25 while results are invalid. k ends at 1/512, so
                // there are at most ten trials.
                do {
                    b = bCopy;
                    x = xCopy;
                    for (size_t i = 0; i < n; ++i) {
                        const double oldB = b[i];
                        b[i] = x[i];
                        x[i] = x[i] + (x[i] - oldB) * k;
                        if (m_integer[i]) {
                            x[i] = Round(x[i]);
                            b[i] = Round(b[i]);
                        }
                        x[i] = Clamp(i, x[i]);
                    }
                    fBest = Evaluate(x);
                    k *= 0.5;
                } while (!m_ex.lastResultValid && k >= 0.001);
                fBest = Explore(x, s, fBest);
                continue;
            }
            // Count axes are left out because shrinking holds their steps at 1 or more.
            double largest = 0.0;
            for (size_t i = 0; i < n; ++i)
                if (!m_integer[i])
                    largest = std::max(largest, std::fabs(s[i]));
            if (largest < m_p.stepTolerance && std::fabs(fBase - m_last) < m_p.valueTolerance)
                return;
            bool shrunk = false;
            for (size_t i = 0; i < n; ++i)
                if (s[i] > m_p.stepTolerance) {
                    const double before = s[i];
                    s[i] *= 0.25;
                    // A count step of 8 becomes 2, then 0.5 rounds to 1, where it stays.
                    if (m_integer[i])
                        s[i] = std::max(1.0, Round(s[i]));
                    shrunk = shrunk || s[i] != before;
                }
            // Steps that cannot shrink would repeat the same exploration, with the same results,
            // up to the evaluation limit: a count axis at its step of 1 is as fine as it gets.
            if (!shrunk)
                return;
            x = b;
            fBest = fBase;
            fBest = Explore(x, s, fBest);
        }
    }

private:
    static double Round(double v) { return std::floor(v + 0.5); }

    double Clamp(size_t i, double v) const { return std::clamp(v, m_p.lower[i], m_p.upper[i]); }

    double RoundClamp(size_t i, double v) const { return Clamp(i, m_integer[i] ? Round(v) : v); }

    // One exchange with the interface thread.
    double Evaluate(const std::vector<double>& p)
    {
        std::copy(p.begin(), p.end(), m_ex.point.begin());
        m_ex.pointReady.Set();
        m_ex.resultReady.Wait();
        // Reset comes before the cancel check. Stop sets cancel and then signals, so either this
        // check sees cancel or the signal survives until the next wait.
        m_ex.resultReady.Reset();
        if (m_ex.cancel)
            throw TSearchOver{};
        m_last = m_ex.point[0];
        if (++m_count >= m_p.evaluationLimit)
            throw TSearchOver{};
        return m_last;
    }

    // The trial old + step·K, halving K while the result is not valid and the step is not below
    // the tolerance.
    double Try(std::vector<double>& x, size_t i, double old, double step)
    {
        // With a step of 0.8 and a tolerance of 0.15, invalid results lead to offsets of 0.8, 0.4
        // and 0.2; the next, 0.1, is too small.
        double k = 1.0;
        double f = 0.0;
        do {
            x[i] = RoundClamp(i, old + step * k);
            f = Evaluate(x);
            k *= 0.5;
        } while (!m_ex.lastResultValid && std::fabs(step) * k >= m_p.stepTolerance);
        return f;
    }

    // An accepted move stays in x, so later axes start from it. A tie restores the old coordinate,
    // which keeps a flat axis from drifting.
    double Explore(std::vector<double>& x, const std::vector<double>& s, double fBest)
    {
        for (size_t i = 0; i < x.size(); ++i) {
            const double old = x[i];
            double f = Try(x, i, old, s[i]);
            if (fBest <= f)
                f = Try(x, i, old, -s[i]);
            if (fBest <= f)
                x[i] = old;
            else
                fBest = f;
        }
        return fBest;
    }

    TSearchExchange& m_ex;
    const PatternSearchParams& m_p;
    std::vector<bool> m_integer;
    int32_t m_count = 0;
    double m_last = 0.0;
};

} // namespace

void PatternSearchThread(TSearchExchange& exchange, const PatternSearchParams& params)
{
    try {
        if (params.n > 0 && exchange.point.size() > size_t(params.n))
            CSearch(exchange, params).Run();
    } catch (...) {
        // Cancelled, the evaluation limit, or a failure: every end is the same end.
    }
    // Set before the signal, so whoever wakes on pointReady can tell the end from a new point.
    exchange.searchEnded = true;
    exchange.pointReady.Set();
}

void CPatternSearch::Start(const PatternSearchParams& params)
{
    // The worker reads m_params by reference, so the old one must be joined before they change.
    Stop();
    m_params = params;
    m_exchange.cancel = false;
    m_exchange.searchEnded = false;
    m_exchange.pointReady.Reset();
    m_exchange.resultReady.Reset();
    m_thread = std::thread([this] { PatternSearchThread(m_exchange, m_params); });
}

void CPatternSearch::Stop()
{
    if (!m_thread.joinable())
        return;
    m_exchange.cancel = true;
    m_exchange.resultReady.Set();
    m_thread.join();
    // A leaving worker signals pointReady last; left set, that would pass for a new point.
    m_exchange.pointReady.Reset();
    m_exchange.resultReady.Reset();
    m_exchange.searchEnded = true;
    m_exchange.cancel = false;
}

// Call this only once searchEnded is set: nothing is cancelled here, so a worker waiting for a
// value would block the join.
void CPatternSearch::JoinEnded()
{
    if (m_thread.joinable())
        m_thread.join();
}
