// The panels of a fluid region: a liquid (heat capacity, conductivity, and a viscosity and a
// density that may follow the temperature) and a gas (molecular mass, heat capacity, whether it
// is monatomic, its collision diameter and characteristic energy, and the humidity).
#pragma once

#include "dialogs/DependentPropEdit.h"
#include "dialogs/kinds/KindPanelBase.h"
#include "foundation/ui/UnitLabel.h"

class CPropPanelRGN_Gas : public CKindPanelBase
{
public:
    static constexpr uint32_t kTemplateId = 477;
    enum : int {
        kMolecularMass = 10187, kMolecularMassLabel = 10188, kHeatCapacity = 10180, kHeatCapacityLabel = 10178,
        kMonatomic = 10189, kMonatomicLabel = 11202, kCollisionDiameter = 10160, kCharacteristicEnergy = 10158,
        kHumidity = 10704, kHumidityLabel = 10703,
    };

    CPropPanelRGN_Gas() = default;

    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    // Molecular mass, heat capacity, characteristic energy and collision diameter above 0; the
    // humidity from 0 to 100 %.
    bool Validate() override;
    void LoadFromModel() override;

    double m_dMolecularMass = 0;
    double m_dHeatCapacity = 0;
    int m_nMonatomic = 0;
    double m_dCollisionDiameter = 0;    // angstrom
    double m_dCharacteristicEnergy = 0; // K
    double m_dHumidity = 0;             // percent

protected:
    void BuildTemplate(CDlgBuilder& builder) override;

private:
    CUnitLabel m_labels[2];
};

class CPropPanelRGN_Liquid : public CKindPanelBase
{
public:
    static constexpr uint32_t kTemplateId = 475;
    enum : int {
        kHeatCapacity = 10175, kHeatCapacityLabel = 10176, kConductivity = 10200, kConductivityLabel = 10201,
        kViscosity = 10166, kViscosityDependence = 11189, kViscosityLabel = 10167,
        kDensity = 10164, kDensityDependence = 11190, kDensityLabel = 10165,
    };

    CPropPanelRGN_Liquid();

    CDependentPropEdit& GetViscosityEdit() { return m_viscosity; }
    CDependentPropEdit& GetDensityEdit() { return m_density; }

    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    // Conductivity at least 0, heat capacity above 0, then viscosity and density: a table, or a
    // constant above 0.
    bool Validate() override;
    void LoadFromModel() override;

    double m_dHeatCapacity = 0;
    double m_dConductivity = 0;

protected:
    void BuildTemplate(CDlgBuilder& builder) override;

private:
    CDependentPropEdit m_viscosity;
    CDependentPropEdit m_density;
    CUnitLabel m_labels[4];
};
