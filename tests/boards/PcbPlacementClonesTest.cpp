// The copies of a placement on a grid: their order and positions, the names they take among the
// board's placements and each other, and what each copy shares with its template.
#include "boards/PcbPlacementClones.h"

#include "model/looks/VisualProps.h"

#include <gtest/gtest.h>

#include <QtCore/QStringList>

#include <memory>

namespace {

// What the tests compare of a placement. Lengths are in millimetres to keep the expected tables
// readable, while placements hold metres.
struct TPlaced
{
    QString refDes;
    double x, y; // mm
};

std::vector<TPlaced> Listed(const TPcbPlacements& placements)
{
    std::vector<TPlaced> listed;
    for (const auto& p : placements)
        listed.push_back({p->refDes, p->position.x * 1000.0, p->position.y * 1000.0});
    return listed;
}

// Compares in order, as the sequence of the copies is part of what is promised. The function
// returns nothing because ASSERT_EQ needs that; on a wrong size it leaves only this helper, before
// an index could run past the end.
void ExpectListed(const TPcbPlacements& placements, const std::vector<TPlaced>& expected)
{
    const std::vector<TPlaced> listed = Listed(placements);
    ASSERT_EQ(listed.size(), expected.size());
    for (size_t k = 0; k < expected.size(); ++k) {
        EXPECT_EQ(listed[k].refDes, expected[k].refDes) << k;
        EXPECT_NEAR(listed[k].x, expected[k].x, 1e-9) << k;
        EXPECT_NEAR(listed[k].y, expected[k].y, 1e-9) << k;
    }
}

class PcbPlacementClonesTest : public ::testing::Test
{
protected:
    PcbPlacementClonesTest()
    {
        chip->name = "Chip";
        // The colour is given to the component alone, before the pattern is Reset to it, and is
        // later looked for on the copies.
        chip->SetVisualProps(new CVisualProps(0x30));
        pattern.Reset(chip.Get());
        pattern.refDes = "U1";
    }
    // Puts a copy of the pattern on the board under the given name. The tests use it only to
    // occupy names, so its position does not matter.
    void Place(const char* refDes)
    {
        auto p = std::make_unique<CPcbCompInstance>(pattern);
        p->refDes = QString::fromLatin1(refDes);
        board.push_back(std::move(p));
    }

    fx::RefPtr<CPcbComp_Box> chip = fx::MakeRef<CPcbComp_Box>();
    CPcbCompInstance pattern;
    TPcbPlacements board;
};

} // namespace

TEST_F(PcbPlacementClonesTest, TwoByThreeGoXOuterYInnerFromTheTemplatesPlace)
{
    // Two columns 10 mm apart by three rows 5 mm apart. The second copy therefore steps in y, and
    // x moves on only after three copies.
    const TPcbCloneGrid grid{2, 3, 0.010, 0.005};
    // The first copy sits on the template's place and takes its plain name, as the board is empty.
    // The copies are returned and not put on the board, so the next call can start from "U1"
    // again.
    ExpectListed(MakePlacementClones(board, pattern, grid), {{"U1", 0, 0},
                                                              {"U1-1", 0, 5},
                                                              {"U1-2", 0, 10},
                                                              {"U1-3", 10, 0},
                                                              {"U1-4", 10, 5},
                                                              {"U1-5", 10, 10}});

    // A name the board holds already is passed over; the template's own name too once taken.
    Place("U1-2");
    // With "U1-2" taken the numbers run 1, 3, 4, 5, 6: the taken one is skipped and the later ones
    // move up.
    ExpectListed(MakePlacementClones(board, pattern, grid), {{"U1", 0, 0},
                                                              {"U1-1", 0, 5},
                                                              {"U1-3", 0, 10},
                                                              {"U1-4", 10, 0},
                                                              {"U1-5", 10, 5},
                                                              {"U1-6", 10, 10}});
    Place("U1");
    pattern.position = {0.001, 0.002};
    // Now "U1" and "U1-2" are both taken, so even the first copy needs a number and the second
    // gets 3. Offsets count from the template at (1, 2) mm, and a negative step is allowed: 2 - 1
    // = 1.
    ExpectListed(MakePlacementClones(board, pattern, {1, 2, 0.0, -0.001}), {{"U1-1", 1, 2}, {"U1-3", 1, 1}});
}

TEST_F(PcbPlacementClonesTest, EachCopySharesTheComponentAndOwnsItsGapAndLook)
{
    // Gap type and power are set on the template, so finding them on the copies shows that they
    // were carried over.
    pattern.GetGap()->gapType = CPcbCompInterface::kPlate;
    pattern.overridePower = 1;
    pattern.power = 2.5;
    const TPcbPlacements copies = MakePlacementClones(board, pattern, {2, 1, 0.01, 0.0});
    ASSERT_EQ(copies.size(), 2u);
    for (const auto& copy : copies) {
        EXPECT_EQ(copy->GetComponent(), chip.Get());
        EXPECT_EQ(copy->GetGap()->gapType, CPcbCompInterface::kPlate);
        // Same content but another object, so changing the gap of one copy leaves the template and
        // the other copies as they are.
        EXPECT_NE(copy->GetGap(), pattern.GetGap());
        ASSERT_NE(copy->GetVisualProps(), nullptr);
        EXPECT_NE(copy->GetVisualProps(), pattern.GetVisualProps());
        EXPECT_EQ(copy->GetVisualProps()->GetColor(), 0x30u);
        EXPECT_EQ(copy->GetPower(), 2.5);
    }
    // The template and the two copies hold the component besides this test.
    EXPECT_EQ(chip->GetRefCount(), 4);
    // A zero count in one direction gives no copies, whatever the other count is.
    EXPECT_TRUE(MakePlacementClones(board, pattern, {0, 3, 0.0, 0.0}).empty());
}
