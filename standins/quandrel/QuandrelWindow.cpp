#include "QuandrelWindow.h"

#include "FieldExport.h"
#include "FieldProbe.h"
#include "FieldView.h"

#include "foundation/AppFacade.h"
#include "foundation/UnitsTable.h"

#include <QtCore/QFileInfo>
#include <QtGui/QAction>
#include <QtGui/QKeySequence>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QGridLayout>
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

QLabel* NamedLabel(const char* name, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

} // namespace

CQuandrelWindow::CQuandrelWindow(std::function<CUnitsUnit()> temperatureUnit, QWidget* parent)
    : QMainWindow(parent), m_temperatureUnit(std::move(temperatureUnit))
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
    m_export->setEnabled(false);
    file->addSeparator();
    QAction* quit = file->addAction(QStringLiteral("&Quit"), this, &QWidget::close);
    quit->setShortcut(QKeySequence::Quit);

    QToolBar* bar = addToolBar(QStringLiteral("Slice"));
    bar->setObjectName(QStringLiteral("slice bar"));
    bar->addWidget(new QLabel(QStringLiteral(" Normal: "), bar));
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
    for (auto [row, name, extreme] : {std::tuple{3, "show minimum", &m_coldest}, std::tuple{4, "show maximum", &m_hottest}}) {
        auto* show = new QPushButton(QStringLiteral("Show"), central);
        show->setObjectName(QString::fromLatin1(name));
        show->setEnabled(false);
        connect(show, &QPushButton::clicked, this, [this, extreme] { ShowCell(*extreme); });
        connect(this, &CQuandrelWindow::FieldOpened, show, [show] { show->setEnabled(true); });
        grid->addWidget(show, row, 0);
    }
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(1, 1);
    setCentralWidget(central);
    statusBar()->showMessage(QStringLiteral("Open a plot file of a run (File|Open, or View computed results in FernixDC)"));

    connect(m_normal, &QComboBox::currentIndexChanged, this, [this](int axis) {
        if (!m_field)
            return;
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
    resize(1000, 760);
}

CQuandrelWindow::~CQuandrelWindow() = default;

bool CQuandrelWindow::OpenFile(const QString& path, QString* error)
{
    auto field = std::make_shared<flowsolver::TPlotField>();
    std::string reason;
    if (!flowsolver::ReadPlotFile(QFile::encodeName(path).toStdString(), *field, reason)) {
        if (error)
            *error = QString::fromStdString(reason);
        return false;
    }
    m_field = field;
    m_path = QFileInfo(path).absoluteFilePath();
    const int axis = m_normal->currentIndex();
    const int middle = m_field->Cells(axis) / 2;
    m_view->SetField(m_field, m_temperatureUnit());
    m_view->SetSlice(axis, middle);
    {
        const QSignalBlocker blocker(m_slice);
        m_slice->setRange(0, m_field->Cells(axis) - 1);
        m_slice->setValue(middle);
        m_slice->setEnabled(true);
    }
    m_export->setEnabled(true);
    m_physics->setText(QString::fromStdString(m_field->physics));
    m_physics->setVisible(!m_field->physics.empty());
    m_coldest = FindColdestCell(*m_field).cell;
    m_hottest = FindHottestCell(*m_field).cell;
    m_minimum->setText(QStringLiteral("Minimum ") + Describe(m_coldest));
    m_maximum->setText(QStringLiteral("Maximum ") + Describe(m_hottest));
    m_pointer->clear();
    setWindowTitle(QStringLiteral("%1 - Quandrel").arg(QFileInfo(path).fileName()));
    statusBar()->showMessage(QStringLiteral("%1: %2 x %3 x %4 cells, %5 %6")
                                 .arg(m_path)
                                 .arg(m_field->Cells(0))
                                 .arg(m_field->Cells(1))
                                 .arg(m_field->Cells(2))
                                 .arg(m_field->LastFrame().time > 0 ? QStringLiteral("time") : QStringLiteral("iteration"))
                                 .arg(m_field->LastFrame().time > 0 ? QString::number(m_field->LastFrame().time) + QStringLiteral(" s")
                                                        : QString::number(m_field->LastFrame().iteration)));
    ShowSlice();
    emit FieldOpened();
    // Told on the standard output too, for whoever started the program.
    std::printf("Opened %s\n", QFile::encodeName(m_path).constData());
    std::fflush(stdout);
    return true;
}

void CQuandrelWindow::OpenFileAndReport(const QString& path)
{
    QString error;
    if (OpenFile(path, &error))
        return;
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
    QString reason = QStringLiteral("no field is open");
    const bool done = m_field && ExportRectilinearGrid(*m_field, path, reason);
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

void CQuandrelWindow::ShowSlice()
{
    if (!m_field)
        return;
    const int axis = m_view->SliceAxis();
    m_plane->setText(QStringLiteral(" %1 = %2 m (layer %3 of %4)")
                         .arg(QLatin1String(kAxisNames[axis]))
                         .arg(m_view->SliceCoordinate(), 0, 'g', 5)
                         .arg(m_view->SliceIndex() + 1)
                         .arg(m_field->Cells(axis)));
}

QString CQuandrelWindow::Describe(const std::array<int, 3>& cell) const
{
    const TCellPlace place = PlaceOfCell(*m_field, cell);
    QString text = QStringLiteral("%1 %2 in cell (%3, %4, %5) at x %6, y %7, z %8 m")
                       .arg(m_view->Shown(place.temperature), 0, 'g', 6)
                       .arg(m_view->Unit().m_name)
                       .arg(cell[0] + 1)
                       .arg(cell[1] + 1)
                       .arg(cell[2] + 1)
                       .arg(place.centre[0], 0, 'g', 5)
                       .arg(place.centre[1], 0, 'g', 5)
                       .arg(place.centre[2], 0, 'g', 5);
    if (const flowsolver::TPlotObject* object = ObjectOfCell(*m_field, cell))
        text += QStringLiteral(", ") + QString::fromStdString(object->name);
    return text;
}

void CQuandrelWindow::ShowCell(const std::array<int, 3>& cell)
{
    if (!m_field)
        return;
    const int axis = m_normal->currentIndex();
    m_slice->setValue(cell[axis]);
}

void CQuandrelWindow::ShowPointer(bool onSlice, std::array<int, 3> cell)
{
    m_pointer->setText(onSlice && m_field ? Describe(cell) : QString());
}

CUnitsUnit UserTemperatureUnit(CAppFacade& facade)
{
    facade.LoadUnitsTable();
    const CUnitsQuantity* temperature = facade.GetUnitsTable()->GetQuantity(CUnitsTable::qTemperature);
    const CUnitsUnit* unit = temperature ? temperature->GetCurrentUnit() : nullptr;
    return unit ? *unit : CUnitsUnit(QStringLiteral("K"), 1.0, 0.0);
}
