// CCloneDlg: "Clone Object", copies of the current object at a constant pitch, optionally
// assembled with the source into a new complex object. It runs inside the one change the Clone
// command opens; each Apply first takes the previous application back, so pitches can be tried.
#pragma once

#include "foundation/BoxGeometry.h"
#include "foundation/UnitLabelListener.h"
#include "foundation/ui/DialogBase.h"
#include "foundation/ui/UnitLabel.h"
#include "model/tree/NodeFrame.h"
#include "model/tree/ObjBase.h"

#include <cstdint>

class CFernixDoc;
class CGroupObj;
class CNodeObj;
class CUnitsTable;

class CCloneDlg : public CDialogBase, public IUnitLabelListener
{
public:
    static constexpr uint32_t kTemplateId = 183;
    enum EControl : int {
        kApply = 10017,
        kCount = 10060,
        kCountSpin = 10061,
        kPitchLabel = 10062,
        kPitchX = 10063,
        kPitchY = 10065,
        kPitchZ = 10067,
        kAssemble = 10752,
    };
    static constexpr int32_t kMaxCopies = 1000;

    // The source is the current object of the document.
    CCloneDlg(CFernixDoc& doc, CNodeObj& source, QWidget* parent = nullptr);

    // Makes the copies; 1 when they were made (and assembled when asked), 0 otherwise.
    int Apply();
    // Takes the last application back; notify sends the tree-structure hint.
    void UndoApply(bool notify);

    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void DoDataExchange(CDataExchange& dx) override;

    int OnUnitChanging() override;
    void OnUnitChanged() override;

protected:
    void BuildTemplate(CDlgBuilder& builder) override;

private:
    int Assemble();
    void StepCount(int step);

    CFernixDoc& m_doc;
    fx::RefPtr<CNodeObj> m_source;
    CGroupObj* m_parent;
    NodeFrame m_frame; // the source's frame in the current container
    const CUnitsTable* m_pUnits;
    CUnitLabel m_pitchLabel;

    int32_t m_count = 1;
    double m_pitch[3] = {0.0, 0.0, 0.0};
    int m_assemble = 0;

    int32_t m_insertion = 0;
    int32_t m_copiesMade = 0;
    bool m_assembled = false;
    NodeFrame m_keptFrame;
};
