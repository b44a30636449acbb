// The conversion library (libLutrix.so), which turns STEP files and board outlines into STL and
// writes STEP files. Each entry is looked up by name right before it is called, in the library
// the application loaded at start-up, so a library without an entry loses only that feature.
#pragma once

#include <QtCore/QString>

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>

class CInstalledLibrary;

// The entries' C forms. Texts and paths go as UTF-8, colours as 0x00BBGGRR.
extern "C" {
using TLutrixSolidCallback = void (*)(void* user);
using TLutrixCancelCallback = int32_t (*)(void* user);
using TLutrixProgressCallback = int32_t (*)();

using TLutrixEntry = int32_t (*)(const char* stepPath, const char* stlPath, TLutrixSolidCallback onSolid,
                                 TLutrixCancelCallback isCancelled, void* user);
using TConvertBoardEntry = int32_t (*)(const char* boardPath, const char* stlPath, TLutrixProgressCallback progress);
using TExportLutrixBeginEntry = void (*)(const char* documentTitle);
using TExportLutrixUnitEntry = void (*)(const char* unitName, double metresPerUnit);
using TExportLutrixParamBeginEntry = void (*)();
using TExportLutrixParamEndEntry = void (*)(const char* name, uint32_t colour);
using TExportLutrixPartBeginEntry = void (*)();
using TExportLutrixPartEndEntry = void (*)(int32_t inBlock, const char* name, uint32_t colour);
using TExportLutrixProcessObjectEntry = void (*)(int32_t inPart, int32_t inBlock, int32_t shape, const char* name,
                                                 uint32_t colour, const double values[16], int32_t axis);
using TExportLutrixEndEntry = int32_t (*)(const char* path, const char* author, const char* company,
                                          const char* originTitle);
}

// The entries' names.
namespace LutrixEntry {
inline constexpr char kLutrix[] = "Lutrix";
inline constexpr char kConvertBoard[] = "ConvertBoard";
inline constexpr char kExportBegin[] = "ExportLutrixBegin";
inline constexpr char kExportUnit[] = "ExportLutrixUnit"; // optional
inline constexpr char kExportEnd[] = "ExportLutrixEnd";
inline constexpr char kExportProcessObject[] = "ExportLutrixProcessObject";
inline constexpr char kExportPartBegin[] = "ExportLutrixPartBegin";
inline constexpr char kExportPartEnd[] = "ExportLutrixPartEnd";
inline constexpr char kExportParamBegin[] = "ExportLutrixParamBegin";
inline constexpr char kExportParamEnd[] = "ExportLutrixParamEnd";
} // namespace LutrixEntry

// Answered by the calls below when the library or the entry is missing; no entry answers it.
inline constexpr int32_t kConversionEntryMissing = -1;
// Answered by the calls below for the application's library, which runs in the conversion host:
// the host ended without an answer (the library crashed on the file), ran past the time limit
// and was ended, or could not be started. The session log says how.
inline constexpr int32_t kConversionStopped = -2;
inline constexpr int32_t kConversionTimedOut = -3;
inline constexpr int32_t kConversionNotStarted = -4;
inline bool IsConversionStop(int32_t result)
{
    return result == kConversionStopped || result == kConversionTimedOut || result == kConversionNotStarted;
}

// What "Lutrix" answers: 0, 2 and 3 are failures, any other value success.
inline constexpr int32_t kLutrixFailed = 0;
inline constexpr int32_t kLutrixDone = 1;
inline constexpr int32_t kLutrixCancelled = 2;
inline constexpr int32_t kLutrixNoSolid = 3;
inline bool IsLutrixSuccess(int32_t result)
{
    return result != kLutrixFailed && result != kLutrixCancelled && result != kLutrixNoSolid &&
           result != kConversionEntryMissing && !IsConversionStop(result);
}
// What "ConvertBoard" answers: 0 written, 2 cancelled, any other value failed.
inline constexpr int32_t kConvertBoardDone = 0;
inline constexpr int32_t kConvertBoardCancelled = 2;
class CConversionLibrary
{
public:
    // Finds a symbol by name; null when there is none.
    using TResolver = std::function<void*(const char* name)>;

    // The application's library (GetAppFacade().GetConversionLibrary()), asked at every lookup.
    CConversionLibrary() = default;
    // Entries from resolve instead (a test's recording library).
    explicit CConversionLibrary(TResolver resolve) : m_resolve(std::move(resolve)) {}

    // The entry's address, or null when the library is not loaded or lacks it.
    void* Resolve(const char* name) const;
    template <class TEntry>
    TEntry Entry(const char* name) const
    {
        return reinterpret_cast<TEntry>(Resolve(name));
    }
    bool HasEntry(const char* name) const { return Resolve(name) != nullptr; }
    // All seven entries the STEP export needs (the optional unit entry is not among them).
    bool HasStepExportEntries() const;

    // "Lutrix": the callbacks run on the calling thread. kConversionEntryMissing without the
    // entry, else the library's answer. The application's library runs in the conversion host:
    // each solid comes over stlPath as from the library, a cancel ends the host (the library's
    // cancelled answer), and a crash or the time limit answers a conversion stop.
    int32_t ConvertStep(const QString& stepPath, const QString& stlPath, TLutrixSolidCallback onSolid,
                        TLutrixCancelCallback isCancelled, void* user) const;
    // "ConvertBoard": progress runs on the calling thread once a step and answers true to stop.
    // kConversionEntryMissing without the entry, else the library's answer; the application's
    // library runs in the conversion host as for ConvertStep, and a stop ends it.
    int32_t ConvertBoard(const QString& boardPath, const QString& stlPath, const std::function<bool()>& progress) const;

    // The longest a conversion in the host may take before it is ended.
    static constexpr std::chrono::minutes kStepTimeLimit{15};
    static constexpr std::chrono::minutes kBoardTimeLimit{5};
    void SetTimeLimit(std::chrono::milliseconds limit) { m_timeLimit = limit; }

private:
    // The application's library, when it is loaded and has the entry; else null.
    const CInstalledLibrary* HostedLibrary(const char* entry) const;

    TResolver m_resolve;
    std::optional<std::chrono::milliseconds> m_timeLimit;
};

// For the user: why a conversion stopped (IsConversionStop), one sentence about the STEP reader or
// the board conversion; empty for any other result.
QString StepConversionStopText(int32_t result);
QString BoardConversionStopText(int32_t result);
