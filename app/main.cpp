// FernixDC: the modeller's program.
#include "app/MainFrameWnd.h"
#include "boards/BoardsClasses.h"
#include "checks/ChecksClasses.h"
#include "datacentre/DatacentreClasses.h"
#include "dialogs/UiClasses.h"
#include "document/DocumentClasses.h"
#include "document/FernixDoc.h"
#include "foundation/FoundationClasses.h"
#include "grid/GridClasses.h"
#include "model/ModelClasses.h"
#include "platform/CrashReporter.h"
#include "platform/PlatformClasses.h"
#include "solver/SolverClasses.h"
#include "studies/StudiesClasses.h"

#include <QtWidgets/QApplication>

#include <clocale>

int main(int argc, char** argv)
{
    SetupCrashReporter(); // first, so a crash during start-up is reported too
    QApplication app(argc, argv);
    // Numbers in files and dialogs never follow the locale's decimal separator.
    std::setlocale(LC_NUMERIC, "C");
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
    RegisterChecksClasses();
    RegisterStudiesClasses();
    RegisterUiClasses();

    // The project named on the command line, or a new one when there is none or it cannot be read.
    CFernixDoc doc;
    CDocFacade::SetActive(&doc);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() < 2 || !doc.OnOpenDocument(args.at(1)))
        doc.OnNewDocument();

    CMainFrameWnd frame;
    frame.setWindowTitle(doc.GetTitle() + QStringLiteral(" - FernixDC"));
    frame.show();
    const int result = app.exec();
    CDocFacade::SetActive(nullptr);
    return result;
}
