// A real layered board on the grid: its body is split into one element per cell only where the
// board is worked out per cell (an imported layer, or the imported-vias method), else into one
// element per layer of cells; the parts placed on the board are never split.
#include "grid/ElementTestSupport.h"

#include "boards/NewPcbObj.h"
#include "model/kinds/Props_SBL.h"

#include <gtest/gtest.h>

using namespace fxtest;

namespace {

// The cell elements of the board's body in the last build.
int CountBoardCells(CElementDoc& doc, const CNodeObj* body)
{
    int cells = 0;
    for (const CSolvElem* element : doc.Items())
        if (element->IsCellElement() && element->GetModelNode() == body)
            ++cells;
    return cells;
}

} // namespace

TEST(BoardGrid, TheBodyIsSplitPerCellOnlyWithAnImportedLayerOrImportedVias)
{
    struct
    {
        const char* what;
        int32_t method;
        bool importedLayer;
        bool split;
    } cases[] = {
        {"uniform vias", CNewPcbBoardGrp::kMethodUniformVias, false, false},
        {"layers only", CNewPcbBoardGrp::kMethodLayers, false, false},
        {"imported vias", CNewPcbBoardGrp::kMethodImportedVias, false, true},
        {"an imported layer", CNewPcbBoardGrp::kMethodLayers, true, true},
        {"entered values", CNewPcbBoardGrp::kMethodManual, true, false},
    };
    for (const auto& c : cases) {
        CGridTestApp app;
        CElementDoc doc{app};
        const auto board = fx::MakeRef<CNewPcbObj>(CNewPcbObj::kNewBoard);
        board->SetName("B");
        NodeFrame at;
        at.translation = {0.2, 0.2, 0.2};
        board->SetFrame(at);
        board->GetBoardGroup()->SetSize(0.2, 0.2, 0.1);
        board->GetBoardGroup()->method = c.method;
        if (c.importedLayer) {
            CNewPcbLayer* layer = board->GetLayer(0);
            layer->kind = CNewPcbLayer::kImported;
            layer->AddEntity(std::make_unique<CNewPcbLayerEntity_Line>(0.0f, 0.05f, 0.2f, 0.05f, 1e-3f));
        }
        board->UpdateEffectiveProps();
        // A cylinder on the board is a part of its own.
        CCompObj* cylinder = board->InsertBoardComponent(CNewPcbObj::kPartCylinder, nullptr);
        ASSERT_NE(cylinder, nullptr);
        cylinder->SetSize(0.1, 0.1, 0.1);
        doc.Interior()->AddChild(board);
        doc.Build();
        EXPECT_EQ(CountBoardCells(doc, board->GetBoardGroup()->GetChildAt(0)), c.split ? 2 * 2 : 1) << c.what;
        bool cylinderFound = false;
        for (const CSolvElem* element : doc.Items())
            cylinderFound = cylinderFound || (!element->IsCellElement() && element->GetModelNode() == cylinder);
        EXPECT_TRUE(cylinderFound) << c.what;
    }
}
