/*
 * Turns the argument list into one TCommandLineInfo in a single pass: options set the command and
 * flags, and other words are file names. What to run is settled only after the loop, from the
 * unknown option and the file name collected there, so a file name may stand before or after its
 * option.
 */
#include "app/CommandLine.h"

#include <QtCore/QFileInfo>

bool TCommandLineInfo::ShowSplash() const
{
    return !runEmbedded && command != kFilePrint && command != kFilePrintTo && command != kFileDde;
}

TCommandLineInfo ParseCommandLine(const QStringList& arguments)
{
    TCommandLineInfo info;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& arg = arguments.at(i);
        // "/p" is the shell's option form; "/home/u/a.hqd" (a further separator) is a path.
        const bool slashOption = arg.startsWith(u'/') && !arg.mid(1).contains(u'/') && !QFileInfo::exists(arg);
        // A lone "-" or "/" is one character long, so it counts as a file name.
        const bool isOption = arg.size() > 1 && (arg.startsWith(u'-') || slashOption);
        if (!isOption) {
            // The first file name wins; later ones are dropped.
            if (info.fileName.isEmpty())
                info.fileName = QFileInfo(arg).absoluteFilePath();
            continue;
        }
        QString name = arg.mid(arg.startsWith(QLatin1String("--")) ? 2 : 1);
        if (name.compare(QLatin1String("trace-startup"), Qt::CaseInsensitive) == 0)
            info.traceStartup = true;
        else if (name.compare(QLatin1String("p"), Qt::CaseInsensitive) == 0)
            info.command = TCommandLineInfo::kFilePrint;
        else if (name.compare(QLatin1String("pt"), Qt::CaseInsensitive) == 0)
            info.command = TCommandLineInfo::kFilePrintTo;
        else if (name.compare(QLatin1String("dde"), Qt::CaseInsensitive) == 0)
            info.command = TCommandLineInfo::kFileDde;
        else if (name.compare(QLatin1String("Embedding"), Qt::CaseInsensitive) == 0 ||
                 name.compare(QLatin1String("Automation"), Qt::CaseInsensitive) == 0)
            info.runEmbedded = true;
        else if (info.unknownOption.isEmpty())
            info.unknownOption = arg;
    }
    // An unknown option overrides even a print or DDE command. "a.hqd" alone turns kFileNew into
    // kFileOpen, while "/p a.hqd" stays kFilePrint.
    if (!info.unknownOption.isEmpty())
        info.command = TCommandLineInfo::kUnknownOption;
    else if (info.command == TCommandLineInfo::kFileNew && !info.fileName.isEmpty())
        info.command = TCommandLineInfo::kFileOpen;
    return info;
}
