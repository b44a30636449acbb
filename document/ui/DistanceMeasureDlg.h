// CDistanceMeasureDlg: "Measure", the modeless tool window on the document's measurement: a base
// point and the distance from it to a vertex picked in a view. Each pick makes the previous end
// point the new base (unless Lock is set); typing a distance and Apply moves the picked object so
// that its vertex lies at the base point plus the distance.
#pragma once

#include "document/DocWindowServices.h"
#include "document/ui/DocListening.h"
#include "foundation/UnitLabelListener.h"
#include "foundation/UpdateListener.h"
#include "foundation/ui/DialogBase.h"
#include "foundation/ui/UnitLabel.h"

#include <QtCore/QRect>

#include <array>

class CFernixDoc;
class CNodeObj;
class CRefPoints;
class CUnitsTable;

class CDistanceMeasureDlg : public CDialogBase,
                            public IUpdateListener,
                            public IUnitLabelListener,
                            public IMeasurePickTarget
{
public:
    static constexpr uint32_t kTemplateId = 328;
    enum EControl : int {
        kBaseLabel = 10932,
        kBaseX = 10933,
        kBaseY = 10934,
        kBaseZ = 10935,
        kLock = 10936,
        kDistanceLabel = 10937,
        kObjectText = 10938,
        kShiftX = 10939,
        kShiftY = 10940,
        kShiftZ = 10941,
        kLength = 10942,
    };

    CDistanceMeasureDlg(CFernixDoc& doc, QWidget* parent = nullptr);

    bool CreateModeless();
    void ShowFromModel(bool reload);
    // Reads the fields; when applying, the base point, the distance (moving the picked object)
    // and the lock go to the measurement.
    void ApplyFields(bool apply);

    void SetPick(CNodeObj* node, int32_t vertex, bool keepStart) override;
    void OnDocUpdate(const void* sender, uint32_t hintLow, uint32_t hintHigh, CObject* object) override;
    int OnUnitChanging() override;
    void OnUnitChanged() override;

    // Hidden is closed: the window stops listening at once.
    void setVisible(bool visible) override;
    bool OnInitDialog() override;
    void OnOK() override;     // Apply
    void OnCancel() override; // Close

protected:
    void BuildTemplate(CDlgBuilder& builder) override;

private:
    static QRect& RememberedRect();
    CRefPoints* Points() const;
    void EnableShiftFields(const CNodeObj* picked);
    void ShowObjectText();
    void OnLengthTyped();
    void OnShiftTyped();
    void SetField(int id, double si);
    void NotifyRefPoint();
    void Close();

    CFernixDoc& m_doc;
    const CUnitsTable* m_pUnits;
    CUnitLabel m_baseLabel;
    CUnitLabel m_distanceLabel;
    std::array<double, 3> m_direction;
    bool m_writing = false;
    CDocListening m_listening;
};
