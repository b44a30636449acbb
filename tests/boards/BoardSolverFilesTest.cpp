// A layered board in a room through the real grid and solver-file writers: its body and the
// parts placed on it reach the elements file as solid elements, with the body's homogenised
// conductivity, and a heat sink attached to a powered package leaves every source's power there.
#include "solver/ElementsRoundTrip.h"

#include "boards/NewPcbObj.h"
#include "document/ProjectSettings.h"
#include "model/kinds/ModelProps.h"
#include "model/shapes/CompObj.h"
#include "model/tree/NodeTree.h"
#include "packages/ChipObj.h"
#include "platform/CommandIds.h"
#include "solver/ElementsFile.h"
#include "solver/GridFile.h"
#include "solver/ObjectNumbers.h"
#include "solver/ZelExport.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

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
    const TElementsFile file = WriteAndReadElements(doc, dir, numbers);
    ASSERT_EQ(file.blocks.size(), 1u);
    std::set<const CNodeObj*> reached;
    for (const TElementRecord& record : file.blocks[0].elements)
        reached.insert(FindNodeByPath(doc.GetPackageRoot(), QString::fromStdString(record.path)));
    EXPECT_TRUE(reached.count(board->GetBoardGroup()->GetChildAt(0))) << "the body";
    EXPECT_TRUE(reached.count(cylinder)) << "the cylinder";
    EXPECT_GE(file.blocks[0].counts.at("SOLIDs"), 2);
}

namespace {

void SetPower(CNodeObj& part, double watts)
{
    fx::RefPtr<IDependentProp> power;
    ASSERT_TRUE(part.AsCompObj() && part.AsCompObj()->GetProps()->GetPowerProp(power)) << part.GetName().toStdString();
    power->SetValue(watts);
}

// Each object's heat-source power as the written elements file gives it (W), for those with any.
std::map<const CNodeObj*, double> PoweredObjects(CSolverDoc& doc, const QTemporaryDir& dir)
{
    doc.Generated();
    CObjectNumberMap numbers;
    const TElementsFile file = WriteAndReadElements(doc, dir, numbers);
    std::map<const CNodeObj*, double> powered;
    for (const TElementBlock& block : file.blocks)
        for (const TElementRecord& record : block.elements) {
            if (record.kind != "HSRC")
                continue;
            for (const std::string& line : record.body)
                if (line.find("Const_Power") != std::string::npos && std::stod(line) != 0.0)
                    powered[FindNodeByPath(doc.GetPackageRoot(), QString::fromStdString(record.path))] += std::stod(line);
        }
    return powered;
}

} // namespace

TEST(BoardSolverFiles, AHeatSinkOnAPackageLeavesEverySourcesPowerInTheElementsFile)
{
    struct
    {
        int32_t packageType;
        const char* poweredPart; // the part that carries the package's power
        uint32_t command;
    } cases[] = {
        {kPackageBga, "Die", ID_INSERT_PLATE_FIN_HEAT_SINK},
        {kPackageQfp, "Die", ID_INSERT_PIN_FIN_HEAT_SINK},
        {kPackageDip, "Die", ID_INSERT_RADIAL_HEAT_SINK},
        {kPackageResistorModel, "U1", ID_INSERT_PLATE_FIN_HEAT_SINK},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.packageType);
        CFixedSolverClock clock;
        CGridTestApp app;
        QTemporaryDir dir;
        CSolverDoc doc(app, {0.15, 0.12, 0.05});
        const auto board = fx::MakeRef<CNewPcbObj>(CNewPcbObj::kNewBoard);
        board->SetName(QStringLiteral("PCB"));
        board->GetBoardGroup()->SetSize(0.12, 0.08, 0.0016);
        board->GetFrame().translation = {0.01, 0.01, 0.01};
        doc.Interior()->AddChild(board);
        // The package, its part powered with 4 W, stands on the top face; a 3.25 W resistor block
        // stands beside it.
        const auto chip = fx::MakeRef<CChipObj>(c.packageType);
        chip->SetName(QStringLiteral("U1"));
        chip->ResetToDefaults(&doc);
        chip->Rebuild();
        NodeFrame top = board->GetBoardGroup()->GetFrame();
        top.TranslateLocal({0.01, 0.01, board->GetBoardThickness()});
        chip->SetFrame(top);
        board->AddChild(chip);
        CNodeObj* part = chip->FindChildByName(QString::fromLatin1(c.poweredPart));
        ASSERT_NE(part, nullptr);
        SetPower(*part, 4.0);
        CCompObj* resistor = board->InsertBoardComponent(CNewPcbObj::kPartResistor, nullptr);
        ASSERT_NE(resistor, nullptr);
        resistor->GetFrame().TranslateLocal({0.06, 0.0, 0.0});
        SetPower(*resistor, 3.25);
        // The default smallest object of 1 mm would leave out the die, the thin layers and the balls.
        ASSERT_TRUE(doc.GetProjectSettings()->SetMinObjectSize(1e-5));
        const std::map<const CNodeObj*, double> expected = {{part, 4.0}, {resistor, 3.25}};
        ASSERT_EQ(PoweredObjects(doc, dir), expected);

        doc.SetCurrentNode(chip.Get());
        ASSERT_TRUE(doc.OnCommand(c.command));
        const CNodeObj* sink = doc.GetCurrentNode();
        ASSERT_NE(sink, nullptr);
        ASSERT_EQ(sink->GetName(), "Heat Sink");
        // The package and its sink are one assembly on the board; the package's part still
        // carries its power, and nothing else gained or lost any.
        EXPECT_EQ(chip->GetParent(), sink->GetParent());
        EXPECT_EQ(sink->GetParent()->GetParent(), board.Get());
        EXPECT_EQ(PoweredObjects(doc, dir), expected);
    }
}
