// Quandrel's main window: the run's line of computed and left-out physics above the slice view
// of the open plot file with the normal (x, y, z) and the layer chosen on its toolbar, the value
// and cell under the pointer, the field's minimum and maximum with where they lie, and the
// export to a VTK rectilinear grid.
#pragma once

#include "flowsolver/io/PlotFile.h"

#include <QtWidgets/QMainWindow>

#include <array>
#include <functional>
#include <memory>

class CAppFacade;
class CFieldView;
class CUnitsUnit;
class QComboBox;
class QLabel;
class QSlider;

class CQuandrelWindow : public QMainWindow
{
    Q_OBJECT

public:
    // temperatureUnit answers the unit to show temperatures in, asked again at every open.
    explicit CQuandrelWindow(std::function<CUnitsUnit()> temperatureUnit, QWidget* parent = nullptr);
    ~CQuandrelWindow() override;

    // Opens the file, replacing what is shown; false, with the reason and the old field still
    // shown, when it cannot be read.
    bool OpenFile(const QString& path, QString* error);
    // As OpenFile, telling the user what went wrong in a message that does not block.
    void OpenFileAndReport(const QString& path);
    bool ExportFile(const QString& path, QString* error) const;

    CFieldView& View() { return *m_view; }
    const QString& FilePath() const { return m_path; }

signals:
    void FieldOpened();

private:
    void ChooseAndOpen();
    void ChooseAndExport();
    void ShowSlice();
    // Moves the slice on its axis to the layer of the cell.
    void ShowCell(const std::array<int, 3>& cell);
    void ShowPointer(bool onSlice, std::array<int, 3> cell);
    QString Describe(const std::array<int, 3>& cell) const;

    std::function<CUnitsUnit()> m_temperatureUnit;
    CFieldView* m_view = nullptr;
    QComboBox* m_normal = nullptr;
    QSlider* m_slice = nullptr;
    QLabel* m_plane = nullptr;
    QLabel* m_physics = nullptr;
    QLabel* m_pointer = nullptr;
    QLabel* m_minimum = nullptr;
    QLabel* m_maximum = nullptr;
    QAction* m_export = nullptr;
    std::shared_ptr<const flowsolver::TPlotField> m_field;
    std::array<int, 3> m_coldest{0, 0, 0};
    std::array<int, 3> m_hottest{0, 0, 0};
    QString m_path;
};

// The display unit of temperature of the user's units table, read again at every call: the user
// may have changed it in FernixDC meanwhile.
CUnitsUnit UserTemperatureUnit(CAppFacade& facade);
