/*
 * Builds the list of paths the solver is started with and handles the small files exchanged with
 * it during and after a run. A path set comes from Local or Remote, and WriteBatchFile puts its
 * Lines() on disk. Stop and plot requests go out through a rename; the readers look only at the
 * start or the tail of the solver's output. The last output line then goes to ClassifyStatusLine,
 * which turns it into an outcome.
 */
#include "solver/SolverRunFiles.h"

#include "foundation/ProgramInstallation.h"

#include <QtCore/QDir>
#include <QtCore/QFile>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

QString In(const QString& folder, const char* name)
{
    return folder.isEmpty() ? QString::fromLatin1(name) : QDir(folder).filePath(QString::fromLatin1(name));
}

} // namespace

TBatchFilePaths TBatchFilePaths::Local(const QString& taskFolder, const QString& restartInput,
                                       const QString& fieldsOutput, const QString& listing, const QString& plot)
{
    // Remote() supplies the plain names; the loop puts the task folder before twelve of them, so
    // "grid.dat" with folder "/a/b" becomes "/a/b/grid.dat". The other four are replaced whole by
    // the caller's paths.
    TBatchFilePaths paths = Remote();
    for (QString* file : {&paths.grid, &paths.task, &paths.elements, &paths.stop, &paths.progress, &paths.status,
                          &paths.zel, &paths.sbdStub, &paths.sbdBlock, &paths.report, &paths.objFunc, &paths.picture})
        *file = QDir(taskFolder).filePath(*file);
    paths.restartInput = restartInput;
    paths.fieldsOutput = fieldsOutput;
    paths.listing = listing;
    paths.plot = plot;
    return paths;
}

TBatchFilePaths TBatchFilePaths::Remote()
{
    TBatchFilePaths p;
    const QString none;
    p.grid = In(none, "grid.dat");
    p.task = In(none, "task.dat");
    p.elements = In(none, "elements.dat");
    // Restart input and fields output share one name here, while Local takes a separate path for
    // each.
    p.restartInput = p.fieldsOutput = In(none, "task.fld");
    p.listing = In(none, "task.lst");
    p.plot = In(none, "task.plt");
    p.stop = In(none, "stop.dat");
    p.progress = In(none, "residuals.dat");
    p.status = In(none, "status.dat");
    p.zel = In(none, "zel.dat");
    p.sbdStub = In(none, "sbdstub.dat");
    p.sbdBlock = In(none, "sbdblock.dat");
    p.report = In(none, "rep.dat");
    p.objFunc = In(none, "objfunc.dat");
    p.picture = In(none, "picture.dat");
    return p;
}

QStringList TBatchFilePaths::Lines() const
{
    // The written file carries no labels, only this order: swapping two entries would hand the
    // solver the wrong files.
    return {grid, task,     elements, restartInput, fieldsOutput, listing, plot,   stop,
            progress, status, zel,     sbdStub,      sbdBlock,     report,  objFunc, picture};
}

QString MakeStagingFolder(IProgramInstallation& program, const QString& name)
{
    const QString temp = program.GetPrivateTempFolder();
    if (temp.isEmpty())
        return {};
    QDir folder(QDir(temp).filePath(name));
    // Files left by an earlier run of the same name would otherwise mix with the new ones.
    folder.removeRecursively();
    return QDir().mkpath(folder.path()) ? folder.path() : QString();
}

bool WriteBatchFile(const QString& path, const TBatchFilePaths& paths, QString* error)
{
    // Every path is checked before the file is opened, so a refusal leaves an earlier list file as
    // it was.
    const QStringList lines = paths.Lines();
    for (const QString& line : lines)
        if (line.contains(QLatin1Char('\n')) || line.contains(QLatin1Char('\r'))) {
            if (error)
                *error = QStringLiteral("the path \"%1\" holds a line break, which the solver's list file cannot carry")
                             .arg(QString(line).replace(QLatin1Char('\n'), QLatin1String("\\n")).replace(QLatin1Char('\r'), QLatin1String("\\r")));
            return false;
        }
    QByteArray bytes;
    for (const QString& line : lines)
        bytes += QFile::encodeName(line) + '\n';
    QFile file(path);
    // The size comparison catches a short write, and flush() brings out errors that buffering
    // would hold back until the close.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size() || !file.flush()) {
        if (error)
            *error = QStringLiteral("%1: %2").arg(path, file.errorString());
        return false;
    }
    return true;
}

bool WriteStopRequest(const QString& path, bool stop, bool plot, QString* error)
{
    const QString temporary = path + QStringLiteral(".tmp");
    QFile file(temporary);
    const char letters[2] = {stop ? 'T' : 'F', plot ? 'T' : 'F'};
    const bool written = file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(letters, 2) == 2 &&
                         file.flush();
    // Taken before close(), which resets the error text.
    const QString why = file.errorString();
    file.close();
    // The temporary file lies beside the target, so the rename stays within one folder and
    // replaces the old request in one step. A failed write reports the file's error, a failed
    // rename the one in errno.
    if (!written || std::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(path).constData()) != 0) {
        if (error)
            *error = QStringLiteral("%1: %2").arg(path, written ? QString::fromLocal8Bit(std::strerror(errno)) : why);
        QFile::remove(temporary);
        return false;
    }
    return true;
}

bool ReadLastOutputLine(const QString& path, QString& line, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    const qint64 size = file.size();
    // A file of 5000 bytes is read from 3976, one shorter than 1024 from its start.
    file.seek(std::max<qint64>(0, size - 1024));
    const QByteArray tail = file.readAll();
    line.clear();
    qsizetype end = tail.size();
    // Walks back one piece at a time. For "a", CR, LF, "Done", CR, LF, 0x1A the first three pieces
    // are empty, then "Done" is found. A file of nothing but line ends leaves the line empty and
    // still answers true.
    while (end > 0) {
        qsizetype start = end;
        while (start > 0 && tail[start - 1] != '\r' && tail[start - 1] != '\n' && tail[start - 1] != '\x1A')
            --start;
        const QByteArray candidate = tail.mid(start, end - start).trimmed();
        if (!candidate.isEmpty()) {
            line = QString::fromLocal8Bit(candidate);
            break;
        }
        end = start - 1;
    }
    return true;
}

QString ReadSolverPhysicsLine(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // A line cut off at the 64 KB mark is also the last piece, so it is passed over as well.
    const QList<QByteArray> lines = file.read(64 * 1024).split('\n');
    // The last piece has no line end: a line still being written waits for the next look.
    for (qsizetype i = 0; i + 1 < lines.size(); ++i)
        if (lines[i].startsWith("Physics"))
            return QString::fromUtf8(lines[i].trimmed());
    return {};
}

QStringList ReadSolverErrorLines(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    file.seek(std::max<qint64>(0, file.size() - 64 * 1024));
    QStringList errors;
    // Unlike in ReadSolverPhysicsLine, the last piece counts even without a line end. The 7 below
    // is the length of "Error: ".
    for (const QByteArray& line : file.readAll().split('\n'))
        if (line.startsWith("Error: "))
            errors.append(QString::fromUtf8(line.mid(7).trimmed()));
    return errors;
}

ERunOutcome ClassifyStatusLine(const QString& line)
{
    // The position here is the index given to GetEndOfRunText, so both orders must change
    // together: a match at i = 2 means kDiverged. The comparison is exact, which is why the line
    // must come trimmed.
    static constexpr ERunOutcome kByText[] = {ERunOutcome::kConverged, ERunOutcome::kTimeReached,
                                              ERunOutcome::kDiverged, ERunOutcome::kStopped,
                                              ERunOutcome::kIterationLimit};
    for (int i = 0; i < 5; ++i)
        if (line == IProgramInstallation::GetEndOfRunText(i))
            return kByText[i];
    return ERunOutcome::kOther;
}
