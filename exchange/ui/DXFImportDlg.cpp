/*
 * Turns layers of a DXF drawing into a TBoardLayerImport record. OpenPath reads the file into
 * m_creation and lists its layers so that list row i is layer i, an index which the preview, the
 * colour table and the selection all share. A change of current row leads through OnLayerSelChange
 * to ShowLayerPreview, which lends trace pointers to the view. OnImportAndExit checks the input
 * and notes the selected rows, and FillImport then builds the record from those rows. FillImport
 * reads m_creation, so it has to run after OK while the dialog still exists.
 */
#include "exchange/ui/DXFImportDlg.h"

#include "foundation/ui/UserGuide.h"
#include "platform/CommandIds.h"
#include "platform/StringIds.h"

#include "foundation/AppFacade.h"
#include "foundation/AppProfile.h"
#include "foundation/UnitsTable.h"
#include "foundation/ui/DataExchange.h"
#include "foundation/ui/DlgBuilder.h"
#include "platform/Prompt.h"
#include "platform/StringTable.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QTimer>
#include <QtGui/QFontMetrics>
#include <QtGui/QGuiApplication>
#include <QtGui/QKeyEvent>
#include <QtGui/QPainter>
#include <QtGui/QPolygon>
#include <QtGui/QAction>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QStatusBar>
#include <QtWidgets/QStyledItemDelegate>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QToolTip>

#include <cmath>

namespace {

// Item data slot holding the layer colour as a packed 32-bit value; OpenPath fills it and the
// swatch delegate reads it.
constexpr int kColourRole = Qt::UserRole + 1;
constexpr int kTipHideMs = 1000;

// Red sits in the lowest byte, then green, then blue, the reverse of Qt's own QRgb order. So
// 0xFF8000 gives red 0, green 128, blue 255.
QColor FromColourRef(uint32_t colour)
{
    return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

// A list item: a square swatch in its layer's colour, then the name.
class CLayerSwatchDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const bool selected = option.state & QStyle::State_Selected;
        const QPalette& palette = option.palette;
        painter->save();
        painter->fillRect(option.rect, selected ? palette.highlight() : palette.base());
        if (option.state & QStyle::State_HasFocus)
        {
            painter->setPen(Qt::black);
            painter->drawRect(option.rect.adjusted(0, 0, -1, -1));
        }
        // The swatch keeps 2 pixels clear on each side: a row 20 pixels high gets a 16 pixel
        // square, and its text starts 20 pixels in. The outline rectangle is one pixel smaller
        // because drawRect's pen covers one extra pixel to the right and below.
        const int side = option.rect.height() - 4;
        const QRect swatch(option.rect.left() + 2, option.rect.top() + 2, side, side);
        painter->setPen(palette.color(QPalette::Text));
        painter->setBrush(FromColourRef(index.data(kColourRole).toUInt()));
        painter->drawRect(swatch.adjusted(0, 0, -1, -1));
        const QRect text = option.rect.adjusted(option.rect.height(), 0, 0, 0);
        painter->setPen(palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
        painter->drawText(text, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, index.data().toString());
        painter->restore();
    }
};

// Null when there is no units table, so callers test the result before using it.
const CUnitsQuantity* LengthQuantity()
{
    const CUnitsTable* table = GetAppFacade().GetUnitsTable();
    return table ? table->GetQuantity(CUnitsTable::qLength) : nullptr;
}

// The profile is read once, on the first call. After that the static string carries the path from
// one dialog to the next, and the destructor keeps it and the profile in step.
QString& RememberedPath()
{
    static QString path = GetAppFacade().GetAppProfile().lastDxfImportFile;
    return path;
}

class CDxfLayerImportRunner final : public IBoardLayerImportDialog
{
public:
    // The record is filled before the dialog goes out of scope, because the layers belong to the
    // dialog's m_creation. On any result other than IDOK the caller's record stays untouched.
    bool Run(QWidget* parent, CFernixDoc& document, TBoardLayerImport& import) override
    {
        CDXFImportDlg dialog(parent, &document);
        if (dialog.DoModal() != IDOK)
            return false;
        dialog.FillImport(import);
        return true;
    }
};

} // namespace

// ---- The preview -------------------------------------------------------------------------------

CDXFImportView::CDXFImportView(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    // Qt does not clear the background of an opaque widget, so paintEvent has to fill the whole
    // rectangle itself before it draws.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(260, 260);
}

// Drops the borrowed trace pointers and hides the traces. The orientation is kept and no repaint
// is requested; both are left to the caller.
void CDXFImportView::Reset()
{
    m_traces.clear();
    m_colours.clear();
    m_xmin = m_xmax = m_ymin = m_ymax = 0.0;
    m_showTraces = false;
}

// The pointers are borrowed, so whoever owns the traces must not free them before Reset. The
// colours are indexed by layer number. Nothing appears until ShowTraces(true) and a repaint.
void CDXFImportView::SetTraces(std::vector<const DxfTrace*> traces, const std::vector<uint32_t>& layerColours,
                               double xmin, double xmax, double ymin, double ymax)
{
    m_traces = std::move(traces);
    m_colours = layerColours;
    m_xmin = xmin;
    m_xmax = xmax;
    m_ymin = ymin;
    m_ymax = ymax;
}

QRect CDXFImportView::HotRect() const
{
    // The marker box of DrawBoardMarker shrunk by 2 pixels a side; the corner numbers must match
    // there. In a view 260 high the box runs from (2,230) to (30,258) and the hot area from
    // (4,232) to (28,256).
    return QRect(QPoint(2, height() - 30), QPoint(30, height() - 2)).adjusted(2, 2, -2, -2);
}

void CDXFImportView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.setPen(Qt::black);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    // The marker is drawn with or without a layer, and before the traces, so a trace reaching that
    // far lies on top of it.
    DrawBoardMarker(painter);
    if (m_showTraces)
        DrawTraces(painter);
}

void CDXFImportView::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The handler is tested because calling an empty std::function throws.
    if (HotRect().contains(event->position().toPoint()) && m_onMarker)
        m_onMarker();
}

// The marker box with "PCB" above it and where the drawing's x and y axes lie on the board:
// the axes start at the corner the drawing's lower left corner takes in the orientation.
void CDXFImportView::DrawBoardMarker(QPainter& painter) const
{
    const QRect box(QPoint(2, height() - 30), QPoint(30, height() - 2));
    painter.setPen(Qt::black);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(box);
    QFont font(QStringLiteral("arial"));
    font.setPixelSize(12);
    painter.setFont(font);
    painter.drawText(box.left() + 4, box.top() - 12 + 10, QStringLiteral("PCB"));

    // States 0 and 3 keep the horizontal arrow pointing right, 0 and 1 the vertical one up; in
    // 1 and 3 the drawing's x runs along the vertical arrow.
    const bool right = m_orientation == 0 || m_orientation == 3;
    const bool up = m_orientation == 0 || m_orientation == 1;
    const bool swapped = m_orientation == 1 || m_orientation == 3;
    const int length = 13;
    // The origin sits 7 pixels in from the corner the arrows leave. In state 1 with the box from
    // (2,230) to (30,258) it is (23,251); the horizontal arrow, lettered Y, ends at (14,251) and
    // the vertical one, lettered X, at (23,242).
    const QPoint origin(right ? box.left() + 7 : box.right() - 7, up ? box.bottom() - 7 : box.top() + 7);
    const QPoint horizontal = origin + QPoint(right ? length - 4 : 4 - length, 0);
    const QPoint vertical = origin + QPoint(0, up ? 4 - length : length - 4);
    // The barbs run back from the tip towards the tail, so their offsets have the opposite sign to
    // the arrow's direction.
    const int hx = right ? -3 : 3, vy = up ? 3 : -3;
    painter.drawLine(origin, horizontal);
    painter.drawLine(horizontal, horizontal + QPoint(hx, -3));
    painter.drawLine(horizontal, horizontal + QPoint(hx, 3));
    painter.drawLine(origin, vertical);
    painter.drawLine(vertical, vertical + QPoint(-3, vy));
    painter.drawLine(vertical, vertical + QPoint(3, vy));

    QFont small = font;
    small.setPixelSize(8);
    painter.setFont(small);
    const QFontMetrics metrics(small);
    const QString horizontalLetter = swapped ? QStringLiteral("Y") : QStringLiteral("X");
    const QString verticalLetter = swapped ? QStringLiteral("X") : QStringLiteral("Y");
    // Each letter just beyond its arrow's head, inside the box.
    const int letterWidth = metrics.horizontalAdvance(horizontalLetter);
    // drawText places the left end of the text, so a letter to the left of its arrow is moved back
    // by its own width as well.
    painter.drawText(right ? horizontal.x() + 1 : horizontal.x() - 1 - letterWidth,
                     horizontal.y() + (up ? -2 : metrics.ascent() + 1), horizontalLetter);
    painter.drawText(vertical.x() + (right ? 2 : -2 - metrics.horizontalAdvance(verticalLetter)),
                     up ? vertical.y() + metrics.ascent() - 2 : vertical.y() + 1, verticalLetter);
}

void CDXFImportView::DrawTraces(QPainter& painter) const
{
    const QRect area(QPoint(30, 10), QPoint(width() - 10, height() - 10));
    const double spanX = m_xmax - m_xmin, spanY = m_ymax - m_ymin;
    // Written as a negated test so that a NaN span is refused along with zero and negative ones;
    // map divides by both spans.
    if (!(spanX > 0.0) || !(spanY > 0.0))
        return;
    // Maps drawing coordinates to pixels, scaling each axis by its own span. Widget y grows
    // downwards, so y is subtracted from the bottom edge. In a 260 by 260 view the area is 221
    // pixels wide, and an x midway between the bounds lands at 30 + 110 = 140.
    const auto map = [&](double x, double y) {
        return QPoint(30 + static_cast<int>((x - m_xmin) / spanX * area.width()),
                      area.bottom() - static_cast<int>((y - m_ymin) / spanY * area.height()));
    };
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (const DxfTrace* trace : m_traces)
    {
        const double length = std::hypot(trace->xb - trace->xa, trace->yb - trace->ya);
        // A trace without length has no direction, and the division for its normal would be by
        // zero.
        if (!(length > 0.0))
            continue;
        // (nx, ny) is the trace's normal scaled to half its width. A trace from (0,0) to (4,0) of
        // width 2 gives (0,1), so the corners are (0,1), (4,1), (4,-1) and (0,-1).
        const double nx = -(trace->yb - trace->ya) / length * trace->width / 2.0;
        const double ny = (trace->xb - trace->xa) / length * trace->width / 2.0;
        // A layer number outside the colour table falls back to black instead of reading past its
        // end.
        const QColor colour = trace->layer >= 0 && static_cast<size_t>(trace->layer) < m_colours.size()
                                  ? FromColourRef(m_colours[static_cast<size_t>(trace->layer)])
                                  : QColor(Qt::black);
        // The outline takes the fill colour too, so a trace thinner than a pixel at this scale
        // still shows as a line.
        painter.setPen(colour);
        painter.setBrush(colour);
        const QPolygon corners({map(trace->xa + nx, trace->ya + ny), map(trace->xb + nx, trace->yb + ny),
                                map(trace->xb - nx, trace->yb - ny), map(trace->xa - nx, trace->ya - ny)});
        painter.drawPolygon(corners);
    }
}

// ---- The dialog --------------------------------------------------------------------------------

CDXFImportDlg::CDXFImportDlg(QWidget* parent, CFernixDoc* doc) : CPropDlgBase(kTemplateId, doc, parent)
{
    setWindowTitle(QStringLiteral("Import DXF Layer"));
    // Starts in the program's current length unit; without a units table the index stays 0.
    if (const CUnitsQuantity* length = LengthQuantity())
        m_unitIndex = length->GetCurrentIndex();
    // With no remembered file, the open prompt starts from the working directory.
    m_filePath = RememberedPath().isEmpty() ? QDir::currentPath() : RememberedPath();
}

CDXFImportDlg::~CDXFImportDlg()
{
    // Runs however the dialog was closed, so the path is remembered after a cancel too, and even
    // when the file could not be read.
    RememberedPath() = m_filePath;
    GetAppFacade().GetAppProfile().lastDxfImportFile = m_filePath;
}

// n counts within the selection and is not a list row: with rows 1 and 4 selected, n = 1 gives
// layer 4. The selection is empty until OnImportAndExit has noted it, and an n out of range gives
// null.
const DxfLayer* CDXFImportDlg::GetSelectedLayer(int n) const
{
    if (n < 0 || n >= GetSelectedLayerCount())
        return nullptr;
    return m_creation.GetLayer(m_selectedLayers[static_cast<size_t>(n)]);
}

// Finds the action by the object name BuildTemplate gave it. It returns null for an unknown id,
// and OpenPath and OnLayerSelChange use the result untested, so the name pattern must stay the
// same in both places.
QAction* CDXFImportDlg::GetCommandAction(uint32_t id) const
{
    return findChild<QAction*>(QStringLiteral("command-%1").arg(id));
}

QString CDXFImportDlg::GetStatusText() const
{
    return m_statusBar ? m_statusBar->currentMessage() : QString();
}

void CDXFImportDlg::BuildTemplate(CDlgBuilder& b)
{
    m_toolBar = b.Add(0xE800, new QToolBar(this));
    const auto command = [&](uint32_t id, const QString& text, const QString& tip) {
        QAction* action = m_toolBar->addAction(text);
        action->setObjectName(QStringLiteral("command-%1").arg(id));
        action->setData(id);
        action->setToolTip(tip);
        return action;
    };
    connect(command(ID_DXF_OPEN, QStringLiteral("Open"), QStringLiteral("Select and Open DXF File")), &QAction::triggered,
            this, [this] { OnOpenFile(); });
    QAction* import = command(ID_DXF_IMPORT_AND_EXIT, QStringLiteral("Import and Exit"),
                              QStringLiteral("Import Selected Layer and close dialog"));
    import->setEnabled(false);
    connect(import, &QAction::triggered, this, [this] { OnImportAndExit(); });
    m_toolBar->addSeparator();
    connect(command(ID_DXF_HELP, QStringLiteral("Help"), QStringLiteral("Help")), &QAction::triggered, this,
            [] { OpenUserGuide(QStringLiteral("import-dxf")); });
    m_toolBar->addSeparator();
    auto* unitsLabel = new QLabel(LoadString(IDS_STL_UNITS), m_toolBar);
    unitsLabel->setObjectName(QStringLiteral("control-%1").arg(kUnitsLabel));
    m_toolBar->addWidget(unitsLabel);
    m_unitCombo = new QComboBox(m_toolBar);
    m_unitCombo->setObjectName(QStringLiteral("control-%1").arg(kUnits));
    // Each entry carries its unit index as data, which is what OnUnitChange reads back.
    if (const CUnitsQuantity* length = LengthQuantity())
        for (int i = 0; i < length->GetUnitCount(); ++i)
            m_unitCombo->addItem(length->GetUnit(i)->m_name, i);
    m_unitCombo->setCurrentIndex(m_unitIndex);
    m_toolBar->addWidget(m_unitCombo);
    // The activated signal comes from user choices alone, so setting the index in code, as
    // OnUnitChange does to undo a choice, does not call the handler again.
    connect(m_unitCombo, &QComboBox::activated, this, [this] { OnUnitChange(); });
    // Events can reach the filter before m_tipTimer is created further down; m_tipEnabled stays
    // false until a file is opened, which keeps the filter from using the timer too early.
    m_toolBar->installEventFilter(this);

    b.BeginRow();
    b.BeginGroup(kLayersGroup, QStringLiteral("&Layers"));
    m_list = b.ListBox(kLayerList);
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // The view does not take ownership of a delegate, so the list is made its parent to have it
    // deleted.
    m_list->setItemDelegate(new CLayerSwatchDelegate(m_list));
    connect(m_list, &QListWidget::currentRowChanged, this, [this] { OnLayerSelChange(); });
    b.EndGroup();
    m_preview = b.Add(kPreview, new CDXFImportView(this));
    m_preview->SetOnMarkerDoubleClick([this] { CycleOrientation(); });
    b.EndRow();

    b.BeginGroup(kOptionsGroup, QStringLiteral("Import Options"));
    b.BeginGrid(2);
    // The %s stays in the text until OnInitDialog has saved it as the pattern for SetDrawingUnit.
    b.Label(kThicknessLabel, QStringLiteral("Layer &Thickness (%s)"));
    b.Edit(kThickness);
    b.Label(kMaterialLabel, QStringLiteral("Layer &Material :"));
    QComboBox* material = b.DropList(kMaterial);
    // The entry's data, not its position, ends up as metalIndex in the import record.
    material->addItem(LoadString(IDS_COPPER_PURE), 0);
    material->addItem(LoadString(IDS_COPPER_ALUMINIZED), 1);
    material->addItem(LoadString(IDS_METAL_CUSTOM), 2);
    b.EndGrid();
    b.CheckBox(kInverted, QStringLiteral("&Inverted Traces"));
    b.EndGroup();

    m_statusBar = b.Add(0xE801, new QStatusBar(this));
    m_statusBar->setSizeGripEnabled(false);

    m_tipTimer = new QTimer(this);
    m_tipTimer->setSingleShot(true);
    m_tipTimer->setInterval(kTipHideMs);
    connect(m_tipTimer, &QTimer::timeout, this, [] { QToolTip::hideText(); });
}

bool CDXFImportDlg::OnInitDialog()
{
    if (auto* material = GetDlgItemAs<QComboBox>(kMaterial))
        material->setCurrentIndex(0);
    // The pattern must be saved before SetDrawingUnit replaces its %s; otherwise later unit
    // changes would find no place for the new name.
    if (auto* label = GetDlgItemAs<QLabel>(kThicknessLabel))
        m_thicknessFormat = label->text();
    SetDrawingUnit();
    SetStatus(LoadString(IDS_DXF_NOT_SELECTED));
    return CPropDlgBase::OnInitDialog();
}

// Moves values both ways. The check box exchange works on an int, so the bool passes through a
// local. The thickness is shown and read in the unit m_unitIndex names, so that index must match
// what is on screen whenever the field is read.
void CDXFImportDlg::DoDataExchange(CDataExchange& dx)
{
    int inverted = m_inverted ? 1 : 0;
    DDX_Check(dx, kInverted, inverted);
    m_inverted = inverted != 0;
    DDX_UnitValueInUnit(dx, kThickness, m_thickness, GetAppFacade().GetUnitsTable(), CUnitsTable::qLength,
                        m_unitIndex);
}

void CDXFImportDlg::SetDrawingUnit()
{
    const CUnitsQuantity* length = LengthQuantity();
    if (!length || length->GetUnitCount() == 0)
        return;
    // An index outside the table falls back to the current unit, so GetUnit gets a valid one.
    const int unit = m_unitIndex >= 0 && m_unitIndex < length->GetUnitCount() ? m_unitIndex : length->GetCurrentIndex();
    // Replaces in a copy, because QString::replace changes the string it is called on and the
    // pattern is needed again.
    if (auto* label = GetDlgItemAs<QLabel>(kThicknessLabel))
        label->setText(QString(m_thicknessFormat).replace(QLatin1String("%s"), length->GetUnit(unit)->m_name));
}

void CDXFImportDlg::SetStatus(const QString& text)
{
    if (m_statusBar)
        m_statusBar->showMessage(text);
}

// Also puts the orientation back to 1, so opening a file or showing another layer discards the
// turns made on the marker. The dialog and the view each hold the orientation and must be set
// together.
void CDXFImportDlg::ResetPreview()
{
    m_preview->Reset();
    m_orientation = 1;
    m_preview->SetOrientation(m_orientation);
}

void CDXFImportDlg::OnOpenFile()
{
    const QString path =
        GetAppFacade().PromptOpenFileName(LoadString(IDS_DXF_LAYER_FILTER), m_filePath, LoadString(IDS_DXF_LAYER_SELECT));
    if (!path.isEmpty())
        OpenPath(path);
}

// Clears everything from the previous file before reading. The view is reset ahead of m_creation
// because it holds pointers to the traces m_creation collected.
void CDXFImportDlg::OpenPath(const QString& path)
{
    m_filePath = path;
    ResetPreview();
    SetStatus(LoadString(IDS_DXF_NOT_SELECTED));
    m_preview->update();
    m_creation.Reset();
    GetCommandAction(ID_DXF_IMPORT_AND_EXIT)->setEnabled(false);
    setWindowTitle(QStringLiteral("Import DXF Layer [%1]").arg(QFileInfo(path).fileName()));
    m_tipEnabled = true;
    m_list->clear();

    TDxfLayerReadError error;
    bool read = false;
    {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        read = m_creation.ReadFile(path, error);
        // The wait cursor ends before any error message opens, so the message box gets the normal
        // pointer.
        QGuiApplication::restoreOverrideCursor();
    }
    // After a failed read the list stays empty and the import command disabled, while the title
    // and the remembered path already name the new file.
    if (!read)
    {
        AfxMessageBox(CDXFCreationClass::DescribeReadError(QDir::toNativeSeparators(path), error),
                      MB_OK | MB_ICONERROR, error.cause);
        return;
    }
    // Keeps currentRowChanged from reaching OnLayerSelChange while the rows go in.
    const QSignalBlocker quiet(m_list);
    m_list->setUpdatesEnabled(false);
    // Row i must stay layer i: the preview and the selection pass row numbers straight to
    // GetLayer, so sorting or filtering this list would pick wrong layers.
    for (int i = 0; i < m_creation.GetLayerCount(); ++i)
    {
        const DxfLayer* layer = m_creation.GetLayer(i);
        auto* item = new QListWidgetItem(m_creation.DecodeName(layer->name));
        item->setData(kColourRole, layer->colour);
        m_list->insertItem(i, item);
    }
    // No row is current at first, so the import command stays disabled until the user picks one.
    m_list->setCurrentRow(-1);
    m_list->setUpdatesEnabled(true);
}

// Follows the current row, not the whole selection: with several rows selected the preview still
// shows one layer. Without a layer the command is disabled and the preview left as it is.
void CDXFImportDlg::OnLayerSelChange()
{
    const int row = m_list->currentRow();
    const DxfLayer* layer = m_creation.GetLayer(row);
    GetCommandAction(ID_DXF_IMPORT_AND_EXIT)->setEnabled(layer != nullptr);
    if (layer)
        ShowLayerPreview(*layer);
}

// Takes both minimums first and then both maximums, unlike SetTraces and CollectLayerTraces, which
// take x and then y. Swapped arguments would still compile.
void CDXFImportDlg::ShowLayerStatus(const DxfLayer& layer, double xmin, double ymin, double xmax, double ymax)
{
    const int count = m_creation.CountLayerTraces(&layer);
    QString text = LoadString(IDS_DXF_ENTITIES).replace(QLatin1String("%d"), QString::number(count));
    // The loaded text serves as the printf format, so it must take exactly four doubles in this
    // order. A layer without traces has no bounds to show.
    if (count > 0)
        text += QString::asprintf(LoadString(IDS_DXF_BOUNDS).toLatin1().constData(), xmin, ymin, xmax, ymax);
    SetStatus(text);
}

void CDXFImportDlg::ShowLayerPreview(const DxfLayer& layer)
{
    ResetPreview();
    std::vector<const DxfTrace*> traces;
    double xmin = 0, xmax = 0, ymin = 0, ymax = 0, area = 0;
    const bool found = m_creation.CollectLayerTraces(traces, &layer, xmin, xmax, ymin, ymax, area);
    // Called before the bounds are squared, so the status gives the layer's real extent.
    ShowLayerStatus(layer, xmin, ymin, xmax, ymax);
    if (found)
    {
        // Square bounds: the narrower side widened equally on both ends.
        const double width = xmax - xmin, height = ymax - ymin;
        // Bounds 10 wide and 4 high with y from 0 to 4 become y from -3 to 7, which keeps the
        // drawing centred.
        if (width > height)
        {
            ymin -= (width - height) / 2;
            ymax += (width - height) / 2;
        }
        else
        {
            xmin -= (height - width) / 2;
            xmax += (height - width) / 2;
        }
        // After the widening both sides equal the longer one, so this is met when the layer has no
        // extent in either direction. DrawTraces could not scale it, and the view goes back to its
        // empty state.
        if (xmax - xmin == 0.0 || ymax - ymin == 0.0)
        {
            ResetPreview();
            SetStatus(LoadString(IDS_DXF_NOT_SELECTED));
        }
        else
        {
            m_preview->SetTraces(std::move(traces), LayerColours(), xmin, xmax, ymin, ymax);
            m_preview->ShowTraces(true);
        }
    }
    update();
    m_preview->update();
}

// Entry i is the colour of layer i, since DrawTraces looks it up by the trace's layer number.
std::vector<uint32_t> CDXFImportDlg::LayerColours() const
{
    std::vector<uint32_t> colours;
    for (int i = 0; i < m_creation.GetLayerCount(); ++i)
        colours.push_back(m_creation.GetLayer(i)->colour);
    return colours;
}

void CDXFImportDlg::OnUnitChange()
{
    // Only a typed thickness is read in the old unit: the shown one is rounded, and reading it
    // back would drift the value with every change of unit.
    const auto* edit = GetDlgItemAs<QLineEdit>(kThickness);
    if (edit && edit->isModified() && !UpdateData(true))
    {
        // The typed value could not be read, so the combo goes back to the unit the field is still
        // in.
        m_unitCombo->setCurrentIndex(m_unitIndex);
        return;
    }
    // Must come after the typed value was read and before the two calls below, which use the new
    // index for the label and the number. The stored thickness itself does not change.
    m_unitIndex = m_unitCombo->currentData().toInt();
    SetDrawingUnit();
    UpdateData(false);
}

void CDXFImportDlg::OnImportAndExit()
{
    if (!UpdateData(true))
        return;
    // The negated test also refuses NaN.
    if (!(m_thickness > 0.0))
    {
        AfxMessageBox(LoadString(IDP_ENTER_NUMBER_POSITIVE), MB_OK | MB_ICONERROR, IDP_ENTER_NUMBER_POSITIVE);
        FocusControl(kThickness, true);
        return;
    }
    if (!m_creation.GetLayer(m_list->currentRow()))
    {
        AfxMessageBox(LoadString(IDP_DXF_SELECT_LAYER_FIRST), MB_OK, IDP_DXF_SELECT_LAYER_FIRST);
        return;
    }
    m_selectedLayers.clear();
    // Walks the list from the top, so the layers are handed over in list order whatever order they
    // were clicked in.
    for (int i = 0; i < m_list->count(); ++i)
        if (m_list->item(i)->isSelected())
            m_selectedLayers.push_back(i);
    // The index is -1 until this point; the data of the chosen entry replaces it.
    if (auto* material = GetDlgItemAs<QComboBox>(kMaterial))
        m_materialIndex = material->currentData().toInt();
    EndDialog(IDOK);
}

// Runs 1, 2, 3, 0 and round again. Each step turns the drawing a quarter counter-clockwise: its x
// axis points right in 0, up in 1, left in 2 and down in 3.
void CDXFImportDlg::CycleOrientation()
{
    m_orientation = (m_orientation + 1) % 4;
    m_preview->SetOrientation(m_orientation);
    m_preview->update();
}

void CDXFImportDlg::FillImport(TBoardLayerImport& import)
{
    import.metalIndex = m_materialIndex;
    import.thickness = m_thickness;
    import.inverted = m_inverted;
    import.orientation = m_orientation;
    import.drawingUnit = m_unitIndex;
    import.layers.clear();
    // Layers can be skipped here, so the record may hold fewer layers than were selected.
    for (int n = 0; n < GetSelectedLayerCount(); ++n)
    {
        const DxfLayer* layer = GetSelectedLayer(n);
        TBoardLayerImportLayer drawn;
        // A layer whose share cannot be had (the memory message was shown) is left out.
        if (!layer || !m_creation.ComputeLayerCoverage(layer, drawn.coverage))
            continue;
        drawn.name = m_creation.DecodeName(layer->name);
        std::vector<const DxfTrace*> traces;
        double area = 0;
        // The bounds are passed in the order x0, x1, y0, y1 and stay as collected, without the
        // squaring done for the preview. The total area is required by the call but not passed on.
        m_creation.CollectLayerTraces(traces, layer, drawn.bounds.x0, drawn.bounds.x1, drawn.bounds.y0,
                                      drawn.bounds.y1, area);
        // Copies the numbers of each trace, so the record does not depend on m_creation once the
        // dialog is gone.
        for (const DxfTrace* trace : traces)
            drawn.traces.push_back({trace->xa, trace->ya, trace->xb, trace->yb, trace->area});
        import.layers.push_back(std::move(drawn));
    }
}

// The path's tip over the toolbar while a file is open, hidden a second later.
bool CDXFImportDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_toolBar && m_tipEnabled)
    {
        if (event->type() == QEvent::MouseMove || event->type() == QEvent::Enter)
        {
            QToolTip::showText(mapToGlobal(QPoint(0, -15)), QDir::toNativeSeparators(m_filePath), m_toolBar);
            // Starting a running timer begins its second anew, so the tip disappears a second
            // after the last movement, not after the first.
            m_tipTimer->start();
        }
        else if (event->type() == QEvent::Leave)
        {
            QToolTip::hideText();
            m_tipTimer->stop();
        }
        else if (event->type() == QEvent::ToolTip)
            return true; // the path's tip, not the buttons', while a file is open
    }
    return CPropDlgBase::eventFilter(watched, event);
}

// One runner, created on first use, serves every caller for the rest of the program. It has no
// state of its own, since each Run creates a new dialog.
IBoardLayerImportDialog& GetDxfLayerImportDialog()
{
    static CDxfLayerImportRunner runner;
    return runner;
}
