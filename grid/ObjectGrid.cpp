/*
 * Keeps, copies and stores the grid definition of a zone, with the user's lines held as
 * coordinates on three axis objects. StoreUserLines brings the editable lines of a solver grid
 * into the zone's own frame, replacing what the matching axis held. Ownership runs from grid to
 * axis to line through unique pointers, and the pointers back up are plain. Loading depends on
 * that order: axes and lines are read inside their owner's Serialize, which keeps a part only if
 * it names that owner. A damaged archive ends in an exception, which can leave the grid partly
 * read.
 */
#include "grid/ObjectGrid.h"

#include "grid/GridGenSettings.h"
#include "grid/GridPersistentData.h"
#include "grid/SolverGrid.h"

#include "foundation/ArchiveHelpers.h"
#include "model/shapes/CompGeom.h"
#include "model/services/DocFacade.h"
#include "model/tree/GroupObj.h"
#include "model/tree/ObjRefArchive.h"
#include "platform/Archive.h"
#include "platform/Exceptions.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

FX_IMPLEMENT_SERIAL(CObjectGridNode, CObject, VERSIONABLE_SCHEMA | CObjectGridNode::kSchema)
FX_IMPLEMENT_SERIAL(CObjectGridAxis, CObject, VERSIONABLE_SCHEMA | CObjectGridAxis::kSchema)
FX_IMPLEMENT_SERIAL(CObjectGrid, CObjectGridBase, VERSIONABLE_SCHEMA | CObjectGrid::kSchema)

namespace {

// A reference to an object read before takes at most six bytes (WORD 0x7FFF and a DWORD index);
// a new object takes its tag and its fields, always more.
constexpr int64_t kMaxReferenceBytes = 6;

[[noreturn]] void ThrowDamaged(CArchive& ar, const char* what)
{
    AfxThrowArchiveException(CArchiveException::genericException, ar.GetFileName(), QString::fromLatin1(what));
}

// The owner that a grid, an axis or a line names: null or an object this archive has read already.
// A new object in its place would belong to nothing; it is freed and refused.
template <class T>
T* ReadOwnerReference(CArchive& ar, const char* what)
{
    const int64_t before = ar.BytesLeft();
    CObject* object = ar.ReadObject(T::GetThisClass());
    // The bytes taken decide which case was read: up to six is null or a reference, more is a new
    // object.
    if (before - ar.BytesLeft() > kMaxReferenceBytes) {
        delete object;
        ThrowDamaged(ar, what);
    }
    return static_cast<T*>(object);
}

// A part that its owner holds alone: a new object of class T. Null, or a reference to an object
// read before (which another owner holds already), is refused.
template <class T>
std::unique_ptr<T> ReadOwnedPart(CArchive& ar, const char* what)
{
    const int64_t before = ar.BytesLeft();
    CObject* object = ar.ReadObject(T::GetThisClass());
    // Nothing is deleted before this throw: the pointer is null or belongs to another owner, which
    // would be left with a dangling one.
    if (before - ar.BytesLeft() <= kMaxReferenceBytes)
        ThrowDamaged(ar, what);
    return std::unique_ptr<T>(static_cast<T*>(object));
}

} // namespace

// ---- CObjectGridNode ------------------------------------------------------------------------

void CObjectGridNode::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << m_dCoord;
        ar.WriteObject(m_pAxis);
        return;
    }
    CheckArchiveSchema(ar, kSchema);
    ar >> m_dCoord;
    // This runs inside the Serialize of the axis being read, which afterwards compares the axis
    // named here with itself.
    m_pAxis = ReadOwnerReference<CObjectGridAxis>(ar, "a grid line names an axis that is not read before it");
}

// ---- CObjectGridAxis ------------------------------------------------------------------------

CObjectGridAxis::~CObjectGridAxis() = default;

void CObjectGridAxis::AddNode(double coord)
{
    m_nodes.push_back(std::make_unique<CObjectGridNode>(coord, this));
}

void CObjectGridAxis::ShiftNodes(double delta)
{
    // A line has no setter for its coordinate, so each is replaced by a new one at the same index.
    // Pointers taken earlier from GetNode dangle after this.
    for (auto& node : m_nodes)
        node = std::make_unique<CObjectGridNode>(node->GetCoord() + delta, this);
}

void CObjectGridAxis::RemoveAllNodes()
{
    m_nodes.clear();
}

void CObjectGridAxis::CopyFrom(const CObjectGridAxis& other)
{
    // Copying an axis onto itself would clear the source before its coordinates are read.
    if (&other == this)
        return;
    RemoveAllNodes();
    m_nodes.reserve(other.m_nodes.size());
    for (const auto& node : other.m_nodes)
        AddNode(node->GetCoord());
}

void CObjectGridAxis::LoadPersistentNodes(const CGridPersistentNodes& nodes)
{
    RemoveAllNodes();
    m_nodes.reserve(static_cast<size_t>(nodes.m_coords.GetCount()));
    for (double coord : nodes.m_coords)
        AddNode(coord);
}

void CObjectGridAxis::StoreNodes(const CGridNodesArray& array, const NodeFrame& frame, bool automatic)
{
    // Clearing comes before the automatic test, so switching to an automatic grid also drops the
    // lines stored earlier.
    RemoveAllNodes();
    if (automatic)
        return;
    for (int32_t i = 0; i < array.GetCount(); ++i) {
        const CGridNode* node = array.GetNode(i);
        if (!node->IsKind(kGridNodeEditable))
            continue;
        // The line becomes a point in the parent's coordinates, and after the transformation only
        // its component along this axis is kept. The array's axis is a model axis and can differ
        // from m_nAxis when the zone is turned.
        TPoint3d point;
        point[array.GetAxis()] = node->m_dCoord;
        AddNode(frame.ParentToLocal(point)[m_nAxis]);
    }
}

void CObjectGridAxis::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << m_nAxis;
        ar.WriteObject(m_pGrid);
        ar << static_cast<int32_t>(m_nodes.size());
        for (const auto& node : m_nodes)
            ar.WriteObject(node.get());
        return;
    }
    CheckArchiveSchema(ar, kSchema);
    int32_t axis = 0;
    ar >> axis;
    // The number is checked in a local variable, so that m_nAxis does not take a value outside
    // 0-2.
    if (axis < 0 || axis > 2)
        ThrowDamaged(ar, "a grid axis numbered outside 0-2");
    m_nAxis = axis;
    m_pGrid = ReadOwnerReference<CObjectGrid>(ar, "a grid axis names a grid that is not read before it");
    RemoveAllNodes();
    int32_t count = 0;
    ar >> count;
    ar.CheckCount(count, sizeof(uint16_t)); // every line takes at least its tag
    // The cap keeps a large count from claiming its memory before the lines have been read; beyond
    // it the vector grows as they arrive.
    m_nodes.reserve(static_cast<size_t>(std::min(count, CArchive::kReserveCap)));
    for (int32_t i = 0; i < count; ++i) {
        std::unique_ptr<CObjectGridNode> node =
            ReadOwnedPart<CObjectGridNode>(ar, "a grid line is missing or named twice");
        // A line naming another axis would keep a back pointer that does not match its owner. The
        // unique pointer frees it when the exception leaves this scope.
        if (node->GetAxis() != this)
            ThrowDamaged(ar, "a grid line names another axis");
        m_nodes.push_back(std::move(node));
    }
}

// ---- CObjectGrid ----------------------------------------------------------------------------

CObjectGrid::CObjectGrid()
{
    // The axes exist from here on, so the other methods use them without a null test; Serialize
    // replaces one only after its successor has been read and checked.
    for (int32_t axis = 0; axis < 3; ++axis)
        m_axes[axis] = std::make_unique<CObjectGridAxis>(this, axis);
    m_box.SetZero();
}

CObjectGrid::CObjectGrid(bool sharing) : CObjectGrid()
{
    // InitForGroup does not use its group argument, so null will do.
    InitForGroup(nullptr, sharing ? 1 : 0);
}

CObjectGrid::~CObjectGrid() = default;

void CObjectGrid::InitForGroup(CGroupObj*, int32_t kind)
{
    // The group takes the grid over (and becomes its owner) once it is made.
    m_pSettings = fx::MakeRef<CGridGenSettings>(kind == CGridGenSettings::kZoneSharing);
    double size = kNewSizeWithoutPackage;
    const CDocFacade* doc = CDocFacade::GetActive();
    if (const CGroupObj* package = doc ? doc->GetPackageRoot() : nullptr) {
        // The smallest dimension counts by its length, whatever its sign: a package of 2 by 3 by 4
        // gives a size of 0.2 on all three axes.
        const TPoint3d extent = package->GetSize();
        size = kNewSizeShare * std::min({std::fabs(extent.x), std::fabs(extent.y), std::fabs(extent.z)});
    }
    m_size = {size, size, size};
}

CObjectGridBase* CObjectGrid::CloneForGroup(CGroupObj*) const
{
    // The caller owns the copy. Its box stays zero, as CopyFrom leaves the box out.
    auto* copy = new CObjectGrid;
    copy->CopyFrom(*this);
    return copy;
}

void CObjectGrid::SetSize(double x, double y, double z)
{
    const double tolerance = GetLengthTolerance();
    // Sizes below the tolerance are raised to it without notice; a caller that wants to refuse
    // them asks IsSizeValid first.
    m_size = {std::max(x, tolerance), std::max(y, tolerance), std::max(z, tolerance)};
}

bool CObjectGrid::IsSizeValid(double x, double y, double z) const
{
    return std::min({x, y, z}) >= GetLengthTolerance();
}

bool CObjectGrid::IsHtcZone() const
{
    return m_pSettings && m_pSettings->m_nZoneKind == CGridGenSettings::kZoneSharing;
}

void CObjectGrid::CopyFrom(const CObjectGrid& other)
{
    if (&other == this)
        return;
    for (int axis = 0; axis < 3; ++axis)
        m_axes[axis]->CopyFrom(*other.m_axes[axis]);
    if (!other.m_pSettings) {
        m_pSettings.Reset();
    } else {
        // The values are copied into this grid's own settings object, so the two grids can be
        // changed apart afterwards. An object already here is overwritten in place, and any other
        // holder of a reference to it sees the new values.
        if (!m_pSettings)
            m_pSettings = fx::MakeRef<CGridGenSettings>();
        m_pSettings->CopyValuesFrom(*other.m_pSettings);
    }
    m_size = other.m_size;
}

void CObjectGrid::StoreUserLines(const CSolverGrid& grid)
{
    const NodeFrame& frame = grid.GetZoneFrame();
    for (int axis = 0; axis < 3; ++axis) {
        // The map gives the zone axis that lies along each model axis. Where it gives none,
        // nothing is stored, and a zone axis that no model axis reaches keeps its earlier lines.
        const int local = frame.map.axis[axis];
        if (local >= 0 && local < 3)
            m_axes[local]->StoreNodes(grid.GetAxis(axis), frame, grid.IsAutomatic());
    }
}

void CObjectGrid::SetSettings(CGridGenSettings* settings)
{
    m_pSettings.Store(settings);
}

void CObjectGrid::SetBox(double xmin, double ymin, double zmin, double xmax, double ymax, double zmax)
{
    m_box = {xmin, ymin, zmin, xmax, ymax, zmax};
}

void CObjectGrid::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar.WriteObject(GetOwnerGroup());
        WriteBox3d(ar, m_box);
        for (const auto& axis : m_axes)
            ar.WriteObject(axis.get());
        fx::WriteObjRef(ar, m_pSettings);
        WritePoint3d(ar, m_size);
        return;
    }
    CheckArchiveSchema(ar, kSchema);
    // The group adopts its grid once the grid is read; the stored owner only has to be a group
    // read before.
    ReadOwnerReference<CGroupObj>(ar, "an object grid names a group that is not read before it");
    ReadBox3d(ar, m_box);
    for (int32_t number = 0; number < 3; ++number) {
        std::unique_ptr<CObjectGridAxis> axis =
            ReadOwnedPart<CObjectGridAxis>(ar, "an object grid axis is missing or named twice");
        // The axes must come in the order 0, 1, 2, since they are placed by position: a sequence
        // 0, 2, 1 is refused at its second axis.
        if (axis->GetGrid() != this || axis->GetAxisNumber() != number)
            ThrowDamaged(ar, "an object grid axis belongs elsewhere");
        m_axes[number] = std::move(axis);
    }
    fx::ReadObjRef(ar, m_pSettings);
    ReadPoint3d(ar, m_size);
}

CObjectGrid* ReadObjectGrid(CArchive& ar)
{
    return ReadObjectOf<CObjectGrid>(ar);
}

void CObjectGrid::ShiftUserLines(const TPoint3d& delta)
{
    // An axis without a shift is left alone, so its line objects and pointers to them stay valid.
    for (int axis = 0; axis < 3; ++axis)
        if (delta[axis] != 0.0)
            m_axes[axis]->ShiftNodes(delta[axis]);
}
