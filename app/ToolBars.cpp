/*
 * Holds the tables of the frame's six toolbars, turns them into docked bars, and packs their
 * arrangement into one byte array and back. CreateFrameToolBars constructs a bar for each table
 * row, fills it with OnReset and docks it; the frame is the parent and owns the bars. Position is
 * the shared key: the tables, the choice of the painting class, the docking enum and the saved
 * button entries rely on the same order. The bars must exist before RestoreFrameState runs, since
 * it applies the saved buttons to them.
 */
#include "app/ToolBars.h"

#include "app/AppObj.h"
#include "app/CommandTable.h"
#include "dialogs/PaintingCombo.h"
#include "platform/CommandIds.h"
#include "platform/StringIds.h"

#include <QtCore/QDataStream>
#include <QtCore/QIODevice>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QWidgetAction>

namespace {

// Leads each saved state. RestoreFrameState refuses bytes that begin with another value, so a
// change to the layout written by SaveFrameState needs a new one.
constexpr uint32_t kStateMagic = 0x46465331; // "FFS1"

// Rows are positional: control id, resource id, title id, wrap, then the buttons, hidden, removed
// and menu button lists. The last three name commands of the row's own buttons. In the edit row,
// ID_OBJECT_NOTES is listed but starts hidden, ID_RESISTOR_CONVERSION is listed but gets no
// button, and ID_DROPDOWN_MEASURE becomes a menu button. Inserting or reordering rows shifts the
// indices used below and the meaning of states already saved.
const std::array<TToolBarResource, 6> kResources = {{
    {59392, 100, 401, true,
     {{ID_FILE_NEW, "New"}, {ID_FILE_OPEN, "Open"}, {ID_FILE_SAVE, "Save"}, {0, nullptr}, {ID_COMPONENTS_MODE, "Components Mode"},
      {ID_PACKAGE_MODE, "Build Mode"}, {ID_GRID_MODE, "Grid Mode"}, {0, nullptr}, {ID_VIEW_OBJECTS_MANAGER, "Objects Manager"},
      {ID_VIEW_CONTROL_BAR, "Control Bar"}, {0, nullptr}, {ID_ROOM_MODEL_CHECK, "Model Check"}, {0, nullptr}, {ID_SOLVE_START_BUTTON, "Start Solver"},
      {ID_SOLVE_RESTART_BUTTON, "Restart Solver"}, {ID_SOLVE_STOP, "Stop Solver"}, {ID_SOLVE_YIELD, "Slow down Solver"},
      {ID_SOLVE_OUTPUT_PLOT, "Output Plot File"}, {0, nullptr}, {ID_VIEW_CONVERGENCE_MONITOR, "Monitor"}, {ID_TOOLS_POST_PROCESSOR, "Quandrel"}, {ID_TOOLS_CALCULATOR, "Tarvolin"},
      {ID_TOOLS_OPTIMIZATION, "Tundrex"}, {ID_TOOLS_MATERIALS, "Materials"}, {0, nullptr}, {ID_HELP_TOPICS, "Help Topics"}},
     {ID_COMPONENTS_MODE, ID_VIEW_CONTROL_BAR, ID_TOOLS_CALCULATOR, ID_TOOLS_OPTIMIZATION, ID_TOOLS_MATERIALS},
     {},
     {{ID_TOOLS_POST_PROCESSOR, CCommandTable::kSelectQuandrel}, {ID_SOLVE_START_BUTTON, CCommandTable::kSelectSolver},
      {ID_SOLVE_RESTART_BUTTON, CCommandTable::kSelectRestartSolver}}},
    {59429, 303, 652, false,
     {{ID_PAINT_LAST_USED, "Last used colors/textures"}, {ID_PAINT_SELECT_COLOR, "Select color"}, {ID_PAINT_SELECT_TEXTURE, "Select texture"}, {0, nullptr},
      {ID_PAINT_APPLY_TO_FACE, "Apply to face"}, {ID_PAINT_APPLY_TO_OBJECT, "Apply to whole object"}, {0, nullptr}, {ID_PAINT, "Paint"},
      {ID_PAINT_ROTATE_TEXTURE, "Rotate texture on face"}, {ID_PAINT_PICK, "Pick color/texture"}},
     {},
     {},
     {}},
    {59428, 105, 404, true,
     {{ID_VIEW_SELECT, "Select"}, {ID_VIEW_PAN_ROTATE, "Pan/Rotate"}, {ID_VIEW_ZOOM, "Zoom"}, {0, nullptr}, {ID_VIEW_RESET, "Reset Views"},
      {ID_UNHIDE_ALL, "Unhide All"}, {0, nullptr}, {ID_VIEW_PREVIOUS, "Previous View (Alt+LeftArrow)"},
      {ID_VIEW_NEXT, "Next View (Alt+RightArrow)"}, {0, nullptr}, {ID_VIEW_WIREFRAME, "Wireframe"}, {ID_VIEW_KIND_COLORS, "Component-type colors"},
      {ID_VIEW_CUSTOM_LOOKS, "Custom colors/textures"}, {0, nullptr}, {ID_VIEW_SHOW_SNAP_GRID, "Show Snap Grid"}, {ID_VIEW_SNAP_TO_GRID, "Snap to Grid"},
      {0, nullptr}, {ID_VIEW_SHOW_ANCHOR_LINES, "Show Anchor Lines"}, {ID_VIEW_SNAP_TO_ANCHOR_LINES, "Snap to Anchor Lines"}},
     {ID_VIEW_SHOW_SNAP_GRID, ID_VIEW_SNAP_TO_GRID},
     {},
     {}},
    {59427, 103, 400, true,
     {{ID_EDIT_UNDO, "Undo"}, {ID_EDIT_REDO, "Redo"}, {0, nullptr}, {ID_EDIT_CUT, "Cut"}, {ID_EDIT_COPY, "Copy"}, {ID_EDIT_PASTE, "Paste"},
      {ID_EDIT_DELETE, "Delete Component"}, {ID_CLONE, "Clone"}, {0, nullptr}, {ID_OBJECT_PROPERTIES, "Object Properties"},
      {ID_SELECTED_PROPERTIES, "Selected Properties"}, {0, nullptr}, {ID_OBJECT_COLOR, "Object Color"}, {ID_SELECTED_COLOR, "Selected Color"},
      {0, nullptr}, {ID_OBJECT_NOTES, "Object Notes"}, {0, nullptr}, {ID_INSERT_NEW_OBJECT, "New Object"}, {0, nullptr},
      {ID_ASSEMBLE, "Assemble"}, {ID_DISASSEMBLE, "Disassemble"}, {ID_CONVERT_TO_COMPLEX_OBJECT, "Convert To Complex Object"},
      {ID_RESISTOR_CONVERSION, "Convert to Resistor Model"}, {ID_RESET_ORIGIN, "Reset Origin"}, {ID_INSERT_OBJECTS_ARRAY, "Objects Array"}, {0, nullptr},
      {ID_UNSELECT_ALL, "Unselect All"}, {ID_ENABLE_ALL, "Enable All"}, {0, nullptr},
      {ID_DROPDOWN_MEASURE, "Measure, Distance Toolkit, or Set Reference Point"}},
     {ID_OBJECT_PROPERTIES, ID_SELECTED_PROPERTIES, ID_OBJECT_COLOR, ID_SELECTED_COLOR, ID_OBJECT_NOTES, ID_INSERT_NEW_OBJECT},
     {ID_RESISTOR_CONVERSION},
     {{ID_DROPDOWN_MEASURE, CCommandTable::kSelectMeasureTool}}},
    {59431, 109, 1440, true,
     {{ID_ALIGN_LEFT, "Align Left"}, {ID_ALIGN_RIGHT, "Align Right"}, {ID_ALIGN_TOP, "Align Top"}, {ID_ALIGN_BOTTOM, "Align Bottom"},
      {ID_ALIGN_VERTICAL_CENTERS, "Align Vertical Centers"}, {ID_ALIGN_HORIZONTAL_CENTERS, "Align Horizontal Centers"}, {ID_EQUISPACE_VERTICALLY, "Equispace Vertically"},
      {ID_EQUISPACE_HORIZONTALLY, "Equispace Horizontally"}},
     {},
     {},
     {}},
    {59432, 1596, 1595, true,
     {{ID_INSERT_CRAC, "CRAC"}, {ID_INSERT_COOLING_DEVICE, "Cooling Device"}, {ID_INSERT_RACK, "Rack"}, {ID_INSERT_TILE, "Tile"}, {0, nullptr},
      {ID_INSERT_SOLID_BLOCK, "Solid Block"}, {ID_INSERT_POROUS_VOLUME_RESISTANCE, "Porous Volume Resistance"}, {ID_INSERT_PRISM, "Prism"}, {ID_INSERT_CYLINDER, "Cylinder"},
      {ID_INSERT_3D_HEAT_SOURCE, "3D Heat Source"}, {0, nullptr}, {ID_INSERT_PLATE, "Plate"}, {ID_INSERT_PLANAR_POROUS_RESISTANCE, "Planar Porous Resistance"},
      {ID_INSERT_AXIAL_FAN, "Axial Fan"}, {ID_INSERT_FLOW_SOURCE, "Flow Source"}, {0, nullptr}, {ID_INSERT_GAUGE, "Gauge"}, {ID_INSERT_MONITOR_PROBE, " Monitor Probe"},
      {ID_INSERT_CUTOUT, "Cutout"}, {0, nullptr}, {ID_INSERT_HOLLOW_BOX, "Hollow Box"}, {ID_INSERT_COMPONENTS_ARRAY, "Components Array"}, {0, nullptr},
      {ID_INSERT_ROOM_VENTILATION_DUCT, "Room Ventilation Duct"}, {ID_INSERT_ROOM_VENT, "Room Vent"}, {ID_INSERT_ROOM_OPEN, "Room Open"}, {ID_INSERT_ROOM_WALL_PATCH, "Room Wall Patch"}},
     {},
     {},
     {}},
}};

} // namespace

// The bar has to be filled by a later OnReset: virtual calls made from the base constructor would
// not reach the MakeReplacement override below.
CToolBarPainting::CToolBarPainting(CAppObj& app, const TToolBarResource& resource, QWidget* parent)
    : CToolBarBase(app, resource, parent)
{
}

// Swaps the last-used command for an action that carries a combo box; other ids go to the base.
QAction* CToolBarPainting::MakeReplacement(uint32_t id, const QString& tip, int image)
{
    if (id != ID_PAINT_LAST_USED)
        return CToolBarBase::MakeReplacement(id, tip, image);
    auto* action = new QWidgetAction(this);
    // Follows the naming scheme of the ordinary buttons, so a lookup by object name finds this
    // action too.
    action->setObjectName(QStringLiteral("command-%1").arg(id));
    action->setData(id);
    action->setToolTip(tip);
    action->setProperty("image", image);
    m_combo = new CComboBoxPainting(m_app, this);
    m_combo->setToolTip(tip);
    // From here on the action owns the combo and deletes it along with itself.
    action->setDefaultWidget(m_combo);
    // Once the action is destroyed the combo is gone too, so the pointer is cleared and GetCombo
    // gives null instead of a dead widget.
    connect(action, &QObject::destroyed, this, [this] { m_combo = nullptr; });
    return action;
}

const std::array<TToolBarResource, 6>& FrameToolBarResources()
{
    return kResources;
}

std::array<CToolBarBase*, 6> CreateFrameToolBars(QMainWindow& frame, CAppObj& app)
{
    std::array<CToolBarBase*, 6> bars{};
    for (std::size_t i = 0; i < kResources.size(); ++i) {
        // Row 1 is the painting table, which needs the subclass for its combo. OnReset comes after
        // construction so that the override is in force.
        bars[i] = i == 1 ? new CToolBarPainting(app, kResources[i], &frame) : new CToolBarBase(app, kResources[i], &frame);
        bars[i]->OnReset();
    }
    // Names the kResources rows by position, so it must change together with the table.
    enum { kMain, kPainting, kView, kEdit, kAlign, kDataCentre };
    // Left to right along the top: main, painting; then on a second row view, edit, align.
    frame.addToolBar(Qt::TopToolBarArea, bars[kMain]);
    frame.addToolBar(Qt::TopToolBarArea, bars[kPainting]);
    // The break starts a new row, so the bars added to the top area after it stand below main and
    // painting.
    frame.addToolBarBreak(Qt::TopToolBarArea);
    frame.addToolBar(Qt::TopToolBarArea, bars[kView]);
    frame.addToolBar(Qt::TopToolBarArea, bars[kEdit]);
    frame.addToolBar(Qt::TopToolBarArea, bars[kAlign]);
    frame.addToolBar(Qt::BottomToolBarArea, bars[kDataCentre]);
    return bars;
}

// Writes the magic, the docking state, then one byte array per bar in array order. A null bar
// writes an empty array, which keeps the later entries in their places.
QByteArray SaveFrameState(QMainWindow& frame, const std::array<CToolBarBase*, 6>& bars)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    // Pinned to the same version as in RestoreFrameState, so a state stays readable when the
    // program runs on a newer Qt.
    out.setVersion(QDataStream::Qt_6_0);
    out << kStateMagic << frame.saveState();
    for (const CToolBarBase* bar : bars)
        out << (bar ? bar->SaveButtons() : QByteArray());
    return bytes;
}

// Reads the whole state into locals before touching a bar, then applies the buttons first and the
// docking last.
bool RestoreFrameState(QMainWindow& frame, const std::array<CToolBarBase*, 6>& bars, const QByteArray& state)
{
    QDataStream in(state);
    in.setVersion(QDataStream::Qt_6_0);
    quint32 magic = 0;
    QByteArray docking;
    in >> magic >> docking;
    std::array<QByteArray, 6> buttons;
    for (QByteArray& one : buttons)
        in >> one;
    // Checked after the last read because a short input shows only in the stream status: a state
    // cut off inside the fourth bar's entry fails here although its magic matched.
    if (in.status() != QDataStream::Ok || magic != kStateMagic)
        return false;
    // An empty entry, as written for a null bar, leaves that bar's buttons as they are.
    for (std::size_t i = 0; i < bars.size(); ++i)
        if (bars[i] && !buttons[i].isEmpty())
            bars[i]->RestoreButtons(buttons[i]);
    return frame.restoreState(docking);
}
