/*
 * Passes solver runs' requests on to the application object; only opening a project adds a
 * decision of its own.
 */
#include "app/AppSolverRunHost.h"

#include "app/AppObj.h"
#include "app/FXDocManager.h"
#include "document/FernixDoc.h"

#include <QtCore/QFileInfo>

TModelServices CAppSolverRunHost::Services()
{
    return m_app.Services();
}

CFernixDoc* CAppSolverRunHost::GetOpenDocument()
{
    return m_app.GetActiveDocument();
}

CFernixDoc* CAppSolverRunHost::OpenProject(const QString& path)
{
    CFernixDoc* open = m_app.GetActiveDocument();
    // QFileInfo compares files, not text, so another spelling of the open project's path still
    // matches and its document is reused.
    if (open && QFileInfo(open->GetPathName()) == QFileInfo(path))
        return open;
    return m_app.GetDocManager().OpenDocumentFile(path);
}
