// The numbers by which the elements file names model objects: the model-tree export numbers
// the exported components from 1 in depth-first order; 65535 means "not in the map".
#pragma once

#include <cstdint>
#include <unordered_map>

class CNodeObj;

inline constexpr uint16_t kObjectNotNumbered = 65535;
// The most components one export can number: 65535 would read as missing.
inline constexpr int32_t kMaxExportedComponents = 65534;

class CObjectNumberMap
{
public:
    void Set(const CNodeObj* node, uint16_t number) { m_numbers[node] = number; }
    // 65535 for a node the export did not number.
    uint16_t Get(const CNodeObj* node) const
    {
        const auto found = m_numbers.find(node);
        return found == m_numbers.end() ? kObjectNotNumbered : found->second;
    }
    int32_t GetCount() const { return static_cast<int32_t>(m_numbers.size()); }
    void Clear() { m_numbers.clear(); }

private:
    std::unordered_map<const CNodeObj*, uint16_t> m_numbers;
};
