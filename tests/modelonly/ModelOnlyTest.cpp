// The model without a window: linked with the model-side libraries alone (no window library, no
// Qt Widgets) and with no application facade installed, the program opens each shipped sample,
// generates its grid, runs the model check and writes the solver input files, byte for byte
// what the whole program writes.
#include "modelonly/SampleSolverInputs.h"

#include "document/FernixDoc.h"
#include "foundation/ModelServices.h"
#include "grid/FragmentSerials.h"
#include "model/services/DocFacade.h"

#include <gtest/gtest.h>

using namespace fxtest;

// The grid's fragments take serial numbers that grow through the process and reach the elements
// file, so the samples are written in one order by one test, from the count of a program just
// started, as a user opens and writes them one after another in one session of FernixDC.
TEST(ModelOnly, WritesTheSolverInputsOfEachSampleAsTheProgramDoes)
{
    SetFragmentSerialStart(0);
    for (const char* sample : kShippedSamples) {
        SCOPED_TRACE(sample);
        CModelServices services;
        services.LoadUnitsTable();
        CFernixDoc doc(services.Services());
        CDocFacade::SetActive(&doc);
        services.SetDocumentListener(&doc);
        QString error;
        const auto files = WriteSampleSolverInputs(doc, sample, &error);
        CDocFacade::SetActive(nullptr);
        services.SetDocumentListener(nullptr);
        ASSERT_FALSE(files.empty()) << error.toStdString();
        ExpectStoredSolverInputs(sample, files);
    }
}
