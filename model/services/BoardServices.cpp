/*
 * Forwards the enclosing-board query to the installed service, or answers false without one.
 */
#include "model/services/BoardServices.h"

bool GetEnclosingBoardProps(const CNodeObj* node, TBoardEffectiveProps& props)
{
    const IBoardViaServices* boards = TServiceSlot<IBoardViaServices>::Get();
    return node && boards && boards->GetEnclosingBoardProps(node, props);
}
