// Submodel boundary data over the box (1, 0, 0) - (3, 2, 2), as the solver writes it.
#pragma once

#include "common/ArchiveBytes.h"
#include "model/tree/SmBoundaryData.h"
#include "platform/Archive.h"

#include <bit>
#include <initializer_list>

namespace fxtest {

inline fx::RefPtr<CSmBoundaryData> BoundaryData()
{
    // Each array becomes a 32-bit count followed by the bit pattern of each float, so {0, 2} takes
    // 4 + 8 = 12 bytes.
    auto floats = [](Bytes& b, std::initializer_list<float> values) {
        b.i32(static_cast<int32_t>(values.size()));
        for (float v : values)
            b.u32(std::bit_cast<uint32_t>(v));
    };
    Bytes bytes;
    bytes.u32(CSmBoundaryData::kMagic).u32(2);
    // Grid lines along x, y and z in turn; the first and last value of each give the box's
    // corners.
    floats(bytes, {1.0f, 2.0f, 3.0f});
    floats(bytes, {0.0f, 2.0f});
    floats(bytes, {0.0f, 1.0f, 2.0f});
    bytes.i32(1).u8(7);
    fx::RefPtr<CSmBoundaryData> data = fx::MakeRef<CSmBoundaryData>();
    LoadBytes(bytes, [&](CArchive& ar) {
        // The schema must be set on the archive before Serialize reads from it.
        const CArchive::SchemaScope schema(ar, CSmBoundaryData::kSchema);
        data->Serialize(ar);
    });
    return data;
}

} // namespace fxtest
