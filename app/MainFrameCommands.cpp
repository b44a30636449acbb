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
#include "platform/CommandIds.h"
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

// The projection commands in projection order 0-6.
constexpr uint32_t kProjectionCommands[IPanelView::kProjectionCount] = {ID_VIEW_FRONT, ID_VIEW_REAR, ID_VIEW_TOP, ID_VIEW_BOTTOM,
                                                                        ID_VIEW_LEFT, ID_VIEW_RIGHT, ID_VIEW_PERSPECTIVE};

constexpr uint32_t kHelpImportStl = 0x20266;
constexpr uint32_t kHelpImportStep = 0x2026B;
// The frame's own topic (the framework's base of resource help plus the frame's resource).
constexpr uint32_t kHelpMainFrame = 0x20064;

int ProjectionOfCommand(uint32_t id)
{
    // The table index is the projection number, so the table's order must stay that of the
    // projections.
    for (int p = 0; p < IPanelView::kProjectionCount; ++p)
        if (kProjectionCommands[p] == id)
            return p;
    // No projection command: callers test for >= 0 and go on with their other ids.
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

// Maps a look's command id to its style and colours. The id doubles as the stored setting, so any
// number may come in from the profile.
TLook LookOf(int look)
{
    switch (look) {
    case ID_VIEW_LOOK_1: return {"Windows", QColor(212, 208, 200), false, false};
    case ID_VIEW_LOOK_2: return {"Fusion", QColor(246, 244, 240), false, false};
    case ID_VIEW_LOOK_3: return {"Windows", QColor(236, 233, 216), false, false};
    case ID_VIEW_LOOK_4: return {"Fusion", QColor(196, 218, 250), false, true};
    case ID_VIEW_LOOK_5: return {"Fusion", QColor(238, 237, 229), false, true};
    case ID_VIEW_LOOK_6: return {"Fusion", QColor(233, 236, 238), false, true};
    case ID_VIEW_LOOK_7: return {"Fusion", QColor(191, 219, 255), false, true};
    case ID_VIEW_LOOK_8: return {"Fusion", QColor(83, 83, 83), true, true};
    case ID_VIEW_LOOK_9: return {"Fusion", QColor(208, 212, 221), false, true};
    case ID_VIEW_LOOK_10: return {"Fusion", QColor(196, 230, 236), false, true};
    case ID_VIEW_LOOK_11: return {"Fusion", QColor(240, 240, 240), false, true};
    // An unknown stored number gets the same values as ID_VIEW_LOOK_7.
    default: return {"Fusion", QColor(191, 219, 255), false, true};
    }
}

QPalette PaletteOf(const TLook& look)
{
    // Qt derives the other colours from this one.
    QPalette palette(look.window);
    // The dark look sets its text and field colours itself rather than leave them to that
    // derivation.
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

// Applies a look to the whole application, not just this frame, and stores it. The constructor
// calls it too, with the look it has just read from the profile.
void CMainFrameWnd::OnApplicationLook(int look)
{
    CWaitCursor wait;
    m_look = look;
    const TLook chosen = LookOf(look);
    // The style is replaced only when it differs. The comparison ignores case, so "Windows" and
    // "windows" count as the same style.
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

// Opens the topic's own help file and falls back to the user guide when that fails. With the
// import window in STEP mode, topic 0x20266 becomes 0x2026B, so "2026b.html" is tried first and
// then the guide's "import-step" section.
void CMainFrameWnd::HtmlHelp(uint32_t context)
{
    // Null when no import window exists; the context then stays as it was passed.
    const IStlImportWindow* import = GetStlImportWindow();
    if (context == kHelpImportStl && import && import->GetMode() == IStlImportWindow::kModeStep)
        context = kHelpImportStep;
    if (OpenHelpFile(QStringLiteral("%1.html").arg(context, 0, 16), QString()))
        return;
    // Only the two import topics have a section in the guide; the rest open it without one.
    const QString section = context == kHelpImportStl    ? QStringLiteral("import-stl")
                            : context == kHelpImportStep ? QStringLiteral("import-step")
                                                         : QString();
    OpenUserGuide(section);
}

// Carries out the frame's commands. True means the id belongs to the frame, even if there was
// nothing to do; false leaves it to the caller. Projections and looks are ranges and go first, the
// rest is the switch. An id added here needs its state in OnUpdateCommand as well.
bool CMainFrameWnd::OnCommand(uint32_t id)
{
    if (const int projection = ProjectionOfCommand(id); projection >= 0) {
        m_client->SetPanelProjection(m_client->GetActivePanel(), projection);
        return true;
    }
    // Relies on the look ids being consecutive from 1 to 11.
    if (id >= ID_VIEW_LOOK_1 && id <= ID_VIEW_LOOK_11) {
        OnApplicationLook(static_cast<int>(id));
        return true;
    }
    // Either may be null: a panel can lack a view and a view can lack a history. The history cases
    // test for it.
    IPanelView* view = GetActivePanelView();
    IViewHistory* history = view ? view->GetViewHistory() : nullptr;
    CAppProfile& profile = m_app.GetAppProfile();
    switch (id) {
    case ID_VIEW_CONFIGURE_PANELS: CConfigurePanelsDlg(*m_client, this).DoModal(); return true;
    case ID_VIEW_PREVIOUS:
        // Tested again here, so the command does nothing at the end of the history even if it
        // arrives while its button looks enabled.
        if (history && history->CanGoBack())
            history->GoBack();
        return true;
    case ID_VIEW_NEXT:
        if (history && history->CanGoForward())
            history->GoForward();
        return true;
    case ID_VIEW_MAXIMIZE: m_client->ToggleMaximized(); return true;
    case ID_VIEW_TOOLBARS: CToolbarsDlg(*this, m_toolBars, this).DoModal(); return true;
    case ID_NOTHING: return true;
    // Toggles by the layout's flag, which ShowObjectsManager updates together with the window.
    case ID_VIEW_OBJECTS_MANAGER: ShowObjectsManager(m_app.GetWindowLayout().objectsManagerVisible == 0); return true;
    case ID_VIEW_CONTROL_BAR:
        // A second frame creates no parameters pane, so the command does nothing there.
        if (m_parametersPane)
            m_parametersPane->setVisible(!m_parametersPane->isVisible());
        return true;
    case ID_VIEW_STATUS_BAR: m_statusLine->setVisible(!m_statusLine->isVisible()); return true;
    case ID_VIEW_RULERS:
        // Kept as 0 or 1 in the profile. NotifyChanged must follow the write, since the flag alone
        // tells nobody.
        profile.misc.rulers = profile.misc.rulers ? 0 : 1;
        profile.NotifyChanged();
        return true;
    case ID_VIEW_SCROLLBARS:
        profile.misc.scrollBars = profile.misc.scrollBars ? 0 : 1;
        profile.NotifyChanged();
        return true;
    case ID_VIEW_LOOK_CUSTOMIZE: OpenCustomizeDialog(); return true;
    case ID_HELP_TOPICS:
    case ID_HELP_DEFAULT: HtmlHelp(0); return true;
    case ID_HELP: HtmlHelp(kHelpMainFrame); return true;
    case ID_CONTEXT_HELP: QWhatsThis::enterWhatsThisMode(); return true;
    default: return false;
    }
}

// The counterpart of OnCommand for menus and buttons. The state's first value says whether the
// command is enabled, the second whether it is checked. The return value again tells whether the
// id is the frame's.
bool CMainFrameWnd::OnUpdateCommand(uint32_t id, TCommandState& state)
{
    if (const int projection = ProjectionOfCommand(id); projection >= 0) {
        // Checked for the active panel's view, whose projection the command replaces.
        const IPanelView* active = GetActivePanelView();
        state = {true, active && active->GetProjection() == projection};
        return true;
    }
    if (id >= ID_VIEW_LOOK_1 && id <= ID_VIEW_LOOK_11) {
        // The looks act as a radio group: the one whose id equals m_look is checked.
        state = {true, static_cast<int>(id) == m_look};
        return true;
    }
    const IPanelView* view = GetActivePanelView();
    // GetViewHistory is not const, hence the cast; the history is only asked what it can do.
    const IViewHistory* history = view ? const_cast<IPanelView*>(view)->GetViewHistory() : nullptr;
    const CAppProfile& profile = m_app.GetAppProfile();
    switch (id) {
    case ID_VIEW_CONFIGURE_PANELS:
    case ID_VIEW_TOOLBARS:
    case ID_NOTHING:
    case ID_PAINT_LAST_USED:
    case ID_VIEW_LOOK_CUSTOMIZE:
    case ID_HELP_TOPICS:
    case ID_HELP_DEFAULT:
    case ID_HELP:
    case ID_CONTEXT_HELP: state = {true, false}; return true;
    case ID_VIEW_PREVIOUS: state = {history && history->CanGoBack(), false}; return true;
    case ID_VIEW_NEXT: state = {history && history->CanGoForward(), false}; return true;
    case ID_VIEW_MAXIMIZE: state = {true, m_client->IsMaximized()}; return true;
    case ID_VIEW_OBJECTS_MANAGER: state = {true, m_app.GetWindowLayout().objectsManagerVisible != 0}; return true;
    case ID_VIEW_CONTROL_BAR:
        // A second frame has no such pane: it leaves the state as the caller set it but still
        // claims the command.
        if (!m_secondWindow)
            state = {true, m_parametersPane && m_parametersPane->isVisible()};
        return true;
    case ID_VIEW_STATUS_BAR: state = {true, m_statusLine->isVisible()}; return true;
    case ID_VIEW_RULERS: state = {true, profile.misc.rulers != 0}; return true;
    case ID_VIEW_SCROLLBARS: state = {true, profile.misc.scrollBars != 0}; return true;
    default: return false;
    }
}

void CMainFrameWnd::OpenCustomizeDialog()
{
    // Modeless, unlike the other dialogs here: show() returns at once, so the dialog lives on the
    // heap and deletes itself when closed.
    auto* dialog = new CCustomizeToolbarsDlg(*this, m_app.GetCommandTable(), m_toolBars, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->show();
}
