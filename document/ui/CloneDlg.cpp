/*
 * Inserts clones of one node into its parent group, each shifted by a constant step from the one
 * before, and can wrap the source and its clones in a new group. Apply reads the fields, takes the
 * previous run back through UndoApply, makes the clones and hands over to Assemble when the box is
 * ticked. m_insertion, m_copiesMade and m_assembled record what the last run left in the tree, and
 * UndoApply finds the nodes again by these indexes. OK applies and closes, Cancel undoes and
 * closes.
 */
#include "document/ui/CloneDlg.h"

#include "dialogs/UpDownArrows.h"
#include "document/DocHints.h"
#include "document/FernixDoc.h"
#include "document/NodeCollector.h"
#include "foundation/AppFacade.h"
#include "foundation/NumberEntry.h"
#include "foundation/UnitsTable.h"
#include "foundation/ui/DataExchange.h"
#include "foundation/ui/DlgBuilder.h"
#include "model/tree/GroupObj.h"
#include "model/tree/NodeObj.h"
#include "model/tree/NodeTree.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"

#include <QtWidgets/QCheckBox>

#include <vector>

namespace {

// Indexed by axis, 0 to 2 for X to Z, in step with m_pitch, so that one loop serves field, label
// and value.
constexpr int kPitchFields[3] = {CCloneDlg::kPitchX, CCloneDlg::kPitchY, CCloneDlg::kPitchZ};
constexpr int kPitchLabels[3] = {10064, 10066, 10068};

} // namespace

CCloneDlg::CCloneDlg(CFernixDoc& doc, CNodeObj& source, QWidget* parent)
    : CDialogBase(kTemplateId, parent),
      m_doc(doc),
      m_source(&source),
      m_parent(source.GetParent()),
      m_pUnits(GetAppFacade().GetUnitsTable())
{
    setWindowTitle(QStringLiteral("Clone Object"));
    // Taken once, at construction: the pitch is typed along the container's axes, and Apply uses
    // this frame to turn it into the source's own axes.
    GetNodeFrameInAncestor(m_frame, &source, doc.GetCurrentContainer());
    MapCommand(kApply, [this] { Apply(); });
}

void CCloneDlg::BuildTemplate(CDlgBuilder& b)
{
    b.BeginRow();
    b.Label(IDC_STATIC, QStringLiteral("&Number of Copies:"));
    b.Edit(kCount);
    auto* spin = b.Add(kCountSpin, new CUpDownArrows(Qt::Vertical));
    spin->SetStepHandler([this](int step) { StepCount(step); });
    b.EndRow();
    b.Label(kPitchLabel, QStringLiteral("&Pitch (%s)    "));
    b.BeginGroup(IDC_STATIC, QString());
    b.BeginGrid(2);
    const QString names[3] = {QStringLiteral("X:"), QStringLiteral("Y:"), QStringLiteral("Z:")};
    for (int axis = 0; axis < 3; ++axis) {
        b.Label(kPitchLabels[axis], names[axis]);
        b.Edit(kPitchFields[axis]);
    }
    b.EndGrid();
    b.EndGroup();
    b.CheckBox(kAssemble, QStringLiteral("A&ssemble"));
    b.BeginRow();
    b.Stretch();
    b.Button(IDC_OK, QStringLiteral("OK"), EButton::kDefault);
    b.Button(IDC_CANCEL, QStringLiteral("Cancel"));
    b.Button(kApply, QStringLiteral("&Apply"));
    b.HiddenHelpButton();
    b.EndRow();
}

bool CCloneDlg::OnInitDialog()
{
    m_pitchLabel.Attach(this, kPitchLabel, CUnitsTable::qLength, m_pUnits, this);
    m_pitchLabel.UpdateUnitText();
    // The pitch starts as the source's width and height, so the copies stand side by side.
    TBox3d box;
    m_source->GetBox(box, m_frame);
    m_pitch[0] = box.Size(0);
    m_pitch[1] = 0.0;
    m_pitch[2] = box.Size(2);
    // An object on a room side can only be cloned within the side's plane.
    TBox3d bounds;
    GetEnclosingBoxInAncestor(bounds, m_source.Get(), m_doc.GetCurrentContainer());
    // A source 2 by 3 by 0 in an unrotated frame gives the extent (2, 3, 0), so the Z field and
    // its label are disabled. A rotated frame may give negative parts, which is why the test is
    // for nonzero and not for greater than zero.
    const TPoint3d extent = m_frame.map.MapToParent({bounds.Size(0), bounds.Size(1), bounds.Size(2)});
    for (int axis = 0; axis < 3; ++axis) {
        const bool open = extent[axis] != 0.0;
        GetDlgItem(kPitchFields[axis])->setEnabled(open);
        GetDlgItem(kPitchLabels[axis])->setEnabled(open);
    }
    return CDialogBase::OnInitDialog();
}

void CCloneDlg::DoDataExchange(CDataExchange& dx)
{
    DDX_Int(dx, kCount, m_count);
    for (int axis = 0; axis < 3; ++axis)
        DDX_UnitValue(dx, kPitchFields[axis], m_pitch[axis], m_pUnits, CUnitsTable::qLength);
    DDX_Check(dx, kAssemble, m_assemble);
}

// Steps from the text in the field, since m_count is only as fresh as the last data exchange; text
// that is no number falls back to m_count. A typed 5 steps up to 6, 1000 stays at 1000 and 1 does
// not go down to 0.
void CCloneDlg::StepCount(int step)
{
    int32_t count = m_count;
    bool ok = false;
    const int32_t typed = GetDlgItemText(kCount).trimmed().toInt(&ok);
    if (ok)
        count = typed;
    count = std::clamp(count + step, 1, kMaxCopies);
    SetDlgItemText(kCount, QString::number(count));
}

int CCloneDlg::Apply()
{
    // All the input checks come before UndoApply, so a refused entry leaves the copies of the
    // previous Apply in the tree.
    if (!UpdateData(true))
        return 0;
    if (m_count <= 0) {
        AfxMessageBox(IDP_ENTER_NUMBER_POSITIVE, MB_ICONERROR);
        FocusControl(kCount, true);
        return 0;
    }
    // The spin's range: thousands of copies in one change are never meant.
    if (!ValidateLessOrEqual(m_count, kMaxCopies, nullptr, -1, this, kCount))
        return 0;
    // The undo must come before the index is taken below, because the old copies or the old group
    // still occupy places in the parent.
    UndoApply(false);
    if (!m_parent)
        return 0;

    // The copies follow the source directly: with the source at index 4, three copies take 5, 6
    // and 7. Assemble and UndoApply both count on this unbroken run, with the source's place at
    // m_insertion - 1.
    m_insertion = m_parent->IndexOfChild(m_source.Get()) + 1;
    m_copiesMade = 0;
    const TPoint3d step = m_frame.map.MapToLocal({m_pitch[0], m_pitch[1], m_pitch[2]});
    // Each clone starts from the source's own frame, so the offset has to grow: a step of 10 puts
    // the copies at 10, 20 and 30.
    TPoint3d offset = step;
    m_keptFrame = m_source->GetFrame();
    for (int32_t k = 0; k < m_count; ++k) {
        fx::RefPtr<CNodeObj> copy(m_source->Clone());
        copy->GetFrame().TranslateLocal(offset);
        ModifyFlagsRecursive(copy.Get(), 0, kNodeCurrent | kNodeMultiSelected);
        copy->SetName(MakeUniqueNodeName(m_parent, copy->GetName()));
        m_parent->InsertChild(m_insertion + k, copy, true);
        ++m_copiesMade;
        offset = offset + step;
    }
    m_assembled = false;
    if (!m_assemble) {
        m_doc.NotifyUpdate(nullptr, kHintTreeStructure);
        return 1;
    }
    return Assemble();
}

// Moves the source and the fresh copies into a new group that takes the source's place. When it
// returns 0 the copies stay as plain siblings and m_assembled stays false, so UndoApply still
// removes them one by one.
int CCloneDlg::Assemble()
{
    std::vector<CNodeObj*> members{m_source.Get()};
    for (int32_t k = 0; k < m_copiesMade; ++k)
        members.push_back(m_parent->GetChildAt(m_insertion + k));
    // Checked for every member before the first one is moved, so a refusal never leaves a
    // half-filled group.
    for (const CNodeObj* member : members)
        if (member->HasFlags(kNodeNotRemovable)) {
            AfxMessageBox(IDP_ASSEMBLE_NOT_REMOVABLE);
            return 0;
        }
    if (m_doc.SetCurrentNode(nullptr, true, true, true) == 0)
        return 0;
    // Each box is taken in its member's own frame, which gives it in the parent's coordinates. The
    // group's origin becomes the lowest corner of them all: with that corner at (10, 0, 5), a
    // member at (12, 0, 5) ends up at (2, 0, 0) inside the group.
    TBox3d box;
    for (const CNodeObj* member : members) {
        TBox3d own;
        member->GetBox(own, member->GetFrame());
        box.Include(own);
    }
    fx::RefPtr<CGroupObj> group(new CGroupObj);
    NodeFrame frame;
    if (box.IsValid())
        frame.translation = box.GetMin();
    group->SetFrame(frame);
    group->SetName(LoadString(IDS_DEFAULT_ASSEMBLY_NAME));
    NodeFrame inverse = frame;
    inverse.Invert();
    for (CNodeObj* member : members) {
        // The held reference keeps the node alive while it belongs to neither parent nor group.
        fx::RefPtr<CNodeObj> held = member->RemoveFromParent();
        member->GetFrame().PreMultiply(inverse);
        group->AddChild(held);
    }
    group->SetName(MakeUniqueNodeName(m_parent, group->GetName()));
    m_parent->InsertChild(m_insertion - 1, group, true);
    m_doc.SetCurrentNode(group->GetChildAt(0), true, true, true);
    m_doc.SetModifiedFlag();
    m_assembled = true;
    m_doc.NotifyUpdate(nullptr, kHintTreeStructure);
    return 1;
}

// Does nothing when there are no copies, so a second call is harmless. An assembled run is undone
// by removing the group and putting the source back; otherwise the copies are removed by index.
void CCloneDlg::UndoApply(bool notify)
{
    if (m_copiesMade == 0 || !m_parent)
        return;
    if (m_assembled) {
        if (m_doc.SetCurrentNode(nullptr, true, true, true) == 0)
            return;
        fx::RefPtr<CNodeObj> group = m_parent->RemoveChildAt(m_insertion - 1);
        if (CGroupObj* assembly = group ? group->AsGroupObj() : nullptr)
            assembly->RemoveChild(m_source.Get());
        group.Reset();
        // Assemble rewrote this frame relative to the group; the one saved before cloning puts the
        // source back exactly where it stood.
        m_source->SetFrame(m_keptFrame);
        m_parent->InsertChild(m_insertion - 1, m_source, true);
        m_doc.NotifyUpdate(nullptr, kHintTreeStructure);
        m_doc.SetCurrentNode(m_source.Get(), true, true, true);
        m_doc.SetModifiedFlag();
    } else {
        // Goes from the last copy down, since removing a child shifts the indexes of those behind
        // it.
        for (int32_t k = m_insertion + m_copiesMade - 1; k >= m_insertion; --k)
            m_parent->RemoveChildAt(k);
    }
    m_copiesMade = 0;
    m_insertion = 0;
    m_assembled = false;
    if (notify)
        m_doc.NotifyUpdate(nullptr, kHintTreeStructure);
}

// Applying again replaces an earlier Apply instead of adding to it, so Apply followed by OK leaves
// one set of copies. On failure the dialog stays open.
void CCloneDlg::OnOK()
{
    if (Apply() == 1)
        EndDialog(IDOK);
}

void CCloneDlg::OnCancel()
{
    UndoApply(true);
    EndDialog(IDCANCEL);
}

// The fields are read while the old unit still holds, so that OnUnitChanged can write the same
// lengths back in the new one.
int CCloneDlg::OnUnitChanging()
{
    return UpdateData(true) ? 1 : 0;
}

void CCloneDlg::OnUnitChanged()
{
    m_pitchLabel.UpdateUnitText();
    UpdateData(false);
}
