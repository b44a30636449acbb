// A BGA in a room through the real grid and solver-file writers: its mold, die, substrate, via,
// attach, mask and every ball reach the elements file as plain solid and plate elements,
// numbered by the export.
#include "solver/ElementsRoundTrip.h"

#include "document/ProjectSettings.h"
#include "model/tree/NodeTree.h"
#include "packages/ChipObj.h"
#include "solver/ElementsFile.h"
#include "solver/GridFile.h"
#include "solver/ObjectNumbers.h"
#include "solver/ZelExport.h"

#include <gtest/gtest.h>

#include <set>

using namespace fxtest;
using namespace solverread;

TEST(PackageSolverFiles, ABgaInARoomWritesItsPartsAsSolidAndPlateElements)
{
    CFixedSolverClock clock;
    CGridTestApp app;
    QTemporaryDir dir;
    CSolverDoc doc(app, {0.1, 0.1, 0.1});
    auto chip = fx::MakeRef<CChipObj>(kPackageBga);
    chip->SetName(QStringLiteral("U1"));
    chip->GetFrame().translation = {0.03, 0.03, 0.03};
    chip->Rebuild();
    doc.Interior()->AddChild(chip);
    // The default smallest object of 1 mm would leave out the die, the thin layers and the balls.
    ASSERT_TRUE(doc.GetProjectSettings()->SetMinObjectSize(1e-5));
    doc.Generated();

    CObjectNumberMap numbers;
    const TElementsFile file = WriteAndReadElements(doc, dir, numbers);
    ASSERT_EQ(file.blocks.size(), 1u);

    std::set<const CNodeObj*> reached;
    for (const TElementRecord& record : file.blocks[0].elements) {
        CNodeObj* node = FindNodeByPath(doc.GetPackageRoot(), QString::fromStdString(record.path));
        ASSERT_NE(node, nullptr) << record.path;
        EXPECT_EQ(record.object, numbers.Get(node)) << record.path;
        reached.insert(node);
    }
    for (int32_t i = 0; i < 6; ++i) {
        EXPECT_TRUE(reached.count(chip->GetChildAt(i))) << chip->GetChildAt(i)->GetName().toStdString();
    }
    const CGroupObj* balls = chip->GetChildAt(6)->AsGroupObj();
    int32_t ballsReached = 0;
    for (int32_t j = 0; j < balls->GetChildCount(); ++j)
        ballsReached += reached.count(balls->GetChildAt(j)) ? 1 : 0;
    EXPECT_EQ(ballsReached, 256);
    EXPECT_GE(file.blocks[0].counts.at("SOLIDs"), 5 + 256);
    EXPECT_GE(file.blocks[0].counts.at("PLATEs"), 1);
    EXPECT_EQ(ZelGroupTypeCode(RUNTIME_CLASS(CChipObj)->m_lpszClassName), 18) << "exported as a plain group";
}
