/*
 * Tests how numbers are written to and read from entry fields. Formatting follows one program-wide
 * precision in the manner of %g, and parsing accepts a text only if the whole of it is a finite
 * number or, where allowed, a formula. Unit values go through a units table between SI and the
 * display unit. On top of these, the range checks compare SI values, show the limit in the display
 * unit and send the focus back to the field. Tests that change the shared precision do so under a
 * NumberPrecisionScope, since others expect the starting value of 6.
 */
#include "foundation/NumberEntry.h"

#include "common/TestPrompt.h"
#include "foundation/UnitsTable.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

namespace {

// A default table, as the program starts with.
class DefaultTable : public CUnitsTable
{
public:
    DefaultTable() { LoadDefaults(); }
};

// A field focus that records where the focus went.
class RecordingFocus : public IControlFocus
{
public:
    bool FocusControl(int controlId, bool selectAll) override
    {
        focused = controlId;
        selected = selectAll;
        return true;
    }
    // No control has the focus yet; accepted range cases expect this value to remain.
    int focused = -1;
    bool selected = false;
};

TEST(NumberEntry, FormatsWithTheProgramWidePrecision)
{
    // Depends on shared state: a test that changed the precision and did not put it back would
    // fail this one.
    EXPECT_EQ(GetNumberPrecision(), 6);
    // The exponent form starts below 1e-4 or when the exponent reaches the precision. So 100000
    // (exponent 5) stays plain, while 1234567 (exponent 6) becomes 1.23457e+06.
    struct Case
    {
        double value;
        const char* text;
    } cases[] = {
        {1.0 / 3.0, "0.333333"}, {1234567, "1.23457e+06"}, {12.5, "12.5"},   {0, "0"},
        {-0.0001, "-0.0001"},    {0.00001, "1e-05"},       {100000, "100000"}, {1e300, "1e+300"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatNumber(c.value), c.text) << c.text;
    }

    fx::NumberPrecisionScope fifteen(15);
    EXPECT_EQ(FormatNumber(2 * 3.141592653589793), "6.28318530717959");
    // The setter returns the value it replaces. At precision 2 the exponent 3 of 1234 is too large
    // for the plain form, hence 1.2e+03.
    EXPECT_EQ(SetNumberPrecision(2), 15);
    EXPECT_EQ(FormatNumber(1234.0), "1.2e+03");
    SetNumberPrecision(15);
}

TEST(NumberEntry, FormatMatchesPrintfAndIgnoresTheLocale)
{
    const double values[] = {0.1, -2.5e-7, 6.02214076e23, 123456789.0, 1e-320,
                             std::numeric_limits<double>::infinity()};
    // 17 digits are enough to identify any double, and 30 goes beyond that, where printf continues
    // with the exact decimal expansion.
    for (int precision : {1, 6, 10, 17, 30}) {
        fx::NumberPrecisionScope scope(precision);
        for (double v : values) {
            char expected[128];
            // Serves as the reference only while the locale has a decimal point, because snprintf
            // follows LC_NUMERIC. This loop must therefore run before the switch below.
            std::snprintf(expected, sizeof expected, "%.*g", precision, v);
            EXPECT_EQ(FormatNumber(v).toStdString(), expected);
        }
    }
    // A locale with a decimal comma changes neither writing nor reading.
    const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
    // A locale that is not installed makes setlocale return null and change nothing; with neither
    // present the checks are skipped.
    if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") || std::setlocale(LC_NUMERIC, "fr_FR.UTF-8")) {
        EXPECT_EQ(FormatNumber(1.5), "1.5");
        double v = 0;
        EXPECT_TRUE(ParseNumber("1.5", &v));
        EXPECT_EQ(v, 1.5);
        EXPECT_FALSE(ParseNumber("1,5", &v));
    }
    // The name was copied into a string because a later setlocale call may overwrite the storage
    // it returned. Without this restore the comma would carry over into later tests.
    std::setlocale(LC_NUMERIC, saved.c_str());
}

TEST(NumberEntry, FormatNumberNeedsPrecisionPlusNineCharacters)
{
    char buffer[32];
    // A known filling lets the test see that a refused call does not write even the first
    // character.
    std::memset(buffer, 'x', sizeof buffer);
    EXPECT_FALSE(FormatNumber(1.0 / 3.0, buffer, 14)); // 6 + 9 = 15 needed
    EXPECT_EQ(buffer[0], 'x');
    // The text has 13 characters and takes 14 with its terminator, within the 15 that are required
    // whatever the value.
    EXPECT_TRUE(FormatNumber(-1.0 / 3.0 * 1e-100, buffer, 15));
    EXPECT_STREQ(buffer, "-3.33333e-101"); // the longest form fits
    EXPECT_FALSE(FormatNumber(1, nullptr, 15));

    // The 64-character field buffer takes up to precision 55.
    fx::NumberPrecisionScope scope(55);
    // 55 + 9 = 64 just fits; precision 56 would need 65 and yields an empty text instead of a cut
    // one.
    EXPECT_FALSE(FormatFieldNumber(0.5).isEmpty());
    SetNumberPrecision(56);
    EXPECT_TRUE(FormatFieldNumber(0.5).isEmpty());
    // Adding 9 to the largest int overflows, and a sum wrapped to a negative number would pass the
    // size check. The call has to refuse it all the same.
    SetNumberPrecision(std::numeric_limits<int>::max());
    EXPECT_FALSE(FormatNumber(1, buffer, 32));
}

TEST(NumberEntry, ParseNumberIsStrict)
{
    // The whole text must be used up. A reader that stopped at the first foreign character would
    // take 2 from "2e", 12 from "12 mm" and 1 from "1,5".
    struct Case
    {
        const char* text;
        bool ok;
        double value;
    } cases[] = {
        {" 42 ", true, 42},     {"-1e-3", true, -1e-3},  {"  1.5e3\t", true, 1500},
        {"+7", true, 7},        {".5", true, 0.5},       {"", false, 0},
        {"   ", false, 0},      {"\t", false, 0},        {"4 2", false, 0},
        {"42x", false, 0},      {"1/2", false, 0},       {"12 mm", false, 0},
        {"1,5", false, 0},      {"2e", false, 0},        {"42\n", false, 0}, // only blanks and tabs
        {" \n", false, 0},      {"\n42", true, 42}, // strtod itself skips leading white space
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // A failed parse must leave the output alone, so -99 has to survive each refused text.
        double v = -99;
        EXPECT_EQ(ParseNumber(c.text, &v), c.ok);
        EXPECT_EQ(v, c.ok ? c.value : -99);
    }
    double v = -99;
    EXPECT_FALSE(ParseNumber(static_cast<const char*>(nullptr), &v));
    EXPECT_EQ(v, -99);
}

TEST(NumberEntry, FieldsReadNumbersOrFormulas)
{
    double v = -1;
    EXPECT_TRUE(ParseFieldNumber("1/2", true, &v));
    EXPECT_EQ(v, 0.5);
    // The flag alone decides: the same text that gave 0.5 is refused when formulas are not
    // allowed, and the earlier result stays.
    EXPECT_FALSE(ParseFieldNumber("1/2", false, &v));
    EXPECT_EQ(v, 0.5);
    EXPECT_TRUE(ParseFieldNumber("2*pi", true, &v));
    EXPECT_EQ(FormatNumber(v), "6.28319");
    EXPECT_FALSE(ParseFieldNumber("2*", true, &v));
    // Well-formed as a formula, but without a finite result, so it is refused like a syntax error.
    EXPECT_FALSE(ParseFieldNumber("1/0", true, &v));

    // A field holds 63 characters: a longer text is refused, not cut into another number.
    v = -1;
    // 62 blanks and one digit make exactly 63 characters. The next two texts have 64, and cutting
    // them at 63 would turn both into a valid 7.
    EXPECT_TRUE(ParseFieldNumber(QString(62, QLatin1Char(' ')) + QStringLiteral("7"), false, &v));
    EXPECT_EQ(v, 7);
    EXPECT_FALSE(ParseFieldNumber(QString(62, QLatin1Char(' ')) + QStringLiteral("7x"), false, &v));
    EXPECT_FALSE(ParseFieldNumber(QString(62, QLatin1Char(' ')) + QStringLiteral("77"), false, &v));
    // Only finite numbers: strtod's other forms would put a NaN into the model.
    for (const char* text : {"nan", "inf", "-inf", "1e999", "infinity"}) {
        // Tried both as a plain number and as a formula, since either way could let such a value
        // through. 1e999 looks ordinary but overflows to infinity.
        EXPECT_FALSE(ParseFieldNumber(QString::fromLatin1(text), false, &v)) << text;
        EXPECT_FALSE(ParseFieldNumber(QString::fromLatin1(text), true, &v)) << text;
    }
    // Still the 7 from the longest accepted text: none of the refusals since then has written to
    // v.
    EXPECT_EQ(v, 7);

    // The argument tells whether the field takes formulas, and so which of the two messages fits.
    EXPECT_EQ(NumberEntryMessageId(true), 1218u);
    EXPECT_EQ(NumberEntryMessageId(false), 515u);
}

TEST(NumberEntry, UnitValuesShowAndReadInTheDisplayUnit)
{
    DefaultTable t;
    const int length = CUnitsTable::qLength; // "mm"
    // Stored in metres and shown in millimetres: 0.0125 * 1000 = 12.5. Reading goes the other way,
    // 25 / 1000 = 0.025.
    EXPECT_EQ(FormatFieldUnitValue(0.0125, &t, length), "12.5");
    double si = 0;
    EXPECT_TRUE(ParseFieldUnitValue("25", &t, length, false, &si));
    EXPECT_DOUBLE_EQ(si, 0.025);
    EXPECT_TRUE(ParseFieldUnitValue("10*2.5", &t, length, true, &si));
    EXPECT_DOUBLE_EQ(si, 0.025);
    si = 5;
    // The unit belongs to the field, not to the text, so typing it is an error and si keeps its 5.
    EXPECT_FALSE(ParseFieldUnitValue("25 mm", &t, length, false, &si));
    EXPECT_EQ(si, 5);

    // Temperatures are levels: the offset applies.
    t.GetQuantity(CUnitsTable::qTemperature)->SetCurrentIndex(1);
    // Not just a scale factor: 293.15 - 273.15 = 20, and reading adds the offset back.
    EXPECT_EQ(FormatFieldUnitValue(293.15, &t, CUnitsTable::qTemperature), "20");
    EXPECT_TRUE(ParseFieldUnitValue("20", &t, CUnitsTable::qTemperature, false, &si));
    EXPECT_DOUBLE_EQ(si, 293.15);
    // In a given unit ("in"), and the current unit for an index beyond the list.
    EXPECT_EQ(FormatFieldUnitValueInUnit(0.0254, &t, length, 4), "1");
    // The fallback gives 0.0254 * 1000 = 25.4, the same as in the table's current unit.
    EXPECT_EQ(FormatFieldUnitValueInUnit(0.0254, &t, length, 99), "25.4");
    // 2 * 0.3048 = 0.6096, the unit at index 5 being the foot.
    EXPECT_TRUE(ParseFieldUnitValueInUnit("2", &t, length, 5, false, &si));
    EXPECT_DOUBLE_EQ(si, 0.6096);
    // A number that is finite only before its conversion is refused too.
    si = 5;
    // 1e308 is a valid double, but times 1000 it exceeds the largest one, about 1.8e308.
    // Finiteness must be tested after the conversion too; in metres the same text passes.
    EXPECT_FALSE(ParseFieldUnitValueInUnit("1e308", &t, length, 3, false, &si)); // km
    EXPECT_TRUE(ParseFieldUnitValueInUnit("1e308", &t, length, 2, false, &si));  // m
    EXPECT_EQ(si, 1e308);
    // No table, or quantity -1: shown as it is.
    EXPECT_EQ(FormatFieldUnitValue(0.0125, nullptr, length), "0.0125");
    EXPECT_EQ(FormatFieldUnitValue(0.0125, &t, -1), "0.0125");
}

TEST(NumberEntry, EntryErrorsShowTheirMessage)
{
    CTestPrompt prompt;
    prompt.QueueAnswer(IDOK, "Please enter a number");
    prompt.QueueAnswer(IDOK, "Please enter a valid expression");
    // The flag picks the same pair of ids as NumberEntryMessageId: 515 for plain numbers, 1218
    // where formulas are allowed.
    ShowNumberEntryError(false);
    ShowNumberEntryError(true);
    // ASSERT rather than EXPECT, because the lines below index into the list.
    ASSERT_EQ(prompt.Shown().size(), 2u);
    EXPECT_EQ(prompt.Shown()[0].Buttons(), MB_OK);
    EXPECT_EQ(prompt.Shown()[0].caption, "FernixDC");
    EXPECT_EQ(prompt.Shown()[0].promptId, 515u);
    EXPECT_EQ(prompt.Shown()[1].promptId, 1218u);
}

struct RangeCase
{
    const char* what;
    // The four checks share one signature: value, limit, table, quantity, focus and control id.
    // That lets a single table and loop cover them all.
    bool (*validate)(double, double, const CUnitsTable*, int, IControlFocus*, int);
    // Value and limit are in SI units, while the message shows the display unit: a limit of 1 m
    // reads as 1000.
    double value;
    double limit;
    bool ok;
    const char* message; // shown when refused
};

// Every comparison with NaN is false, so a check must accept on "value >= limit" rather than
// refuse on "value < limit", or NaN would slip through. The last row turns 0.00123456789 m into
// 1.23456789 mm, shown with six digits as 1.23457.
const RangeCase kRangeCases[] = {
    {"GE equal", ValidateGreaterOrEqual, 1, 1, true, nullptr},
    {"GE below", ValidateGreaterOrEqual, 0.5, 1, false,
     "Please enter a number greater than or equal to 1000."},
    {"GT equal", ValidateGreater, 0, 0, false, "Please enter a number greater than 0."},
    {"GT above", ValidateGreater, 0.002, 0.001, true, nullptr},
    {"GT limit in mm", ValidateGreater, 0, 0.001, false, "Please enter a number greater than 1."},
    {"LE equal", ValidateLessOrEqual, 2, 2, true, nullptr},
    {"LE above", ValidateLessOrEqual, 3, 2, false, "Please enter a number less than or equal to 2000."},
    {"LT equal", ValidateLess, 2, 2, false, "Please enter a number less than 2000."},
    {"LT below", ValidateLess, 1, 2, true, nullptr},
    {"NaN fails every check", ValidateGreaterOrEqual, std::nan(""), 0, false,
     "Please enter a number greater than or equal to 0."},
    {"limit formatted with %g", ValidateLess, 1, 1.23456789e-3, false,
     "Please enter a number less than 1.23457."},
};

TEST(NumberEntry, RangeChecksWarnWithTheLimitInTheDisplayUnit)
{
    DefaultTable t;
    for (const RangeCase& c : kRangeCases) {
        SCOPED_TRACE(c.what);
        // Prompt and focus are new for each case, so the single message and the untouched -1 below
        // cannot come from an earlier row.
        CTestPrompt prompt;
        RecordingFocus focus;
        if (c.message)
            prompt.QueueAnswer(IDOK, QString::fromLatin1(c.message));
        EXPECT_EQ(c.validate(c.value, c.limit, &t, CUnitsTable::qLength, &focus, 1042), c.ok);
        if (!c.ok) {
            ASSERT_EQ(prompt.Shown().size(), 1u);
            EXPECT_EQ(prompt.Shown()[0].Icon(), MB_ICONWARNING);
            // After the warning the focus goes back to the offending field with its text selected,
            // ready to be overtyped.
            EXPECT_EQ(focus.focused, 1042);
            EXPECT_TRUE(focus.selected);
        } else {
            EXPECT_EQ(focus.focused, -1);
        }
    }
}

TEST(NumberEntry, RangeWarningWithoutTableOrDialog)
{
    CTestPrompt prompt;
    prompt.QueueAnswer(IDOK, "Please enter a number greater than 0.001.");
    // Without a table the limit appears unconverted, 0.001 instead of 1, and a null focus must be
    // tolerated.
    EXPECT_FALSE(ValidateGreater(0, 0.001, nullptr, CUnitsTable::qLength, nullptr, 7));
    DefaultTable t;
    t.GetQuantity(CUnitsTable::qTemperature)->SetCurrentIndex(1); // °C, a level
    prompt.QueueAnswer(IDOK, "Please enter a number greater than or equal to -273.15.");
    // The limit is converted as a level, offset included: 0 K appears as -273.15.
    ShowRangeWarning(0, &t, CUnitsTable::qTemperature, nullptr, 0, IDP_ENTER_NUMBER_GREATER_OR_EQUAL);
}

TEST(NumberEntry, MessageFormatFillsOneG)
{
    // Only the first %g takes the value; a second one stays as literal text, and %% becomes a
    // single percent sign.
    EXPECT_EQ(fx::FormatMessageG("at least %g, not %g; 100%% sure", 2.5),
              "at least 2.5, not %g; 100% sure");
    EXPECT_EQ(fx::FormatMessageG("no number", 1), "no number");
    // A percent sign at the very end has no character after it; it is kept, and nothing past the
    // end may be read.
    EXPECT_EQ(fx::FormatMessageG("trailing %", 1), "trailing %");
}

} // namespace
