/*
 * Decides whether a name is free in a library folder by an exact, case-sensitive comparison with
 * its children's display names.
 */
#include "datacentre/ui/DCNameChecker.h"

#include "datacentre/DCLib.h"

bool CDCNameChecker::IsNameAcceptable(const QString& name) const
{
    if (!m_folder)
        return true;
    for (int32_t i = 0; i < m_folder->GetChildCount(); ++i) {
        const CDCLibNode* child = m_folder->GetChildAt(i);
        if (child && child != m_leftOut && child->GetDisplayName() == name)
            return false;
    }
    return true;
}
