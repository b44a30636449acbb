// The name check of the library trees: a name is free in a folder unless one of its sub-folders or
// items bears exactly that name.
#pragma once

#include "foundation/UniqueName.h"

class CLibTreeNode;

class CLibNameChecker : public INameChecker
{
public:
    // Without a folder every name is free. The node left out is one moving out of its place, so
    // its own name does not stand in its way.
    explicit CLibNameChecker(const CLibTreeNode* folder, const CLibTreeNode* leftOut = nullptr)
        : m_folder(folder), m_leftOut(leftOut)
    {
    }

    // Library names are free text: only their uniqueness is checked.
    bool IsNameValid(const QString&) const override { return true; }
    bool IsNameAcceptable(const QString& name) const override;

private:
    const CLibTreeNode* m_folder;
    const CLibTreeNode* m_leftOut;
};
