// The fluid region (CProps_RGN, kind 23) fills a volume with a fluid other than the model's own: a
// liquid of given properties, water, or a gas of given kinetic-theory constants. The submodel
// (CProps_SMO, kind 15) marks a box whose boundary values the solver writes to a project file of
// its own, named by a bare file name in the project's folder.
#pragma once

#include "model/kinds/DependentProp.h"
#include "model/kinds/KindProps.h"

#include <QtCore/QString>

#include <cstdint>

class CProps_RGN : public TKindProps<CProps_RGN, kKindRGN, EKindDialog::kOnePage>
{
    FX_DECLARE_SERIAL(CProps_RGN)

public:
    static constexpr uint32_t kSchema = 3;

    // Stored codes of the fluid.
    enum EFluidType : int32_t { kFluidLiquid = 0, kFluidWater = 1, kFluidGas = 2 };

    // Water at room temperature for the liquid, air for the gas.
    CProps_RGN();
    CProps_RGN(const CProps_RGN& other) = default;
    ~CProps_RGN() override;

    void Serialize(CArchive& ar) override;

    void SetDefaults(int32_t variant) override;
    // The larger of the density's and the viscosity's points.
    int32_t GetTablePointCount() const override;

    int32_t GetFluidType() const { return m_nFluidType; }
    void SetFluidType(int32_t type) { m_nFluidType = type; }
    double GetLiquidConductivity() const { return m_dLiquidConductivity; }
    void SetLiquidConductivity(double value) { m_dLiquidConductivity = value; }
    double GetLiquidSpecificHeat() const { return m_dLiquidSpecificHeat; }
    void SetLiquidSpecificHeat(double value) { m_dLiquidSpecificHeat = value; }
    // Curves over temperature.
    CDependentPropImpl& GetViscosity() { return m_viscosity; }
    const CDependentPropImpl& GetViscosity() const { return m_viscosity; }
    CDependentPropImpl& GetDensity() { return m_density; }
    const CDependentPropImpl& GetDensity() const { return m_density; }
    double GetMolecularMass() const { return m_dMolecularMass; }
    void SetMolecularMass(double value) { m_dMolecularMass = value; }
    double GetGasHeatCapacity() const { return m_dGasHeatCapacity; }
    void SetGasHeatCapacity(double value) { m_dGasHeatCapacity = value; }
    // Characteristic energy over the Boltzmann constant.
    double GetCharacteristicEnergy() const { return m_dCharacteristicEnergy; }
    void SetCharacteristicEnergy(double value) { m_dCharacteristicEnergy = value; }
    double GetCollisionDiameter() const { return m_dCollisionDiameter; }
    void SetCollisionDiameter(double value) { m_dCollisionDiameter = value; }
    // A monatomic gas switches the solver's Eucken correction off.
    bool IsMonatomicGas() const { return m_nMonatomic != 0; }
    void SetMonatomicGas(bool on) { m_nMonatomic = on ? 1 : 0; }
    double GetRelativeHumidity() const { return m_dRelativeHumidity; }
    void SetRelativeHumidity(double value) { m_dRelativeHumidity = value; }
    double GetInitialTemperature() const { return m_dInitialTemperature; }
    void SetInitialTemperature(double value) { m_dInitialTemperature = value; }

private:
    friend KindBase;
    void CopyValues(const CProps_RGN& other);
    bool EqualValues(const CProps_RGN& other) const;

    void SetGasDefaults();

    int32_t m_nFluidType = 0;
    double m_dLiquidConductivity = 0.0;   // W/(m K)
    double m_dLiquidSpecificHeat = 0.0;   // J/(kg K)
    CDependentPropImpl m_viscosity;       // Pa s
    CDependentPropImpl m_density;         // kg/m^3
    double m_dMolecularMass = 0.0;        // g/mol
    double m_dGasHeatCapacity = 0.0;      // J/(kg K)
    double m_dCharacteristicEnergy = 0.0; // K
    double m_dCollisionDiameter = 0.0;    // angstrom
    int32_t m_nMonatomic = 0;
    double m_dRelativeHumidity = 0.0;
    double m_dInitialTemperature = 0.0;   // K
};

class CProps_SMO : public TKindProps<CProps_SMO, kKindSMO, EKindDialog::kOnePage>
{
    FX_DECLARE_SERIAL(CProps_SMO)

public:
    static constexpr uint32_t kSchema = 0;

    // "submodel.hqd".
    CProps_SMO();
    CProps_SMO(const CProps_SMO& other) = default;
    ~CProps_SMO() override;

    // A stored name that is not a bare file name is reduced to its last element (the default
    // name when nothing usable is left): a project never sends the solver outside its folder.
    void Serialize(CArchive& ar) override;

    // The default name without a document. A variant cannot carry a document here: see
    // SetDefaultsForDocument.
    void SetDefaults(int32_t variant) override;
    // The file name made unique among the document's submodels.
    void ApplyAmbient(CDocFacade* doc) override;

    // The default name of a document's submodel: "<title>-submodel.hqd", or "submodel.hqd"
    // without a document (or with a title that cannot begin a file name).
    void SetDefaultsForDocument(const CDocFacade* doc);
    static QString MakeDefaultFileName(const CDocFacade* doc);

    const QString& GetFileName() const { return m_fileName; }
    // Only a bare file name (IsSafeFileName) is taken; false and the old name kept otherwise.
    bool SetFileName(const QString& name);
    // The file in the project folder; false, and the path empty, without a folder.
    bool GetFilePath(const QString& projectFolder, QString& path) const;

private:
    friend KindBase;
    void CopyValues(const CProps_SMO& other);
    bool EqualValues(const CProps_SMO& other) const;

    QString m_fileName;
};
