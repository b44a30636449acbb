// Reading a parametric board's results in the board dialogs' tests.
#pragma once

#include "boards/PcbObj.h"
#include "model/kinds/Props_HSx.h"
#include "model/kinds/Props_SBL.h"
#include "model/shapes/CompObj.h"
#include "model/tree/GroupObj.h"

namespace fxtest {

// The first parametric board in the subtree, depth first.
inline CPcbObj* FirstBoard(CNodeObj* node)
{
    if (auto* board = dynamic_cast<CPcbObj*>(node))
        return board;
    if (CGroupObj* group = node ? node->AsGroupObj() : nullptr)
        for (CNodeObj* child : group->GetChildren())
            if (CPcbObj* found = FirstBoard(child))
                return found;
    return nullptr;
}

// The power of the board's first generated part; -1 without one.
inline double PartPower(const CPcbObj& board)
{
    const CGroupObj* parts = board.GetChildCount() > 1 ? board.GetChildren()[1]->AsGroupObj() : nullptr;
    const CCompObj* part = parts && parts->GetChildCount() ? parts->GetChildren()[0]->AsCompObj() : nullptr;
    const auto* block = part ? dynamic_cast<const CProps_SBL*>(part->GetProps()) : nullptr;
    return block ? block->GetHeatSource().GetPower().GetValue() : -1.0;
}

} // namespace fxtest
