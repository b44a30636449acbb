// The program's command line: "FernixDC [options] [PROJECT]". Options start with "-", "--" or
// "/" (the shell's forms); the project name is made absolute at once, before start-up changes
// the current folder.
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

struct TCommandLineInfo
{
    enum EShellCommand { kFileNew, kFileOpen, kFilePrint, kFilePrintTo, kFileDde, kUnknownOption };

    EShellCommand command = kFileNew;
    QString fileName;        // absolute
    QString unknownOption;   // the first option the program does not know
    bool traceStartup = false;
    bool runEmbedded = false; // started as an embedded or automation server
    // A splash screen may show: not when printing, for DDE, or embedded.
    bool ShowSplash() const;
};

// arguments[0] is the program.
TCommandLineInfo ParseCommandLine(const QStringList& arguments);
