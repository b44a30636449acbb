/*
 * Runs the block's flow elements once per iteration and words their state for the output. Update
 * rebuilds the shared momentum terms from nothing: the fans first take up their new flow, then
 * fans, resistances, porous volumes and flow sources add their parts, which Terms hands out.
 * Resume and Settled concern the fans alone; flow sources judge their temperatures in their own
 * Settled. Report reads the fields and changes nothing.
 */
#include "flowsolver/boundary/FlowElements.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace flowsolver {

void CFlowElements::Update(TFlowFields& fields, const TFluid& fluid)
{
    // The elements add to what is there, so without this the last iteration's terms would be
    // counted again.
    m_terms.Clear();
    // Fans may change the fields here, so they all move before a term is computed; the elements
    // after them then read the same velocities.
    for (CFan& fan : fans)
        fan.Update(fields, fanRelaxation);
    for (const CFan& fan : fans)
        fan.AddTerms(fields, fluid, m_terms);
    for (const CPlanarResistance& resistance : resistances)
        resistance.AddTerms(fields, fluid, m_terms);
    for (const CPorousVolume& volume : porous)
        volume.AddTerms(fields, fluid, m_terms);
    // These need no fields: they follow from the masses and velocities fixed when the sources were
    // built.
    sources.AddTerms(m_terms);
}

void CFlowElements::WeightConductivities(std::array<std::vector<double>, 3>& conductivity, double airConductivity) const
{
    for (const CPorousVolume& volume : porous)
        volume.WeightConductivities(conductivity, airConductivity);
}

void CFlowElements::Resume(const TFlowFields& restored, TFlowFields& fields)
{
    for (CFan& fan : fans)
        fan.Resume(restored, fields);
}

bool CFlowElements::Settled(const TFlowFields& fields, double precision) const
{
    // True for a block without fans, as all_of is on an empty list.
    return std::all_of(fans.begin(), fans.end(), [&](const CFan& fan) { return fan.Settled(fields, precision); });
}

std::vector<std::string> CFlowElements::Report(const TFlowFields& fields, double precision,
                                               const std::vector<double>* temperatures) const
{
    std::vector<std::string> lines;
    // One buffer serves the lines in turn. snprintf cuts off what does not fit, so a very long
    // path shortens its line and does not overrun the buffer.
    char text[512];
    for (const CFan& fan : fans) {
        const char* what = fan.OnSide() ? "Duct" : "Fan";
        const double rise = fan.PressureRise(fields);
        switch (fan.Spec().mode) {
        case TFanSpec::Failed:
            std::snprintf(text, sizeof text, "%s %s: failed; it drives no air and lets air through", what,
                          fan.Path().c_str());
            break;
        case TFanSpec::Curve: {
            // What the curve asks for at the present rise; it is printed beside the fan's own flow
            // when the two do not agree yet.
            const double curve = fan.Spec().curve.FlowAt(rise);
            if (fan.Settled(fields, precision))
                std::snprintf(text, sizeof text, "%s %s: operating point %.6g m3/s at a pressure rise of %.6g Pa", what,
                              fan.Path().c_str(), fan.Flow(), rise);
            else
                std::snprintf(text, sizeof text,
                              "%s %s: operating point not settled: last flow %.6g m3/s at a pressure rise of %.6g Pa, "
                              "where its curve gives %.6g m3/s",
                              what, fan.Path().c_str(), fan.Flow(), rise, curve);
            break;
        }
        // Fans held at a velocity or a flow rate have no operating point to settle, so their flow
        // is simply stated.
        default:
            std::snprintf(text, sizeof text, "%s %s: %.6g m3/s at a pressure rise of %.6g Pa", what, fan.Path().c_str(),
                          fan.Flow(), rise);
        }
        lines.push_back(text);
    }
    for (const CPlanarResistance& resistance : resistances) {
        // The pressure drop is a mean over the open faces, so it is not asked for when there are
        // none.
        if (resistance.OpenArea() <= 0.0)
            std::snprintf(text, sizeof text,
                          "Resistance %s: no open face (solids or later resistances hold all of its faces); no air "
                          "through it",
                          resistance.Path().c_str());
        else
            std::snprintf(text, sizeof text,
                          "Resistance %s: %.6g m3/s through it, pressure drop %.6g Pa across it (the mean over its "
                          "open faces)",
                          resistance.Path().c_str(), resistance.Flow(fields), resistance.PressureDrop(fields));
        lines.push_back(text);
    }
    for (const CPorousVolume& volume : porous) {
        std::snprintf(text, sizeof text, "Porous volume %s: %.6g m3/s through its middle, pressure drop %.6g Pa%s",
                      volume.Spec().path.c_str(), volume.Flow(fields), volume.PressureDrop(fields),
                      volume.Spec().pinFins ? "; its pin fins' correlation is left out, its law stands" : "");
        lines.push_back(text);
    }
    // Temperatures settle to a hundredth of a kelvin.
    for (const std::string& line : sources.Report(temperatures, 1e-2))
        lines.push_back(line);
    // A gauge without air gets a line too, so that its missing pressure shows in the output.
    for (const CGauge& gauge : gauges) {
        if (gauge.HasAir())
            std::snprintf(text, sizeof text, "Gauge %s: mean pressure %.6g Pa", gauge.Path().c_str(),
                          gauge.MeanPressure(fields));
        else
            std::snprintf(text, sizeof text, "Gauge %s: no air at it, no pressure", gauge.Path().c_str());
        lines.push_back(text);
    }
    return lines;
}

} // namespace flowsolver
