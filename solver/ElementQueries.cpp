#include "solver/ElementQueries.h"

bool RootElementsHoldFanCurve(CFernixDoc& /*doc*/)
{
    return false;
}
