// What the solver-file tests share: a document with a room and its real grid pipeline, a fixed
// clock and run texts so that written files compare byte for byte, golden files in
// tests/data/solver (FX_REGENERATE_GOLDEN=1 rewrites them on purpose) and file helpers.
#pragma once

#include "grid/GridTestSupport.h"
#include "solver/SolverRunClock.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace fxtest {

inline QDateTime FixedRunTime()
{
    return QDateTime(QDate(2026, 3, 4), QTime(9, 5, 7));
}

// The clock of the written files stands still while the object lives.
class CFixedSolverClock
{
public:
    CFixedSolverClock() : m_previous(SetSolverClock([] { return FixedRunTime(); })) {}
    ~CFixedSolverClock() { SetSolverClock(std::move(m_previous)); }

private:
    std::function<QDateTime()> m_previous;
};

// A document of a 1 m room with fixed path, run path and time texts.
class CSolverDoc : public CGridDoc
{
public:
    explicit CSolverDoc(CGridTestApp& app, TPoint3d room = {1, 1, 1}) : CGridDoc(app, room)
    {
        SetPathName(QStringLiteral("/projects/Board.hqd"));
        SetSolverRunPath(QStringLiteral("/projects/Board.Solver.hqc"));
        SetRunTimeText(FormatRunTime(FixedRunTime()));
    }
};

inline QByteArray ReadBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline std::string ReadText(const QString& path)
{
    return ReadBytes(path).toStdString();
}

inline QString GoldenPath(const QString& name)
{
    return QStringLiteral(FX_TEST_DATA_DIR "/solver/") + name;
}

// Coordinates read back from a file carry ten significant digits.
inline void ExpectLinesNear(const std::vector<double>& read, const std::vector<double>& expected, const char* what)
{
    ASSERT_EQ(read.size(), expected.size()) << what;
    for (size_t i = 0; i < read.size(); ++i) {
        EXPECT_NEAR(read[i], expected[i], 1e-9 * std::max(1.0, std::fabs(expected[i]))) << what << " line " << i;
    }
}

// The written file against its golden copy, byte for byte.
inline void ExpectGolden(const QString& written, const QString& golden)
{
    const QByteArray bytes = ReadBytes(written);
    if (qEnvironmentVariableIntValue("FX_REGENERATE_GOLDEN") == 1) {
        QDir().mkpath(QStringLiteral(FX_TEST_DATA_DIR "/solver"));
        QFile out(GoldenPath(golden));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(bytes);
    }
    const QByteArray expected = ReadBytes(GoldenPath(golden));
    EXPECT_FALSE(expected.isEmpty()) << golden.toStdString() << " is missing: regenerate with FX_REGENERATE_GOLDEN=1";
    EXPECT_TRUE(bytes == expected) << golden.toStdString() << ": the writer gives " << bytes.size()
                                   << " bytes, the golden holds " << expected.size();
}

} // namespace fxtest
