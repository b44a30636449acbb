/*
 * Filters a list of host names by their form, asks the starter on each for its computer's name,
 * and does the same for one named host. Both paths apply IsSolverServerHostName before any
 * contact.
 */
#include "solver/ServerSearch.h"

#include "starter/client/SolverServers.h"
#include "starter/client/StarterResult.h"

#include <QtCore/QHash>
#include <QtCore/QRegularExpression>

#include <mutex>

using namespace fx;

TServerNeighbourhood NoServerNeighbourhood()
{
    return [] { return QStringList(); };
}

bool IsSolverServerHostName(const QString& host)
{
    // A host decides where the starter's channel goes: "unix:" or a path would leave the network.
    static const QRegularExpression hostName(
        QStringLiteral("^(\\\\\\\\)?[A-Za-z0-9]([A-Za-z0-9.-]*[A-Za-z0-9])?(:[0-9]{1,5})?$"));
    return hostName.match(host).hasMatch();
}

bool EnumerateSolverServers(QStringList& names, const TServerNeighbourhood& neighbourhood,
                            const StarterOptions& options, QStringList* computerNames)
{
    names = neighbourhood ? neighbourhood() : QStringList();
    // Filtering comes first, so no probe goes to a text that is not a host name.
    names.removeIf([](const QString& host) { return !IsSolverServerHostName(host); });
    // Probes may answer at the same time, and they share the hash below.
    std::mutex answersLock;
    QHash<QString, QString> answers;
    if (!ProbeHosts(names, [&](const QString& host) {
            QString computer;
            const HRESULT hr = GetSolverServerName(host, options, computer);
            if (hr == S_OK) {
                const std::lock_guard<std::mutex> hold(answersLock);
                answers.insert(host, QStringLiteral("\\\\") + computer);
            }
            return hr;
        }))
        return false;
    if (computerNames) {
        computerNames->clear();
        // Walking the names keeps both lists in step, whatever order the answers came in; a host
        // without an answer would get an empty string.
        for (const QString& host : names)
            computerNames->append(answers.value(host));
    }
    return !names.isEmpty();
}

HRESULT ProbeSolverServer(const QString& host, QString& computerName, const StarterOptions& options)
{
    if (!IsSolverServerHostName(host))
        return HResultFromWin32(ERROR_INVALID_NAME);
    return GetSolverServerName(host, options, computerName);
}
