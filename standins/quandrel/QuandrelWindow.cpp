/*
 * Builds the main window and keeps its toolbar, the slice view and the text labels in step with
 * one open plot field. OpenFile reads a field and refills the lists with their signals blocked,
 * then calls ShowChosen, which joins the field, the quantity and the output time chosen into a new
 * CShownField for the view and the labels. The slider and the list of normals call the view's
 * SetSlice first and ShowSlice after it, because ShowSlice reads the layer back from the view.
 * m_field and m_shown are null until a first file has been read, which is what the early returns
 * test.
 */
#include "QuandrelWindow.h"

#include "FieldExport.h"
#include "FieldProbe.h"
#include "FieldView.h"

#include "foundation/AppFacade.h"
#include "foundation/UnitsTable.h"

#include <QtCore/QFileInfo>
#include <QtGui/QAction>
#include <QtGui/QKeySequence>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSlider>
#include <QtWidgets/QStatusBar>
#include <QtWidgets/QToolBar>

#include <cstdio>
#include <tuple>

namespace {

// The object name lets a label be found from outside through Qt's object tree, and the mouse
// selection lets the user copy the values it shows.
QLabel* NamedLabel(const char* name, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

// A frame's entry in the list of output times.
QString FrameName(const flowsolver::TPlotFrame& frame, bool transient)
{
    // Time 12.5 at iteration 40 gives "12.5 s (step 40)" in a transient run and "iteration 40" in
    // a steady one.
    if (transient)
        return QStringLiteral("%1 s (step %2)").arg(frame.time, 0, 'g', 6).arg(frame.iteration);
    return QStringLiteral("iteration %1").arg(frame.iteration);
}

// One frame with a time above zero makes the whole run transient, so a first frame at time 0 is
// still named in seconds like the frames after it.
bool IsTransient(const flowsolver::TPlotField& field)
{
    for (const flowsolver::TPlotFrame& frame : field.frames)
        if (frame.time > 0)
            return true;
    return false;
}

} // namespace

CQuandrelWindow::CQuandrelWindow(std::function<CUnitsUnit(int)> displayUnit, QWidget* parent)
    : QMainWindow(parent), m_displayUnit(std::move(displayUnit))
{
    setWindowTitle(QStringLiteral("Quandrel"));
    m_view = new CFieldView(this);

    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    QAction* open = file->addAction(QStringLiteral("&Open..."), this, &CQuandrelWindow::ChooseAndOpen);
    open->setShortcut(QKeySequence::Open);
    m_export = file->addAction(QStringLiteral("&Export VTK Rectilinear Grid..."), this,
                               &CQuandrelWindow::ChooseAndExport);
    m_export->setObjectName(QStringLiteral("export"));
    m_export->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    // Nothing can be exported yet; OpenFile enables this once a file has been read.
    m_export->setEnabled(false);
    file->addSeparator();
    QAction* quit = file->addAction(QStringLiteral("&Quit"), this, &QWidget::close);
    quit->setShortcut(QKeySequence::Quit);

    QToolBar* bar = addToolBar(QStringLiteral("Slice"));
    bar->setObjectName(QStringLiteral("slice bar"));
    bar->addWidget(new QLabel(QStringLiteral(" Field: "), bar));
    m_quantity = new QComboBox(bar);
    m_quantity->setObjectName(QStringLiteral("field"));
    m_quantity->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    m_quantity->setEnabled(false);
    bar->addWidget(m_quantity);
    bar->addWidget(new QLabel(QStringLiteral("  Normal: "), bar));
    m_normal = new QComboBox(bar);
    m_normal->setObjectName(QStringLiteral("normal"));
    m_normal->addItems({QStringLiteral("X"), QStringLiteral("Y"), QStringLiteral("Z")});
    m_normal->setCurrentIndex(2);
    bar->addWidget(m_normal);
    bar->addWidget(new QLabel(QStringLiteral("  Slice: "), bar));
    m_slice = new QSlider(Qt::Horizontal, bar);
    m_slice->setObjectName(QStringLiteral("slice"));
    m_slice->setMinimumWidth(240);
    m_slice->setEnabled(false);
    bar->addWidget(m_slice);
    m_plane = NamedLabel("plane", bar);
    bar->addWidget(m_plane);
    m_arrows = new QCheckBox(QStringLiteral("Arrows"), bar);
    m_arrows->setObjectName(QStringLiteral("arrows"));
    m_arrows->setToolTip(QStringLiteral("The velocity in the slice's plane, as long as the speed"));
    m_arrows->setChecked(true);
    m_arrows->setEnabled(false);
    bar->addWidget(m_arrows);
    // The output times, for a file of more than one.
    auto* times = new QWidget(bar);
    auto* timesLayout = new QHBoxLayout(times);
    timesLayout->setContentsMargins(0, 0, 0, 0);
    timesLayout->addWidget(new QLabel(QStringLiteral("  Time: "), times));
    m_time = new QComboBox(times);
    m_time->setObjectName(QStringLiteral("time"));
    m_time->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    timesLayout->addWidget(m_time);
    // The toolbar shows and hides a widget through the action it returns here, so the action is
    // kept rather than the widget, and the label and the list disappear together.
    m_timeAction = bar->addWidget(times);
    m_timeAction->setVisible(false);

    auto* central = new QWidget(this);
    auto* grid = new QGridLayout(central);
    // What the run computed and what it left out, above the field and its legend.
    m_physics = NamedLabel("physics", central);
    m_physics->setWordWrap(true);
    m_physics->hide();
    grid->addWidget(m_physics, 0, 0, 1, 2);
    grid->addWidget(m_view, 1, 0, 1, 2);
    m_pointer = NamedLabel("pointer", central);
    m_minimum = NamedLabel("minimum", central);
    m_maximum = NamedLabel("maximum", central);
    grid->addWidget(m_pointer, 2, 0, 1, 2);
    grid->addWidget(m_minimum, 3, 1);
    grid->addWidget(m_maximum, 4, 1);
    // Each extreme's button turns the slice to the layer that holds it.
    for (auto [row, name, largest] : {std::tuple{3, "show minimum", false}, std::tuple{4, "show maximum", true}}) {
        auto* show = new QPushButton(QStringLiteral("Show"), central);
        show->setObjectName(QString::fromLatin1(name));
        show->setEnabled(false);
        // The button is enabled only by FieldShown, which is emitted after m_shown is set, so
        // m_shown can be dereferenced here without a test.
        connect(show, &QPushButton::clicked, this, [this, largest] {
            if (const auto& place = largest ? m_shown->Largest() : m_shown->Smallest())
                ShowCell(place->cell);
        });
        // Runs again for every quantity and output time shown, since a quantity may have a value
        // in no cell of one frame and in many of another.
        connect(this, &CQuandrelWindow::FieldShown, show, [this, show, largest] {
            show->setEnabled((largest ? m_shown->Largest() : m_shown->Smallest()).has_value());
        });
        grid->addWidget(show, row, 0);
    }
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(1, 1);
    setCentralWidget(central);
    statusBar()->showMessage(QStringLiteral("Open a plot file of a run (File|Open, or View computed results in FernixDC)"));

    // Connected after the list was filled and set to Z, so building the window does not trigger
    // it. The list stays enabled without a field, hence the test.
    connect(m_normal, &QComboBox::currentIndexChanged, this, [this](int axis) {
        if (!m_field)
            return;
        // The new range may clamp the slider's old value and emit valueChanged for a layer nobody
        // chose. With the signal blocked the view gets one SetSlice, for the middle layer: of 5
        // cells that is index 2, shown as layer 3.
        const QSignalBlocker blocker(m_slice);
        m_slice->setRange(0, m_field->Cells(axis) - 1);
        m_slice->setValue(m_field->Cells(axis) / 2);
        m_view->SetSlice(axis, m_slice->value());
        ShowSlice();
    });
    connect(m_slice, &QSlider::valueChanged, this, [this](int index) {
        m_view->SetSlice(m_normal->currentIndex(), index);
        ShowSlice();
    });
    connect(m_view, &CFieldView::CellUnderPointer, this, &CQuandrelWindow::ShowPointer);
    connect(m_quantity, &QComboBox::currentIndexChanged, this, &CQuandrelWindow::ShowChosen);
    connect(m_time, &QComboBox::currentIndexChanged, this, &CQuandrelWindow::ShowChosen);
    connect(m_arrows, &QCheckBox::toggled, m_view, &CFieldView::SetArrowsShown);
    resize(1000, 760);
}

CQuandrelWindow::~CQuandrelWindow() = default;

bool CQuandrelWindow::OpenFile(const QString& path, QString* error)
{
    // The file is read into a fresh object, and no member changes until that has succeeded. A
    // failed read therefore leaves the old field, path and lists as they were.
    auto field = std::make_shared<flowsolver::TPlotField>();
    std::string reason;
    if (!flowsolver::ReadPlotFile(QFile::encodeName(path).toStdString(), *field, reason)) {
        if (error)
            *error = QString::fromStdString(reason);
        return false;
    }
    m_field = field;
    m_path = QFileInfo(path).absoluteFilePath();
    // Taken before the list is cleared below, which would lose the name to look for in the new
    // file.
    const QString previous = m_quantity->currentText();
    m_quantities = ShownQuantities(*m_field);
    const bool transient = IsTransient(*m_field);
    {
        // Clearing and filling the lists changes their current index, and each change would run
        // ShowChosen on half-filled lists. They are blocked together and ShowChosen is called once
        // afterwards.
        const QSignalBlocker quantityBlocker(m_quantity), timeBlocker(m_time);
        m_quantity->clear();
        for (const TShownQuantity& quantity : m_quantities)
            m_quantity->addItem(QString::fromStdString(quantity.name));
        const int kept = m_quantity->findText(previous);
        const int temperature = m_quantity->findText(QString::fromLatin1(flowsolver::kQuantityTemperature));
        // findText gives -1 for a name that is not listed. The choice is the quantity shown
        // before, else temperature, else the first entry.
        m_quantity->setCurrentIndex(kept >= 0 ? kept : std::max(temperature, 0));
        m_quantity->setEnabled(true);
        m_time->clear();
        for (const flowsolver::TPlotFrame& frame : m_field->frames)
            m_time->addItem(FrameName(frame, transient));
        // What the run left: its last frame.
        m_time->setCurrentIndex(m_time->count() - 1);
    }
    m_timeAction->setVisible(m_field->frames.size() > 1);
    const int axis = m_normal->currentIndex();
    const int middle = m_field->Cells(axis) / 2;
    {
        // Blocked for the same reason as the lists: m_shown still holds the previous field at this
        // point, and ShowSlice would mix it with the new one.
        const QSignalBlocker blocker(m_slice);
        m_slice->setRange(0, m_field->Cells(axis) - 1);
        m_slice->setValue(middle);
        m_slice->setEnabled(true);
    }
    // Called by hand because the signals were blocked. It has to come before ShowSlice below,
    // which takes the plane's coordinate and length unit from the new m_shown.
    ShowChosen();
    // SetField keeps the layer the view had before, so the view is moved here to the middle layer
    // that the slider already shows.
    m_view->SetSlice(axis, middle);
    m_export->setEnabled(true);
    m_physics->setText(QString::fromStdString(m_field->physics));
    m_physics->setVisible(!m_field->physics.empty());
    m_pointer->clear();
    setWindowTitle(QStringLiteral("%1 - Quandrel").arg(QFileInfo(path).fileName()));
    const flowsolver::TPlotFrame& last = m_field->LastFrame();
    QString when = FrameName(last, transient);
    if (m_field->frames.size() > 1)
        when = QStringLiteral("%1 output times, the last at %2").arg(m_field->frames.size()).arg(when);
    statusBar()->showMessage(QStringLiteral("%1: %2 x %3 x %4 cells, %5")
                                 .arg(m_path)
                                 .arg(m_field->Cells(0))
                                 .arg(m_field->Cells(1))
                                 .arg(m_field->Cells(2))
                                 .arg(when));
    ShowSlice();
    emit FieldOpened();
    // Told on the standard output too, for whoever started the program.
    std::printf("Opened %s\n", QFile::encodeName(m_path).constData());
    // Standard output is usually buffered in blocks when it goes to a pipe, so without the flush
    // the reader might see the line only when the program ends.
    std::fflush(stdout);
    return true;
}

void CQuandrelWindow::ShowChosen()
{
    if (!m_field)
        return;
    // The list was filled from m_quantities in order, so its index is also the index there. An
    // empty list reports -1, which max turns into 0, and the same holds for the frame.
    const TShownQuantity& quantity = m_quantities[static_cast<size_t>(std::max(m_quantity->currentIndex(), 0))];
    const size_t frame = static_cast<size_t>(std::max(m_time->currentIndex(), 0));
    // These two carry only what UnitOf reads, the units table's quantity and the unit to fall back
    // on; their other members are not used.
    TShownQuantity speed, length;
    speed.unitsQuantity = CUnitsTable::qVelocity;
    speed.siUnit = "m/s";
    length.unitsQuantity = CUnitsTable::qLength;
    length.siUnit = "m";
    // A new object is made for each choice instead of changing the old one, so the extremes, the
    // scale's range and the units belong to the same quantity and frame. The view shares it with
    // the window.
    m_shown = std::make_shared<CShownField>(m_field, quantity, frame, UnitOf(quantity), UnitOf(speed), UnitOf(length));
    m_view->SetField(m_shown);
    m_arrows->setEnabled(m_shown->HasVelocity());
    m_minimum->setText(DescribeExtreme("Minimum", m_shown->Smallest()));
    m_maximum->setText(DescribeExtreme("Maximum", m_shown->Largest()));
    m_pointer->clear();
    emit FieldShown();
}

CUnitsUnit CQuandrelWindow::UnitOf(const TShownQuantity& quantity) const
{
    const CUnitsUnit file(QString::fromStdString(quantity.siUnit), 1.0, 0.0);
    // Describe in ShownField.cpp also gives this value to quantities it does not know, so those
    // keep the unit written in the file and m_displayUnit is not asked.
    if (quantity.unitsQuantity == CUnitsTable::qDimensionless)
        return file;
    // A units table without the quantity, or with a unit that cannot convert: the file's own.
    const CUnitsUnit unit = m_displayUnit(quantity.unitsQuantity);
    return unit.m_name.isEmpty() || !CUnitsUnit::IsValidConversion(unit.m_factor, unit.m_offset) ? file : unit;
}

void CQuandrelWindow::OpenFileAndReport(const QString& path)
{
    QString error;
    if (OpenFile(path, &error))
        return;
    // open() returns at once while the message is still on the screen, so the box lives on the
    // heap and deletes itself when it is closed.
    auto* box = new QMessageBox(QMessageBox::Warning, QStringLiteral("Quandrel"),
                                QStringLiteral("The plot file could not be opened:\n%1\n\nRun the solver with the plot "
                                               "file switched on in the Solver Settings, then open it again.")
                                    .arg(error),
                                QMessageBox::Ok, this);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

bool CQuandrelWindow::ExportFile(const QString& path, QString* error) const
{
    // This text survives only when m_shown is null, as the && then skips the export. The caller's
    // error is written on failure alone.
    QString reason = QStringLiteral("no field is open");
    const bool done = m_shown && ExportRectilinearGrid(m_shown->Field(), m_shown->Frame(), path, reason);
    if (!done && error)
        *error = reason;
    return done;
}

void CQuandrelWindow::ChooseAndOpen()
{
    const QString path = QFileDialog::getOpenFileName(this, QStringLiteral("Open Plot File"), QFileInfo(m_path).path(),
                                                      QStringLiteral("Plot files (*.plt);;All files (*)"));
    if (!path.isEmpty())
        OpenFileAndReport(path);
}

void CQuandrelWindow::ChooseAndExport()
{
    // "case.plt" suggests "case.vtr", while a name with another ending keeps it: "case.dat"
    // suggests "case.dat.vtr".
    QString suggested = m_path;
    if (suggested.endsWith(QStringLiteral(".plt"), Qt::CaseInsensitive))
        suggested.chop(4);
    const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Export VTK Rectilinear Grid"),
                                                      suggested + QStringLiteral(".vtr"),
                                                      QStringLiteral("VTK rectilinear grids (*.vtr)"));
    if (path.isEmpty())
        return;
    QString error;
    if (ExportFile(path, &error))
        statusBar()->showMessage(QStringLiteral("Exported to %1").arg(path));
    else
        QMessageBox::warning(this, QStringLiteral("Quandrel"), QStringLiteral("The export failed: %1").arg(error));
}

// Writes the plane's label from the layer the view holds, not from the slider, so the view must
// have been given its slice first. Layers count from 0 in the code and from 1 in the text.
void CQuandrelWindow::ShowSlice()
{
    if (!m_field || !m_shown)
        return;
    const int axis = m_view->SliceAxis();
    m_plane->setText(QStringLiteral(" %1 = %2 %3 (layer %4 of %5)")
                         .arg(QLatin1String(kAxisNames[axis]))
                         .arg(m_shown->ShownPlace(m_view->SliceCoordinate()))
                         .arg(m_shown->LengthUnit().m_name)
                         .arg(m_view->SliceIndex() + 1)
                         .arg(m_field->Cells(axis)));
}

// Reads m_shown and m_field without testing them, so callers make sure that a field is open.
QString CQuandrelWindow::Describe(const std::array<int, 3>& cell) const
{
    const TCellPlace place = m_shown->PlaceOf(cell);
    const size_t index = m_field->Index(cell[0], cell[1], cell[2]);
    const bool solid = m_field->IsSolid(index);
    // PlaceOf returns a number for any cell, so HasValue decides whether it is shown. A unit
    // without a name would leave a space at the end, which trimmed() removes.
    QString text = m_shown->HasValue(index) ? QStringLiteral("%1 %2")
                                                  .arg(m_shown->Shown(place.value), 0, 'g', 6)
                                                  .arg(m_shown->Unit().m_name)
                                                  .trimmed()
                                            : QStringLiteral("No %1").arg(QString::fromStdString(m_shown->Quantity().name).toLower());
    text += QStringLiteral(" in cell (%1, %2, %3) at x %4, y %5, z %6 %7")
                .arg(cell[0] + 1)
                .arg(cell[1] + 1)
                .arg(cell[2] + 1)
                .arg(m_shown->ShownPlace(place.centre[0]))
                .arg(m_shown->ShownPlace(place.centre[1]))
                .arg(m_shown->ShownPlace(place.centre[2]))
                .arg(m_shown->LengthUnit().m_name);
    if (solid)
        text += QStringLiteral(", solid");
    if (const flowsolver::TPlotObject* object = ObjectOfCell(*m_field, cell))
        text += QStringLiteral(", ") + QString::fromStdString(object->name);
    return text;
}

QString CQuandrelWindow::DescribeExtreme(const char* which, const std::optional<TCellPlace>& place) const
{
    if (!place)
        return QStringLiteral("%1: no cell has a value of %2")
            .arg(QLatin1String(which), QString::fromStdString(m_shown->Quantity().name).toLower());
    return QStringLiteral("%1 %2").arg(QLatin1String(which), Describe(place->cell));
}

// Only the slider is moved; its valueChanged signal then updates the view and the plane's label.
// With normal Y the cell {3, 7, 2} sets it to 7, shown as layer 8. If the slider is already there,
// no signal follows and nothing needs redrawing.
void CQuandrelWindow::ShowCell(const std::array<int, 3>& cell)
{
    if (!m_field)
        return;
    const int axis = m_normal->currentIndex();
    m_slice->setValue(cell[axis]);
}

// Off the slice the label is emptied, so it does not go on describing the last cell the pointer
// crossed.
void CQuandrelWindow::ShowPointer(bool onSlice, std::array<int, 3> cell)
{
    m_pointer->setText(onSlice && m_field ? Describe(cell) : QString());
}

CUnitsUnit UserDisplayUnit(CAppFacade& facade, int unitsQuantity)
{
    facade.LoadUnitsTable();
    const CUnitsQuantity* quantity = facade.GetUnitsTable()->GetQuantity(unitsQuantity);
    const CUnitsUnit* unit = quantity ? quantity->GetCurrentUnit() : nullptr;
    // A quantity or current unit that is not found gives a unit with an empty name, which UnitOf
    // takes as the sign to use the file's own unit.
    return unit ? *unit : CUnitsUnit(QString(), 1.0, 0.0);
}
