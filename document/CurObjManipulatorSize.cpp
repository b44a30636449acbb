// Resizing the current object with the mouse by one of its handles: the dragged faces snap to
// the other objects' faces or round to the step. The room keeps its contents fitting inside it.
#include "document/DocManipulator.h"

#include "document/DocHints.h"
#include "document/FernixDoc.h"
#include "document/GridPipeline.h"
#include "foundation/Snapping.h"
#include "model/tree/EnclosureObj.h"
#include "model/tree/PackageObj.h"

#include <algorithm>
#include <cmath>
#include <span>

namespace {

// A size component this close to 0 is 0.
constexpr double kZeroSize = 1e-10;

std::span<const double> Lines(const TDoubleArray& array)
{
    return {array.GetData(), static_cast<size_t>(array.GetCount())};
}

} // namespace

bool CCurObjManipulator_Size::Start(const TPoint3d& direction)
{
    if (!CCurObjManipulator::Start(direction))
        return false;
    CPackageObj* package = m_doc.GetPackage();
    // The enclosure stands for its package: dragging either one resizes the package, and the
    // contents' frames are saved for the steps that follow.
    if (package && (m_node.Get() == package || m_node.Get() == package->GetEnclosure())) {
        m_resizingPackage = true;
        m_package = package;
        TBox3d contents;
        package->GetContentsBox(contents);
        const TPoint3d size = package->GetSize();
        for (int axis = 0; axis < 3; ++axis) {
            // The package may not shrink past its contents. With a size of 10 and contents from 3
            // to 8 the smallest size is 8, or 7 when m_keepContents makes them shift with the size
            // change, as their low end then reaches 0.
            if (!contents.IsValid())
                m_minPackageSize[axis] = 0.0;
            else
                m_minPackageSize[axis] = m_keepContents ? size[axis] - contents.Min(axis) : contents.Max(axis);
        }
        // The current node may be the enclosure, so the package's size replaces the one the base
        // read.
        m_startSize = size;
        package->GetContentsFrames(m_contentsFrames);
    } else {
        m_keepContents = false;
    }
    OpenChange();
    return true;
}

double CCurObjManipulator_Size::SnapFace(int axis, double coordinate) const
{
    if (m_snapToAnchorLines && SnapToNearestLine(Lines(m_otherLines[axis]), 0.0, coordinate, m_snapRadius))
        return coordinate;
    const double step = StepAlong(axis);
    if (step > 0.0 && std::isfinite(step))
        return std::floor(coordinate / step + 0.5) * step;
    return coordinate;
}

void CCurObjManipulator_Size::Drag(const TPoint3d& movement)
{
    if (!m_active)
        return;
    TBox3d box = m_box;
    for (int axis = 0; axis < 3; ++axis) {
        // The limits apply after the snapping, so no snap leads past them, and the opposite face
        // stops the dragged one: a box from 1 to 3 whose upper face is pulled to -2 ends at 1 with
        // size 0.
        if (m_direction[axis] > 0.0) {
            const double face = std::min(SnapFace(axis, m_box.Max(axis) + movement[axis]), m_limits.Max(axis));
            box.Max(axis) = std::max(face, m_box.Min(axis));
        } else if (m_direction[axis] < 0.0) {
            const double face = std::max(SnapFace(axis, m_box.Min(axis) + movement[axis]), m_limits.Min(axis));
            box.Min(axis) = std::min(face, m_box.Max(axis));
        }
    }
    // Sizes are along the node's own axes; the container's axis a carries the local axis map.axis[a].
    TPoint3d size = m_startSize;
    for (int axis = 0; axis < 3; ++axis) {
        const int local = m_frameInContainer.map.axis[axis];
        size[local] += box.Size(axis) - m_box.Size(axis);
        if (std::fabs(size[local]) < kZeroSize)
            size[local] = 0.0;
    }
    if (m_resizingPackage) {
        DragPackage(size);
    } else {
        m_node->SetSize(size.x, size.y, size.z);
        // The frame follows the size the node reports, not the one asked for; if that is still the
        // start size, within the tolerance, the origin must not move.
        const TPoint3d now = m_node->GetSize();
        const double tolerance = m_doc.GetMinObjectSize().value_or(0.0);
        const bool keptOldSize = std::fabs(now.x - m_startSize.x) <= tolerance &&
                                 std::fabs(now.y - m_startSize.y) <= tolerance &&
                                 std::fabs(now.z - m_startSize.z) <= tolerance;
        NodeFrame frame = m_startFrame;
        if (!keptOldSize) {
            // The origin follows so that the faces not dragged stay where they were.
            TBox3d resized;
            // With the start frame, the resized box shows where the faces land if the origin
            // stays. An unturned node from 1 to 3 whose lower face goes to 0 has size 3 and would
            // cover 1 to 4, so it shifts by -1.
            NodeFrame inContainer = m_frameInContainer;
            m_node->GetBox(resized, inContainer);
            TPoint3d shift;
            for (int axis = 0; axis < 3; ++axis)
                if (m_direction[axis] != 0.0)
                    shift[axis] = box.Min(axis) - resized.Min(axis);
            frame.TranslateLocal(m_frameInContainer.map.MapToLocal(shift));
        }
        m_node->SetFrame(frame);
    }
    m_doc.NotifyUpdate(nullptr, kHintMovedResized);
}

void CCurObjManipulator_Size::DragPackage(const TPoint3d& asked)
{
    TPoint3d size;
    for (int axis = 0; axis < 3; ++axis)
        size[axis] = std::max(asked[axis], m_minPackageSize[axis]);
    // Each step starts again from the saved frames; otherwise the shift, which is measured from
    // the start size, would pile up on the earlier ones.
    m_package->SetContentsFrames(m_contentsFrames);
    if (m_keepContents)
        m_package->MoveContents(size - m_startSize);
    m_package->SetSize(size.x, size.y, size.z);
}

void CCurObjManipulator_Size::RestoreStart()
{
    if (m_resizingPackage) {
        m_package->SetContentsFrames(m_contentsFrames);
        m_package->SetSize(m_startSize.x, m_startSize.y, m_startSize.z);
        return;
    }
    m_node->SetSize(m_startSize.x, m_startSize.y, m_startSize.z);
    m_node->SetFrame(m_startFrame);
}

bool CCurObjManipulator_Size::End(bool commit)
{
    if (!m_active)
        return false;
    if (Confirmed(commit)) {
        // The package's grid shifts by the same amount as the contents did, and does so before
        // Finish commits the change.
        if (m_resizingPackage && m_keepContents)
            m_doc.GetGridPipeline().ShiftPackageGrid(m_package->GetSize() - m_startSize);
        return Finish(true);
    }
    RestoreStart();
    return Finish(false);
}
