// The heat sources: CProps_HSx holds a power in one of four modes (constant, over time, over the
// temperature difference of two probes, Joule heating through a conductor), and CProps_HS3 (kind 2,
// volume) and CProps_HS2 (kind 6, surface) are the two kinds built on it. Solid blocks, plates,
// porous resistances and resistor models own one as their heat-source part.
#pragma once

#include "model/kinds/DependentProp.h"
#include "model/kinds/DependentPropObj.h"
#include "model/kinds/KindProps.h"

#include <cstdint>

class CProps_HSx : public TKindProps<CProps_HSx, kFamilyOfKinds, EKindDialog::kOnePage>
{
    FX_DECLARE_SERIAL_FOR_LOADING(CProps_HSx)

public:
    static constexpr uint32_t kSchema = 5;

    // Stored codes of the power mode.
    enum EPowerMode : int32_t {
        kPowerConstant = 0,
        kPowerTemperatureDependent = 1, // the curve of the temperature-dependent power
        kPowerTimeDependent = 2,        // the curve of the power
        kPowerJoule = 3,
    };
    // Sources of T2 for the temperature-dependent power (its mode).
    enum ET2Source : int32_t {
        kT2SecondProbe = 0,
        kT2Constant = 1, // the temperature-dependent power's extra value, K
    };

    // Both powers the constant 0 (or power), power mode 0, the electrical defaults.
    CProps_HSx();
    explicit CProps_HSx(double power);
    // Only what an archive does not read: every schema reads the powers and either reads the
    // electrical values or gives their defaults.
    explicit CProps_HSx(fx::TForLoading) {}
    // The heat-source part of another kind, from its power scaled by scale: a probe-bound source is
    // taken over as the temperature-dependent power (unscaled; mode 1 when it is a curve) with the
    // scaled constant as the power; any other becomes the scaled power (mode 2 when it is a curve).
    CProps_HSx(const IDependentPropConst& source, double scale);
    CProps_HSx(const CProps_HSx& other);
    ~CProps_HSx() override;

    void Serialize(CArchive& ar) override;

    void SetDefaults(int32_t variant) override;

    // Mode 2 in a transient document: the power (its curve over time); otherwise the
    // temperature-dependent power, whose constant is the same power.
    bool GetPowerProp(fx::RefPtr<IDependentProp>& handle) override;
    bool GetPowerPropConst(fx::RefPtr<IDependentPropConst>& handle) const override;
    // A clone with both powers scaled by factor (the arguments of their curves unchanged).
    bool CloneForFrame(const NodeFrame& frame, double factor, fx::RefPtr<CModelProps>& handle) override;
    int32_t GetTablePointCount() const override;

    // Parameter 7, the power, except in Joule heating.
    bool HasParam(int32_t type) const override;
    bool SetParam(int32_t type, double value) override;
    bool GetParam(int32_t type, double& value) const override;

    // Power mode 0 and both powers the constant power, in constant mode.
    void SetPower(double power);

    CDependentPropImpl& GetPower() { return m_power; }
    const CDependentPropImpl& GetPower() const { return m_power; }
    CDependentPropObjImpl& GetTemperaturePower() { return m_temperaturePower; }
    const CDependentPropObjImpl& GetTemperaturePower() const { return m_temperaturePower; }
    int32_t GetPowerMode() const { return m_nPowerMode; }
    void SetPowerMode(int32_t mode) { m_nPowerMode = mode; }

    // Joule heating: the current (A) along a local axis through a conductor whose resistivity
    // (Ω·m) varies with the coefficient (1/K) about the reference temperature, valid between the
    // two limits (K).
    double GetCurrent() const { return m_dCurrent; }
    void SetCurrent(double current) { m_dCurrent = current; }
    int32_t GetCurrentDirection() const { return m_nCurrentDirection; }
    void SetCurrentDirection(int32_t axis) { m_nCurrentDirection = axis; }
    double GetResistivity() const { return m_dResistivity; }
    void SetResistivity(double value) { m_dResistivity = value; }
    double GetResistivityCoefficient() const { return m_dResistivityCoefficient; }
    void SetResistivityCoefficient(double value) { m_dResistivityCoefficient = value; }
    double GetReferenceTemperature() const { return m_dReferenceTemperature; }
    void SetReferenceTemperature(double value) { m_dReferenceTemperature = value; }
    double GetLowerTemperatureLimit() const { return m_dLowerTemperatureLimit; }
    void SetLowerTemperatureLimit(double value) { m_dLowerTemperatureLimit = value; }
    double GetUpperTemperatureLimit() const { return m_dUpperTemperatureLimit; }
    void SetUpperTemperatureLimit(double value) { m_dUpperTemperatureLimit = value; }

private:
    friend KindBase;
    // The values of another heat source of either kind.
    void CopyValues(const CProps_HSx& other);
    bool EqualValues(const CProps_HSx& other) const;
    static constexpr bool kStoredValuesCompared = true;

    void SetElectricalDefaults();
    const CDependentPropImpl& HandedOutPower() const;

    CDependentPropImpl m_power;                  // W; curve over time
    CDependentPropObjImpl m_temperaturePower;    // W; curve over T1 - T2 (K)
    int32_t m_nPowerMode = kPowerConstant;
    int32_t m_nCurrentDirection = 0;             // local axis 0-2; beside the mode, so no padding
    double m_dCurrent = 0.0;                     // A
    double m_dResistivity = 0.0;                 // Ω·m
    double m_dResistivityCoefficient = 0.0;      // 1/K
    double m_dReferenceTemperature = 0.0;        // K
    double m_dLowerTemperatureLimit = 0.0;       // K
    double m_dUpperTemperatureLimit = 0.0;       // K
};

// Heat Source 3D: a volume source.
class CProps_HS3 : public TKindProps<CProps_HS3, kKindHS3, EKindDialog::kOnePage, CProps_HSx>
{
    FX_DECLARE_SERIAL_FOR_LOADING(CProps_HS3)

public:
    static constexpr uint32_t kSchema = 1;
    using KindBase::KindBase;
    CProps_HS3() = default;
    CProps_HS3(const CProps_HS3& other) = default;

    void Serialize(CArchive& ar) override;

private:
    friend KindBase;
    // Nothing of its own beyond the family's values.
    static constexpr bool kStoredValuesCompared = true;
};

// Heat Source 2D: a surface source.
class CProps_HS2 : public TKindProps<CProps_HS2, kKindHS2, EKindDialog::kOnePage, CProps_HSx>
{
    FX_DECLARE_SERIAL_FOR_LOADING(CProps_HS2)

public:
    static constexpr uint32_t kSchema = 1;
    using KindBase::KindBase;
    CProps_HS2() = default;
    CProps_HS2(const CProps_HS2& other) = default;

    void Serialize(CArchive& ar) override;

private:
    friend KindBase;
    // Nothing of its own beyond the family's values.
    static constexpr bool kStoredValuesCompared = true;
};

namespace fx {

// The owning kinds' older records keep the heat source's values inline: the power was read in
// the kind's own field order; then a record that also stored the temperature-dependent power and
// the time-dependent byte (storesTemperaturePower) reads them, and the power mode becomes 2 for a
// set byte, else 1 when the temperature-dependent power is a curve, else 0. Without them the
// temperature-dependent power takes the power's constant in constant mode, and the mode becomes 2
// when the power is a curve, else 0.
void ReadInlineHeatSourceMode(CArchive& ar, CProps_HSx& part, bool storesTemperaturePower);

// The heat-source part that an owner hands out while it uses the part (inUse); otherwise none.
// (HandOutPartPower, the part's power likewise, is declared with TKindProps.)
bool HandOutPart(RefPtr<CModelProps>& handle, CProps_HSx& part, bool inUse);
// The part of an owner's placed copy: the source part's own copy for the frame and factor.
void PlacePart(RefPtr<CProps_HSx>& target, CProps_HSx& source, const NodeFrame& frame, double factor);

// The heat-source part as an object of CProps_HSx or a derived class. A part is always present,
// so a null object is the generic archive error; the old part is let go only after a good read.
void ReadHeatSourcePart(CArchive& ar, RefPtr<CProps_HSx>& part);

} // namespace fx
