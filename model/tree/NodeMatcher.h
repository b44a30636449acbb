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

// Accepts the node and everything below it.
class CNodeOrDescendantMatcher : public INodeMatcher
{
public:
    explicit CNodeOrDescendantMatcher(const CNodeObj* node) : m_node(node) {}
    bool Matches(const CNodeObj* node) const override;

private:
    const CNodeObj* m_node;
};

// Accepts what the other matcher refuses.
class CNodeMatcherInverse : public INodeMatcher
{
public:
    explicit CNodeMatcherInverse(const INodeMatcher& matcher) : m_matcher(matcher) {}
    bool Matches(const CNodeObj* node) const override { return !m_matcher.Matches(node); }

private:
    const INodeMatcher& m_matcher;
};
