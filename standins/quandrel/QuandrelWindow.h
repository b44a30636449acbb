// Quandrel's main window: the run's line of computed and left-out physics above the slice view
// of the open plot file, with the quantity, the normal (x, y, z), the layer, the velocity's
// arrows and the output time chosen on its toolbar; the value and cell under the pointer, the
// quantity's minimum and maximum with where they lie, and the export to a VTK rectilinear grid.
#pragma once

#include "ShownField.h"

#include <QtWidgets/QMainWindow>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class CAppFacade;
class CFieldView;
class QCheckBox;
class QComboBox;
class QLabel;
class QSlider;

class CQuandrelWindow : public QMainWindow
{
    Q_OBJECT

public:
    // displayUnit answers the unit to show a quantity of the units table in, asked again at
    // every open and every choice of quantity.
    explicit CQuandrelWindow(std::function<CUnitsUnit(int unitsQuantity)> displayUnit, QWidget* parent = nullptr);
    ~CQuandrelWindow() override;

    // Opens the file, replacing what is shown; false, with the reason and the old field still
    // shown, when it cannot be read. The quantity shown stays when the new file holds it.
    bool OpenFile(const QString& path, QString* error);
    // As OpenFile, telling the user what went wrong in a message that does not block.
    void OpenFileAndReport(const QString& path);
    // The quantities and the frame shown.
    bool ExportFile(const QString& path, QString* error) const;

    CFieldView& View() { return *m_view; }
    const CShownField* Shown() const { return m_shown.get(); }
    const QString& FilePath() const { return m_path; }

signals:
    void FieldOpened();
    // A quantity or an output time was shown, of a file opened or chosen on the toolbar.
    void FieldShown();

private:
    void ChooseAndOpen();
    void ChooseAndExport();
    // Shows the quantity and the output time chosen.
    void ShowChosen();
    void ShowSlice();
    // Moves the slice on its axis to the layer of the cell.
    void ShowCell(const std::array<int, 3>& cell);
    void ShowPointer(bool onSlice, std::array<int, 3> cell);
    QString Describe(const std::array<int, 3>& cell) const;
    QString DescribeExtreme(const char* which, const std::optional<TCellPlace>& place) const;
    CUnitsUnit UnitOf(const TShownQuantity& quantity) const;

    std::function<CUnitsUnit(int)> m_displayUnit;
    CFieldView* m_view = nullptr;
    QComboBox* m_quantity = nullptr;
    QComboBox* m_normal = nullptr;
    QSlider* m_slice = nullptr;
    QLabel* m_plane = nullptr;
    QCheckBox* m_arrows = nullptr;
    QComboBox* m_time = nullptr;
    QAction* m_timeAction = nullptr; // the time's label and list on the toolbar
    QLabel* m_physics = nullptr;
    QLabel* m_pointer = nullptr;
    QLabel* m_minimum = nullptr;
    QLabel* m_maximum = nullptr;
    QAction* m_export = nullptr;
    std::shared_ptr<const flowsolver::TPlotField> m_field;
    std::vector<TShownQuantity> m_quantities;
    std::shared_ptr<const CShownField> m_shown;
    QString m_path;
};

// The display unit of a quantity of the user's units table, read again at every call: the user
// may have changed it in FernixDC meanwhile.
CUnitsUnit UserDisplayUnit(CAppFacade& facade, int unitsQuantity);
