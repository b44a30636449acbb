// The two side kinds without values of their own: CProps_ESW, a symmetry plane (kind 11), and
// CProps_ECY, a cyclic side (kind 19). Each hands out the fixed emissivity the solver gives it.
#pragma once

#include "model/kinds/KindProps.h"

#include <cstdint>

class CProps_ESW : public TKindProps<CProps_ESW, kKindESW, EKindDialog::kAsBase>
{
    FX_DECLARE_SERIAL(CProps_ESW)

public:
    static constexpr uint32_t kSchema = 1;

    CProps_ESW() = default;
    CProps_ESW(const CProps_ESW& other) = default;

    void Serialize(CArchive& ar) override;

private:
    friend KindBase;
    // Values handed out as they are stored: TKindProps makes their accessors.
    // Reads 1e-5 on both sides: a symmetry plane neither emits nor absorbs.
    static constexpr double kFixedEmissivity = 1e-5;
};

class CProps_ECY : public TKindProps<CProps_ECY, kKindECY, EKindDialog::kAsBase>
{
    FX_DECLARE_SERIAL(CProps_ECY)

public:
    static constexpr uint32_t kSchema = 0;

    CProps_ECY() = default;
    CProps_ECY(const CProps_ECY& other) = default;

    void Serialize(CArchive& ar) override;

private:
    friend KindBase;
    // Values handed out as they are stored: TKindProps makes their accessors.
    // Reads 1.0 on both sides.
    static constexpr double kFixedEmissivity = 1.0;
};
