#include "app/MainFrameWnd.h"

#include "document/FernixDoc.h"
#include "foundation/WindowLayout.h"

#include <QtCore/QMimeData>
#include <QtCore/QUrl>
#include <QtGui/QCloseEvent>
#include <QtGui/QDragEnterEvent>
#include <QtGui/QDropEvent>
#include <QtWidgets/QLabel>
#include <QtWidgets/QStatusBar>

CMainFrameWnd::CMainFrameWnd(QWidget* parent) : QMainWindow(parent)
{
    setWindowTitle(QStringLiteral("FernixDC"));
    setMinimumSize(600, 400);
    resize(1200, 800);
    auto* client = new QLabel(this);
    client->setObjectName(QStringLiteral("client-area"));
    client->setAlignment(Qt::AlignCenter);
    client->setAutoFillBackground(true);
    client->setBackgroundRole(QPalette::Dark);
    setCentralWidget(client);
    statusBar()->showMessage(tr("Ready"));
}

void CMainFrameWnd::ShowMonitorWindow(bool show)
{
    if (m_layout)
        m_layout->monitorVisible = show ? 1 : 0;
}

void CMainFrameWnd::OnIdleUpdate()
{
    if (!m_doc)
        return;
    // "[*]" is where Qt shows the modified mark.
    const QString title = m_doc->GetTitle() + QStringLiteral("[*] - FernixDC");
    if (windowTitle() != title)
        setWindowTitle(title);
    setWindowModified(m_doc->IsModified());
    if (auto* client = qobject_cast<QLabel*>(centralWidget()))
        client->setText(m_doc->GetPathName());
}

void CMainFrameWnd::closeEvent(QCloseEvent* event)
{
    if (m_closeQuery && !m_closeQuery()) {
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
}

void CMainFrameWnd::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void CMainFrameWnd::dropEvent(QDropEvent* event)
{
    // The framework opened the first file of a drop: one project at a time.
    for (const QUrl& url : event->mimeData()->urls()) {
        if (url.isLocalFile() && m_dropHandler) {
            m_dropHandler(url.toLocalFile());
            break;
        }
    }
    event->acceptProposedAction();
}
