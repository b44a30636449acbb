/*
 * Checks how a free name is found by counting on from the number in a name. FindNumberSuffix
 * splits the number off, MakeUniqueName raises it until an INameChecker accepts, and
 * CUniqueNameSeries does the same for many copies while remembering how far it got. SetChecker
 * plays a scope with some names taken, and RefuseAll one in which no name is free, which drives
 * the count to the end of the int range. The validity rule for names is checked apart from this.
 */
#include "foundation/UniqueName.h"

#include <gtest/gtest.h>

#include <QtCore/QSet>
#include <QtCore/QStringList>

#include <climits>

namespace {

// Accepts every name not in its set, and counts the questions.
class SetChecker : public INameChecker
{
public:
    explicit SetChecker(const QStringList& taken) : m_taken(taken.begin(), taken.end()) {}
    bool IsNameAcceptable(const QString& name) const override
    {
        ++asked;
        return !m_taken.contains(name);
    }
    // Mutable because IsNameAcceptable is const yet has to count.
    mutable int asked = 0;

private:
    QSet<QString> m_taken;
};

class RefuseAll : public INameChecker
{
public:
    bool IsNameAcceptable(const QString&) const override { return false; }
};

TEST(FindNumberSuffix, FindsTheNumberTheFormatIntroduces)
{
    // On success position is where the format starts, so the dash belongs to the part cut off: 5
    // for "Block-3". On failure number is 0 and position is the length of the name.
    struct Case
    {
        const char* name;
        const char16_t* format;
        bool found;
        int number;
        qsizetype position;
    };
    // The last match wins, so "A-1-2" gives 2 at position 3, and text after the digits is ignored.
    // The plain format has no character before the number, so its last match is the final digit
    // alone: "U19" gives 9 at position 2.
    const Case cases[] = {
        {"Block-3", kNumberingDash, true, 3, 5},
        {"Block-12", kNumberingDash, true, 12, 5},
        {"Block-3x", kNumberingDash, true, 3, 5},
        {"Block", kNumberingDash, false, 0, 5},
        {"Block-", kNumberingDash, false, 0, 6},
        {"Block-x", kNumberingDash, false, 0, 7},
        {"A-1-2", kNumberingDash, true, 2, 3},
        {"-7", kNumberingDash, true, 7, 0},
        {"", kNumberingDash, false, 0, 0},
        {"U7", kNumberingPlain, true, 7, 1},
        {"U19", kNumberingPlain, true, 9, 2},
        {"U", kNumberingPlain, false, 0, 1},
        {"Block-2147483647", kNumberingDash, true, INT_MAX, 5},
        // Digits that do not fit an int are no number to count on from.
        {"Block-2147483648", kNumberingDash, false, 0, 16},
        {"Block-99999999999999999999", kNumberingDash, false, 0, 26},
        // Only ASCII digits count.
        {"Block-\u0663", kNumberingDash, false, 0, 7},
    };
    for (const Case& c : cases) {
        // Both start at -1 to show that they are written even when no number is found.
        int number = -1;
        qsizetype position = -1;
        EXPECT_EQ(FindNumberSuffix(QString::fromUtf8(c.name), c.format, number, position), c.found)
            << c.name;
        EXPECT_EQ(number, c.number) << c.name;
        EXPECT_EQ(position, c.position) << c.name;
    }
}

TEST(MakeUniqueName, NumbersTakenNamesOnUntilTheCheckerAccepts)
{
    // Here tail is the number of characters at the end to keep aside, and unchanged is the
    // expected return value: true when the name was free as given.
    struct Case
    {
        const char* name;
        QStringList taken;
        const char16_t* format;
        int tail;
        bool unchanged;
        const char* result;
    };
    // Everything from the suffix position on is replaced by the next number, so "Block-3x" becomes
    // "Block-4" and loses the x. "U19" is cut to "U1" and gets 9 + 1, hence "U110". With a tail of
    // 4, "box-2.hqd" is numbered as "box-2"; 3 is taken, so the result is "box-4.hqd".
    const Case cases[] = {
        {"Block", {}, kNumberingDash, 0, true, "Block"},
        {"Block", {"Block"}, kNumberingDash, 0, false, "Block-1"},
        {"Block", {"Block", "Block-1", "Block-2"}, kNumberingDash, 0, false, "Block-3"},
        {"Block-3", {"Block-3"}, kNumberingDash, 0, false, "Block-4"},
        {"Block-3x", {"Block-3x"}, kNumberingDash, 0, false, "Block-4"},
        {"U7", {"U7"}, kNumberingPlain, 0, false, "U8"},
        {"U19", {"U19"}, kNumberingPlain, 0, false, "U110"},
        {"U1", {"U1", "U2"}, kNumberingPlain, 0, false, "U3"},
        {"Obj-1", {"Obj-1"}, kNumberingDash, 0, false, "Obj-2"},
        // The tail (an extension) is kept aside and the number goes in front of it.
        {"Case1-submodel.hqd", {"Case1-submodel.hqd"}, kNumberingDash, 4, false,
         "Case1-submodel-1.hqd"},
        {"box-2.hqd", {"box-2.hqd", "box-3.hqd"}, kNumberingDash, 4, false, "box-4.hqd"},
        // A tail as long as the name is no tail.
        {".hqd", {".hqd"}, kNumberingDash, 4, false, ".hqd-1"},
        {"a", {"a"}, kNumberingDash, 9, false, "a-1"},
        // Too large a number to count on: the whole name is numbered afresh.
        {"Block-2147483647", {"Block-2147483647"}, kNumberingDash, 0, false, "Block-2147483647-1"},
        {"Block-99999999999", {"Block-99999999999"}, kNumberingDash, 0, false, "Block-99999999999-1"},
    };
    for (const Case& c : cases) {
        SetChecker checker(c.taken);
        QString out;
        EXPECT_EQ(MakeUniqueName(checker, QString::fromUtf8(c.name), out, c.format, c.tail), c.unchanged)
            << c.name;
        EXPECT_EQ(out, QString::fromUtf8(c.result)) << c.name;
    }
}

TEST(MakeUniqueName, StopsWhenTheNumbersRunOut)
{
    // Starting just below INT_MAX leaves only a few numbers to try. When they are used up the
    // count must stop rather than overflow, and the given name comes back with false, although the
    // checker refused it.
    RefuseAll checker;
    QString out;
    EXPECT_FALSE(MakeUniqueName(checker, QStringLiteral("Block-2147483645"), out, kNumberingDash));
    EXPECT_EQ(out, u"Block-2147483645");
}

// A scope that only gains names: every copy's name is the one MakeUniqueName gives against the
// names taken so far, yet the series asks about each number once.
TEST(UniqueNameSeries, GivesMakeUniqueNamesNamesInOnePass)
{
    struct Case
    {
        const char* name;
        QStringList taken;
        const char16_t* format;
        int tail;
    };
    // For "U1" with 2, 5 and 6 taken, the copies are "U1", "U1-1", "U1-3", "U1-4", "U1-7" and so
    // on: the series has to fill the gaps before it passes the names already there.
    const Case cases[] = {
        {"U1", {}, kNumberingDash, 0},
        {"U1", {"U1-2", "U1-5", "U1-6"}, kNumberingDash, 0},
        {"U1-2", {"U1-2", "U1-4"}, kNumberingDash, 0},
        {"U1", {"U1", "U3"}, kNumberingPlain, 0},
        {"box.hqd", {"box-1.hqd"}, kNumberingDash, 4},
        {"Block-2147483647", {}, kNumberingDash, 0},
    };
    constexpr int kCopies = 12;
    for (const Case& c : cases) {
        const QString name = QString::fromUtf8(c.name);
        // The two scopes grow side by side, each with its own results, so one wrong name from the
        // series also shows in the copies after it.
        QStringList expectedScope = c.taken, seriesScope = c.taken;
        CUniqueNameSeries series(name, c.format, c.tail);
        int asked = 0;
        for (int copy = 0; copy < kCopies; ++copy) {
            QString expected, given;
            const bool expectedUnchanged = MakeUniqueName(SetChecker(expectedScope), name, expected, c.format, c.tail);
            // A new checker for each copy starts its count at zero; the sum over all copies is
            // kept in asked.
            SetChecker checker(seriesScope);
            EXPECT_EQ(series.Next(checker, given), expectedUnchanged) << c.name << " copy " << copy;
            asked += checker.asked;
            EXPECT_EQ(given, expected) << c.name << " copy " << copy;
            expectedScope << expected;
            seriesScope << given;
        }
        // Each copy costs one accepted question and each name taken at the start at most one
        // refusal, with one to spare: 12 + 3 + 1 = 16 for three taken names. Starting over for
        // every copy would ask far more.
        EXPECT_LE(asked, kCopies + c.taken.size() + 1) << c.name;
    }
}

TEST(UniqueNameSeries, AnswersTheNameWhenTheNumbersRunOut)
{
    RefuseAll checker;
    CUniqueNameSeries series(QStringLiteral("Block-2147483645"), kNumberingDash);
    QString out;
    // The second call shows that a series that has run out stays so and does not wrap round.
    for (int i = 0; i < 2; ++i) {
        EXPECT_FALSE(series.Next(checker, out));
        EXPECT_EQ(out, u"Block-2147483645");
    }
}

TEST(NameChecker, TheSharedValidityRule)
{
    struct Case
    {
        const char* name;
        bool valid;
    };
    // Either slash makes a name invalid wherever it stands, and so does being empty. Brackets
    // alone are no ground for refusal: "x[1]" passes while "[hidden]" does not.
    const Case cases[] = {
        {"Block-1", true}, {"a b", true}, {"x[1]", true}, {"", false},
        {"[hidden]", false}, {"a/b", false}, {"a\\b", false}, {"/", false},
    };
    const SetChecker checker({});
    for (const Case& c : cases) {
        EXPECT_EQ(IsValidObjectName(QString::fromUtf8(c.name)), c.valid) << c.name;
        // SetChecker does not override IsNameValid, so this reaches the rule through the interface
        // and shows that both ways agree.
        EXPECT_EQ(checker.IsNameValid(QString::fromUtf8(c.name)), c.valid) << c.name;
    }
}

} // namespace
