/*
 * Carries looks over a rebuild through a table keyed by component name: Store fills it from the
 * old tree, Restore walks the new one. Names without an entry are left untouched.
 */
#include "parametric/VisualPropsStorage.h"

#include "model/shapes/CompObj.h"
#include "model/tree/NodeTraversal.h"

template <class Fn>
void CVisualPropsStorage::ForEachComponent(Fn&& fn)
{
    ForEachLeaf(m_pRoot, [&](CNodeObj& node) {
        if (!node.HasFlags(kNodeNoVisualProps))
            if (CCompObj* comp = node.AsCompObj())
                fn(*comp);
    });
}

void CVisualPropsStorage::Store()
{
    ForEachComponent([&](CCompObj& comp) {
        // The counted reference keeps the look alive once its component is gone.
        m_looks.insert(comp.GetName(), TRecord{fx::RefPtr<CVisualProps>(comp.GetVisualProps()), comp.GetFlags()});
    });
}

void CVisualPropsStorage::Restore(bool reassign)
{
    ForEachComponent([&](CCompObj& comp) {
        const auto it = m_looks.constFind(comp.GetName());
        if (it == m_looks.constEnd())
            return;
        if (!flagsOnly && it->look) {
            if (reassign)
                comp.SetVisualProps(it->look.Get());
            else if (CVisualProps* own = comp.GetVisualProps())
                own->CopyFrom(*it->look);
        }
        // Bits to set, then bits to clear: kept flags of 0x20000 give 0x20000 and 0x40000.
        comp.ModifyFlags(it->flags & kDisplayStyleBits, ~it->flags & kDisplayStyleBits);
    });
}
