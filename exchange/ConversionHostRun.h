// One conversion run in the conversion host (exchange/ConversionHostProtocol.h), a child process
// of our own: its report lines are handed on as they come, and the host is ended when the caller
// cancels or the time limit passes. A crash of the host ends only this run.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <chrono>
#include <cstdint>
#include <functional>

struct THostRun
{
    const char* mode = nullptr; // ConversionHost::kStepMode or kBoardMode
    QString library;            // the conversion library's absolute path
    QString input;
    QString stlPath;
    std::chrono::milliseconds timeLimit{0};
};

enum class EHostEnd
{
    kAnswered,  // the entry answered: THostOutcome::answer
    kCancelled, // the caller cancelled and the host was ended
    kStopped,   // the host ended without an answer (a crash, or the library did not load)
    kTimedOut,  // the host ran past the time limit and was ended
    kNotStarted,
};

struct THostOutcome
{
    EHostEnd end = EHostEnd::kNotStarted;
    int32_t answer = 0;
    QString detail; // how the host ended, for the session log
};

// onReport gets each report line but the result, without its line end, and answers false to
// cancel; isCancelled is asked between lines, at least every few tens of milliseconds.
THostOutcome RunConversionHost(const THostRun& run, const std::function<bool(const QByteArray& line)>& onReport,
                               const std::function<bool()>& isCancelled);
