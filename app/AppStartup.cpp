// The start-up and shut-down sequences of the application object, step by step in their fixed
// order. Each step that runs is recorded in the trace (and the log with --trace-startup); steps
// without a meaning on this platform (common controls, GDI+, the docking managers, COM, ActiveX
// and type-library registration, the shell's file types) have no entry.
#include "app/AppObj.h"
#include "app/AppLibraries.h"
#include "platform/CommandIds.h"
#include "platform/StringIds.h"

#include "app/SplashWnd.h"
#include "app/TipDlg.h"
#include "app/CommandLine.h"
#include "app/CommandTable.h"
#include "app/FXDocManager.h"
#include "app/IdlePass.h"
#include "app/MainFrameWnd.h"
#include "app/MessageBoxPrompt.h"
#include "app/MruPainting.h"
#include "app/SignalBridge.h"
#include "document/FernixDoc.h"
#include "foundation/InstalledLibrary.h"
#include "foundation/RecentFileList.h"
#include "foundation/Versions.h"
#include "foundation/WindowLayout.h"
#include "model/looks/TexturesLibsContainer.h"
#include "platform/CrashReporter.h"
#include "platform/PrivateTempDir.h"
#include "platform/Profile.h"
#include "platform/SessionLog.h"
#include "platform/SharedMemory.h"
#include "platform/StringTable.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QStandardPaths>
#include <QtGui/QFont>
#include <QtGui/QFontDatabase>
#include <QtGui/QFontMetricsF>
#include <QtGui/QGuiApplication>
#include <QtGui/QIcon>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>
#include <QtWidgets/QMenuBar>

namespace {

constexpr qint64 kMaxLogSize = 1024 * 1024;

QString MakeFolderMessage(const QString& reason)
{
    return QStringLiteral("FernixDC cannot make its private temporary folder in %1: %2.\n\nUndo steps and "
                          "solver task files are kept there. Make sure that folder exists and may be "
                          "written, or point TMPDIR at one that may, and start FernixDC again.")
        .arg(QDir::toNativeSeparators(UserTempFolder()), reason);
}

} // namespace

bool CAppObj::InitInstance(const QStringList& arguments)
{
    // File names are made absolute here, before start-up changes the current folder.
    const TCommandLineInfo commandLine = ParseCommandLine(arguments);
    m_traceToLog = commandLine.traceStartup;
    m_trace.clear();
    m_startupError.clear();
    return RunStartupSteps(commandLine);
}

void CAppObj::Step(const char* number, const QString& what)
{
    m_trace.append(QLatin1String(number));
    if (m_traceToLog)
        AppendLogLine(QStringLiteral("Start-up step %1: %2").arg(QLatin1String(number), what));
}

bool CAppObj::Fail(const QString& message)
{
    m_startupError = message;
    AppendLogLine(QStringLiteral("Start-up failed: ") + message);
    AfxMessageBox(message, MB_OK | MB_ICONERROR);
    return false;
}

void CAppObj::OpenSessionLogFile()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    if (folder.isEmpty() || !QDir().mkpath(folder))
        return;
    const QString path = QDir(folder).filePath(QStringLiteral("FernixDC.log"));
    // One older log is kept beside it once the log passes 1 MB.
    if (QFileInfo(path).size() > kMaxLogSize) {
        QFile::remove(path + QStringLiteral(".1"));
        QFile::rename(path, path + QStringLiteral(".1"));
    }
    GetSessionLog().SetLogFile(path);
}

void CAppObj::CreateFonts()
{
    // The heights are cell heights (ascent plus descent), the layouts' measure; Qt's pixel size
    // is the em, about a tenth smaller, so the font is scaled until its line fits the cell.
    const auto make = [](int cellHeight, bool bold, const char* face) {
        auto font = std::make_unique<QFont>(QString::fromLatin1(face));
        font->setPixelSize(cellHeight);
        font->setBold(bold);
        font->setStyleHint(QFont::SansSerif);
        const QFontMetricsF metrics(*font);
        const qreal line = metrics.ascent() + metrics.descent();
        if (line > 0)
            font->setPixelSize(std::max(1, qRound(cellHeight * cellHeight / line)));
        return font;
    };
    m_fonts[1] = make(10, false, "Arial");
    m_fonts[2] = make(9, false, "Arial"); // drawn turned by 90 degrees for vertical texts
    m_fonts[3] = std::make_unique<QFont>(QFontDatabase::systemFont(QFontDatabase::GeneralFont));
    m_fonts[4] = make(15, true, "Arial");
    m_fonts[5] = make(15, true, "Arial");
    m_fonts[6] = make(8, false, "MS Sans Serif");
}

void CAppObj::DeleteFonts()
{
    for (auto& font : m_fonts)
        font.reset();
}

bool CAppObj::RunStartupSteps(const TCommandLineInfo& commandLine)
{
    // The message boxes of the program, unless an earlier owner (a test) installed its own.
    m_prompt = std::make_unique<CMessageBoxPrompt>([this] { return GetDialogOwner(); });
    m_previousPrompt = SetPrompt(m_prompt.get());
    m_promptInstalled = m_previousPrompt == nullptr;
    if (!m_promptInstalled)
        SetPrompt(m_previousPrompt);

    SetupCrashReporter(); // the handler stays first; a crash's backtrace goes to the log below
    OpenSessionLogFile();
    Step("1", QStringLiteral("crash reporter, session log %1").arg(GetSessionLog().LogFile()));

    // Termination requests close the main window as its close box does.
    m_signals = std::make_unique<CSignalBridge>([this](int) { OnTerminationRequest(); });
    if (OpenFernixSharedData(*m_shared) && ChangeRunningInstances(*m_shared, +1))
        m_instanceCounted = true;
    Step("5", m_instanceCounted ? QStringLiteral("running instances raised") : QStringLiteral("no shared block"));

    LocateTools();
    Step("6", QStringLiteral("companions looked for in %1").arg(GetProgramFolder()));

    if (!GetPrivateTempDir())
        return Fail(MakeFolderMessage(GetPrivateTempFolderError()));
    Step("7", QStringLiteral("private temporary folder %1").arg(GetPrivateTempFolder()));

    Step("8", QStringLiteral("version %1").arg(GetProgramVersionText()));

    CreateFonts();
    Step("11", QStringLiteral("fonts"));

    LoadProfile();
    m_profileLoaded = true;
    m_commands->SetRecentFileSource([this] {
        QStringList paths;
        for (int i = 0; i < GetRecentFiles().GetCount(); ++i)
            paths.append(GetRecentFiles().GetAt(i));
        return paths;
    });
    Step("12", QStringLiteral("profile %1").arg(GetProfile().FileName()));

    const bool currentUnits = LoadUnitsTable() != 0;
    m_unitsLoaded = true;
    Step("13", currentUnits ? QStringLiteral("units table") : QStringLiteral("built-in units table"));

    m_textures = std::make_unique<CTexturesLibsContainer>(*this);
    m_textures->LoadLibraries(GetProgramFolder());
    Step("14", QStringLiteral("texture libraries"));

    m_mruPainting->Load();
    Step("15", QStringLiteral("recent paintings"));

    for (IAppLibraryManager* manager : m_libraries)
        if (manager)
            manager->OpenProfileLibrary();
    Step("16", QStringLiteral("object, PCB and materials libraries"));

    m_libraryManagers->CreatePackagesManager();
    m_libraryManagers->CreateDataCentreManager();
    for (IAppLibrariesManager* manager : {m_packages, m_dataCentre})
        if (manager)
            manager->OpenProfileLibraries();
    Step("17", QStringLiteral("IC package and data-centre libraries"));

    // A missing conversion library is reported only where a conversion needs it.
    m_lutrix = std::make_unique<CInstalledLibrary>();
    if (!GetToolPaths().lutrix.isEmpty())
        m_lutrix->Load(GetToolPaths().lutrix, GetProgramFolder());
    Step("18.1", m_lutrix->IsLoaded() ? QStringLiteral("conversion library") : QStringLiteral("no conversion library"));
    Step("18.2", GetModelLoaderClsid(nullptr) ? QStringLiteral("board model loader") : QStringLiteral("no board model loader"));

    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QDir(documents).exists())
        QDir::setCurrent(documents);
    Step("20", QStringLiteral("current folder %1").arg(QDir::currentPath()));

    Step("21", QStringLiteral("document manager"));

    m_splashEnabled = commandLine.ShowSplash() && GetAppProfile().misc.splashScreen != 0;
    Step("22", m_splashEnabled ? QStringLiteral("splash screen on") : QStringLiteral("splash screen off"));

    Step("23", QStringLiteral("document extension %1").arg(GetDocExtension()));
    Step("24", LoadString(IDR_MAINFRAME).section(u'\n', 3, 3));

    const QString iconPath = QDir(GetProgramFolder()).filePath(QStringLiteral("FernixDC.png"));
    if (QFileInfo::exists(iconPath) && qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        QGuiApplication::setWindowIcon(QIcon(iconPath));
    Step("25", QStringLiteral("application icon"));

    if (!ProcessCommandLine(commandLine))
        return false;
    Step("27", commandLine.fileName.isEmpty() ? QStringLiteral("new project")
                                              : QStringLiteral("opened %1").arg(commandLine.fileName));

    GetMainFrameWnd()->setAcceptDrops(true);
    Step("28", QStringLiteral("dropped files accepted"));

    if (GetAppProfile().misc.reopenLastProject != 0 && PostMainWindowCommand(ID_FILE_MRU_1))
        Step("29", QStringLiteral("last project reopened"));

    if (GetAppProfile().misc.tipsAtStartup != 0) {
        Step("30", QStringLiteral("tip of the day"));
        CTipDlg(GetAppProfile(), GetMainFrame()).DoModal();
    }

    for (int i = 0; i < 10; ++i)
        GetEndOfRunText(i);
    Step("31", QStringLiteral("end-of-run texts"));

    Step("32", QStringLiteral("Detected %1-bit OS").arg(GetSystemBits()));
    m_idle->Start();
    // A termination request during start-up (the tip dialog was cancelled for it) ends here.
    return !m_terminationRequested;
}

void CAppObj::OnTerminationRequest()
{
    m_terminationRequested = true;
    // An open dialog or message box runs a loop of its own that would outlive the window: it is
    // cancelled first, as Escape would.
    while (QWidget* modal = QApplication::activeModalWidget()) {
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        else
            modal->close();
        if (QApplication::activeModalWidget() == modal)
            break;
    }
    // The window closes once those loops have returned; a window that stays open (the user kept
    // the case) keeps the program running.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [this] {
            CMainFrameWnd* frame = GetMainFrameWnd();
            if (frame)
                frame->close();
            if (!frame || !frame->isVisible())
                QCoreApplication::quit();
        },
        Qt::QueuedConnection);
}

bool CAppObj::ProcessCommandLine(const TCommandLineInfo& commandLine)
{
    switch (commandLine.command) {
    case TCommandLineInfo::kFileNew:
        if (!m_docManager->OnFileNew())
            return Fail(QStringLiteral("FernixDC could not make a new project."));
        break;
    case TCommandLineInfo::kFileOpen:
        // The project named on the command line must open: a new one in its place would hide the
        // failure (the reason was shown already).
        if (!m_docManager->OpenDocumentFile(commandLine.fileName)) {
            m_startupError = QStringLiteral("The project %1 could not be opened.").arg(commandLine.fileName);
            AppendLogLine(QStringLiteral("Start-up failed: ") + m_startupError);
            return false;
        }
        break;
    case TCommandLineInfo::kFilePrint:
    case TCommandLineInfo::kFilePrintTo:
    case TCommandLineInfo::kFileDde:
        return Fail(QStringLiteral("FernixDC does not print or take shell requests from its command line.\n\n"
                                   "Usage: FernixDC [--trace-startup] [PROJECT]"));
    case TCommandLineInfo::kUnknownOption:
        return Fail(QStringLiteral("Unknown option %1.\n\nUsage: FernixDC [--trace-startup] [PROJECT]")
                        .arg(commandLine.unknownOption));
    }
    CMainFrameWnd* frame = GetMainFrameWnd();
    frame->OnIdleUpdate();
    frame->ActivateFrame();
    ShowSplashOverFrame(*frame, m_splashEnabled);
    return true;
}

std::unique_ptr<CMainFrameWnd> CAppObj::MakeMainFrame(CFernixDoc& doc)
{
    auto frame = std::make_unique<CMainFrameWnd>(*this, &doc);
    m_router.SetTarget(CCommandRouter::kSlotDocument, &doc);
    frame->SetCloseQuery([this] {
        // The study dialog closes first, by its own rules; a running study keeps both open.
        return CloseOptimisationWindow() &&
               m_docManager->CanCloseApplication([this] { return QueryCloseCase(true); });
    });
    frame->SetDropHandler([this](const QString& path) { m_docManager->OpenDocumentFile(path); });
    return frame;
}

int CAppObj::ExitInstance()
{
    m_idle->Stop();
    m_router.SetTarget(CCommandRouter::kSlotDocument, nullptr);
    m_docManager->CloseAll(); // the window and the document (its undo files) go first
    if (m_instanceCounted) {
        ChangeRunningInstances(*m_shared, -1);
        m_instanceCounted = false;
    }
    // A start that failed before the profile was read leaves what is stored as it was.
    if (m_profileLoaded)
        SaveProfile();
    if (m_unitsLoaded)
        SaveUnitsTable();
    m_profileLoaded = m_unitsLoaded = false;
    DeleteFonts();
    RemovePrivateTempFolder();
    m_shared->Close();
    return 0;
}
