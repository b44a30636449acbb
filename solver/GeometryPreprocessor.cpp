#include "solver/GeometryPreprocessor.h"

#include "foundation/ModelServices.h"
#include "platform/Process.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>

#include <cerrno>
#include <cstring>

#include <unistd.h>

namespace {

constexpr const char* kProgramName = "Halvorn";

} // namespace

std::vector<std::string> GeometryPreprocessorArguments(const QString& elementsPath)
{
    const QString name = QFileInfo(elementsPath).fileName();
    const QString base = name.left(std::max<qsizetype>(0, name.size() - 4));
    // An argument list, never a joined command line: a quote or a blank in a name stays in it.
    return {kProgramName, "a", (base + QStringLiteral(".grd")).toStdString(), (base + QStringLiteral(".elm")).toStdString(),
            (base + QStringLiteral(".grh")).toStdString()};
}

bool RunGeometryPreprocessor(const QString& elementsPath, const TModelServices& services)
{
    fx::SpawnOptions options;
    const QDir folder(services.Installation().GetProgramFolder());
    options.program = folder.filePath(QLatin1String(kProgramName)).toStdString();
    options.arguments = GeometryPreprocessorArguments(elementsPath);
    options.environment = fx::CurrentEnvironment();
    options.workingFolder = QFileInfo(elementsPath).absolutePath().toStdString();
    int error = 0;
    // A program that is not there, or may not run, cannot start: no process is made for it.
    std::optional<fx::Process> process;
    if (::access(options.program.c_str(), X_OK) != 0)
        error = errno;
    else
        process = fx::Process::Spawn(options, error);
    if (!process) {
        services.Log().AppendLogLine(QStringLiteral("The geometry pre-processor %1 could not be started (%2); the step "
                                                    "was skipped.")
                                         .arg(QString::fromStdString(options.program), QString::fromLocal8Bit(std::strerror(error))));
        return false;
    }
    process->Wait();
    return true;
}
