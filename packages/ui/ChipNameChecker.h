// The name check of the IC packages library: a name is free in a folder unless one of its
// sub-folders or package items bears exactly that name.
#pragma once

#include "foundation/UniqueName.h"

class CChipsBrowserNode;
class CChipsBrowserNode_Dir;

class CChipNameChecker : public INameChecker
{
public:
    // Without a folder every name is free. The node left out is one moving out of its place, so
    // its own name does not stand in its way.
    explicit CChipNameChecker(const CChipsBrowserNode_Dir* folder, const CChipsBrowserNode* leftOut = nullptr)
        : m_folder(folder), m_leftOut(leftOut)
    {
    }

    // Library names are free text: only their uniqueness is checked.
    bool IsNameValid(const QString&) const override { return true; }
    bool IsNameAcceptable(const QString& name) const override;

private:
    const CChipsBrowserNode_Dir* m_folder;
    const CChipsBrowserNode* m_leftOut;
};
