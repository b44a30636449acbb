#include "starter/client/SolverServers.h"

#include <algorithm>
#include <thread>

namespace fx {

namespace {

// Enough probes at once for a whole network neighbourhood, few enough to stay a small burst.
constexpr int kProbesAtOnce = 64;

} // namespace

HRESULT GetSolverServerName(const QString& host, const StarterOptions& options, QString& name)
{
    std::unique_ptr<IKestrun> starter;
    HRESULT hr = ConnectStarter(host, options, starter);
    if (hr != S_OK)
        return hr;
    QString computerName;
    hr = starter->GetComputerName(computerName);
    if (hr == S_OK)
        name = computerName;
    return hr;
}

HRESULT ProbeStarter(const QString& host, const StarterOptions& options)
{
    std::unique_ptr<IKestrun> starter;
    return ConnectStarter(host, options, starter);
}

bool ProbeHosts(QStringList& hosts, const std::function<HRESULT(const QString&)>& probe)
{
    if (hosts.isEmpty())
        return false;
    std::vector<HRESULT> results(static_cast<std::size_t>(hosts.size()), S_FALSE);
    // The probes read the names through a const list: a non-const index of a list whose data is
    // shared detaches it, and several threads detaching at once corrupt it.
    const QStringList& names = hosts;
    for (qsizetype first = 0; first < names.size(); first += kProbesAtOnce) {
        std::vector<std::thread> probes;
        const qsizetype last = std::min<qsizetype>(first + kProbesAtOnce, names.size());
        for (qsizetype i = first; i < last; ++i)
            probes.emplace_back([&, i] { results[static_cast<std::size_t>(i)] = probe(names.at(i)); });
        for (auto& t : probes)
            t.join();
    }
    QStringList answering;
    for (qsizetype i = 0; i < hosts.size(); ++i)
        if (results[static_cast<std::size_t>(i)] == S_OK)
            answering.append(hosts[i]);
    hosts = answering;
    return true;
}

bool FindSolverServers(QStringList& hosts, const StarterOptions& options)
{
    return ProbeHosts(hosts, [&](const QString& host) { return ProbeStarter(host, options); });
}

bool LockFreeSolverServers(const QStringList& hosts, int& count, std::vector<std::unique_ptr<IKestrun>>& starters,
                           QStringList& names, const StarterOptions& options)
{
    const int wanted = count;
    count = 0;
    starters.clear();
    names.clear();
    for (const QString& host : hosts) {
        if (count >= wanted)
            break;
        std::unique_ptr<IKestrun> starter;
        if (ConnectStarter(host, options, starter) != S_OK)
            continue;
        if (starter->StarterLock() == S_OK) {
            starters.push_back(std::move(starter));
            names.append(host);
            ++count;
        }
        // Any other answer: in use by another caller; letting go of the session frees nothing of theirs.
    }
    return true;
}

} // namespace fx
