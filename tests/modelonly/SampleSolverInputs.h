// The solver input files of a shipped sample as a program writes them: the project opened, its
// grid generated, the model check run and the input files written beside a copy of it. The
// stored copies are what FernixDC writes (Ctrl+Shift+F) for the samples opened one after another
// in one session, with the run's time fixed and the home folder blanked out.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <map>

class CFernixDoc;

namespace fxtest {

// The samples shipped with the program.
inline constexpr const char* kShippedSamples[] = {"Electronics.hqd", "DataCentre.hqd", "Sample.hqd"};

// Opens a copy of the sample into the document, in a folder of the test's home, and writes its
// solver input files there at a fixed time, answering No when the check asks to show its
// warnings; every file written, by name, with the home folder's path blanked out (the files name
// the project). Empty, with the failure in *error, when a step failed.
std::map<QString, QByteArray> WriteSampleSolverInputs(CFernixDoc& doc, const char* sample, QString* error);

// Expects the files to equal the stored copy of the sample's (FX_REGENERATE_GOLDEN=1 stores them).
void ExpectStoredSolverInputs(const char* sample, const std::map<QString, QByteArray>& files);

} // namespace fxtest
