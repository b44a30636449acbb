// Fans inside the block and ventilation ducts on its sides. A fan moves air through its open
// faces (air on both sides; a duct's one cell) at a velocity, a flow rate, or the operating point
// of its curve of flow over static pressure rise. The operating point is found as the run goes:
// each iteration the flow moves by the fan's under-relaxation factor towards what the curve gives
// at the pressure rise across it (from its intake to its outlet, the intake's pressure read at its
// gauges when it names any, a duct's outside at its gauge pressure). A failed fan drives nothing
// and lets air through.
#pragma once

#include "flowsolver/boundary/FaceTerms.h"
#include "flowsolver/boundary/FlowBoundary.h"
#include "flowsolver/boundary/Gauges.h"
#include "flowsolver/discretisation/FlowControls.h"
#include "flowsolver/core/FlowFields.h"

#include <array>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace flowsolver {

// Flow (m3/s) over static pressure rise (Pa): pressures strictly rising; linear between the
// points and on along the end stretches beyond them.
struct TFanCurve
{
    std::vector<std::pair<double, double>> points; // (dp, Q)
    double FlowAt(double pressureRise) const;
};

struct TFanSpec
{
    enum EMode { Velocity, FlowRate, Curve, Failed };
    EMode mode = FlowRate;
    double velocity = 0.0; // m/s, Velocity
    double flow = 0.0;     // m3/s, FlowRate
    TFanCurve curve;
    int sense = 1;                // +1 blowing towards the axis's higher side
    // The tangential velocity of the air blown, per m/s through the fan, along the plane's two
    // other axes ((axis + 1) % 3, (axis + 2) % 3); and its turning (rad/s) about the direction it
    // blows in, positive counter-clockwise seen from downstream.
    std::array<double, 2> slant{0.0, 0.0};
    double swirl = 0.0;
    double outsidePressure = 0.0; // Pa: a duct's gauge pressure
    std::vector<const CGauge*> gauges;
};

class CFan
{
public:
    // The fan's faces on grid line `line` normal to the axis over the range's tangential cells;
    // on the block's side it is a duct. Call before the boundary is finished; the gauges must
    // outlive the fan.
    CFan(CFlowBoundary& boundary, std::string path, int axis, int line, const TCellRange& range, TFanSpec spec);

    const std::string& Path() const { return m_path; }
    const TFanSpec& Spec() const { return m_spec; }
    bool OnSide() const { return m_side >= 0; }
    double OpenArea() const { return m_openArea; }

    // A curve's fan moves its flow towards the curve by the factor and holds its faces there; a
    // duct that blows in gives its inflow the tangential velocity.
    void Update(TFlowFields& fields, double relaxation);
    // A curve's fan takes up the flow through its faces in fields read back for a restart and
    // holds it in the run's fields.
    void Resume(const TFlowFields& restored, TFlowFields& fields);
    // A fan inside the block: the tangential momentum it gives the air downstream.
    void AddTerms(const TFlowFields& fields, const TFluid& fluid, TFaceTerms& terms) const;
    // m3/s in the sense the fan blows, and the static pressure rise across it (Pa).
    double Flow() const { return m_flow; }
    double PressureRise(const TFlowFields& fields) const;
    // Whether the flow agrees with what the curve gives at the current rise, within the
    // precision of the curve's largest flow; a fan without a curve always has.
    bool Settled(const TFlowFields& fields, double precision) const;

private:
    // The tangential velocity of the blown air along axis t of the plane, at `across` from the
    // centre along the plane's other axis.
    double Tangential(int t, double across) const;
    void FindTurnedFaces(const CFlowBoundary& boundary, int line, const TCellRange& range);
    void TurnInflow(TSideFace& face, const TIndex3& cell) const;
    double Speed() const { return m_openArea > 0.0 ? std::fabs(m_flow) / m_openArea : 0.0; }
    double MeanPressure(const TFlowFields& fields, const std::vector<size_t>& cells) const;
    void Hold(TFlowFields& fields) const;

    std::string m_path;
    TFanSpec m_spec;
    const CBlockGrid* m_grid;
    int m_axis;
    int m_side = -1; // 0 or 1 for a duct
    std::vector<size_t> m_faces, m_intake, m_outlet; // open faces; the cells on each side of them
    std::vector<double> m_areas;
    double m_openArea = 0.0;
    double m_flow = 0.0;
    std::array<double, 3> m_centre{0, 0, 0}; // of the fan's plane
    CFlowBoundary* m_boundary;
    std::vector<TIndex3> m_inflowCells; // a duct blowing in: the cells inside its open faces
    // A fan inside: the velocity faces of the first cells downstream across the plane, with the
    // same face upstream and the fan's area under each.
    struct TTurnedFace
    {
        int axis;
        size_t face, upstream;
        double area;
        double across; // the face's place from the centre along the plane's other axis
    };
    std::vector<TTurnedFace> m_turned;
};

} // namespace flowsolver
