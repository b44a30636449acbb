/*
 * Keeps a board's stack of copper layers together with the child group that holds the board body,
 * and carries both through creation, copying, comparison and file reading. The layers are owned
 * here, while the group lives in the child list and m_boardGroup only points at it. Adding or
 * removing layers recomputes nothing by itself: call UpdateEffectiveProps afterwards, and then
 * UpdateThermalVias, which reads the group's values. Boards of schema 0 come in with a legacy
 * board object and have no group until ConvertLegacyBoard has run.
 */
#include "boards/NewPcbObj.h"

#include "boards/BoardCollectors.h"
#include "boards/NewPcbBoard.h"
#include "boards/NewPcbBoardGrp.h"
#include "document/FernixDoc.h"
#include "foundation/ArchiveHelpers.h"
#include "foundation/ObjectArrayArchive.h"
#include "model/kinds/Props_SBL.h"
#include "model/kinds/Props_THV.h"
#include "model/shapes/CompObj.h"
#include "platform/Archive.h"
#include "platform/Exceptions.h"

#include <algorithm>
#include <limits>

FX_IMPLEMENT_SERIAL(CNewPcbObj, CGroupObj, VERSIONABLE_SCHEMA | CNewPcbObj::kSchema)

namespace {

constexpr double kSmallestNormalFloat = std::numeric_limits<float>::min();

struct TDefaultLayer
{
    uint32_t nameId;
    double thickness;
    double metalPercent;
};
// The four add up to 1.02e-4 m, well within the 0.0016 m body of a new board group. The first row
// is also what AddLayer uses when it is given no layer.
constexpr TDefaultLayer kDefaultLayers[] = {
    {1363, 3.4e-5, 20.0}, // Signal
    {1364, 1.7e-5, 90.0}, // Power or Ground
    {1365, 1.7e-5, 90.0}, // Power or Ground:1
    {1366, 3.4e-5, 20.0}, // Signal:1
};

// Whether the next object in the archive is a reference to one read before (which the layers,
// owned by one board, may never be).
bool NextIsBackReference(CArchive& ar)
{
    // Only peeked at, as the object read that follows needs the tag itself. The top bit of the
    // word marks a class: bytes 01 80 give 0x8001, a new object of a known class, while 05 00 give
    // 0x0005, a back reference.
    uint8_t tag[6] = {};
    const int64_t got = ar.Peek(tag, 2);
    if (got < 2)
        return false; // the read itself reports the end
    const uint16_t word = static_cast<uint16_t>(tag[0] | tag[1] << 8);
    if (word == 0 || (word & 0x8000) != 0)
        return false; // null, a new class or a known class: a new object
    // 0x7FFF announces a 32-bit tag in the next four bytes; its class bit is the top bit of the
    // last one, tag[5].
    if (word != 0x7FFF)
        return true;
    if (ar.Peek(tag, 6) < 6)
        return false;
    return (tag[5] & 0x80) == 0;
}

} // namespace

CNewPcbObj::CNewPcbObj() = default;

CNewPcbObj::CNewPcbObj(TNewBoard)
{
    for (const TDefaultLayer& layer : kDefaultLayers)
        m_layers.push_back(std::make_unique<CNewPcbLayer>(layer.nameId, 0, layer.thickness, layer.metalPercent));
    UpdateLayerOffsets();
    // The group computes its values from the layers of the board above it, so the layers must
    // exist and the group must be a child before UpdateEffectiveProps.
    const auto group = fx::MakeRef<CNewPcbBoardGrp>(CNewPcbBoardGrp::kNewGroup);
    m_boardGroup = group.Get();
    AddChild(group);
    group->UpdateEffectiveProps();
    ModifyFlags(kBoardFlags, 0);
}

CNewPcbObj::CNewPcbObj(const CNewPcbObj& other) : CGroupObj(other)
{
    m_layers.reserve(other.m_layers.size());
    for (const auto& layer : other.m_layers)
        m_layers.push_back(std::make_unique<CNewPcbLayer>(*layer));
    // The other board's pointer would lead into the other tree, so the group is looked up among
    // this board's own children.
    AdoptBoardGroup(nullptr);
}

CNewPcbObj::~CNewPcbObj() = default;

fx::RefPtr<CNodeObj> CNewPcbObj::Clone() const
{
    return fx::MakeRef<CNewPcbObj>(*this);
}

void CNewPcbObj::AdoptBoardGroup(CNodeObj* named)
{
    m_boardGroup = nullptr;
    // A group the file names but that is not among the children would be a pointer into nothing.
    if (named && named->GetParent() == this && named->AsNewPcbBoardGrp()) {
        m_boardGroup = named->AsNewPcbBoardGrp();
        return;
    }
    for (CNodeObj* child : GetChildren()) {
        if (CNewPcbBoardGrp* group = child->AsNewPcbBoardGrp()) {
            m_boardGroup = group;
            return;
        }
    }
}

double CNewPcbObj::GetBoardThickness() const
{
    return m_boardGroup ? m_boardGroup->GetSize().z : 0.0;
}

// ---- Layers -------------------------------------------------------------------------------------

CNewPcbLayer* CNewPcbObj::GetLayer(int32_t index) const
{
    if (index < 0 || index >= GetLayerCount())
        return nullptr;
    return m_layers[static_cast<size_t>(index)].get();
}

void CNewPcbObj::AddLayer(const CNewPcbLayer* layer)
{
    auto added = layer ? std::make_unique<CNewPcbLayer>(*layer)
                       : std::make_unique<CNewPcbLayer>(kDefaultLayers[0].nameId, 0, kDefaultLayers[0].thickness,
                                                        kDefaultLayers[0].metalPercent);
    // On the highest top, whatever the order of the stack.
    double top = 0.0;
    for (const auto& existing : m_layers)
        top = std::max(top, existing->offset + existing->thickness);
    // Replaces the offset the copy brought along. With layers at 0 and 3.4e-5 m that are 3.4e-5
    // and 1.7e-5 m thick, the new one starts at 5.1e-5 m.
    added->offset = top;
    m_layers.push_back(std::move(added));
}

// An index out of range is ignored. The remaining layers keep their offsets, so a gap stays until
// UpdateLayerOffsets closes it.
void CNewPcbObj::RemoveLayer(int32_t index)
{
    if (index >= 0 && index < GetLayerCount())
        m_layers.erase(m_layers.begin() + index);
}

void CNewPcbObj::RemoveAllLayers()
{
    m_layers.clear();
}

void CNewPcbObj::UpdateLayerOffsets()
{
    double sum = 0.0;
    // Stacks in list order without gaps; the default layers land at 0, 3.4e-5, 5.1e-5 and 6.8e-5
    // m.
    for (const auto& layer : m_layers) {
        layer->offset = sum;
        sum += layer->thickness;
    }
}

void CNewPcbObj::UpdateEffectiveProps()
{
    if (m_boardGroup)
        m_boardGroup->UpdateEffectiveProps();
}

void CNewPcbObj::ComputeJouleHeat()
{
    for (const auto& layer : m_layers)
        layer->ComputeJouleHeat();
}

void CNewPcbObj::UpdateThermalVias(CCompObj* via)
{
    if (!m_boardGroup)
        return;
    // Fetched once and shared by every via updated below, so the group's values must be current
    // before this call.
    TBoardEffectiveProps board;
    m_boardGroup->GetEffectiveProps(board);
    const auto update = [&board](CCompObj& component) {
        auto* props = dynamic_cast<CProps_THV*>(component.GetProps());
        if (!props)
            return false;
        const TPoint3d size = component.GetSize();
        (void)props->ComputeEffectiveProps(size.x, size.y, size.z, &board);
        return true;
    };
    if (via) {
        (void)update(*via);
        return;
    }
    for (CCompObj* found : CollectBoardComponents<CThermalViaCollector>(this))
        if (!update(*found))
            break;
}

// The other board must not be this one: its layers would be cleared before they are copied. The
// size is left to the caller.
void CNewPcbObj::CopyBoardSetup(const CNewPcbObj& other)
{
    CNewPcbBoardGrp* mine = m_boardGroup;
    const CNewPcbBoardGrp* theirs = other.m_boardGroup;
    if (mine && theirs) {
        CProps_SBL* body = mine->GetBoardProps();
        const CProps_SBL* source = theirs->GetBoardProps();
        if (body && source)
            body->CopyFrom(*source);
        mine->CopyValuesFrom(*theirs);
    }
    RemoveAllLayers();
    for (const auto& layer : other.m_layers)
        AddLayer(layer.get());
}

void CNewPcbObj::CopyPropsFrom(CNodeObj* other)
{
    const auto* source = dynamic_cast<const CNewPcbObj*>(other);
    if (!source || source == this)
        return;
    CopyBoardSetup(*source);
    if (m_boardGroup && source->m_boardGroup) {
        // Set last, because resizing recomputes the effective values and has to see the copied
        // materials and layers.
        const TPoint3d size = source->m_boardGroup->GetSize();
        m_boardGroup->SetSize(size.x, size.y, size.z);
    }
}

bool CNewPcbObj::IsSameAs(const CNewPcbObj& other) const
{
    if (!m_boardGroup != !other.m_boardGroup)
        return false;
    if (m_boardGroup && !m_boardGroup->IsSameAs(*other.m_boardGroup))
        return false;
    if (GetLayerCount() != other.GetLayerCount())
        return false;
    for (int32_t i = 0; i < GetLayerCount(); ++i)
        if (!m_layers[static_cast<size_t>(i)]->IsSameAs(*other.m_layers[static_cast<size_t>(i)]))
            return false;
    return true;
}

bool CNewPcbObj::IsThickEnoughForLayers() const
{
    if (!m_boardGroup)
        return true;
    double stack = 0.0;
    for (const auto& layer : m_layers)
        stack += layer->thickness;
    const double thickness = GetBoardThickness();
    // A thickness of practically zero passes, as does one that holds the whole stack; gaps between
    // offsets do not count.
    return thickness <= kSmallestNormalFloat || thickness >= stack;
}

bool CNewPcbObj::IsFlatBoard() const
{
    const TPoint3d size = m_boardGroup ? m_boardGroup->GetSize() : TPoint3d{};
    return size.z <= kSmallestNormalFloat || (size.x >= size.z && size.y >= size.z);
}

// ---- The oldest files ---------------------------------------------------------------------------

void CNewPcbObj::ConvertLegacyBoard()
{
    if (!m_legacyBoard || !m_conversionPending)
        return;
    // The selection moves to the parent first, so the current node is not one that has left the
    // tree. m_legacyBoard still holds the old board after its removal, and InitFromLegacyBoard
    // reads from it.
    CFernixDoc* doc = GetActiveFernixDoc();
    if (doc && doc->GetCurrentNode() == m_legacyBoard.Get())
        doc->SelectParent();
    (void)m_legacyBoard->RemoveFromParent();
    const auto group = fx::MakeRef<CNewPcbBoardGrp>(CNewPcbBoardGrp::kNewGroup);
    m_boardGroup = group.Get();
    InsertChild(0, group, true);
    group->InitFromLegacyBoard(m_legacyBoard.Get());
    m_conversionPending = false;
}

// ---- Archive ------------------------------------------------------------------------------------

void CNewPcbObj::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        WriteGroupObjBase(ar, *this);
        ar << GetLayerCount();
        for (const auto& layer : m_layers)
            ar.WriteObject(layer.get());
        ar.WriteObject(m_boardGroup);
        return;
    }
    // A newer board's extra fields would be read as the next object.
    const uint32_t schema = CheckArchiveSchema(ar, kSchema);
    m_layers.clear();
    m_boardGroup = nullptr;
    m_legacyBoard.Reset();
    m_conversionPending = false;
    // The base part has to be read before AdoptBoardGroup, which accepts only a group that is
    // among the children.
    ReadGroupObjBase(ar, *this);
    const int32_t count = ReadObjectArrayCount(ar);
    for (int32_t i = 0; i < count; ++i) {
        if (NextIsBackReference(ar))
            AfxThrowArchiveException(CArchiveException::genericException, ar.GetFileName(),
                                     QStringLiteral("a board layer is stored twice"));
        std::unique_ptr<CNewPcbLayer> layer(ReadHeldObjectOf<CNewPcbLayer>(ar));
        if (layer)
            m_layers.push_back(std::move(layer));
    }
    if (schema >= 1) {
        // Kept while the board lives: a later record of the file may refer back to it.
        m_readBoardGroup.Store(ReadHeldObjectOf<CNewPcbBoardGrp>(ar));
        AdoptBoardGroup(m_readBoardGroup.Get());
        // An adopted group is held by the child list, so the extra reference can go.
        if (m_readBoardGroup.Get() == m_boardGroup)
            m_readBoardGroup.Reset();
    } else {
        m_legacyBoard.Store(ReadHeldObjectOf<CNewPcbBoard>(ar));
        m_conversionPending = m_legacyBoard != nullptr;
    }
    // Boards of schema 0 and 1 are stacked anew; later ones keep the offsets read with their
    // layers.
    if (schema <= 1)
        UpdateLayerOffsets();
    if (m_boardGroup)
        m_boardGroup->RecomputeIfNotFinite();
}
