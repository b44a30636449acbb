// CGridInsSettings: how the grid-editing mode fills a cell with new lines.
#pragma once

#include "model/tree/ObjBase.h"

#include <cstdint>

class CArchive;

class CGridInsSettings : public CObjBase
{
    FX_DECLARE_SERIAL(CGridInsSettings)

public:
    static constexpr uint32_t kSchema = 1;
    enum EDistribution : int32_t {
        kSymmetric = 0,   // from both lines toward the middle
        kExpansion = 1,   // growing from the lower line
        kContraction = 2, // growing from the upper line
        kEqual = 3,
    };

    CGridInsSettings() = default;

    // The same fields at every schema.
    void Serialize(CArchive& ar) override;

    int32_t m_nDistribution = kSymmetric;
    int32_t m_nLines = 1;
    double m_dRatio = 1.0; // each inserted step is the previous one times the ratio
};
