/*
 * Checks, places, compares and stores the openings of a unit's body. Reading accepts both record
 * forms; CanBuild and GetPlacement then tell whether and where an opening can become a plate.
 * Lists are compared exactly and in order, so the same openings in another order count as
 * different.
 */
#include "datacentre/Flow.h"

#include "platform/Archive.h"

#include <algorithm>
#include <cmath>

namespace {

// An int32 face and four doubles, 4 + 32.
constexpr int32_t kOldestRecordBytes = 36;

} // namespace

bool CFlow::CanBuild() const
{
    // NaN already fails the comparisons of IsValid, but infinity passes them, hence the finite
    // tests.
    return Face >= 0 && Face < kFaceCount && IsValid() && std::isfinite(Offset1) && std::isfinite(Offset2) &&
           std::isfinite(Size1) && std::isfinite(Size2);
}

bool CFlow::IsDifferent(const CFlow& other) const
{
    return Face != other.Face || Direction != other.Direction || Offset1 != other.Offset1 ||
           Offset2 != other.Offset2 || Size1 != other.Size1 || Size2 != other.Size2 || Angle != other.Angle;
}

bool CFlow::GetPlacement(double width, double height, double depth, TPoint3d& size, TPoint3d& origin, int32_t& axis,
                         int32_t& turns) const
{
    // Where the turn runs the plate backwards, the corner starts at the far end: on face 1 with
    // Offset1 0.5 and Size1 0.3 it sits at z = 0.8 and the plate covers 0.8 down to 0.5.
    size = {Size1, Size2, 0.001};
    switch (Face) {
    case 0: origin = {0, Offset2, Offset1}, axis = 1, turns = 3; break;
    case 1: origin = {width, Offset2, Offset1 + Size1}, axis = 1, turns = 1; break;
    case 2: origin = {Offset1, 0, Offset2}, axis = 0, turns = 1; break;
    case 3: origin = {Offset1, height, Offset2 + Size2}, axis = 0, turns = 3; break;
    case 4: origin = {Offset1 + Size1, Offset2, 0}, axis = 1, turns = 2; break;
    case 5: origin = {Offset1, Offset2, depth}, axis = -1, turns = 0; break;
    default: return false;
    }
    return true;
}

void CFlow::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << kRecordVersion << Face << Offset1 << Offset2 << Size1 << Size2 << Angle << Direction;
        return;
    }
    int32_t first = 0;
    ar >> first;
    // Up to 10 the first word is a face, and no angle or direction follows the sizes; from 11 on
    // it is a version and the face comes next.
    if (first <= kOldestLastFace) {
        Face = first;
        ar.ReadValues(Offset1, Offset2, Size1, Size2);
        Angle = 0.0;
        Direction = kInlet;
        return;
    }
    ar.ReadValues(Face, Offset1, Offset2, Size1, Size2, Angle, Direction);
}

void ReadFlowArray(CArchive& ar, CFlowArray& list)
{
    int32_t count = 0;
    ar >> count;
    // The count is checked before it sizes the reserve and the loop.
    ar.CheckCount(count, kOldestRecordBytes);
    list.reserve(list.size() + static_cast<size_t>(std::min(count, CArchive::kReserveCap)));
    for (int32_t i = 0; i < count; ++i) {
        CFlow flow;
        flow.Serialize(ar);
        list.push_back(flow);
    }
}

void WriteFlowArray(CArchive& ar, const CFlowArray& list)
{
    ar << static_cast<int32_t>(list.size());
    for (const CFlow& flow : list)
        const_cast<CFlow&>(flow).Serialize(ar);
}

bool FlowArraysDiffer(const CFlowArray& a, const CFlowArray& b)
{
    if (a.size() != b.size())
        return true;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].IsDifferent(b[i]))
            return true;
    return false;
}

int32_t CountBuildable(const CFlowArray& list)
{
    return static_cast<int32_t>(std::count_if(list.begin(), list.end(), [](const CFlow& f) { return f.CanBuild(); }));
}
