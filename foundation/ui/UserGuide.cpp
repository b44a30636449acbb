/*
 * Finds a file in the program's help folder and has it opened at a section, by an installed opener
 * or by the desktop. A desktop launch with a section goes through a small redirecting page written
 * by LeadingPage, which falls back to the plain URL on failure. OpenUserGuide turns a failed
 * attempt into one of two messages.
 */
#include "foundation/ui/UserGuide.h"

#include "foundation/AppFacade.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>
#include <QtCore/QSaveFile>
#include <QtGui/QDesktopServices>

namespace {

// A static inside a function is built on first use, so an opener can be installed at any time,
// even during static initialisation. An empty function means the desktop's browser.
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

QUrl LeadingPage(const QUrl& target)
{
    if (!target.hasFragment())
        return target;
    const QString folder = GetAppFacade().GetPrivateTempFolder();
    if (folder.isEmpty())
        return target;
    // One page a section: the name is the program's own, never a path from elsewhere.
    QString name = target.fragment();
    // A section "units/setup" becomes "help-units_setup.html", so no separator can lead out of the
    // folder.
    name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9-]")), QStringLiteral("_"));
    QSaveFile page(QDir(folder).filePath(QStringLiteral("help-%1.html").arg(name)));
    // The link goes into HTML attributes, so an "&" in it has to become "&amp;".
    const QString link = QString::fromLatin1(target.toEncoded()).toHtmlEscaped();
    const QByteArray html = QStringLiteral("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\">\n"
                                           "<meta http-equiv=\"refresh\" content=\"0; url=%1\">\n"
                                           "<title>FernixDC User's Guide</title></head>\n"
                                           "<body><p><a href=\"%1\">FernixDC User's Guide</a></p></body></html>\n")
                                .arg(link)
                                .toUtf8();
    // QSaveFile puts the page in place only on commit, so a failed write leaves no half page for
    // the browser to load.
    if (!page.open(QIODevice::WriteOnly) || page.write(html) != html.size() || !page.commit())
        return target;
    return QUrl::fromLocalFile(page.fileName());
}

bool OpenHelpFile(const QString& fileName, const QString& section)
{
    const QString path = HelpFolder().filePath(fileName);
    if (!QFileInfo(path).isFile())
        return false;
    QUrl url = QUrl::fromLocalFile(path);
    if (!section.isEmpty())
        url.setFragment(section);
    return Opener() ? Opener()(url) : QDesktopServices::openUrl(LeadingPage(url));
}

void OpenUserGuide(const QString& section)
{
    if (OpenHelpFile(QStringLiteral("index.html"), section))
        return;
    // OpenHelpFile answers false both for a missing file and for a failed launch; looking for the
    // file again tells the two apart.
    if (!QFileInfo(UserGuidePath()).isFile()) {
        AfxMessageBox(LoadString(IDP_NO_HELP_TOPIC), MB_OK, IDP_NO_HELP_TOPIC);
        return;
    }
    // The guide is there but no browser took it: say where it is, so it can be opened by hand.
    AfxMessageBox(QStringLiteral("No web browser could be started to show the user's guide. It is the file\n%1")
                      .arg(QDir::toNativeSeparators(UserGuidePath())),
                  MB_OK | MB_ICONWARNING);
}
