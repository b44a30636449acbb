/*
 * Applies one of five axis changes to the document's current object. The constructor saves size
 * and frame, a click goes through OnChoice to Apply when preview is on, and OK and Cancel end with
 * Apply too. Apply puts the saved state back before it turns anything, so it can be called any
 * number of times.
 */
#include "document/ui/LocalAxesDlg.h"

#include "document/FernixDoc.h"
#include "foundation/ui/DataExchange.h"
#include "foundation/ui/DlgBuilder.h"
#include "platform/Prompt.h"
#include "model/tree/NodeObj.h"

namespace {

constexpr uint32_t kHintMovedAndStructure = 0x1200;

} // namespace

CLocalAxesDlg::CLocalAxesDlg(CFernixDoc& doc, QWidget* parent)
    : CDialogBase(kTemplateId, parent), m_doc(doc), m_pNode(doc.GetCurrentNode())
{
    if (m_pNode) {
        m_savedSize = m_pNode->GetSize();
        m_savedFrame = m_pNode->GetFrame();
    }
    // The preview box is mapped too, so switching it on shows the current choice at once.
    for (int id : {kPreview, kNone, kCycleZxy, kCycleYzx, kReverseX, kReverseY, kReverseZ})
        MapCommand(id, [this] { OnChoice(); });
}

void CLocalAxesDlg::BuildTemplate(CDlgBuilder& b)
{
    setWindowTitle(QStringLiteral("Transform Local Triad"));
    b.BeginGroup(IDC_STATIC, QStringLiteral("Local axes"));
    b.Radio(kNone, QStringLiteral("&None"), ERadio::kFirstInGroup);
    b.Radio(kCycleZxy, QStringLiteral("(x, y, z) -> (z, x, y)"));
    b.Radio(kCycleYzx, QStringLiteral("(x, y, z) -> (y, z, x)"));
    b.Radio(kReverseX, QStringLiteral("Reverse &x"));
    b.Radio(kReverseY, QStringLiteral("Reverse &y"));
    b.Radio(kReverseZ, QStringLiteral("Reverse &z"));
    b.EndGroup();
    b.CheckBox(kPreview, QStringLiteral(" &Preview"));
    b.StandardButtons(false);
}

void CLocalAxesDlg::DoDataExchange(CDataExchange& dx)
{
    DDX_Check(dx, kPreview, m_bPreview);
    // The choice is the button's position in its group, so BuildTemplate must add the radios in
    // the order of EChoice.
    DDX_Radio(dx, kNone, m_nChoice);
}

void CLocalAxesDlg::OnChoice()
{
    UpdateData(true);
    if (m_bPreview)
        Apply();
}

void CLocalAxesDlg::Apply()
{
    if (!m_pNode)
        return;
    const double x = m_savedSize.x, y = m_savedSize.y, z = m_savedSize.z;
    m_pNode->SetFrame(m_savedFrame);
    m_pNode->SetSize(x, y, z);
    // A reference into the node: the turns below act on the frame just restored.
    NodeFrame& frame = m_pNode->GetFrame();
    switch (m_nChoice) {
    case kChoiceZxy:
        // Size and frame change together, or the box would cover another space: 1, 2, 3 becomes 3,
        // 1, 2 here and 2, 3, 1 in the next case.
        m_pNode->SetSize(z, x, y);
        frame.RotateYBackThenXBack();
        break;
    case kChoiceYzx:
        m_pNode->SetSize(y, z, x);
        frame.RotateYThenZ();
        break;
    // A half turn about one axis reverses the other two; the shift keeps the same box.
    case kChoiceReverseX:
        frame.RotateQuarterTurns(2, 2);
        frame.TranslateLocal({-x, -y, 0});
        break;
    case kChoiceReverseY:
        frame.RotateQuarterTurns(0, 2);
        frame.TranslateLocal({0, -y, -z});
        break;
    case kChoiceReverseZ:
        frame.RotateQuarterTurns(1, 2);
        frame.TranslateLocal({-x, 0, -z});
        break;
    default: break;
    }
    // Sent for no choice as well, since putting the saved state back may have moved the object.
    m_doc.NotifyUpdate(nullptr, kHintMovedAndStructure);
}

void CLocalAxesDlg::OnOK()
{
    // Applies the choice even with preview off, when no click has done so.
    UpdateData(true);
    Apply();
    EndDialog(IDOK);
}

void CLocalAxesDlg::OnCancel()
{
    // With no choice, Apply stops after restoring the saved state.
    m_nChoice = kChoiceNone;
    Apply();
    EndDialog(IDCANCEL);
}
