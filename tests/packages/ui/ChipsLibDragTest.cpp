// Dragging in the library dialog's tree: a plain drop copies and Ctrl moves, beside the item under
// the mouse (a drop on a folder lands in the folder's parent), a Ctrl drop from the standard
// library copies, read-only targets refuse, a move never lands inside itself, and a taken name is
// asked about.
#include "ChipsLibDlgTestSupport.h"
#include "platform/StringIds.h"

#include <QtTest/QTest>

using namespace fxtest;

namespace {


class ChipsLibDrag : public ChipsLibDlgTest
{
protected:
    ChipsLibDrag() : library(AddUserLibrary(folder.filePath(QStringLiteral("User.kcl"))))
    {
        Open();
        Item(QStringLiteral("User/F1"))->setExpanded(true);
    }
    // The model and the tree agree on every folder of the library; answers the top's names.
    QStringList Top()
    {
        ExpectTreeMatches(library, Item(QStringLiteral("User")));
        return ChildNames(library);
    }
    void ExpectTreeMatches(const CChipsBrowserNode_Dir& folder, QTreeWidgetItem* item)
    {
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(ChildTexts(item), ChildNames(folder));
        for (int32_t i = 0; i < folder.GetSubDirCount() && i < item->childCount(); ++i)
            ExpectTreeMatches(*folder.GetFolder(i), item->child(i));
    }
    CChipsLib& library;
};

TEST_F(ChipsLibDrag, APlainDropCopiesBesideThePackageUnderTheMouse)
{
    Drag("User/T1", "User/F1/B1", false);
    EXPECT_EQ(ChildNames(*library.GetFolder(0)), QStringList({"Sub", "B1", "T1"}));
    EXPECT_EQ(Top(), QStringList({"F1", "F2", "T1", "Q1"}));
    EXPECT_NE(library.GetFolder(0)->GetChip(1), library.GetChip(0)); // a copy of its own
    EXPECT_EQ(Current(), "User/F1/T1");
    EXPECT_TRUE(library.IsModified());
}

TEST_F(ChipsLibDrag, ACtrlDropMovesTheNodeItself)
{
    CChipsBrowserNode_Chip* q1 = library.GetChip(1);
    Drag("User/Q1", "User/F1/B1", true);
    EXPECT_EQ(ChildNames(*library.GetFolder(0)), QStringList({"Sub", "B1", "Q1"}));
    EXPECT_EQ(Top(), QStringList({"F1", "F2", "T1"}));
    EXPECT_EQ(library.GetFolder(0)->GetChip(1), q1);
    EXPECT_EQ(Current(), "User/F1/Q1");
    // Within one folder the node's own name is no conflict: it only moves along.
    Drag("User/T1", "User/F2", true);
    Drag("User/F1/Q1", "User/F1/Sub", true);
    EXPECT_TRUE(names.asked.isEmpty());
    EXPECT_EQ(ChildNames(*library.GetFolder(0)), QStringList({"Sub", "Q1", "B1"}));
}

TEST_F(ChipsLibDrag, ACtrlDropFromTheStandardLibraryCopies)
{
    Drag(kStdTo + "/TO-252", "User/T1", true);
    EXPECT_EQ(Top(), QStringList({"F1", "F2", "T1", "TO-252", "Q1"}));
    EXPECT_EQ(Item(kStdTo)->childCount(), 5);
    EXPECT_EQ(manager->GetStandardLibrary()->GetFolder(kPackageTo)->GetChipCount(), 5);
    // The copy is the user's to change.
    EXPECT_FALSE(library.GetChip(1)->IsReadOnly());
    EXPECT_TRUE(IsDlgItemEnabled(&Dialog(), IDC_UPDATE_IC_PACKAGE));
}

TEST_F(ChipsLibDrag, ADropOnAFolderOrALibraryLandsBesideItOrInIt)
{
    const struct
    {
        const char* from;
        const char* to;
        QStringList top;
    } rows[] = {
        // A package on a folder: the folder's parent, first among its packages.
        {"User/F1/B1", "User/F2", {"F1", "F2", "B1", "T1", "Q1"}},
        // A package on the library itself: first among its packages.
        {"User/F1/B1", "User", {"F1", "F2", "B1-copy", "B1", "T1", "Q1"}},
        // A folder on a package: after the last folder; on a folder: right after it; on the
        // library: first.
        {"User/F1/Sub", "User/Q1", {"F1", "F2", "Sub", "B1-copy", "B1", "T1", "Q1"}},
        {"User/F1/Sub", "User/F1", {"F1", "Sub-copy", "F2", "Sub", "B1-copy", "B1", "T1", "Q1"}},
        {"User/F1", "User", {"F1-copy", "F1", "Sub-copy", "F2", "Sub", "B1-copy", "B1", "T1", "Q1"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.from) + " on " + row.to);
        // The second copy of a name is asked about; the answer is the "-copy" name.
        const QString name = QString::fromLatin1(row.from).section(QLatin1Char('/'), -1);
        names.answer = name + QStringLiteral("-copy");
        Drag(QString::fromLatin1(row.from), QString::fromLatin1(row.to), false);
        EXPECT_EQ(Top(), row.top);
    }
    // A folder comes with its contents.
    EXPECT_EQ(ChildTexts(Item("User/F1-copy")), QStringList({"Sub", "B1"}));
    EXPECT_EQ(ChildNames(*library.GetFolder(0)), QStringList({"Sub", "B1"}));
    EXPECT_NE(library.GetFolder(0)->GetFolder(0), library.GetFolder(1)->GetFolder(0));
}

TEST_F(ChipsLibDrag, AReadOnlyTargetOrACancelledNameOnlyChoosesTheDraggedItemAgain)
{
    Drag("User/T1", kStdTo + "/TO-252", false);
    Drag("User/T1", kStdTo, true);
    EXPECT_EQ(Current(), "User/T1");
    EXPECT_EQ(Item(kStdTo)->childCount(), 5);
    EXPECT_EQ(Item(kStandard)->childCount(), 6);
    // B1 into F1 again, where B1 is: the question is cancelled.
    Drag("User/F1/B1", "User/F1/Sub", false);
    EXPECT_EQ(names.asked, QStringList({"B1"}));
    EXPECT_EQ(ChildNames(*library.GetFolder(0)), QStringList({"Sub", "B1"}));
    EXPECT_EQ(Current(), "User/F1/B1");
    EXPECT_FALSE(library.IsModified());
    // Cancelling a move's question leaves the node where it was.
    Drag("User/T1", "User/F1/B1", false);
    Drag("User/T1", "User/F1/B1", true);
    EXPECT_EQ(names.asked, QStringList({"B1", "T1"}));
    EXPECT_EQ(Top(), QStringList({"F1", "F2", "T1", "Q1"}));
    EXPECT_EQ(ChildNames(*library.GetFolder(0)), QStringList({"Sub", "B1", "T1"}));
    EXPECT_EQ(Current(), "User/T1");
}

TEST_F(ChipsLibDrag, AMoveNeverLandsInsideItself)
{
    library.GetFolder(0)->GetFolder(0)->AddFolder(QStringLiteral("Deep"));
    library.SetModified(false);
    CloseDialog(); // opened again to show the new folder

    Open();
    Item(QStringLiteral("User/F1"))->setExpanded(true);
    Item(QStringLiteral("User/F1/Sub"))->setExpanded(true);
    const struct
    {
        const char* from;
        const char* to;
    } refused[] = {
        {"User/F1", "User/F1/Sub"},      // into itself
        {"User/F1", "User/F1/B1"},       // into itself, beside its own package
        {"User/F1", "User/F1/Sub/Deep"}, // into its own sub-folder
        {"User/F1", "User/F1"},          // onto itself
        {"User/T1", "User/T1"},          // a package onto itself
    };
    for (const auto& row : refused) {
        SCOPED_TRACE(std::string(row.from) + " on " + row.to);
        Drag(QString::fromLatin1(row.from), QString::fromLatin1(row.to), true);
        EXPECT_EQ(Current(), row.from);
        EXPECT_EQ(Top(), QStringList({"F1", "F2", "T1", "Q1"}));
        EXPECT_EQ(ChildNames(*library.GetFolder(0)), QStringList({"Sub", "B1"}));
        EXPECT_EQ(ChildNames(*library.GetFolder(0)->GetFolder(0)), QStringList({"Deep"}));
        EXPECT_FALSE(library.IsModified());
    }
    EXPECT_TRUE(names.asked.isEmpty());
    // A plain drop of a folder on itself is a copy beside it.
    names.answer = QStringLiteral("F1 copy");
    Drag("User/F1", "User/F1", false);
    EXPECT_EQ(Top(), QStringList({"F1", "F1 copy", "F2", "T1", "Q1"}));
}

} // namespace
