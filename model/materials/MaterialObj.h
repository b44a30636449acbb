// Materials: named records of the thermal values of one phase (solid, liquid, gas) or of the
// radiative values of a surface finish. Property dialogs copy their values into components; no
// model file points to a material.
#pragma once

#include "platform/RuntimeClass.h"

#include <QtCore/QString>

#include <cfloat>
#include <cstdint>
#include <memory>

class CUnitsTable;

// A double that has no value, and the gas's flag that has none.
inline constexpr double kMaterialUnset = -DBL_MAX;
inline constexpr int32_t kMaterialUnsetFlag = INT32_MIN; // 0x80000000

// Property indices of GetPropValue and SetPropValue; each also selects a unit quantity.
enum EMaterialProp : int32_t {
    kMatPropConductivity = 1, // liquid
    kMatPropConductivityX = 2, // solid; a liquid answers 2-4 with its one conductivity
    kMatPropConductivityY = 3,
    kMatPropConductivityZ = 4,
    kMatPropHeatCapacity = 5, // solid, liquid, gas
    kMatPropDensity = 6,      // solid, liquid
    kMatPropCollisionDiameter = 7,
    kMatPropCharacteristicEnergy = 8,
    kMatPropMonatomic = 9, // boolean
    kMatPropMolecularMass = 10,
    kMatPropViscosity = 11,
    kMatPropBeta = 12,
    kMatPropEmissivity = 13,
    kMatPropAbsorptivity = 14,
};

// A property value as it is exchanged with the dialogs: nothing, a double, or a boolean carrying
// the 16-bit value stored.
struct TMaterialVariant
{
    enum Type : uint16_t { Empty = 0, Double = 5, Bool = 11 };

    Type vt = Empty;
    double dblVal = 0.0;
    int16_t boolVal = 0;

    static TMaterialVariant FromDouble(double value) { return {Double, value, 0}; }
    static TMaterialVariant FromBool(int16_t value) { return {Bool, 0.0, value}; }
    void Clear() { *this = {}; }
};

// The base record: a name and no property. Concrete records answer the indices of their phase.
class CMaterialObj : public CObject
{
    FX_DECLARE_SERIAL(CMaterialObj)

public:
    static constexpr uint32_t kSchema = 0;

    CMaterialObj() = default;
    ~CMaterialObj() override = default;

    const QString& GetName() const { return m_name; }
    void SetName(const QString& name) { m_name = name; }

    // A new record of the same class with the same name and values (a solid's copy has category 8).
    virtual std::unique_ptr<CMaterialObj> Clone() const;
    // Clears out; true with the value for an index the class holds and whose value is set.
    virtual bool GetPropValue(int32_t index, TMaterialVariant& out) const;
    // False for an index the class does not hold. A value of the wrong type makes it unset.
    virtual bool SetPropValue(int32_t index, const TMaterialVariant& in);
    // The squared distance of the compared values not masked out; DBL_MAX when other is null, of
    // another class, or lacks a compared value (or either record does).
    virtual double Distance(const CMaterialObj* other, uint32_t ignoreMask) const;

    void Serialize(CArchive& ar) override;

protected:
    CMaterialObj(const CMaterialObj&) = default;
    CMaterialObj& operator=(const CMaterialObj&) = default;
    // The double a property index names in this class, or null; GetPropValue and SetPropValue
    // serve every index through it.
    virtual const double* DoubleField(int32_t index) const;

private:
    QString m_name; // CP1252 text in files
};

// Solid categories of the built-in list; only built-in solids carry a meaningful one.
enum EMaterialCategory : int32_t {
    kCategoryAlloys = 0,
    kCategoryLeadframes,
    kCategorySolders,
    kCategoryCeramics,
    kCategoryLaminates,
    kCategoryMetals,
    kCategoryResins,
    kCategorySemiconductors,
    kCategoryOthers,
};

class CMaterialSolid : public CMaterialObj
{
    FX_DECLARE_SERIAL(CMaterialSolid)

public:
    static constexpr uint32_t kSchema = 0;
    // Ignore-mask bits of Distance.
    static constexpr uint32_t kMaskConductivityX = 0x1;
    static constexpr uint32_t kMaskConductivityY = 0x2;
    static constexpr uint32_t kMaskConductivityZ = 0x4;
    static constexpr uint32_t kMaskDensity = 0x8;
    static constexpr uint32_t kMaskHeatCapacity = 0x10;

    CMaterialSolid() = default;

    // Every field at once; a null name keeps the current one.
    void Init(const QString* name, double kx, double ky, double kz, double density, double heatCapacity,
              int32_t category);

    double GetConductivity(int axis) const { return m_conductivity[axis]; }
    double GetDensity() const { return m_density; }
    double GetHeatCapacity() const { return m_heatCapacity; }
    int32_t GetCategory() const { return m_category; }

    std::unique_ptr<CMaterialObj> Clone() const override;
    double Distance(const CMaterialObj* other, uint32_t ignoreMask) const override;
    void Serialize(CArchive& ar) override;

protected:
    const double* DoubleField(int32_t index) const override;

private:

    double m_conductivity[3] = {kMaterialUnset, kMaterialUnset, kMaterialUnset}; // W/(m K)
    double m_density = kMaterialUnset;                                            // kg/m^3
    double m_heatCapacity = kMaterialUnset;                                       // J/(kg K)
    int32_t m_category = kCategoryOthers; // not stored in files
};

class CMaterialLiquid : public CMaterialObj
{
    FX_DECLARE_SERIAL(CMaterialLiquid)

public:
    // Schema 1 added viscosity and beta.
    static constexpr uint32_t kSchema = 1;
    static constexpr uint32_t kMaskConductivity = 0x1;
    static constexpr uint32_t kMaskDensity = 0x2;
    static constexpr uint32_t kMaskHeatCapacity = 0x4;
    static constexpr uint32_t kMaskViscosity = 0x8;
    static constexpr uint32_t kMaskBeta = 0x10;

    CMaterialLiquid() = default;

    void Init(const QString* name, double conductivity, double density, double heatCapacity, double viscosity,
              double beta);

    double GetConductivity() const { return m_conductivity; }
    double GetDensity() const { return m_density; }
    double GetHeatCapacity() const { return m_heatCapacity; }
    double GetViscosity() const { return m_viscosity; }
    double GetBeta() const { return m_beta; }

    std::unique_ptr<CMaterialObj> Clone() const override;
    double Distance(const CMaterialObj* other, uint32_t ignoreMask) const override;
    void Serialize(CArchive& ar) override;

protected:
    const double* DoubleField(int32_t index) const override;

private:

    double m_conductivity = kMaterialUnset; // W/(m K)
    double m_density = kMaterialUnset;      // kg/m^3
    double m_heatCapacity = kMaterialUnset; // J/(kg K)
    double m_viscosity = kMaterialUnset;    // Pa s
    double m_beta = kMaterialUnset;         // 1/K
};

class CMaterialGas : public CMaterialObj
{
    FX_DECLARE_SERIAL(CMaterialGas)

public:
    static constexpr uint32_t kSchema = 0;
    static constexpr uint32_t kMaskMolecularMass = 0x1;
    static constexpr uint32_t kMaskHeatCapacity = 0x2;
    static constexpr uint32_t kMaskMonatomic = 0x4; // compared for equality only
    static constexpr uint32_t kMaskCollisionDiameter = 0x8;
    static constexpr uint32_t kMaskCharacteristicEnergy = 0x10;

    CMaterialGas() = default;

    // monatomic: 1 yes, 0 no, kMaterialUnsetFlag unset; any value with nonzero low 16 bits is yes.
    void Init(const QString* name, double molecularMass, double heatCapacity, int32_t monatomic,
              double collisionDiameter, double characteristicEnergy);

    double GetMolecularMass() const { return m_molecularMass; }
    double GetHeatCapacity() const { return m_heatCapacity; }
    int32_t GetMonatomicFlag() const { return m_monatomic; }
    bool IsMonatomicSet() const { return m_monatomic != kMaterialUnsetFlag; }
    bool IsMonatomic() const { return IsMonatomicSet() && (m_monatomic & 0xFFFF) != 0; }
    double GetCollisionDiameter() const { return m_collisionDiameter; }
    double GetCharacteristicEnergy() const { return m_characteristicEnergy; }

    std::unique_ptr<CMaterialObj> Clone() const override;
    // Index 9 is the monatomic flag, a boolean; the others are doubles.
    bool GetPropValue(int32_t index, TMaterialVariant& out) const override;
    bool SetPropValue(int32_t index, const TMaterialVariant& in) override;
    double Distance(const CMaterialObj* other, uint32_t ignoreMask) const override;
    void Serialize(CArchive& ar) override;

protected:
    const double* DoubleField(int32_t index) const override;

private:

    double m_molecularMass = kMaterialUnset;        // g/mole
    double m_heatCapacity = kMaterialUnset;         // J/(kg K)
    int32_t m_monatomic = kMaterialUnsetFlag;
    double m_collisionDiameter = kMaterialUnset;    // angstrom
    double m_characteristicEnergy = kMaterialUnset; // K (energy over the Boltzmann constant)
};

class CMaterialSurface : public CMaterialObj
{
    FX_DECLARE_SERIAL(CMaterialSurface)

public:
    static constexpr uint32_t kSchema = 0;
    // Above the solid's bits, so one mask serves a solid probe and a surface probe together.
    static constexpr uint32_t kMaskEmissivity = 0x20;
    static constexpr uint32_t kMaskAbsorptivity = 0x40;

    CMaterialSurface() = default;

    void Init(const QString* name, double emissivity, double absorptivity);

    double GetEmissivity() const { return m_emissivity; }
    double GetAbsorptivity() const { return m_absorptivity; }

    std::unique_ptr<CMaterialObj> Clone() const override;
    double Distance(const CMaterialObj* other, uint32_t ignoreMask) const override;
    void Serialize(CArchive& ar) override;

protected:
    const double* DoubleField(int32_t index) const override;

private:

    double m_emissivity = kMaterialUnset;   // 0 to 1
    double m_absorptivity = kMaterialUnset; // 0 to 1
};

// The unit quantity of a property index (a CUnitsTable::Quantity), -1 when shown unconverted.
int GetMaterialPropUnit(int32_t index);
// True and the value when the property is a set double; converted from SI to the current display
// unit of its quantity when a units table is given. False otherwise, value untouched.
bool GetMaterialPropDouble(const CMaterialObj* material, int32_t index, double& value,
                           const CUnitsTable* units = nullptr);
// True and the flag's truth when the property is a set boolean; false otherwise.
bool GetMaterialPropBool(const CMaterialObj* material, int32_t index, bool& value);
// "Alloys" ... "Others" for 0-8, "Invalid" for any other index.
QString GetMaterialCategoryName(int32_t category);
