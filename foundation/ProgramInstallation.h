// Who the program is and where it is installed: its title, version and project extension, its
// folder and the companions beside it, its private temporary folder and the texts its solver
// ends a run with. Model code asks the document's services for it.
#pragma once

#include <QtCore/QString>

#include <cstdint>

class CPrivateTempDir;

// Full paths of the companion programs in the program folder; empty where the file is missing.
struct TComponentPaths
{
    QString dravint;  // "libDravint.so"
    QString quandrel; // "Quandrel"
    QString solver;   // "Solver"
};

// Every companion the program looks for beside itself, found once (a folder counts as missing).
struct TToolPaths
{
    QString solvers[4]; // "Solver", "Solver8", "Solver-x64", "Solver8-x64"
    QString quandrel;   // "Quandrel"
    QString quandrel64; // "x64/Quandrel"
    QString tarvolin;   // the calculator
    QString dravint;    // "libDravint.so", the product-information library
    QString lutrix;     // "libLutrix.so", the conversion library
};

class IProgramInstallation
{
public:
    // "FernixDC": the caption of every message box.
    virtual QString GetAppTitle() const = 0;
    // The project file extension, ".hqd".
    virtual QString GetDocExtension() const = 0;
    // The packed program version and its ten-character text ("16.00.0000").
    virtual uint32_t GetProgramVersion() const = 0;
    QString GetProgramVersionText() const;
    // The folder of the running executable, without a trailing separator.
    virtual QString GetProgramFolder() const = 0;
    // The companions beside the program, looked for at the first call (start-up makes it).
    virtual const TToolPaths& GetToolPaths() const = 0;
    TComponentPaths GetComponentPaths() const;
    // The private temporary folder (without a trailing separator), made at first use; empty when
    // it cannot be made.
    virtual QString GetPrivateTempFolder() = 0;
    virtual CPrivateTempDir* GetPrivateTempDir() = 0; // null when it cannot be made
    // Why the folder could not be made (empty when it was, or was not tried).
    virtual const QString& GetPrivateTempFolderError() const = 0;
    // The address the support archive of a failed run goes to (a setting); empty when none is set.
    virtual QString GetSupportAddress() const = 0;
    // The end-of-run texts 0-9 (converged, time reached, diverged, terminated, iterations reached,
    // then the five message texts); empty outside 0-9.
    static QString GetEndOfRunText(int index);
    // The system's word size (64 on a 64-bit system).
    static int GetSystemBits();

protected:
    virtual ~IProgramInstallation() = default;
};
