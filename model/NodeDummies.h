// The pseudo-nodes of the objects-manager window (its fixed settings entries): a node and a group
// that carry an image-list index and a tag.
#pragma once

#include "model/GroupObj.h"

class CNodeObjDummy : public CNodeObj
{
    FX_DECLARE_DYNAMIC(CNodeObjDummy)

public:
    CNodeObjDummy() = default;
    CNodeObjDummy(const CNodeObjDummy&) = default;
    CNodeObj* Clone() const override { return new CNodeObjDummy(*this); }

    int32_t GetIconIndex() const override { return m_nIconIndex; }
    void SetIconIndex(int32_t index) { m_nIconIndex = index; }
    virtual int32_t GetTag() const { return m_nTag; }
    void SetTag(int32_t tag) { m_nTag = tag; }

private:
    int32_t m_nIconIndex = -1;
    int32_t m_nTag = 0;
};

class CGroupObjDummy : public CGroupObj
{
    FX_DECLARE_DYNAMIC(CGroupObjDummy)

public:
    CGroupObjDummy() = default;
    CGroupObjDummy(const CGroupObjDummy&) = default;
    CNodeObj* Clone() const override { return new CGroupObjDummy(*this); }

    int32_t GetIconIndex() const override { return m_nIconIndex; }
    void SetIconIndex(int32_t index) { m_nIconIndex = index; }
    virtual int32_t GetTag() const { return m_nTag; }
    void SetTag(int32_t tag) { m_nTag = tag; }

private:
    int32_t m_nIconIndex = -1;
    int32_t m_nTag = 0;
};
