/*
 * Models a fan as a set of open faces on one grid line, either inside the block or on its side,
 * through which a flow is held. The constructor finds the faces and the cells on each side of them
 * and sets the first velocity. For a fan with a curve, Update then moves the flow towards what the
 * curve gives at the present pressure rise, and Settled tells when the two agree. AddTerms gives
 * the air leaving an inner fan its tangential velocity, while TurnInflow does so for a side fan
 * that blows in.
 */
#include "flowsolver/boundary/Fans.h"

#include "flowsolver/boundary/Openings.h"

#include <algorithm>
#include <cmath>

namespace flowsolver {

// Needs at least one point, with pressures that increase from point to point. A single point means
// a constant flow. With (0, 2), (10, 1) and (20, 0), a rise of 15 gives 0.5; a rise of 30 lies on
// the extended last stretch and gives -1, a reversed flow.
double TFanCurve::FlowAt(double pressureRise) const
{
    if (points.size() == 1)
        return points.front().second;
    // The stretch that holds the rise, or the end stretch beyond which it lies.
    size_t i = 1;
    while (i + 1 < points.size() && pressureRise > points[i].first)
        ++i;
    const auto& [p0, q0] = points[i - 1];
    const auto& [p1, q1] = points[i];
    return q0 + (q1 - q0) * (pressureRise - p0) / (p1 - p0);
}

CFan::CFan(CFlowBoundary& boundary, std::string path, int axis, int line, const TCellRange& range, TFanSpec spec)
    : m_path(std::move(path)), m_spec(std::move(spec)), m_grid(&boundary.Grid()), m_axis(axis), m_boundary(&boundary)
{
    const CBlockGrid& g = boundary.Grid();
    const TArrayShape& cells = g.CellShape();
    if (line == 0)
        m_side = 0;
    else if (line == g.Cells(axis))
        m_side = 1;
    const int b = (axis + 1) % 3, c = (axis + 2) % 3;
    for (int t : {b, c})
        m_centre[t] = 0.5 * (g.Lines(t)[range.first[t]] + g.Lines(t)[range.last[t] + 1]);
    std::vector<TIndex3> openCells; // the air cell beside each open face: the one inside for a duct
    TIndex3 at{0, 0, 0};
    at[axis] = line;
    for (at[c] = range.first[c]; at[c] <= range.last[c]; ++at[c])
        for (at[b] = range.first[b]; at[b] <= range.last[b]; ++at[b]) {
            TIndex3 low = at, high = at;
            low[axis] = line - 1;
            const bool lowAir = line > 0 && !boundary.Blocked(cells.Index(low));
            const bool highAir = line < g.Cells(axis) && !boundary.Blocked(cells.Index(high));
            // A side fan needs air only in the cell inside the block; an inner fan needs it on
            // both sides of the face.
            if (m_side == 0 ? !highAir : m_side == 1 ? !lowAir : !(lowAir && highAir))
                continue;
            // Faces, areas, open cells and the intake and outlet lists all grow in the same order,
            // so one index means the same face in each. MeanPressure and the loop that sets the
            // velocities depend on it.
            m_faces.push_back(g.FaceShape(axis).Index(at));
            m_areas.push_back(g.Width(b, at[b]) * g.Width(c, at[c]));
            m_openArea += m_areas.back();
            // Cells below the line take the air in when the fan blows towards the higher side.
            if (lowAir)
                (m_spec.sense > 0 ? m_intake : m_outlet).push_back(cells.Index(low));
            if (highAir)
                (m_spec.sense > 0 ? m_outlet : m_intake).push_back(cells.Index(high));
            openCells.push_back(m_side == 1 ? low : high);
        }

    switch (m_spec.mode) {
    case TFanSpec::Velocity: m_flow = m_spec.velocity * m_openArea; break;
    case TFanSpec::FlowRate: m_flow = m_spec.flow; break;
    // The free delivery starts the iteration and sets the run's scale of speeds.
    case TFanSpec::Curve: m_flow = m_spec.curve.FlowAt(0.0); break;
    case TFanSpec::Failed:
        // A stopped duct leaves its outside air free to come in or go out.
        if (OnSide())
            for (const TIndex3& cell : openCells) {
                TSideFace& face = boundary.Side(axis, m_side, cell);
                face = TSideFace{};
                face.kind = ESideKind::Opening;
                face.pressure = m_spec.outsidePressure;
            }
        // Leaving here keeps the turned faces and inflow cells empty, so a stopped fan holds no
        // velocity and adds no terms.
        return;
    }
    // Only a fan that blows into the block, from the low side upwards or from the high side
    // downwards, sets the direction of incoming air.
    if (OnSide() && (m_side == 0) == (m_spec.sense > 0))
        m_inflowCells = openCells;
    if (!OnSide())
        FindTurnedFaces(boundary, line, range);
    // The flow is spread evenly over the open area and signed by the sense: 0.02 m3/s over 0.01 m2
    // with sense -1 gives -2 m/s. A fan with no open face gets 0.
    const double velocity = m_openArea > 0.0 ? m_spec.sense * m_flow / m_openArea : 0.0;
    for (size_t i = 0; i < m_faces.size(); ++i) {
        if (OnSide()) {
            TSideFace& face = boundary.Side(axis, m_side, openCells[i]);
            face = TSideFace{};
            face.kind = ESideKind::FixedVelocity;
            face.normalVelocity = velocity;
            if (!m_inflowCells.empty())
                TurnInflow(face, openCells[i]);
        } else {
            TIndex3 face = openCells[i];
            face[axis] = line;
            boundary.HoldInnerFace(axis, face, velocity);
        }
    }
}

void CFan::FindTurnedFaces(const CFlowBoundary& boundary, int line, const TCellRange& range)
{
    const CBlockGrid& g = boundary.Grid();
    const TArrayShape& cells = g.CellShape();
    const int outlet = m_spec.sense > 0 ? line : line - 1, inlet = m_spec.sense > 0 ? line - 1 : line;
    // A cell beside an open face of the fan, on the layer given.
    auto open = [&](TIndex3 at, int layer) {
        at[m_axis] = layer;
        TIndex3 other = at;
        other[m_axis] = layer == outlet ? inlet : outlet;
        return !boundary.Blocked(cells.Index(at)) && !boundary.Blocked(cells.Index(other));
    };
    for (int t : {(m_axis + 1) % 3, (m_axis + 2) % 3}) {
        // The three axes sum to 3, so this is the one that is neither the fan's nor t.
        const int o = 3 - m_axis - t;
        TIndex3 at{0, 0, 0};
        at[m_axis] = outlet;
        // Faces between two of the fan's cells along t: its edges' faces have air of the
        // block's beyond them.
        for (at[o] = range.first[o]; at[o] <= range.last[o]; ++at[o])
            for (at[t] = range.first[t] + 1; at[t] <= range.last[t]; ++at[t]) {
                TIndex3 below = at;
                below[t] = at[t] - 1;
                // A tangential face lies between two cells, and both must sit beside open faces of
                // the fan, so four cells have to be air.
                if (!open(at, outlet) || !open(below, outlet))
                    continue;
                TIndex3 up = at;
                up[m_axis] = inlet;
                // The area belongs to the velocity's own control volume, half of each neighbouring
                // cell along t.
                const double area = 0.5 * (g.Width(t, at[t] - 1) + g.Width(t, at[t])) * g.Width(o, at[o]);
                m_turned.push_back({t, g.FaceShape(t).Index(at), g.FaceShape(t).Index(up), area,
                                    g.Centre(o, at[o]) - m_centre[o]});
            }
    }
}

// The argument across is the offset from the fan's centre along the other in-plane axis. With
// swirl 10, sense 1 and an offset of 0.05 m, the turning part is -0.5 m/s on the first in-plane
// axis and 0.5 m/s on the second.
double CFan::Tangential(int t, double across) const
{
    const bool first = t == (m_axis + 1) % 3;
    // The turning about the blowing direction (sense times the axis): omega x r.
    const double turning = m_spec.swirl * m_spec.sense * (first ? -across : across);
    return Speed() * m_spec.slant[first ? 0 : 1] + turning;
}

void CFan::TurnInflow(TSideFace& face, const TIndex3& cell) const
{
    const int b = (m_axis + 1) % 3, c = (m_axis + 2) % 3;
    const double rb = m_grid->Centre(b, cell[b]) - m_centre[b], rc = m_grid->Centre(c, cell[c]) - m_centre[c];
    face.wallVelocity[b] = Tangential(b, rc);
    face.wallVelocity[c] = Tangential(c, rb);
}

void CFan::AddTerms(const TFlowFields& fields, const TFluid& fluid, TFaceTerms& terms) const
{
    // The air leaving has the fan's tangential velocity whatever it came in with: the momentum
    // that brings the inflow's there.
    const double speed = Speed();
    for (const TTurnedFace& turned : m_turned) {
        // Mass flow times the change in velocity is a force in N. It is added to what the terms
        // already hold, and follows the present upstream velocity, so it has to be taken again as
        // the field changes.
        const double mass = fluid.density * speed * turned.area;
        const double target = Tangential(turned.axis, turned.across);
        terms.source[turned.axis][turned.face] += mass * (target - fields.velocity[turned.axis][turned.upstream]);
    }
}

double CFan::MeanPressure(const TFlowFields& fields, const std::vector<size_t>& cells) const
{
    // Each cell stands for its open face, in the order the faces were taken.
    double sum = 0.0, area = 0.0;
    for (size_t i = 0; i < cells.size() && i < m_areas.size(); ++i) {
        sum += fields.pressure[cells[i]] * m_areas[i];
        area += m_areas[i];
    }
    return area > 0.0 ? sum / area : 0.0;
}

double CFan::PressureRise(const TFlowFields& fields) const
{
    // A side fan has cells on one side only, and the outside pressure stands in for the other.
    // Gauges, when given, replace the intake pressure by their plain average.
    double intake = m_intake.empty() ? m_spec.outsidePressure : MeanPressure(fields, m_intake);
    if (!m_spec.gauges.empty()) {
        intake = 0.0;
        for (const CGauge* gauge : m_spec.gauges)
            intake += gauge->MeanPressure(fields) / static_cast<double>(m_spec.gauges.size());
    }
    const double outlet = m_outlet.empty() ? m_spec.outsidePressure : MeanPressure(fields, m_outlet);
    return outlet - intake;
}

void CFan::Hold(TFlowFields& fields) const
{
    const double velocity = m_openArea > 0.0 ? m_spec.sense * m_flow / m_openArea : 0.0;
    for (size_t face : m_faces)
        fields.velocity[m_axis][face] = velocity;
}

void CFan::Update(TFlowFields& fields, double relaxation)
{
    if (m_spec.mode != TFanSpec::Curve)
        return;
    // Under-relaxed, since the flow and the pressure rise act on each other: a flow of 1.0 with
    // 0.6 on the curve and a relaxation of 0.3 becomes 0.88.
    m_flow += relaxation * (m_spec.curve.FlowAt(PressureRise(fields)) - m_flow);
    Hold(fields);
    for (const TIndex3& cell : m_inflowCells)
        TurnInflow(m_boundary->Side(m_axis, m_side, cell), cell);
}

void CFan::Resume(const TFlowFields& restored, TFlowFields& fields)
{
    if (m_spec.mode != TFanSpec::Curve)
        return;
    // Recovers the flow from the stored face velocities, the reverse of Hold; the sense makes a
    // flow in the blowing direction positive.
    m_flow = 0.0;
    for (size_t i = 0; i < m_faces.size(); ++i)
        m_flow += m_spec.sense * restored.velocity[m_axis][m_faces[i]] * m_areas[i];
    Hold(fields);
    for (const TIndex3& cell : m_inflowCells)
        TurnInflow(m_boundary->Side(m_axis, m_side, cell), cell);
}

bool CFan::Settled(const TFlowFields& fields, double precision) const
{
    if (m_spec.mode != TFanSpec::Curve)
        return true;
    // The tolerance is scaled by the curve's largest flow, not the present one, so it does not
    // shrink to nothing when the fan is nearly stalled.
    double largest = 0.0;
    for (const auto& point : m_spec.curve.points)
        largest = std::max(largest, std::fabs(point.second));
    return std::fabs(m_spec.curve.FlowAt(PressureRise(fields)) - m_flow) <= precision * largest;
}

} // namespace flowsolver
