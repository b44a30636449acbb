// CTileDlg, the tile's dialog: name, colour, type with its values, the flow of a custom tile (a
// constant or a curve over the pressure drop) and the placement at the floor or the ceiling.
#pragma once

#include "dialogs/DependentPropEdit.h"
#include "foundation/ui/UnitLabel.h"
#include "parametric/ui/ParametricPropDlgBase.h"

#include <array>

class CColorButton;
class CTile;
class CTileLayout;

class CTileDlg : public CParametricPropDlgBase
{
public:
    static constexpr uint32_t kTemplateId = 5365;
    enum : int {
        kName = 14143, kColor = 14128,
        kSolid = 14178, kPerforated = 14153, kWithCutout = 14154, kCustom = 14156, kMissing = 14187,
        kPercentOpen = 14147, kPercentOpenLabel = 14152,
        kDamperPercent = 14161, kDamperPercentLabel = 14160, kDamper = 14159,
        kCutoutArea = 14145, kCutoutAreaLabel = 14157,
        kFlow = 14149, kFlowLabel = 14148, kFlowCurve = 14158,
        kPressureDrop = 14151, kPressureDropLabel = 14150,
        kFloor = 14197, kCeiling = 14198,
    };

    CTileDlg(CTile* tile, CFernixDoc* doc, QWidget* parent, bool readOnly = false);
    ~CTileDlg() override;

    bool OnInitDialog() override;
    void LoadFromModel() override;
    void DoDataExchange(CDataExchange& dx) override;
    bool Validate() override;
    void OnOK() override;
    void ApplyToModel() override;
    bool OnDlgMessage(uint32_t message, intptr_t wParam, intptr_t lParam) override;

    // The dialog's copy of the custom tile's flow, which the field edits.
    CDependentPropImpl& GetFlow() { return m_flow.GetPlainValue(); }

protected:
    void BuildTemplate(CDlgBuilder& builder) override;

private:
    // The fields from a layout: the working one at opening, a library pick after it.
    void LoadFields(const CTileLayout& layout);
    void UpdateTypeFields();
    void OnLibrary();

    CTile* m_pTile;
    bool m_bReadOnly;
    CDependentPropEdit m_flow;
    CColorButton* m_pColor = nullptr;
    std::array<CUnitLabel, 3> m_labels;
    fx::RefPtr<CObjLayout> m_pPicked; // a library pick, the working layout from the next Apply
    int m_type = 0;
    int m_placement = -1;      // the radio shown; -1 for none
    int m_storedPlacement = 0; // what a placement the dialog cannot show keeps
    bool m_bPlacementFixed = false;
    double m_percentOpen = 0;
    double m_damperPercent = 0;
    int m_hasDamper = 0;
    double m_cutoutArea = 0;
    double m_pressureDrop = 0;
    uint32_t m_colorValue = 0;
};
