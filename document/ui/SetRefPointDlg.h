// CSetRefPointDlg: "Set Reference Point", the modeless tool window that edits the project's
// reference point: typed coordinates (numbers or formulas), or per axis the minimum, centre,
// maximum or origin of the current object, and whether the views mark the point.
#pragma once

#include "document/ui/DocListening.h"
#include "foundation/UnitLabelListener.h"
#include "foundation/UpdateListener.h"
#include "foundation/ui/DialogBase.h"
#include "foundation/ui/UnitLabel.h"

#include <QtCore/QRect>

class CFernixDoc;
class CUnitsTable;

class CSetRefPointDlg : public CDialogBase, public IUpdateListener, public IUnitLabelListener
{
public:
    static constexpr uint32_t kTemplateId = 247;
    enum EControl : int {
        kUnitLabel = 10509,
        kObjectGroup = 10510,
        kReset = 10511,
        kShowPoint = 10512,
        kFieldX = 10513,
        kFieldY = 10518,
        kFieldZ = 10523,
    };
    enum ESource : int { kNoSource = -1, kMinimum, kCenter, kMaximum, kOrigin };
    // The radio buttons of an axis, by source.
    static constexpr int kRadios[3][4] = {{10516, 10514, 10515, 10517},
                                          {10521, 10519, 10520, 10522},
                                          {10526, 10524, 10525, 10527}};

    CSetRefPointDlg(CFernixDoc* doc, QWidget* parent = nullptr);

    bool CreateModeless();

    void OnDocUpdate(const void* sender, uint32_t hintLow, uint32_t hintHigh, CObject* object) override;
    int OnUnitChanging() override;
    void OnUnitChanged() override;

    // Hidden is closed: the window stops listening at once.
    void setVisible(bool visible) override;
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

protected:
    void BuildTemplate(CDlgBuilder& builder) override;

private:
    static QRect& RememberedRect();
    int FieldAxis(const QWidget* widget) const;
    void ChooseSource(int axis, int source);
    double SourceValue(int axis, int source) const;
    void ShowPoint();
    void ShowChoices();
    bool ReadField(int axis, bool showMessage);
    void Close();

    CFernixDoc* m_pDoc;
    const CUnitsTable* m_pUnits;
    CUnitLabel m_unitLabel;
    QString m_titleTemplate;
    double m_point[3] = {0.0, 0.0, 0.0};
    double m_boxMin[3] = {0.0, 0.0, 0.0};
    double m_boxMax[3] = {0.0, 0.0, 0.0};
    double m_origin[3] = {0.0, 0.0, 0.0};
    int m_source[3] = {kNoSource, kNoSource, kNoSource};
    bool m_updating = false;
    CDocListening m_listening;
};
