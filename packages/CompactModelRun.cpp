// The compact model's run through the solver program vextal beside the program: the blocks go to
// an input file in the private temporary folder, the program runs behind the progress dialog, and
// only an exit status of 0 with two finite numbers heading its output counts as a result.
#include "packages/CompactModel.h"

#include "foundation/ModelServices.h"
#include "foundation/UserQuestions.h"
#include "model/services/ProgressServices.h"
#include "platform/PrivateTempDir.h"
#include "platform/Process.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QLocale>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <csignal>
#include <cstring>
#include <optional>

namespace {

constexpr const char* kProgramName = "vextal";
// The parts of an assembly turned into a resistor are solid parts to the solver.
constexpr int32_t kSolidBlockCode = 0;
constexpr const char* kInputName = "input.sb";
constexpr const char* kOutputName = "resistance.dat";
constexpr const char* kLogName = "vextal.log";
// The result is two numbers; more than this is not a result file.
constexpr qint64 kResultBytes = 4096;
// How long one wait for the program lasts before the Cancel button is looked at again.
constexpr int kPollMs = 100;

// qtop: the share of the heat the package's top gives off, by heat sink and free convection.
int TopShare(bool heatSink, bool freeConvection)
{
    if (heatSink)
        return freeConvection ? 50 : 80;
    return freeConvection ? 10 : 15;
}

// "%g" whatever the locale: the solver reads C numbers.
QByteArray Number(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

QString ErrnoText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// The first two whitespace-separated words of the text as finite numbers in the C locale.
bool ReadTwoNumbers(const QByteArray& text, double& first, double& second)
{
    const QList<QByteArray> words = text.simplified().split(' ');
    if (words.size() < 2)
        return false;
    bool ok1 = false, ok2 = false;
    first = QLocale::c().toDouble(QString::fromLatin1(words[0]), &ok1);
    second = QLocale::c().toDouble(QString::fromLatin1(words[1]), &ok2);
    return ok1 && ok2 && std::isfinite(first) && std::isfinite(second);
}

// What the program left in its log, for the session log.
void LogProgramOutput(const CPrivateTempDir& folder, ISessionLog& sessionLog)
{
    QFile log(folder.FilePath(QLatin1String(kLogName)));
    if (!log.open(QIODevice::ReadOnly))
        return;
    const QString text = QString::fromLocal8Bit(log.read(kResultBytes)).trimmed();
    if (!text.isEmpty())
        sessionLog.AppendLogLine(QStringLiteral("The compact-model solver wrote: ") + text);
}

} // namespace

std::vector<std::string> CCompactModel::RunArguments(int32_t type, bool heatSink, bool freeConvection,
                                                     const QString& program, const QString& input,
                                                     const QString& output)
{
    std::vector<std::string> arguments = {program.toStdString(), ("-inp:" + input).toStdString(),
                                          ("-out:" + output).toStdString()};
    if (type == 0 || type == 1)
        arguments.push_back("-qtop:" + std::to_string(TopShare(heatSink, freeConvection)));
    if (type == 0)
        arguments.emplace_back("-sr");
    return arguments;
}

QByteArray CCompactModel::TakeInputText()
{
    std::vector<CompactBlock> blocks;
    blocks.swap(m_blocks);
    // A block without extent is nothing the solver can cut cells from (an air gap of 0, say).
    const auto hasExtent = [](const CompactBlock& b) { return b.size.x > 0 && b.size.y > 0 && b.size.z > 0; };
    QByteArray text = QByteArray::number(qlonglong(std::count_if(blocks.begin(), blocks.end(), hasExtent))) + '\n';
    for (const CompactBlock& b : blocks) {
        if (!hasExtent(b))
            continue;
        text += "SOLID\n" + QByteArray::number(b.code) + '\n';
        for (double value : {b.origin.x, b.origin.y, b.origin.z, b.size.x, b.size.y, b.size.z, b.conductivity.x,
                             b.conductivity.y, b.conductivity.z, b.power})
            text += Number(value) + '\n';
    }
    return text;
}

bool CCompactModel::WriteInput(const QString& path)
{
    const QByteArray text = TakeInputText();
    if (path.isEmpty())
        return false;
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text) == text.size() && file.flush();
}

bool CCompactModel::Run(const TModelServices& services, int32_t type, bool heatSink, bool freeConvection)
{
    QString cause;
    if (RunQuietly(services, type, heatSink, freeConvection, cause))
        return true;
    AskUser(LoadString(IDP_PACKAGE_COMPACT_MODEL_FAILED).replace(QStringLiteral("%s"), cause),
            MB_ICONERROR, IDP_PACKAGE_COMPACT_MODEL_FAILED);
    return false;
}

bool CCompactModel::RunQuietly(const TModelServices& services, int32_t type, bool heatSink, bool freeConvection,
                               QString& cause)
{
    double junctionBoard = 0, junctionCase = 0;
    if (RunProgram(services, type, heatSink, freeConvection, junctionBoard, junctionCase, cause)) {
        SetResult(junctionBoard, junctionCase);
        return true;
    }
    // The old resistances stay, marked as not computed, so the model check can say so.
    m_bSolved = false;
    services.Log().AppendLogLine(LoadString(IDP_PACKAGE_COMPACT_MODEL_FAILED).replace(QStringLiteral("%s"), cause));
    return false;
}

bool CCompactModel::RunProgram(const TModelServices& services, int32_t type, bool heatSink, bool freeConvection,
                               double& junctionBoard, double& junctionCase, QString& cause)
{
    IProgramInstallation& installation = services.Installation();
    const QString program = QDir(installation.GetProgramFolder()).filePath(QLatin1String(kProgramName));
    const CPrivateTempDir* folder = installation.GetPrivateTempDir();
    if (!folder) {
        m_blocks.clear();
        cause = QStringLiteral("no private temporary folder for %1 (%2)")
                    .arg(program, installation.GetPrivateTempFolderError());
        return false;
    }
    const QString input = folder->FilePath(QLatin1String(kInputName));
    const QString output = folder->FilePath(QLatin1String(kOutputName));
    // A result left from an earlier run must never pass for this one's.
    if (QFile::exists(output) && !QFile::remove(output)) {
        m_blocks.clear();
        cause = QStringLiteral("the old result file %1 could not be removed").arg(output);
        return false;
    }
    // Made afresh in the private folder: a link planted there is removed, never followed.
    const QByteArray text = TakeInputText();
    QFile inputFile;
    if (!folder->CreateTempFile(QLatin1String(kInputName), inputFile) || inputFile.write(text) != text.size() ||
        !inputFile.flush()) {
        cause = QStringLiteral("the input file %1 could not be written (%2)").arg(input, inputFile.errorString());
        return false;
    }
    inputFile.close();
    QFile programLog;
    if (!folder->CreateTempFile(QLatin1String(kLogName), programLog)) {
        cause = QStringLiteral("the log file of %1 could not be made (%2)").arg(program, programLog.errorString());
        return false;
    }

    fx::SpawnOptions options;
    options.program = program.toStdString();
    options.arguments = RunArguments(type, heatSink, freeConvection, program, input, output);
    options.environment = fx::CurrentEnvironment();
    options.workingFolder = folder->Path().toStdString();
    options.stdoutFd = programLog.handle();
    options.stderrFd = programLog.handle();
    int error = 0;
    std::optional<fx::Process> process = fx::Process::Spawn(options, error);
    programLog.close();
    if (!process) {
        cause = QStringLiteral("%1 could not be started (%2)").arg(program, ErrnoText(error));
        return false;
    }

    fx::ExitStatus status;
    bool stopped = false;
    RunWithProgress(QStringLiteral("Computing the compact model..."), true, [&](IProgressSink& sink) {
        for (;;) {
            if (const std::optional<fx::ExitStatus> ended = process->WaitFor(kPollMs)) {
                status = *ended;
                return true;
            }
            if (sink.IsCancelled()) {
                ::kill(process->Pid(), SIGKILL);
                status = process->Wait();
                stopped = true;
                return false;
            }
        }
    });
    LogProgramOutput(*folder, services.Log());
    if (stopped) {
        cause = QStringLiteral("%1 was stopped").arg(program);
        return false;
    }
    if (!status.exited) {
        cause = QStringLiteral("%1 ended with signal %2").arg(program).arg(status.signal);
        return false;
    }
    if (status.exitCode != 0) {
        cause = QStringLiteral("%1 ended with exit status %2; the session log has what it wrote")
                    .arg(program)
                    .arg(status.exitCode);
        return false;
    }
    QFile result(output);
    if (!result.open(QIODevice::ReadOnly)) {
        cause = QStringLiteral("%1 wrote no result file %2").arg(program, output);
        return false;
    }
    if (!ReadTwoNumbers(result.read(kResultBytes), junctionBoard, junctionCase)) {
        cause = QStringLiteral("%1 wrote no two finite resistances to %2").arg(program, output);
        return false;
    }
    return true;
}

void CCompactModel::AddHeatSource(const TBox3d& box, const TPoint3d& conductivity, double powerShare)
{
    AddBlock(box.GetMin(), box.GetSize(), conductivity, kSolidBlockCode, powerShare);
}

bool CCompactModel::Compute(const TModelServices& services, ECompactModelType type, bool heatSink,
                            ECompactConvection convection, double& junctionBoard, double& junctionCase)
{
    // The caller tells the user; the cause is in the log.
    QString cause;
    if (!RunQuietly(services, type, heatSink, convection == kFreeConvection, cause))
        return false;
    junctionBoard = m_dJunctionBoard;
    junctionCase = m_dJunctionCase;
    return true;
}

namespace {

class CCompactModelService : public ICompactModelService
{
public:
    std::unique_ptr<ICompactModel> NewCompactModel() const override { return std::make_unique<CCompactModel>(); }
};

} // namespace

void InstallCompactModelService()
{
    static CCompactModelService service;
    TCompactModelSlot::Set(&service);
}
