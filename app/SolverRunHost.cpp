/*
 * Answers the solver runs' requests by passing them to the application object and its profile.
 * OpenProject reuses the active document when it is the wanted file, and GetStarterOptions builds
 * its result anew from the profile and the token file at each call.
 */
#include "app/SolverRunHost.h"

#include "app/AppObj.h"
#include "app/FXDocManager.h"
#include "document/FernixDoc.h"
#include "platform/Profile.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtWidgets/QApplication>

CFernixDoc* CAppSolverRunHost::GetOpenDocument()
{
    return m_app.GetActiveDocument();
}

CFernixDoc* CAppSolverRunHost::OpenProject(const QString& path)
{
    CFernixDoc* open = m_app.GetActiveDocument();
    // Compared as files, not as text, so a different spelling of the same path still matches.
    if (open && QFileInfo(open->GetPathName()) == QFileInfo(path))
        return open;
    return m_app.GetDocManager().OpenDocumentFile(path);
}

void CAppSolverRunHost::Beep()
{
    QApplication::beep();
}

QString CAppSolverRunHost::GetSupportAddress() const
{
    return m_app.GetSupportAddress();
}

fx::StarterOptions CAppSolverRunHost::GetStarterOptions() const
{
    CProfile& profile = m_app.GetProfile();
    fx::StarterOptions options;
    QFile token(profile.GetProfileString(QStringLiteral("Starter"), QStringLiteral("TokenFile"), QString()));
    // A file that cannot be opened leaves the token empty; trimming drops a final line break.
    if (token.open(QIODevice::ReadOnly))
        options.token = QString::fromUtf8(token.readAll()).trimmed();
    options.tlsRootCertificates =
        profile.GetProfileString(QStringLiteral("Starter"), QStringLiteral("TlsRootCertificates"), QString());
    return options;
}
