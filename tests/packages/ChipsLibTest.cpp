// The IC packages library's nodes: where folders and packages go, what a read-only folder
// refuses, clones and titles.
#include "packages/ChipsLib.h"

#include "packages/ChipObjLayout_Bga.h"
#include "packages/ChipObjLayout_TO2.h"

#include <gtest/gtest.h>

#include <QtCore/QStringList>

namespace {

// Sets the name and nothing else, so these layouts suit tests of the tree and not of measures. It
// takes no reference itself; the node that gets the raw pointer is left to hold it.
CChipObjLayout* NewTo(const QString& name)
{
    auto* layout = new CChipObjLayout_TO2;
    layout->name = name;
    return layout;
}

// The children in order, "name/" for folders, with the folder count checked against them.
QString Children(const CChipsBrowserNode_Dir& folder)
{
    QStringList names;
    for (int32_t i = 0; i < folder.GetChildCount(); ++i) {
        const CChipsBrowserNode* child = folder.GetChildAt(i);
        // The position alone tells the kind: a child below GetSubDirCount() has to be a folder,
        // one from there on a package. With two folders and two packages, 0 and 1 are folders and
        // 2 and 3 packages. Each test that compares the order through this helper checks that
        // border too.
        EXPECT_EQ(child->IsFolder(), i < folder.GetSubDirCount()) << "child " << i;
        names << child->GetName() + (child->IsFolder() ? QStringLiteral("/") : QString());
    }
    return names.join(u' ');
}

// A folder holding folders "a" and "b", then packages "p" and "q".
struct TFilledFolder
{
    // Owns the four nodes the pointers below lead to, so a test that takes one out and keeps it
    // has to delete it itself.
    CChipsBrowserNode_Dir folder;
    CChipsBrowserNode_Dir* a;
    CChipsBrowserNode_Dir* b;
    CChipsBrowserNode_Chip* p;
    CChipsBrowserNode_Chip* q;

    // Packages and folders are added by turns, so the order "a/ b/ p q" can come only from where
    // the tree puts them, not from the order of the calls.
    TFilledFolder()
    {
        folder.SetName(QStringLiteral("root"));
        p = folder.AddChip(NewTo(QStringLiteral("p")));
        a = folder.AddFolder(QStringLiteral("a"));
        q = folder.AddChip(NewTo(QStringLiteral("q")));
        b = folder.AddFolder(QStringLiteral("b"));
    }
};

// The fixture's calls give "p", then "a/ p", then "a/ p q", then "a/ b/ p q": a folder goes in at
// the folder count, a package behind everything.
TEST(ChipsLibNodesTest, FoldersGoAfterTheLastFolderAndPackagesAtTheEnd)
{
    TFilledFolder f;
    EXPECT_EQ(Children(f.folder), QStringLiteral("a/ b/ p q"));
    EXPECT_EQ(f.folder.GetSubDirCount(), 2);
    EXPECT_EQ(f.folder.GetChipCount(), 2);
    // Packages are counted from the first package, folders from the first child.
    EXPECT_EQ(f.folder.GetChip(0), f.p);
    EXPECT_EQ(f.folder.GetChip(1), f.q);
    EXPECT_EQ(f.folder.GetFolder(1), f.b);
    // By plain offset GetChip(-1) would land on child 2 - 1 = 1, the folder b, so the index has to
    // be checked before the folder count is added.
    for (int32_t outside : {-1, 2})
        EXPECT_EQ(f.folder.GetChip(outside), nullptr) << outside;
    // Child 2 does exist but is the package p. The upper bound for folders is therefore the folder
    // count, not the child count.
    for (int32_t outside : {-1, 2})
        EXPECT_EQ(f.folder.GetFolder(outside), nullptr) << outside;
    // New items are writable.
    EXPECT_FALSE(f.p->IsReadOnly());
    EXPECT_EQ(f.p->GetNodeType(), CLibTreeNode::kNodeItem);
    EXPECT_EQ(f.a->GetNodeType(), CLibTreeNode::kNodeFolder);
}

// A negative capacity makes a plain writable folder whatever the flag says; from 0 up the flag
// counts. The cases {-1, 1} and {0, 1} sit on the two sides of that border.
TEST(ChipsLibNodesTest, AddFolderWithACapacityTakesTheReadOnlyFlag)
{
    CChipsBrowserNode_Dir folder;
    struct TCase
    {
        int32_t capacity, readOnly;
        bool expectReadOnly;
    } cases[] = {{-1, 1, false}, {-1, 0, false}, {4, 1, true}, {4, 0, false}, {0, 1, true}};
    for (const TCase& c : cases) {
        // All five folders get the same name in the same parent, and each add must still return a
        // node: names need not be unique.
        CChipsBrowserNode_Dir* added = folder.AddFolder(QStringLiteral("f"), c.capacity, c.readOnly);
        ASSERT_NE(added, nullptr);
        EXPECT_EQ(added->IsReadOnly(), c.expectReadOnly) << c.capacity << " " << c.readOnly;
    }
}

// A node goes right after a relative of its own kind. Beside the folder itself it becomes the
// first of its kind, so a package lands at position 2 and a folder at 0. Beside a relative of the
// other kind it goes to the border between the kinds: a package becomes the first package, a
// folder the last folder.
TEST(ChipsLibNodesTest, InsertChildPlacesBesideTheRelativeNode)
{
    struct TCase
    {
        const char* what;
        bool folder;   // insert a folder "n", else a package "n"
        int relative;  // -1 the folder itself, else a child's position
        const char* expected;
    } cases[] = {
        {"package beside the folder itself", false, -1, "a/ b/ n p q"},
        {"package beside a sub-folder", false, 0, "a/ b/ n p q"},
        {"package beside a package", false, 2, "a/ b/ p n q"},
        {"package beside the last package", false, 3, "a/ b/ p q n"},
        {"folder beside the folder itself", true, -1, "n/ a/ b/ p q"},
        {"folder beside a sub-folder", true, 0, "a/ n/ b/ p q"},
        {"folder beside the last sub-folder", true, 1, "a/ b/ n/ p q"},
        {"folder beside a package", true, 3, "a/ b/ n/ p q"},
    };
    for (const TCase& c : cases) {
        // Built anew for each case, since an insert shifts the positions that the next case's
        // relative counts on.
        TFilledFolder f;
        CChipsBrowserNode* node = nullptr;
        if (c.folder) {
            // The node is handed over raw: once the insert succeeds the folder owns it, and
            // nothing here deletes it.
            auto* dir = new CChipsBrowserNode_Dir;
            dir->SetName(QStringLiteral("n"));
            node = dir;
        } else {
            node = new CChipsBrowserNode_Chip(NewTo(QStringLiteral("n")));
        }
        const CChipsBrowserNode* relative = c.relative < 0 ? &f.folder : f.folder.GetChildAt(c.relative);
        EXPECT_TRUE(f.folder.InsertChild(node, relative)) << c.what;
        EXPECT_EQ(Children(f.folder), QString::fromLatin1(c.expected)) << c.what;
    }
}

// The last two cases guard against a loop: with a put into inner, a would hold inner and inner
// hold a, cut off from the root. Taking q again would list one node twice under one owner.
TEST(ChipsLibNodesTest, InsertChildRefusesWhatWouldBreakTheTree)
{
    TFilledFolder f;
    CChipsBrowserNode_Dir other;
    CChipsBrowserNode_Chip* stranger = other.AddChip(NewTo(QStringLiteral("s")));
    CChipsBrowserNode_Dir* inner = f.a->AddFolder(QStringLiteral("inner"));
    // Stays with the unique_ptr, because a refused insert leaves the node with the caller.
    auto loose = std::make_unique<CChipsBrowserNode_Chip>(NewTo(QStringLiteral("loose")));

    struct TCase
    {
        const char* what;
        CChipsBrowserNode_Dir* target;
        CChipsBrowserNode* node;
        const CChipsBrowserNode* relative;
    } cases[] = {
        {"no node", &f.folder, nullptr, f.p},
        {"no relative node", &f.folder, loose.get(), nullptr},
        {"a relative node of another folder", &f.folder, loose.get(), stranger},
        {"a node that is a child already", &f.folder, f.q, f.p},
        {"a folder into itself", f.a, f.a, f.a},
        {"a folder below itself", inner, f.a, inner},
    };
    for (const TCase& c : cases) {
        const QString before = Children(f.folder);
        EXPECT_FALSE(c.target->InsertChild(c.node, c.relative)) << c.what;
        EXPECT_EQ(Children(f.folder), before) << c.what;
    }
    // The loop watches only the top folder, while the last two cases aim at a and inner, so a's
    // own children are checked here.
    EXPECT_EQ(Children(*f.a), QStringLiteral("inner/"));
}

TEST(ChipsLibNodesTest, ReadOnlyFoldersRefuseEveryChange)
{
    TFilledFolder f;
    // Comes after the fixture has filled the folder; set earlier, the flag would have refused
    // those adds as well.
    f.folder.SetReadOnly(true);
    auto loose = std::make_unique<CChipsBrowserNode_Chip>(NewTo(QStringLiteral("loose")));
    EXPECT_EQ(f.folder.AddFolder(QStringLiteral("n")), nullptr);
    auto* layout = NewTo(QStringLiteral("n"));
    // Keeps the layout alive through the refused AddChip and frees it at the end of the test, as
    // no node takes it.
    fx::RefPtr<CChipObjLayout> held(layout);
    EXPECT_EQ(f.folder.AddChip(layout), nullptr);
    EXPECT_FALSE(f.folder.RemoveChild(f.p, false));
    EXPECT_FALSE(f.folder.InsertChild(loose.get(), f.p));
    EXPECT_EQ(Children(f.folder), QStringLiteral("a/ b/ p q"));
    // The flag is the folder's own: a writable sub-folder still takes packages.
    EXPECT_NE(f.a->AddChip(NewTo(QStringLiteral("x"))), nullptr);
}

// The second argument picks the owner afterwards: true hands the node to the caller, false deletes
// it.
TEST(ChipsLibNodesTest, RemoveChildDeletesOrHandsTheNodeBack)
{
    TFilledFolder f;
    CChipsBrowserNode_Dir stranger;
    // This node lives on the stack and the call asks for deletion, so the check that it is a child
    // has to come before anything is freed.
    EXPECT_FALSE(f.folder.RemoveChild(&stranger, false));
    EXPECT_TRUE(f.folder.RemoveChild(f.a, true));
    // The folder has let go of a, so it is taken over here and freed with the test.
    std::unique_ptr<CChipsBrowserNode_Dir> kept(f.a);
    EXPECT_EQ(Children(f.folder), QStringLiteral("b/ p q"));
    EXPECT_EQ(f.folder.GetSubDirCount(), 1);
    EXPECT_TRUE(f.folder.RemoveChild(f.p, false));
    EXPECT_EQ(Children(f.folder), QStringLiteral("b/ q"));
    // With one folder left, package 0 is child 1. Had the folder count stayed at 2, the lookup
    // would miss q.
    EXPECT_EQ(f.folder.GetChip(0), f.q);
}

TEST(ChipsLibNodesTest, RemoveAllEmptiesAndMarksOnlyALibrary)
{
    CChipsLib library(QStringLiteral("/libs/one.kcl"));
    library.AddFolder(QStringLiteral("a"))->AddChip(NewTo(QStringLiteral("p")));
    library.AddChip(NewTo(QStringLiteral("q")));
    // A new library starts out modified, and adding may mark it too, so the flag is cleared for
    // RemoveAll alone to set it.
    library.SetModified(false);
    library.RemoveAll();
    EXPECT_EQ(library.GetChildCount(), 0);
    // The folder count has to go back to 0 with the children, since it is the border the packages
    // are counted from.
    EXPECT_EQ(library.GetSubDirCount(), 0);
    EXPECT_TRUE(library.IsModified());

    TFilledFolder f;
    f.folder.RemoveAll();
    EXPECT_EQ(Children(f.folder), QString());
}

TEST(ChipsLibNodesTest, ClonesAreDeepAndWritable)
{
    TFilledFolder f;
    f.a->AddChip(NewTo(QStringLiteral("inside")));
    // The flag is set on the top folder, a sub-folder and a package, to show that a clone drops it
    // at each depth. The package inside a had to be added before this.
    f.folder.SetReadOnly(true);
    f.a->SetReadOnly(true);
    f.p->SetReadOnly(true);

    const std::unique_ptr<CChipsBrowserNode_Dir> copy = CloneLibNodeAs<CChipsBrowserNode_Dir>(f.folder);
    CChipsBrowserNode_Dir* dir = copy.get();
    ASSERT_NE(dir, nullptr);
    EXPECT_EQ(Children(*dir), Children(f.folder));
    EXPECT_EQ(dir->GetName(), QStringLiteral("root"));
    EXPECT_FALSE(dir->IsReadOnly());
    EXPECT_FALSE(dir->GetFolder(0)->IsReadOnly());
    EXPECT_FALSE(dir->GetChip(0)->IsReadOnly());
    EXPECT_EQ(dir->GetFolder(0)->GetChip(0)->GetName(), QStringLiteral("inside"));
    // Nothing is shared: the copy's packages hold layouts of their own.
    EXPECT_NE(dir->GetChip(0)->GetLayout(), f.p->GetLayout());
    EXPECT_EQ(dir->GetChip(0)->GetPackageType(), kPackageTo);
    // A package's name is its layout's name, so with a shared layout this would rename the
    // original too.
    dir->GetChip(0)->SetName(QStringLiteral("renamed"));
    EXPECT_EQ(f.p->GetName(), QStringLiteral("p"));
}

TEST(ChipsLibNodesTest, ALibraryIsNamedByItsPathAndClonesAsAPlainFolder)
{
    CChipsLib library(QStringLiteral("User Library 1"));
    EXPECT_EQ(library.GetNodeType(), CLibTreeNode::kNodeLibrary);
    EXPECT_TRUE(library.IsUntitled());
    EXPECT_TRUE(library.IsModified());
    EXPECT_EQ(library.GetChildCount(), 0);
    // Name and path are one string: setting the name moves the path along with it.
    library.SetName(QStringLiteral("/home/u/Boards.kcl"));
    EXPECT_EQ(library.GetName(), QStringLiteral("/home/u/Boards.kcl"));
    EXPECT_EQ(library.GetPath(), QStringLiteral("/home/u/Boards.kcl"));

    const std::unique_ptr<CLibTreeNode> copy = library.Clone();
    EXPECT_EQ(copy->GetNodeType(), CLibTreeNode::kNodeFolder);
    EXPECT_EQ(copy->GetName(), QStringLiteral("/home/u/Boards.kcl"));
    // Compared for the exact class, so a copy that is still a CChipsLib fails here.
    EXPECT_EQ(copy->GetRuntimeClass(), RUNTIME_CLASS(CChipsBrowserNode_Dir));
}

// The title starts after the last slash, backslash or colon and ends before the last dot behind
// it. So "lib.old.kcl" keeps "lib.old", the dot in "v1.2" plays no part, and a path that ends in a
// slash gives an empty title.
TEST(ChipsLibNodesTest, TitlesDropTheFolderAndTheExtension)
{
    const char* cases[][2] = {
        {"/home/u/Boards.kcl", "Boards"},     {"C:\\Libs\\Chips.kcl", "Chips"},
        {"User Library 1", "User Library 1"}, {"D:Old.kcl", "Old"},
        {"/home/u/v1.2/lib.old.kcl", "lib.old"}, {"/home/u/noext", "noext"},
        {"/home/u/", ""},
    };
    for (const auto& [path, title] : cases) {
        CChipsLib library(QString::fromLatin1(path));
        EXPECT_EQ(library.GetTitle(), QString::fromLatin1(title)) << path;
    }
}

TEST(ChipsLibNodesTest, SetLayoutReplacesThePackage)
{
    CChipsBrowserNode_Dir folder;
    CChipsBrowserNode_Chip* item = folder.AddChip(NewTo(QStringLiteral("old")));
    auto* bga = new CChipObjLayout_Bga;
    bga->name = QStringLiteral("new");
    item->SetLayout(bga);
    EXPECT_EQ(item->GetLayout(), bga);
    EXPECT_EQ(item->GetName(), QStringLiteral("new"));
    EXPECT_EQ(item->GetPackageType(), kPackageBga);
    // The node holds the one reference, so bga is valid here only as long as item keeps it.
    EXPECT_EQ(bga->GetRefCount(), 1);
}

TEST(ChipsLibNodesTest, NewPackageLayoutMakesEachTypeWithItsDefaults)
{
    // Counts through the type values, so they have to follow each other without a gap.
    for (int32_t type = kPackageResistorModel; type <= kPackageTo; ++type) {
        fx::RefPtr<CChipObjLayout> layout(NewPackageLayout(type));
        ASSERT_NE(layout, nullptr) << type;
        EXPECT_EQ(layout->GetPackageType(), type);
        EXPECT_GT(layout->width, 0.0) << type;
    }
    EXPECT_EQ(NewPackageLayout(-1), nullptr);
    // Every type up to kPackageTo has to give a layout, so this also demands that the types end
    // below 6. Adding one past that means changing this line.
    EXPECT_EQ(NewPackageLayout(6), nullptr);
}

} // namespace
