// The progress file reader: records as the solver appends them, each handed over once, and a
// table of damaged files, none of which may crash, hang, allocate for a lie or repeat a record.
#include "solver/ProgressReader.h"
#include "solver/ProgressRecordBytes.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace fxtest;

namespace {

// Each test gets a new fixture, and with it an empty folder and a reader that has seen nothing.
// The reader remembers between calls how far it has read, so the order of writes and ReadNew calls
// is what these tests are about.
class ProgressReaderTest : public ::testing::Test
{
protected:
    // The file is closed on return, which flushes it, so the next ReadNew sees all the bytes. The
    // default mode empties the existing file in place and keeps its name. A failed ASSERT leaves
    // only this helper, not the test that called it.
    void Write(const QByteArray& bytes, QIODevice::OpenMode mode = QIODevice::WriteOnly | QIODevice::Truncate)
    {
        QFile file(m_path);
        ASSERT_TRUE(file.open(mode));
        file.write(bytes);
    }
    void Append(const QByteArray& bytes) { Write(bytes, QIODevice::WriteOnly | QIODevice::Append); }
    // Reduces records to their iteration words, which the tests choose so that a lost, repeated or
    // reordered record shows up in one comparison.
    std::vector<int32_t> Words(const std::vector<TProgressRecord>& records)
    {
        std::vector<int32_t> words;
        for (const auto& r : records)
            words.push_back(r.iterationWord);
        return words;
    }

    // Must be declared before m_path, whose initializer uses it. Being first, it is also destroyed
    // last, after the reader.
    QTemporaryDir m_dir;
    QString m_path = m_dir.filePath(QStringLiteral("residuals.dat"));
    CProgressReader m_reader;
};

} // namespace

TEST_F(ProgressReaderTest, AFileGrownRecordByRecordHandsEachRecordOverOnce)
{
    EXPECT_TRUE(m_reader.ReadNew(m_path).empty()) << "no file yet";
    std::vector<int32_t> seen;
    for (int32_t i = 1; i <= 5; ++i) {
        // Two probes of three values each make a record of 28 + 2 x 16 = 60 bytes. The first
        // Append also creates the file.
        Append(ProgressRecord(i, 0.5f / i, {300.0f + i, 0, 0, 310.0f, 0, 0}));
        for (const auto& r : m_reader.ReadNew(m_path))
            seen.push_back(r.iterationWord);
    }
    EXPECT_EQ(seen, (std::vector<int32_t>{1, 2, 3, 4, 5}));
    EXPECT_TRUE(m_reader.ReadNew(m_path).empty()) << "nothing new, nothing offered again";
}

TEST_F(ProgressReaderTest, ARecordCutAnywhereWaitsUntilItIsComplete)
{
    const QByteArray first = ProgressRecord(1, 0.1f, {300, 0, 0});
    const QByteArray second = ProgressRecord(2, 0.05f, {301, 0, 0, 302, 0, 0});
    // Cut inside the head, just after the count, and inside the second probe entry.
    for (qsizetype cut : {qsizetype(3), qsizetype(27), qsizetype(28), second.size() - 5}) {
        // A new reader for each cut, since the shared one would carry its place over from the file
        // before.
        CProgressReader reader;
        Write(first + second.left(cut));
        EXPECT_EQ(Words(reader.ReadNew(m_path)), std::vector<int32_t>{1}) << "cut at " << cut;
        // Adds only the missing tail, so the reader has to join it to the part it has already met.
        Append(second.mid(cut));
        const auto rest = reader.ReadNew(m_path);
        ASSERT_EQ(Words(rest), std::vector<int32_t>{2}) << "cut at " << cut;
        // The probe numbers are not among the values: each probe adds its three floats only.
        EXPECT_EQ(rest[0].probeValues, (std::vector<float>{301, 0, 0, 302, 0, 0}));
    }
}

TEST_F(ProgressReaderTest, DamagedFilesGiveTheRecordsBeforeTheDamageAndNoMore)
{
    struct Case
    {
        const char* what;
        QByteArray bytes;
        std::vector<int32_t> words;
        // Tells damage from waiting: true where no further bytes could make the record valid,
        // false where it may just be unfinished.
        bool problem;
    };
    const QByteArray good = ProgressRecord(1, 0.5f);
    // An override writes a count without matching entries. A count of 1000000 is taken as a record
    // still being written, so it ends the reading without a problem. The good record after the
    // negative count must not appear, because with a broken count there is no telling where the
    // next record starts.
    const Case cases[] = {
        {"empty", QByteArray(), {}, false},
        {"shorter than a head", QByteArray(10, '\0'), {}, false},
        {"negative probe count", good + ProgressRecord(2, 0.1f, {}, -1) + ProgressRecord(3, 0.1f), {1}, true},
        {"count past the limit", good + ProgressRecord(2, 0.1f, {}, CProgressReader::kMaxProbeEntries + 1), {1}, true},
        {"count larger than the file", good + ProgressRecord(2, 0.1f, {}, 1000000), {1}, false},
        {"count of INT_MAX", good + ProgressRecord(2, 0.1f, {}, std::numeric_limits<int32_t>::max()), {1}, true},
    };
    for (const Case& c : cases) {
        CProgressReader reader;
        Write(c.bytes);
        QString problem;
        EXPECT_EQ(Words(reader.ReadNew(m_path, &problem)), c.words) << c.what;
        EXPECT_EQ(!problem.isEmpty(), c.problem) << c.what << ": " << problem.toStdString();
        // The second call on the same reader must neither return record 1 again nor step past the
        // damage.
        EXPECT_TRUE(reader.ReadNew(m_path, &problem).empty()) << c.what << ": read again";
    }
}

TEST_F(ProgressReaderTest, NaNAndInfinityResidualsReadAsZeroWhileProbeValuesStay)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    QByteArray bytes;
    // Written field by field because ProgressRecord repeats one value in all five places, and here
    // each needs its own.
    AppendInt32(bytes, 7);
    for (float v : {nan, inf, -inf, 0.25f, nan})
        AppendFloat(bytes, v);
    AppendInt32(bytes, 1);
    AppendInt32(bytes, 0);
    for (float v : {nan, 1.0f, inf})
        AppendFloat(bytes, v);
    Write(bytes);
    const auto records = m_reader.ReadNew(m_path);
    ASSERT_EQ(records.size(), 1u);
    // NaN never equals itself, so a NaN left in the values would fail this comparison as well.
    EXPECT_EQ(std::vector<float>(records[0].values, records[0].values + 5), (std::vector<float>{0, 0, 0, 0.25f, 0}));
    EXPECT_TRUE(std::isnan(records[0].probeValues[0]));
    EXPECT_TRUE(std::isinf(records[0].probeValues[2]));
}

TEST_F(ProgressReaderTest, AFileThatShrinksOrIsReplacedIsReadFromItsStart)
{
    // Three records without probes are 3 x 28 = 84 bytes. The next write leaves 28, which is less
    // than the reader has already passed.
    Write(ProgressRecord(1, 0.5f) + ProgressRecord(2, 0.4f) + ProgressRecord(3, 0.3f));
    EXPECT_EQ(Words(m_reader.ReadNew(m_path)), (std::vector<int32_t>{1, 2, 3}));
    // A new run truncates the file and starts over.
    Write(ProgressRecord(1, 0.9f));
    EXPECT_EQ(Words(m_reader.ReadNew(m_path)), std::vector<int32_t>{1});
    // Another file renamed over the name, longer than the old one.
    const QString other = m_dir.filePath(QStringLiteral("other.dat"));
    {
        QFile file(other);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // These 56 bytes are more than the 28 already read, so size alone cannot show that the
        // file is a different one.
        file.write(ProgressRecord(5, 0.1f) + ProgressRecord(6, 0.1f));
    }
    // QFile::rename refuses a name that is taken, whereas std::rename replaces the target on POSIX
    // systems. The block above has closed the new file, so its bytes are complete by now.
    ASSERT_EQ(std::rename(QFile::encodeName(other).constData(), QFile::encodeName(m_path).constData()), 0);
    EXPECT_EQ(Words(m_reader.ReadNew(m_path)), (std::vector<int32_t>{5, 6}));
}

// The open file is read without looking at the name while it gives records; one that stopped in
// the middle of a record (its solver gone) must not hold the reader when a new file takes the name.
TEST_F(ProgressReaderTest, AReplacedFileIsFollowedWhenTheOldOneEndsInAPartRecord)
{
    const QByteArray second = ProgressRecord(2, 0.4f);
    // Record 1 and then 14 of the 28 bytes of record 2, which never get their other half.
    Write(ProgressRecord(1, 0.5f) + second.left(second.size() / 2));
    EXPECT_EQ(Words(m_reader.ReadNew(m_path)), std::vector<int32_t>{1});
    EXPECT_TRUE(m_reader.ReadNew(m_path).empty());
    const QString other = m_dir.filePath(QStringLiteral("other.dat"));
    {
        QFile file(other);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(ProgressRecord(7, 0.1f));
    }
    // A file that is still open keeps its 42 bytes after the rename, so nothing in it tells of the
    // change; only looking up the name again does.
    ASSERT_EQ(std::rename(QFile::encodeName(other).constData(), QFile::encodeName(m_path).constData()), 0);
    EXPECT_EQ(Words(m_reader.ReadNew(m_path)), std::vector<int32_t>{7});
    // Once the file is removed, the reader must report nothing instead of failing or offering
    // record 7 again.
    QFile::remove(m_path);
    EXPECT_TRUE(m_reader.ReadNew(m_path).empty()) << "the name is gone";
}
