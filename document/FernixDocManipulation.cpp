// The document's side of the views' drags: which manipulator a drag gets, and the jump from a
// closely-spaced-lines finding to its grid line.
#include "document/FernixDoc.h"

#include "document/DocEditScope.h"
#include "document/DocHistory.h"
#include "document/DocManipulator.h"
#include "document/DocViewState.h"
#include "document/GridEditing.h"
#include "document/ObjectServices.h"
#include "model/tree/GroupObj.h"
#include "model/tree/NodeTree.h"

#include <cmath>

namespace {

constexpr uint32_t kNodeNotDraggable = 0x400;

// Null means the mode and drag type do not go together, such as a grid line drag in package mode,
// and BeginManipulation then refuses the drag.
std::unique_ptr<CDocManipulator> MakeManipulator(CFernixDoc& doc, int32_t mode, int32_t type)
{
    // kManipulateSizeAny counts as a size drag in package mode only; in components mode it matches
    // no case below and ends in null.
    const bool sizeType = type == CFernixDoc::kManipulateSize || (mode == CFernixDoc::kModePackage &&
                                                                  type == CFernixDoc::kManipulateSizeAny);
    if ((mode == CFernixDoc::kModePackage || mode == CFernixDoc::kModeComponents) &&
        type == CFernixDoc::kManipulateMove)
        return std::make_unique<CCurObjManipulator_Pos>(doc);
    if ((mode == CFernixDoc::kModePackage || mode == CFernixDoc::kModeComponents) && sizeType)
        return std::make_unique<CCurObjManipulator_Size>(doc);
    if (mode == CFernixDoc::kModeGrid && type == CFernixDoc::kManipulateGridLine)
        return std::make_unique<CGridLineManipulator>(doc);
    return nullptr;
}

} // namespace

// The document keeps ownership: the returned pointer is for use during the drag and is destroyed
// by EndManipulation.
CDocManipulator* CFernixDoc::BeginManipulation(int32_t type, const TPoint3d& direction, double viewSize,
                                               bool keepContents)
{
    if (m_manipulator)
        return nullptr; // one drag at a time: the running one owns the open change
    std::unique_ptr<CDocManipulator> manipulator = MakeManipulator(*this, m_mode, type);
    if (!manipulator)
        return nullptr;
    manipulator->SetViewSize(viewSize);
    if (auto* size = dynamic_cast<CCurObjManipulator_Size*>(manipulator.get()))
        size->SetKeepContents(keepContents);
    // The manipulator is still a local here, so a refused start destroys it and leaves the
    // document's drag state as it was.
    if (!manipulator->Start(direction))
        return nullptr;
    // While this is set, OnIdle does not autosave.
    m_manipulating = true;
    m_manipulator = std::move(manipulator);
    return m_manipulator.get();
}

bool CFernixDoc::EndManipulation(CDocManipulator* manipulator, bool commit)
{
    // A null or stale pointer ends nothing, and a drag that is running goes on.
    if (!manipulator || manipulator != m_manipulator.get())
        return false;
    m_manipulating = false;
    const bool kept = m_manipulator->End(commit);
    m_manipulator.reset();
    return kept;
}

bool CFernixDoc::CanDragNode(const CNodeObj* node) const
{
    // A node without a parent, such as the root of a tree, cannot be dragged.
    return node && node->GetParent() && !node->HasFlags(kNodeNotDraggable);
}

void CFernixDoc::ShowGridLine(int32_t axis, double coordinate, const QString& path)
{
    // SetMode comes last because it has effects: bad input must not switch the mode, and entering
    // grid mode fails when the model has conflicts.
    if (axis < 0 || axis > 2 || !std::isfinite(coordinate) || !SetMode(kModeGrid))
        return;
    GetViewState().SetGridDisplayMode(0);
    if (CGroupObj* container = GetCurrentContainer())
        if (CNodeObj* node = FindNodeByPath(container, path))
            SetCurrentNode(node, true, false, true);
    if (!m_gridEditing)
        return;
    TPoint3d point;
    point[axis] = coordinate;
    int32_t hitAxis = -1;
    int32_t index = -1;
    if (m_gridEditing->HitTestLine(axis, point, hitAxis, index))
        m_gridEditing->SelectLine(hitAxis, index);
}

std::optional<TDocRoomLevels> CFernixDoc::GetRoomLevels() const
{
    // Without the services or the room settings the result is empty, and GetUsableTileSize falls
    // back to the default tile size.
    const IDocObjectServices* services = TDocObjectServicesSlot::Get();
    if (!services || !m_roomSettings)
        return std::nullopt;
    return services->GetRoomLevels(*m_roomSettings);
}

// Returns 0.0 when no tile size can be used.
double CFernixDoc::GetUsableTileSize() const
{
    const std::optional<TDocRoomLevels> room = GetRoomLevels();
    const double tile = room ? room->tileSize : CDocHistory::kDefaultTileSize;
    // The negated comparison also catches NaN, which tile <= 0.0 would let through.
    if (!(tile > 0.0) || !std::isfinite(tile))
        return 0.0;
    // Size over tile is the number of tiles along a side: 12 long with 0.5 tiles gives 24. Only x
    // and z count, and without a package no limit applies.
    if (const CGroupObj* package = GetPackageRoot()) {
        const TPoint3d size = package->GetSize();
        // A tile that small would make the tile grid's lines without end.
        if (std::fabs(size.x) / tile > kMaxTileLines || std::fabs(size.z) / tile > kMaxTileLines)
            return 0.0;
    }
    return tile;
}
