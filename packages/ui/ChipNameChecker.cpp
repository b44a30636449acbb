/*
 * Scans the folder's direct children for an exact, case-sensitive match, passing over the left-out
 * node; deeper folders are not searched.
 */
#include "packages/ui/ChipNameChecker.h"

#include "packages/ChipsLib.h"

bool CChipNameChecker::IsNameAcceptable(const QString& name) const
{
    if (!m_folder)
        return true;
    for (int32_t i = 0; i < m_folder->GetChildCount(); ++i) {
        const CChipsBrowserNode* child = m_folder->GetChildAt(i);
        if (child && child != m_leftOut && child->GetName() == name)
            return false;
    }
    return true;
}
