/*
 * Handles a component's placement on a board: its position, side, gap, look and power, and its
 * link to a component definition that several placements may share. The gap belongs to the
 * placement, while the definition is held by reference and supplies the power unless the placement
 * overrides it. Merging moves the definitions into a container, where equal ones become one. The
 * two name checkers keep component names and reference designators unique.
 */
#include "boards/PcbCompInstance.h"

#include "boards/PcbCompsContainer.h"
#include "foundation/ArchiveHelpers.h"
#include "model/looks/VisualProps.h"
#include "model/shapes/CompObj.h"
#include "model/tree/ObjRefArchive.h"
#include "platform/Archive.h"

FX_IMPLEMENT_SERIAL(CPcbCompInterface, CObject, VERSIONABLE_SCHEMA | CPcbCompInterface::kSchema)
FX_IMPLEMENT_SERIAL(CPcbCompInstance, CObject, VERSIONABLE_SCHEMA | CPcbCompInstance::kSchema)

void CPcbCompInterface::SetDefaults()
{
    gapType = kNone;
    height = 0.001;
    kGap = 38.7;
}

void CPcbCompInterface::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << gapType << height << kGap;
        return;
    }
    CheckArchiveSchema(ar, kSchema);
    ar >> gapType >> height >> kGap;
}

CPcbCompInstance::CPcbCompInstance() : m_gap(std::make_unique<CPcbCompInterface>()) {}

// The copy gets its own gap and look but points to the same component definition, so a later
// change to that definition shows in both placements.
CPcbCompInstance::CPcbCompInstance(const CPcbCompInstance& other)
    : CPcbOwnedPart(other), refDes(other.refDes), position(other.position), rotation(other.rotation), side(other.side),
      power(other.power), overridePower(other.overridePower), m_component(other.m_component)
{
    if (other.m_gap)
        m_gap = std::make_unique<CPcbCompInterface>(*other.m_gap);
    if (other.m_visualProps)
        m_visualProps = other.m_visualProps->Clone();
}

CPcbCompInstance::~CPcbCompInstance() = default;

// The old reference is released before the new one is stored, so a caller passing this placement's
// own component must hold it too.
void CPcbCompInstance::Reset(CPcbComp_Box* component)
{
    refDes.clear();
    m_component.Reset();
    m_gap.reset();
    position = {};
    rotation = 0;
    side = kTop;
    power = 0.0;
    // Without a component the placement's own power is the only source, so the override is
    // switched on.
    overridePower = component ? 0 : 1;
    m_component.Store(component);
    m_gap = std::make_unique<CPcbCompInterface>();
    // When there is no component, or it has no look, the placement keeps the look it had.
    if (component && component->GetVisualProps())
        m_visualProps = component->GetVisualProps()->Clone();
}

// With a component of 2 W and an own power of 5 W the result is 2 while the override is off and 5
// once it is on.
double CPcbCompInstance::GetPower() const
{
    if (overridePower || !m_component)
        return power;
    return m_component->power;
}

// Only the link changes; look, power and override stay as they were, which the merge relies on.
void CPcbCompInstance::SetComponent(CPcbComp_Box* component)
{
    m_component.Store(component);
}

void CPcbCompInstance::SetVisualProps(CVisualProps* look)
{
    m_visualProps.Store(look);
}

void CPcbCompInstance::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << refDes << position.x << position.y << rotation << side << overridePower << power;
        ar.WriteObject(m_gap.get());
        ar.WriteObject(m_component.Get());
        ar.WriteObject(m_visualProps.Get());
        return;
    }
    const uint32_t schema = CheckArchiveSchema(ar, kSchema);
    refDes.clear();
    m_component.Reset();
    m_gap.reset();
    ar >> refDes >> position.x >> position.y >> rotation >> side >> overridePower >> power;
    ReadOwnedPart(ar, m_gap);
    fx::ReadObjRef(ar, m_component);
    if (schema >= 3) {
        fx::ReadObjRef(ar, m_visualProps);
        return;
    }
    // Before schema 3 the look has to be derived: from the component's shape and kind if there is
    // one, else from the look that schema 2 stored, else as a plain new one.
    m_storedLook.Reset();
    if (schema == 2)
        fx::ReadObjRef(ar, m_storedLook);
    if (m_component) {
        m_visualProps.Store(CreateDefaultVisualProps(m_component->GetShapeIndex(), m_component->GetKindIndex(),
                                                     m_storedLook.Get()));
    } else if (m_storedLook) {
        m_visualProps = m_storedLook;
    } else {
        m_visualProps.Store(new CVisualProps(GetNewLookColor()));
    }
}

void CPcbCompInstance::MergeComponentIntoContainer(CPcbCompsContainer& container)
{
    if (!m_component)
        return;
    // An equal definition in the container replaces this placement's own, so nothing is inserted
    // or renamed.
    const int32_t equal = container.FindEqual(*m_component);
    if (equal >= 0) {
        SetComponent(container.GetAt(equal));
        return;
    }
    QString unique;
    // The name is changed only when MakeUniqueName returns false. The new name reaches every
    // placement that shares the definition.
    if (!MakeUniqueName(CPcbCompNameChecker(&container, nullptr), m_component->name, unique, kNumberingDash))
        m_component->name = unique;
    container.Insert(m_component.Get(), nullptr, false);
}

void MergeComponentsIntoContainer(const TPcbPlacements& placements, CPcbCompsContainer& container)
{
    // The order matters: the first of several equal definitions goes in, and later placements are
    // matched against it.
    for (const auto& placement : placements)
        if (placement)
            placement->MergeComponentIntoContainer(container);
}

bool CPcbCompNameChecker::IsNameAcceptable(const QString& name) const
{
    if (!m_container)
        return true;
    for (int32_t i = 0; i < m_container->GetCount(); ++i) {
        const CPcbComp_Box* component = m_container->GetAt(i);
        // The component being named is passed over, so it may keep its own name. The comparison is
        // case-sensitive: "U1" and "u1" can stand side by side.
        if (component != m_self && component->name == name)
            return false;
    }
    return true;
}

bool CPcbCompInstNameChecker::IsNameAcceptable(const QString& name) const
{
    if (!m_placements)
        return true;
    // Empty entries in the list are skipped, and so is the placement being named.
    for (const auto& placement : *m_placements)
        if (placement && placement.get() != m_self && placement->refDes == name)
            return false;
    return true;
}
