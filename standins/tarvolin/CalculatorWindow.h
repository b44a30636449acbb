// Tarvolin's window: a formula line, its value (or the formula language's message, with the
// cursor at the position it reports), the lines worked so far, and the value converted between two
// units of one quantity of the program's units table.
#pragma once

#include <QtWidgets/QWidget>

class CUnitsTable;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;

class CCalculatorWindow : public QWidget
{
    Q_OBJECT

public:
    // The table is not owned and outlives the window.
    explicit CCalculatorWindow(const CUnitsTable& units, QWidget* parent = nullptr);

    // Evaluates the formula line, as Enter does.
    void Evaluate();

private:
    void FillUnits();
    void ShowConversion();

    const CUnitsTable& m_units;
    QLineEdit* m_formula = nullptr;
    QLabel* m_result = nullptr;
    QLabel* m_error = nullptr;
    QListWidget* m_history = nullptr;
    QComboBox* m_quantity = nullptr;
    QComboBox* m_from = nullptr;
    QComboBox* m_to = nullptr;
    QLabel* m_converted = nullptr;
    bool m_hasValue = false;
    double m_value = 0.0;
};
