// The name check of the data-centre library: a name is free in a folder unless one of its
// sub-folders or items bears exactly that name.
#pragma once

#include "foundation/UniqueName.h"

class CDCLibDir;
class CDCLibNode;

class CDCNameChecker : public INameChecker
{
public:
    // Without a folder every name is free. The node left out is one moving out of its place, so
    // its own name does not stand in its way.
    explicit CDCNameChecker(const CDCLibDir* folder, const CDCLibNode* leftOut = nullptr)
        : m_folder(folder), m_leftOut(leftOut)
    {
    }

    bool IsNameValid(const QString&) const override { return true; }
    bool IsNameAcceptable(const QString& name) const override;

private:
    const CDCLibDir* m_folder;
    const CDCLibNode* m_leftOut;
};
