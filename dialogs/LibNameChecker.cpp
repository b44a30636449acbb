/*
 * Looks for an exactly equal name among the folder's direct children; deeper levels do not count,
 * and a node without a folder part accepts everything.
 */
#include "dialogs/LibNameChecker.h"

#include "document/NodeLibTree.h"

bool CLibNameChecker::IsNameAcceptable(const QString& name) const
{
    const CLibFolderPart* folder = m_folder ? m_folder->GetFolderPart() : nullptr;
    if (!folder)
        return true;
    for (int32_t i = 0; i < folder->GetChildCount(); ++i) {
        const CLibTreeNode* child = folder->GetChildAt(i);
        if (child && child != m_leftOut && child->GetName() == name)
            return false;
    }
    return true;
}
