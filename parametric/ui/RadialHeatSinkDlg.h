// CRadialHeatSinkDlg, the radial heat sink's dialog on one page: the fins, the centre and
// contact posts, the grid counts and the material (edited as the dialog's own copy). A take-back
// restores the name at opening too.
#pragma once

#include "foundation/ui/UnitLabel.h"
#include "model/kinds/ModelProps.h"
#include "parametric/ui/ParametricPropDlgBase.h"

#include <array>

class CRadialHeatSinkObj;

class CRadialHeatSinkDlg : public CParametricPropDlgBase
{
public:
    static constexpr uint32_t kTemplateId = 345;
    enum : int {
        kName = 10415, kFins = 11016, kFinsSpin = 10826, kHeight = 11045, kFinDiameter = 11025,
        kFinThickness = 11026, kCentrePost = 11047, kContactPost = 11048, kPostDiameter = 11021,
        kPostHeight = 11022, kCellsBetween = 11269, kCellsAlong = 11275, kProperties = 11020,
        kHeightLabel = 11044, kFinDiameterLabel = 11023, kFinThicknessLabel = 11024, kCentrePostLabel = 11046,
        kPostDiameterLabel = 11018, kPostHeightLabel = 11019,
    };
    static constexpr int kSpinMinimum = 1;
    static constexpr int kSpinMaximum = 1000;

    CRadialHeatSinkDlg(CRadialHeatSinkObj* sink, CFernixDoc* doc, QWidget* parent);
    ~CRadialHeatSinkDlg() override;

    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    void LoadFromModel() override;
    bool Validate() override;
    void ApplyToModel() override;

    CModelProps* GetMaterial() const { return m_material.Get(); }

protected:
    void BuildTemplate(CDlgBuilder& builder) override;

private:
    void OnContactPost();
    void OnProperties();

    struct TValues
    {
        int32_t fins = 0;
        double height = 0, finDiameter = 0, finThickness = 0, centrePost = 0, postDiameter = 0, postHeight = 0;
        int contactPost = 0;
        int32_t cellsBetween = 0, cellsAlong = 0;
    } m_values;
    fx::RefPtr<CModelProps> m_material;
    std::array<CUnitLabel, 6> m_labels;
};
