#include "app/ToolBars.h"

#include "app/AppObj.h"
#include "app/CommandTable.h"
#include "dialogs/PaintingCombo.h"

#include <QtCore/QDataStream>
#include <QtCore/QIODevice>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QWidgetAction>

namespace {

constexpr uint32_t kStateMagic = 0x46465331; // "FFS1"
constexpr uint32_t kCmdPaintingCombo = 32935;

const std::array<TToolBarResource, 6> kResources = {{
    {59392, 100, 401, true,
     {{57600, "New"}, {57601, "Open"}, {57603, "Save"}, {0, nullptr}, {32855, "Components Mode"},
      {32857, "Build Mode"}, {32856, "Grid Mode"}, {0, nullptr}, {32904, "Objects Manager"},
      {32896, "Control Bar"}, {0, nullptr}, {32870, "Model Check"}, {0, nullptr}, {32876, "Start Solver"},
      {32873, "Restart Solver"}, {32877, "Stop Solver"}, {32874, "Slow down Solver"},
      {32872, "Output Plot File"}, {0, nullptr}, {32903, "Monitor"}, {32880, "Quandrel"}, {32879, "Tarvolin"},
      {32939, "Tundrex"}, {32882, "Materials"}, {0, nullptr}, {57667, "Help Topics"}},
     {32855, 32896, 32879, 32939, 32882},
     {},
     {{32880, CCommandTable::kSelectQuandrel}, {32876, CCommandTable::kSelectSolver},
      {32873, CCommandTable::kSelectRestartSolver}}},
    {59429, 303, 652, false,
     {{32935, "Last used colors/textures"}, {32936, "Select color"}, {32937, "Select texture"}, {0, nullptr},
      {32929, "Apply to face"}, {32930, "Apply to whole object"}, {0, nullptr}, {32931, "Paint"},
      {32933, "Rotate texture on face"}, {32934, "Pick color/texture"}},
     {},
     {},
     {}},
    {59428, 105, 404, true,
     {{32911, "Select"}, {32905, "Pan/Rotate"}, {32920, "Zoom"}, {0, nullptr}, {32897, "Reset Views"},
      {32919, "Unhide All"}, {0, nullptr}, {32942, "Previous View (Alt+LeftArrow)"},
      {32943, "Next View (Alt+RightArrow)"}, {0, nullptr}, {32908, "Wireframe"}, {32907, "Component-type colors"},
      {32906, "Custom colors/textures"}, {0, nullptr}, {32914, "Show Snap Grid"}, {32916, "Snap to Grid"},
      {0, nullptr}, {32912, "Show Anchor Lines"}, {32915, "Snap to Anchor Lines"}},
     {32914, 32916},
     {},
     {}},
    {59427, 103, 400, true,
     {{57643, "Undo"}, {57644, "Redo"}, {0, nullptr}, {57635, "Cut"}, {57634, "Copy"}, {57637, "Paste"},
      {32788, "Delete Component"}, {32786, "Clone"}, {0, nullptr}, {32798, "Object Properties"},
      {32803, "Selected Properties"}, {0, nullptr}, {32806, "Object Color"}, {32804, "Selected Color"},
      {0, nullptr}, {32793, "Object Notes"}, {0, nullptr}, {32833, "New Object"}, {0, nullptr},
      {32785, "Assemble"}, {32790, "Disassemble"}, {32795, "Convert To Complex Object"},
      {33029, "Convert to Resistor Model"}, {32801, "Reset Origin"}, {32948, "Objects Array"}, {0, nullptr},
      {32805, "Unselect All"}, {32791, "Enable All"}, {0, nullptr},
      {33043, "Measure, Distance Toolkit, or Set Reference Point"}},
     {32798, 32803, 32806, 32804, 32793, 32833},
     {33029},
     {{33043, CCommandTable::kSelectMeasureTool}}},
    {59431, 109, 1440, true,
     {{32983, "Align Left"}, {32984, "Align Right"}, {32985, "Align Top"}, {32986, "Align Bottom"},
      {32987, "Align Vertical Centers"}, {32988, "Align Horizontal Centers"}, {32989, "Equispace Vertically"},
      {32990, "Equispace Horizontally"}},
     {},
     {},
     {}},
    {59432, 1596, 1595, true,
     {{33037, "CRAC"}, {33038, "Cooling Device"}, {33040, "Rack"}, {33042, "Tile"}, {0, nullptr},
      {32842, "Solid Block"}, {32841, "Porous Volume Resistance"}, {32845, "Prism"}, {32844, "Cylinder"},
      {32832, "3D Heat Source"}, {0, nullptr}, {32834, "Plate"}, {32840, "Planar Porous Resistance"},
      {32828, "Axial Fan"}, {32829, "Flow Source"}, {0, nullptr}, {32830, "Gauge"}, {32922, " Monitor Probe"},
      {32823, "Cutout"}, {0, nullptr}, {32837, "Hollow Box"}, {32836, "Components Array"}, {0, nullptr},
      {32824, "Room Ventilation Duct"}, {32826, "Room Vent"}, {32825, "Room Open"}, {32827, "Room Wall Patch"}},
     {},
     {},
     {}},
}};

} // namespace

CToolBarPainting::CToolBarPainting(CAppObj& app, const TToolBarResource& resource, QWidget* parent)
    : CToolBarBase(app, resource, parent)
{
}

QAction* CToolBarPainting::MakeReplacement(uint32_t id, const QString& tip, int image)
{
    if (id != kCmdPaintingCombo)
        return CToolBarBase::MakeReplacement(id, tip, image);
    auto* action = new QWidgetAction(this);
    action->setObjectName(QStringLiteral("command-%1").arg(id));
    action->setData(id);
    action->setToolTip(tip);
    action->setProperty("image", image);
    m_combo = new CComboBoxPainting(m_app, this);
    m_combo->setToolTip(tip);
    action->setDefaultWidget(m_combo);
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
        bars[i] = i == 1 ? new CToolBarPainting(app, kResources[i], &frame) : new CToolBarBase(app, kResources[i], &frame);
        bars[i]->OnReset();
    }
    enum { kMain, kPainting, kView, kEdit, kAlign, kDataCentre };
    // Left to right along the top: main, painting; then on a second row view, edit, align.
    frame.addToolBar(Qt::TopToolBarArea, bars[kMain]);
    frame.addToolBar(Qt::TopToolBarArea, bars[kPainting]);
    frame.addToolBarBreak(Qt::TopToolBarArea);
    frame.addToolBar(Qt::TopToolBarArea, bars[kView]);
    frame.addToolBar(Qt::TopToolBarArea, bars[kEdit]);
    frame.addToolBar(Qt::TopToolBarArea, bars[kAlign]);
    frame.addToolBar(Qt::BottomToolBarArea, bars[kDataCentre]);
    return bars;
}

QByteArray SaveFrameState(QMainWindow& frame, const std::array<CToolBarBase*, 6>& bars)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_6_0);
    out << kStateMagic << frame.saveState();
    for (const CToolBarBase* bar : bars)
        out << (bar ? bar->SaveButtons() : QByteArray());
    return bytes;
}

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
    if (in.status() != QDataStream::Ok || magic != kStateMagic)
        return false;
    for (std::size_t i = 0; i < bars.size(); ++i)
        if (bars[i] && !buttons[i].isEmpty())
            bars[i]->RestoreButtons(buttons[i]);
    return frame.restoreState(docking);
}
