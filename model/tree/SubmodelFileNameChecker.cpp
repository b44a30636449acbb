/*
 * Collects submodel file names from a node tree once, at construction, and answers queries from
 * that list, so names changed in the tree later are not seen.
 */
#include "model/tree/SubmodelFileNameChecker.h"

#include "model/shapes/CompObj.h"
#include "model/tree/NodeTraversal.h"
#include "model/kinds/Props_RGN.h"

#include <algorithm>

CSubmodelFileNameChecker::CSubmodelFileNameChecker(CNodeObj* root)
{
    TraverseNodes(root, false, [this](const TNodeVisit& visit) {
        const CCompObj* comp = visit.node->AsCompObj();
        // Nodes without a component, or with properties of another kind, add nothing.
        if (const auto* submodel = comp ? dynamic_cast<const CProps_SMO*>(comp->GetProps()) : nullptr)
            m_names.push_back(submodel->GetFileName());
        return true;
    });
}

bool CSubmodelFileNameChecker::IsNameValid(const QString&) const
{
    return true;
}

bool CSubmodelFileNameChecker::IsNameAcceptable(const QString& name) const
{
    return std::find(m_names.begin(), m_names.end(), name) == m_names.end();
}
