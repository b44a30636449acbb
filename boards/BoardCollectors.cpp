/*
 * Both collectors return true whether or not the node matched, and append plain pointers to found,
 * so the nodes must outlive the list.
 */
#include "boards/BoardCollectors.h"

#include "model/kinds/ObjKinds.h"
#include "model/shapes/CompObj.h"

bool CResistorModelCollector::Process(const TNodeVisit& visit)
{
    if (CCompObj* comp = visit.node->AsCompObj(); comp && comp->GetKindIndex() == kKindRES && comp->IsActive())
        found.Add(comp);
    return true;
}

bool CThermalViaCollector::Process(const TNodeVisit& visit)
{
    if (CCompObj* comp = visit.node->AsCompObj(); comp && comp->GetKindIndex() == kKindTHV)
        found.Add(comp);
    return true;
}
