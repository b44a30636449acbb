/*
 * Keeps a thermal resistor network with its powers and outer size, and turns them into a single
 * box that carries the network. Build creates new network properties each time and fills them from
 * the layout, so a lasting change has to be made in the layout. The body properties serve the
 * radiation test, comparison and storage, not Build. Node names are loaded text, refilled on
 * demand and neither copied, compared nor stored.
 */
#include "packages/ChipObjLayout_DEL.h"

#include "foundation/ArchiveHelpers.h"
#include "model/kinds/ObjKinds.h"
#include "model/services/DocFacade.h"
#include "model/shapes/CompGeom.h"
#include "model/tree/ObjRefArchive.h"
#include "parametric/ParametricObj.h"
#include "parametric/VisualPropsStorage.h"
#include "platform/Archive.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"

#include <algorithm>

FX_IMPLEMENT_SERIAL(CChipObjLayout_DEL, CChipObjLayout, VERSIONABLE_SCHEMA | CChipObjLayout_DEL::kSchema)

namespace {

// "-" (no node), Bottom Outer, Bottom Inner, Package Side, Junction, Top Outer, Top Inner.
constexpr uint32_t kNodeNameIds[] = {4931, 4918, 4920, 4923, 4925, 4927, 4929};
constexpr int32_t kCopperRow = 11;
// A file's link count is not trusted with memory before its records are there.
constexpr int32_t kLinkReserveLimit = 4096;

} // namespace

CChipObjLayout_DEL::CChipObjLayout_DEL()
{
    bodyProps.Store(CreateModelProps(kKindSBL));
    EnsureNodeNames();
}

// GetNodeNames gives an empty list on a copy until EnsureNodeNames or Build has run on it.
CChipObjLayout_DEL::CChipObjLayout_DEL(const CChipObjLayout_DEL& other)
    : CChipObjLayout(other), valueA(other.valueA), valueB(other.valueB), valueC(other.valueC), valueD(other.valueD),
      valueE(other.valueE), initialTemperature(other.initialTemperature), power(other.power),
      temperaturePower(other.temperaturePower), powerFlag(other.powerFlag), links(other.links),
      bodyProps(CloneLayoutProps(other.bodyProps.Get()))
{
}

void CChipObjLayout_DEL::EnsureNodeNames()
{
    // An empty first name counts as not loaded, so a load that produced empty strings is tried
    // again on the next call.
    if (!nodeNames.isEmpty() && !nodeNames.front().isEmpty())
        return;
    nodeNames.clear();
    // The order of the ids fixes the node numbers: index 0 is the no-node entry and index 4 the
    // junction.
    for (uint32_t id : kNodeNameIds)
        nodeNames.push_back(LoadString(id));
}

void CChipObjLayout_DEL::SetDefaults(CDocFacade* doc)
{
    CChipObjLayout::SetDefaults(doc);
    width = 0.027;
    length = 0.027;
    thickness = 0.003;
    valueA = 0.012;
    valueB = 0.012;
    valueC = 0.001;
    valueD = 0.001;
    valueE = 0.9;
    initialTemperature = 293.15;
    // Replaces the whole property, so a power given as a function becomes a constant zero.
    power.Assign(CDependentPropImpl(0.0));
    temperaturePower.Assign(CDependentPropObjImpl(0.0));
    powerFlag = 0;
    double conductivity = 0;
    SetPartMaterial(doc, bodyProps, kKindSBL, kCopperRow, conductivity);
}

void CChipObjLayout_DEL::SetFromLibraryRow(const QString& packageName, double widthMm, double lengthMm,
                                           double thicknessMm, std::vector<TResistorLink> networkLinks)
{
    // Also resets the powers, so one set earlier does not survive loading a row.
    SetDefaults(CDocFacade::GetActive());
    name = packageName;
    // The row is in millimetres and the fields in metres: 27 becomes 0.027.
    width = widthMm * 0.001;
    length = lengthMm * 0.001;
    thickness = thicknessMm * 0.001;
    links = std::move(networkLinks);
}

void CChipObjLayout_DEL::Build(CParametricObj& object)
{
    EnsureNodeNames();
    CDocFacade* doc = CDocFacade::GetActive();
    CVisualPropsStorage looks(&object);
    // The visual properties have to be stored while the old children still exist. Removal does not
    // depend on IsCompact, so switching to the compact model drops the old box.
    looks.Store();
    object.RemoveGeneratedChildren();
    if (!IsCompact()) {
        fx::RefPtr<CModelProps> created;
        created.Store(CreateModelProps(kKindRNT));
        // The cast also covers a null result; in that case no box is added and the build still
        // finishes.
        if (auto* network = dynamic_cast<CProps_RNT*>(created.Get())) {
            if (doc)
                network->ApplyAmbient(doc);
            network->SetLinks(links);
            network->GetPower().Assign(power);
            network->GetTemperaturePower().Assign(temperaturePower);
            network->SetPowerFlag(powerFlag != 0);
            AddPart(object, network, {}, {width, length, thickness}, LoadString(IDS_KIND_RNT));
        }
    }
    EndBuild(looks);
    object.ModifyFlags(kNetworkPackageFlag, 0);
}

bool CChipObjLayout_DEL::CanDisableRadiation(double size) const
{
    // The comparison is strict: with the default longest side of 0.027 m, a size of 0.027 fails
    // and 0.03 goes on to the properties' own test.
    return size > std::max({width, length, thickness}) && CanSwitchOffRadiation(bodyProps.Get());
}

void CChipObjLayout_DEL::DisableRadiationIfSmall(double size)
{
    if (CanDisableRadiation(size))
        bodyProps->DisableRadiation();
}

bool CChipObjLayout_DEL::GetMinimumSizes(double& x, double& y, double& z) const
{
    x = y = z = 3 * GetLengthTolerance();
    return true;
}

bool CChipObjLayout_DEL::IsEqual(const CObjLayout& other) const
{
    const auto* o = dynamic_cast<const CChipObjLayout_DEL*>(&other);
    // Another layout type gives a null pointer and ends the test here. Links compare in sequence,
    // so the same links in another order count as different.
    return o && CChipObjLayout::IsEqual(other) && valueA == o->valueA && valueB == o->valueB &&
           valueC == o->valueC && valueD == o->valueD && valueE == o->valueE &&
           initialTemperature == o->initialTemperature && power.Compare(o->power) &&
           temperaturePower.Compare(o->temperaturePower) && powerFlag == o->powerFlag && links == o->links &&
           LayoutPropsEqual(bodyProps.Get(), o->bodyProps.Get());
}

void CChipObjLayout_DEL::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        WriteChipObjLayoutBase(ar, *this);
        ar << valueA << valueB << valueC << valueD;
        fx::WriteObjRef(ar, bodyProps);
        ar << valueE << initialTemperature;
        WriteDependentProp(ar, power);
        ar << int32_t(links.size());
        for (const TResistorLink& link : links)
            ar << link.nodeA << link.nodeB << link.resistance;
        WriteDependentPropObj(ar, temperaturePower);
        // Files hold only 0 or 1, whatever non-zero value the flag has in memory.
        ar << uint8_t(powerFlag ? 1 : 0);
        return;
    }
    const uint32_t schema = CheckArchiveSchema(ar, kSchema);
    ReadChipObjLayoutBase(ar, *this);
    ar >> valueA >> valueB >> valueC >> valueD;
    fx::ReadObjRef(ar, bodyProps);
    ar >> valueE >> initialTemperature;
    ReadDependentProp(ar, power);
    int32_t count = 0;
    ar >> count;
    links.clear();
    // A negative count reserves nothing and skips the loop. A count of 10000 reserves 4096
    // entries, and the vector grows as records are read.
    links.reserve(size_t(std::clamp(count, 0, kLinkReserveLimit)));
    for (int32_t n = 0; n < count; ++n) {
        TResistorLink link;
        ar >> link.nodeA >> link.nodeB >> link.resistance;
        links.push_back(link);
    }
    if (schema >= 1) {
        ReadDependentPropObj(ar, temperaturePower);
        uint8_t flag = 0;
        ar >> flag;
        powerFlag = flag != 0 ? 1 : 0;
    } else {
        // Schema 0 holds neither field, so both are derived from the power read above: a constant
        // 2 W gives a temperature power of 2 W and flag 0, a function gives flag 1.
        temperaturePower.Assign(CDependentPropObjImpl(power.GetValue()));
        powerFlag = power.IsFunction() ? 1 : 0;
    }
}
