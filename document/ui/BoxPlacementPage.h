// CBoxPlacementPage: "Distance to Object", the page of the Distance Toolkit. For each axis it
// shows the signed distance from the reference point to the current object's minimum, centre,
// maximum and origin; a typed distance (a number or a formula) moves or resizes the object on
// Apply so that it lies at that distance.
#pragma once

#include "dialogs/DlgPanelBase.h"
#include "foundation/BoxGeometry.h"
#include "foundation/ui/UnitLabel.h"
#include "model/tree/NodeFrame.h"

class CFernixDoc;

class CBoxPlacementPage : public CDlgPanelBase
{
public:
    static constexpr uint32_t kTemplateId = 180;
    enum EControl : int { kMove = 10029, kTitle = 10030, kResize = 10031, kUnitLabel = 10032 };
    enum EColumn : int { kMin, kCenter, kMax, kOrigin };
    enum EMode : int { kMoveMode = 0, kResizeMode = 1 };
    // The fields by axis and column.
    static constexpr int kFields[3][4] = {{10035, 10033, 10034, 10036},
                                          {10039, 10037, 10038, 10040},
                                          {10043, 10041, 10042, 10044}};

    CBoxPlacementPage(CFernixDoc* doc, QWidget* parent = nullptr);

    // The toolkit's updates, passed on while the page is shown.
    void OnDocUpdate(uint32_t hints);
    // Moves (Move) or resizes (Resize) the current object as the fields say.
    void Apply();

    bool OnInitDialog() override;
    int OnUnitChanging() override;
    void OnUnitChanged() override;

protected:
    void BuildTemplate(CDlgBuilder& builder) override;

private:
    void EnableFields();
    void ShowFields(int skipAxis = -1, int skipColumn = -1);
    void OnFieldEdited(int axis, int column);
    int Mode() const;
    double Quantity(const TBox3d& box, const double* origin, int axis, int column) const;

    CFernixDoc* m_pDoc;
    CUnitLabel m_unitLabel;
    QString m_titleTemplate;
    double m_refPoint[3] = {0.0, 0.0, 0.0};
    TBox3d m_box;
    double m_origin[3] = {0.0, 0.0, 0.0};
    TBox3d m_newBox;
    double m_newOrigin[3] = {0.0, 0.0, 0.0};
    bool m_movable[3] = {false, false, false};
    bool m_resizable[3] = {false, false, false};
    NodeFrame m_frame;
    bool m_hasObject = false;
    bool m_updating = false;
};
