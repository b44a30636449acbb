/*
 * Checks a settings store that keeps strings, integers and binary data by section and entry in a
 * file. The usual path is to write through one CProfile, flush it, and read through a second one
 * built on the same path, so that the values have passed through the file. Other tests read from
 * the writing object itself to check defaults, refused names and removal. All but one use a file
 * in a temporary folder instead of the program's own store.
 */
#include "platform/Profile.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include <climits>

class ProfileTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    // Nothing creates this file beforehand, so a profile built on it starts without entries.
    QString path() const { return dir.filePath(QStringLiteral("profile.ini")); }
};

TEST(Profile, TheProgramsStoreLivesUnderTheXdgConfigFolder)
{
    // Built from XDG_CONFIG_HOME itself, so the variable has to be set when the tests run.
    const QString expected = QDir(qEnvironmentVariable("XDG_CONFIG_HOME")).filePath(QStringLiteral("Kelb/FernixDC.ini"));
    {
        CProfile profile;
        EXPECT_EQ(profile.FileName(), expected);
        ASSERT_TRUE(profile.WriteProfileInt(QStringLiteral("CurrentVersion"), QStringLiteral("VersionNumber"), 0x10000000));
        ASSERT_TRUE(profile.Flush());
    }
    EXPECT_TRUE(QFile::exists(expected));
    // Built after the writing object is gone, so the value cannot come from that object's memory.
    CProfile again;
    EXPECT_EQ(again.GetProfileInt(QStringLiteral("CurrentVersion"), QStringLiteral("VersionNumber"), 0), 0x10000000);
    // This store is not in a temporary folder, so the test takes its section out again.
    again.RemoveSection(QStringLiteral("CurrentVersion"));
}

TEST_F(ProfileTest, ValuesSurviveTheFile)
{
    // Covers each byte value once, including zero, line ends and bytes above 127, which a text
    // file cannot hold without some encoding.
    QByteArray allBytes;
    for (int b = 0; b < 256; ++b)
        allBytes.append(static_cast<char>(b));
    // The literal is split after \x9f because a hex escape takes in following hex digits, and the
    // "e" would be read as one. The rest collects characters with a meaning in ini files: quotes,
    // comma, semicolon, equals sign, brackets, backslash and a line break.
    const QString text = QString::fromUtf8("Gr\xc3\xbc\xc3\x9f" "e, \"quoted\" ; = [x] @at\\back\nline");
    {
        CProfile profile(path());
        EXPECT_TRUE(profile.WriteProfileString(QStringLiteral("Settings"), QStringLiteral("Settings-ObjectsLibrary"), text));
        // The two ends of the int range would expose a sign lost or a value cut on the way through
        // text.
        EXPECT_TRUE(profile.WriteProfileInt(QStringLiteral("Settings"), QStringLiteral("Min"), INT_MIN));
        EXPECT_TRUE(profile.WriteProfileInt(QStringLiteral("Settings"), QStringLiteral("Max"), INT_MAX));
        EXPECT_TRUE(profile.WriteProfileBinary(QStringLiteral("Units Table"), QStringLiteral("Data"), allBytes));
        // An entry holding no bytes is still an entry; reading it back must succeed, unlike
        // reading a missing one.
        EXPECT_TRUE(profile.WriteProfileBinary(QStringLiteral("Units Table"), QStringLiteral("Empty"), QByteArray()));
        EXPECT_TRUE(profile.Flush());
    }
    CProfile profile(path());
    EXPECT_EQ(profile.GetProfileString(QStringLiteral("Settings"), QStringLiteral("Settings-ObjectsLibrary")), text);
    EXPECT_EQ(profile.GetProfileInt(QStringLiteral("Settings"), QStringLiteral("Min"), 0), INT_MIN);
    EXPECT_EQ(profile.GetProfileInt(QStringLiteral("Settings"), QStringLiteral("Max"), 0), INT_MAX);
    QByteArray bytes;
    EXPECT_TRUE(profile.GetProfileBinary(QStringLiteral("Units Table"), QStringLiteral("Data"), bytes));
    EXPECT_EQ(bytes, allBytes);
    EXPECT_TRUE(profile.GetProfileBinary(QStringLiteral("Units Table"), QStringLiteral("Empty"), bytes));
    // bytes still held the 256 values of the previous read, so being empty shows that the call
    // replaced them.
    EXPECT_TRUE(bytes.isEmpty());
}

TEST_F(ProfileTest, MissingOrMistypedEntriesGiveTheDefault)
{
    CProfile profile(path());
    profile.WriteProfileString(QStringLiteral("S"), QStringLiteral("Text"), QStringLiteral("twelve"));
    // Larger than INT_MAX, which is 2147483647; the read must give the default and not a wrapped
    // or clipped number.
    profile.WriteProfileString(QStringLiteral("S"), QStringLiteral("Huge"), QStringLiteral("99999999999"));
    profile.WriteProfileBinary(QStringLiteral("S"), QStringLiteral("Blob"), QByteArray("\x01\x02", 2));
    // Filled beforehand so that the failed read below has something to clear.
    QByteArray bytes("left over");

    EXPECT_EQ(profile.GetProfileString(QStringLiteral("S"), QStringLiteral("None"), QStringLiteral("dflt")), "dflt");
    // A binary entry is not handed out as text; a wrong type is treated like a missing entry.
    EXPECT_EQ(profile.GetProfileString(QStringLiteral("S"), QStringLiteral("Blob"), QStringLiteral("dflt")), "dflt");
    EXPECT_EQ(profile.GetProfileInt(QStringLiteral("S"), QStringLiteral("None"), 7), 7);
    EXPECT_EQ(profile.GetProfileInt(QStringLiteral("S"), QStringLiteral("Text"), 7), 7);
    EXPECT_EQ(profile.GetProfileInt(QStringLiteral("S"), QStringLiteral("Huge"), 7), 7);
    EXPECT_EQ(profile.GetProfileInt(QStringLiteral("S"), QStringLiteral("Blob"), 7), 7);
    EXPECT_FALSE(profile.GetProfileBinary(QStringLiteral("S"), QStringLiteral("Text"), bytes));
    // On failure the output is emptied, so a caller that ignores the result does not go on with
    // old data.
    EXPECT_TRUE(bytes.isEmpty());
    EXPECT_FALSE(profile.GetProfileBinary(QStringLiteral("S"), QStringLiteral("None"), bytes));
    // HasEntry asks only whether the entry is there, so it is true even where a typed read gives
    // the default.
    EXPECT_TRUE(profile.HasEntry(QStringLiteral("S"), QStringLiteral("Blob")));
    EXPECT_FALSE(profile.HasEntry(QStringLiteral("S"), QStringLiteral("None")));
}

TEST_F(ProfileTest, EmptyNamesAreRefused)
{
    CProfile profile(path());
    // The section and the entry name are each left empty in turn, then both, since either one
    // alone must be enough to refuse the write.
    EXPECT_FALSE(profile.WriteProfileString(QString(), QStringLiteral("E"), QStringLiteral("v")));
    EXPECT_FALSE(profile.WriteProfileInt(QStringLiteral("S"), QString(), 1));
    EXPECT_FALSE(profile.WriteProfileBinary(QString(), QString(), QByteArray("x")));
    EXPECT_FALSE(profile.RemoveSection(QString()));
    // Reading with an empty section is no error either; it gives the default, here 3.
    EXPECT_EQ(profile.GetProfileInt(QString(), QStringLiteral("E"), 3), 3);
}

TEST_F(ProfileTest, RemoveSectionTakesOnlyThatSection)
{
    CProfile profile(path());
    profile.WriteProfileInt(QStringLiteral("Units"), QStringLiteral("A"), 1);
    profile.WriteProfileInt(QStringLiteral("Units"), QStringLiteral("B"), 2);
    // This section's name begins with the removed one's, and its entry has the same name as one
    // there. Matching by prefix would take it away too.
    profile.WriteProfileInt(QStringLiteral("Units Table"), QStringLiteral("A"), 3);
    EXPECT_TRUE(profile.RemoveSection(QStringLiteral("Units")));
    EXPECT_FALSE(profile.HasEntry(QStringLiteral("Units"), QStringLiteral("A")));
    EXPECT_FALSE(profile.HasEntry(QStringLiteral("Units"), QStringLiteral("B")));
    EXPECT_EQ(profile.GetProfileInt(QStringLiteral("Units Table"), QStringLiteral("A"), 0), 3);
    ASSERT_TRUE(profile.Flush());
    // A second object confirms that the removal reached the file and not just the first object's
    // view of it.
    CProfile reread(path());
    EXPECT_FALSE(reread.HasEntry(QStringLiteral("Units"), QStringLiteral("A")));
    EXPECT_TRUE(reread.HasEntry(QStringLiteral("Units Table"), QStringLiteral("A")));
}

TEST_F(ProfileTest, FlushReportsAStoreThatCannotBeWritten)
{
    // An ordinary file stands where the store's path needs a folder, so the store cannot be
    // created whatever the user's rights are.
    QFile blocker(dir.filePath(QStringLiteral("file")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    CProfile profile(dir.filePath(QStringLiteral("file/profile.ini"))); // a folder that is a file
    // The result is not checked because accepting a value says nothing about the disk; Flush is
    // the call that must report the failure.
    profile.WriteProfileInt(QStringLiteral("S"), QStringLiteral("E"), 1);
    EXPECT_FALSE(profile.Flush());
}
