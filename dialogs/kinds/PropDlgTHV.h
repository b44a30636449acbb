// CPropDlgTHV: the property dialog of a thermal via array: how many plated holes, their diameter
// and plating, and how far they are filled, with the plating and fill materials from their tables
// or custom. Vias imported from a board file keep their count: it is shown and not edited.
#pragma once

#include "dialogs/kinds/KindPropDlgBase.h"
#include "foundation/ui/UnitLabel.h"

#include <array>

class CProps_THV;

class CPropDlgTHV : public CKindPropDlgBase
{
public:
    static constexpr uint32_t kTemplateId = 397;
    enum : int {
        kCount = 11354,
        kDiameter = 11103, kDiameterLabel = 11102,
        kPlatingThickness = 11105, kPlatingThicknessLabel = 11104,
        kPlating = 11108, kPlatingConductivity = 11357, kPlatingLabel = 11356,
        kFillPercentage = 11355,
        kFill = 11109, kFillConductivity = 11359, kFillLabel = 11358,
    };

    CPropDlgTHV(CProps_THV* props, CNodeObj* component, CFernixDoc* doc, QWidget* parent);

    // Vias imported with their count (-1: the count is the user's); before the dialog runs.
    void SetImportedCount(int count) { m_nImportedCount = count; }
    bool IsImported() const { return m_nImportedCount >= 0; }

    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    bool Validate() override;
    void LoadFromModel() override;
    void ApplyToModel() override;

    void OnPlatingChanged();
    void OnFillChanged();

    int m_nCount = 0;
    double m_dDiameter = 0, m_dPlatingThickness = 0, m_dPlatingConductivity = 0;
    double m_dFillPercentage = 0, m_dFillConductivity = 0;
    int m_nPlating = 0, m_nFill = 0;

protected:
    void BuildTemplate(CDlgBuilder& builder) override;

private:
    // The conductivity fields open for custom rows; the properties' effective values follow the
    // component's size and board.
    void Refresh();
    void RecomputeEffective();

    CProps_THV* m_pProps;
    int m_nImportedCount = -1;
    std::array<CUnitLabel, 4> m_labels;
};
