// The display units of the program: for each physical quantity its units with their conversion
// to SI (SI = shown × factor + offset) and the unit currently used to show values.
#pragma once

#include "platform/RuntimeClass.h"

#include <QtCore/QString>

#include <cstdint>
#include <memory>
#include <vector>

class CArchive;

class CUnitsUnit
{
public:
    CUnitsUnit() = default;
    CUnitsUnit(QString name, double factor, double offset = 0.0)
        : m_name(std::move(name)), m_factor(factor), m_offset(offset)
    {
    }

    // The second text changes only when one is given.
    void Set(const QString& name, const QString* text2, double factor, double offset);

    // A difference of two values (an interval, not a level) converts without the offset.
    double FromSI(double x, bool difference) const
    {
        return (difference ? x : x - m_offset) / m_factor;
    }
    double ToSI(double x, bool difference) const
    {
        return difference ? x * m_factor : x * m_factor + m_offset;
    }

    // Loading refuses a factor of 0 and a non-finite factor or offset (generic archive cause).
    void Serialize(CArchive& ar);

    // True when the unit can convert: a finite, non-zero factor and a finite offset.
    static bool IsValidConversion(double factor, double offset);

    QString m_name;  // the symbol as shown ("mm", "°C"); CP1252 text in files
    QString m_text2; // empty in every built-in unit; kept and stored, never shown
    double m_factor = 1.0;
    double m_offset = 0.0;
};

class CUnitsQuantity
{
public:
    CUnitsQuantity() = default;
    explicit CUnitsQuantity(QString name) : m_name(std::move(name)) {}
    CUnitsQuantity(const CUnitsQuantity&) = delete;
    CUnitsQuantity& operator=(const CUnitsQuantity&) = delete;

    void AddUnit(CUnitsUnit* unit); // takes ownership
    // Makes current the first unit with exactly this name; a unit of a new name is appended as a
    // copy and made current.
    void SelectUnit(const CUnitsUnit& unit);
    // Deletes a unit at a valid index; the current index is kept, or lowered to the last unit.
    void RemoveUnit(int index);
    void ClearUnits();
    // Deep copies of the other's units, its name and current index.
    void CopyFrom(const CUnitsQuantity& other);
    void InitDimensionless();
    // Loading checks the current index against the units read and refuses a quantity without
    // units (generic archive cause); the quantity is unchanged when loading fails.
    void Serialize(CArchive& ar);

    const QString& GetName() const { return m_name; }
    void SetName(const QString& name) { m_name = name; }
    int GetUnitCount() const { return static_cast<int>(m_units.size()); }
    CUnitsUnit* GetUnit(int index) const { return m_units[static_cast<size_t>(index)].get(); }
    int GetCurrentIndex() const { return m_current; }
    // Ignored for an index outside the units.
    void SetCurrentIndex(int index);
    // The current unit; null only for a quantity without units.
    const CUnitsUnit* GetCurrentUnit() const;

private:
    QString m_name;
    int m_current = 0;
    std::vector<std::unique_ptr<CUnitsUnit>> m_units;
};

class CUnitsTable : public CObject
{
    FX_DECLARE_SERIAL(CUnitsTable)

public:
    // The layout of the built-in table.
    static constexpr int32_t kCurrentVersion = 5;
    static constexpr int32_t kCurrentDateStamp = 0x20070724;
    static constexpr int kBuiltInQuantityCount = 34;

    // Quantity indices of the built-in table.
    enum Quantity : int {
        qDimensionless = -1,
        qAcceleration = 0, qAngle, qAngularVelocity, qArea, qDensity, qHeatCapacity, qHeatFlux,
        qHeatTransferCoefficient, qInertialResistanceFactor, qLength, qMass, qMassFlowRate,
        qMolecularMass, qPermeabilityCoefficient, qPower, qPressure, qPressureGradient,
        qResistivity, qSurfaceRoughness, qTemperature, qThermalConductivity,
        qThermalExpansionCoefficient, qThermalResistance, qTime, qTurbulenceKineticEnergy,
        qVelocity, qViscosityDynamic, qViscosityKinematic, qVolumetricFlowRate,
        qElectricalResistivity, qSeebeckCoefficient, qCurrent, qVoltage, qVolume,
    };

    // Only the "Dimensionless" entry; version and stamp 0.
    CUnitsTable();
    ~CUnitsTable() override;
    CUnitsTable(const CUnitsTable&) = delete;
    CUnitsTable& operator=(const CUnitsTable&) = delete;

    void LoadDefaults();
    // Appends the built-in rows first .. 33, completing a table read from a shorter store.
    void LoadDefaultsFrom(int first);
    bool IsCurrentVersion() const
    {
        return m_version == kCurrentVersion && m_dateStamp == kCurrentDateStamp;
    }
    // Every quantity but "Dimensionless" is deleted; version and stamp become 0.
    void Clear();
    void AddQuantity(CUnitsQuantity* quantity); // takes ownership
    void ResetToFirstUnits();

    // Conversions by quantity index q (-1: dimensionless, unchanged). A unit index outside the
    // quantity's units means its current unit. An unknown q converts nothing.
    double FromSI(int q, double x, bool difference = false) const;
    double FromSIInUnit(int q, int unit, double x, bool difference = false) const;
    double ToSI(int q, double x, bool difference = false) const;
    double ToSIInUnit(int q, int unit, double x, bool difference = false) const;

    // The whole table (the profile form).
    void Serialize(CArchive& ar) override;
    // Only the current unit of each quantity (the project-file form). A stored unit is applied
    // only when the stored version is the table's own; the table's version is left as it is.
    void SerializeCurrentUnits(CArchive& ar);

    // The physical quantities, without "Dimensionless" (34 for a full table).
    int GetQuantityCount() const { return static_cast<int>(m_quantities.size()) - 1; }
    // Quantity q (-1 is "Dimensionless"); null for an unknown index.
    CUnitsQuantity* GetQuantity(int q) const;
    // The name of the current unit of q, shown beside values; empty for -1 or an unknown q.
    QString GetCurrentUnitName(int q) const;

    int32_t GetVersion() const { return m_version; }
    // The version of the last project units block read (SerializeCurrentUnits), which tells the
    // readers after it whether their quantity indices follow an older layout. The project loader
    // forgets it when the load ends, so undo snapshots, which carry no units block, are not mapped.
    bool HasLoadedVersion() const { return m_hasLoadedVersion; }
    int32_t GetLoadedVersion() const { return m_loadedVersion; }
    void ForgetLoadedVersion() { m_hasLoadedVersion = false; }
    int32_t GetDateStamp() const { return m_dateStamp; }
    void SetVersion(int32_t version, int32_t dateStamp)
    {
        m_version = version;
        m_dateStamp = dateStamp;
    }

private:
    const CUnitsUnit* UnitOf(int q, int unit) const;

    int32_t m_version = 0;
    int32_t m_dateStamp = 0;
    bool m_hasLoadedVersion = false;
    int32_t m_loadedVersion = 0;
    std::vector<std::unique_ptr<CUnitsQuantity>> m_quantities; // entry 0 is "Dimensionless"
};
