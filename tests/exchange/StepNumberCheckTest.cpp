// Numbers of a STEP file that are not finite are found, with their line, before the kernel
// reads the file; names, strings, comments and enumerations that spell them are no numbers.
#include "exchange/StepNumberCheck.h"

#include <QtCore/QFile>

#include <gtest/gtest.h>

// Checks that FindNonFiniteStepNumber gives the line of a non-finite number, or nothing when there
// is none. Each case is set between the same header and footer, so one table covers both the
// numbers to find and the look-alikes to pass over.
TEST(StepNumberCheck, NumbersThatAreNotFiniteAreFoundWithTheirLine)
{
    const QByteArray head = "ISO-10303-21;\nHEADER;\nFILE_NAME('inf nan','',(''),(''),'','','');\nENDSEC;\nDATA;\n";
    const struct
    {
        const char* what;
        QByteArray data;
        // Counted from 1 over the whole text, so line breaks inside strings count too.
        std::optional<int> line;
    } cases[] = {
        {"finite numbers", "#1=CARTESIAN_POINT('',(0.,1.E+308,-2.5E-3));\n", std::nullopt},
        {"inf", "#1=CARTESIAN_POINT('',(0.,inf,0.));\n", 6},
        {"-INF", "#1=CARTESIAN_POINT('',\n(0.,0.,-INF));\n", 7},
        {"nan", "#1=DIRECTION('',(NaN,0.,1.));\n", 6},
        {"infinity", "#1=VECTOR('',#2,Infinity);\n", 6},
        {"a real past a double", "#1=CARTESIAN_POINT('',(0.,1.E+309,0.));\n", 6},
        {"a name in a string", "#1=PRODUCT('inf','nan ''inf''','',(#2));\n", std::nullopt},
        {"a comment", "/* inf\nnan */ #1=CARTESIAN_POINT('',(0.,0.,0.));\n", std::nullopt},
        {"an enumeration", "#1=EDGE_CURVE('',#2,#3,#4,.INF.);\n", std::nullopt},
        {"a string over lines", "#1=PRODUCT('a\nb','',''); #2=CARTESIAN_POINT('',(inf,0.,0.));\n", 7},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FindNonFiniteStepNumber(head + c.data + "ENDSEC;\nEND-ISO-10303-21;\n"), c.line) << c.what;
    }
}

// A real sample guards against false alarms.
TEST(StepNumberCheck, TheShippedBracketHasNone)
{
    QFile file(QStringLiteral(FX_TEST_DATA_DIR "/../../resources/samples/Bracket.step"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(FindNonFiniteStepNumber(file.readAll()), std::nullopt);
}
