// Typed edits of the current object from the control bar, the objects manager and the placement
// fields: name, orientation, side, box, frame, position, size and thickness. Each checks its
// value first and changes the object in one undoable change recorded in the creation history.
#include "document/FernixDoc.h"

#include "document/DocEditScope.h"
#include "document/DocHints.h"
#include "document/DocHistory.h"
#include "document/NodeRoles.h"
#include "document/ObjectServices.h"
#include "foundation/AppFacade.h"
#include "foundation/PointUnits.h"
#include "foundation/TextHelpers.h"
#include "foundation/UnitsTable.h"
#include "model/kinds/ModelProps.h"
#include "model/kinds/PropHandles.h"
#include "model/shapes/CompObj.h"
#include "model/tree/EnclosureObj.h"
#include "model/tree/GroupObj.h"
#include "model/tree/NodeTree.h"
#include "model/tree/PackageObj.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr uint32_t kHintPlacement = kHintMovedResized | kHintGrid; // 0x11000

// Ordinary comparisons are false for NaN, so a check such as size.x < 0 would let it through; the
// edits below need this test as well.
bool IsFinite(const TPoint3d& p)
{
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

TPoint3d Abs(const TPoint3d& p)
{
    return {std::fabs(p.x), std::fabs(p.y), std::fabs(p.z)};
}

} // namespace

// The package and its enclosure share one size, so typed sizes for either go to ResizeModel
// instead of the node's own SetSize.
bool CFernixDoc::IsPackageOrEnclosure(const CNodeObj* node) const
{
    const CPackageObj* package = GetPackage();
    return package && (node == package || node == package->GetEnclosure());
}

// Shared ending of the typed edits. The flags choose which properties the creation history
// records, and recording comes after Commit, so the history sees the finished state. Without a
// current object or a history nothing is recorded, but the hint is still sent.
void CFernixDoc::FinishTypedEdit(CDocEditScope& change, uint32_t hint, bool position, bool size, bool name)
{
    change.Commit();
    if (CNodeObj* node = GetCurrentNode(); node && m_history) {
        if (position)
            m_history->RecordPosition(node);
        if (size)
            m_history->RecordSize(node);
        if (name)
            m_history->RecordName(node);
    }
    // The hint follows the closed change, outside any batch.
    NotifyUpdate(nullptr, hint);
}

// Returns 1 when the object ends up with the name, even if it already had it, and 0 when the name
// is refused. Blanks are trimmed first, so a name of spaces counts as empty.
int32_t CFernixDoc::RenameCurrentNode(const QString& text)
{
    CNodeObj* node = GetCurrentNode();
    if (!node)
        return 0;
    const QString name = text.trimmed();
    if (name.isEmpty() || name.contains('/') || name.contains('\\') || name.contains('"')) {
        AfxMessageBox(IDP_INVALID_NAME);
        return 0;
    }
    // Answered before the change scope opens, so retyping the same name leaves no undo step.
    if (name == node->GetName())
        return 1;
    // Names must differ only among children of one parent, and the comparison is case-sensitive.
    if (const CGroupObj* parent = node->GetParent())
        for (const CNodeObj* sibling : parent->GetChildren())
            if (sibling != node && sibling->GetName() == name) {
                AfxMessageBox(IDP_NAME_CONFLICT);
                return 0;
            }
    CDocEditScope change(*this);
    node->SetName(name);
    // A package made of one component names that component as itself.
    const IDocObjectServices* services = TDocObjectServicesSlot::Get();
    CGroupObj* group = node->AsGroupObj();
    // The component is the group's only child, so its new name needs no sibling check.
    if (IsIcPackageNode(node) && services && services->HasLocalTriad(*node) && group && group->GetChildCount() == 1)
        group->GetChildAt(0)->SetName(name);
    FinishTypedEdit(change, kHintCurrentObjectProps, false, false, true);
    return 1;
}

int32_t CFernixDoc::RotateCurrentNode(int32_t axis, int32_t turns)
{
    CNodeObj* node = GetCurrentNode();
    NodeFrame frame;
    if (!node || axis < 0 || axis > 2 || turns < 0 || turns > 3 || !GetFrameInCurrentContainer(node, frame))
        return 0;
    // The 1 makes the undo step hold both trees, not just the tree of the current mode.
    CDocEditScope change(*this, 1);
    NodeFrame turn;
    turn.map = QuarterTurnMap(axis, turns);
    // The turn starts out along the current container's axes. Conjugating it by the object's frame
    // there re-expresses it in the object's own axes, the form that can be multiplied onto a frame
    // kept relative to the parent.
    turn.Conjugate(frame);
    node->GetFrame().Multiply(turn);
    FinishTypedEdit(change, kHintPlacement, true, false, false);
    return 1;
}

int32_t CFernixDoc::MoveCurrentNodeToSide(int32_t axis, int32_t side)
{
    CNodeObj* node = GetCurrentNode();
    if (!node || axis < 0 || axis > 2 || side < 0 || side > 1)
        return 0;
    CNodeObj* found = FindAncestorOfClass(node, RUNTIME_CLASS(CEnclosureObj));
    CEnclosureObj* enclosure = found ? found->AsEnclosureObj() : nullptr;
    // The enclosure's children 0 to 5 are its sides, numbered axis * 2 + side: axis 2, side 0 is
    // child 4. An object outside these six is refused.
    const int32_t oldIndex = enclosure ? enclosure->FindChildIndexOf(node) : -1;
    if (oldIndex < 0 || oldIndex > 5)
        return 0;
    if (oldIndex == axis * 2 + side)
        return 1;
    CDocEditScope change(*this, 1);
    // This reference keeps the object alive while it has no parent.
    fx::RefPtr<CNodeObj> moved = node->RemoveFromParent();
    enclosure->GetSide(axis, side)->AddChild(fx::RefPtr<CNodeObj>(node));
    // Going from side 4 to 5 stays on axis 2 and keeps the position; going from 4 to 1 changes the
    // axis, so the old offsets no longer apply and are zeroed. The orientation is left alone.
    if (oldIndex / 2 != axis)
        node->GetFrame().translation = TPoint3d{};
    FinishTypedEdit(change, kHintPlacement | kHintTreeStructure | kHintGeometryInPlace, true, false, false);
    return 1;
}

int32_t CFernixDoc::SetCurrentNodeBox(const TBox3d& box)
{
    CNodeObj* node = GetCurrentNode();
    if (!node)
        return 0;
    const TPoint3d size = box.GetSize();
    // Zero sizes pass, so a flat box is allowed; an inverted box gives a negative size and is
    // refused.
    if (!IsFinite(box.GetMin()) || !IsFinite(box.GetMax()) || size.x < 0 || size.y < 0 || size.z < 0) {
        AfxMessageBox(IDP_INCORRECT_POSITION);
        return 0;
    }
    // Only the size of the box is used here; its position is ignored.
    if (IsPackageOrEnclosure(node))
        return ResizeModel(size);
    NodeFrame frame;
    if (!GetFrameInCurrentContainer(node, frame))
        return 0;
    TBox3d current;
    node->GetBox(current, frame);
    TPoint3d gaps;
    GetBoxGapsAlongFrame(frame, current, box, gaps);
    // The gaps are measured along the container's axes, while TranslateLocal shifts along the
    // object's own.
    const TPoint3d shift = frame.map.MapToLocal(gaps);
    // Turning can swap axes and flip signs: a size of (2, 3, 1) may map to (3, -2, 1), and the
    // object needs (3, 2, 1).
    const TPoint3d localSize = Abs(frame.map.MapToLocal(size));
    CDocEditScope change(*this);
    node->GetFrame().TranslateLocal(shift);
    node->SetSize(localSize.x, localSize.y, localSize.z);
    FinishTypedEdit(change, kHintPlacement, true, true, false);
    return 1;
}

int32_t CFernixDoc::SetCurrentNodeFrame(const NodeFrame& target)
{
    CNodeObj* node = GetCurrentNode();
    NodeFrame frame;
    if (!node || node == GetCurrentContainer() || !IsFinite(target.translation) || !target.map.IsValid() ||
        !GetFrameInCurrentContainer(node, frame))
        return 0;
    CDocEditScope change(*this, 1);
    // With P the parent's frame in the container and L the object's own, frame is P·L. Multiplying
    // L by the inverse of frame and then by target gives P⁻¹·target, which places the object
    // exactly at target in the container.
    frame.Invert();
    frame.Multiply(target);
    node->GetFrame().Multiply(frame);
    FinishTypedEdit(change, kHintPlacement, true, false, false);
    return 1;
}

int32_t CFernixDoc::MoveCurrentNodeTo(const TPoint3d& point)
{
    CNodeObj* node = GetCurrentNode();
    NodeFrame frame;
    if (!node || node == GetCurrentContainer() || !IsFinite(point) || !GetFrameInCurrentContainer(node, frame))
        return 0;
    CDocEditScope change(*this, 1);
    // The remaining offset, turned into the object's axes: an unrotated object at (1, 0, 0) sent
    // to (4, 0, 0) shifts by (3, 0, 0). Its orientation stays.
    const TPoint3d local = frame.map.MapToLocal(point - frame.translation);
    node->GetFrame().TranslateLocal(local);
    FinishTypedEdit(change, kHintPlacement, true, false, false);
    return 1;
}

int32_t CFernixDoc::SetCurrentNodeSize(const TPoint3d& size)
{
    CNodeObj* node = GetCurrentNode();
    if (!node || !IsFinite(size))
        return 0;
    if (IsPackageOrEnclosure(node))
        return ResizeModel(size);
    CDocEditScope change(*this);
    const TPoint3d before = node->GetSize();
    node->SetSize(size.x, size.y, size.z);
    const TPoint3d after = node->GetSize();
    const QString name = node->GetName();
    FinishTypedEdit(change, IsIcPackageNode(node) ? kHintPlacement | kHintTreeStructure : kHintPlacement, false, true, false);
    // An object built from its parts (a heat sink's fins, a package's leads) keeps a size they do
    // not fit: the user hears it rather than sees the typed value go back.
    // Only axes the object lets the user size count, and only changes beyond the rounding of the
    // size bar's text, which reads back every axis.
    const IDocObjectServices* services = TDocObjectServicesSlot::Get();
    bool refused = false;
    for (int axis = 0; axis < 3; ++axis) {
        // A size of 0.05 gives a tolerance of 5e-7; the 1e-9 floor serves sizes at or near zero.
        // An axis counts as refused when the typed value differs by more than this and the
        // resulting size does not.
        const double tolerance = std::max(1e-9, 1e-5 * std::fabs(before[axis]));
        refused |= (!services || services->IsSizeEditable(*node, axis)) &&
                   std::fabs(size[axis] - before[axis]) > tolerance && std::fabs(after[axis] - before[axis]) <= tolerance;
    }
    if (refused) {
        const CUnitsTable& units = Services().UnitsTable();
        const TPoint3d shown = PointToDisplayUnits(after, units, CUnitsTable::qLength);
        const QString kept = QStringLiteral("%1 x %2 x %3 %4")
                                 .arg(shown.x, 0, 'g', 6)
                                 .arg(shown.y, 0, 'g', 6)
                                 .arg(shown.z, 0, 'g', 6)
                                 .arg(units.GetCurrentUnitName(CUnitsTable::qLength));
        AfxMessageBox(FillTextPattern(LoadString(IDP_SIZE_KEPT), {name, kept}), MB_OK | MB_ICONWARNING, IDP_SIZE_KEPT);
    }
    // Still a success after the warning: the change is committed, and other axes may have taken
    // their values.
    return 1;
}

int32_t CFernixDoc::SetCurrentNodeThickness(double thickness)
{
    CNodeObj* node = GetCurrentNode();
    CCompObj* comp = node ? node->AsCompObj() : nullptr;
    CModelProps* props = comp ? comp->GetProps() : nullptr;
    fx::RefPtr<IScalarProp> handle;
    if (!props || !props->HasThickness() || !props->GetThicknessProp(handle) || !handle)
        return 0;
    // Written as a negation so that NaN fails too; infinity passes the comparison and needs the
    // second test.
    if (!(thickness > 0) || !std::isfinite(thickness)) {
        AfxMessageBox(IDP_INVALID_THICKNESS);
        return 0;
    }
    CDocEditScope change(*this);
    handle->SetValue(thickness);
    FinishTypedEdit(change, kHintPlacement, false, true, false);
    return 1;
}

// ResizePackage opens its own change and sends its own hint, so no edit scope or FinishTypedEdit
// is used here.
int32_t CFernixDoc::ResizeModel(const TPoint3d& size)
{
    CPackageObj* package = GetPackage();
    if (!package || !package->IsSizeValid(size.x, size.y, size.z)) {
        AfxMessageBox(IDP_INCORRECT_SIZE);
        return 0;
    }
    // The last argument must be false: a probe returns before changing anything.
    ResizePackage(size, nullptr, false);
    return 1;
}
