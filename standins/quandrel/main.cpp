// Quandrel, the post-processor the modeller opens a run's plot file in (View computed results):
// "Quandrel FILE" hands the file to the running window of this user when there is one, and
// otherwise opens a window on it and takes the files sent to this user's socket from then on.
#include "QuandrelWindow.h"

#include "foundation/AppFacade.h"
#include "foundation/FoundationClasses.h"
#include "foundation/UnitsTable.h"
#include "platform/PlatformClasses.h"
#include "platform/PostProcessorLink.h"

#include <QtCore/QFileInfo>
#include <QtWidgets/QApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    const QStringList arguments = QApplication::arguments();
    const QString path = arguments.size() > 1 ? QFileInfo(arguments[1]).absoluteFilePath() : QString();
    if (!path.isEmpty() && fx::SendToRunningPostProcessor(path)) {
        std::printf("Sent %s to the running Quandrel\n", QFile::encodeName(path).constData());
        return 0;
    }
    RegisterPlatformClasses();
    RegisterFoundationClasses();
    CAppFacade facade;
    CAppFacadeScope scope(&facade);
    CQuandrelWindow window([&facade](int quantity) { return UserDisplayUnit(facade, quantity); });
    fx::CPostProcessorListener listener([&window](const QString& sent) {
        window.OpenFileAndReport(sent);
        window.showNormal();
        window.raise();
        window.activateWindow();
    });
    QString error;
    if (!listener.Listen(&error))
        std::fprintf(stderr, "Quandrel: files sent by FernixDC will not reach this window: %s\n",
                     error.toLocal8Bit().constData());
    window.show();
    if (!path.isEmpty())
        window.OpenFileAndReport(path);
    return application.exec();
}
