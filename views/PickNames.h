// The picking names of one 3-D draw: a GL name is 32 bits, so objects are named by their index
// in a table filled while drawing (0 is no object; one name is kept for the sun marker).
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

class CNodeObj;

class CPickNames
{
public:
    static constexpr uint32_t kNone = 0;
    static constexpr uint32_t kSunMarker = 1;

    void Clear()
    {
        m_nodes.clear();
        m_names.clear();
    }
    // The node's name, added on first use; 0 for null.
    uint32_t NameOf(CNodeObj* node)
    {
        if (!node)
            return kNone;
        auto [it, added] = m_names.try_emplace(node, static_cast<uint32_t>(m_nodes.size()) + kFirstNode);
        if (added)
            m_nodes.push_back(node);
        return it->second;
    }
    // Null for 0, the sun marker and names this draw did not give.
    CNodeObj* NodeOf(uint32_t name) const
    {
        if (name < kFirstNode || name - kFirstNode >= m_nodes.size())
            return nullptr;
        return m_nodes[name - kFirstNode];
    }
    int32_t GetCount() const { return static_cast<int32_t>(m_nodes.size()); }

private:
    static constexpr uint32_t kFirstNode = 2;
    std::vector<CNodeObj*> m_nodes;
    std::unordered_map<CNodeObj*, uint32_t> m_names;
};
