/*
 * Sets up, stores and reloads the defaults that new objects start from, and keeps one properties
 * template per kind. Reset fills them for a new document, while Serialize writes and reads them in
 * one fixed sequence and supplies what older schemas lack. Values read from a file are checked
 * before they serve as an index. RecordTemplate stores a clone, so editing a component later does
 * not alter the template taken from it.
 */
#include "document/DocHistory.h"

#include "foundation/ArchiveHelpers.h"
#include "model/kinds/ModelProps.h"
#include "model/kinds/PropHandles.h"
#include "model/shapes/CompObj.h"
#include "platform/Archive.h"
#include "platform/Exceptions.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"

// The versionable flag lets Serialize receive older schemas and branch on their number.
FX_IMPLEMENT_SERIAL(CDocHistory, CObject, VERSIONABLE_SCHEMA | CDocHistory::kSchema)

namespace {

constexpr int32_t kSideCount = 6;

[[noreturn]] void ThrowDamaged(CArchive& ar, const QString& what)
{
    AfxThrowArchiveException(CArchiveException::genericException, ar.GetFileName(), what);
}

} // namespace

CDocHistory::CDocHistory() = default;

CDocHistory::CDocHistory(CObject* document) : m_pDocument(document) {}

CDocHistory::~CDocHistory() = default;

// Without a tile size the package frame starts at (0.6096, 0, 1.2192); a room 3 long on an axis
// gives all three sizes 0.3 there.
void CDocHistory::Reset(const TPoint3d& defaultRoomSize, std::optional<double> tileSize)
{
    const TPoint3d tenth = defaultRoomSize * 0.1;
    m_nSideIndex = 0;
    m_sideFrame.SetIdentity();
    m_sideSize = tenth;
    m_packageSize = tenth;
    m_componentsSize = tenth;
    const double t = tileSize.value_or(kDefaultTileSize);
    m_packageFrame.SetIdentity();
    m_packageFrame.TranslateLocal({t, 0.0, 2.0 * t});
    m_componentsFrame.SetIdentity();
    m_nDataCentre = 0;
    ReleaseTemplates();
    m_strName = LoadString(IDS_DEFAULT_COMPONENT_NAME);
}

void CDocHistory::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        // The reading half below must follow this order field by field, and a change here needs a
        // new schema number.
        ar << m_nSideIndex;
        WriteNodeFrame(ar, m_sideFrame);
        WritePoint3d(ar, m_sideSize);
        WriteNodeFrame(ar, m_packageFrame);
        WritePoint3d(ar, m_packageSize);
        WriteNodeFrame(ar, m_componentsFrame);
        WritePoint3d(ar, m_componentsSize);
        ar << m_strName;
        ar << kTemplateCount;
        // Empty slots are written too, because a template's place in the sequence is its kind
        // index.
        for (const fx::RefPtr<CModelProps>& props : m_templates)
            ar.WriteObject(props.Get());
        WriteByte(ar, m_nDataCentre);
        return;
    }
    const uint32_t schema = CheckArchiveSchema(ar, kSchema);
    // An archive without a document leaves the pointer given to the constructor or SetDocument in
    // place.
    if (ar.m_pDocument)
        m_pDocument = ar.m_pDocument;
    int32_t sideIndex = 0;
    ar >> sideIndex;
    // Placing an object on the remembered side indexes the enclosure's six sides with it.
    if (sideIndex < 0 || sideIndex >= kSideCount)
        ThrowDamaged(ar, QStringLiteral("the creation history names room side %1").arg(sideIndex));
    m_nSideIndex = sideIndex;
    ReadNodeFrame(ar, m_sideFrame);
    ReadPoint3d(ar, m_sideSize);
    ReadNodeFrame(ar, m_packageFrame);
    ReadPoint3d(ar, m_packageSize);
    ReadNodeFrame(ar, m_componentsFrame);
    ReadPoint3d(ar, m_componentsSize);
    ar >> m_strName;
    int32_t count = kSchema0Templates;
    if (schema >= 1) {
        ar >> count;
        ar.CheckCount(count, sizeof(uint16_t)); // every template takes at least its tag
        // A larger count would make the loop below write past the end of m_templates.
        if (count > kTemplateCount)
            ThrowDamaged(ar, QStringLiteral("the creation history holds %1 templates").arg(count));
    }
    // Clears all slots first, since a file may fill fewer: schema 0 fills kinds 0 to 13 and leaves
    // 14 to 27 empty.
    ReleaseTemplates();
    for (int32_t kind = 0; kind < count; ++kind) {
        CModelProps* props = nullptr;
        ar >> props;
        m_templates[kind].Store(props);
    }
    m_nDataCentre = schema >= 2 ? ReadByteAsInt(ar) : 0;
}

CModelProps* CDocHistory::GetTemplate(int32_t kind) const
{
    if (kind < 0 || kind >= kTemplateCount)
        return nullptr;
    return m_templates[kind].Get();
}

void CDocHistory::SetTemplate(int32_t kind, CModelProps* props)
{
    if (kind >= 0 && kind < kTemplateCount)
        m_templates[kind].Store(props);
}

void CDocHistory::RecordTemplate(const CNodeObj* node)
{
    const CCompObj* comp = node ? node->AsCompObj() : nullptr;
    CModelProps* props = comp ? comp->GetProps() : nullptr;
    if (!props)
        return;
    fx::RefPtr<CModelProps> clone(props->Clone());
    fx::RefPtr<IDependentProp> templatePower;
    fx::RefPtr<IDependentPropConst> power;
    // The power is copied separately into the clone, with both factors 1.0 so that it arrives
    // unscaled.
    if (clone->GetPowerProp(templatePower) && props->GetPowerPropConst(power))
        templatePower->AssignScaled(*power, 1.0, 1.0);
    SetTemplate(comp->GetKindIndex(), clone.Get());
}

void CDocHistory::ReleaseTemplates()
{
    for (fx::RefPtr<CModelProps>& props : m_templates)
        props.Reset();
}
