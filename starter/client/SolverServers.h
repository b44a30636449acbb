// Finding solver servers among a list of hosts and reserving free ones by their starter lock.
#pragma once

#include "starter/client/Kestrun.h"

#include <QtCore/QStringList>

#include <functional>
#include <memory>
#include <vector>

namespace fx {

// Asks the starter on host for its computer's name; name is set only on S_OK.
HRESULT GetSolverServerName(const QString& host, const StarterOptions& options, QString& name);

// Connects and lets go again: S_OK (0) when a starter answers on host.
HRESULT ProbeStarter(const QString& host, const StarterOptions& options);

// Runs probe on every host at once and keeps, in order, the hosts whose probe answered 0.
// False when the list is empty.
bool ProbeHosts(QStringList& hosts, const std::function<HRESULT(const QString&)>& probe);

// ProbeHosts with ProbeStarter.
bool FindSolverServers(QStringList& hosts, const StarterOptions& options);

// Tries the hosts in order until count of them are locked. On return count is the number found;
// starters[i] holds the lock of names[i]. Hosts that cannot be reached or are in use are skipped.
bool LockFreeSolverServers(const QStringList& hosts, int& count, std::vector<std::unique_ptr<IKestrun>>& starters,
                           QStringList& names, const StarterOptions& options);

} // namespace fx
