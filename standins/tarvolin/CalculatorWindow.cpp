/*
 * Builds the calculator window and keeps its two halves in step. Evaluate works out the formula
 * line and leaves the outcome in m_value and m_hasValue; ShowConversion reads both, together with
 * the chosen units, and rewrites the converted line. A change of quantity goes through FillUnits,
 * which refills both unit lists and then converts again. The history takes successful formulas
 * only, newest first.
 */
#include "CalculatorWindow.h"

#include "Calculation.h"

#include "foundation/UnitsTable.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QVBoxLayout>

#include <cmath>

CCalculatorWindow::CCalculatorWindow(const CUnitsTable& units, QWidget* parent) : QWidget(parent), m_units(units)
{
    setWindowTitle(QStringLiteral("Tarvolin"));
    m_formula = new QLineEdit(this);
    m_formula->setObjectName(QStringLiteral("formula"));
    m_formula->setPlaceholderText(QStringLiteral("2*(3+4), sin(pi/2), sqrt(2)*deg ..."));
    m_result = new QLabel(this);
    m_result->setObjectName(QStringLiteral("result"));
    m_result->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QFont big = m_result->font();
    big.setPointSizeF(big.pointSizeF() * 1.5);
    m_result->setFont(big);
    m_error = new QLabel(this);
    m_error->setObjectName(QStringLiteral("error"));
    m_error->setStyleSheet(QStringLiteral("color: #b00000"));
    m_error->setWordWrap(true);
    m_history = new QListWidget(this);
    m_history->setObjectName(QStringLiteral("history"));

    m_quantity = new QComboBox(this);
    m_quantity->setObjectName(QStringLiteral("quantity"));
    m_from = new QComboBox(this);
    m_from->setObjectName(QStringLiteral("from"));
    m_to = new QComboBox(this);
    m_to->setObjectName(QStringLiteral("to"));
    m_converted = new QLabel(this);
    m_converted->setObjectName(QStringLiteral("converted"));
    m_converted->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* unitsForm = new QFormLayout;
    unitsForm->addRow(QStringLiteral("Quantity:"), m_quantity);
    auto* fromTo = new QHBoxLayout;
    fromTo->addWidget(m_from, 1);
    fromTo->addWidget(new QLabel(QStringLiteral("to"), this));
    fromTo->addWidget(m_to, 1);
    unitsForm->addRow(QStringLiteral("Value in:"), fromTo);
    unitsForm->addRow(QStringLiteral("Converted:"), m_converted);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_formula);
    layout->addWidget(m_result);
    layout->addWidget(m_error);
    layout->addWidget(m_history, 1);
    layout->addLayout(unitsForm);

    // The table index goes along as item data because null quantities are skipped: if quantity 1
    // is null, quantity 2 sits in row 1 but still carries 2.
    for (int q = 0; q < m_units.GetQuantityCount(); ++q)
        if (const CUnitsQuantity* quantity = m_units.GetQuantity(q))
            m_quantity->addItem(quantity->GetName(), q);
    // Connected only after the quantities are in, since the first addItem changes the current
    // index and would already call FillUnits. The constructor calls it once itself instead.
    connect(m_formula, &QLineEdit::returnPressed, this, &CCalculatorWindow::Evaluate);
    connect(m_quantity, &QComboBox::currentIndexChanged, this, &CCalculatorWindow::FillUnits);
    connect(m_from, &QComboBox::currentIndexChanged, this, &CCalculatorWindow::ShowConversion);
    connect(m_to, &QComboBox::currentIndexChanged, this, &CCalculatorWindow::ShowConversion);
    // Puts back the formula alone, without its result; nothing is evaluated until Enter is
    // pressed.
    connect(m_history, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        m_formula->setText(item->data(Qt::UserRole).toString());
        m_formula->setFocus();
    });
    FillUnits();
    resize(420, 460);
}

void CCalculatorWindow::Evaluate()
{
    const QString text = m_formula->text();
    const TCalculation calculation = Calculate(text);
    // Set before the branches because ShowConversion depends on it in both. After a failure
    // m_value still holds the previous number, and this flag keeps it from being converted.
    m_hasValue = calculation.ok;
    if (!calculation.ok) {
        m_result->clear();
        m_error->setText(calculation.position >= 0
                             ? QStringLiteral("%1 at position %2").arg(calculation.message).arg(calculation.position)
                             : calculation.message);
        if (calculation.position >= 0)
            m_formula->setCursorPosition(calculation.position);
        ShowConversion();
        return;
    }
    m_value = calculation.value;
    m_error->clear();
    m_result->setText(QStringLiteral("= ") + FormatCalculatorValue(m_value));
    auto* line = new QListWidgetItem(text.trimmed() + QStringLiteral(" = ") + FormatCalculatorValue(m_value));
    // The text as typed is stored apart from the shown line, which has " = " and the value
    // appended.
    line->setData(Qt::UserRole, text);
    m_history->insertItem(0, line);
    m_formula->selectAll();
    ShowConversion();
}

void CCalculatorWindow::FillUnits()
{
    // Clearing and filling the lists would emit currentIndexChanged and run ShowConversion on
    // half-filled lists. With the signals blocked, the one call at the end does the work.
    const QSignalBlocker fromBlocker(m_from), toBlocker(m_to);
    m_from->clear();
    m_to->clear();
    const CUnitsQuantity* quantity = m_units.GetQuantity(m_quantity->currentData().toInt());
    // Units are added in table order without gaps, so a row in either list is also the unit's
    // index, which ShowConversion relies on.
    for (int u = 0; quantity && u < quantity->GetUnitCount(); ++u) {
        m_from->addItem(quantity->GetUnit(u)->m_name);
        m_to->addItem(quantity->GetUnit(u)->m_name);
    }
    if (quantity) {
        m_from->setCurrentIndex(quantity->GetCurrentIndex());
        m_to->setCurrentIndex(quantity->GetCurrentIndex());
    }
    ShowConversion();
}

void CCalculatorWindow::ShowConversion()
{
    const int q = m_quantity->currentData().toInt();
    if (!m_hasValue || m_from->currentIndex() < 0 || m_to->currentIndex() < 0) {
        m_converted->clear();
        return;
    }
    // Converts by way of SI, so each unit needs only its own relation to SI: 5 mm becomes 0.005 m
    // and then 0.5 cm.
    const double si = m_units.ToSIInUnit(q, m_from->currentIndex(), m_value);
    const double shown = m_units.FromSIInUnit(q, m_to->currentIndex(), si);
    m_converted->setText(std::isfinite(shown) ? FormatCalculatorValue(shown) + QLatin1Char(' ') + m_to->currentText()
                                              : QStringLiteral("not a finite number"));
}
