// The standard IC packages library: its folders and 244 packages, the rows given with their
// numbers, the BGA rows made from their names, and nothing in it that can be changed.
#include "packages/StandardChips.h"

#include "packages/ChipObjLayout_Bga.h"
#include "packages/ChipObjLayout_DEL.h"
#include "packages/ChipObjLayout_Dip.h"
#include "packages/ChipObjLayout_Qfp.h"
#include "packages/ChipObjLayout_RES.h"
#include "packages/ChipObjLayout_TO2.h"
#include "packages/ChipsManager.h"

#include <gtest/gtest.h>

#include <QtCore/QRegularExpression>
#include <QtCore/QStringList>

#include <cmath>
#include <memory>
#include <vector>

namespace {

// The slack is 1e-12 absolute while b is at most 1 in size and relative above that: 1e-12 for
// 0.027, but 2e-9 for 2000. It absorbs the last-bit differences of millimetres multiplied by
// 0.001. A NaN on either side gives false.
bool Near(double a, double b)
{
    return std::fabs(a - b) <= 1e-12 * std::max(1.0, std::fabs(b));
}

// One manager serves the whole suite, so a change that got through in one test would be seen by
// those that run after it. The accessors dereference s_manager without a check and therefore work
// only between set-up and tear-down.
class StandardChipsTest : public ::testing::Test
{
protected:
    // release() hands the manager over to the raw static pointer, which makes TearDownTestSuite
    // responsible for deleting it.
    static void SetUpTestSuite() { s_manager = CreateChipsManager().release(); }
    static void TearDownTestSuite()
    {
        delete s_manager;
        s_manager = nullptr;
    }
    static CChipsLib& Standard() { return *s_manager->GetStandardLibrary(); }
    static CChipsBrowserNode_Dir& Folder(int32_t type) { return *Standard().GetFolder(type); }
    template <class Layout>
    static const Layout& Item(int32_t type, int32_t index)
    {
        // The cast is unchecked: the caller must name the layout class that belongs to the type.
        // The folder test backs this up by comparing the package type of each item with that of
        // its folder.
        return *static_cast<const Layout*>(Folder(type).GetChip(index)->GetLayout());
    }
    // Rows count from 1 here and in the tests, while the folder counts from 0, so row 1 is item 0.
    static const CChipObjLayout_Bga& Bga(int32_t row) { return Item<CChipObjLayout_Bga>(kPackageBga, row - 1); }

    static CChipsManager* s_manager;
};

CChipsManager* StandardChipsTest::s_manager = nullptr;

TEST_F(StandardChipsTest, SixFoldersOf244PackagesInTypeOrder)
{
    EXPECT_EQ(Standard().GetPath(), QStringLiteral("Standard IC Packages Library"));
    EXPECT_EQ(Standard().GetTitle(), QStringLiteral("Standard IC Packages Library"));
    ASSERT_EQ(Standard().GetSubDirCount(), 6);
    // The root holds folders alone; its own chip count does not include the packages inside them.
    EXPECT_EQ(Standard().GetChipCount(), 0);
    // The position in this table is the package type, because the loop uses one number both as
    // index and as folder key. A folder out of type order would fail on its name.
    const struct
    {
        const char* name;
        int32_t items;
    } folders[] = {{"Resistor Model", 1}, {"DELPHI Model", 5}, {"BGA (Ball Grid Array)", 185},
                   {"DIP (Dual In-line Package)", 12}, {"QFP (Quad Flat Package)", 36},
                   {"TO-220, -252, -263 (Transistor Outline)", 5}};
    int32_t total = 0;
    for (int32_t type = 0; type < 6; ++type) {
        SCOPED_TRACE(type);
        EXPECT_EQ(Folder(type).GetName(), QString::fromLatin1(folders[type].name));
        EXPECT_EQ(Folder(type).GetSubDirCount(), 0);
        ASSERT_EQ(Folder(type).GetChipCount(), folders[type].items);
        EXPECT_EQ(GetStandardFolderCapacity(type), folders[type].items);
        for (int32_t i = 0; i < Folder(type).GetChipCount(); ++i) {
            EXPECT_EQ(Folder(type).GetChip(i)->GetPackageType(), type) << i;
        }
        total += Folder(type).GetChipCount();
    }
    // 1 + 5 + 185 + 12 + 36 + 5 = 244.
    EXPECT_EQ(total, 244);
    // Types just below and above the valid range 0 to 5 have to give a capacity of zero.
    for (int32_t other : {-1, 6, 100}) {
        EXPECT_EQ(GetStandardFolderCapacity(other), 0);
    }
}

TEST_F(StandardChipsTest, TheBgaRowsGivenWithTheirNumbers)
{
    // Lengths are in metres. The matrix may have more places than balls: row 1 has 20 x 20 = 400
    // places for 256 balls, while row 141 fills its 7 x 17 = 119.
    struct TRow
    {
        int row;
        const char* name;
        double width, length, mold;
        int32_t balls, alongWidth, alongLength;
        double dieWidth, dieLength, substrate;
        int32_t layers;
        double pitch, diameter;
    } rows[] = {
        {1, "256 PBGA, 20x20P-1.27", 0.027, 0.027, 0.0018, 256, 20, 20, 0.009, 0.009, 0.0004, 2, 0.00127, 0.0009},
        {2, "224 PBGA, 18x18P-1.00", 0.019, 0.019, 0.00125, 224, 18, 18, 0.0057, 0.0057, 0.0004, 2, 0.001, 0.0006},
        {140, "144 PBGA, 13x13F-1.00", 0.013, 0.013, 0.0008, 144, 12, 12, 0.004, 0.004, 0.00032, 2, 0.001, 0.00051},
        {141, "119 PBGA, 14x22F-1.27", 0.014, 0.022, 0.0009, 119, 7, 17, 0.004, 0.004, 0.00032, 2, 0.00127, 0.00076},
        {185, "900 PBGA, 40x40F-1.27", 0.04, 0.04, 0.00117, 900, 30, 30, 0.012, 0.012, 0.00032, 2, 0.00127, 0.00076},
    };
    // The comparisons are exact, without the slack of Near, so the library has to hold the same
    // doubles as these literals.
    for (const TRow& r : rows) {
        SCOPED_TRACE(r.row);
        const CChipObjLayout_Bga& b = Bga(r.row);
        EXPECT_EQ(b.name, QString::fromLatin1(r.name));
        EXPECT_EQ(b.width, r.width);
        EXPECT_EQ(b.length, r.length);
        EXPECT_EQ(b.moldThickness, r.mold);
        EXPECT_EQ(b.ballCount, r.balls);
        EXPECT_EQ(b.ballsAlongWidth, r.alongWidth);
        EXPECT_EQ(b.ballsAlongLength, r.alongLength);
        EXPECT_EQ(b.dieWidth, r.dieWidth);
        EXPECT_EQ(b.dieLength, r.dieLength);
        EXPECT_EQ(b.substrateThickness, r.substrate);
        EXPECT_EQ(b.traceLayerCount, r.layers);
        EXPECT_EQ(b.ballPitch, r.pitch);
        EXPECT_EQ(b.ballDiameter, r.diameter);
    }
}

// The BGA pages' checks that a package from the library must pass when it is opened: the
// message ids of those it fails.
std::vector<int> FailedBgaChecks(const CChipObjLayout_Bga& b)
{
    // Within an else-if pair the second check runs only when the first has passed, so the result
    // holds at most one id of each pair. The ids come in the order of the checks.
    std::vector<int> failed;
    if (b.ballsAlongWidth * b.ballsAlongLength < b.ballCount)
        failed.push_back(4973);
    else if (b.maskThickness >= b.ballDiameter)
        failed.push_back(4974);
    // Equality fails too: the substrate has to be thicker than all its trace layers together.
    if (b.substrateThickness <= b.traceLayerCount * b.traceLayerThickness)
        failed.push_back(4975);
    // A row of n balls spans n - 1 pitches plus one ball diameter. For row 1 that is 19 x 1.27 +
    // 0.9 = 25.03 mm, which fits its 27 mm. Writing the condition as a negated >= makes a NaN fail
    // as well.
    if (!(b.width >= (b.ballsAlongWidth - 1) * b.ballPitch + b.ballDiameter &&
          b.length >= (b.ballsAlongLength - 1) * b.ballPitch + b.ballDiameter))
        failed.push_back(4977);
    // The mold has to exceed the die in all three directions, and a die of equal size already
    // fails. The attach thickness is compared with the mold only after that has passed.
    if (!(b.moldThickness > b.dieThickness && b.width > b.dieWidth && b.length > b.dieLength))
        failed.push_back(4978);
    else if (b.attachThickness >= b.moldThickness)
        failed.push_back(5039);
    return failed;
}

TEST_F(StandardChipsTest, EveryBgaRowFollowsItsNameAndPassesThePagesChecks)
{
    // "256 PBGA, 20x20P-1.27" gives 256, 20, 20, P and 1.27: the ball count, two dimensions, a
    // letter and the pitch in millimetres. The dimensions may have decimals. What they measure
    // depends on the row, as the two branches below show.
    const QRegularExpression pattern(QStringLiteral("^(\\d+) PBGA, ([\\d.]+)x([\\d.]+)([PF])-([\\d.]+)$"));
    for (int row = 1; row <= 185; ++row) {
        SCOPED_TRACE(row);
        const CChipObjLayout_Bga& b = Bga(row);
        const QRegularExpressionMatch m = pattern.match(b.name);
        ASSERT_TRUE(m.hasMatch()) << b.name.toStdString();
        const double pitch = m.captured(5).toDouble() * 0.001;
        EXPECT_EQ(b.ballCount, m.captured(1).toInt());
        EXPECT_TRUE(Near(b.ballPitch, pitch));
        EXPECT_EQ(b.traceLayerCount, 2);
        // Rows up to 139 and the later ones read the same two captures differently, as ball counts
        // or as millimetres, so inserting a row before this border would send a neighbour into the
        // wrong branch.
        if (row <= 139) {
            // The name gives the ball matrix; the package is just wide enough.
            EXPECT_EQ(b.ballsAlongWidth, m.captured(2).toInt());
            EXPECT_EQ(b.ballsAlongLength, m.captured(3).toInt());
            // Row 1 gives 20 x 1.27 + 0.9 = 26.3 mm, rounded up to 27. Taking off 1e-9 before the
            // ceil keeps a whole number of millimetres that carries a tiny rounding excess from
            // going up by one more.
            EXPECT_TRUE(Near(b.width, std::ceil((b.ballsAlongWidth * pitch + 0.0009) * 1000 - 1e-9) * 0.001));
        } else {
            // The name gives the body; the matrix fits it.
            EXPECT_TRUE(Near(b.width, m.captured(2).toDouble() * 0.001));
            EXPECT_TRUE(Near(b.length, m.captured(3).toDouble() * 0.001));
            // Row 178 is left out because its 29 x 29 matrix has 841 places for 809 balls.
            if (m.captured(4) == QStringLiteral("F") && row != 178) {
                EXPECT_EQ(b.ballsAlongWidth * b.ballsAlongLength, b.ballCount);
            }
            if (m.captured(4) == QStringLiteral("P")) {
                const int32_t n = b.ballsAlongWidth;
                EXPECT_EQ(b.ballsAlongLength, n);
                // One more ball per side would span n pitches plus a diameter, so this value has
                // to exceed the width. The message describes the failure.
                EXPECT_GT(n * b.ballPitch + b.ballDiameter, b.width) << "a larger matrix would fit";
            }
        }
        // Row 178 is the single exception. A 28 x 28 matrix has only 784 places, too few for 809
        // balls, and with 29 a side the 28 pitches alone take 35.56 mm, more than the 35 mm body.
        const std::vector<int> expected = row == 178 ? std::vector<int>{4977} : std::vector<int>{};
        EXPECT_EQ(FailedBgaChecks(b), expected) << b.name.toStdString();
    }
    // Pinning the name ties the exception to its package, so a shift of the table cannot move it
    // silently to another row.
    EXPECT_EQ(Bga(178).name, QStringLiteral("809 PBGA, 35x35F-1.27"));
    EXPECT_EQ(Bga(178).ballsAlongWidth, 29);
    EXPECT_EQ(Bga(178).ballsAlongLength, 29);
}

TEST_F(StandardChipsTest, TheOtherTablesThroughTheirLayouts)
{
    const auto& qfp = Item<CChipObjLayout_Qfp>(kPackageQfp, 0);
    EXPECT_EQ(qfp.name, QStringLiteral("QFP256-28mm-.4mm-2.6"));
    // The numbers agree with the name: 28 mm plus a 1.3 mm lead on both sides is 30.6 mm.
    EXPECT_TRUE(Near(qfp.width, 0.0306));
    EXPECT_TRUE(Near(qfp.length, 0.0306));
    EXPECT_TRUE(Near(qfp.leadLength, 0.0013));
    EXPECT_EQ(qfp.leadCount, 256);

    const auto& to252 = Item<CChipObjLayout_TO2>(kPackageTo, 1);
    EXPECT_EQ(to252.name, QStringLiteral("TO-252"));
    EXPECT_TRUE(Near(to252.packageWidth, 0.0065));
    // The die and paddle are scaled from the 6.5 mm width: 0.4 x 6.5 = 2.6 mm and 0.6 x 6.5 = 3.9
    // mm.
    EXPECT_TRUE(Near(to252.dieWidth, 0.0026));
    EXPECT_TRUE(Near(to252.dieLength, 0.0026));
    EXPECT_TRUE(Near(to252.paddleWidth, 0.0039));

    const auto& dip = Item<CChipObjLayout_Dip>(kPackageDip, 0);
    EXPECT_EQ(dip.name, QStringLiteral("PDIP8-300"));
    EXPECT_TRUE(Near(dip.width, 0.007874));
    EXPECT_EQ(dip.leadCount, 8);

    const auto& res = Item<CChipObjLayout_RES>(kPackageResistorModel, 0);
    EXPECT_EQ(res.name, QStringLiteral("Default Fernix Resistor"));
    EXPECT_TRUE(Near(res.width, 0.04));
    EXPECT_TRUE(Near(res.thickness, 0.003));

    // One link per positive matrix value, in matrix order.
    const auto& network = Item<CChipObjLayout_DEL>(kPackageDelphi, 0);
    EXPECT_EQ(network.name, QStringLiteral("ff323_xc5vlx20t"));
    // Nodes 1 to 6 form 15 pairs, so three of them have no link here. With all pairs present {2,
    // 4} would be at index 6; finding it at 5 shows that exactly one earlier pair was skipped.
    ASSERT_EQ(network.links.size(), 12u);
    EXPECT_EQ(network.links.front(), (TResistorLink{1, 2, 13.2}));
    EXPECT_EQ(network.links[5], (TResistorLink{2, 4, 2.03}));
    EXPECT_EQ(network.links.back(), (TResistorLink{5, 6, 2.25}));
    EXPECT_TRUE(Near(network.width, 0.019));
    EXPECT_TRUE(Near(network.thickness, 0.001965));
}

// A name does not identify a package in this library. Rows 1 and 75 share one but are separate
// layout objects, and two DELPHI items share one while their links differ, so code that looks up
// by name could get the wrong one.
TEST_F(StandardChipsTest, RepeatedNamesAreToldApartByPosition)
{
    const auto& first = Bga(1);
    const auto& again = Bga(75);
    EXPECT_EQ(first.name, again.name);
    EXPECT_NE(&first, &again);
    const auto& net3 = Item<CChipObjLayout_DEL>(kPackageDelphi, 2);
    const auto& net4 = Item<CChipObjLayout_DEL>(kPackageDelphi, 3);
    EXPECT_EQ(net3.name, QStringLiteral("ff324_xc5vlx30"));
    EXPECT_EQ(net4.name, net3.name);
    EXPECT_NE(net3.links, net4.links);
}

TEST_F(StandardChipsTest, NothingInItCanBeAddedRenamedOrRemoved)
{
    // The root is tried along with its six folders, since it has to refuse changes in the same
    // way.
    std::vector<CChipsBrowserNode_Dir*> folders{&Standard()};
    for (int32_t type = 0; type < 6; ++type)
        folders.push_back(&Folder(type));
    // One loose node is offered to each folder in turn. A refused insert has to leave ownership
    // here, because the unique_ptr deletes the node at the end.
    auto loose = std::make_unique<CChipsBrowserNode_Chip>(NewPackageLayout(kPackageBga));
    for (CChipsBrowserNode_Dir* folder : folders) {
        SCOPED_TRACE(folder->GetName().toStdString());
        const int32_t children = folder->GetChildCount();
        EXPECT_TRUE(folder->IsReadOnly());
        EXPECT_EQ(folder->AddFolder(QStringLiteral("new")), nullptr);
        // The RefPtr keeps a reference for the length of the attempt and releases the layout after
        // the folder has refused it.
        fx::RefPtr<CChipObjLayout> layout(NewPackageLayout(kPackageBga));
        EXPECT_EQ(folder->AddChip(layout.Get()), nullptr);
        EXPECT_FALSE(folder->InsertChild(loose.get(), folder));
        EXPECT_FALSE(folder->RemoveChild(folder->GetChildAt(0), false));
        const QString name = folder->GetName();
        // SetName reports nothing to the caller, so reading the name back is the way to see that
        // the call was ignored.
        folder->SetName(QStringLiteral("renamed"));
        EXPECT_EQ(folder->GetName(), name);
        EXPECT_EQ(folder->GetChildCount(), children);
    }
    for (int32_t type = 0; type < 6; ++type)
        for (int32_t i = 0; i < Folder(type).GetChipCount(); ++i) {
            CChipsBrowserNode_Chip* item = Folder(type).GetChip(i);
            EXPECT_TRUE(item->IsReadOnly());
            const QString name = item->GetName();
            item->SetName(QStringLiteral("renamed"));
            EXPECT_EQ(item->GetName(), name);
        }
    // Copies are the user's to change.
    const std::unique_ptr<CChipsBrowserNode_Chip> copy =
        CloneLibNodeAs<CChipsBrowserNode_Chip>(*Folder(kPackageBga).GetChip(0));
    ASSERT_NE(copy, nullptr);
    // The read-only state must not travel with the clone, or a package copied out of the library
    // could not be edited.
    EXPECT_FALSE(copy->IsReadOnly());
    copy->SetName(QStringLiteral("mine"));
    EXPECT_EQ(copy->GetName(), QStringLiteral("mine"));
}

} // namespace
