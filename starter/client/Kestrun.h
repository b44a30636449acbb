// The client side of the solver starter: one IKestrun is one session with a Kestrun server, kept
// alive by a lease that the object renews itself. Plain C++ and Qt Core; the transport is hidden.
#pragma once

#include "starter/client/StarterResult.h"

#include <QtCore/QString>

#include <cstdint>
#include <memory>

namespace fx {

// How a client reaches servers.
struct StarterOptions
{
    QString token;              // the text of the server's token file
    QString tlsRootCertificates; // PEM file of the servers' CA; empty: plaintext, loopback hosts only
    int port = 47300;           // when the host name carries none
    int callTimeoutMs = 10000;  // deadline of every call
};

// The state of a session's run, as the server reports it.
struct SolverRunState
{
    bool started = false; // the session has started a run
    bool ended = false;
    int exitCode = 0;     // when ended by exit
    int signal = 0;       // when ended by a signal
    std::int64_t elapsedMs = 0;
    // The session or its server went away before the end was heard: the run's outcome is unknown.
    bool lost = false;
};

// The end-of-run sink. Exit is called once, on a thread of the client library, when the run of
// the Start it was given to ends; it should hand the news to its own thread and return.
class ISolverEvents
{
public:
    virtual ~ISolverEvents() = default;
    virtual void Exit(std::int64_t elapsed, const SolverRunState& state) = 0;
};

class IKestrun
{
public:
    // Letting go ends the session: a held lock is given back; a running solver goes on.
    virtual ~IKestrun() = default;

    virtual HRESULT SetLowPriority() = 0;
    virtual HRESULT SetHighPriority() = 0;
    // Starts exeFile (one of the server's solver names) with inputFile and outputFile of its
    // working folder; solverEvents, when given, hears the end of the run.
    virtual HRESULT Start(const QString& exeFile, const QString& inputFile, const QString& outputFile,
                          int numThreads, std::shared_ptr<ISolverEvents> solverEvents) = 0;
    virtual HRESULT StarterLock() = 0;
    virtual HRESULT StarterUnlock() = 0;
    virtual HRESULT IsStarterLocked() = 0;
    virtual HRESULT GetComputerName(QString& computerName) = 0;

    // The working folder over the connection, in place of a network share: plain names only.
    virtual HRESULT PutFile(const QString& name, const QString& localPath) = 0;
    virtual HRESULT GetFile(const QString& name, const QString& localPath) = 0;

    // Waits at most timeoutMs for the end of the session's run: S_OK when it has ended (state
    // filled), S_FALSE when it still runs or none was started (state.started tells which).
    virtual HRESULT WaitForExit(int timeoutMs, SolverRunState& state) = 0;

    virtual QString SessionId() const = 0;
};

// Opens a session on host ("name", "name:port", "[::1]:port"; leading backslashes of a network
// name are dropped). S_OK gives the object; otherwise the failure's result code.
HRESULT ConnectStarter(const QString& host, const StarterOptions& options, std::unique_ptr<IKestrun>& starter);

} // namespace fx
