/*
 * Holds the main menu, the shortcut popups and the accelerator keys as static tables and builds
 * the Qt actions and menus from them. The constructor makes shared actions, kept by command id in
 * m_actions, and BuildPopup lays these out, giving a menu an action of its own where a line
 * differs. A triggered action sends its id to the router, and enabled and checked states come back
 * from the router when a menu is about to show or when UpdateActions runs. The shared actions must
 * exist before the menus are built, since BuildPopup looks them up; the constructor sees to that.
 */
#include "app/CommandTable.h"

#include "foundation/AppFacade.h"
#include "foundation/AppProfile.h"
#include "foundation/CommandRouter.h"
#include "foundation/ui/IconSet.h"
#include "platform/CommandIds.h"
#include "platform/StringIds.h"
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
    {1, ID_FILE_NEW, "&New\tCtrl+N"},
    {1, ID_FILE_OPEN, "&Open...\tCtrl+O"},
    {1, ID_FILE_SAVE, "&Save\tCtrl+S"},
    {1, ID_FILE_SAVE_AS, "Save &As..."},
    {1, 0, nullptr},
    {1, ID_FILE_PROPERTIES, "Pr&operties..."},
    {1, ID_FILE_REPORT_FILE, "&Report File..."},
    {1, 0, "&Import"},
    {2, ID_FILE_IMPORT_STL, "&STL File..."},
    {2, ID_FILE_IMPORT_STEP, "STE&P File..."},
    {2, ID_FILE_IMPORT_DXF, "&DXF File..."},
    {2, ID_FILE_IMPORT_HVAC, "&HVAC Model..."},
    {2, ID_FILE_IMPORT_BOARD_LAYOUT, "&PCB Layout File..."},
    {2, ID_FILE_IMPORT_IDF, "&IDF File..."},
    {2, ID_FILE_IMPORT_RACK_DATA, "&Rack Data"},
    {1, 0, "&Export"},
    {2, ID_FILE_EXPORT_STL, "&STL File..."},
    {2, ID_FILE_EXPORT_STEP, "STE&P File..."},
    {2, ID_FILE_EXPORT_IDF, "&IDF File..."},
    {1, 0, nullptr},
    {1, ID_FILE_PRINT_SETUP, "P&rint Setup..."},
    {1, 0, nullptr},
    {1, ID_FILE_MRU_1, "Re&cent File"},
    {1, 0, nullptr},
    {1, ID_APP_EXIT, "E&xit"},
    {0, 0, "&Edit"},
    {1, ID_EDIT_UNDO, "&Undo\tCtrl+Z"},
    {1, ID_EDIT_REDO, "&Redo\tCtrl+Y"},
    {1, 0, nullptr},
    {1, ID_EDIT_CUT, "Cu&t\tCtrl+X"},
    {1, ID_EDIT_COPY, "&Copy\tCtrl+C"},
    {1, ID_EDIT_PASTE, "&Paste\tCtrl+V"},
    {1, ID_EDIT_DELETE, "&Delete\tDelete"},
    {1, 0, nullptr},
    {1, ID_EDIT_FIND_OBJECT, "&Find Object..."},
    // Every create command, as plain entries: no check marks, and the toolbars' drop-downs keep
    // the command they remember.
    {0, 0, "&Insert"},
    {1, ID_INSERT_NEW_OBJECT, "&New Object", true},
    {1, 0, nullptr},
    {1, 0, "&Components"},
    {2, ID_INSERT_SOLID_BLOCK, "&Solid Block", true},
    {2, ID_INSERT_CYLINDER, "C&ylinder", true},
    {2, ID_INSERT_POROUS_VOLUME_RESISTANCE, "Porous &Volume Resistance", true},
    {2, ID_INSERT_PLANAR_POROUS_RESISTANCE, "Planar Porous &Resistance", true},
    {2, ID_INSERT_3D_HEAT_SOURCE, "&3D Heat Source", true},
    {2, ID_INSERT_2D_HEAT_SOURCE, "&2D Heat Source", true},
    {2, ID_INSERT_PLATE, "&Plate", true},
    {2, ID_INSERT_BAFFLE, "&Baffle", true},
    {2, ID_INSERT_FLOW_SOURCE, "&Flow Source", true},
    {2, ID_INSERT_GAUGE, "&Gauge", true},
    {2, ID_INSERT_MONITOR_PROBE, "&Monitor Probe", true},
    {2, ID_INSERT_CUTOUT, "C&utout", true},
    {2, ID_INSERT_COOLING_PIPE, "Cooling P&ipe", true},
    {2, ID_INSERT_HEAT_PIPE, "&Heat Pipe", true},
    {2, ID_INSERT_COLD_PLATE, "C&old Plate", true},
    {2, ID_INSERT_THERMOELECTRIC_COOLER, "&Thermoelectric Cooler", true},
    {2, ID_INSERT_FLUID_REGION, "Fluid Regi&on", true},
    {2, ID_INSERT_SUBMODEL, "Sub&model", true},
    {2, 0, nullptr},
    {2, ID_INSERT_ROOM_VENTILATION_DUCT, "Room Ventilation &Duct", true},
    {2, ID_INSERT_ROOM_VENT, "Room V&ent", true},
    {2, ID_INSERT_ROOM_OPEN, "Room Op&en", true},
    {2, ID_INSERT_ROOM_WALL_PATCH, "Room &Wall Patch", true},
    {2, 0, nullptr},
    {2, ID_INSERT_COMPONENTS_ARRAY, "Components &Array", true},
    {2, ID_INSERT_OBJECTS_ARRAY, "Ob&jects Array", true},
    {2, ID_INSERT_GRID_ZONE, "&Grid Zone", true},
    {2, ID_INSERT_HTC_GRID_ZONE, "HT&C Grid Zone", true},
    {1, 0, "&Heat Sinks"},
    {2, ID_INSERT_PLATE_FIN_HEAT_SINK, "&Plate Fin", true},
    {2, ID_INSERT_PIN_FIN_HEAT_SINK, "P&in Fin", true},
    {2, ID_INSERT_RADIAL_HEAT_SINK, "&Radial", true},
    {1, 0, "&Fans"},
    {2, ID_INSERT_AXIAL_FAN, "&Axial Fan", true},
    {2, ID_INSERT_BLOWER_FAN, "&Blower Fan", true},
    {2, ID_INSERT_CROSS_FLOW_FAN, "&Cross-Flow Fan", true},
    {2, ID_INSERT_FLOW_SOURCE, "&Flow Source", true},
    {1, 0, "&Packages"},
    {2, ID_INSERT_IC_PACKAGE, "&IC Package", true},
    {2, ID_INSERT_RESISTOR_MODEL, "&Resistor Model", true},
    {2, ID_INSERT_DIP, "&DIP", true},
    {2, ID_INSERT_BGA, "&BGA", true},
    {2, ID_INSERT_QFP, "&QFP", true},
    {2, ID_INSERT_LED, "&LED", true},
    {1, 0, "&Boards"},
    {2, ID_INSERT_LAYERED_BOARD, "&Layered Board", true},
    {2, ID_INSERT_BOARD_IC_PACKAGE, "&IC Package", true},
    {2, ID_INSERT_CONTACT_RESISTANCE, "Contact &Resistance", true},
    {2, ID_INSERT_ATTACH_THERMAL_VIA, "Attach Thermal &Via", true},
    {2, ID_INSERT_CHANGE_SIDE, "Change &Side", true},
    {2, 0, nullptr},
    {2, ID_INSERT_PARAMETRIC_PCB, "P&arametric PCB", true},
    {1, 0, "&Data Centre"},
    {2, ID_INSERT_CRAC, "&CRAC", true},
    {2, ID_INSERT_COOLING_DEVICE, "Cooling &Device", true},
    {2, ID_INSERT_RACK, "&Rack", true},
    {2, ID_INSERT_TILE, "&Tile", true},
    {1, 0, "&Shapes"},
    {2, ID_INSERT_PRISM, "&Prism", true},
    {2, ID_INSERT_PYRAMID, "Pyra&mid", true},
    {2, ID_INSERT_TETRAHEDRON, "&Tetrahedron", true},
    {2, ID_INSERT_CAP, "&Cap", true},
    {2, ID_INSERT_INCLINED_BLOCK, "&Inclined Block", true},
    {2, ID_INSERT_HOLLOW_BOX, "&Hollow Box", true},
    {2, 0, nullptr},
    {2, ID_CONSTRUCT_BLOCK_WITH_HOLE, "Block with H&ole...", true},
    {2, ID_CONSTRUCT_CYLINDER_CUTOUT, "Cylinder C&utout...", true},
    {2, ID_CONSTRUCT_CYLINDER_SECTOR, "Cylinder &Sector...", true},
    {2, ID_CONSTRUCT_HOLLOW_CYLINDER, "Hollow C&ylinder...", true},
    {2, ID_CONSTRUCT_INCLINED_BLOCK, "I&nclined Block...", true},
    {0, 0, "&Room"},
    {1, ID_ROOM_GLOBAL_CONDITIONS, "&Global Conditions..."},
    {1, ID_ROOM_MODEL_CHECK, "Mo&del Check..."},
    {1, ID_ROOM_ENCLOSURE_PROPERTIES, "&Enclosure Properties..."},
    {1, ID_ROOM_SETTINGS, "&Room Settings..."},
    {0, 0, "&View"},
    {1, 0, "&Panel"},
    {2, ID_VIEW_FRONT, "&Front (XY)"},
    {2, ID_VIEW_REAR, "&Rear (XY)"},
    {2, ID_VIEW_TOP, "&Top (XZ)"},
    {2, ID_VIEW_BOTTOM, "&Bottom (XZ)"},
    {2, ID_VIEW_RIGHT, "R&ight (ZY)"},
    {2, ID_VIEW_LEFT, "&Left (ZY)"},
    {2, ID_VIEW_PERSPECTIVE, "&Perspective"},
    {2, 0, nullptr},
    {2, ID_VIEW_CONFIGURE_PANELS, "&Configure Panels..."},
    {1, ID_VIEW_MAXIMIZE, "&Maximize View\tW"},
    {1, ID_VIEW_PREVIOUS, "Pr&evious (Alt+LeftArrow)\tAlt+Left"},
    {1, ID_VIEW_NEXT, "&Next (Alt+RightArrow)\tAlt+Right"},
    {1, 0, nullptr},
    {1, ID_VIEW_OBJECTS_MANAGER, "Ob&jects Manager\tB"},
    {1, ID_VIEW_CONTROL_BAR, "C&ontrol Bar\tC"},
    {1, ID_VIEW_STATUS_BAR, "&Status Bar"},
    {1, ID_VIEW_TOOLBARS, "&Toolbars..."},
    {1, ID_VIEW_CONVERGENCE_MONITOR, "Con&vergence Monitor\tM"},
    {1, 0, nullptr},
    {1, ID_VIEW_RULERS, "R&ulers"},
    {1, ID_VIEW_SCROLLBARS, "Scro&llbars"},
    {1, ID_VIEW_SHOW_ANCHOR_LINES, "Show Anchor Lines"},
    {1, ID_VIEW_SHOW_SNAP_GRID, "Sho&w Snap Grid"},
    {1, ID_VIEW_SNAP_TO_ANCHOR_LINES, "Snap To Anchor Lines\tF10"},
    {1, ID_VIEW_SNAP_TO_GRID, "Sna&p To Grid"},
    {1, 0, nullptr},
    {1, ID_VIEW_ADD_SECOND_WINDOW, "A&dd Second Window"},
    {0, 0, "&Tools"},
    {1, ID_TOOLS_OPTIONS, "&Options..."},
    {1, ID_TOOLS_UNITS_SETUP, "&Units Setup..."},
    {1, 0, nullptr},
    {1, ID_TOOLS_MATERIALS, "&Materials..."},
    {1, ID_TOOLS_PCB_COMPONENTS_LIBRARY, "&PCB Components Library..."},
    {1, ID_TOOLS_IC_PACKAGES_LIBRARY, "&IC Packages Library..."},
    {1, ID_TOOLS_LIBRARY, "&Library..."},
    {1, 0, nullptr},
    {1, ID_PAINT_SELECT_COLOR, "Select &Color..."},
    {1, ID_PAINT_SELECT_TEXTURE, "Select &Texture..."},
    {1, 0, nullptr},
    {1, ID_TOOLS_CALCULATOR, "Start Tarvolin"},
    {1, ID_TOOLS_OPTIMIZATION_PARAMETERS, "Optimization Param&eters..."},
    {1, ID_TOOLS_OPTIMIZATION, "Optimi&zation Study..."},
    {1, ID_TOOLS_PARAMETRIZATION, "P&arametrization..."},
    {0, 0, "&Solve"},
    {1, ID_SOLVE_SETTINGS, "S&ettings..."},
    {1, 0, "&Start"},
    {2, ID_SOLVE_START, "&Start"},
    {2, ID_SOLVE_START_X64, "Start &x64"},
    {1, 0, "&Restart"},
    {2, ID_SOLVE_RESTART, "&Restart"},
    {2, ID_SOLVE_RESTART_X64, "Restart &x64"},
    {1, 0, nullptr},
    {1, ID_SOLVE_BATCH_PROCESSING, "&Batch Processing..."},
    {1, ID_SOLVE_SERVERS, "Ser&vers..."},
    {0, 0, "&Help"},
    {1, ID_HELP_TOPICS, "&Help Topics"},
    {1, ID_HELP_TIP_OF_THE_DAY, "Ti&p of the Day..."},
    {1, 0, nullptr},
    {1, ID_HELP_CHECK_FOR_UPDATES, "Check for &Updates"},
    {1, ID_HELP_SUPPORT, "&Support"},
    {1, 0, nullptr},
    {1, ID_APP_ABOUT, "&About FernixDC..."},
};

// Commands reached by keys alone (accelerator table 100).
const std::vector<TMenuLine> kAccelerators = {
    {0, ID_INTERNAL_SETTINGS, "Internal Settings\tCtrl+Shift+I"},
    {0, ID_WRITE_SOLVER_INPUTS, "\tCtrl+Shift+F"}, // writes the solver input files; no menu lists it
    {0, ID_NOTHING, "\tAlt+Z"},
    {0, ID_TRANSFORM_LOCAL_TRIAD, "Transform &Local Triad\tCtrl+T"}, // on no menu: its key is its way in
    {0, ID_HELP, "Help\tF1"},
    {0, ID_CONTEXT_HELP, "Context Help\tShift+F1"},
};

// Keys users know from other programs, bound beside the keys the menus show; none of them is
// another command's.
const std::vector<std::pair<uint32_t, const char*>> kStandardKeys = {
    {ID_FILE_SAVE_AS, "Ctrl+Shift+S"}, // Save As
    {ID_EDIT_REDO, "Ctrl+Shift+Z"},    // Redo
    {ID_EDIT_FIND_OBJECT, "Ctrl+F"},   // Find Object
    {ID_APP_EXIT, "Ctrl+Q"},           // Exit
};

// Menu 111: one popup title a depth-0 line, in popup order.
const std::vector<TMenuLine> kShortcutMenu = {
    {0, 0, "Design shortcuts"},
    {1, ID_OBJECT_PROPERTIES, "Prop&erties..."},
    {1, ID_OBJECT_COLOR, "Pa&inting..."},
    {1, ID_OBJECT_NOTES, "&Notes..."},
    {1, 0, nullptr},
    {1, ID_OBJECT_DISABLE, "D&isable"},
    {1, ID_OBJECT_HIDE, "&Hide"},
    {1, 0, nullptr},
    {1, ID_EDIT_CUT, "Cu&t\tCtrl+X"},
    {1, ID_EDIT_COPY, "&Copy\tCtrl+C"},
    {1, ID_EDIT_PASTE, "&Paste\tCtrl+V"},
    {1, ID_EDIT_DELETE, "&Delete\tDelete"},
    {0, 0, "Grid shortcuts"},
    {1, ID_GRID_CLEAR, "Clea&r"},
    {1, ID_GRID_CHECK, "C&heck"},
    {1, ID_GRID_SMOOTH, "Smooth"},
    {1, ID_GRID_REFINE, "Refine"},
    {1, ID_GRID_DEFAULT, "De&fault"},
    {1, 0, nullptr},
    {1, ID_GRID_SETTINGS, "Settings..."},
    {0, 0, "View caption"},
    {1, ID_VIEW_MAXIMIZE, "&Maximized\tW"},
    {1, 0, nullptr},
    {1, ID_VIEW_FRONT, "&Front (XY)"},
    {1, ID_VIEW_REAR, "&Rear (XY)"},
    {1, ID_VIEW_TOP, "&Top (XZ)"},
    {1, ID_VIEW_BOTTOM, "&Bottom (XZ)"},
    {1, ID_VIEW_RIGHT, "R&ight (ZY)"},
    {1, ID_VIEW_LEFT, "&Left (ZY)"},
    {1, ID_VIEW_PERSPECTIVE, "&Perspective"},
    {1, ID_VIEW_CONFIGURE_PANELS, "M&ore..."},
    {1, 0, nullptr},
    {1, ID_VIEW_PREVIOUS, "Pr&evious (Alt+LeftArrow)"},
    {1, ID_VIEW_NEXT, "&Next (Alt+RightArrow)"},
    {0, 0, "Select Heat Sink"},
    {1, ID_INSERT_PLATE_FIN_HEAT_SINK, "&Plate Fin"},
    {1, ID_INSERT_PIN_FIN_HEAT_SINK, "P&in Fin"},
    {1, ID_INSERT_RADIAL_HEAT_SINK, "&Radial"},
    {0, 0, "Select Heat Sink (PCB)"},
    {1, ID_INSERT_PLATE_FIN_HEAT_SINK, "&Plate Fin"},
    {1, ID_INSERT_PIN_FIN_HEAT_SINK, "P&in Fin"},
    {0, 0, "Select Fan"},
    {1, ID_INSERT_AXIAL_FAN, "&Axial Fan"},
    {1, ID_INSERT_BLOWER_FAN, "&Blower Fan"},
    {1, ID_INSERT_CROSS_FLOW_FAN, "&Cross-Flow Fan"},
    {1, ID_INSERT_FLOW_SOURCE, "&Flow Source"},
    {0, 0, "Select Grid Block"},
    {1, ID_INSERT_GRID_ZONE, "&Grid Zone"},
    {0, 0, "Select ComplexGeom"},
    {1, ID_INSERT_PRISM, "&Prism"},
    {1, ID_INSERT_PYRAMID, "Pyra&mid"},
    {1, ID_INSERT_TETRAHEDRON, "&Tetrahedron"},
    {1, ID_INSERT_INCLINED_BLOCK, "&Inclined Block"},
    {1, ID_INSERT_CAP, "&Cap"},
    {0, 0, "STL Help"},
    {1, 33003, "&About..."},
    {0, 0, "STL Import"},
    {1, 33004, "&Optimize for Speed"},
    {1, 33005, "Optimize for &Size"},
    {0, 0, "S.Object"},
    {1, ID_SELECTED_PROPERTIES, "&Properties..."},
    {1, ID_SELECTED_SIZE, "&Size..."},
    {1, ID_SELECTED_COLOR, "P&ainting..."},
    {1, ID_SELECTED_MOVE, "&Move..."},
    {1, ID_SELECTED_DISABLE, "&Disable..."},
    {1, ID_SELECTED_DELETE, "D&elete..."},
    {0, 0, "Select Baffle"},
    {1, ID_INSERT_BAFFLE, "&Baffle"},
    {1, ID_INSERT_THIN_BAFFLE, "&Thin Baffle"},
    {0, 0, "Select IC Package"},
    {1, ID_INSERT_RESISTOR_MODEL, "&Resistor Model"},
    {1, ID_INSERT_DIP, "&DIP"},
    {1, ID_INSERT_BGA, "&BGA"},
    {1, ID_INSERT_QFP, "&QFP"},
    {0, 0, "Select Quandrel"},
    {1, ID_QUANDREL, "&Quandrel"},
    {1, ID_QUANDREL_X64, "Quandrel &x64"},
    {0, 0, "Select Solver"},
    {1, ID_SOLVE_START, "&Solver"},
    {1, ID_SOLVE_START_X64, "Solver &x64"},
    {0, 0, "Select Restart Solver"},
    {1, ID_SOLVE_RESTART, "&Solver"},
    {1, ID_SOLVE_RESTART_X64, "Solver &x64"},
    {0, 0, "Select Power Type"},
    {1, ID_POWER_CONSTANT, "Constant"},
    {1, ID_POWER_TEMPERATURE_DEPENDENT, "T-&Dep"},
    {1, ID_POWER_TRANSIENT, "&Transient"},
    {1, ID_POWER_JOULE, "&Joule Heating"},
    {0, 0, "Select Measure Tool"},
    {1, ID_MEASURE_DISTANCE, "Distance &Measure\tCtrl+M"},
    {1, ID_MEASURE_DISTANCE_TOOLKIT, "Distance &Toolkit\tCtrl+D"},
    {1, ID_MEASURE_SET_REFERENCE_POINT, "Set &Reference Point"},
};

// Commands whose state includes a check mark.
const std::set<uint32_t> kCheckCommands = {
    ID_VIEW_MAXIMIZE, ID_VIEW_OBJECTS_MANAGER, ID_VIEW_CONTROL_BAR, ID_VIEW_STATUS_BAR, ID_VIEW_RULERS, ID_VIEW_SCROLLBARS, ID_VIEW_SHOW_ANCHOR_LINES, ID_VIEW_SHOW_SNAP_GRID, ID_VIEW_SNAP_TO_ANCHOR_LINES, ID_VIEW_SNAP_TO_GRID, ID_VIEW_CONVERGENCE_MONITOR, ID_OBJECT_DISABLE, ID_OBJECT_HIDE,
    ID_VIEW_FRONT, ID_VIEW_REAR, ID_VIEW_TOP, ID_VIEW_BOTTOM, ID_VIEW_RIGHT, ID_VIEW_LEFT, ID_VIEW_PERSPECTIVE, ID_INSERT_PLATE_FIN_HEAT_SINK, ID_INSERT_PIN_FIN_HEAT_SINK, ID_INSERT_RADIAL_HEAT_SINK, ID_INSERT_AXIAL_FAN, ID_INSERT_CROSS_FLOW_FAN, ID_INSERT_BLOWER_FAN,
    ID_INSERT_FLOW_SOURCE, ID_INSERT_GRID_ZONE, ID_INSERT_PRISM, ID_INSERT_CAP, ID_INSERT_PYRAMID, ID_INSERT_TETRAHEDRON, ID_INSERT_INCLINED_BLOCK, 33004, 33005, ID_INSERT_BAFFLE, ID_INSERT_THIN_BAFFLE, ID_INSERT_RESISTOR_MODEL, ID_INSERT_DIP,
    ID_INSERT_BGA, ID_INSERT_QFP, ID_QUANDREL, ID_QUANDREL_X64, ID_SOLVE_START, ID_SOLVE_START_X64, ID_SOLVE_RESTART, ID_SOLVE_RESTART_X64, ID_POWER_CONSTANT, ID_POWER_TEMPERATURE_DEPENDENT, ID_POWER_TRANSIENT, ID_POWER_JOULE, ID_MEASURE_DISTANCE,
    ID_MEASURE_DISTANCE_TOOLKIT, ID_MEASURE_SET_REFERENCE_POINT,
};

} // namespace

// Makes the shared actions before any menu exists. Plain lines are passed over, so a command such
// as ID_INSERT_SOLID_BLOCK, which stands only on a plain line, gets no shared action here;
// ToolbarAction makes it if a toolbar asks.
CCommandTable::CCommandTable(CCommandRouter& router, QObject* parent) : QObject(parent), m_router(router)
{
    // The table order decides the text, as MakeAction keeps the first one: ID_VIEW_MAXIMIZE stands
    // in both menus and its shared action reads "&Maximize View" from kMainMenu, not "&Maximized".
    // ID_INSERT_DIP is plain in kMainMenu, so its text comes from kShortcutMenu.
    for (const std::vector<TMenuLine>* table : {&kMainMenu, &kAccelerators, &kShortcutMenu})
        for (const TMenuLine& line : *table)
            if (line.id != 0 && !line.plain)
                MakeAction(line.id, line.text);
    // kMainMenu names only the first recent-file command, so the other seven are made here with
    // ids counted up from ID_FILE_MRU_1. SetRecentFiles and BuildPopup use all eight without a
    // null check.
    for (int i = 1; i < kRecentFileCount; ++i)
        MakeAction(ID_FILE_MRU_1 + i, "");
}

CCommandTable::~CCommandTable()
{
    // The shortcut popups have no parent widget to delete them. The shared actions are children of
    // this object and go later, in the QObject destructor; a menu's own actions go with their
    // menu.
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

// "&New\tCtrl+N" gives "&New", a text without a tab comes back whole, and "\tAlt+Z" gives an empty
// string.
QString CCommandTable::MenuTextOf(const char* text)
{
    const QString all = QString::fromUtf8(text);
    return all.left(all.indexOf(u'\t') < 0 ? all.size() : all.indexOf(u'\t'));
}

// "&New\tCtrl+N" gives "Ctrl+N"; without a tab the result is empty, which callers read as no key
// of its own.
QString CCommandTable::ShortcutTextOf(const char* text)
{
    const QString all = QString::fromUtf8(text);
    const qsizetype tab = all.indexOf(u'\t');
    return tab < 0 ? QString() : all.mid(tab + 1);
}

// Makes and registers the shared action of a command, or returns the one already there. The menu
// text, keys, check mark and router connection are all set here, so later table lines for the same
// id change nothing on it.
QAction* CCommandTable::MakeAction(uint32_t id, const char* text)
{
    if (QAction* existing = Action(id))
        return existing; // the first table that names an id gives its text
    QAction* action = NewAction(id, MenuTextOf(text), this);
    // The first key is the one the menus show.
    QList<QKeySequence> keys;
    if (const QString own = ShortcutTextOf(text); !own.isEmpty())
        keys << QKeySequence(own, QKeySequence::PortableText);
    // Redo gets Ctrl+Y from its menu text and then Ctrl+Shift+Z. Save As has no key in its text,
    // so Ctrl+Shift+S becomes its first key and the one its menu entry shows.
    for (const auto& [command, key] : kStandardKeys)
        if (command == id)
            keys << QKeySequence(QString::fromLatin1(key), QKeySequence::PortableText);
    action->setShortcuts(keys);
    // The update passes call setChecked only on checkable actions, so a command missing from
    // kCheckCommands never shows a mark, whatever the router reports.
    action->setCheckable(kCheckCommands.count(id) != 0);
    connect(action, &QAction::triggered, this, [this, id] { m_router.OnCommand(id); });
    m_actions.emplace(id, action);
    return action;
}

// Makes an action with its id, icon and tips but neither registers nor connects it; that is left
// to the caller. The id kept as data is what UpdateMenu reads to ask for the state.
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
    // EntryAction passes the text with its key part, so it is cut here. Without a line break in
    // the string, "&Maximized\tW" gives the tool tip "Maximized" and the whole string is the
    // status tip.
    const QString plainText = text.left(text.indexOf(u'\t') < 0 ? text.size() : text.indexOf(u'\t'));
    action->setToolTip(nl < 0 ? QString(plainText).remove(u'&') : prompt.mid(nl + 1));
    action->setEnabled(false); // until the router says otherwise
    return action;
}

// Picks the action for one menu line. The shared action is reused when the line looks the same as
// it; otherwise the menu gets an action of its own, which is not in m_actions and has its state
// set by UpdateMenu as the menu opens.
QAction* CCommandTable::EntryAction(const TMenuLine& line, QMenu& menu)
{
    QAction* shared = Action(line.id);
    if (line.id == ID_FILE_MRU_1)
        return shared; // its text follows the recent-file list
    const QString key = ShortcutTextOf(line.text);
    // A line without a key matches on text alone: "Pr&evious (Alt+LeftArrow)" under "View caption"
    // reuses the main menu's action although that one has a key. "&Maximized\tW" differs in text
    // from "&Maximize View", so it gets its own action.
    if (shared && !line.plain && shared->text() == MenuTextOf(line.text) &&
        (key.isEmpty() || shared->shortcut() == QKeySequence(key, QKeySequence::PortableText)))
        return shared;
    // The key after "\t" is shown by the menu but not bound: the command's own action holds it.
    QAction* action = NewAction(line.id, QString::fromUtf8(line.text), &menu);
    // Plain entries are not checkable, even for commands in kCheckCommands such as
    // ID_INSERT_BAFFLE.
    action->setCheckable(!line.plain && kCheckCommands.count(line.id) != 0);
    const uint32_t id = line.id;
    if (line.plain)
        connect(action, &QAction::triggered, this, [this, id] { RunKeepingDropDowns(id); });
    else
        connect(action, &QAction::triggered, this, [this, id] { m_router.OnCommand(id); });
    return action;
}

// Runs a command and puts back the remembered drop-down commands that it changed. It saves every
// slot, runs the router and compares, so it undoes only changes made before OnCommand returns.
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

// The tip serves as the action's text, and only when the action is new; an existing one keeps its
// table text. MakeAction splits it like a table text, so anything after a tab would be bound as a
// key.
QAction* CCommandTable::ToolbarAction(uint32_t id, const QString& tip)
{
    if (QAction* existing = Action(id))
        return existing;
    return MakeAction(id, tip.toUtf8().constData());
}

// Null is a normal answer for a command found only on plain lines, so EntryAction tests the
// result.
QAction* CCommandTable::Action(uint32_t id) const
{
    const auto it = m_actions.find(id);
    return it == m_actions.end() ? nullptr : it->second;
}

// Builds one popup from the table lines at the given depth, recursing for sub-popups. index is a
// cursor shared with the caller: on return it stands on the first line not used. At "&Import" in
// the File menu the inner call takes the seven depth-2 lines and stops at "&Export", where the
// outer loop goes on.
QMenu* CCommandTable::BuildPopup(const std::vector<TMenuLine>& table, std::size_t& index, int depth,
                                 const QString& title)
{
    // The menu starts without a parent; each caller must give it one or record it for deletion.
    auto* menu = new QMenu(title);
    connect(menu, &QMenu::aboutToShow, this, [this, menu] { UpdateMenu(*menu); });
    // Any other depth ends the popup, so a deeper line has to follow a title line, which is what
    // opens the next level. In kMainMenu a depth-0 line ends the popup of the title before it.
    while (index < table.size() && table[index].depth == depth) {
        const TMenuLine& line = table[index++];
        if (line.id != 0) {
            menu->addAction(EntryAction(line, *menu));
            // The table has a single recent-file line, and the other seven entries are put right
            // after it. They stay in the menu for good; SetRecentFiles shows or hides them.
            if (line.id == ID_FILE_MRU_1)
                for (int i = 1; i < kRecentFileCount; ++i)
                    menu->addAction(Action(ID_FILE_MRU_1 + i));
        } else if (!line.text) {
            menu->addSeparator();
        } else {
            QMenu* sub = BuildPopup(table, index, depth + 1, QString::fromUtf8(line.text));
            // addMenu does not take ownership, so the parent is set by hand. The window flags are
            // passed along because setParent without them would reset the flags that make the menu
            // a popup window.
            sub->setParent(menu, sub->windowFlags());
            menu->addMenu(sub);
        }
    }
    return menu;
}

void CCommandTable::FillMenuBar(QMenuBar& bar)
{
    std::size_t index = 0;
    // Each turn takes one title and lets BuildPopup move index past its lines to the next title.
    // The bar becomes the parent of the popups and so deletes them.
    while (index < kMainMenu.size()) {
        const TMenuLine& title = kMainMenu[index++];
        QMenu* popup = BuildPopup(kMainMenu, index, 1, QString::fromUtf8(title.text));
        popup->setParent(&bar, popup->windowFlags());
        popup->setObjectName(QStringLiteral("menu-") + MenuTextOf(title.text).remove(u'&'));
        bar.addMenu(popup);
    }
    // Sets the entry texts at once, since seven of the actions were made with empty texts. With no
    // source set, the list counts as empty.
    SetRecentFiles(m_recentFileSource ? m_recentFileSource() : QStringList());
}

// Builds a popup on its first request and returns the same one afterwards. The argument must be
// one of the popup positions, not kShortcutPopupCount: with no title to match, the search would
// run off the end of the table.
QMenu* CCommandTable::ShortcutPopup(EShortcutPopup popup)
{
    if (!m_shortcutPopups[popup]) {
        std::size_t index = 0;
        // Counts the depth-0 lines until the wanted one: for kViewCaption (2), found reaches 0 at
        // "Design shortcuts", 1 at "Grid shortcuts" and 2 at "View caption". The enum and the
        // titles in kShortcutMenu must therefore keep the same order.
        for (int found = -1; index < kShortcutMenu.size(); ++index)
            if (kShortcutMenu[index].depth == 0 && ++found == popup)
                break;
        // index moves past the title, since BuildPopup at depth 1 would stop at once on a depth-0
        // line.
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

// Works on the menu's actions rather than on m_actions, so it reaches the menu's own entries as
// well as the shared ones.
void CCommandTable::UpdateMenu(QMenu& menu)
{
    if (m_recentFileSource && menu.actions().contains(Action(ID_FILE_MRU_1)))
        SetRecentFiles(m_recentFileSource());
    for (QAction* action : menu.actions()) {
        const uint32_t id = action->data().toUInt();
        // Separators and sub-popup entries carry no id, so their data reads as 0. A sub-popup
        // updates itself when it opens.
        if (id == 0)
            continue;
        const TCommandState state = m_router.GetState(id);
        action->setEnabled(state.enabled);
        if (action->isCheckable())
            action->setChecked(state.checked);
    }
}

// Covers the shared actions only, toolbar ones included; entries that belong to a menu are brought
// up to date by UpdateMenu when that menu opens.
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
        // With three paths, entries 0 to 2 read "&1 ..." to "&3 ..." and entries 3 to 7 are
        // emptied and hidden. Paths beyond the eighth are ignored.
        QAction* action = Action(ID_FILE_MRU_1 + i);
        if (i < paths.size()) {
            // The path is filled in last, so a "%1" inside it is not taken for a place marker.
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

// A Qt shortcut fires only for an action attached to a widget, and this is the way in for commands
// on no menu, such as ID_WRITE_SOLVER_INPUTS. It covers the actions that exist at the time of the
// call; one made later by ToolbarAction is not added.
void CCommandTable::AddShortcutsTo(QWidget& window)
{
    for (const auto& [id, action] : m_actions)
        if (!action->shortcut().isEmpty())
            window.addAction(action);
}
