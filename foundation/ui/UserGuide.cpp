#include "foundation/ui/UserGuide.h"

#include "foundation/AppFacade.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtGui/QDesktopServices>

namespace {

THelpOpener& Opener()
{
    static THelpOpener opener;
    return opener;
}

QDir HelpFolder()
{
    return QDir(QDir(GetAppFacade().GetProgramFolder()).filePath(QStringLiteral("help")));
}

} // namespace

THelpOpener SetHelpOpener(THelpOpener opener)
{
    THelpOpener previous = std::move(Opener());
    Opener() = std::move(opener);
    return previous;
}

QString UserGuidePath()
{
    return HelpFolder().filePath(QStringLiteral("index.html"));
}

bool OpenHelpFile(const QString& fileName, const QString& section)
{
    const QString path = HelpFolder().filePath(fileName);
    if (!QFileInfo(path).isFile())
        return false;
    QUrl url = QUrl::fromLocalFile(path);
    if (!section.isEmpty())
        url.setFragment(section);
    return Opener() ? Opener()(url) : QDesktopServices::openUrl(url);
}

void OpenUserGuide(const QString& section)
{
    if (OpenHelpFile(QStringLiteral("index.html"), section))
        return;
    if (!QFileInfo(UserGuidePath()).isFile()) {
        AfxMessageBox(LoadString(IDP_NO_HELP_TOPIC), MB_OK, IDP_NO_HELP_TOPIC);
        return;
    }
    // The guide is there but no browser took it: say where it is, so it can be opened by hand.
    AfxMessageBox(QStringLiteral("No web browser could be started to show the user's guide. It is the file\n%1")
                      .arg(QDir::toNativeSeparators(UserGuidePath())),
                  MB_OK | MB_ICONWARNING);
}
