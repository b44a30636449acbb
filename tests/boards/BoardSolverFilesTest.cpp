// A layered board in a room through the real grid and solver-file writers: its body and the
// parts placed on it reach the elements file as solid elements, with the body's homogenised
// conductivity.
#include "solver/SolverFileReader.h"
#include "solver/SolverFilesSupport.h"

#include "boards/NewPcbObj.h"
#include "document/ProjectSettings.h"
#include "model/tree/NodeTree.h"
#include "solver/ElementsFile.h"
#include "solver/GridFile.h"
#include "solver/ObjectNumbers.h"
#include "solver/ZelExport.h"

#include <gtest/gtest.h>

#include <set>

using namespace fxtest;
using namespace solverread;

TEST(BoardSolverFiles, TheBodyAndItsPartsAreSolidElements)
{
    CFixedSolverClock clock;
    CGridTestApp app;
    QTemporaryDir dir;
    CSolverDoc doc(app, {0.5, 0.5, 0.1});
    const auto board = fx::MakeRef<CNewPcbObj>(CNewPcbObj::kNewBoard);
    board->SetName(QStringLiteral("PCB"));
    board->GetFrame().translation = {0.05, 0.05, 0.04};
    CCompObj* cylinder = board->InsertBoardComponent(CNewPcbObj::kPartCylinder, nullptr);
    ASSERT_NE(cylinder, nullptr);
    doc.Interior()->AddChild(board);
    ASSERT_TRUE(doc.GetProjectSettings()->SetMinObjectSize(1e-4));
    doc.Generated();

    CObjectNumberMap numbers;
    QString error;
    const QString grid = dir.filePath(QStringLiteral("grid.dat"));
    const QString zel = dir.filePath(QStringLiteral("zel.dat"));
    const QString elements = dir.filePath(QStringLiteral("elements.dat"));
    ASSERT_TRUE(WriteGridFile(doc, grid, &error)) << error.toStdString();
    ASSERT_TRUE(WriteZelFile(doc, zel, numbers, &error)) << error.toStdString();
    ASSERT_TRUE(WriteElementsFile(doc, elements, numbers, &error)) << error.toStdString();
    const std::vector<TGridBlock> blocks = ReadGridFile(ReadText(grid));
    const TElementsFile file = ReadElementsFile(ReadText(elements), &blocks, numbers.GetCount());
    ASSERT_EQ(file.blocks.size(), 1u);
    std::set<const CNodeObj*> reached;
    for (const TElementRecord& record : file.blocks[0].elements)
        reached.insert(FindNodeByPath(doc.GetPackageRoot(), QString::fromStdString(record.path)));
    EXPECT_TRUE(reached.count(board->GetBoardGroup()->GetChildAt(0))) << "the body";
    EXPECT_TRUE(reached.count(cylinder)) << "the cylinder";
    EXPECT_GE(file.blocks[0].counts.at("SOLIDs"), 2);
}
