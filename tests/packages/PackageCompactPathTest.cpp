// The compact path of the BGA and DIP layouts through a recording solver program: the blocks each
// part becomes, the one resistor made from the answer, and a failed run that still leaves the
// package its resistor with the old values.
#include "PackageTestSupport.h"
#include "ScriptedSolver.h"
#include "common/TestAppFacade.h"
#include "common/TestPrompt.h"
#include "model/kinds/Props_RES.h"
#include "model/kinds/Props_SBL.h"
#include "packages/ChipObjLayout_Bga.h"
#include "packages/ChipObjLayout_Dip.h"

#include <gtest/gtest.h>

#include <QtCore/QList>

#include <cmath>

using namespace fxtest;

namespace {

// The input file's blocks: code, origin, size, conductivity and power, twelve lines each.
struct TInputBlock
{
    // 0 for the boxes, such as mold, die and balls, and 3 for the thin plates, such as the attach
    // and the mask.
    int32_t code = 0;
    // Origin in 0 to 2, size in 3 to 5, conductivity along x, y and z in 6 to 8, power in 9.
    double values[10] = {};
};

// The number on the first line goes to count unchecked, and the blocks are collected separately,
// so a caller can compare the two and notice a file that announces more or fewer than it holds.
std::vector<TInputBlock> InputBlocks(const QByteArray& input, int32_t& count)
{
    const QList<QByteArray> lines = input.split('\n');
    count = lines.isEmpty() ? -1 : lines[0].toInt();
    std::vector<TInputBlock> blocks;
    // A block's last line is at + 11, so an incomplete block at the end, or the empty piece after
    // a final newline, is not read as a block.
    for (qsizetype at = 1; at + 11 < lines.size(); at += 12) {
        EXPECT_EQ(lines[at], "SOLID");
        TInputBlock block;
        block.code = lines[at + 1].toInt();
        for (int i = 0; i < 10; ++i)
            block.values[i] = lines[at + 2 + i].toDouble();
        blocks.push_back(block);
    }
    return blocks;
}

// Six significant digits, as the input file writes them.
bool SameInInput(double written, double value)
{
    // Rounding to six digits moves a value by at most half a unit in the sixth, which is 5e-6 of
    // it at worst. For 148.21 that allows about 0.00074.
    return std::fabs(written - value) <= 5e-6 * std::fabs(value) + 1e-300;
}

} // namespace

TEST(PackageCompactPath, ACompactBgaHandsEveryPartToTheSolverAndBecomesOneResistor)
{
    CScriptedSolver solver(kRecordingScript);
    CTestAppFacade app(solver.Folder());
    auto chip = BuiltPackage<CChipObjLayout_Bga>(kPackageBga, [](CChipObjLayout_Bga& l) {
        l.model = CChipObjLayout::kCompactModel;
        l.compactModelType = CChipObjLayout::kCompactKelb2RPlus;
        l.ballCount = 9;
        l.ballsAlongWidth = 3;
        l.ballsAlongLength = 3;
    });
    int32_t count = 0;
    const std::vector<TInputBlock> blocks = InputBlocks(solver.Recorded("input"), count);
    ASSERT_EQ(count, 6 + 9);
    // An assert rather than an expect, because the indexed reads below would run past a shorter
    // list.
    ASSERT_EQ(blocks.size(), 15u);
    // Mold, die, substrate, via, attach, mask, then the balls.
    const int32_t codes[] = {0, 0, 0, 0, 3, 3};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(blocks[i].code, codes[i]) << i;
    }
    EXPECT_TRUE(SameInInput(blocks[0].values[5], 0.0018)) << "the mold's thickness";
    EXPECT_TRUE(SameInInput(blocks[0].values[6], 0.7)) << "the mold's conductivity";
    EXPECT_EQ(blocks[1].values[9], 1.0) << "the die carries the unit power";
    EXPECT_TRUE(SameInInput(blocks[1].values[6], 148.21));
    for (int i = 0; i < 15; ++i) {
        if (i != 1) {
            EXPECT_EQ(blocks[i].values[9], 0.0) << i;
        }
    }
    EXPECT_NE(blocks[2].values[6], blocks[2].values[8]) << "the substrate is anisotropic";
    EXPECT_TRUE(SameInInput(blocks[5].values[6], 0.3)) << "the mask's own conductivity";
    EXPECT_EQ(blocks[14].code, 0);
    // Index 14 is the last ball, after six parts and eight others. A block's origin is its corner,
    // so a ball 0.0009 wide in the middle of 0.027 starts at 0.01305.
    EXPECT_TRUE(SameInInput(blocks[14].values[0], (0.027 - 0.0009) / 2)) << "the ninth ball at the centre";

    ASSERT_EQ(chip->GetChildCount(), 1);
    const auto& res = *static_cast<const CProps_RES*>(Part(*chip, 0)->GetProps());
    // Both values come from the recording program's answer and not from the geometry; the DIP
    // below gets the same 2.5.
    EXPECT_EQ(res.GetJunctionBoardResistance(), 2.5);
    EXPECT_EQ(res.GetJunctionCaseResistance(), 1.25);
    EXPECT_EQ(res.GetComponentType(), CProps_RES::kType2RPlus);
    const auto& layout = *static_cast<const CChipObjLayout_Bga*>(chip->GetLayout());
    EXPECT_TRUE(layout.compactModel.IsSolved());
    // The blocks are dropped once the run is over, and dropping them leaves the solved mark in
    // place.
    EXPECT_TRUE(layout.compactModel.GetBlocks().empty());
}

TEST(PackageCompactPath, ACompactDipSendsItsLeadsAndAnAirGapOfNothingIsLeftOut)
{
    CScriptedSolver solver(kRecordingScript);
    CTestAppFacade app(solver.Folder());
    auto chip = BuiltPackage<CChipObjLayout_Dip>(kPackageDip, [](CChipObjLayout_Dip& l) {
        l.model = CChipObjLayout::kCompactModel;
        l.compactModelType = CChipObjLayout::kCompactJedec2R;
        l.airGap = 0;
    });
    int32_t count = 0;
    const std::vector<TInputBlock> blocks = InputBlocks(solver.Recorded("input"), count);
    EXPECT_EQ(count, 5 + 32) << "mold, leadframe, die, paddle, attach and 32 lead pieces; no air gap";
    ASSERT_EQ(blocks.size(), 37u);
    // The DIP sends its leadframe ahead of the die, so the unit power is at index 2 here and at
    // index 1 for the BGA.
    EXPECT_EQ(blocks[2].values[9], 1.0);
    EXPECT_EQ(blocks[4].code, 3) << "the attach plate";
    ASSERT_EQ(chip->GetChildCount(), 1);
    const auto& res = *static_cast<const CProps_RES*>(Part(*chip, 0)->GetProps());
    EXPECT_EQ(res.GetJunctionBoardResistance(), 2.5);
    EXPECT_EQ(res.GetComponentType(), CProps_RES::kType3Resistor);
    // The two-resistor choice is held as a three-resistor component whose side path, at 1e10,
    // carries next to nothing.
    EXPECT_EQ(res.GetJunctionSideResistance(), 1e10);
}

TEST(PackageCompactPath, AFailedRunStillGivesThePackageItsResistorWithTheOldValues)
{
    CScriptedSolver solver("exit 2\n");
    CTestAppFacade app(solver.Folder());
    CTestPrompt prompt;
    // The failed run shows a prompt during the build, so its answer has to be queued beforehand.
    prompt.QueueAnswer(IDOK);
    auto chip = BuiltPackage<CChipObjLayout_Bga>(kPackageBga, [](CChipObjLayout_Bga& l) {
        l.model = CChipObjLayout::kCompactModel;
        l.compactModel.SetResult(6, 7);
    });
    EXPECT_EQ(prompt.Shown().size(), 1u);
    ASSERT_EQ(chip->GetChildCount(), 1);
    const auto& res = *static_cast<const CProps_RES*>(Part(*chip, 0)->GetProps());
    EXPECT_EQ(res.GetJunctionBoardResistance(), 6);
    EXPECT_EQ(res.GetJunctionCaseResistance(), 7);
    // SetResult had marked the model solved. The failed attempt loses that mark but keeps 6 and 7,
    // so the mark, not the numbers, tells a current result from an old one.
    EXPECT_FALSE(static_cast<const CChipObjLayout*>(chip->GetLayout())->compactModel.IsSolved());
}
