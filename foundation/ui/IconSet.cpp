/*
 * Turns a command id or node index into a picture in steps: a sorted table gives a file name, the
 * name becomes a resource path, and an SVG renderer draws that path at the asked size. A failed
 * step hands on an empty value, first a null name, then an empty path, then a null image, so the
 * callers need no checks in between. Resources are registered just before drawing, so path lookups
 * work without them. Nothing is cached: each request parses and draws its SVG again.
 */
#include "foundation/ui/IconSet.h"
#include "platform/CommandIds.h"
#include "platform/StringIds.h"

#include <QtGui/QPainter>
#include <QtGui/QPixmap>
#include <QtSvg/QSvgRenderer>

#include <algorithm>
#include <mutex>

// The resource file lives in a static library; its registration has to be asked for by name.
static void RegisterIconResources()
{
    // Q_INIT_RESOURCE has to be used outside a namespace, which is why this function stands before
    // the unnamed one. The once flag lets each drawing method call it without registering again,
    // also from several threads.
    static std::once_flag once;
    std::call_once(once, [] { Q_INIT_RESOURCE(icons); });
}

namespace {

// Commands with a toolbar button, by id. The standard actions carry the freedesktop names, so
// their pictures mean what users already know; creation commands show their object with a plus.
constexpr TIconEntry kCommandIcons[] = {
    {ID_ASSEMBLE, "command-assemble"},
    {ID_CLONE, "command-clone"},
    {ID_EDIT_DELETE, "command-edit-delete"},
    {ID_DISASSEMBLE, "command-disassemble"},
    {ID_ENABLE_ALL, "command-enable-all"},
    {ID_OBJECT_NOTES, "command-object-notes"},
    {ID_CONVERT_TO_COMPLEX_OBJECT, "command-convert-to-complex"},
    {ID_OBJECT_PROPERTIES, "command-object-properties"},
    {ID_RESET_ORIGIN, "command-reset-origin"},
    {ID_SELECTED_PROPERTIES, "command-selected-properties"},
    {ID_SELECTED_COLOR, "command-selected-color"},
    {ID_UNSELECT_ALL, "command-unselect-all"},
    {ID_OBJECT_COLOR, "command-object-color"},
    {ID_INSERT_CUTOUT, "command-new-cutout"},
    {ID_INSERT_ROOM_VENTILATION_DUCT, "command-new-ventilation-duct"},
    {ID_INSERT_ROOM_OPEN, "command-new-room-open"},
    {ID_INSERT_ROOM_VENT, "command-new-room-vent"},
    {ID_INSERT_ROOM_WALL_PATCH, "command-new-room-wall-patch"},
    {ID_INSERT_AXIAL_FAN, "command-new-axial-fan"},
    {ID_INSERT_FLOW_SOURCE, "command-new-flow-source"},
    {ID_INSERT_GAUGE, "command-new-gauge"},
    {ID_INSERT_3D_HEAT_SOURCE, "command-new-heat-source-3d"},
    {ID_INSERT_NEW_OBJECT, "command-new-object"},
    {ID_INSERT_PLATE, "command-new-plate"},
    {ID_INSERT_COMPONENTS_ARRAY, "command-new-components-array"},
    {ID_INSERT_HOLLOW_BOX, "command-new-hollow-box"},
    {ID_INSERT_PLANAR_POROUS_RESISTANCE, "command-new-planar-porous"},
    {ID_INSERT_POROUS_VOLUME_RESISTANCE, "command-new-porous-volume"},
    {ID_INSERT_SOLID_BLOCK, "command-new-solid-block"},
    {ID_INSERT_CYLINDER, "command-new-cylinder"},
    {ID_INSERT_PRISM, "command-new-prism"},
    {ID_COMPONENTS_MODE, "command-components-mode"},
    {ID_GRID_MODE, "command-grid-mode"},
    {ID_PACKAGE_MODE, "command-build-mode"},
    {ID_ROOM_MODEL_CHECK, "command-model-check"},
    {ID_SOLVE_OUTPUT_PLOT, "command-output-plot-file"},
    {ID_SOLVE_RESTART_BUTTON, "command-solver-restart"},
    {ID_SOLVE_YIELD, "command-solver-slow-down"},
    {ID_SOLVE_START_BUTTON, "command-solver-start"},
    {ID_SOLVE_STOP, "command-solver-stop"},
    {ID_TOOLS_CALCULATOR, "command-calculator"},
    {ID_TOOLS_POST_PROCESSOR, "command-post-processor"},
    {ID_TOOLS_MATERIALS, "command-materials"},
    {ID_VIEW_CONTROL_BAR, "command-control-bar"},
    {ID_VIEW_RESET, "command-zoom-fit-best"},
    {ID_VIEW_CONVERGENCE_MONITOR, "command-monitor"},
    {ID_VIEW_OBJECTS_MANAGER, "command-objects-manager"},
    {ID_VIEW_PAN_ROTATE, "command-pan-rotate"},
    {ID_VIEW_CUSTOM_LOOKS, "command-view-custom-looks"},
    {ID_VIEW_KIND_COLORS, "command-view-kind-colors"},
    {ID_VIEW_WIREFRAME, "command-view-wireframe"},
    {ID_VIEW_SELECT, "command-select"},
    {ID_VIEW_SHOW_ANCHOR_LINES, "command-show-anchor-lines"},
    {ID_VIEW_SHOW_SNAP_GRID, "command-show-snap-grid"},
    {ID_VIEW_SNAP_TO_ANCHOR_LINES, "command-snap-to-anchor-lines"},
    {ID_VIEW_SNAP_TO_GRID, "command-snap-to-grid"},
    {ID_UNHIDE_ALL, "command-unhide-all"},
    {ID_VIEW_ZOOM, "command-zoom-in"},
    {ID_INSERT_MONITOR_PROBE, "command-new-monitor-probe"},
    {ID_PAINT_APPLY_TO_FACE, "command-apply-to-face"},
    {ID_PAINT_APPLY_TO_OBJECT, "command-apply-to-object"},
    {ID_PAINT, "command-paint"},
    {ID_PAINT_ROTATE_TEXTURE, "command-rotate-texture"},
    {ID_PAINT_PICK, "command-pick-look"},
    {ID_PAINT_LAST_USED, "command-recent-looks"},
    {ID_PAINT_SELECT_COLOR, "command-select-color"},
    {ID_PAINT_SELECT_TEXTURE, "command-select-texture"},
    {ID_TOOLS_OPTIMIZATION, "command-optimization-study"},
    {ID_VIEW_PREVIOUS, "command-go-previous"},
    {ID_VIEW_NEXT, "command-go-next"},
    {ID_INSERT_OBJECTS_ARRAY, "command-objects-array"},
    {ID_ALIGN_LEFT, "command-align-left"},
    {ID_ALIGN_RIGHT, "command-align-right"},
    {ID_ALIGN_TOP, "command-align-top"},
    {ID_ALIGN_BOTTOM, "command-align-bottom"},
    {ID_ALIGN_VERTICAL_CENTERS, "command-align-vertical-centers"},
    {ID_ALIGN_HORIZONTAL_CENTERS, "command-align-horizontal-centers"},
    {ID_EQUISPACE_VERTICALLY, "command-equispace-vertically"},
    {ID_EQUISPACE_HORIZONTALLY, "command-equispace-horizontally"},
    {ID_RESISTOR_CONVERSION, "command-convert-to-resistor"},
    {ID_INSERT_CRAC, "command-new-crac"},
    {ID_INSERT_COOLING_DEVICE, "command-new-cooling-device"},
    {ID_INSERT_RACK, "command-new-rack"},
    {ID_INSERT_TILE, "command-new-tile"},
    {ID_DROPDOWN_MEASURE, "command-measure"},
    {ID_FILE_NEW, "command-document-new"},
    {ID_FILE_OPEN, "command-document-open"},
    {ID_FILE_SAVE, "command-document-save"},
    {ID_EDIT_COPY, "command-edit-copy"},
    {ID_EDIT_CUT, "command-edit-cut"},
    {ID_EDIT_PASTE, "command-edit-paste"},
    {ID_EDIT_UNDO, "command-edit-undo"},
    {ID_EDIT_REDO, "command-edit-redo"},
    {ID_HELP_TOPICS, "command-help-contents"},
};

// Node icon indices: components by kind and shape, in the kind colours of the views; groups,
// the room's structure, parametric objects and the Global Settings branch. Index 67 belongs to
// no node.
constexpr TIconEntry kNodeIcons[] = {
    {0, "node-solid-block"},
    {1, "node-porous-volume"},
    {2, "node-heat-source-3d"},
    {3, "node-plate"},
    {4, "node-planar-porous"},
    {5, "node-fan"},
    {6, "node-heat-source-2d"},
    {7, "node-room-wall-patch"},
    {8, "node-room-vent"},
    {9, "node-ventilation-duct"},
    {10, "node-room-open"},
    {11, "node-room-symmetry"},
    {12, "node-cutout"},
    {13, "node-gauge"},
    {14, "node-assembly"},
    {15, "node-room"},
    {16, "node-room-boundaries"},
    {17, "node-room-side"},
    {18, "node-interior"},
    {19, "node-project-objects"},
    {20, "node-components-array"},
    {21, "node-hollow-box"},
    {22, "node-heat-sink"},
    {23, "node-cooling-pipe"},
    {24, "node-baffle"},
    {25, "node-solid-cylinder"},
    {26, "node-solid-prism"},
    {27, "node-board"},
    {28, "node-submodel"},
    {29, "node-flow-source"},
    {30, "node-solid-tetrahedron"},
    {31, "node-solid-pyramid"},
    {32, "node-solid-cap"},
    {33, "node-monitor-probe"},
    {34, "node-grid-zone"},
    {35, "node-contact-resistance"},
    {36, "node-cyclic-side"},
    {37, "node-thermoelectric-cooler"},
    {38, "node-objects-array"},
    {39, "node-resistor"},
    {40, "node-thermal-via"},
    {41, "node-disk"},
    {42, "node-fluid-region"},
    {43, "node-axial-fan"},
    {44, "node-cross-flow-fan"},
    {45, "node-htc-zone"},
    {46, "node-environment"},
    {47, "node-medium-type"},
    {48, "node-flow"},
    {49, "node-heat-transfer"},
    {50, "node-options"},
    {51, "node-global-settings"},
    {52, "node-inclined-block"},
    {53, "node-resistors-network"},
    {54, "node-crac-on"},
    {55, "node-cooling-device"},
    {56, "node-rack"},
    {57, "node-tile"},
    {58, "node-arbitrary-shape"},
    {59, "node-led"},
    {60, "node-heat-pipe"},
    {61, "node-fan-failed"},
    {62, "node-ventilation-duct-failed"},
    {63, "node-axial-fan-failed"},
    {64, "node-cross-flow-fan-failed"},
    {65, "node-crac-off"},
    {66, "node-blower"},
    {68, "node-cold-plate"},
};

// The 64-bit key holds both an unsigned command id and a signed node index unchanged: command
// 0xFFFFFFFF stays 4294967295 and can't match an entry whose key is -1.
const char* FindFile(std::span<const TIconEntry> table, int64_t key)
{
    // The binary search relies on ascending keys, so a new entry has to go in its numeric place;
    // one put out of order may not be found.
    const auto it = std::lower_bound(table.begin(), table.end(), key,
                                     [](const TIconEntry& e, int64_t k) { return e.key < k; });
    // lower_bound gives the first key not below the one sought, so equality has still to be
    // tested. In the node table 67 stops at the entry for 68 and gives null, -1 stops at 0 and
    // gives null, and 69 reaches the end.
    return it != table.end() && it->key == key ? it->file : nullptr;
}

QString PathOf(const char* file)
{
    return file ? QStringLiteral(":/icons/%1.svg").arg(QLatin1String(file)) : QString();
}

} // namespace

std::span<const TIconEntry> CIconSet::CommandTable()
{
    return kCommandIcons;
}

std::span<const TIconEntry> CIconSet::NodeTable()
{
    return kNodeIcons;
}

QString CIconSet::CommandIconPath(uint32_t command)
{
    return PathOf(FindFile(kCommandIcons, command));
}

QString CIconSet::NodeIconPath(int32_t index)
{
    // Index 5 finds "node-fan" and gives ":/icons/node-fan.svg"; index 67 gives an empty path.
    return PathOf(FindFile(kNodeIcons, index));
}

QImage CIconSet::Render(const QString& path, QSize size)
{
    // QSize counts as empty when either side is zero or negative, so no zero-sized image reaches
    // the painter.
    if (path.isEmpty() || size.isEmpty())
        return QImage();
    // Has to come before the renderer opens the path: until registration, files compiled into the
    // static library can't be found under ":/".
    RegisterIconResources();
    QSvgRenderer renderer(path);
    if (!renderer.isValid())
        return QImage();
    // The 16-pixel grid is scaled by the width; a shorter image keeps the top rows.
    const qreal side = size.width();
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels, so without the fill remains of memory would show
    // around the drawing.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    // The target is a square of the image's width, whatever its height: 16 x 15 draws into 16 x 16
    // and loses the bottom row, 32 x 30 draws into 32 x 32 and loses two. Using the image's own
    // height instead would squash the picture.
    renderer.render(&painter, QRectF(0, 0, side, side));
    // The painter must let go of the image first, because the return value is formed before local
    // objects are destroyed.
    painter.end();
    return image;
}

// Takes a bare file name and opens the file itself instead of going through Render, so it has to
// repeat the registration and the validity check.
QImage CIconSet::Picture(const char* name)
{
    RegisterIconResources();
    QSvgRenderer renderer(QStringLiteral(":/pictures/%1.svg").arg(QLatin1String(name)));
    // The drawing's own size becomes the image's size here, so an SVG without a usable size is
    // refused together with a broken file.
    if (!renderer.isValid() || renderer.defaultSize().isEmpty())
        return QImage();
    QImage image(renderer.defaultSize(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    renderer.render(&painter);
    painter.end();
    return image;
}

QIcon CIconSet::CommandIcon(uint32_t command)
{
    const QString path = CommandIconPath(command);
    QIcon icon;
    // Pass 1 draws 16 x 15 and pass 2 draws 32 x 30, each from the SVG, so the larger one is sharp
    // and not an enlarged copy.
    for (const int scale : {1, 2}) {
        const QImage image = Render(path, kToolbarSize * scale);
        // A command without a picture ends here in the first pass, as its path is empty. Giving up
        // at either size means that a caller gets both sizes or a null icon.
        if (image.isNull())
            return QIcon();
        // QPixmap needs the QGuiApplication object, so icons can't be built before it exists, for
        // instance in static initialisers.
        icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}

QImage CIconSet::NodeIcon(int32_t index)
{
    return Render(NodeIconPath(index), QSize(16, 16));
}
