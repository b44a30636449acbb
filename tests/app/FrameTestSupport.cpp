/*
 * Starts the program inside a test process, ends it again, and swaps the frame's extra windows for
 * plain countable ones. CStartedApp prepares the profile, then initialises the program, and shuts
 * it down once, either in Exit or in the destructor. CFramePartsScope replaces the window
 * factories for its own lifetime, so it has to exist before the frame asks for a window.
 */
#include "app/FrameTestSupport.h"

#include "app/MainFrameWnd.h"
#include "platform/Profile.h"

#include <QtCore/QFile>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>

#include <gtest/gtest.h>

namespace fxtest {

CStartedApp::CStartedApp(const CProgramFolder& folder, bool keepProfile, const QStringList& arguments)
{
    // Removed before the program object is made, so nothing from an earlier test is read. With
    // keepProfile the file stays, and a second start sees what the first one saved.
    if (!keepProfile)
        QFile::remove(CProfile().FileName());
    m_app = std::make_unique<CAppObj>(QStringLiteral("FernixDC"), folder.Path());
    // Both settings are saved ahead of InitInstance, so that start-up finds them at 0.
    if (!keepProfile) {
        m_app->LoadProfile();
        m_app->GetAppProfile().misc.tipsAtStartup = 0;
        m_app->GetAppProfile().misc.splashScreen = 0;
        m_app->SaveProfile();
    }
    // EXPECT rather than ASSERT, because a constructor cannot return early the way ASSERT needs.
    EXPECT_TRUE(m_app->InitInstance(QStringList{QStringLiteral("FernixDC")} + arguments))
        << m_app->GetStartupError().toStdString();
}

CStartedApp::~CStartedApp()
{
    if (!m_exited)
        m_app->ExitInstance();
}

CMainFrameWnd& CStartedApp::Frame()
{
    return *m_app->GetMainFrameWnd();
}

void CStartedApp::Exit()
{
    if (CMainFrameWnd* frame = m_app->GetMainFrameWnd())
        frame->close();
    m_app->ExitInstance();
    // Keeps the destructor from calling ExitInstance a second time.
    m_exited = true;
    // The closed window asked the program's loop to end. With none running the request stays,
    // and every later loop of this process (a modal dialog, a wait) would end at once: one turn
    // of the program's loop takes it.
    QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
    QCoreApplication::exec();
}

CFramePartsScope::CFramePartsScope() : m_saved(GetFrameParts())
{
    // The factories below capture this scope and count into it, so none may be called after it
    // ends; the destructor puts the saved ones back.
    TFrameParts& parts = GetFrameParts();
    parts.objectsManager = [this](QWidget& frame) {
        auto* window = new QWidget(&frame, Qt::Tool);
        window->setObjectName(QStringLiteral("objects-manager"));
        window->resize(200, 300);
        ++objectsManager.made;
        objectsManager.last = window;
        return window;
    };
    parts.monitorWindow = [this](QWidget&) {
        // Made without a parent, unlike the objects manager, so destroying the frame does not
        // delete it.
        auto* window = new QWidget(nullptr, Qt::Window);
        window->setObjectName(QStringLiteral("monitor"));
        ++monitor.made;
        monitor.last = window;
        return window;
    };
    parts.stlImportWindow = [this](QWidget&, CObject* dataSet) {
        import = new CImportWindowDouble;
        import->dataSet = dataSet;
        ++importMade;
        return import;
    };
}

CFramePartsScope::~CFramePartsScope()
{
    GetFrameParts() = m_saved;
}

} // namespace fxtest
