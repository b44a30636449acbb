/*
 * Checks how the support archive beside a case file is named and what the first save of an
 * untitled document does with an archive already there. The naming test compares strings only. The
 * save test works in one temporary directory and its blocks must run in order, since each starts
 * from the file and the made-in-this-run record that the one before left.
 */
#include "document/SupportArchive.h"

#include "common/TestAppFacade.h"
#include "common/TestPrompt.h"

#include <gtest/gtest.h>

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

namespace {

void Touch(const QString& path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("PK");
}

TEST(SupportArchive, NameBesideACaseFileOnly)
{
    EXPECT_EQ(fx::SupportArchivePathFor(QStringLiteral("/d/run.hqc")), QStringLiteral("/d/run-support.zip"));
    EXPECT_EQ(fx::SupportArchivePathFor(QStringLiteral("/d/run.HQC")), QStringLiteral("/d/run-support.zip"));
    EXPECT_EQ(fx::SupportArchivePathFor(QStringLiteral("/d/run.hqd")), QStringLiteral("/d/run-support.zip"));
    EXPECT_EQ(fx::SupportArchivePathFor(QStringLiteral("/d/run.txt")), QString());
    EXPECT_EQ(fx::SupportArchivePathFor(QStringLiteral("hqc")), QString());
}

TEST(SupportArchive, FirstSaveDeletesOnlyWhatThisRunMadeAndAsksAboutTheRest)
{
    CTestAppFacade app;
    QTemporaryDir dir;
    const QString casePath = dir.filePath(QStringLiteral("case.hqc"));
    const QString zip = dir.filePath(QStringLiteral("case-support.zip"));

    {
        CTestPrompt prompt; // nothing beside the case: nothing asked
        fx::OnFirstSaveOfUntitled(casePath);
    }

    Touch(zip);
    // Noted with a "/./" in the path, yet it must count as the same file as the plain path.
    fx::NoteSupportArchiveMade(dir.path() + QStringLiteral("/./case-support.zip"));
    {
        CTestPrompt prompt; // made in this run: deleted without a question
        fx::OnFirstSaveOfUntitled(casePath);
        EXPECT_FALSE(QFile::exists(zip));
        EXPECT_FALSE(fx::WasSupportArchiveMade(zip));
    }

    Touch(zip); // someone else's
    {
        CTestPrompt prompt;
        // The deletion also dropped the record, so the same path now needs an answer, and IDNO
        // keeps the file.
        prompt.QueueAnswer(IDNO);
        fx::OnFirstSaveOfUntitled(casePath);
        EXPECT_TRUE(QFile::exists(zip));
        ASSERT_EQ(prompt.Shown().size(), 1u);
        EXPECT_TRUE(prompt.Shown()[0].text.contains(QStringLiteral("case-support.zip")));
    }
    {
        CTestPrompt prompt;
        prompt.QueueAnswer(IDYES);
        fx::OnFirstSaveOfUntitled(casePath);
        EXPECT_FALSE(QFile::exists(zip));
    }
}

} // namespace
