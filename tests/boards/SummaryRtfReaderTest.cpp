// The reader of the board summary's RTF: exact input read into text and formats (the section
// title, label, unit and value colours, the indent and tab stop, escapes, code page 1252 and
// Unicode escapes), both goldens of the summary, and a table of damaged inputs.
#include "boards/SummaryRtfReader.h"

#include "common/RandomDamage.h"

#include <QtCore/QFile>
#include <QtGui/QTextBlock>
#include <QtGui/QTextCursor>
#include <QtGui/QTextDocument>

#include <gtest/gtest.h>

namespace {

// Header and one section as the summary writes them, with a name that needs every escape.
const char kSection[] =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033\r\n"
    "{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}{\\f1\\fswiss\\fprq2\\fcharset0 Arial;}}\r\n"
    "{\\colortbl ;\\red128\\green0\\blue0;\\red0\\green0\\blue128;}\r\n"
    "\\viewkind4\\uc1\r\n"
    "\\pard\\ul\\b\\f0\\cf0\\fs20\r\n"
    "Summary\r\n"
    "\\ulnone\\b0\\par\r\n"
    "\\pard\\li144\\tx3960\r\n"
    "\\cf0PCB object name:\\tab\\cf1 B\\{1\\}\\\\\\u8364?\\u-30000?\\par\r\n"
    "\\cf0Total power (\\cf2W\\cf0):\\tab\\cf1 8    \\par\r\n"
    "\\cf0Rotation:\\tab\\cf1 90\xB0\\par\r\n"
    "\\par\r\n"
    "}\r\n";

// The format of the character just before the position's block offset.
QTextCharFormat FormatAt(const QTextDocument& document, int blockNumber, int offset)
{
    QTextCursor cursor(document.findBlockByNumber(blockNumber));
    cursor.setPosition(cursor.block().position() + offset + 1);
    return cursor.charFormat();
}

} // namespace

TEST(SummaryRtfReader, ASectionReadsIntoExactTextAndFormats)
{
    QTextDocument document;
    QString error;
    ASSERT_TRUE(ReadSummaryRtf(QByteArray(kSection), document, &error)) << error.toStdString();
    // The blank after a control word is its delimiter; \u's '?' is the fallback of older readers.
    const QString expected = QStringLiteral("Summary\nPCB object name:\tB{1}\\\u20AC") + QChar(char16_t(0x10000 - 30000)) +
                             QStringLiteral("\nTotal power (W):\t8    \nRotation:\t90\u00B0\n\n");
    EXPECT_EQ(document.toPlainText(), expected);

    const QTextCharFormat title = FormatAt(document, 0, 0);
    EXPECT_EQ(title.fontWeight(), QFont::Bold);
    EXPECT_TRUE(title.fontUnderline());
    EXPECT_DOUBLE_EQ(title.fontPointSize(), 10.0);
    EXPECT_EQ(document.findBlockByNumber(0).blockFormat().leftMargin(), 0.0);

    const QTextCharFormat label = FormatAt(document, 2, 0);
    EXPECT_EQ(label.fontWeight(), QFont::Normal);
    EXPECT_FALSE(label.fontUnderline());
    EXPECT_FALSE(label.hasProperty(QTextFormat::ForegroundBrush)) << "colour 0 is the default colour";
    EXPECT_EQ(FormatAt(document, 2, QStringLiteral("Total power (").size()).foreground().color(), QColor(0, 0, 128));
    EXPECT_EQ(FormatAt(document, 2, QStringLiteral("Total power (W):\t").size()).foreground().color(),
              QColor(128, 0, 0));

    const QTextBlockFormat row = document.findBlockByNumber(1).blockFormat();
    EXPECT_DOUBLE_EQ(row.leftMargin(), 144 * 96.0 / 1440.0);
    ASSERT_EQ(row.tabPositions().size(), 1);
    EXPECT_DOUBLE_EQ(row.tabPositions()[0].position, 3960 * 96.0 / 1440.0);
}

TEST(SummaryRtfReader, BothGoldenSummariesRead)
{
    for (const char* name : {"summary_mm_W.rtf", "summary_m_W.rtf"}) {
        SCOPED_TRACE(name);
        QFile file(QStringLiteral(FX_TEST_DATA_DIR "/boards/") + QLatin1String(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        QTextDocument document;
        QString error;
        ASSERT_TRUE(ReadSummaryRtf(file.readAll(), document, &error)) << error.toStdString();
        const QString text = document.toPlainText();
        EXPECT_TRUE(text.startsWith(QStringLiteral("Summary\nPCB object name:\tMain board\n"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("\nRotation:\t90\u00B0\n")));
        // Names come back unescaped.
        EXPECT_TRUE(text.contains(QStringLiteral("\nCutout Name:\tSlot {A}\n")));
        EXPECT_TRUE(text.contains(QStringLiteral("\nRef. Des.:\tQ\\7\n")));
    }
}

TEST(SummaryRtfReader, TextBeforeTheLastBraceIsKept)
{
    QTextDocument document;
    QString error;
    ASSERT_TRUE(ReadSummaryRtf(QByteArray("{\\rtf1 Hello}"), document, &error)) << error.toStdString();
    EXPECT_EQ(document.toPlainText(), QStringLiteral("Hello"));
}

TEST(SummaryRtfReader, AGroupsTextKeepsTheGroupsFormat)
{
    QTextDocument document;
    QString error;
    ASSERT_TRUE(ReadSummaryRtf(QByteArray("{\\rtf1 {\\b Bold} plain{\\ul under}\\par}"), document, &error))
        << error.toStdString();
    EXPECT_EQ(document.toPlainText(), QStringLiteral("Bold plainunder\n"));
    EXPECT_EQ(FormatAt(document, 0, 0).fontWeight(), QFont::Bold);
    EXPECT_EQ(FormatAt(document, 0, 5).fontWeight(), QFont::Normal);
    EXPECT_FALSE(FormatAt(document, 0, 5).fontUnderline());
    EXPECT_TRUE(FormatAt(document, 0, 10).fontUnderline());
    EXPECT_EQ(FormatAt(document, 0, 10).fontWeight(), QFont::Normal);
}

TEST(SummaryRtfReader, DamagedInputIsRefusedWithAReason)
{
    const struct
    {
        const char* what;
        QByteArray rtf;
    } cases[] = {
        {"empty", QByteArray()},
        {"plain text", QByteArray("Summary")},
        {"an unclosed group", QByteArray("{\\rtf1 Summary{\\b x}")},
        {"a group closed twice", QByteArray("{\\rtf1 x}}")},
        {"text after the end", QByteArray("{\\rtf1 x}more")},
        {"a cut-off control", QByteArray("{\\rtf1 x\\")},
        {"a cut-off character escape", QByteArray("{\\rtf1 x\\'4")},
        {"a character escape that is not hex", QByteArray("{\\rtf1 x\\'zz}")},
        {"a number past int", QByteArray("{\\rtf1 \\u99999999999?}")},
        {"a runaway nesting", QByteArray("{\\rtf1 ") + QByteArray(100000, '{')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QTextDocument document;
        QString error;
        EXPECT_FALSE(ReadSummaryRtf(c.rtf, document, &error));
        EXPECT_FALSE(error.isEmpty());
    }
}

// Every cut of a whole section and seeded random damage of it: refused with a reason or read,
// never a crash or a read of freed memory (the sanitizer build runs this).
TEST(SummaryRtfReader, CutAndDamagedSectionsAreReadOrRefused)
{
    const QByteArray section(kSection);
    for (qsizetype n = 0; n < section.size(); ++n) {
        QTextDocument document;
        QString error;
        if (!ReadSummaryRtf(section.left(n), document, &error)) {
            EXPECT_FALSE(error.isEmpty()) << "cut at " << n;
        }
    }
    CRandomDamage damage(76);
    for (int i = 0; i < 2000; ++i) {
        QTextDocument document;
        QString error;
        if (!ReadSummaryRtf(damage.Damage(section), document, &error)) {
            EXPECT_FALSE(error.isEmpty()) << "damaged copy " << i;
        }
    }
}
