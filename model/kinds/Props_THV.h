// CProps_THV (kind 22): an array of plated, optionally filled vias through a circuit board, modelled
// as one block with homogenised properties computed from the vias and the board around them. The
// only kind whose properties own the component's size: a size change goes through them and
// recomputes the effective values.
#pragma once

#include "model/kinds/KindProps.h"

#include <cstdint>

struct TBoardEffectiveProps;

class CProps_THV : public TKindProps<CProps_THV, kKindTHV, EKindDialog::kOnePage>
{
    FX_DECLARE_SERIAL(CProps_THV)

public:
    static constexpr uint32_t kSchema = 2;

    // Rows of the plating and fill tables; custom keeps the values entered.
    enum EPlatingMaterial : int32_t { kPlatingCopper = 0, kPlatingCopperAluminized = 1, kPlatingCustom = 2 };
    enum EFillMaterial : int32_t { kFillNone = 0, kFillAuSnSolder = 1, kFillCustom = 2 };

    // A material's conductivity W/(m K), density kg/m^3 and specific heat J/(kg K).
    struct TViaMaterial
    {
        double conductivity;
        double density;
        double specificHeat;
    };
    // Rows 0 and 1 of the tables; null for custom and unknown rows.
    static const TViaMaterial* GetPlatingMaterial(int32_t index);
    static const TViaMaterial* GetFillMaterial(int32_t index);

    CProps_THV();
    CProps_THV(const CProps_THV& other) = default;
    ~CProps_THV() override;

    void Serialize(CArchive& ar) override;

    void SetDefaults(int32_t variant) override;

    // Over the three effective conductivities: the largest, or the smallest non-zero one.
    bool GetConductivityProp(fx::RefPtr<IScalarProp>& handle, bool smallest) override;

    // The modal dialog opens only through EditModalWithCount: neither this nor editing at a page
    // opens it.
    bool EditModal(CNodeObj* component, CDocFacade* doc, QWidget* parent) override;

    bool ManagesSize() const override;
    bool IsSizeAxisEditable(int32_t axis) const override;
    // The length tolerance on every axis.
    bool GetMinSize(double& x, double& y, double& z) const override;
    // Each axis at least its minimum (nothing happens when all three are below it); then the
    // effective values are recomputed when a layered board holds the component.
    void SetSize(const TPoint3d& size, CNodeObj* component, CCompGeom* shape) override;

    // Nothing is offered or set; 10-12 read the effective conductivities.
    bool GetParam(int32_t type, double& value) const override;

    // The modal dialog; a count other than -1 is an imported via count, shown and not editable.
    bool EditModalWithCount(CNodeObj* component, CDocFacade* doc, QWidget* parent, int32_t count);

    // The effective values from the vias and the board group around them (none: the plating's
    // values) for a block of sizeX by sizeY in the board plane. False, and the effective values
    // kept, when the vias cannot be homogenised with that board (no via, a plating outside
    // 0 < tp < D/2, a fill outside 0-100 % or a board that gives no finite value).
    bool ComputeEffectiveProps(double sizeX, double sizeY, double sizeZ, const TBoardEffectiveProps* board);

    double GetViaDiameter() const { return m_dViaDiameter; }
    double GetPlatingThickness() const { return m_dPlatingThickness; }
    // Diameter and plating always keep 0 < tp < D/2: false, and nothing changed, otherwise.
    bool SetViaDiameter(double diameter);
    bool SetPlatingThickness(double thickness);
    bool SetViaGeometry(double diameter, double thickness);
    int32_t GetViaCount() const { return m_nViaCount; }
    void SetViaCount(int32_t count) { m_nViaCount = count; }
    double GetFillPercentage() const { return m_dFillPercentage; }
    // 0-100; false and unchanged otherwise.
    bool SetFillPercentage(double percentage);

    int32_t GetPlatingMaterialIndex() const { return m_nPlatingMaterial; }
    void SetPlatingMaterialIndex(int32_t index) { m_nPlatingMaterial = index; }
    const TViaMaterial& GetPlating() const { return m_plating; }
    void SetPlating(const TViaMaterial& values) { m_plating = values; }
    int32_t GetFillMaterialIndex() const { return m_nFillMaterial; }
    void SetFillMaterialIndex(int32_t index) { m_nFillMaterial = index; }
    const TViaMaterial& GetFill() const { return m_fill; }
    void SetFill(const TViaMaterial& values) { m_fill = values; }

    // Results: x and y in the board plane, z through it.
    const double* GetEffectiveConductivity() const { return m_effConductivity; }
    double GetEffectiveDensity() const { return m_dEffDensity; }
    double GetEffectiveSpecificHeat() const { return m_dEffSpecificHeat; }
    double GetInitialTemperature() const { return m_dInitialTemperature; }
    void SetInitialTemperature(double value) { m_dInitialTemperature = value; }

private:
    friend KindBase;
    void CopyValues(const CProps_THV& other);
    bool EqualValues(const CProps_THV& other) const;

    double m_dViaDiameter = 0.0;       // D, m
    double m_dPlatingThickness = 0.0;  // tp, m
    int32_t m_nViaCount = 0;           // N
    TViaMaterial m_plating{};
    int32_t m_nPlatingMaterial = 0;
    TViaMaterial m_fill{};
    double m_dFillPercentage = 0.0;    // F, %
    int32_t m_nFillMaterial = 0;
    double m_effConductivity[3] = {};  // W/(m K)
    double m_dEffDensity = 0.0;        // kg/m^3
    double m_dEffSpecificHeat = 0.0;   // J/(kg K)
    double m_dInitialTemperature = 0.0; // K

    // Values handed out as they are stored: TKindProps makes their accessors.
    static constexpr auto kInitialTemperatureValue = &CProps_THV::m_dInitialTemperature;
    static constexpr auto kDensityValue = &CProps_THV::m_dEffDensity;
    static constexpr auto kSpecificHeatValue = &CProps_THV::m_dEffSpecificHeat;
};
