// A test on nodes that collections over the model (anchor lines, snapping faces) filter by.
#pragma once

class CNodeObj;

class INodeMatcher
{
public:
    virtual bool Matches(const CNodeObj* node) const = 0;

protected:
    virtual ~INodeMatcher() = default;
};
