// Finding the computers that solver runs may start on: the ones of the network neighbourhood a
// starter answers on, and one computer the user names.
#pragma once

#include "starter/client/Kestrun.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>

// The host names of the user's network neighbourhood. Nothing browses a neighbourhood on this
// platform, so the program's own source finds none; tests give their own.
using TServerNeighbourhood = std::function<QStringList()>;
TServerNeighbourhood NoServerNeighbourhood();

// A starter host as the server list keeps it: a host name or address with an optional ":port",
// optionally after the network browser's two backslashes; never a path or a channel scheme.
bool IsSolverServerHostName(const QString& host);

// The neighbourhood's hosts on which a starter answers, in the source's order, each probed at
// once; computerNames (when asked for) gets the name each starter gave, "\\" first. False when
// the neighbourhood is empty or no starter answers.
bool EnumerateSolverServers(QStringList& names, const TServerNeighbourhood& neighbourhood,
                            const fx::StarterOptions& options, QStringList* computerNames = nullptr);

// Asks the starter on host for its computer's name: S_OK, or the code of what failed
// (ERROR_INVALID_NAME for a text that is not a starter host). computerName is set only on S_OK.
fx::HRESULT ProbeSolverServer(const QString& host, QString& computerName, const fx::StarterOptions& options);
