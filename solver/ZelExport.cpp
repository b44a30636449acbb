/*
 * Builds a tree of export nodes from the model tree and writes it through an archive. WriteZelFile
 * numbers the probes, fills one context and hands the package to BuildZelNode, which walks depth
 * first through BuildGroup and BuildComponent. The context carries the running component number,
 * so the order of the walk decides the numbers, and the map receives the same ones. Counting and
 * building share the filter IsExportedComponent, so both agree on which components are kept. Probe
 * slots must be set before the tree is built, because ComponentText reads them.
 */
#include "solver/ZelExport.h"

#include "platform/StringIds.h"
#include "solver/ObjectNumbers.h"
#include "solver/SolverRunClock.h"

#include "document/FernixDoc.h"
#include "foundation/AppFacade.h"
#include "foundation/CLocaleNumbers.h"
#include "model/kinds/ModelProps.h"
#include "model/kinds/ObjKinds.h"
#include "model/kinds/PropHandles.h"
#include "model/kinds/Props_FSR.h"
#include "model/kinds/Props_RES.h"
#include "model/kinds/Props_SBL.h"
#include "model/services/NodeServices.h"
#include "model/shapes/CompObj.h"
#include "model/tree/GroupObj.h"
#include "model/tree/NodeTree.h"
#include "platform/Archive.h"
#include "platform/SafeSave.h"
#include "platform/StringTable.h"

#include <QtCore/QFileDevice>

#include <cstring>
#include <iterator>

namespace {

// Flags of the node that choose how the post-processor shows it.
constexpr uint32_t kFlagGenerated = 0x100000;
constexpr uint32_t kFlagViewHidden = 0x20000;
constexpr uint32_t kFlagViewWire = 0x40000;
constexpr uint32_t kFlagsHidden = 0x100002;

// The order of the tests is the precedence: generated beats hidden, and hidden beats wire. Flags
// 0x60000 carry both view bits and give 0, not 2.
int32_t ViewMode(uint32_t flags)
{
    if (flags & kFlagGenerated)
        return 3;
    if (flags & kFlagViewHidden)
        return 0;
    if (flags & kFlagViewWire)
        return 2;
    return 1;
}

// Package axes from local ones, row by row.
TZelRotation RotationOf(const NodeFrame& frame)
{
    TZelRotation rotation{};
    // Each row gets a single nonzero entry, in the column its axis maps to. With axes 1, 0, 2 and
    // signs 1, -1, 1 the entries set are [1] = 1, [3] = -1 and [8] = 1; axis values must stay
    // within 0 to 2.
    for (int i = 0; i < 3; ++i)
        rotation[static_cast<size_t>(3 * i + frame.map.axis[i])] = frame.map.sign[i];
    return rotation;
}

// The result can be null, so callers test it before use.
const IDataCentreRoomValues* RoomValues()
{
    return TServiceSlot<IDataCentreRoomValues>::Get();
}

// Packs three fields into one text, with character 1 between them.
QString RoomLevelText(const QString& text, double level, double tileSize)
{
    return text + QChar(1) + QString::fromStdString(fx::FormatDoubleG(level, 6)) + QChar(1) +
           QString::fromStdString(fx::FormatDoubleG(tileSize, 6));
}

QString ComponentText(const CNodeObj& node, const CModelProps& props, const TZelBuildContext& context)
{
    // A probe's text is its slot number instead of its description, so NumberProbes has to run
    // first.
    if (props.GetKindIndex() == kKindMPO)
        return QString::number(static_cast<const CProps_MPO&>(props).GetRunSlot());
    const IDataCentreRoomValues* room = RoomValues();
    const TNodeId& id = node.GetNodeId();
    if (room && !id.IsNull()) {
        const CObject* settings = context.roomSettings;
        if (id == GetRaisedFloorNodeId())
            return RoomLevelText(node.GetDescription(), room->RaisedFloorHeight(settings), room->TileSize(settings));
        // The ceiling's level adds the raised floor below it: a height of 2.5 over a floor of 0.5
        // is written as 3.
        if (id == GetDropCeilingNodeId())
            return RoomLevelText(node.GetDescription(),
                                 room->DropCeilingHeight(settings) + room->RaisedFloorHeight(settings),
                                 room->TileSize(settings));
    }
    return node.GetDescription();
}

fx::RefPtr<CZelNode> BuildComponent(const CCompObj& comp, TZelBuildContext& context)
{
    const CModelProps* props = comp.GetProps();
    // This test also proves that props is not null for the code below. A rejected component leaves
    // before it takes a number, so the numbers have no gaps.
    if (!IsExportedComponent(comp, context.includeRoomSides, context.defaultWallName))
        return {};
    CZelNodeComponent* created = nullptr;
    CZelNodeComponent::CreateNew(&created);
    fx::RefPtr<CZelNode> result = fx::RefPtr<CZelNode>::Adopt(created);
    const auto number = static_cast<uint16_t>(context.nextNumber++);
    created->SetLinkId(number);
    if (context.numbers)
        context.numbers->Set(&comp, number);
    const int32_t kind = props->GetKindIndex();
    if (kind == kKindSBL)
        created->SetMaxTemperature(static_cast<const CProps_SBL*>(props)->GetMaxTemperature());
    else if (kind == kKindRES)
        created->SetMaxTemperature(static_cast<const CProps_RES*>(props)->GetMaxTemperature());
    created->SetNodeInfo(comp.GetName(), ComponentText(comp, *props, context),
                         ZelComponentTypeCode(kind, comp.GetShapeIndex()), ViewMode(comp.GetFlags()),
                         comp.HasFlags(kFlagsHidden));
    fx::RefPtr<IDependentPropConst> power;
    // One value cannot stand for a power that is a function in a transient run, so it is left out
    // there. In a steady run the value is written either way.
    if (props->GetPowerPropConst(power) && power && (!context.transient || !power->IsFunction()))
        created->SetPower(1, power->GetValue());
    created->SetVisualProps(comp.GetVisualProps());
    NodeFrame frame;
    // The frame is taken relative to the package, not the direct parent, so the rotation already
    // includes every group in between.
    GetNodeFrameInAncestor(frame, &comp, context.package);
    created->SetRotation(RotationOf(frame));
    return result;
}

// The group node is created only when the first child yields a node, so groups with nothing
// exported below them vanish from the tree. The raw pointer stays usable because result holds the
// reference.
fx::RefPtr<CZelNode> BuildGroup(const CGroupObj& group, TZelBuildContext& context)
{
    CZelNodeGroup* created = nullptr;
    fx::RefPtr<CZelNode> result;
    for (const CNodeObj* child : group.GetChildren()) {
        fx::RefPtr<CZelNode> built = BuildZelNode(*child, context);
        if (!built)
            continue;
        if (!created) {
            CZelNodeGroup::CreateNew(&created);
            result = fx::RefPtr<CZelNode>::Adopt(created);
        }
        created->AppendNode(built.Get());
    }
    if (!created)
        return {};
    created->SetNodeInfo(group.GetName(), group.GetDescription(),
                         ZelGroupTypeCode(group.GetRuntimeClass()->m_lpszClassName), ViewMode(group.GetFlags()),
                         group.HasFlags(kFlagsHidden));
    double maxTemperature = 0.0;
    if (const IDataCentreRoomValues* room = RoomValues())
        if (room->GetRackMaxTemperature(&group, maxTemperature))
            created->SetMaxTemperature(maxTemperature);
    return result;
}

// Follows the same recursion as the build but creates nothing. A group with two kept components
// and an empty subgroup counts 2, since groups themselves take no number.
int32_t CountComponents(const CNodeObj& node, bool includeRoomSides, const QString& wallName)
{
    if (const CGroupObj* group = node.AsGroupObj()) {
        int32_t count = 0;
        for (const CNodeObj* child : group->GetChildren())
            count += CountComponents(*child, includeRoomSides, wallName);
        return count;
    }
    return IsExportedComponent(node, includeRoomSides, wallName) ? 1 : 0;
}

// The slot is the position in the collected list, counted from 0, while component numbers start at
// 1. This writes into the document's own properties.
void NumberProbes(CFernixDoc& doc)
{
    TGrowArray<CNodeObj*> probes;
    doc.CollectMonitorProbes(probes);
    for (int32_t i = 0; i < probes.GetCount(); ++i)
        if (const CCompObj* comp = probes[i]->AsCompObj())
            if (auto* props = dynamic_cast<CProps_MPO*>(comp->GetProps()))
                props->SetRunSlot(i);
}

} // namespace

QString DefaultWallName()
{
    return LoadString(IDS_BOUNDARY_KIND_NAME).replace(QLatin1String("%s"), LoadString(IDS_KIND_EWP));
}

bool IsExportedComponent(const CNodeObj& node, bool includeRoomSides, const QString& defaultWallName)
{
    const CCompObj* comp = node.AsCompObj();
    if (!comp || !comp->IsActive())
        return false;
    const CModelProps* props = comp->GetProps();
    if (!props)
        return false;
    const int32_t kind = props->GetKindIndex();
    // Probes pass here although they need not have physical properties.
    if (!IsPhysicalKind(props) && kind != kKindMPO)
        return false;
    // Without room sides, a wall on a side survives only if its name differs from the default;
    // other kinds on a side are dropped.
    if (!includeRoomSides && IsKindOnRoomSide(kind))
        return kind == kKindEWP && comp->GetName() != defaultWallName;
    return true;
}

int32_t CountExportedComponents(CFernixDoc& doc)
{
    const CNodeObj* package = doc.GetPackageRoot();
    // The room side setting must be derived as in WriteZelFile, or the count would differ from the
    // numbers given there.
    return package ? CountComponents(*package, !doc.HasSubmodelBoundary(), DefaultWallName()) : 0;
}

fx::RefPtr<CZelNode> BuildZelNode(const CNodeObj& node, TZelBuildContext& context)
{
    if (const CGroupObj* group = node.AsGroupObj())
        return BuildGroup(*group, context);
    if (const CCompObj* comp = node.AsCompObj())
        return BuildComponent(*comp, context);
    return {};
}

bool WriteZelFile(CFernixDoc& doc, const QString& path, CObjectNumberMap& numbers, QString* error)
{
    NumberProbes(doc);
    CZelData* created = nullptr;
    CZelData::CreateNew(&created);
    const fx::RefPtr<CZelData> data = fx::RefPtr<CZelData>::Adopt(created);
    data->SetProjectInfo(doc.Services().Installation().GetProgramVersion(), 0, doc.GetPathName(), SolverNow());
    // Entries of an earlier export must not survive. The map is refilled while the tree is built,
    // before saving, so it is filled even if the save then fails.
    numbers.Clear();
    TZelBuildContext context;
    context.package = doc.GetPackageRoot();
    context.includeRoomSides = !doc.HasSubmodelBoundary();
    context.transient = doc.IsTransient();
    context.numbers = &numbers;
    context.defaultWallName = DefaultWallName();
    context.roomSettings = doc.GetRoomSettings();
    // Without a package the file is still written, with project information but no root.
    if (context.package)
        data->SetRootObject(BuildZelNode(*context.package, context).Get());
    return fx::SafeSave(path,
                        [&](QFileDevice& file) {
                            CArchive ar(&file, CArchive::store, 4096, path);
                            data->WriteObject(ar);
                            // Closing flushes the archive's buffer into the file before SafeSave
                            // gets control back.
                            ar.Close();
                        },
                        error);
}

int32_t ZelGroupTypeCode(const char* className)
{
    struct TGroupCode
    {
        const char* name;
        int32_t code;
    };
    static constexpr TGroupCode kCodes[] = {
        {"CPackageObj", 19},     {"CEnclosureObj", 20},    {"CESideObj", 21},        {"CInteriorObj", 22},
        {"CContainerObj", 23},   {"CCompArrayObj", 24},    {"CHollowBoxObj", 25},    {"CHeatSinkPinsObj", 26},
        {"CPcbObj", 27},         {"CNewPcbObj", 27},       {"CFanHubShroudObj", 41}, {"CCrossflowFanObj", 42},
        {"CCRAC", 46},           {"CCoolDevice", 47},      {"CRack", 48},            {"CTile", 49},
        {"CImportObj", 51},      {"CLedObj", 53},          {"CBlowerObj", 55},
    };
    // Names are compared exactly, so a derived class missing from the table gets 18, not its
    // base's code. A null name also ends at 18.
    for (const TGroupCode& entry : kCodes)
        if (className && std::strcmp(className, entry.name) == 0)
            return entry.code;
    return 18;
}

// Shape matters for two kinds only; the others are looked up by kind alone.
int32_t ZelComponentTypeCode(int32_t kind, int32_t shape)
{
    if (kind == kKindSBL) {
        switch (shape) {
        case 3: return 17;
        case 5: return 28;
        case 6: return 29;
        case 7: return 30;
        case 8: return 34;
        case 11: return 44;
        case 12: return 52;
        default: return 1;
        }
    }
    if (kind == kKindPLT)
        return shape == 2 ? 16 : shape == 10 ? 40 : 4;
    // Kinds 0 to 27; 0 and 3 are above, 25 and any other kind have no code.
    static constexpr int32_t kCodes[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14,
                                         15, 32, 33, 50, 35, 36, 37, 38, 39, 43, 45, 0, 54, 56};
    // The range check keeps -1 or 28 from reading outside the table. Codes do not simply follow
    // the kind: 14 gives 15, but 15 gives 32.
    return kind >= 0 && kind < static_cast<int32_t>(std::size(kCodes)) ? kCodes[kind] : 0;
}
