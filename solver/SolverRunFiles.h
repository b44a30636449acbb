// The small files of a solver run that this program writes or reads itself: the list file
// "batch.dat", the stop request "stop.dat", and the status line at the end of "output.dat".
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

class IProgramInstallation;

// The 16 paths of the list file, in its order.
struct TBatchFilePaths
{
    QString grid, task, elements, restartInput, fieldsOutput, listing, plot, stop, progress, status, zel, sbdStub,
        sbdBlock, report, objFunc, picture;

    // A local run: the task folder's files with the result files of the settings.
    static TBatchFilePaths Local(const QString& taskFolder, const QString& restartInput, const QString& fieldsOutput,
                                 const QString& listing, const QString& plot);
    // A remote run: plain names, which the solver finds in the server's working folder.
    static TBatchFilePaths Remote();
    QStringList Lines() const;
};

// A new, empty folder of that name in the private temporary folder: a remote run's local copy of
// its task folder. Empty when it cannot be made.
QString MakeStagingFolder(IProgramInstallation& program, const QString& name);

// One path a line ("%s\n"). A path holding CR or LF would shift the solver's lines: refused, and
// nothing is written. False with a sentence in *error.
bool WriteBatchFile(const QString& path, const TBatchFilePaths& paths, QString* error = nullptr);

// Writes the two letters ("TF" stop, "FT" plot file) to "<path>.tmp" and renames it over the
// stop file, so the solver never reads half a request.
bool WriteStopRequest(const QString& path, bool stop, bool plot, QString* error = nullptr);

// The last line of the file's last 1024 bytes that holds more than line ends (CR, LF, 0x1A),
// trimmed. False when the file cannot be opened (*error says why).
bool ReadLastOutputLine(const QString& path, QString& line, QString* error = nullptr);

// The solver's own line of the physics it computes and leaves out: the first line of the file's
// first 64 KB that begins with "Physics"; empty when the solver wrote none (yet).
QString ReadSolverPhysicsLine(const QString& path);

// The solver's reasons for refusing its input: the text after "Error: " of each such line of the
// file's last 64 KB, in order; empty when it wrote none.
QStringList ReadSolverErrorLines(const QString& path);

// How a run ended, by its status line (the end-of-run texts 1029 ... 1434).
enum class ERunOutcome { kConverged, kTimeReached, kDiverged, kStopped, kIterationLimit, kOther };
ERunOutcome ClassifyStatusLine(const QString& line);
inline bool IsSuccess(ERunOutcome outcome)
{
    return outcome == ERunOutcome::kConverged || outcome == ERunOutcome::kTimeReached;
}
