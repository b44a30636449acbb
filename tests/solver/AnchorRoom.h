// The data-centre-like room of the flow solver's yardsticks, made in a FernixDC document as a user
// makes it: a 6 x 3 x 4 m room (y up) with adiabatic walls, a 1 x 1 m floor duct blowing 1 m/s at
// 290 K, a 1 x 1 m ceiling opening, and a rack 0.6 x 2 x 1 m as a porous volume resisting the flow
// across its depth (z) and dissipating 5 kW, on a uniform grid of the user's lines.
#pragma once

#include "document/FernixDoc.h"
#include "document/GlobalSettings.h"
#include "document/SolverSettings.h"
#include "document/TreeBuilders.h"
#include "grid/GridGenSettings.h"
#include "grid/ObjectGrid.h"
#include "model/kinds/PieceLinearFunc.h"
#include "model/kinds/Props_EOP.h"
#include "model/kinds/Props_EWP.h"
#include "model/kinds/Props_FANx.h"
#include "model/kinds/Props_HSx.h"
#include "model/kinds/Props_PVR.h"
#include "model/tree/ContainerObj.h"
#include "model/tree/EnclosureObj.h"
#include "model/tree/PackageObj.h"
#include "solver/SolverTestSupport.h"

#include <QtCore/QString>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace fxtest {

struct TAnchorRoom
{
    static constexpr double kPower = 5000.0;        // W in the rack
    static constexpr double kSupplyT = 290.0;       // K
    static constexpr double kSupplySpeed = 1.0;     // m/s through the 1 m2 tile
    static constexpr double kLevelT = 295.0;        // K: reference, start and opening inflow
    static constexpr double kDensity = 1.2;         // kg/m3 at the level
    static constexpr double kExpansion = 3.33e-3;   // 1/K
    static constexpr double kHeatCapacity = 1007.0; // J/(kg K)
    static constexpr double kViscosity = 1.8e-5;    // Pa s: 1.5e-5 m2/s at the level
    // The rack's package box.
    static constexpr TPoint3d kRackAt{2.7, 0.0, 2.0};
    static constexpr TPoint3d kRackSize{0.6, 2.0, 1.0};

    std::array<int, 3> cells{60, 30, 40};
    bool turbulent = false; // k-epsilon with wall functions, else laminar
    bool secondOrder = false; // momentum and temperature by the bounded second-order scheme, else hybrid
    int iterations = 500;
    double precision = 1e-3;
    int threads = 1;
    std::vector<TPoint3d> probes; // package positions of monitor probes
};

// The rack's pressure drop along its depth per metre (Pa/m) at v m/s: Darcy-Forchheimer with a
// permeability of 1e-5 m2 and an inertial coefficient of 2 per metre.
inline double AnchorRackDropPerMetre(double v)
{
    return TAnchorRoom::kViscosity * 1e5 * v + 0.5 * TAnchorRoom::kDensity * 2.0 * v * v;
}

// A rectangle on a room side covering the package box from `low` to `high` (flat along the side's
// axis), placed in the side's own axes.
inline CCompObj* AddOnSide(CESideObj* side, int32_t kind, const char* name, const TPoint3d& low, const TPoint3d& high)
{
    const TPoint3d a = side->GetFrame().ParentToLocal(low), b = side->GetFrame().ParentToLocal(high);
    const TPoint3d at{std::min(a.x, b.x), std::min(a.y, b.y), 0.0};
    return AddComp(side, kind, name, at, {std::fabs(a.x - b.x), std::fabs(a.y - b.y), 0.0});
}

// Builds the room into a new document (InitNewDocument done, nothing in the room yet).
inline void BuildAnchorRoom(CFernixDoc& doc, const TAnchorRoom& room)
{
    CPackageObj* package = doc.GetPackage();
    package->SetSize(6.0, 3.0, 4.0);
    CEnclosureObj* enclosure = package->GetEnclosure();

    CGlobalSettings& g = *doc.GetGlobalSettings();
    g.m_bFlow = 1;
    g.m_bHeatTransfer = 1;
    g.m_bRadiation = 0;
    g.m_bTurbulent = room.turbulent ? 1 : 0;
    g.m_nTurbulenceModel = CGlobalSettings::kTurbEddyWallFunctions;
    g.m_dTurbulentPrandtl = 0.85;
    g.m_gravity = {0.0, -9.81, 0.0};
    g.m_dRefTemperature = TAnchorRoom::kLevelT;
    // Air of constant heat capacity whose density falls linearly with temperature.
    g.m_nMediumKind = CGlobalSettings::kMediumLiquid;
    g.m_dLiquidHeatCapacity = TAnchorRoom::kHeatCapacity;
    g.m_dGasHeatCapacity = TAnchorRoom::kHeatCapacity;
    g.m_dFluidConductivity = 0.0263;
    g.m_viscosity.SetValue(TAnchorRoom::kViscosity);
    auto density = [](double t) { return TAnchorRoom::kDensity * (1.0 - TAnchorRoom::kExpansion * (t - TAnchorRoom::kLevelT)); };
    g.m_density.SetValue(TAnchorRoom::kDensity);
    g.m_density.SetFunction(new CPieceLinearFunc({{250.0, density(250.0)}, {350.0, density(350.0)}}));
    g.m_density.UseFunction(true);

    for (int axis = 0; axis < 3; ++axis)
        for (int side = 0; side < 2; ++side) {
            auto* wall = dynamic_cast<CProps_EWP*>(enclosure->GetSide(axis, side)->GetBoundaryComponent()->GetProps());
            wall->SetPatchType(CProps_EWP::kSpecifiedHeatFlux);
            wall->GetHeatFlux().SetValue(0.0);
        }

    // The tile: a floor duct blowing supply air up into the room at a fixed speed.
    CCompObj* tile = AddOnSide(enclosure->GetSide(1, 0), kKindEFN, "Tile", {2.5, 0.0, 0.5}, {3.5, 0.0, 1.5});
    auto* supply = dynamic_cast<CProps_EFN*>(tile->GetProps());
    supply->SetFlowSpec(CProps_FANx::kVelocity);
    supply->SetVelocity(TAnchorRoom::kSupplySpeed);
    supply->SetFlowDirection({0.0, 0.0, -1.0}); // a duct blows along its own z out of the room: turned to supply
    supply->GetAmbientTemperature().SetValue(TAnchorRoom::kSupplyT);
    // 5 % intensity on a 0.07 m mixing length: k 3.75e-3 m2/s2, epsilon 5.4e-4 m2/s3.
    supply->SetTurbulenceIntensity(0.05);
    supply->SetTurbulenceViscosity(0.09 * std::pow(3.75e-3, 2) / (std::pow(0.09, 0.75) * std::pow(3.75e-3, 1.5) / 0.07));
    CCompObj* ret = AddOnSide(enclosure->GetSide(1, 1), kKindEOP, "Return", {2.5, 3.0, 3.0}, {3.5, 3.0, 4.0});
    dynamic_cast<CProps_EOP*>(ret->GetProps())->GetAmbientTemperature().SetValue(TAnchorRoom::kLevelT);

    // The rack: its servers pass air front to back (z) through a curve of pressure drop over flow
    // rate, none across; its power is released in its volume.
    CCompObj* rack = AddComp(package->GetInterior(), kKindPVR, "Rack", TAnchorRoom::kRackAt, TAnchorRoom::kRackSize);
    auto* porous = dynamic_cast<CProps_PVR*>(rack->GetProps());
    porous->SetThermalModel(kThermalConjugate);
    porous->SetResistanceType(CProps_PVR::kCustomFilter);
    porous->SetCustomFilterFlowDirection(2);
    porous->SetConductivity(0.0263, 0.0263, 0.0263);
    CCustomFilterValues& filter = porous->GetCustomFilter();
    filter.SetMode(CCustomFilterValues::kFlowRate);
    filter.SetOpenRatio(1.0);
    const double section = TAnchorRoom::kRackSize.x * TAnchorRoom::kRackSize.y;
    std::vector<TPoint2d> curve; // (pressure drop Pa, flow rate m3/s)
    for (double v : {0.002, 0.005, 0.01, 0.02, 0.04, 0.07, 0.1, 0.15, 0.2, 0.3, 0.5, 0.75, 1.0, 1.5, 2.0, 3.0})
        curve.push_back({AnchorRackDropPerMetre(v) * TAnchorRoom::kRackSize.z, v * section});
    filter.GetFlowRate().SetFunction(new CPieceLinearFunc(curve.data(), static_cast<int32_t>(curve.size())));
    filter.GetFlowRate().UseFunction(true);
    porous->GetHeatSource().SetPower(TAnchorRoom::kPower);

    for (size_t i = 0; i < room.probes.size(); ++i) {
        fx::RefPtr<CCompObj> probe = MakeProbe(QStringLiteral("Probe-%1").arg(i + 1));
        NodeFrame frame;
        frame.translation = room.probes[i];
        probe->SetFrame(frame);
        package->GetInterior()->AddChild(probe);
    }

    // The grid: the user's lines only, uniform, with a line at every edge of the tile, the return
    // and the rack that falls between them (none on the anchors' grids).
    auto* grid = dynamic_cast<CObjectGrid*>(package->GetObjectGrid());
    grid->GetSettings()->m_bAutomatic = 0;
    const double length[3] = {6.0, 3.0, 4.0};
    const std::vector<double> edges[3] = {{2.5, 3.5, 2.7, 3.3}, {2.0}, {0.5, 1.5, 2.0, 3.0}};
    for (int a = 0; a < 3; ++a) {
        std::vector<double> lines;
        for (int i = 0; i <= room.cells[a]; ++i)
            lines.push_back(length[a] * i / room.cells[a]);
        const double spacing = length[a] / room.cells[a];
        for (double edge : edges[a]) {
            const double off = std::remainder(edge, spacing);
            if (std::fabs(off) > 1e-9 * length[a])
                lines.push_back(edge);
        }
        grid->GetAxis(a)->RemoveAllNodes();
        for (double line : lines)
            grid->GetAxis(a)->AddNode(line);
    }

    CSolverSettings& s = *doc.GetSolverSettings();
    s.m_nMaxIterations = room.iterations;
    s.m_dConvergencePrecision = room.precision;
    s.m_nCpuCores = room.threads;
    s.m_bSecondOrder = room.secondOrder ? 1 : 0;
    doc.NotifyUpdate(nullptr, 0x200);
}

} // namespace fxtest
