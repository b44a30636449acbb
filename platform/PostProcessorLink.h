// Opening a result file in the post-processor: a running one (of this user, on this display) is
// handed the path on its local socket "Quandrel-<uid>-<display>" in the runtime folder, as a 32-bit
// little-endian byte count and the UTF-8 path; otherwise the program is started with the path.
#pragma once

#include <QtCore/QString>

#include <functional>
#include <memory>

namespace fx {

// The socket a running post-processor of this user on this display listens on.
QString PostProcessorSocketPath();
// True when a running post-processor of this user took the path.
bool SendToRunningPostProcessor(const QString& path, int timeoutMs = 3000);
// Starts the program with the file; false when it cannot be started. The new process's id goes
// to startedPid when given.
bool StartPostProcessor(const QString& program, const QString& path, qint64* startedPid = nullptr);
// What opening a file in the post-processor does: the running one of this user takes it, else the
// program is started on it. False when neither happened.
bool HandToPostProcessor(const QString& program, const QString& path, qint64* startedPid = nullptr);

// The post-processor's side: takes the paths sent to this user's socket, from this user's
// processes only, and hands each to the callback on the thread of the event loop.
class CPostProcessorListener
{
public:
    explicit CPostProcessorListener(std::function<void(const QString&)> open);
    ~CPostProcessorListener();
    CPostProcessorListener(const CPostProcessorListener&) = delete;
    CPostProcessorListener& operator=(const CPostProcessorListener&) = delete;

    // False, with the reason, when another post-processor of this user listens already or the
    // socket cannot be made; a socket left by one that ended is replaced.
    bool Listen(QString* error = nullptr);

    // Paths longer than this are refused unread.
    static constexpr uint32_t kMaxPathBytes = 65536;

private:
    struct TImpl;
    std::unique_ptr<TImpl> m_impl;
};

} // namespace fx
