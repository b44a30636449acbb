// The four editing panels of the Materials Library dialog, one per material class (solid, liquid,
// gas, surface). Each keeps its values in SI, shows them in the current display units and writes
// them into a material; a value behind a clear "defined" box is left unset in the material.
#pragma once

#include "dialogs/DlgPanelBase.h"
#include "foundation/ui/UnitLabel.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

class CMaterialObj;
struct CRuntimeClass;

// One value of a panel: its field, the material property index, the unit quantity (-1 none) and
// the check box that says whether it is defined (0: always defined). A flag is a check box value.
struct TMaterialField
{
    enum EKind : uint8_t { kPositive, kFraction, kFlag };
    int id;
    int32_t prop;
    int quantity;
    int definedId;
    EKind kind;
};

// A unit label and the quantity it names.
struct TMaterialUnitLabel
{
    int id;
    int quantity;
};

class CMaterialEditPage : public CDlgPanelBase
{
public:
    ~CMaterialEditPage() override;

    // Made hidden over the owner's placeholder; the owner hears the panel's unit changes.
    virtual bool Create(int placeholderId, CDialogBase* owner, IUnitLabelListener* unitListener);
    // The panel's fields, validated, into the material (false, the material unchanged, when a
    // field refuses its text).
    virtual bool ApplyToMaterial(CMaterialObj& material);
    virtual void LoadFromMaterial(const CMaterialObj& material);
    virtual void SetReadOnly(bool readOnly);
    virtual void RefreshUnitLabels();
    // The class of the materials the panel edits; a new material of it.
    virtual const CRuntimeClass* GetMaterialClass() const = 0;
    std::unique_ptr<CMaterialObj> CreateMaterial() const;

    bool IsReadOnly() const { return m_bReadOnly; }
    // The SI value of a field (0 for a flag that is clear), and whether its box is checked.
    double GetValue(int fieldId) const;
    bool IsDefined(int fieldId) const;

    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    // Before a unit change the shown panel keeps its fields; after it shows them again.
    int OnUnitChanging() override;
    void OnUnitChanged() override;

protected:
    CMaterialEditPage(uint32_t templateId, std::span<const TMaterialField> fields, std::span<const int> readOnlyIds,
                      std::span<const TMaterialUnitLabel> labels, double initialValue = 0.0);
    // A row of the template: label, field and, for a value with one, its defined box.
    void AddFieldRow(CDlgBuilder& b, const TMaterialField& field, int labelId, const QString& label);

private:
    int IndexOf(int fieldId) const;
    void OnDefinedClicked(size_t index);
    void EnableFields();

    uint32_t m_nTemplateId;
    std::span<const TMaterialField> m_fields;
    std::span<const int> m_readOnlyIds;
    std::span<const TMaterialUnitLabel> m_labelSpecs;
    std::vector<double> m_values; // SI
    std::vector<int> m_defined;   // the defined boxes, 1 checked
    std::vector<std::unique_ptr<CUnitLabel>> m_labels;
    IUnitLabelListener* m_pUnitListener = nullptr;
    bool m_bReadOnly = false;
};

class CMaterialEditPage_Solid : public CMaterialEditPage
{
public:
    static constexpr uint32_t kTemplateId = 4504;
    CMaterialEditPage_Solid();
    const CRuntimeClass* GetMaterialClass() const override;

protected:
    void BuildTemplate(CDlgBuilder& builder) override;
};

class CMaterialEditPage_Liquid : public CMaterialEditPage
{
public:
    static constexpr uint32_t kTemplateId = 4503;
    CMaterialEditPage_Liquid();
    const CRuntimeClass* GetMaterialClass() const override;
    bool OnInitDialog() override;

protected:
    void BuildTemplate(CDlgBuilder& builder) override;
};

class CMaterialEditPage_Gas : public CMaterialEditPage
{
public:
    static constexpr uint32_t kTemplateId = 4502;
    CMaterialEditPage_Gas();
    const CRuntimeClass* GetMaterialClass() const override;

protected:
    void BuildTemplate(CDlgBuilder& builder) override;
};

class CMaterialEditPage_Surface : public CMaterialEditPage
{
public:
    static constexpr uint32_t kTemplateId = 4514;
    CMaterialEditPage_Surface();
    const CRuntimeClass* GetMaterialClass() const override;

protected:
    void BuildTemplate(CDlgBuilder& builder) override;
};

// Control ids the panels and the Select Material dialog's view panels share.
namespace material_ids {
inline constexpr int kConductivity = 12524, kConductivityX = 12525, kConductivityY = 12526, kConductivityZ = 12527;
inline constexpr int kDensity = 12504, kHeatCapacity = 12506, kViscosity = 12509, kBeta = 12511;
inline constexpr int kMolecularMass = 12519, kMonatomic = 12521, kCollisionDiameter = 12502,
                     kCharacteristicEnergy = 12500;
inline constexpr int kEmissivity = 12536, kAbsorptivity = 12537;
inline constexpr int kDensityDefined = 12533, kHeatCapacityDefined = 12531, kViscosityDefined = 12532,
                     kBetaDefined = 12535;
inline constexpr int kConductivityLabel = 12528, kDensityLabel = 12505, kHeatCapacityLabel = 12507,
                     kViscosityLabel = 12530, kMolecularMassLabel = 12520;
} // namespace material_ids
