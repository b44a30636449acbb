// The pseudo-nodes of the objects-manager window (its fixed settings entries): a node and a group
// that carry an image-list index and a tag.
#pragma once

#include "model/tree/GroupObj.h"

namespace fx {
// What both pseudo-nodes add to their node class.
template <class Node>
class TPseudoNode : public Node
{
public:
    int32_t GetIconIndex() const override { return m_nIconIndex; }
    void SetIconIndex(int32_t index) { m_nIconIndex = index; }
    virtual int32_t GetTag() const { return m_nTag; }
    void SetTag(int32_t tag) { m_nTag = tag; }

private:
    int32_t m_nIconIndex = -1;
    int32_t m_nTag = 0;
};
} // namespace fx

class CNodeObjDummy : public fx::TPseudoNode<CNodeObj>
{
    FX_DECLARE_DYNAMIC(CNodeObjDummy)

public:
    fx::RefPtr<CNodeObj> Clone() const override { return fx::MakeRef<CNodeObjDummy>(*this); }
};

class CGroupObjDummy : public fx::TPseudoNode<CGroupObj>
{
    FX_DECLARE_DYNAMIC(CGroupObjDummy)

public:
    fx::RefPtr<CNodeObj> Clone() const override { return fx::MakeRef<CGroupObjDummy>(*this); }
};
