// Solar heat loads: every face cell of an absorbing element that the sun reaches, unshaded by the
// element itself and by the bodies of its own grid, gets a temporary surface heat source.
#include "grid/SolvElemsContainer.h"

#include "grid/GridNode.h"
#include "grid/GridGenSettings.h"
#include "grid/SolverGrid.h"

#include "model/kinds/ConductivityVector.h"
#include "model/kinds/ObjKinds.h"
#include "model/kinds/Props_EWP.h"
#include "model/kinds/Props_HSx.h"
#include "model/kinds/Props_PLT.h"
#include "model/kinds/Props_PVR.h"
#include "model/kinds/Props_SBL.h"

#include <cmath>

namespace {

constexpr double kSmallestLoad = 1e-5; // W

// Kinds that take no load: bodies that hold a temperature, walls that hold one or exchange none.
bool TakesSolarLoad(const CModelProps& props)
{
    if (const auto* block = dynamic_cast<const CProps_SBL*>(&props))
        return block->GetThermalModel() == kThermalConjugate;
    if (const auto* porous = dynamic_cast<const CProps_PVR*>(&props))
        return porous->GetThermalModel() == kThermalConjugate;
    if (const auto* plate = dynamic_cast<const CProps_PLT*>(&props))
        return plate->GetThermalModel() == kThermalConjugate;
    if (const auto* wall = dynamic_cast<const CProps_EWP*>(&props)) {
        switch (wall->GetPatchType()) {
        case CProps_EWP::kSpecifiedTemperature:
            return false;
        case CProps_EWP::kSpecifiedHeatFlux:
            return !wall->GetHeatFlux().IsZero();
        case CProps_EWP::kHeatTransferCoefficient:
            return wall->GetHeatTransferCoefficient() != 0.0;
        default:
            return true;
        }
    }
    // Kinds not tested above are accepted by default, so a new kind that holds its temperature
    // needs its own test before this line.
    return true;
}

// The box is taken once per body because it is tested against many face cells; the pointer lets a
// receiving element skip itself and owns nothing.
struct TCaster
{
    const CSolvElem* element;
    TBox3d box;
};

} // namespace

// The same direction and flux go down to each nested container, while shadows are worked out grid
// by grid. Nothing here removes earlier loads, so a second call without clearing the temporary
// elements would add the heat twice.
void CSolvElemsContainer::AddSolarLoads(const TPoint3d& sun, double flux)
{
    AddSolarLoadsHere(sun, flux);
    for (const auto& child : m_children)
        child->AddSolarLoads(sun, flux);
}

// The direction must have unit length, since its components serve directly as cosines of
// incidence. Flux is power per unit area.
void CSolvElemsContainer::AddSolarLoadsHere(const TPoint3d& sun, double flux)
{
    if (!m_pGrid)
        return;
    // Only the elements present now are loaded and cast shadows.
    const size_t count = m_elements.size();
    std::vector<TCaster> casters;
    for (size_t n = 0; n < count; ++n) {
        const CSolvElem& element = *m_elements[n];
        const int32_t kind = element.GetKindIndex();
        // GetKindIndex gives -1 without properties, so the range is checked before the kind
        // lookup. A body that takes no load itself still casts a shadow.
        if (element.IsRectangular() && kind >= 0 && kind < kKindCount && IsKindBody(kind)) {
            TCaster caster{&element, {}};
            element.GetBox(caster.box);
            casters.push_back(caster);
        }
    }
    // AddElement is called inside this loop, so elements are reached by index up to the count
    // taken earlier, not by iterator.
    for (size_t n = 0; n < count; ++n) {
        CSolvElem* element = m_elements[n].get();
        CModelProps* props = element->GetProps();
        fx::RefPtr<IScalarProp> absorptivity;
        if (!element->IsRectangular() || !props || !props->GetSolarAbsorptivityProp(absorptivity) ||
            !TakesSolarLoad(*props))
            continue;
        const double a = absorptivity->GetValue();
        for (int k = 0; k < 3; ++k) {
            // With flux 1000 and sun (0.6, 0, 0.8), q is 600 on x faces, 0 on y faces and 800 on z
            // faces. The absolute value gives both sides the same q; the ray test below drops the
            // side turned away.
            const double q = flux * std::fabs(sun[k]); // S cos(pi/2 - asin|d_k|)
            const int t1 = (k + 1) % 3, t2 = (k + 2) % 3;
            const CGridNodesArray& l1 = m_pGrid->GetAxis(t1);
            const CGridNodesArray& l2 = m_pGrid->GetAxis(t2);
            for (int side = 0; side < 2; ++side) {
                CGridNode* face = element->GetNode(2 * k + side);
                CGridNode* opposite = element->GetNode(2 * k + 1 - side);
                // A plate has one face.
                if (side == 1 && face->m_dCoord == opposite->m_dCoord)
                    break;
                // Cell i lies between lines i and i + 1, so the last index is excluded. A plate
                // spans no cells along its normal, which leaves these loops empty for the other
                // two axes.
                for (int32_t i = element->GetFirstIndex(t1); i < element->GetLastIndex(t1); ++i)
                    for (int32_t j = element->GetFirstIndex(t2); j < element->GetLastIndex(t2); ++j) {
                        TPoint3d centre;
                        centre[k] = face->m_dCoord;
                        centre[t1] = (l1.GetCoord(i) + l1.GetCoord(i + 1)) / 2;
                        centre[t2] = (l2.GetCoord(j) + l2.GetCoord(j + 1)) / 2;
                        // The sun behind the element's own extent: the shaded side.
                        TBox3d column;
                        // The column is the part of the element behind this one face cell, through
                        // its whole thickness. Min and max are needed because the face may be the
                        // low or the high one.
                        column.Min(k) = std::min(face->m_dCoord, opposite->m_dCoord);
                        column.Max(k) = std::max(face->m_dCoord, opposite->m_dCoord);
                        column.Min(t1) = l1.GetCoord(i);
                        column.Max(t1) = l1.GetCoord(i + 1);
                        column.Min(t2) = l2.GetCoord(j);
                        column.Max(t2) = l2.GetCoord(j + 1);
                        if (RayHitsBox(centre, sun, column, false))
                            continue;
                        bool shadowed = false;
                        // Shade is all or nothing for a cell, judged from its centre, so one hit
                        // ends the search.
                        for (const TCaster& caster : casters)
                            if (caster.element != element && RayHitsBox(centre, sun, caster.box, true)) {
                                shadowed = true;
                                break;
                            }
                        if (shadowed)
                            continue;
                        // A cell of 0.01 by 0.02 with q 800 and absorptivity 0.5 absorbs 0.08 W.
                        const double power = column.Size(t1) * column.Size(t2) * q * a;
                        // Written as a negated comparison so that a NaN power is dropped as well.
                        if (!(power > kSmallestLoad))
                            continue;
                        CGridNode* nodes[6];
                        for (int m = 0; m < 6; ++m)
                            nodes[m] = element->GetNode(m);
                        // Both nodes of axis k become the face node, so the load is a box of zero
                        // thickness lying on the face. For k = 2 that sets nodes 4 and 5, and the
                        // lines below set 0 to 3.
                        nodes[2 * k] = nodes[2 * k + 1] = face;
                        nodes[2 * t1] = l1.GetNode(i);
                        nodes[2 * t1 + 1] = l1.GetNode(i + 1);
                        nodes[2 * t2] = l2.GetNode(j);
                        nodes[2 * t2 + 1] = l2.GetNode(j + 1);
                        // Each load needs its own record because the power differs by cell. The
                        // element takes a reference, so the record outlives this local pointer.
                        const auto source = fx::MakeRef<CProps_HS2>(power);
                        CSolvElem* load =
                            AddElement(std::make_unique<CSolvElemBox>(element->GetFragment(), source.Get(), nodes));
                        load->SetTemporary(true);
                    }
            }
        }
    }
}
