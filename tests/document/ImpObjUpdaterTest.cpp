/*
 * Runs RebuildImportedObjects over a small group tree, with fakes standing in both service slots.
 * One fake decides by name which nodes are imported and records each rebuild; the other acts as
 * the progress dialog, calls the worker at once with itself as the sink, and keeps the texts and
 * positions it receives. The dialog fake also reads the first fake's rebuild count to decide when
 * to report a cancel. The tests compare these records for a full run, a cancelled run and runs
 * with a slot left empty.
 */
#include "document/ImpObjUpdater.h"

#include "TreeBuilders.h"
#include "model/tree/GroupObj.h"
#include "model/services/ServiceSlot.h"

#include <gtest/gtest.h>

#include <vector>

using fxtest::AddGroup;

namespace {

// Groups whose names start with "Imp" are the imported objects; every rebuild is recorded.
class CFakeImported final : public IImportedObjectServices
{
public:
    bool IsImportedObject(const CNodeObj* node) const override { return node->GetName().startsWith(u"Imp"); }
    void Regenerate(CNodeObj* node, int32_t count, int32_t index, IProgressSink&, const QString& text) override
    {
        rebuilt.push_back(node->GetName());
        EXPECT_EQ(count, expectedCount);
        // The name was pushed just above, so size minus one is this object's zero-based place: the
        // second rebuild must arrive with index 1.
        EXPECT_EQ(index, static_cast<int32_t>(rebuilt.size()) - 1);
        EXPECT_EQ(text, QStringLiteral("Updating imported geometry - 0%"));
    }
    QStringList rebuilt;
    int32_t expectedCount = 0;
};

// A dialog that records what it shows and is cancelled after a number of rebuilds.
class CFakeRunner final : public IProgressRunner, public IProgressSink
{
public:
    int Run(const QString& caption, bool cancelAllowed, const Worker& worker) override
    {
        ++runs;
        EXPECT_EQ(caption, QStringLiteral("Please Wait.."));
        EXPECT_TRUE(cancelAllowed);
        return worker(*this) ? kProgressSucceeded : kProgressFailed;
    }
    void SetText(const QString& text) override { texts << text; }
    void SetPosition(int percent) override { positions.push_back(percent); }
    // Cancel follows the number of rebuilds, not time: with cancelAfter at 1 it turns true once
    // the first object is recorded. The default of 1000 is far above the tree's three active
    // objects.
    bool IsCancelled() const override { return imported && imported->rebuilt.size() >= cancelAfter; }
    void EnableCancel() override {}
    void DisableCancel() override {}

    const CFakeImported* imported = nullptr;
    qsizetype cancelAfter = 1000;
    int runs = 0;
    QStringList texts;
    std::vector<int> positions;
};

class ImpObjUpdaterTest : public ::testing::Test
{
protected:
    ImpObjUpdaterTest()
    {
        m_runner.imported = &m_imported;
        AddGroup(m_root.Get(), "Imp1");
        CGroupObj* inner = AddGroup(m_root.Get(), "Inner");
        AddGroup(inner, "Imp2");
        // With bit 0x1 cleared this object must be skipped, though its name marks it as imported;
        // hence the expected count is 3 and not 4.
        AddGroup(inner, "ImpOff")->ModifyFlags(0x1, 0);
        AddGroup(m_root.Get(), "Imp3");
        AddGroup(m_root.Get(), "Plain");
    }

    CFakeImported m_imported;
    CFakeRunner m_runner;
    // The scopes are declared after the fakes, so they are destroyed first and no slot is left
    // pointing at a dead fake.
    TServiceScope<IImportedObjectServices> m_importedScope{&m_imported};
    TServiceScope<IProgressRunner> m_runnerScope{&m_runner};
    fx::RefPtr<CGroupObj> m_root = fx::MakeRef<CGroupObj>();
};

} // namespace

TEST_F(ImpObjUpdaterTest, ActiveImportedObjectsAreRebuiltInWalkOrderWithTheirProgress)
{
    m_imported.expectedCount = 3;
    RebuildImportedObjects(m_root.Get());
    EXPECT_EQ(m_imported.rebuilt, (QStringList{QStringLiteral("Imp1"), QStringLiteral("Imp2"), QStringLiteral("Imp3")}));
    EXPECT_EQ(m_runner.runs, 1);
    EXPECT_EQ(m_runner.texts,
              (QStringList{QStringLiteral("Updating imported geometry - 0%"), QStringLiteral("Updating imported geometry - 33%"),
                           QStringLiteral("Updating imported geometry - 66%"),
                           QStringLiteral("Updating imported geometry - 100%"), QStringLiteral("Done.")}));
    // The steps are 100 x done / 3 cut to whole numbers, 0, 33, 66 and 100; the second 100 comes
    // with "Done.".
    EXPECT_EQ(m_runner.positions, (std::vector<int>{0, 33, 66, 100, 100}));
}

TEST_F(ImpObjUpdaterTest, CancelStopsAfterTheCurrentObject)
{
    m_imported.expectedCount = 3;
    m_runner.cancelAfter = 1;
    RebuildImportedObjects(m_root.Get());
    EXPECT_EQ(m_imported.rebuilt, QStringList{QStringLiteral("Imp1")});
    EXPECT_EQ(m_runner.texts.last(), QStringLiteral("Done."));
    EXPECT_EQ(m_runner.positions.back(), 100);
}

TEST_F(ImpObjUpdaterTest, NoDialogWithoutImportedObjectsOrWithoutTheirServices)
{
    RebuildImportedObjects(m_root->GetChildAt(3)); // "Plain"
    EXPECT_EQ(m_runner.runs, 0);
    {
        TServiceScope<IImportedObjectServices> none(nullptr);
        RebuildImportedObjects(m_root.Get());
    }
    EXPECT_EQ(m_runner.runs, 0);
    // Without a dialog the rebuild still runs.
    TServiceScope<IProgressRunner> noDialog(nullptr);
    m_imported.expectedCount = 1;
    RebuildImportedObjects(m_root->GetChildAt(2)); // "Imp3"
    EXPECT_EQ(m_imported.rebuilt, QStringList{QStringLiteral("Imp3")});
}
