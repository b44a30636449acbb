/*
 * Switches off radiation node by node for objects under a size threshold, and resizes a package
 * while shifting its contents. A traversal feeds the updater, which remembers across nodes whether
 * it changed something. Parametric objects depend on a service that may not be installed; they are
 * then passed over.
 */
#include "document/ModelUpdates.h"

#include "model/shapes/CompObj.h"
#include "model/kinds/ModelProps.h"
#include "model/tree/PackageObj.h"
#include "model/services/ServiceSlot.h"

#include <algorithm>
#include <cmath>

bool CEmissivityUpdater::Process(const TNodeVisit& visit)
{
    CNodeObj* node = visit.node;
    if (!node)
        return true;
    if (CCompObj* comp = node->AsCompObj()) {
        CModelProps* props = comp->GetProps();
        const TPoint3d size = comp->GetSize();
        // The comparison below is strict: sizes 1, 2 and 3 give 3, which a threshold of 3 leaves
        // alone.
        const double largest = std::max({std::fabs(size.x), std::fabs(size.y), std::fabs(size.z)});
        if (props && largest < m_threshold && props->HasEmissivity() && props->SupportsRadiation()) {
            props->DisableRadiation();
            m_changed = true;
        }
    } else if (node->AsParametricObj()) {
        IRadiationLayoutServices* layouts = TServiceSlot<IRadiationLayoutServices>::Get();
        if (layouts && layouts->CanDisableRadiation(node, m_threshold)) {
            layouts->DisableRadiationIfSmall(node, m_threshold);
            m_changed = true;
        }
    }
    return true;
}

TPoint3d ResizePackageContents(CPackageObj* package, const TPoint3d& size, const int32_t* axisMask)
{
    if (!package)
        return {};
    const TPoint3d current = package->GetSize();
    // Growing x from 2 to 5 with its flag set moves the contents by 3; without the flag they stay,
    // though the size still changes.
    const TPoint3d delta{axisMask && axisMask[0] ? size.x - current.x : 0.0,
                         axisMask && axisMask[1] ? size.y - current.y : 0.0,
                         axisMask && axisMask[2] ? size.z - current.z : 0.0};
    package->MoveContents(delta);
    package->SetSize(size.x, size.y, size.z);
    return delta;
}
