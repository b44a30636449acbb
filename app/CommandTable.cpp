#include "app/CommandTable.h"

#include "foundation/AppFacade.h"
#include "foundation/AppProfile.h"
#include "foundation/CommandRouter.h"
#include "foundation/ui/IconSet.h"
#include "platform/StringTable.h"

#include <QtCore/QDir>
#include <QtGui/QAction>
#include <QtGui/QKeySequence>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QWidget>

#include <algorithm>
#include <array>
#include <set>

namespace {

// Menu 100. Depth 0: the bar's popups; deeper lines belong to the popup above them.
const std::vector<TMenuLine> kMainMenu = {
    {0, 0, "&File"},
    {1, 57600, "&New\tCtrl+N"},
    {1, 57601, "&Open...\tCtrl+O"},
    {1, 57603, "&Save\tCtrl+S"},
    {1, 57604, "Save &As..."},
    {1, 0, nullptr},
    {1, 32814, "Pr&operties..."},
    {1, 32885, "&Report File..."},
    {1, 0, "&Import"},
    {2, 32925, "&STL File..."},
    {2, 33002, "STE&P File..."},
    {2, 32807, "&DXF File..."},
    {2, 32809, "&HVAC Model..."},
    {2, 32811, "&PCB Layout File..."},
    {2, 32810, "&IDF File..."},
    {2, 33044, "&Rack Data"},
    {1, 0, "&Export"},
    {2, 32978, "&STL File..."},
    {2, 33014, "STE&P File..."},
    {2, 33015, "&IDF File..."},
    {1, 0, nullptr},
    {1, 57606, "P&rint Setup..."},
    {1, 0, nullptr},
    {1, 57616, "Re&cent File"},
    {1, 0, nullptr},
    {1, 57665, "E&xit"},
    {0, 0, "&Edit"},
    {1, 57643, "&Undo\tCtrl+Z"},
    {1, 57644, "&Redo\tCtrl+A"},
    {1, 0, nullptr},
    {1, 57635, "Cu&t\tCtrl+X"},
    {1, 57634, "&Copy\tCtrl+C"},
    {1, 57637, "&Paste\tCtrl+V"},
    {1, 32788, "&Delete\tDelete"},
    {1, 0, nullptr},
    {1, 32881, "&Find Object..."},
    // Every create command, as plain entries: no check marks, and the toolbars' drop-downs keep
    // the command they remember.
    {0, 0, "&Insert"},
    {1, 32833, "&New Object", true},
    {1, 0, nullptr},
    {1, 0, "&Components"},
    {2, 32842, "&Solid Block", true},
    {2, 32844, "C&ylinder", true},
    {2, 32841, "Porous &Volume Resistance", true},
    {2, 32840, "Planar Porous &Resistance", true},
    {2, 32832, "&3D Heat Source", true},
    {2, 32831, "&2D Heat Source", true},
    {2, 32834, "&Plate", true},
    {2, 32835, "&Baffle", true},
    {2, 32829, "&Flow Source", true},
    {2, 32830, "&Gauge", true},
    {2, 32922, "&Monitor Probe", true},
    {2, 32823, "C&utout", true},
    {2, 32822, "Cooling P&ipe", true},
    {2, 33047, "&Heat Pipe", true},
    {2, 33068, "C&old Plate", true},
    {2, 32947, "&Thermoelectric Cooler", true},
    {2, 32994, "Fluid Regi&on", true},
    {2, 32848, "Sub&model", true},
    {2, 0, nullptr},
    {2, 32824, "Room Ventilation &Duct", true},
    {2, 32826, "Room V&ent", true},
    {2, 32825, "Room Op&en", true},
    {2, 32827, "Room &Wall Patch", true},
    {2, 0, nullptr},
    {2, 32836, "Components &Array", true},
    {2, 32948, "Ob&jects Array", true},
    {2, 33008, "&Grid Zone", true},
    {2, 33009, "HT&C Grid Zone", true},
    {1, 0, "&Heat Sinks"},
    {2, 32949, "&Plate Fin", true},
    {2, 32950, "P&in Fin", true},
    {2, 32951, "&Radial", true},
    {1, 0, "&Fans"},
    {2, 32828, "&Axial Fan", true},
    {2, 33065, "&Blower Fan", true},
    {2, 32993, "&Cross-Flow Fan", true},
    {2, 32829, "&Flow Source", true},
    {1, 0, "&Packages"},
    {2, 32965, "&IC Package", true},
    {2, 33022, "&Resistor Model", true},
    {2, 33023, "&DIP", true},
    {2, 33024, "&BGA", true},
    {2, 33025, "&QFP", true},
    {2, 33046, "&LED", true},
    {1, 0, "&Boards"},
    {2, 32966, "&Layered Board", true},
    {2, 32969, "&IC Package", true},
    {2, 32940, "Contact &Resistance", true},
    {2, 32973, "Attach Thermal &Via", true},
    {2, 32979, "Change &Side", true},
    {2, 0, nullptr},
    {2, 32839, "P&arametric PCB", true},
    {1, 0, "&Data Centre"},
    {2, 33037, "&CRAC", true},
    {2, 33038, "Cooling &Device", true},
    {2, 33040, "&Rack", true},
    {2, 33042, "&Tile", true},
    {1, 0, "&Shapes"},
    {2, 32845, "&Prism", true},
    {2, 32846, "Pyra&mid", true},
    {2, 32847, "&Tetrahedron", true},
    {2, 32843, "&Cap", true},
    {2, 33016, "&Inclined Block", true},
    {2, 32837, "&Hollow Box", true},
    {2, 0, nullptr},
    {2, 32780, "Block with H&ole...", true},
    {2, 32781, "Cylinder C&utout...", true},
    {2, 32782, "Cylinder &Sector...", true},
    {2, 32783, "Hollow C&ylinder...", true},
    {2, 32784, "I&nclined Block...", true},
    {0, 0, "&Room"},
    {1, 32868, "&Global Conditions..."},
    {1, 32870, "Mo&del Check..."},
    {1, 32867, "&Enclosure Properties..."},
    {1, 33039, "&Room Settings..."},
    {0, 0, "&View"},
    {1, 0, "&Panel"},
    {2, 32888, "&Front (XY)"},
    {2, 32893, "&Rear (XY)"},
    {2, 32895, "&Top (XZ)"},
    {2, 32887, "&Bottom (XZ)"},
    {2, 32894, "R&ight (ZY)"},
    {2, 32889, "&Left (ZY)"},
    {2, 32892, "&Perspective"},
    {2, 0, nullptr},
    {2, 32778, "&Configure Panels..."},
    {1, 32902, "&Maximize View\tW"},
    {1, 32942, "Pr&evious (Alt+LeftArrow)\tAlt+Left"},
    {1, 32943, "&Next (Alt+RightArrow)\tAlt+Right"},
    {1, 0, nullptr},
    {1, 32904, "Ob&jects Manager\tB"},
    {1, 32896, "C&ontrol Bar\tC"},
    {1, 32917, "&Status Bar"},
    {1, 32918, "&Toolbars..."},
    {1, 32903, "Con&vergence Monitor\tM"},
    {1, 0, nullptr},
    {1, 32909, "R&ulers"},
    {1, 32910, "Scro&llbars"},
    {1, 32912, "Show Anchor Lines"},
    {1, 32914, "Sho&w Snap Grid"},
    {1, 32915, "Snap To Anchor Lines\tF10"},
    {1, 32916, "Sna&p To Grid"},
    {1, 0, nullptr},
    {1, 33052, "A&dd Second Window"},
    {0, 0, "&Tools"},
    {1, 32769, "&Options..."},
    {1, 32886, "&Units Setup..."},
    {1, 0, nullptr},
    {1, 32882, "&Materials..."},
    {1, 32883, "&PCB Components Library..."},
    {1, 33021, "&IC Packages Library..."},
    {1, 33041, "&Library..."},
    {1, 0, nullptr},
    {1, 32936, "Select &Color..."},
    {1, 32937, "Select &Texture..."},
    {1, 0, nullptr},
    {1, 32879, "Start Tarvolin"},
    {1, 32938, "Optimization Param&eters..."},
    {1, 32939, "Optimi&zation Study..."},
    {1, 33020, "P&arametrization..."},
    {0, 0, "&Solve"},
    {1, 32875, "S&ettings..."},
    {1, 0, "&Start"},
    {2, 33031, "&Start"},
    {2, 33030, "Start &x64"},
    {1, 0, "&Restart"},
    {2, 33033, "&Restart"},
    {2, 33034, "Restart &x64"},
    {1, 0, nullptr},
    {1, 32770, "&Batch Processing..."},
    {1, 32952, "Ser&vers..."},
    {0, 0, "&Help"},
    {1, 57667, "&Help Topics"},
    {1, 32921, "Ti&p of the Day..."},
    {1, 0, nullptr},
    {1, 33048, "Check for &Updates"},
    {1, 33049, "&Support"},
    {1, 0, nullptr},
    {1, 57664, "&About FernixDC..."},
};

// Commands reached by keys alone (accelerator table 100).
const std::vector<TMenuLine> kAccelerators = {
    {0, 32849, "Internal Settings\tCtrl+Shift+I"},
    {0, 32878, "\tCtrl+Shift+F"}, // writes the solver input files; no menu lists it
    {0, 32899, "\tAlt+Z"},
    {0, 33051, "Transform &Local Triad\tCtrl+T"}, // on no menu: its key is its way in
    {0, 57670, "Help\tF1"},
    {0, 57669, "Context Help\tShift+F1"},
};

// Keys users know from other programs, bound beside the keys the menus show; none of them is
// another command's.
const std::vector<std::pair<uint32_t, const char*>> kStandardKeys = {
    {57644, "Ctrl+Shift+Z"}, // Redo
    {32881, "Ctrl+F"},       // Find Object
    {57665, "Ctrl+Q"},       // Exit
};

// Menu 111: one popup title a depth-0 line, in popup order.
const std::vector<TMenuLine> kShortcutMenu = {
    {0, 0, "Design shortcuts"},
    {1, 32798, "Prop&erties..."},
    {1, 32806, "Pa&inting..."},
    {1, 32793, "&Notes..."},
    {1, 0, nullptr},
    {1, 32789, "D&isable"},
    {1, 32900, "&Hide"},
    {1, 0, nullptr},
    {1, 57635, "Cu&t\tCtrl+X"},
    {1, 57634, "&Copy\tCtrl+C"},
    {1, 57637, "&Paste\tCtrl+V"},
    {1, 32788, "&Delete\tDelete"},
    {0, 0, "Grid shortcuts"},
    {1, 32817, "Clea&r"},
    {1, 32816, "C&heck"},
    {1, 32821, "Smooth"},
    {1, 32819, "Refine"},
    {1, 32818, "De&fault"},
    {1, 0, nullptr},
    {1, 32820, "Settings..."},
    {0, 0, "View caption"},
    {1, 32902, "&Maximized\tW"},
    {1, 0, nullptr},
    {1, 32888, "&Front (XY)"},
    {1, 32893, "&Rear (XY)"},
    {1, 32895, "&Top (XZ)"},
    {1, 32887, "&Bottom (XZ)"},
    {1, 32894, "R&ight (ZY)"},
    {1, 32889, "&Left (ZY)"},
    {1, 32892, "&Perspective"},
    {1, 32778, "M&ore..."},
    {1, 0, nullptr},
    {1, 32942, "Pr&evious (Alt+LeftArrow)"},
    {1, 32943, "&Next (Alt+RightArrow)"},
    {0, 0, "Select Heat Sink"},
    {1, 32949, "&Plate Fin"},
    {1, 32950, "P&in Fin"},
    {1, 32951, "&Radial"},
    {0, 0, "Select Heat Sink (PCB)"},
    {1, 32949, "&Plate Fin"},
    {1, 32950, "P&in Fin"},
    {0, 0, "Select Fan"},
    {1, 32828, "&Axial Fan"},
    {1, 33065, "&Blower Fan"},
    {1, 32993, "&Cross-Flow Fan"},
    {1, 32829, "&Flow Source"},
    {0, 0, "Select Grid Block"},
    {1, 33008, "&Grid Zone"},
    {0, 0, "Select ComplexGeom"},
    {1, 32845, "&Prism"},
    {1, 32846, "Pyra&mid"},
    {1, 32847, "&Tetrahedron"},
    {1, 33016, "&Inclined Block"},
    {1, 32843, "&Cap"},
    {0, 0, "STL Help"},
    {1, 33003, "&About..."},
    {0, 0, "STL Import"},
    {1, 33004, "&Optimize for Speed"},
    {1, 33005, "Optimize for &Size"},
    {0, 0, "S.Object"},
    {1, 32803, "&Properties..."},
    {1, 33010, "&Size..."},
    {1, 32804, "P&ainting..."},
    {1, 33013, "&Move..."},
    {1, 33018, "&Disable..."},
    {1, 33017, "D&elete..."},
    {0, 0, "Select Baffle"},
    {1, 32835, "&Baffle"},
    {1, 33011, "&Thin Baffle"},
    {0, 0, "Select IC Package"},
    {1, 33022, "&Resistor Model"},
    {1, 33023, "&DIP"},
    {1, 33024, "&BGA"},
    {1, 33025, "&QFP"},
    {0, 0, "Select Quandrel"},
    {1, 33032, "&Quandrel"},
    {1, 33028, "Quandrel &x64"},
    {0, 0, "Select Solver"},
    {1, 33031, "&Solver"},
    {1, 33030, "Solver &x64"},
    {0, 0, "Select Restart Solver"},
    {1, 33033, "&Solver"},
    {1, 33034, "Solver &x64"},
    {0, 0, "Select Power Type"},
    {1, 33067, "Constant"},
    {1, 33035, "T-&Dep"},
    {1, 33036, "&Transient"},
    {1, 33066, "&Joule Heating"},
    {0, 0, "Select Measure Tool"},
    {1, 32944, "Distance &Measure\tCtrl+M"},
    {1, 32794, "Distance &Toolkit\tCtrl+D"},
    {1, 32799, "Set &Reference Point"},
};

// Commands whose state includes a check mark.
const std::set<uint32_t> kCheckCommands = {
    32902, 32904, 32896, 32917, 32909, 32910, 32912, 32914, 32915, 32916, 32903, 32789, 32900,
    32888, 32893, 32895, 32887, 32894, 32889, 32892, 32949, 32950, 32951, 32828, 32993, 33065,
    32829, 33008, 32845, 32843, 32846, 32847, 33016, 33004, 33005, 32835, 33011, 33022, 33023,
    33024, 33025, 33032, 33028, 33031, 33030, 33033, 33034, 33067, 33035, 33036, 33066, 32944,
    32794, 32799,
};

} // namespace

CCommandTable::CCommandTable(CCommandRouter& router, QObject* parent) : QObject(parent), m_router(router)
{
    for (const std::vector<TMenuLine>* table : {&kMainMenu, &kAccelerators, &kShortcutMenu})
        for (const TMenuLine& line : *table)
            if (line.id != 0 && !line.plain)
                MakeAction(line.id, line.text);
    for (int i = 1; i < kRecentFileCount; ++i)
        MakeAction(kFirstRecentFile + i, "");
}

CCommandTable::~CCommandTable()
{
    for (QMenu* menu : m_ownedMenus)
        delete menu;
}

const std::vector<TMenuLine>& CCommandTable::MainMenu()
{
    return kMainMenu;
}

const std::vector<TMenuLine>& CCommandTable::ShortcutMenu()
{
    return kShortcutMenu;
}

QString CCommandTable::MenuTextOf(const char* text)
{
    const QString all = QString::fromUtf8(text);
    return all.left(all.indexOf(u'\t') < 0 ? all.size() : all.indexOf(u'\t'));
}

QString CCommandTable::ShortcutTextOf(const char* text)
{
    const QString all = QString::fromUtf8(text);
    const qsizetype tab = all.indexOf(u'\t');
    return tab < 0 ? QString() : all.mid(tab + 1);
}

QAction* CCommandTable::MakeAction(uint32_t id, const char* text)
{
    if (QAction* existing = Action(id))
        return existing; // the first table that names an id gives its text
    QAction* action = NewAction(id, MenuTextOf(text), this);
    // The first key is the one the menus show.
    QList<QKeySequence> keys;
    if (const QString own = ShortcutTextOf(text); !own.isEmpty())
        keys << QKeySequence(own, QKeySequence::PortableText);
    for (const auto& [command, key] : kStandardKeys)
        if (command == id)
            keys << QKeySequence(QString::fromLatin1(key), QKeySequence::PortableText);
    action->setShortcuts(keys);
    action->setCheckable(kCheckCommands.count(id) != 0);
    connect(action, &QAction::triggered, this, [this, id] { m_router.OnCommand(id); });
    m_actions.emplace(id, action);
    return action;
}

QAction* CCommandTable::NewAction(uint32_t id, const QString& text, QObject* parent) const
{
    auto* action = new QAction(text, parent);
    action->setObjectName(QStringLiteral("command-%1").arg(id));
    action->setData(id);
    // Commands with a toolbar button show its picture beside their menu entries too.
    action->setIcon(CIconSet::CommandIcon(id));
    // String <id> holds the status-line prompt, then after a line break the tool tip.
    const QString prompt = LoadString(id);
    const qsizetype nl = prompt.indexOf(u'\n');
    action->setStatusTip(nl < 0 ? prompt : prompt.left(nl));
    const QString plainText = text.left(text.indexOf(u'\t') < 0 ? text.size() : text.indexOf(u'\t'));
    action->setToolTip(nl < 0 ? QString(plainText).remove(u'&') : prompt.mid(nl + 1));
    action->setEnabled(false); // until the router says otherwise
    return action;
}

QAction* CCommandTable::EntryAction(const TMenuLine& line, QMenu& menu)
{
    QAction* shared = Action(line.id);
    if (line.id == kFirstRecentFile)
        return shared; // its text follows the recent-file list
    const QString key = ShortcutTextOf(line.text);
    if (shared && !line.plain && shared->text() == MenuTextOf(line.text) &&
        (key.isEmpty() || shared->shortcut() == QKeySequence(key, QKeySequence::PortableText)))
        return shared;
    // The key after "\t" is shown by the menu but not bound: the command's own action holds it.
    QAction* action = NewAction(line.id, QString::fromUtf8(line.text), &menu);
    action->setCheckable(!line.plain && kCheckCommands.count(line.id) != 0);
    const uint32_t id = line.id;
    if (line.plain)
        connect(action, &QAction::triggered, this, [this, id] { RunKeepingDropDowns(id); });
    else
        connect(action, &QAction::triggered, this, [this, id] { m_router.OnCommand(id); });
    return action;
}

void CCommandTable::RunKeepingDropDowns(uint32_t id)
{
    CAppProfile& profile = GetAppFacade().GetAppProfile();
    std::array<int32_t, CAppProfile::kDropDownSlotCount> kept{};
    for (int slot = 0; slot < CAppProfile::kDropDownSlotCount; ++slot)
        kept[slot] = profile.GetDropDownCommand(slot);
    m_router.OnCommand(id);
    for (int slot = 0; slot < CAppProfile::kDropDownSlotCount; ++slot)
        if (profile.GetDropDownCommand(slot) != kept[slot])
            profile.SetDropDownCommand(slot, kept[slot]);
}

QAction* CCommandTable::ToolbarAction(uint32_t id, const QString& tip)
{
    if (QAction* existing = Action(id))
        return existing;
    return MakeAction(id, tip.toUtf8().constData());
}

QAction* CCommandTable::Action(uint32_t id) const
{
    const auto it = m_actions.find(id);
    return it == m_actions.end() ? nullptr : it->second;
}

QMenu* CCommandTable::BuildPopup(const std::vector<TMenuLine>& table, std::size_t& index, int depth,
                                 const QString& title)
{
    auto* menu = new QMenu(title);
    connect(menu, &QMenu::aboutToShow, this, [this, menu] { UpdateMenu(*menu); });
    while (index < table.size() && table[index].depth == depth) {
        const TMenuLine& line = table[index++];
        if (line.id != 0) {
            menu->addAction(EntryAction(line, *menu));
            if (line.id == kFirstRecentFile)
                for (int i = 1; i < kRecentFileCount; ++i)
                    menu->addAction(Action(kFirstRecentFile + i));
        } else if (!line.text) {
            menu->addSeparator();
        } else {
            QMenu* sub = BuildPopup(table, index, depth + 1, QString::fromUtf8(line.text));
            sub->setParent(menu, sub->windowFlags());
            menu->addMenu(sub);
        }
    }
    return menu;
}

void CCommandTable::FillMenuBar(QMenuBar& bar)
{
    std::size_t index = 0;
    while (index < kMainMenu.size()) {
        const TMenuLine& title = kMainMenu[index++];
        QMenu* popup = BuildPopup(kMainMenu, index, 1, QString::fromUtf8(title.text));
        popup->setParent(&bar, popup->windowFlags());
        popup->setObjectName(QStringLiteral("menu-") + MenuTextOf(title.text).remove(u'&'));
        bar.addMenu(popup);
    }
    SetRecentFiles(m_recentFileSource ? m_recentFileSource() : QStringList());
}

QMenu* CCommandTable::ShortcutPopup(EShortcutPopup popup)
{
    if (!m_shortcutPopups[popup]) {
        std::size_t index = 0;
        for (int found = -1; index < kShortcutMenu.size(); ++index)
            if (kShortcutMenu[index].depth == 0 && ++found == popup)
                break;
        const TMenuLine& title = kShortcutMenu[index++];
        m_shortcutPopups[popup] = BuildPopup(kShortcutMenu, index, 1, QString::fromUtf8(title.text));
        m_ownedMenus.push_back(m_shortcutPopups[popup]);
    }
    return m_shortcutPopups[popup];
}

void CCommandTable::LoadShortcutMenu()
{
    for (int popup = 0; popup < kShortcutPopupCount; ++popup)
        if (popup != kSelectPowerType)
            ShortcutPopup(static_cast<EShortcutPopup>(popup));
}

void CCommandTable::UpdateMenu(QMenu& menu)
{
    if (m_recentFileSource && menu.actions().contains(Action(kFirstRecentFile)))
        SetRecentFiles(m_recentFileSource());
    for (QAction* action : menu.actions()) {
        const uint32_t id = action->data().toUInt();
        if (id == 0)
            continue;
        const TCommandState state = m_router.GetState(id);
        action->setEnabled(state.enabled);
        if (action->isCheckable())
            action->setChecked(state.checked);
    }
}

void CCommandTable::UpdateActions()
{
    for (const auto& [id, action] : m_actions) {
        const TCommandState state = m_router.GetState(id);
        action->setEnabled(state.enabled);
        if (action->isCheckable())
            action->setChecked(state.checked);
    }
}

void CCommandTable::SetRecentFiles(const QStringList& paths)
{
    // Without recent files the first entry stays as a disabled "Recent File" line.
    for (int i = 0; i < kRecentFileCount; ++i) {
        QAction* action = Action(kFirstRecentFile + i);
        if (i < paths.size()) {
            action->setText(QStringLiteral("&%1 %2").arg(i + 1).arg(QDir::toNativeSeparators(paths.at(i))));
            action->setVisible(true);
        } else {
            action->setText(i == 0 ? QStringLiteral("Re&cent File") : QString());
            action->setVisible(i == 0);
        }
    }
}

void CCommandTable::SetRecentFileSource(std::function<QStringList()> source)
{
    m_recentFileSource = std::move(source);
    SetRecentFiles(m_recentFileSource ? m_recentFileSource() : QStringList());
}

void CCommandTable::AddShortcutsTo(QWidget& window)
{
    for (const auto& [id, action] : m_actions)
        if (!action->shortcut().isEmpty())
            window.addAction(action);
}
