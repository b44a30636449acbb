// The main frame's own commands: panel projections and layouts, the maximised view, the view
// history, its bars and tool windows, the rulers and scroll bars, toolbar customisation, the
// application looks and help.
#include "app/MainFrameWnd.h"

#include "app/AppObj.h"
#include "app/ConfigurePanelsDlg.h"
#include "app/CustomizeToolbarsDlg.h"
#include "app/MultiPanelWnd.h"
#include "app/ToolBars.h"
#include "app/StatusLine.h"
#include "foundation/ui/UserGuide.h"
#include "app/ToolbarsDlg.h"
#include "foundation/WindowLayout.h"
#include "platform/Profile.h"
#include "platform/StringTable.h"
#include "views/FrameParts.h"
#include "views/PanelView.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QUrl>
#include <QtGui/QDesktopServices>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDockWidget>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleFactory>
#include <QtWidgets/QWhatsThis>

namespace {

enum : uint32_t {
    kCmdConfigurePanels = 32778,
    kCmdPrevious = 32942,
    kCmdNext = 32943,
    kCmdMaximize = 32902,
    kCmdToolbars = 32918,
    kCmdNothing = 32899,
    kCmdObjectsManager = 32904,
    kCmdControlBar = 32896,
    kCmdStatusBar = 32917,
    kCmdRulers = 32909,
    kCmdScrollBars = 32910,
    kCmdPaintingCombo = 32935,
    kCmdCustomize = 33064,
    kCmdFirstLook = 33053,
    kCmdLastLook = 33063,
    kCmdHelpTopics = 57667,
    kCmdHelpDefault = 57671,
    kCmdHelp = 57670,
    kCmdContextHelp = 57669,
};

// The projection commands in projection order 0-6.
constexpr uint32_t kProjectionCommands[IPanelView::kProjectionCount] = {32888, 32893, 32895, 32887,
                                                                        32889, 32894, 32892};

constexpr uint32_t kHelpImportStl = 0x20266;
constexpr uint32_t kHelpImportStep = 0x2026B;
// The frame's own topic (the framework's base of resource help plus the frame's resource).
constexpr uint32_t kHelpMainFrame = 0x20064;

int ProjectionOfCommand(uint32_t id)
{
    for (int p = 0; p < IPanelView::kProjectionCount; ++p)
        if (kProjectionCommands[p] == id)
            return p;
    return -1;
}

// A look: the widget style, the window colour and whether it brings smart docking.
struct TLook
{
    const char* style;
    QColor window;
    bool dark;
    bool smart;
};

TLook LookOf(int look)
{
    switch (look) {
    case 33053: return {"Windows", QColor(212, 208, 200), false, false};
    case 33054: return {"Fusion", QColor(246, 244, 240), false, false};
    case 33055: return {"Windows", QColor(236, 233, 216), false, false};
    case 33056: return {"Fusion", QColor(196, 218, 250), false, true};
    case 33057: return {"Fusion", QColor(238, 237, 229), false, true};
    case 33058: return {"Fusion", QColor(233, 236, 238), false, true};
    case 33059: return {"Fusion", QColor(191, 219, 255), false, true};
    case 33060: return {"Fusion", QColor(83, 83, 83), true, true};
    case 33061: return {"Fusion", QColor(208, 212, 221), false, true};
    case 33062: return {"Fusion", QColor(196, 230, 236), false, true};
    case 33063: return {"Fusion", QColor(240, 240, 240), false, true};
    default: return {"Fusion", QColor(191, 219, 255), false, true};
    }
}

QPalette PaletteOf(const TLook& look)
{
    QPalette palette(look.window);
    if (look.dark) {
        palette.setColor(QPalette::WindowText, Qt::white);
        palette.setColor(QPalette::Base, QColor(45, 45, 45));
        palette.setColor(QPalette::Text, Qt::white);
        palette.setColor(QPalette::ButtonText, Qt::white);
        palette.setColor(QPalette::Highlight, QColor(90, 120, 170));
    }
    return palette;
}

} // namespace

void CMainFrameWnd::OnApplicationLook(int look)
{
    CWaitCursor wait;
    m_look = look;
    const TLook chosen = LookOf(look);
    if (QApplication::style()->name().compare(QLatin1String(chosen.style), Qt::CaseInsensitive) != 0)
        QApplication::setStyle(QStyleFactory::create(QLatin1String(chosen.style)));
    QApplication::setPalette(PaletteOf(chosen));
    // Smart docking stays on once a look turned it on.
    if (chosen.smart) {
        m_smartDocking = true;
        setDockOptions(dockOptions() | QMainWindow::AnimatedDocks | QMainWindow::AllowNestedDocks);
    }
    update();
    m_app.GetProfile().WriteProfileInt(QStringLiteral("Workspace"), QStringLiteral("ApplicationLook"), look);
}

void CMainFrameWnd::HtmlHelp(uint32_t context)
{
    const IStlImportWindow* import = GetStlImportWindow();
    if (context == kHelpImportStl && import && import->GetMode() == IStlImportWindow::kModeStep)
        context = kHelpImportStep;
    if (OpenHelpFile(QStringLiteral("%1.html").arg(context, 0, 16), QString()))
        return;
    const QString section = context == kHelpImportStl    ? QStringLiteral("import-stl")
                            : context == kHelpImportStep ? QStringLiteral("import-step")
                                                         : QString();
    OpenUserGuide(section);
}

bool CMainFrameWnd::OnCommand(uint32_t id)
{
    if (const int projection = ProjectionOfCommand(id); projection >= 0) {
        m_client->SetPanelProjection(m_client->GetActivePanel(), projection);
        return true;
    }
    if (id >= kCmdFirstLook && id <= kCmdLastLook) {
        OnApplicationLook(static_cast<int>(id));
        return true;
    }
    IPanelView* view = GetActivePanelView();
    IViewHistory* history = view ? view->GetViewHistory() : nullptr;
    CAppProfile& profile = m_app.GetAppProfile();
    switch (id) {
    case kCmdConfigurePanels: CConfigurePanelsDlg(*m_client, this).DoModal(); return true;
    case kCmdPrevious:
        if (history && history->CanGoBack())
            history->GoBack();
        return true;
    case kCmdNext:
        if (history && history->CanGoForward())
            history->GoForward();
        return true;
    case kCmdMaximize: m_client->ToggleMaximized(); return true;
    case kCmdToolbars: CToolbarsDlg(*this, m_toolBars, this).DoModal(); return true;
    case kCmdNothing: return true;
    case kCmdObjectsManager: ShowObjectsManager(m_app.GetWindowLayout().objectsManagerVisible == 0); return true;
    case kCmdControlBar:
        if (m_parametersPane)
            m_parametersPane->setVisible(!m_parametersPane->isVisible());
        return true;
    case kCmdStatusBar: m_statusLine->setVisible(!m_statusLine->isVisible()); return true;
    case kCmdRulers:
        profile.misc.rulers = profile.misc.rulers ? 0 : 1;
        profile.NotifyChanged();
        return true;
    case kCmdScrollBars:
        profile.misc.scrollBars = profile.misc.scrollBars ? 0 : 1;
        profile.NotifyChanged();
        return true;
    case kCmdCustomize: OpenCustomizeDialog(); return true;
    case kCmdHelpTopics:
    case kCmdHelpDefault: HtmlHelp(0); return true;
    case kCmdHelp: HtmlHelp(kHelpMainFrame); return true;
    case kCmdContextHelp: QWhatsThis::enterWhatsThisMode(); return true;
    default: return false;
    }
}

bool CMainFrameWnd::OnUpdateCommand(uint32_t id, TCommandState& state)
{
    if (const int projection = ProjectionOfCommand(id); projection >= 0) {
        // Checked for the active panel's view, whose projection the command replaces.
        const IPanelView* active = GetActivePanelView();
        state = {true, active && active->GetProjection() == projection};
        return true;
    }
    if (id >= kCmdFirstLook && id <= kCmdLastLook) {
        state = {true, static_cast<int>(id) == m_look};
        return true;
    }
    const IPanelView* view = GetActivePanelView();
    const IViewHistory* history = view ? const_cast<IPanelView*>(view)->GetViewHistory() : nullptr;
    const CAppProfile& profile = m_app.GetAppProfile();
    switch (id) {
    case kCmdConfigurePanels:
    case kCmdToolbars:
    case kCmdNothing:
    case kCmdPaintingCombo:
    case kCmdCustomize:
    case kCmdHelpTopics:
    case kCmdHelpDefault:
    case kCmdHelp:
    case kCmdContextHelp: state = {true, false}; return true;
    case kCmdPrevious: state = {history && history->CanGoBack(), false}; return true;
    case kCmdNext: state = {history && history->CanGoForward(), false}; return true;
    case kCmdMaximize: state = {true, m_client->IsMaximized()}; return true;
    case kCmdObjectsManager: state = {true, m_app.GetWindowLayout().objectsManagerVisible != 0}; return true;
    case kCmdControlBar:
        if (!m_secondWindow)
            state = {true, m_parametersPane && m_parametersPane->isVisible()};
        return true;
    case kCmdStatusBar: state = {true, m_statusLine->isVisible()}; return true;
    case kCmdRulers: state = {true, profile.misc.rulers != 0}; return true;
    case kCmdScrollBars: state = {true, profile.misc.scrollBars != 0}; return true;
    default: return false;
    }
}

void CMainFrameWnd::OpenCustomizeDialog()
{
    auto* dialog = new CCustomizeToolbarsDlg(*this, m_app.GetCommandTable(), m_toolBars, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->show();
}
