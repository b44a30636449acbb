// CMaterialViewPage, a read-only panel of the Select Material dialog that shows one material's
// values of one phase (solid, liquid or gas) in the current display units.
#pragma once

#include "dialogs/DlgPanelBase.h"
#include "foundation/ui/UnitLabel.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

class CMaterialObj;
class CUnitsTable;

class CMaterialViewPage : public CDlgPanelBase
{
public:
    enum EPhase : int { kSolid, kLiquid, kGas, kPhaseCount };
    static constexpr uint32_t kTemplateIds[kPhaseCount] = {4508, 4507, 4506};

    explicit CMaterialViewPage(EPhase phase);
    ~CMaterialViewPage() override;

    // Made hidden over the owner's placeholder; its unit labels report to the listener.
    bool Create(int placeholderId, CDialogBase* owner, IUnitLabelListener* unitListener);
    EPhase GetPhase() const { return m_phase; }

    void ShowValues(const CMaterialObj* material, const CUnitsTable* units);
    // One control: "Not defined" for an unset value, "Yes"/"No" for a flag, a number in the
    // current unit of the property's quantity.
    void ShowValue(int controlId, const CMaterialObj* material, int32_t index);
    // Each unit label takes the quantity of the value beside it and shows its unit again.
    void SetUnitQuantities(const CUnitsTable* units);

    bool OnInitDialog() override;

protected:
    void BuildTemplate(CDlgBuilder& builder) override;

private:
    struct TValue
    {
        int id;
        int32_t prop;
        const char* label;
        int unitLabelId; // 0: none
    };
    std::span<const TValue> Values() const;

    EPhase m_phase;
    const CUnitsTable* m_pShownUnits = nullptr;
    std::vector<std::unique_ptr<CUnitLabel>> m_labels;
    IUnitLabelListener* m_pUnitListener = nullptr;
};
