/*
 * Asks the root element container about a fan curve; without such a container the answer is false.
 */
#include "solver/ElementQueries.h"

#include "document/FernixDoc.h"
#include "document/GridPipeline.h"
#include "grid/SolvElemsContainer.h"

bool RootElementsHoldFanCurve(CFernixDoc& doc)
{
    const auto* root = dynamic_cast<const CSolvElemsContainer*>(doc.GetGridPipeline().GetSolverElements());
    return root && root->HasFanCurve();
}
