/*
 * Brings the meaning of an older document's values up to date after loading, on the components
 * tree and the package tree. Run compares the body version with one threshold per row and starts
 * the matching updaters, which walk a root and change properties in place or hand the node to the
 * installed services. Rows that could meet the same properties object twice guard against it with
 * a flag on the object or a list of those done. Conversions that replace whole nodes come last:
 * they collect their nodes first and convert them once the walk is over.
 */
#include "document/LoadTimeUpdaters.h"

#include "document/LoadTimeUpgradeServices.h"
#include "model/shapes/CompObj.h"
#include "model/kinds/DependentPropObj.h"
#include "model/services/DocFacade.h"
#include "model/tree/EnclosureObj.h"
#include "model/tree/NodeTraversal.h"
#include "model/kinds/ObjKinds.h"
#include "model/tree/PackageObj.h"
#include "model/kinds/Props_CTR.h"
#include "model/kinds/Props_EOP.h"
#include "model/kinds/Props_EVT.h"
#include "model/kinds/Props_FANx.h"
#include "model/kinds/Props_FSR.h"
#include "model/kinds/Props_RES.h"
#include "model/kinds/Props_SBL.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

using namespace fx::upgrade;

namespace {

// Null when no implementation is installed, so each caller tests the result before using it.
ILoadTimeUpgradeServices* Services()
{
    return TLoadTimeUpgradeSlot::Get();
}

// Null for a node that is not a component. The fan and resistor rows take that as the sign to ask
// the services for properties held in a layout.
CModelProps* PropsOf(CNodeObj* node)
{
    CCompObj* comp = node->AsCompObj();
    return comp ? comp->GetProps() : nullptr;
}

// Every updater answers true, so a walk never stops early.
template <class Fn>
int Walk(CNodeObj* root, Fn&& fn)
{
    if (root)
        TraverseNodes(root, true, [&](const TNodeVisit& visit) {
            fn(visit.node);
            return true;
        });
    return 1;
}

// CAmbientUpdater: gauge pressures stored absolute by older versions become relative.
class CAmbientUpdater final : public INodeProcessor
{
public:
    explicit CAmbientUpdater(std::optional<double> ambientPressure) : m_ambient(ambientPressure) {}
    bool Process(const TNodeVisit& visit) override
    {
        // Without global settings there is no ambient pressure to subtract, and the stored values
        // stay as they are.
        if (m_ambient)
            ShiftGaugePressure(PropsOf(visit.node), *m_ambient);
        return true;
    }

private:
    std::optional<double> m_ambient;
};

// CFSRTransformer: flow sources that kept a volumetric rate flagged for conversion to mass.
class CFSRTransformer final : public INodeProcessor
{
public:
    explicit CFSRTransformer(double factor) : m_dFactor(factor) {}
    bool Process(const TNodeVisit& visit) override
    {
        CModelProps* props = PropsOf(visit.node);
        if (props && props->GetKindIndex() == kKindFSR) {
            auto* fsr = static_cast<CProps_FSR*>(props);
            // Clearing the flag makes the conversion happen once, even if the same properties are
            // met again. With a factor of 1.2, a volume flow of 0.01 becomes a mass flow of 0.012.
            if (fsr->IsConvertedToMass()) {
                fsr->SetConvertedToMass(false);
                fsr->SetMassFlowRate(fsr->GetVolumeFlowRate() * m_dFactor);
            }
        }
        return true;
    }

private:
    double m_dFactor;
};

// CFanUpdater: older fans stored the flow rate divided by the flow direction's normal part.
class CFanUpdater final : public INodeProcessor
{
public:
    bool Process(const TNodeVisit& visit) override
    {
        CModelProps* props = nullptr;
        // A component with properties of another kind leaves props null and does not reach the
        // services; only nodes without properties of their own do.
        if (CModelProps* own = PropsOf(visit.node)) {
            if (own->GetKindIndex() == kKindFAN || own->GetKindIndex() == kKindEFN)
                props = own;
        } else if (ILoadTimeUpgradeServices* services = Services()) {
            props = services->GetLayoutFanProps(visit.node);
        }
        // The cast gives null for a null pointer too, so "no fan here" needs just the one test
        // below.
        auto* fan = dynamic_cast<CProps_FANx*>(props);
        // Several nodes may lead to the same properties object, and scaling is not repeatable, so
        // those already met in this walk are remembered by address.
        if (!fan || std::find(m_converted.begin(), m_converted.end(), fan) != m_converted.end())
            return true;
        m_converted.push_back(fan);
        // The sign of the direction does not matter. For z = -0.5 a stored rate of 0.04 becomes
        // 0.02; a z of 0 would wipe out the rate, so such a fan keeps its stored value.
        const double x = std::fabs(fan->GetFlowDirection().z);
        if (fan->GetFlowSpec() == CProps_FANx::kFlowRate && x >= DBL_MIN && x <= 1.0)
            fan->GetFlowRate().MultiplyBy(x);
        return true;
    }

private:
    std::vector<const CProps_FANx*> m_converted;
};

// CRMUpdater: resistor models of generation 0 get the resistances of their body.
void ConvertResistorModel(CModelProps* props, const CNodeObj* node)
{
    auto* res = dynamic_cast<CProps_RES*>(props);
    if (!res || res->GetModelGeneration() != 0)
        return;
    res->SetModelGeneration(CProps_RES::kCurrentGeneration);
    res->SetComponentType(5);
    const TPoint3d size = node->GetSize();
    // Each resistance is that of half the body's extent: size.z / 2 over the area x * y, and
    // size.x / 2 over y * z. A body of 0.002 x 0.001 x 0.0005 with conductivity 1 gets 0.0005 /
    // 0.000004 = 125 for case and board, and 0.002 / 0.000001 = 2000 for the sides.
    const double k = res->GetBodyConductivity();
    // A body without conductivity or extent has no finite resistance: the stored values stay.
    const double throughArea = 2.0 * size.x * size.y * k;
    const double sideArea = 2.0 * size.y * size.z * k;
    if (throughArea > 0.0) {
        res->SetJunctionCaseResistance(size.z / throughArea);
        res->SetJunctionBoardResistance(size.z / throughArea);
    }
    if (sideArea > 0.0)
        res->SetJunctionSideResistance(size.x / sideArea);
}

// CSolidBlockUpdater: the cold-plate thermal model of solid blocks is a kind of its own now.
void ConvertColdPlateBlock(CCompObj* comp)
{
    CModelProps* props = comp->GetProps();
    if (!props || props->GetKindIndex() != kKindSBL)
        return;
    auto* block = static_cast<CProps_SBL*>(props);
    if (block->GetThermalModel() != 2)
        return;
    fx::RefPtr<CModelProps> created(CreateModelProps(kKindCPL));
    auto* plate = dynamic_cast<CProps_CPL*>(created.Get());
    // If no cold-plate properties can be made, the block keeps the ones it has.
    if (!plate)
        return;
    const TPoint3d s = comp->GetSize();
    // The block holds a resistance and the plate a resistance times area, so the largest face
    // serves as the area. A block of 0.1 x 0.05 x 0.01 has a largest face of 0.005, and a
    // resistance of 0.2 becomes 0.001.
    const double largestFace = std::max({s.x * s.y, s.y * s.z, s.x * s.z});
    plate->SetCoolant(2);
    plate->SetCoolantDensity(block->GetDensity());
    plate->SetCoolantHeatCapacity(block->GetSpecificHeat());
    plate->SetFlowRate(block->GetLiquidFlowRate());
    plate->SetInletTemperature(block->GetInletTemperature());
    plate->SetThermalResistivity(block->GetThermalResistance() * largestFace);
    // This comes last because the values above are read from the properties that it replaces.
    comp->SetProps(plate);
}

} // namespace

// The flag lets the tree walks and UpdateSidePressures reach the same object in any order without
// subtracting twice. With an ambient pressure of 101325, a stored 101425 becomes 100. A null props
// answers false, so callers may pass on a failed lookup.
bool ShiftGaugePressure(CModelProps* props, double ambientPressure)
{
    if (!props || (props->GetFlags() & CModelProps::kFlagAmbientShifted))
        return false;
    CDependentPropImpl* pressure = nullptr;
    switch (props->GetKindIndex()) {
    case kKindEVT: pressure = &static_cast<CProps_EVT*>(props)->GetGaugePressure(); break;
    case kKindEFN: pressure = &static_cast<CProps_EFN*>(props)->GetGaugePressure(); break;
    case kKindEOP: pressure = &static_cast<CProps_EOP*>(props)->GetGaugePressure(); break;
    default: return false;
    }
    pressure->AddOffset(-ambientPressure);
    props->SetFlags(props->GetFlags() | CModelProps::kFlagAmbientShifted);
    return true;
}

int CLoadTimeUpgrade::RunPcbUpdater(CNodeObj* root)
{
    ILoadTimeUpgradeServices* services = Services();
    return Walk(root, [&](CNodeObj* node) {
        if (CNewPcbObj* board = node->AsNewPcbObj(); board && services)
            services->UpgradeBoard(board);
    });
}

int CLoadTimeUpgrade::RunFlowSourceTransformer(CNodeObj* root)
{
    // Without a fluid density the factor is 1, which carries the number over unchanged.
    CFSRTransformer updater(m_context.fluidDensity.value_or(1.0));
    NodeTraversal(&updater, true).Run(root);
    return 1;
}

int CLoadTimeUpgrade::RunHeatSourceUpdater(CNodeObj* root)
{
    // Paths are resolved from the package root even while the components tree is being walked.
    CNodeObj* packageRoot = m_context.packageRoot;
    return Walk(root, [&](CNodeObj* node) {
        CModelProps* props = PropsOf(node);
        fx::RefPtr<IDependentPropConst> power;
        if (!props || !props->GetPowerPropConst(power))
            return;
        // The handle is the properties' own value; node-bound values are bound again by path.
        if (auto* bound = dynamic_cast<const CDependentPropObjImpl*>(power.Get()))
            const_cast<CDependentPropObjImpl*>(bound)->RebindNodeRefs(packageRoot);
    });
}

// Does not walk the tree itself: the callback gets the whole root, and without a callback or a
// root nothing happens.
int CLoadTimeUpgrade::RunImportedObjectUpdater(CNodeObj* packageRoot)
{
    if (!packageRoot)
        return 1;
    if (m_context.rebuildImportedObjects)
        m_context.rebuildImportedObjects(packageRoot);
    return 1;
}

int CLoadTimeUpgrade::RunResistorUpdater(CNodeObj* root)
{
    ILoadTimeUpgradeServices* services = Services();
    return Walk(root, [&](CNodeObj* node) {
        // A node with properties of its own is converted only if they are of the resistor kind.
        // One without them may be an IC package, whose layout holds the model; a null answer is
        // turned away by ConvertResistorModel.
        if (CModelProps* props = PropsOf(node)) {
            if (props->GetKindIndex() == kKindRES)
                ConvertResistorModel(props, node);
        } else if (services) {
            ConvertResistorModel(services->GetPackageResistorProps(node), node);
        }
    });
}

int CLoadTimeUpgrade::RunAmbientUpdater(CNodeObj* root)
{
    CAmbientUpdater updater(m_context.ambientPressure);
    NodeTraversal(&updater, true).Run(root);
    return 1;
}

// Covers the properties that the enclosure's sides store per kind, which are looked up here by
// kind instead of through a node's current properties. The three kinds are the ones
// ShiftGaugePressure accepts.
void CLoadTimeUpgrade::UpdateSidePressures()
{
    CPackageObj* package = m_context.packageRoot ? m_context.packageRoot->AsPackageObj() : nullptr;
    CEnclosureObj* enclosure = package ? package->GetEnclosure() : nullptr;
    if (!m_context.ambientPressure || !enclosure)
        return;
    for (int32_t i = 0; i < 6 && i < enclosure->GetChildCount(); ++i)
        if (CESideObj* side = enclosure->GetChildAt(i)->AsESideObj())
            for (int32_t kind : {kKindEVT, kKindEOP, kKindEFN})
                ShiftGaugePressure(side->FindStoredProps(kind), *m_context.ambientPressure);
}

int CLoadTimeUpgrade::RunFanUpdater(CNodeObj* root)
{
    CFanUpdater updater;
    NodeTraversal(&updater, true).Run(root);
    return 1;
}

int CLoadTimeUpgrade::RunHeatsinkUpdater(CNodeObj* root)
{
    ILoadTimeUpgradeServices* services = Services();
    return Walk(root, [&](CNodeObj* node) {
        if (services && node->AsParametricObj())
            services->RebuildCompactHeatsink(node);
    });
}

int CLoadTimeUpgrade::RunSolidBlockUpdater(CNodeObj* root)
{
    // Only the properties of a component are exchanged, not the node, so this can be done during
    // the walk.
    return Walk(root, [](CNodeObj* node) {
        if (CCompObj* comp = node->AsCompObj())
            ConvertColdPlateBlock(comp);
    });
}

// Answers whether conversions were started. Without services nothing is collected and the answer
// is false.
bool CLoadTimeUpgrade::ConvertInvalidParametricObjects(CNodeObj* root)
{
    std::vector<CNodeObj*> found;
    ILoadTimeUpgradeServices* services = Services();
    Walk(root, [&](CNodeObj* node) {
        if (CParametricObj* parametric = node->AsParametricObj(); parametric && services &&
                                                                  services->IsInvalidParametricObj(parametric))
            found.push_back(node);
    });
    return ConvertCollected(found);
}

bool CLoadTimeUpgrade::ConvertOldPcbObjects(CNodeObj* root)
{
    std::vector<CNodeObj*> found;
    ILoadTimeUpgradeServices* services = Services();
    Walk(root, [&](CNodeObj* node) {
        if (CParametricObj* parametric = node->AsParametricObj(); parametric && services &&
                                                                  services->IsOldPcbObj(parametric))
            found.push_back(node);
    });
    return ConvertCollected(found);
}

// True means that the callback ran for each collected node, not that it succeeded. Without a
// callback the nodes stay as they are.
bool CLoadTimeUpgrade::ConvertCollected(const std::vector<CNodeObj*>& nodes)
{
    if (nodes.empty() || !m_context.convertToComplexObject)
        return false;
    // The walk is over before any node is replaced, and each node is held while it is converted.
    std::vector<fx::RefPtr<CNodeObj>> held(nodes.begin(), nodes.end());
    for (const fx::RefPtr<CNodeObj>& node : held)
        m_context.convertToComplexObject(node.Get());
    return true;
}

// The tests are independent, so an old file passes through many rows. Body version 0x0D020000
// skips the board, flow-source, heat-source and imported-object rows, runs those from resistors to
// solid blocks, and skips both conversions, whose thresholds are far lower.
void CLoadTimeUpgrade::Run(uint32_t bodyVersion)
{
    const auto both = [this](int (CLoadTimeUpgrade::*run)(CNodeObj*)) {
        (this->*run)(m_context.componentsRoot);
        (this->*run)(m_context.packageRoot);
    };
    if (bodyVersion < kPcbBefore)
        both(&CLoadTimeUpgrade::RunPcbUpdater);
    if (bodyVersion <= kFlowSourceUpTo)
        both(&CLoadTimeUpgrade::RunFlowSourceTransformer);
    if (bodyVersion < kHeatSourceBefore)
        both(&CLoadTimeUpgrade::RunHeatSourceUpdater);
    if (bodyVersion < kImportedBefore)
        RunImportedObjectUpdater(m_context.packageRoot);
    if (bodyVersion < kResistorBefore)
        both(&CLoadTimeUpgrade::RunResistorUpdater);
    if (bodyVersion < kAmbientBefore) {
        both(&CLoadTimeUpgrade::RunAmbientUpdater);
        UpdateSidePressures();
    }
    if (bodyVersion < kFanBefore)
        both(&CLoadTimeUpgrade::RunFanUpdater);
    if (bodyVersion < kHeatsinkBefore)
        both(&CLoadTimeUpgrade::RunHeatsinkUpdater);
    if (bodyVersion < kSolidBlockBefore)
        both(&CLoadTimeUpgrade::RunSolidBlockUpdater);
    // The batch is opened only if a conversion applies, and both share it. Version 0x05430000, for
    // example, is past the first threshold but below the second, so only the old boards are
    // converted.
    if (bodyVersion < kInvalidParametricBefore || bodyVersion < kOldPcbBefore) {
        CDocUpdateBatch batch(m_context.doc);
        if (bodyVersion < kInvalidParametricBefore) {
            // These answer bool, so they do not fit the member pointer type that the helper above
            // takes and are called for each root directly.
            ConvertInvalidParametricObjects(m_context.componentsRoot);
            ConvertInvalidParametricObjects(m_context.packageRoot);
        }
        if (bodyVersion < kOldPcbBefore) {
            ConvertOldPcbObjects(m_context.componentsRoot);
            ConvertOldPcbObjects(m_context.packageRoot);
        }
        batch.Send();
    }
}
