/*
 * Runs STEP and board conversions by one of two routes and answers both with a single integer.
 * When the application's library has the entry, the work goes to the conversion host, whose report
 * lines are turned back into the caller's callbacks and whose files are moved to the path the
 * caller reads. With a resolver, the entry is called directly in this process. Stops of the host
 * become negative codes, which the two text functions at the end turn into sentences for the user.
 */
#include "exchange/ConversionLibrary.h"

#include "exchange/ConversionHostProtocol.h"
#include "exchange/ConversionHostRun.h"
#include "foundation/AppFacade.h"
#include "foundation/InstalledLibrary.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"

#include <QtCore/QFile>

namespace {

// "ConvertBoard"'s progress callback takes no argument, so the caller's function is found through
// the thread that called the library, which is the thread the library calls back on.
thread_local const std::function<bool()>* t_boardProgress = nullptr;

// Answers 1 to stop and 0 to go on; with no caller's function set, the conversion goes on.
int32_t BoardProgress()
{
    return t_boardProgress && *t_boardProgress && (*t_boardProgress)() ? 1 : 0;
}

// Answered for a board whose STL file could not take its place: a failure.
constexpr int32_t kBoardNotHandedOver = 1;

// The calls' answer for how the host ended; the library's own answer when it gave one.
int32_t HostAnswer(const THostOutcome& outcome, int32_t cancelled, const QString& what)
{
    // An answered or cancelled run carries no detail, so neither adds a line to the log.
    if (!outcome.detail.isEmpty())
        GetAppFacade().AppendLogLine(QStringLiteral("The %1: %2.").arg(what, outcome.detail));
    switch (outcome.end) {
    case EHostEnd::kAnswered: return outcome.answer;
    case EHostEnd::kCancelled: return cancelled;
    case EHostEnd::kStopped: return kConversionStopped;
    case EHostEnd::kTimedOut: return kConversionTimedOut;
    case EHostEnd::kNotStarted: break;
    }
    return kConversionNotStarted;
}

QString StopText(int32_t result, uint32_t stopped, uint32_t timedOut, uint32_t notStarted)
{
    switch (result) {
    case kConversionStopped: return LoadString(stopped);
    case kConversionTimedOut: return LoadString(timedOut);
    case kConversionNotStarted: return LoadString(notStarted);
    default: return QString();
    }
}

} // namespace

void* CConversionLibrary::Resolve(const char* name) const
{
    // A resolver replaces the application's library entirely: if it finds nothing, the library is
    // not tried in its place.
    if (m_resolve)
        return m_resolve(name);
    const CInstalledLibrary* library = GetAppFacade().GetConversionLibrary();
    return library ? library->Symbol(name) : nullptr;
}

bool CConversionLibrary::HasStepExportEntries() const
{
    using namespace LutrixEntry;
    for (const char* name : {kExportBegin, kExportEnd, kExportProcessObject, kExportPartBegin, kExportPartEnd,
                             kExportParamBegin, kExportParamEnd})
        if (!HasEntry(name))
            return false;
    return true;
}

// Null sends the caller on to the direct call. With a resolver that reaches the resolver's entry;
// without one, the lookup fails again and the answer is kConversionEntryMissing.
const CInstalledLibrary* CConversionLibrary::HostedLibrary(const char* entry) const
{
    if (m_resolve)
        return nullptr;
    const CInstalledLibrary* library = GetAppFacade().GetConversionLibrary();
    return library && library->Symbol(entry) ? library : nullptr;
}

int32_t CConversionLibrary::ConvertStep(const QString& stepPath, const QString& stlPath, TLutrixSolidCallback onSolid,
                                        TLutrixCancelCallback isCancelled, void* user) const
{
    if (const CInstalledLibrary* library = HostedLibrary(LutrixEntry::kLutrix)) {
        const THostRun run{ConversionHost::kStepMode, library->Path(), stepPath, stlPath,
                           m_timeLimit.value_or(kStepTimeLimit)};
        // The number of the solid expected next. Only a line with exactly this number is taken, so
        // after "solid 0" only "solid 1" counts; any other line is passed over without ending the
        // run.
        int solids = 0;
        const THostOutcome outcome = RunConversionHost(
            run,
            [&](const QByteArray& line) {
                // Each solid comes under its own name and goes over stlPath, as the library writes it.
                if (line != QByteArray(ConversionHost::kSolidLine) + ' ' + QByteArray::number(solids))
                    return true;
                const QString handed = stlPath + QLatin1Char('.') + QString::number(solids++);
                // The old solid is removed first because QFile::rename does not replace an
                // existing file. The caller must be done with stlPath when onSolid returns, as the
                // next solid takes its place. If the move fails, that solid is not announced but
                // the count still goes on.
                QFile::remove(stlPath);
                if (QFile::rename(handed, stlPath) && onSolid)
                    onSolid(user);
                return true;
            },
            [&] { return isCancelled && isCancelled(user) != 0; });
        // Clears what the host may leave behind: the library's own output, and a solid written but
        // not yet reported when the run ended. After two solids were taken over, that is the file
        // ending in ".2".
        QFile::remove(stlPath + QLatin1String(ConversionHost::kLibraryOutputSuffix));
        QFile::remove(stlPath + QLatin1Char('.') + QString::number(solids));
        return HostAnswer(outcome, kLutrixCancelled, QStringLiteral("STEP conversion of %1").arg(stepPath));
    }
    const auto entry = Entry<TLutrixEntry>(LutrixEntry::kLutrix);
    if (!entry)
        return kConversionEntryMissing;
    // The UTF-8 copies live until the call returns, so the pointers are good only for its
    // duration.
    return entry(stepPath.toUtf8().constData(), stlPath.toUtf8().constData(), onSolid, isCancelled, user);
}

int32_t CConversionLibrary::ConvertBoard(const QString& boardPath, const QString& stlPath,
                                         const std::function<bool()>& progress) const
{
    if (const CInstalledLibrary* library = HostedLibrary(LutrixEntry::kConvertBoard)) {
        const THostRun run{ConversionHost::kBoardMode, library->Path(), boardPath, stlPath,
                           m_timeLimit.value_or(kBoardTimeLimit)};
        const QString written = stlPath + QLatin1String(ConversionHost::kLibraryOutputSuffix);
        // As the library does: an old file never passes for this board.
        QFile::remove(stlPath);
        // The caller's progress answers true to stop while onReport answers true to go on, hence
        // the negation. No cancel check is passed, so a stop is noticed only at a step line;
        // between steps only the time limit ends the host.
        const THostOutcome outcome = RunConversionHost(
            run,
            [&](const QByteArray& line) { return line != ConversionHost::kStepLine || !progress || !progress(); },
            {});
        const int32_t answer = HostAnswer(outcome, kConvertBoardCancelled, QStringLiteral("board conversion of %1").arg(boardPath));
        // The solid is handed over only whole, as the library writes nothing when it fails.
        if (answer == kConvertBoardDone) {
            // Cleared again although it was removed before the run, since the rename fails if a
            // file has appeared there meanwhile.
            QFile::remove(stlPath);
            if (!QFile::rename(written, stlPath)) {
                GetAppFacade().AppendLogLine(QStringLiteral("The board conversion's STL file %1 could not be handed over.").arg(written));
                QFile::remove(written);
                return kBoardNotHandedOver;
            }
        }
        // After a successful move nothing is left under this name; after a failure or a stop this
        // removes partial output.
        QFile::remove(written);
        return answer;
    }
    const auto entry = Entry<TConvertBoardEntry>(LutrixEntry::kConvertBoard);
    if (!entry)
        return kConversionEntryMissing;
    // The previous pointer is put back after the call, so a board conversion started from within a
    // progress callback on the same thread does not lose the outer one's function.
    const std::function<bool()>* outer = t_boardProgress;
    t_boardProgress = &progress;
    const int32_t result = entry(boardPath.toUtf8().constData(), stlPath.toUtf8().constData(), &BoardProgress);
    t_boardProgress = outer;
    return result;
}

QString StepConversionStopText(int32_t result)
{
    return StopText(result, IDS_STEP_READER_STOPPED, IDS_STEP_READER_TIMED_OUT, IDS_STEP_HOST_NOT_STARTED);
}

QString BoardConversionStopText(int32_t result)
{
    return StopText(result, IDS_BOARD_CONVERSION_STOPPED, IDS_BOARD_CONVERSION_TIMED_OUT, IDS_BOARD_HOST_NOT_STARTED);
}
