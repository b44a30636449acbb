/*
 * Works out marker geometry as plain data without issuing a drawing call. Property pointers are
 * downcast to the type a mark needs, and a mismatch gives an empty list or default marks. Sizes
 * scale with the root extent, the object or the zoom. CurrentAxesRadius feeds CurrentAxesOf, where
 * its 0 means no arrows.
 */
#include "views/3DMarks.h"

#include "model/kinds/ObjKinds.h"
#include "model/kinds/Props_CTR.h"
#include "model/kinds/Props_FANx.h"
#include "model/kinds/Props_FSR.h"
#include "views/DrawList.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace {

int SignOf(double v)
{
    return v > 0 ? 1 : (v < 0 ? -1 : 0);
}

TPoint3d Axis(int a, double length = 1)
{
    TPoint3d p;
    p[a] = length;
    return p;
}

} // namespace

T3DArrow MakeFlowArrow(const TPoint3d& point, bool reversed, double length, const TPoint3d& direction)
{
    TPoint3d unit = direction;
    const double n = unit.Length();
    // A zero, NaN or infinite length can't be normalised, so the arrow falls back to +z.
    unit = n > 0 && std::isfinite(n) ? unit * (1 / n) : TPoint3d{0, 0, 1};
    T3DArrow arrow;
    arrow.shaft = length;
    arrow.headHalfBase = 0.3 * length;
    arrow.headHeight = length;
    // Shaft plus head is 2 * length, so a reversed arrow starts that far out and its tip lands on
    // the point. With length 1 along +z from the origin, it runs from z = 2 back to 0.
    arrow.from = reversed ? point + unit * (2 * length) : point;
    arrow.direction = reversed ? unit * -1 : unit;
    return arrow;
}

std::vector<T3DArrow> FlowArrowsOf(int32_t kind, const CModelProps* props, const TPoint3d& s, double rootExtent)
{
    std::vector<T3DArrow> arrows;
    if (kind == kKindCLP)
    {
        const auto* pipe = dynamic_cast<const CProps_CLP*>(props);
        if (!pipe)
            return arrows;
        const double d = 0.02 * rootExtent;
        const auto up = [d](double z) {
            T3DArrow a;
            a.from = {0, 0, z};
            a.shaft = d;
            a.headHalfBase = d / 2;
            a.headHeight = 2 * d;
            return a;
        };
        // The arrow is 3d long (shaft d, head 2d), so starting at -3d puts its tip on the bottom
        // face. A root extent of 100 gives d = 2 and a run from -6 to 0.
        if (pipe->IsInletGiven())
            arrows.push_back(up(-3 * d));
        if (pipe->IsOutletGiven())
            arrows.push_back(up(s.z));
        for (T3DArrow& a : arrows)
            a.from.x = s.x / 2, a.from.y = s.y / 2;
    }
    else if (kind == kKindPVR)
    {
        const int axis = MainFlowAxisOf(props);
        // A negative axis means no main flow direction, and it must not reach the indexing below.
        if (axis < 0)
            return arrows;
        const double L = 0.008 * rootExtent;
        // Each arrow is 2L long: one leaves the far face, the other ends at 0 on the near face.
        for (double at : {s[axis], -2 * L})
        {
            T3DArrow a;
            a.from = {s.x / 2, s.y / 2, s.z / 2};
            a.from[axis] = at;
            a.direction = Axis(axis);
            a.shaft = L;
            a.headHalfBase = 0.3 * L;
            a.headHeight = L;
            arrows.push_back(a);
        }
    }
    else if (kind == kKindFSR)
    {
        const auto* source = dynamic_cast<const CProps_FSR*>(props);
        const int sign = FlowSignOf(props, kKindFSR);
        if (source && sign != 0)
            arrows.push_back(MakeFlowArrow({s.x / 2, s.y / 2, 0}, sign < 0, 0.008 * rootExtent, source->GetFlowDirection()));
    }
    return arrows;
}

TFanMarks FanMarksOf(const CModelProps* props, int flowSign)
{
    TFanMarks marks;
    const auto* fan = dynamic_cast<const CProps_FANx*>(props);
    if (!fan)
        return marks;
    // A flowSign of -1 turns the flow round and 0 leaves a zero vector. Flow and sense are filled
    // in for a failed fan too, so the user of the marks must check failed.
    marks.flow = fan->GetFlowDirection() * flowSign;
    marks.sense = SignOf(fan->GetSwirl());
    marks.failed = fan->IsFailed();
    return marks;
}

std::array<TMarkLine, 4> FailedFanCross(const TPoint3d& size)
{
    const double h = std::min(size.x, size.y);
    // The z offset follows the shorter side, not size.z. A 100 by 50 fan gets its diagonals at z =
    // 1 and z = -1.
    const auto p = [&](double x, double y, double z) { return TPoint3d{x * size.x, y * size.y, z * h}; };
    return {{{p(0.242, 0.131, 0.02), p(0.758, 0.869, 0.02)},
             {p(0.242, 0.869, 0.02), p(0.758, 0.131, 0.02)},
             {p(0.242, 0.131, -0.02), p(0.758, 0.869, -0.02)},
             {p(0.242, 0.869, -0.02), p(0.758, 0.131, -0.02)}}};
}

double CurrentAxesRadius(double extent, double modelSize, int viewportHeight, double zoom)
{
    // The negated comparisons also reject a NaN zoom.
    if (!(zoom <= 10) || !(zoom >= 1e-6))
        return 0;
    const double f = viewportHeight != 0 ? viewportHeight / 400.0 : 1;
    // An extent of 100 in an 800 pixel high viewport gives f = 2 and a = 1, so zoom 1 yields r =
    // 0.95.
    double a = extent / 50 / f;
    if (!(a >= FLT_MIN))
        a = modelSize / 50 / f;
    const double r = a * zoom * 0.95;
    return r > 0 && std::isfinite(r) ? r : 0;
}

std::vector<TAxisArrow> CurrentAxesOf(const NodeFrame& frame, const TBox3d& rootBox, double r)
{
    // Colours go by local axis, red, green and blue for x, y and z, whichever root axis each lies
    // on.
    static constexpr uint32_t kColours[3] = {0x191980, 0x198019, 0x801919};
    std::vector<TAxisArrow> arrows;
    if (!(r > 0) || !std::isfinite(r))
        return arrows;
    const double L = 5 * r;
    const TPoint3d& o = frame.translation;
    for (int local = 0; local < 3; ++local)
    {
        const int n = frame.GetLocalAxis(local);
        if (n < 0)
            continue;
        TAxisArrow arrow;
        arrow.rootAxis = n;
        arrow.colour = kColours[local];
        // The arrow points towards the chosen bound. With a root range of 0 to 10, origin 4 and a
        // negative sign, the bound is 0 and the direction -1; r = 0.4 then gives a shaft from 4 to
        // 2.5 and a head from 2.5 to 2.
        const double bound = frame.map.sign[n] > 0 ? rootBox.Max(n) : rootBox.Min(n);
        arrow.direction = bound < o[n] ? -1 : 1;
        const auto span = [&](double from, double to, double half) {
            TBox3d box = TBox3d::FromPoints(o - TPoint3d{half, half, half}, o + TPoint3d{half, half, half});
            const double a = o[n] + arrow.direction * from, b = o[n] + arrow.direction * to;
            // Sorting the ends keeps Min below Max when the direction is -1.
            box.Min(n) = std::min(a, b);
            box.Max(n) = std::max(a, b);
            return box;
        };
        arrow.shaft = span(0, 0.75 * L, r / 2);
        arrow.head = span(0.75 * L, L, r);
        arrows.push_back(arrow);
    }
    return arrows;
}

bool ComputeLabelScale(const TPoint3d& size, int characters, float advance, float height, double& scale)
{
    // Metrics that are not positive would make the scale infinite or NaN.
    if (characters <= 0 || !(advance > 0) || !(height > 0))
        return false;
    // A width of 12 over 6 characters of advance 0.5 gives 4; a height of 2 over a text height of
    // 1 then lowers it to 2.
    double a = std::fabs(size.x) / (characters * static_cast<double>(advance));
    if (size.z != 0)
        a = std::min(a, std::fabs(size.z) / height);
    if (!(a > 0) || !std::isfinite(a))
        return false;
    scale = a;
    return true;
}
