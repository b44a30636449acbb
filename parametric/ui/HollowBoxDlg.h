// CHollowBoxDlg, the hollow box's dialog: name, the walls' kind and its properties, the outer
// size, the wall thickness and the sides. "Pr&operties..." edits the dialog's own properties of
// the chosen kind; Apply puts a clone of them into the working layout.
#pragma once

#include "foundation/ui/UnitLabel.h"
#include "model/kinds/ModelProps.h"
#include "parametric/ui/ParametricPropDlgBase.h"

#include <array>

class CHollowBoxObj;
class CHollowBoxLayout;

class CHollowBoxDlg : public CParametricPropDlgBase
{
public:
    static constexpr uint32_t kTemplateId = 219;
    enum : int {
        kName = 10415, kWallType = 10491, kProperties = 10452, kSizeLabel = 10463,
        kSizeX = 10368, kSizeY = 10369, kSizeZ = 10370, kThicknessLabel = 10488, kThickness = 10487,
        kXMin = 10498, kXMax = 10497, kYMin = 10500, kYMax = 10499, kZMin = 10502, kZMax = 10501,
    };
    // The wall kinds offered, in list order.
    static constexpr std::array<int32_t, 13> kWallKinds = {0, 1, 2, 3, 4, 5, 12, 13, 16, 18, 20, 21, 23};

    CHollowBoxDlg(CHollowBoxObj* box, CFernixDoc* doc, QWidget* parent);
    ~CHollowBoxDlg() override;

    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    void LoadFromModel() override;
    bool Validate() override;
    void ApplyToModel() override;

    // The properties of a list position (0-12) that Apply would give the walls.
    CModelProps* GetListProps(int position) const { return m_listProps[position].Get(); }
    // The list position chosen, -1 for none.
    int GetSelectedPosition() const;

protected:
    void BuildTemplate(CDlgBuilder& builder) override;

private:
    void OnWallTypeChanged();
    void OnProperties();
    bool ThicknessUsed() const;

    std::array<fx::RefPtr<CModelProps>, 13> m_listProps;
    CUnitLabel m_sizeLabel;
    int m_position = -1;
    std::array<int, 6> m_sides{};
    double m_thickness = 0;
    TPoint3d m_size;
};
