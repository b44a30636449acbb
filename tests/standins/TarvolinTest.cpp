// Tarvolin, the calculator: formulas of the program's language typed into its window, the
// language's message and position for a formula error, and a value converted between units.
#include "Calculation.h"
#include "CalculatorWindow.h"

#include "common/TestAppFacade.h"
#include "foundation/UnitsTable.h"

#include <QtCore/QProcess>
#include <QtTest/QTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>

#include <gtest/gtest.h>

namespace {

// Drives the calculator's window with simulated keys and reads its labels back by object name,
// then starts the calculator as a separate process. The fixture builds a new units table and a
// window on it for each test; Enter types a formula, and Text returns what a label shows
// afterwards. The error test also calls Calculate directly, so that the window's text can be
// compared with the result behind it. The last test does without the fixture: it asks the
// application facade for the program's path and so needs the built app folder.
std::unique_ptr<CUnitsTable> DefaultUnits()
{
    auto units = std::make_unique<CUnitsTable>();
    units->LoadDefaults();
    return units;
}

class TarvolinTest : public ::testing::Test
{
protected:

    // Types the formula into the window and presses Enter.
    void Enter(const char* formula)
    {
        // keyClicks adds to what the line already holds, so the line is cleared first; otherwise
        // the second formula of a loop could be joined to the first.
        QLineEdit* line = m_window.findChild<QLineEdit*>(QStringLiteral("formula"));
        line->clear();
        QTest::keyClicks(line, QString::fromLatin1(formula));
        QTest::keyClick(line, Qt::Key_Return);
    }
    QString Text(const char* label) const { return m_window.findChild<QLabel*>(QString::fromLatin1(label))->text(); }

    // Declared before the window, which is built from a reference to this table: members are made
    // in this order and destroyed in reverse, so the table outlives the window.
    std::unique_ptr<CUnitsTable> m_units = DefaultUnits();
    CCalculatorWindow m_window{*m_units};
};

} // namespace

TEST_F(TarvolinTest, FormulasGiveTheirValuesAndEachLineIsKept)
{
    const std::pair<const char*, const char*> cases[] = {
        {"2*(3+4)", "= 14"}, {"sin(pi/2)", "= 1"}, {"2^10 - 1", "= 1023"}, {"sqrt(2)", "= 1.41421356237"},
    };
    for (const auto& [formula, shown] : cases) {
        SCOPED_TRACE(formula);
        Enter(formula);
        EXPECT_EQ(Text("result"), QString::fromLatin1(shown));
        EXPECT_TRUE(Text("error").isEmpty());
    }
    const QListWidget* history = m_window.findChild<QListWidget*>(QStringLiteral("history"));
    ASSERT_EQ(history->count(), 4);
    // The list runs newest first: item 0 is the last formula entered and item 3 the first.
    EXPECT_EQ(history->item(0)->text(), QStringLiteral("sqrt(2) = 1.41421356237"));
    EXPECT_EQ(history->item(3)->text(), QStringLiteral("2*(3+4) = 14"));
}

TEST_F(TarvolinTest, AFormulaErrorShowsTheLanguagesMessageAndPutsTheCursorWhereItPoints)
{
    struct TCase
    {
        const char* formula;
        const char* message;
        int position; // -1: the error has no place in the text
    };
    // Positions count characters from 0 and may equal the text's length: "3 4" has three
    // characters, so 3 is its end, as 5 is the end of "sin()", while "1e+" is reported at 0, where
    // the bad constant starts.
    const TCase cases[] = {
        {"3 4", "missing operator", 3},
        {"1e+", "invalid constant format", 0},
        {"sin()", "missing operand", 5},
        {"1/0", "division by zero", -1},
        {"x+1", "undefined variable name", -1},
        {"cosh(1)", "undefined function name", -1},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.formula);
        const TCalculation calculation = Calculate(QString::fromLatin1(c.formula));
        EXPECT_FALSE(calculation.ok);
        EXPECT_TRUE(calculation.message.contains(QString::fromLatin1(c.message), Qt::CaseInsensitive))
            << calculation.message.toStdString();
        EXPECT_EQ(calculation.position, c.position);
        Enter(c.formula);
        EXPECT_TRUE(Text("result").isEmpty());
        EXPECT_TRUE(Text("error").contains(calculation.message)) << Text("error").toStdString();
        if (c.position >= 0) {
            EXPECT_TRUE(Text("error").endsWith(QStringLiteral("at position %1").arg(c.position)));
            EXPECT_EQ(m_window.findChild<QLineEdit*>(QStringLiteral("formula"))->cursorPosition(), c.position);
        }
    }
}

TEST_F(TarvolinTest, TheValueIsConvertedBetweenTheUnitsOfTheProgramsTable)
{
    auto* quantity = m_window.findChild<QComboBox*>(QStringLiteral("quantity"));
    const int temperature = quantity->findData(static_cast<int>(CUnitsTable::qTemperature));
    ASSERT_GE(temperature, 0);
    quantity->setCurrentIndex(temperature);
    auto* from = m_window.findChild<QComboBox*>(QStringLiteral("from"));
    auto* to = m_window.findChild<QComboBox*>(QStringLiteral("to"));
    const CUnitsQuantity* units = m_units->GetQuantity(CUnitsTable::qTemperature);
    ASSERT_GE(units->GetUnitCount(), 2);
    int kelvin = -1, celsius = -1;
    for (int u = 0; u < units->GetUnitCount(); ++u) {
        // The units are told apart by their zero in SI, not by name: 0 for kelvin, 273.15 for
        // Celsius.
        const double zero = units->GetUnit(u)->ToSI(0.0, false);
        if (zero == 0.0)
            kelvin = u;
        else if (zero == 273.15)
            celsius = u;
    }
    ASSERT_GE(kelvin, 0);
    ASSERT_GE(celsius, 0);
    from->setCurrentIndex(celsius);
    to->setCurrentIndex(kelvin);
    Enter("10*2");
    // 10*2 gives 20 degrees Celsius, and 20 + 273.15 = 293.15 K.
    EXPECT_EQ(Text("converted"), QStringLiteral("293.15 ") + units->GetUnit(kelvin)->m_name);
    Enter("2*(3+");
    EXPECT_TRUE(Text("converted").isEmpty()) << "no value, nothing converted";
}

TEST(Tarvolin, TheProgramBesideFernixDCIsWhatStartTarvolinFindsAndItRuns)
{
    CTestAppFacade app(QStringLiteral(FX_BUILD_DIR "/app"));
    const QString program = app.GetToolPaths().tarvolin;
    ASSERT_FALSE(program.isEmpty());
    QProcess process;
    process.start(program, {});
    ASSERT_TRUE(process.waitForStarted(10000));
    // Here the timeout is the success: a calculator still running after 1.5 s has opened and waits
    // for its user.
    EXPECT_FALSE(process.waitForFinished(1500)) << "the calculator ended at once: " << process.readAllStandardError().toStdString();
    process.kill();
    process.waitForFinished(5000);
}
