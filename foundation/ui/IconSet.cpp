#include "foundation/ui/IconSet.h"

#include <QtGui/QPainter>
#include <QtGui/QPixmap>
#include <QtSvg/QSvgRenderer>

#include <algorithm>
#include <mutex>

// The resource file lives in a static library; its registration has to be asked for by name.
static void RegisterIconResources()
{
    static std::once_flag once;
    std::call_once(once, [] { Q_INIT_RESOURCE(icons); });
}

namespace {

// Commands with a toolbar button, by id. The standard actions carry the freedesktop names, so
// their pictures mean what users already know; creation commands show their object with a plus.
constexpr TIconEntry kCommandIcons[] = {
    {32785, "command-assemble"},
    {32786, "command-clone"},
    {32788, "command-edit-delete"},
    {32790, "command-disassemble"},
    {32791, "command-enable-all"},
    {32793, "command-object-notes"},
    {32795, "command-convert-to-complex"},
    {32798, "command-object-properties"},
    {32801, "command-reset-origin"},
    {32803, "command-selected-properties"},
    {32804, "command-selected-color"},
    {32805, "command-unselect-all"},
    {32806, "command-object-color"},
    {32823, "command-new-cutout"},
    {32824, "command-new-ventilation-duct"},
    {32825, "command-new-room-open"},
    {32826, "command-new-room-vent"},
    {32827, "command-new-room-wall-patch"},
    {32828, "command-new-axial-fan"},
    {32829, "command-new-flow-source"},
    {32830, "command-new-gauge"},
    {32832, "command-new-heat-source-3d"},
    {32833, "command-new-object"},
    {32834, "command-new-plate"},
    {32836, "command-new-components-array"},
    {32837, "command-new-hollow-box"},
    {32840, "command-new-planar-porous"},
    {32841, "command-new-porous-volume"},
    {32842, "command-new-solid-block"},
    {32844, "command-new-cylinder"},
    {32845, "command-new-prism"},
    {32855, "command-components-mode"},
    {32856, "command-grid-mode"},
    {32857, "command-build-mode"},
    {32870, "command-model-check"},
    {32872, "command-output-plot-file"},
    {32873, "command-solver-restart"},
    {32874, "command-solver-slow-down"},
    {32876, "command-solver-start"},
    {32877, "command-solver-stop"},
    {32879, "command-calculator"},
    {32880, "command-post-processor"},
    {32882, "command-materials"},
    {32896, "command-control-bar"},
    {32897, "command-zoom-fit-best"},
    {32903, "command-monitor"},
    {32904, "command-objects-manager"},
    {32905, "command-pan-rotate"},
    {32906, "command-view-custom-looks"},
    {32907, "command-view-kind-colors"},
    {32908, "command-view-wireframe"},
    {32911, "command-select"},
    {32912, "command-show-anchor-lines"},
    {32914, "command-show-snap-grid"},
    {32915, "command-snap-to-anchor-lines"},
    {32916, "command-snap-to-grid"},
    {32919, "command-unhide-all"},
    {32920, "command-zoom-in"},
    {32922, "command-new-monitor-probe"},
    {32929, "command-apply-to-face"},
    {32930, "command-apply-to-object"},
    {32931, "command-paint"},
    {32933, "command-rotate-texture"},
    {32934, "command-pick-look"},
    {32935, "command-recent-looks"},
    {32936, "command-select-color"},
    {32937, "command-select-texture"},
    {32939, "command-optimization-study"},
    {32942, "command-go-previous"},
    {32943, "command-go-next"},
    {32948, "command-objects-array"},
    {32983, "command-align-left"},
    {32984, "command-align-right"},
    {32985, "command-align-top"},
    {32986, "command-align-bottom"},
    {32987, "command-align-vertical-centers"},
    {32988, "command-align-horizontal-centers"},
    {32989, "command-equispace-vertically"},
    {32990, "command-equispace-horizontally"},
    {33029, "command-convert-to-resistor"},
    {33037, "command-new-crac"},
    {33038, "command-new-cooling-device"},
    {33040, "command-new-rack"},
    {33042, "command-new-tile"},
    {33043, "command-measure"},
    {57600, "command-document-new"},
    {57601, "command-document-open"},
    {57603, "command-document-save"},
    {57634, "command-edit-copy"},
    {57635, "command-edit-cut"},
    {57637, "command-edit-paste"},
    {57643, "command-edit-undo"},
    {57644, "command-edit-redo"},
    {57667, "command-help-contents"},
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

const char* FindFile(std::span<const TIconEntry> table, int64_t key)
{
    const auto it = std::lower_bound(table.begin(), table.end(), key,
                                     [](const TIconEntry& e, int64_t k) { return e.key < k; });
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
    return PathOf(FindFile(kNodeIcons, index));
}

QImage CIconSet::Render(const QString& path, QSize size)
{
    if (path.isEmpty() || size.isEmpty())
        return QImage();
    RegisterIconResources();
    QSvgRenderer renderer(path);
    if (!renderer.isValid())
        return QImage();
    // The 16-pixel grid is scaled by the width; a shorter image keeps the top rows.
    const qreal side = size.width();
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter, QRectF(0, 0, side, side));
    painter.end();
    return image;
}

QImage CIconSet::Picture(const char* name)
{
    RegisterIconResources();
    QSvgRenderer renderer(QStringLiteral(":/pictures/%1.svg").arg(QLatin1String(name)));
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
    for (const int scale : {1, 2}) {
        const QImage image = Render(path, kToolbarSize * scale);
        if (image.isNull())
            return QIcon();
        icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}

QImage CIconSet::NodeIcon(int32_t index)
{
    return Render(NodeIconPath(index), QSize(16, 16));
}
