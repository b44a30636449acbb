// The compact model's stored result: exact bytes, equality and what copies carry.
#include "packages/CompactModel.h"

#include "common/ArchiveBytes.h"
#include "common/DamagedInputs.h"
#include "platform/Archive.h"

#include <gtest/gtest.h>

// Follows the compact model's stored state along two paths. Through the archive it is one solved
// byte and two doubles, board before case; through a copy the result travels and the blocks stay
// behind. Adding a block clears the solved mark, so a result has to be set, or marked solved
// again, once the blocks are in.
TEST(CompactModel, ASolvedModelIsSeventeenBytesSolvedByteThenBoardThenCase)
{
    CCompactModel model;
    model.SetResult(12.5, 3.25);
    const QByteArray bytes = StoreBytes([&](CArchive& ar) { model.Serialize(ar); });
    EXPECT_EQ(Hex(bytes), Hex(Bytes().u8(1).f64(12.5).f64(3.25)));
    EXPECT_EQ(bytes.size(), 17);

    CCompactModel read;
    LoadBytes(Bytes().u8(7).f64(2).f64(4), [&](CArchive& ar) { read.Serialize(ar); });
    EXPECT_TRUE(read.IsSolved()); // any nonzero byte
    EXPECT_EQ(read.GetJunctionBoard(), 2);
    EXPECT_EQ(read.GetJunctionCase(), 4);
    ExpectEveryCutEndsEarly(bytes, [](CArchive& ar) { CCompactModel m; m.Serialize(ar); });
}

TEST(CompactModel, BlocksUnsolveTheModelAndNeverTravelWithACopy)
{
    CCompactModel model;
    EXPECT_FALSE(model.IsSolved());
    EXPECT_EQ(model.GetJunctionBoard(), 1.0);
    EXPECT_EQ(model.GetJunctionCase(), 1.0);
    model.SetResult(5, 6);
    model.AddIsotropicBlock({0, 0, 0.002}, {0.027, 0.027, 0.0018}, 0.7, 0, 0);
    EXPECT_FALSE(model.IsSolved());
    ASSERT_EQ(model.GetBlocks().size(), 1u);
    EXPECT_EQ(model.GetBlocks()[0].conductivity.z, 0.7);
    model.SetSolved(true);

    CCompactModel copy(model);
    EXPECT_TRUE(copy.GetBlocks().empty());
    // The model still holds one block and the copy none, so equality leaves the blocks out and
    // looks at the result and the solved mark.
    EXPECT_TRUE(copy.IsEqual(model));
    copy.SetResult(5, 6.5);
    EXPECT_FALSE(copy.IsEqual(model));
    copy.CopyResult(model);
    EXPECT_TRUE(copy.IsEqual(model));
    copy.SetSolved(false);
    EXPECT_FALSE(copy.IsEqual(model));
}
