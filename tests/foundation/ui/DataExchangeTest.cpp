/*
 * Checks the exchange between dialog fields and member variables in both directions: numbers,
 * lengths in the current unit, text, file names, check boxes, radio groups and combo boxes.
 * UpdateData(false) shows the members in the fields and UpdateData(true) reads them back, both
 * through the dialog's DoDataExchange. A refused field ends the reading with a message, which a
 * test must queue in the prompt beforehand, and takes the focus. The fixture opens one dialog for
 * each test, and the units table of the test application decides how its length is shown.
 */
#include "dialogs/DialogTestSupport.h"

#include "common/TestPrompt.h"
#include "foundation/UnitsTable.h"
#include "foundation/ui/DataExchange.h"
#include "foundation/ui/DlgBuilder.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>

#include <gtest/gtest.h>

#include <unistd.h>

using namespace fxtest;

namespace {

constexpr int kLength = 100;
constexpr int kFactor = 101;
constexpr int kName = 102;
constexpr int kFile = 103;

// A length in the current unit, a plain factor (formulas allowed when asked) and a name.
class CFieldsDlg : public CDialogBase
{
public:
    CFieldsDlg() : CDialogBase(501) {}
    void BuildTemplate(CDlgBuilder& b) override
    {
        b.Edit(kLength);
        b.Edit(kFactor);
        b.Edit(kName);
        b.Edit(kFile);
    }
    // The order of these calls is part of the tests: a field that is refused stops the exchange,
    // so the name after a bad factor keeps its old value.
    void DoDataExchange(CDataExchange& dx) override
    {
        DDX_UnitValue(dx, kLength, length, GetAppFacade().GetUnitsTable(), CUnitsTable::qLength);
        DDX_Number(dx, kFactor, factor, expressions);
        DDX_Text(dx, kName, name);
        DDX_Text(dx, kFile, file);
        if (checkFile) {
            // Names the field that the following check belongs to, so that a refused file puts the
            // focus on it.
            dx.PrepareEditCtrl(kFile);
            DDV_FileReadable(dx, file, fileMessage);
        }
    }

    // Held in metres whatever unit is on screen, so the default of 0.0125 appears as 12.5 in
    // millimetres.
    double length = 0.0125;
    double factor = 2.0;
    QString name = QStringLiteral("block");
    QString file;
    bool expressions = false;
    // Off by default because the file name starts empty, and the check refuses an empty name on
    // every read.
    bool checkFile = false;
    // With -1 the check shows its own text about the unreadable file; another value selects the
    // message to show instead.
    int fileMessage = -1;
};

class DataExchange : public ::testing::Test
{
protected:
    // Creating the window already shows the members in the fields, so a test can look at them
    // without calling UpdateData first.
    DataExchange() { EXPECT_TRUE(dlg.CreateWindowModeless()); }

    // Members are built in the order of declaration, so the application with its units table
    // exists before the dialog and is destroyed after it.
    CDialogTestApp app;
    CTestPrompt prompt;
    CFieldsDlg dlg;
};

} // namespace

TEST_F(DataExchange, ALengthFieldInMillimetresShowsAndStoresSi)
{
    EXPECT_EQ(dlg.GetDlgItemText(kLength), "12.5");
    TypeText(dlg, kLength, QStringLiteral("25"));
    ASSERT_TRUE(dlg.UpdateData(true));
    EXPECT_DOUBLE_EQ(dlg.length, 0.025);
    // In another current unit the same value shows in it.
    app.GetUnitsTable()->GetQuantity(CUnitsTable::qLength)->SetCurrentIndex(2); // m
    // Shows the 0.025 stored by the step above again: changing the unit changes only the text, not
    // the member.
    ASSERT_TRUE(dlg.UpdateData(false));
    EXPECT_EQ(dlg.GetDlgItemText(kLength), "0.025");
}

TEST_F(DataExchange, BadNumbersAreRefusedWithTheirMessageTheFocusOnTheFieldAndNothingChanged)
{
    struct TCase
    {
        const char* name;
        QString text;
        bool expressions;
    };
    // One case is padded with 62 blanks before "42", which makes 64 characters; it is refused
    // although 42 alone is a number. The last three are refused even with formulas allowed.
    const TCase cases[] = {
        {"empty", QString(), false},
        {"two numbers", QStringLiteral("4 2"), false},
        {"trailing letter", QStringLiteral("42x"), false},
        {"a formula without formulas", QStringLiteral("1/2"), false},
        {"nan", QStringLiteral("nan"), false},
        {"inf", QStringLiteral("inf"), false},
        {"beyond double", QStringLiteral("1e999"), false},
        {"64 characters", QString(62, u' ') + QStringLiteral("42"), false},
        {"nan as a formula", QStringLiteral("nan"), true},
        {"incomplete formula", QStringLiteral("2*"), true},
        {"division by zero", QStringLiteral("1/0"), true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        dlg.expressions = c.expressions;
        // Puts "2" and "block" back into the fields, so the texts typed for the previous case do
        // not leak into this one.
        ASSERT_TRUE(dlg.UpdateData(false));
        // Moves the focus to another field first, so that finding it on the factor afterwards
        // means something.
        dlg.GetDlgItem(kName)->setFocus();
        TypeText(dlg, kFactor, c.text);
        TypeText(dlg, kName, QStringLiteral("changed"));
        // The wording depends on whether formulas are allowed, so the same text "nan" is refused
        // with two different messages.
        prompt.QueueAnswer(IDOK, c.expressions ? QStringLiteral("Please enter a valid expression")
                                               : QStringLiteral("Please enter a number"));
        EXPECT_FALSE(dlg.UpdateData(true));
        EXPECT_EQ(dlg.focusWidget(), dlg.GetDlgItem(kFactor));
        EXPECT_EQ(dlg.factor, 2.0);
        EXPECT_EQ(dlg.name, "block"); // the fields after the refused one are not read
    }
    // The same texts that are numbers pass.
    dlg.expressions = true;
    // This very text was refused above while formulas were off.
    TypeText(dlg, kFactor, QStringLiteral("1/2"));
    EXPECT_TRUE(dlg.UpdateData(true));
    EXPECT_EQ(dlg.factor, 0.5);
}

TEST_F(DataExchange, AValueThatIsNotFiniteAfterItsConversionIsRefused)
{
    app.GetUnitsTable()->GetQuantity(CUnitsTable::qLength)->SetCurrentIndex(3); // km
    // The text itself fits a double, but 1e308 km is 1e311 m, beyond the largest double of about
    // 1.8e308. The check therefore has to look at the converted value as well.
    TypeText(dlg, kLength, QStringLiteral("1e308"));
    prompt.QueueAnswer(IDOK, QStringLiteral("Please enter a number"));
    EXPECT_FALSE(dlg.UpdateData(true));
    EXPECT_EQ(dlg.length, 0.0125);
    double si = 7;
    // The helper reads the same text, returns false and leaves the output alone, so si keeps its
    // 7. No message is queued for it because it shows none.
    EXPECT_FALSE(GetDlgItemUnitValue(&dlg, kLength, &si, app.GetUnitsTable(), CUnitsTable::qLength));
    EXPECT_EQ(si, 7);
}

TEST_F(DataExchange, SingleFieldHelpersReadWithoutAMessageAndWriteWithThePrecision)
{
    SetDlgItemNumber(&dlg, kFactor, 1.0 / 3.0);
    // Six significant digits are shown, so the text alone could not give back the exact third that
    // is read further down.
    EXPECT_EQ(dlg.GetDlgItemText(kFactor), "0.333333");
    SetDlgItemUnitValue(&dlg, kLength, 0.0125, app.GetUnitsTable(), CUnitsTable::qLength);
    EXPECT_EQ(dlg.GetDlgItemText(kLength), "12.5");
    // A field left as shown reads back the value it was shown from, not its rounded text.
    double value = 9;
    EXPECT_TRUE(GetDlgItemNumber(&dlg, kFactor, &value));
    EXPECT_EQ(value, 1.0 / 3.0);
    double si = 0;
    EXPECT_TRUE(GetDlgItemUnitValue(&dlg, kLength, &si, app.GetUnitsTable(), CUnitsTable::qLength));
    EXPECT_EQ(si, 0.0125);
    // Typing replaces the shown text, so the remembered third no longer applies and the new text
    // is judged by itself.
    TypeText(dlg, kFactor, QStringLiteral("2*pi"));
    EXPECT_FALSE(GetDlgItemNumber(&dlg, kFactor, &value)); // no message: the prompt would fail
    EXPECT_EQ(value, 1.0 / 3.0);
    EXPECT_TRUE(GetDlgItemNumber(&dlg, kFactor, &value, true));
    EXPECT_NEAR(value, 6.283185, 1e-6);
    EXPECT_FALSE(GetDlgItemNumber(&dlg, 999, &value)); // no such field
}

TEST_F(DataExchange, AFieldLeftAsShownKeepsItsExactValueAndATypedOneIsReadAtFullPrecision)
{
    struct TCase
    {
        const char* what;
        double stored;      // SI
        const char* typed;  // nullptr: left as shown
        double read;        // SI
    };
    // Millimetres on screen: 0.0003048 m shows as 0.3048, which reads back as 0.00030480000000000004.
    const TCase cases[] = {
        {"left as shown", 0.0003048, nullptr, 0.0003048},
        {"15 digits left as shown", 0.123456789012345, nullptr, 0.123456789012345},
        {"the shown text typed again", 0.123456789012345, "123.457", 0.123456789012345},
        {"15 digits typed", 0.1, "123.456789012345", 0.123456789012345},
        {"a rounded text typed", 0.123456789012345, "123.456", 0.123456},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        SetDlgItemUnitValue(&dlg, kLength, c.stored, app.GetUnitsTable(), CUnitsTable::qLength);
        if (c.typed)
            TypeText(dlg, kLength, QString::fromLatin1(c.typed));
        double si = 0;
        ASSERT_TRUE(GetDlgItemUnitValue(&dlg, kLength, &si, app.GetUnitsTable(), CUnitsTable::qLength));
        EXPECT_DOUBLE_EQ(si, c.read);
        // An exact match is asked for where the stored value must come back. A newly typed number
        // goes through a unit conversion, so for it the tolerance of the check above is enough.
        if (!c.typed || c.read == c.stored) {
            EXPECT_EQ(si, c.read) << "bit for bit";
        }
    }
}

TEST_F(DataExchange, FailWithMessageShowsTheWarningAndSelectsTheField)
{
    // Adds a range check of its own on top of the inherited exchange.
    class CRefusing : public CFieldsDlg
    {
    public:
        void DoDataExchange(CDataExchange& dx) override
        {
            // Must come first: it reads the typed text into factor, which the check below then
            // tests.
            CFieldsDlg::DoDataExchange(dx);
            // Checks only while reading back. When the members are being shown there is no user
            // input to refuse.
            if (dx.m_bSaveAndValidate && factor <= 1)
                DDX_FailWithMessage(dx, kFactor, 443);
        }
    };
    CRefusing refusing;
    ASSERT_TRUE(refusing.CreateWindowModeless());
    TypeText(refusing, kFactor, QStringLiteral("0.5"));
    prompt.QueueAnswer(IDOK, QStringLiteral("Please enter a number greater than %g."));
    EXPECT_FALSE(refusing.UpdateData(true));
    EXPECT_EQ(prompt.Shown().back().Icon(), MB_ICONWARNING);
    EXPECT_EQ(refusing.focusWidget(), refusing.GetDlgItem(kFactor));
    // The refused text is selected as a whole, so that typing replaces it.
    EXPECT_EQ(refusing.GetDlgItemAs<QLineEdit>(kFactor)->selectedText(), "0.5");
}

TEST_F(DataExchange, FileNamesMustNameAReadableFileWhenSaving)
{
    QTemporaryDir folder;
    const QString readable = folder.filePath(QStringLiteral("block.csv"));
    // Creates an empty file, which is enough because only its readability is tested. The temporary
    // QFile closes it at the end of the statement.
    QFile(readable).open(QIODevice::WriteOnly);
    dlg.checkFile = true;
    // Loading checks nothing.
    dlg.file = folder.filePath(QStringLiteral("missing.csv"));
    // The missing file raises no message here because the members are only being shown.
    EXPECT_TRUE(dlg.UpdateData(false));
    struct TCase
    {
        const char* name;
        QString path;
        bool ok;
    };
    // The folder exists and the empty name points at nothing, yet both are refused like a missing
    // file.
    const TCase cases[] = {
        {"a readable file", readable, true},
        {"a missing file", folder.filePath(QStringLiteral("missing.csv")), false},
        {"a folder", folder.path(), false},
        {"an empty name", QString(), false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        TypeText(dlg, kFile, c.path);
        if (!c.ok)
            prompt.QueueAnswer(IDOK, QStringLiteral("Unable to read from the specified file."));
        EXPECT_EQ(dlg.UpdateData(true), c.ok);
        if (!c.ok) {
            EXPECT_EQ(dlg.focusWidget(), dlg.GetDlgItem(kFile));
        }
    }
    // A message of the caller's own.
    dlg.fileMessage = 515;
    TypeText(dlg, kFile, folder.path());
    // Message 515 has this text, so its appearance shows that the caller's number replaced the
    // usual message.
    prompt.QueueAnswer(IDOK, QStringLiteral("Please enter a number"));
    EXPECT_FALSE(dlg.UpdateData(true));
}

TEST_F(DataExchange, AFileTheUserMayNotReadIsRefused)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "the superuser reads every file";
    QTemporaryDir folder;
    const QString locked = folder.filePath(QStringLiteral("locked.csv"));
    QFile file(locked);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // The owner may write but not read, so the file exists and is still refused. A check for
    // existence alone would let it through.
    ASSERT_TRUE(file.setPermissions(QFileDevice::WriteOwner));
    dlg.checkFile = true;
    TypeText(dlg, kFile, locked);
    prompt.QueueAnswer(IDOK, QStringLiteral("Unable to read from the specified file."));
    EXPECT_FALSE(dlg.UpdateData(true));
}

TEST(DataExchangeFields, ChecksRadiosAndComboIndicesGoBothWays)
{
    class CChoices : public CDialogBase
    {
    public:
        CChoices() : CDialogBase(502) {}
        void BuildTemplate(CDlgBuilder& b) override
        {
            b.CheckBox(1, QStringLiteral("&On"));
            // Marks the start of the group, so the index of a button counts from here: 2 is index
            // 0, 3 is index 1 and 4 is index 2.
            b.Radio(2, QStringLiteral("a"), ERadio::kFirstInGroup);
            b.Radio(3, QStringLiteral("b"));
            b.Radio(4, QStringLiteral("c"));
            b.DropList(5)->addItems({QStringLiteral("x"), QStringLiteral("y")});
        }
        void DoDataExchange(CDataExchange& dx) override
        {
            DDX_Check(dx, 1, check);
            // Takes the id of the first button in the group and exchanges a zero-based index, not
            // the id of the checked button.
            DDX_Radio(dx, 2, radio);
            DDX_CBIndex(dx, 5, combo);
        }
        // None of these starting values is zero, so the test notices a control that was not set
        // from its member.
        int check = 1, radio = 2, combo = 1;
    };
    CChoices dlg;
    ASSERT_TRUE(dlg.CreateWindowModeless());
    EXPECT_TRUE(dlg.GetDlgItemAs<QCheckBox>(1)->isChecked());
    EXPECT_EQ(dlg.GetDlgItemAs<QComboBox>(5)->currentIndex(), 1);
    Click(dlg, 3);
    // The box was shown checked, so one click clears it and 0 is read back.
    Click(dlg, 1);
    dlg.GetDlgItemAs<QComboBox>(5)->setCurrentIndex(0);
    ASSERT_TRUE(dlg.UpdateData(true));
    EXPECT_EQ(dlg.check, 0);
    EXPECT_EQ(dlg.radio, 1);
    EXPECT_EQ(dlg.combo, 0);
    // An index of -1 stands for no checked button. Showing it has to clear the button clicked
    // before, or the next read would give 1 again.
    dlg.radio = -1;
    ASSERT_TRUE(dlg.UpdateData(false));
    ASSERT_TRUE(dlg.UpdateData(true));
    EXPECT_EQ(dlg.radio, -1);
}
