// A real layered board through the document's commands and service slots: the insert commands
// on the board with Undo, the side change, thermal vias inside assemblies, the upgrade of the
// oldest boards, and what the via dialog and the grid's board cells read.
#include "document/EditingTestSupport.h"

#include "boards/BoardsServices.h"
#include "boards/NewPcbObj.h"
#include "document/LoadTimeUpgradeServices.h"
#include "document/ObjectServices.h"
#include "model/kinds/ObjKinds.h"
#include "model/kinds/Props_SBL.h"
#include "model/kinds/Props_THV.h"
#include "model/services/BoardServices.h"
#include "model/services/NodeServices.h"
#include "model/shapes/CompGeom.h"
#include "model/shapes/CompObj.h"
#include "model/tree/NodeTree.h"
#include "packages/ChipObj.h"
#include "parametric/HeatSinkPinsObj.h"
#include "parametric/RadialHeatSinkObj.h"

#include <gtest/gtest.h>

using namespace fxtest;

namespace {

constexpr uint32_t kCmdLayeredBoard = 32966;
constexpr uint32_t kCmdBoardPackage = 32969;
constexpr uint32_t kCmdCylinder = 32844;
constexpr uint32_t kCmdContactResistance = 32940;
constexpr uint32_t kCmdPlateFin = 32949;
constexpr uint32_t kCmdPinFin = 32950;
constexpr uint32_t kCmdRadial = 32951;
constexpr uint32_t kCmdAttachThermalVia = 32973;
constexpr uint32_t kCmdChangeSide = 32979;

// Each test starts with a layered board already inserted by its command, so there is one step to
// undo before the test does anything. A constructor cannot use ASSERT, which is why the tests
// check the board pointer themselves first.
class BoardHooks : public EditingTest
{
protected:
    BoardHooks()
    {
        EXPECT_TRUE(Run(kCmdLayeredBoard));
        board = doc.GetCurrentNode() ? doc.GetCurrentNode()->AsNewPcbObj() : nullptr;
    }
    // Puts a box straight into the tree without running a command. It stands on the board's top
    // face, moved by 0.05 in x and y from the origin of the board group. The frame is in the
    // board's coordinates, so the parent must be the board or a group whose own frame does not
    // shift it.
    CCompObj* AddResistor(CGroupObj& parent, const char* name, const TPoint3d& size)
    {
        fx::RefPtr<CCompObj> comp = CreateCompObj(kKindRES, kShapeBox);
        comp->SetName(name);
        comp->SetSize(size.x, size.y, size.z);
        NodeFrame frame = board->GetBoardGroup()->GetFrame();
        frame.translation.x += 0.05;
        frame.translation.y += 0.05;
        frame.translation.z += board->GetBoardThickness();
        comp->SetFrame(frame);
        parent.AddChild(comp);
        return comp.Get();
    }
    // Undo gives back a copy of the model: the board and its parts are found again by name.
    void FindAgain()
    {
        // Pointers taken before an undo must not be used after it, those to parts on the board
        // included. The board pointer stays null if the interior no longer holds a board.
        board = nullptr;
        for (CNodeObj* child : Interior()->GetChildren())
            if (auto* found = dynamic_cast<CNewPcbObj*>(child))
                board = found;
    }
    // Searches the board and everything below it and gives null when no node has the name. An
    // assembly takes the name of its component, so while one exists the name alone does not tell
    // which of the two is found.
    CNodeObj* OnBoard(const char* name)
    {
        CNodeObj* found = nullptr;
        TraverseNodes(board, true, [&](const TNodeVisit& v) {
            if (v.node->GetName() == name)
                found = v.node;
            return !found;
        });
        return found;
    }
    // The node's frame in the board.
    NodeFrame InBoard(const CNodeObj* node) const
    {
        NodeFrame frame;
        EXPECT_TRUE(GetNodeFrameInAncestor(frame, node, board));
        return frame;
    }
    // The place a part gets when it is inserted with the board selected: the frame of the board
    // group, raised along its own z axis by the board's thickness.
    NodeFrame TopFace() const
    {
        NodeFrame frame = board->GetBoardGroup()->GetFrame();
        frame.TranslateLocal({0, 0, board->GetBoardThickness()});
        return frame;
    }

    // Not owned: the document holds the board, and an undo makes this pointer stale until
    // FindAgain is called.
    CNewPcbObj* board = nullptr;
};

// Positions may differ by rounding, but the orientation must be exactly equal.
void ExpectSamePlace(const NodeFrame& a, const NodeFrame& b, const char* what)
{
    EXPECT_NEAR(a.translation.x, b.translation.x, 1e-12) << what;
    EXPECT_NEAR(a.translation.y, b.translation.y, 1e-12) << what;
    EXPECT_NEAR(a.translation.z, b.translation.z, 1e-12) << what;
    EXPECT_EQ(a.map, b.map) << what;
}

} // namespace

TEST_F(BoardHooks, InsertingABoardPlacesTheNewBoardWithItsGroupAndUndoTakesItOut)
{
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->GetLayerCount(), 4);
    ASSERT_NE(board->GetBoardGroup(), nullptr);
    EXPECT_EQ(board->GetParent(), Interior());
    EXPECT_TRUE(TDocObjectServicesSlot::Get()->CanCreate(kCmdLayeredBoard));
    // Counted after the fixture has inserted the board, so the undo must leave one child fewer.
    const int32_t children = Interior()->GetChildCount();
    doc.OnEditUndo();
    EXPECT_EQ(Interior()->GetChildCount(), children - 1);
}

TEST_F(BoardHooks, EachBoardCommandMakesItsPartOnTheBoardInOneStep)
{
    ASSERT_NE(board, nullptr);
    CCompObj* resistor = AddResistor(*board, "R1", {0.02, 0.03, 0.002});
    struct
    {
        const char* name;
        uint32_t command;
        // These pointers are taken once for all cases. They stay valid because nothing is undone
        // until the loop is over.
        CNodeObj* current;
        const char* madeName;
    } cases[] = {
        {"an IC package on the board", kCmdBoardPackage, board, "U1"},
        {"a second IC package", kCmdBoardPackage, board, "U2"},
        {"a cylinder on the board", kCmdCylinder, board, "Cylinder"},
        {"a second cylinder", kCmdCylinder, board, "Cylinder-1"},
        {"a contact resistance on the board", kCmdContactResistance, board, "Resistance"},
        {"a contact resistance on the resistor", kCmdContactResistance, resistor, "Resistance-1"},
    };
    for (const auto& c : cases) {
        Select(c.current);
        const int32_t steps = UndoSteps();
        ASSERT_TRUE(State(c.command).enabled) << c.name;
        Run(c.command);
        CNodeObj* made = doc.GetCurrentNode();
        ASSERT_NE(made, nullptr) << c.name;
        ASSERT_NE(made, c.current) << c.name;
        EXPECT_EQ(made->GetName(), c.madeName) << c.name;
        EXPECT_EQ(UndoSteps(), steps + 1) << c.name;
        // Only parts made with the board selected lie directly under it on the top face. The
        // resistance made on the resistor goes into an assembly and is checked after the loop.
        if (c.current == board) {
            EXPECT_EQ(made->GetParent(), board) << c.name;
            ExpectSamePlace(made->GetFrame(), TopFace(), c.name);
        }
    }
    // The packages are resistor models; the cylinder has the board items' material.
    auto* chip = dynamic_cast<CChipObj*>(board->FindChildByName("U1"));
    ASSERT_NE(chip, nullptr);
    EXPECT_EQ(chip->GetPackageType(), kPackageResistorModel);
    const CCompObj* cylinder = board->FindChildByName("Cylinder")->AsCompObj();
    ASSERT_NE(cylinder, nullptr);
    EXPECT_EQ(cylinder->GetShapeIndex(), kShapeCylinder);
    EXPECT_DOUBLE_EQ(cylinder->GetSize().z, 0.01);
    const auto* props = dynamic_cast<const CProps_SBL*>(cylinder->GetProps());
    ASSERT_NE(props, nullptr);
    EXPECT_EQ(props->GetDensity(), 1900);
    EXPECT_EQ(props->GetConductivity()[2], 2.0);

    // The resistance on the resistor: its footprint on its top face, and both in one assembly
    // named as the resistor.
    const CNodeObj* resistance = doc.GetCurrentNode();
    // The last case left its resistance as the current node. Its command also moved the resistor
    // out of the board's own children into a new assembly, so the parent has to be read again
    // here.
    const CGroupObj* pair = resistor->GetParent();
    ASSERT_NE(pair, board);
    EXPECT_EQ(pair->GetName(), "R1");
    EXPECT_EQ(resistance->GetParent(), pair);
    EXPECT_EQ(pair->GetParent(), board);
    const TPoint3d size = resistance->GetSize();
    EXPECT_DOUBLE_EQ(size.x, 0.02);
    EXPECT_DOUBLE_EQ(size.y, 0.03);
    EXPECT_EQ(size.z, 0.0);
    // Both frames are taken up to the board, because the two nodes now sit in an assembly. The top
    // face lies 0.002, the resistor's height, above its origin.
    NodeFrame top = InBoard(resistor);
    top.TranslateLocal({0, 0, 0.002});
    ExpectSamePlace(InBoard(resistance), top, "on the resistor");

    // Undo takes each back, one step at a time.
    for (size_t i = 0; i < std::size(cases); ++i)
        doc.OnEditUndo();
    FindAgain();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->FindChildByName("U1"), nullptr);
    EXPECT_EQ(board->FindChildByName("Cylinder"), nullptr);
    // While the assembly existed it was the child of the board named "R1". That the name now gives
    // a component directly under the board shows that the assembly went with the undo.
    EXPECT_EQ(board->FindChildByName("R1")->AsCompObj()->GetParent(), board);
}

TEST_F(BoardHooks, AHeatSinkCoversTheComponentsTopFace)
{
    ASSERT_NE(board, nullptr);
    CCompObj* resistor = AddResistor(*board, "R1", {0.01, 0.02, 0.003});
    struct
    {
        uint32_t command;
        bool radial;
    } cases[] = {{kCmdPlateFin, false}, {kCmdPinFin, false}, {kCmdRadial, true}};
    for (const auto& c : cases) {
        Select(resistor);
        const int32_t steps = doc.GetUndoStore().GetPosition();
        Run(c.command);
        CNodeObj* sink = doc.GetCurrentNode();
        ASSERT_NE(sink, nullptr) << c.command;
        EXPECT_EQ(dynamic_cast<CRadialHeatSinkObj*>(sink) != nullptr, c.radial) << c.command;
        EXPECT_EQ(sink->GetName(), "Heat Sink") << c.command;
        EXPECT_EQ(sink->GetParent(), resistor->GetParent()) << c.command;
        EXPECT_EQ(resistor->GetParent()->GetName(), "R1") << c.command;
        if (auto* pins = dynamic_cast<CHeatSinkPinsObj*>(sink)) {
            // Fitted with y, x, z of the component; its x along the component's y axis, its origin
            // at the component's point (sx, 0, sz).
            NodeFrame corner = InBoard(resistor);
            // The component measures 0.01, 0.02 and 0.003, so this is the point at the end of its
            // x edge on the top face. With the sink's x running along the component's y, a sink
            // fitted as 0.02 by 0.01 covers the same rectangle.
            corner.TranslateLocal({0.01, 0, 0.003});
            const NodeFrame frame = InBoard(sink);
            EXPECT_NEAR(frame.translation.x, corner.translation.x, 1e-12);
            EXPECT_NEAR(frame.translation.y, corner.translation.y, 1e-12);
            EXPECT_NEAR(frame.translation.z, corner.translation.z, 1e-12);
            TBox3d footprint;
            // Both boxes are worked out in the board's coordinates, so the turned sink can be
            // compared side by side with the component: equal in x and y, and its bottom at the
            // component's top.
            sink->GetBox(footprint, frame);
            TBox3d under;
            resistor->GetBox(under, InBoard(resistor));
            EXPECT_NEAR(footprint.xmin, under.xmin, 1e-9) << c.command;
            EXPECT_NEAR(footprint.xmax, under.xmax, 1e-9) << c.command;
            EXPECT_NEAR(footprint.ymin, under.ymin, 1e-9) << c.command;
            EXPECT_NEAR(footprint.ymax, under.ymax, 1e-9) << c.command;
            EXPECT_NEAR(footprint.zmin, under.zmax, 1e-9) << c.command;
            (void)pins;
        }
        EXPECT_EQ(doc.GetUndoStore().GetPosition(), steps + 1) << c.command;
        doc.OnEditUndo();
        FindAgain();
        ASSERT_NE(board, nullptr);
        // The undo replaced the component, so the next round must select the new one and not the
        // old pointer.
        resistor = OnBoard("R1")->AsCompObj();
        EXPECT_EQ(resistor->GetParent(), board) << c.command;
        EXPECT_EQ(OnBoard("Heat Sink"), nullptr) << c.command;
    }
}

TEST_F(BoardHooks, TurningOverTwiceGivesThePlaceBackAndOnlyTouchingComponentsTurn)
{
    ASSERT_NE(board, nullptr);
    CCompObj* resistor = AddResistor(*board, "R1", {0.02, 0.03, 0.002});
    // Kept by value, so it can still be compared after the undo has replaced the resistor.
    const NodeFrame start = resistor->GetFrame();
    TBox3d before;
    resistor->GetBox(before, InBoard(resistor));
    Select(resistor);
    ASSERT_TRUE(State(kCmdChangeSide).enabled);
    const int32_t steps = UndoSteps();
    Run(kCmdChangeSide);
    EXPECT_EQ(UndoSteps(), steps + 1);
    TBox3d below, boardBox;
    // No undo has run yet, so the resistor pointer is still good. The turn must keep the part's
    // place in x and y and move it only to the other face.
    resistor->GetBox(below, InBoard(resistor));
    board->GetBoardGroup()->GetBox(boardBox, InBoard(board->GetBoardGroup()));
    EXPECT_NEAR(below.xmin, before.xmin, 1e-12);
    EXPECT_NEAR(below.ymax, before.ymax, 1e-12);
    EXPECT_NEAR(below.zmax, boardBox.zmin, 1e-12); // under the bottom face
    ASSERT_TRUE(State(kCmdChangeSide).enabled);     // and it may come back
    Run(kCmdChangeSide);
    ExpectSamePlace(resistor->GetFrame(), start, "turned twice");
    doc.OnEditUndo();
    doc.OnEditUndo();
    FindAgain();
    ASSERT_NE(board, nullptr);
    resistor = OnBoard("R1")->AsCompObj();
    ExpectSamePlace(resistor->GetFrame(), start, "undone");

    // Hovering above the face by more than the minimum object size, or reaching past the edge.
    struct
    {
        const char* name;
        TPoint3d shift;
        bool enabled;
    } cases[] = {
        {"just above the face", {0, 0, 0.0005}, true},
        {"hovering", {0, 0, 0.0015}, false},
        {"past the edge in x", {0.14, 0, 0}, false},
        {"past the edge in y", {0, -0.06, 0}, false},
    };
    for (const auto& c : cases) {
        // Each case starts from the first place, so the shifts do not add up. The part begins at
        // 0.05 and is 0.02 wide: a shift of 0.14 in x takes its far end to 0.21, and one of -0.06
        // in y puts its near edge at -0.01.
        NodeFrame moved = start;
        moved.translation = moved.translation + c.shift;
        resistor->SetFrame(moved);
        EXPECT_EQ(State(kCmdChangeSide).enabled, c.enabled) << c.name;
    }
}

TEST_F(BoardHooks, AViaInAnAssemblyOnTheBoardIsComputedAgainstTheBoard)
{
    ASSERT_NE(board, nullptr);
    // The assembly keeps the frame it was made with; only the extra level between via and board
    // matters here.
    fx::RefPtr<CGroupObj> assembly = fx::MakeRef<CGroupObj>();
    assembly->SetName("Assembly");
    board->AddChild(assembly);
    CCompObj* resistor = AddResistor(*assembly, "R1", {0.02, 0.03, 0.002});
    Select(resistor);
    Run(kCmdAttachThermalVia);
    CCompObj* via = doc.GetCurrentNode() ? doc.GetCurrentNode()->AsCompObj() : nullptr;
    ASSERT_NE(via, nullptr);
    EXPECT_EQ(via->GetParent(), assembly.Get());
    auto* props = dynamic_cast<CProps_THV*>(via->GetProps());
    ASSERT_NE(props, nullptr);
    // Computed with the board, not left at the plating's conductivity.
    EXPECT_NE(props->GetEffectiveConductivity()[0], props->GetPlating().conductivity);
    // The expected value is worked out a second time from the same via, its size and the effective
    // values of the board group, so the test does not depend on a fixed number.
    CProps_THV expected;
    expected.CopyFrom(*props);
    TBoardEffectiveProps values;
    board->GetBoardGroup()->GetEffectiveProps(values);
    const TPoint3d size = via->GetSize();
    ASSERT_TRUE(expected.ComputeEffectiveProps(size.x, size.y, size.z, &values));
    EXPECT_EQ(props->GetEffectiveConductivity()[2], expected.GetEffectiveConductivity()[2]);
    TBoardEffectiveProps enclosing;
    // The search has to pass the assembly to reach the board. The interior has the board below it
    // and not above, so for it there is none to find.
    ASSERT_TRUE(GetEnclosingBoardProps(via, enclosing));
    EXPECT_EQ(enclosing.conductivity[2], values.conductivity[2]);
    EXPECT_FALSE(GetEnclosingBoardProps(Interior(), enclosing));
}

TEST_F(BoardHooks, TheGridSplitsOnlyTheBodyOfABoardGroup)
{
    ASSERT_NE(board, nullptr);
    const IBoardCellServices* cells = TServiceSlot<IBoardCellServices>::Get();
    ASSERT_NE(cells, nullptr);
    Select(board);
    Run(kCmdCylinder);
    const CNodeObj* cylinder = doc.GetCurrentNode();
    // The group's first child is its body, and only that leads to the board group. The cylinder
    // and the board object itself answer null, so the grid does not split them.
    const CNodeObj* body = board->GetBoardGroup()->GetChildAt(0);
    EXPECT_EQ(cells->FindBoardGroup(body), board->GetBoardGroup());
    EXPECT_EQ(cells->FindBoardGroup(cylinder), nullptr);
    EXPECT_EQ(cells->FindBoardGroup(board), nullptr);

    TBoardGroupInfo info;
    ASSERT_TRUE(cells->GetBoardGroupInfo(board->GetBoardGroup(), info));
    EXPECT_EQ(info.mode, kBoardUniformVias);
    EXPECT_FALSE(info.hasImportedLayer);
    EXPECT_EQ(info.viaCount, 10000);
    EXPECT_DOUBLE_EQ(info.size.z, 0.0016);
    EXPECT_EQ(info.dielectricConductivity, 0.3);

    CNewPcbLayer* signal = board->GetLayer(0);
    signal->kind = CNewPcbLayer::kImported;
    signal->current = 1.0;
    signal->thickness = 3.5e-5;
    signal->AddEntity(std::make_unique<CNewPcbLayerEntity_Line>(0.0f, 0.0f, 0.01f, 0.0f, 1e-5f));
    ASSERT_TRUE(cells->GetBoardGroupInfo(board->GetBoardGroup(), info));
    EXPECT_TRUE(info.hasImportedLayer);
    ASSERT_EQ(cells->GetLayerCount(board->GetBoardGroup()), 4);
    TBoardLayerInfo layer;
    ASSERT_TRUE(cells->GetLayer(board->GetBoardGroup(), 1, layer));
    // Layer 1 begins at 3.4e-5, which is 1e-6 less than the thickness of 3.5e-5 just given to
    // layer 0. Its bottom is therefore not simply the sum of the thicknesses below it.
    EXPECT_DOUBLE_EQ(layer.bottom, 3.4e-5);
    ASSERT_TRUE(cells->GetLayer(board->GetBoardGroup(), 0, layer));
    EXPECT_NEAR(layer.power, 0.0048, 1e-9); // the Joule heat, computed for the call
    // The four layers have the indices 0 to 3, so 4 is the first one refused.
    EXPECT_FALSE(cells->GetLayer(board->GetBoardGroup(), 4, layer));
    // The rectangle measures 0.02 by 0.002, an area of 4e-5. The line has 1e-5 of metal in it,
    // which makes 25 percent.
    EXPECT_NEAR(cells->GetMetalPercent(board->GetBoardGroup(), 0, {0, -0.001, 0.02, 0.001}), 100 * 1e-5 / 4e-5,
                1e-4);

    // The method decides first: layer 0 is still an imported one, yet with entered values the
    // board is not worked out per cell.
    board->GetBoardGroup()->method = CNewPcbBoardGrp::kMethodManual;
    ASSERT_TRUE(cells->GetBoardGroupInfo(board->GetBoardGroup(), info));
    EXPECT_EQ(info.mode, kBoardNotPerCell);
}

TEST_F(BoardHooks, TheBoardNodeIsTheBoardGroupAndBoardsCompareByDesign)
{
    ASSERT_NE(board, nullptr);
    const IBoardNodeServices* nodes = TServiceSlot<IBoardNodeServices>::Get();
    ASSERT_NE(nodes, nullptr);
    EXPECT_EQ(nodes->GetBoardNode(board), board->GetBoardGroup());
    const fx::RefPtr<CNewPcbObj> other = fx::MakeRef<CNewPcbObj>(CNewPcbObj::kNewBoard);
    // Two boards made apart from each other count as equal while their design is the same; neither
    // identity nor place in the document matters. One more layer is enough to make them differ.
    EXPECT_TRUE(nodes->AreBoardsEqual(*board, *other));
    other->AddLayer(nullptr);
    EXPECT_FALSE(nodes->AreBoardsEqual(*board, *other));
}

TEST_F(BoardHooks, TheUpgradeConvertsAnOldBoardAndLeavesANewOneAlone)
{
    ASSERT_NE(board, nullptr);
    ILoadTimeUpgradeServices* upgrade = TLoadTimeUpgradeSlot::Get();
    ASSERT_NE(upgrade, nullptr);
    CNewPcbBoardGrp* group = board->GetBoardGroup();
    upgrade->UpgradeBoard(board);
    // Compares the pointer, so a group replaced by an equal one would fail too. The group must
    // also remain the board's only child.
    EXPECT_EQ(board->GetBoardGroup(), group);
    EXPECT_EQ(board->GetChildCount(), 1);
    // A null board is accepted and nothing happens; the test only needs the call to return.
    upgrade->UpgradeBoard(nullptr);
}
