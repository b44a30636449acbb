// CLocalAxesDlg, "Transform Local Triad": turns the current object's local axes in quarter turns,
// renaming them cyclically or reversing one, while the object keeps its place and extent. Every
// preview starts from the state at opening, so previews never add up and Cancel restores it.
#pragma once

#include "foundation/BoxGeometry.h"
#include "foundation/ui/DialogBase.h"
#include "model/tree/NodeFrame.h"

class CFernixDoc;
class CNodeObj;

class CLocalAxesDlg : public CDialogBase
{
public:
    static constexpr uint32_t kTemplateId = 1717;
    enum : int { kPreview = 11367, kNone = 11368, kCycleZxy = 11362, kCycleYzx, kReverseX, kReverseY, kReverseZ };
    enum EChoice : int { kChoiceNone, kChoiceZxy, kChoiceYzx, kChoiceReverseX, kChoiceReverseY, kChoiceReverseZ };

    // The document's current object and its state now are kept.
    CLocalAxesDlg(CFernixDoc& doc, QWidget* parent);

    void Apply();
    void OnOK() override;
    void OnCancel() override;
    void DoDataExchange(CDataExchange& dx) override;

    int m_nChoice = kChoiceNone;
    int m_bPreview = 1;

protected:
    void BuildTemplate(CDlgBuilder& builder) override;

private:
    void OnChoice();

    CFernixDoc& m_doc;
    CNodeObj* m_pNode;
    TPoint3d m_savedSize;
    NodeFrame m_savedFrame;
};
