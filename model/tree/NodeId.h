// The persistent identity of a node: a GUID stored as an unsigned 32-bit, two unsigned 16-bit
// values and 8 bytes. All zero means the node has none.
#pragma once

#include <cstdint>

class CArchive;

struct TNodeId
{
    uint32_t data1 = 0;
    uint16_t data2 = 0;
    uint16_t data3 = 0;
    uint8_t data4[8] = {};

    bool IsNull() const { return *this == TNodeId(); }
    // A fresh random id (RFC 4122 version 4).
    static TNodeId CreateRandom();

    // Ids compare as their 16 bytes.
    friend bool operator==(const TNodeId&, const TNodeId&) = default;
};

void WriteNodeId(CArchive& ar, const TNodeId& id);
void ReadNodeId(CArchive& ar, TNodeId& id);
