// FernixDC: the modeller's program.
#include "app/AppObj.h"
#include "app/AppSolverRunHost.h"
#include "app/DocumentDialogs.h"
#include "app/PreferencesDlg.h"
#include "app/SelectServerDlg.h"
#include "app/ViewsDialogHooks.h"
#include "boards/BoardsClasses.h"
#include "boards/ui/PcbCompLibDlg.h"
#include "checks/ChecksClasses.h"
#include "checks/ui/ChecksUiRegistration.h"
#include "datacentre/DatacentreClasses.h"
#include "exchange/ExchangeClasses.h"
#include "exchange/ui/ExchangeUi.h"
#include "dialogs/UiClasses.h"
#include "document/DocumentClasses.h"
#include "document/ui/DocumentUi.h"
#include "foundation/FoundationClasses.h"
#include "grid/GridClasses.h"
#include "grid/ui/GridUiRegistration.h"
#include "studies/ui/BatchProcDlg.h"
#include "studies/ui/ParametrizationDlg.h"
#include "studies/ui/OptCenterDlg.h"
#include "studies/ui/StudiesUiRegistration.h"
#include "model/ModelClasses.h"
#include "packages/PackagesClasses.h"
#include "packages/ui/ChipsLibDlg.h"
#include "datacentre/ui/DCLibDlg.h"
#include "packages/ui/PackagesUi.h"
#include "parametric/ParametricClasses.h"
#include "parametric/ui/ParametricUi.h"
#include "datacentre/ui/DatacentreUi.h"
#include "platform/CrashReporter.h"
#include "platform/PlatformClasses.h"
#include "solver/SolveCommands.h"
#include "solver/SolverClasses.h"
#include "solver/SolverRuns.h"
#include "solver/ui/SolverUi.h"
#include "boards/ui/BoardsUi.h"
#include "studies/StudiesClasses.h"
#include "views/FrameParts.h"
#include "views/PanelViewFactory.h"
#include "views/3DPictureSlot.h"
#include "views/ReportPictures.h"
#include "views/SolverElementsDisplay.h"
#include "views/TextureGLImpl.h"

#include <QtWidgets/QApplication>

#include <clocale>

// Fills the class tables layer by layer, then the user-interface tables, and only then builds the
// application object, gives it its dialogs and solver runs, and starts it. InitInstance decides
// what follows: the Qt event loop, a quiet stop or a failure, which together set the exit code.
// The solver runs live on the stack of the inner block and are lent by pointer to the application
// and its command router, so both give them up before the block ends.
int main(int argc, char** argv)
{
    SetupCrashReporter(); // first, so a crash during start-up is reported too
    // On Unix this constructor calls setlocale(LC_ALL, ""), so the numeric locale is set after it.
    // In the other order a user's decimal comma would come back into printf and strtod.
    QApplication app(argc, argv);
    // Numbers in files and dialogs never follow the locale's decimal separator.
    std::setlocale(LC_NUMERIC, "C");
    // Qt derives the default place of QSettings and several QStandardPaths folders from these two
    // names, so they are set before any registration or start-up code can ask for one.
    QCoreApplication::setOrganizationName(QStringLiteral("Kelb"));
    QCoreApplication::setApplicationName(QStringLiteral("FernixDC"));

    RegisterPlatformClasses();
    RegisterFoundationClasses();
    RegisterModelClasses();
    RegisterDocumentClasses();
    RegisterGridClasses();
    RegisterSolverClasses();
    RegisterDatacentreClasses();
    RegisterBoardsClasses();
    RegisterParametricClasses();
    RegisterExchangeClasses();
    InstallDatacentreServices();
    RegisterPackagesClasses();
    RegisterChecksClasses();
    RegisterStudiesClasses();
    InstallStudiesServices();
    RegisterUiClasses();

    RegisterAppDialogs();
    RegisterSolveCommands();
    RegisterSolverUi();
    RegisterBoardsUi();
    RegisterParametricUi();
    RegisterDatacentreUi();
    RegisterGridUi();
    RegisterChecksUi();
    RegisterDocumentUi();
    RegisterStudiesUi();
    RegisterPackagesUi();
    RegisterExchangeUi();
    InstallFrameParts();
    InstallPanelViewFactory();
    InstallViewsTextureGL();
    InstallViewPictureSlot();
    InstallReportPictures();
    InstallSolverElementsDisplay();

    // The code of a failed start; it stays 1 unless the event loop runs or a stop was asked for.
    int result = 1;
    {
        CAppObj appObj;
        InstallPreferencesDialog(appObj.GetDialogHooks());
        // The hooks are filled before InitInstance, so a dialog asked for during start-up already
        // finds its function.
        appObj.GetDialogHooks().parametrization = &RunParametrizationDlg;
        appObj.GetDialogHooks().optimisationCentre = &OpenOptCenterDlg;
        appObj.GetDialogHooks().packagesLibrary = &RunChipsLibDlg;
        appObj.GetDialogHooks().batchQueue = &RunBatchProcDlg;
        appObj.GetDialogHooks().dataCentreLibrary = &RunDCLibDlg;
        appObj.GetDialogHooks().pcbComponentsLibrary = &RunPcbCompLibDlg;
        InstallSelectServerDialog(appObj.GetDialogHooks());
        InstallViewsDialogs(appObj.GetDialogHooks());
        // The host is built on appObj and the runs on the host. Being locals, they are destroyed
        // in reverse, so neither outlives what it was built on.
        CAppSolverRunHost solverHost(appObj);
        CSolverRuns solverRuns(solverHost);
        SetSolverRuns(&solverRuns);
        appObj.SetSolverRuns(&solverRuns);
        appObj.GetRouter().PushFront(&solverRuns);
        if (appObj.InitInstance(QCoreApplication::arguments()))
            result = app.exec();
        else if (appObj.WasTerminationRequested())
            result = 0; // asked to stop while starting: not a failure
        // Also after a failed start, so the instance counter falls once for its rise.
        appObj.ExitInstance();
        // After ExitInstance, so the runs are still in place while the application closes down,
        // and before the block ends, when the router would be left with a pointer to a destroyed
        // object.
        appObj.GetRouter().PopFront(&solverRuns);
        appObj.SetSolverRuns(nullptr);
    }
    return result;
}
