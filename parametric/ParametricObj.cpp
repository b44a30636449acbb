/*
 * Implements a group node whose leading children are generated from a layout object. SetLayout
 * keeps the layout's holder count in step with the pointer, and GetLayoutForWrite relies on that
 * count to give a writer its own copy while others share the layout. A change therefore goes
 * through GetLayoutForWrite first and Rebuild afterwards, which lets the layout make the children
 * and then flags them. The generated count marks where those children end and others may begin.
 */
#include "parametric/ParametricObj.h"

#include "foundation/ArchiveHelpers.h"
#include "model/tree/NodeTree.h"
#include "model/tree/ObjRefArchive.h"
#include "platform/Archive.h"
#include "platform/Exceptions.h"

#include <cmath>
#include <limits>

FX_IMPLEMENT_SERIAL(CParametricObj, CGroupObj, VERSIONABLE_SCHEMA | CParametricObj::kSchema)

CParametricObj::CParametricObj() = default;

CParametricObj::CParametricObj(CObjLayout* layout)
{
    SetLayout(layout);
}

CParametricObj::CParametricObj(const CParametricObj& other) : CGroupObj(other)
{
    // The copy gets a layout of its own; the local reference keeps the clone alive until SetLayout
    // has stored it.
    fx::RefPtr<CObjLayout> clone = CloneLayoutRef(other.m_pLayout.Get());
    SetLayout(clone.Get());
}

CParametricObj::~CParametricObj()
{
    // Gives up the holding, so that a remaining holder is counted correctly and does not clone on
    // its next write.
    SetLayout(nullptr);
}

fx::RefPtr<CNodeObj> CParametricObj::Clone() const
{
    return fx::MakeRef<CParametricObj>(*this);
}

void CParametricObj::SetLayout(CObjLayout* layout)
{
    // Setting the same layout again must not change its holder count.
    if (layout == m_pLayout.Get())
        return;
    if (layout)
        layout->AddHolder();
    // The old layout is told before the pointer is replaced, since the replacement may release its
    // last reference.
    if (m_pLayout)
        m_pLayout->RemoveHolder();
    m_pLayout.Store(layout);
}

CObjLayout* CParametricObj::GetLayoutForWrite()
{
    // With two objects on one layout the count is 2: the writer moves to a clone, both layouts end
    // with one holder, and the other object later writes in place. Returns null when there is no
    // layout.
    if (m_pLayout && m_pLayout->GetHolderCount() > 1) {
        const fx::RefPtr<CObjLayout> own = CloneLayoutRef(m_pLayout.Get());
        SetLayout(own.Get());
    }
    return m_pLayout.Get();
}

const CRuntimeClass* CParametricObj::GetSharedLayoutClass() const
{
    return m_pLayout ? m_pLayout->GetRuntimeClass() : nullptr;
}

void CParametricObj::ResetToDefaults(CDocFacade* doc)
{
    if (!m_pLayout)
        return;
    GetLayoutForWrite()->SetDefaults(doc);
    Rebuild();
}

void CParametricObj::Rebuild()
{
    if (!m_pLayout)
        return;
    // The build may replace children and flags; the layout stays alive while it runs.
    const fx::RefPtr<CObjLayout> layout = m_pLayout;
    layout->Build(*this);
    // Runs after the build, because the build sets how many children are generated.
    ApplyGeneratedFlags(GetGeneratedCount());
}

void CParametricObj::ApplyGeneratedFlags(int32_t count)
{
    // An inactive object passes that state to its new parts, which would otherwise come out of a
    // rebuild active.
    const uint32_t set = (GetFlags() & kNodeInactive) | kGeneratedChildFlags;
    for (int32_t i = 0; i < count && i < GetChildCount(); ++i)
        ModifyFlagsRecursive(GetChildAt(i), set, 0);
}

TPoint3d CParametricObj::GetBoxExtent() const
{
    TBox3d box;
    GetBox(box, NodeFrame::Identity());
    // An empty box has no meaningful size, so zeros are returned.
    return box.IsEmpty() ? TPoint3d{} : box.GetSize();
}

void CParametricObj::AddGeneratedChild(CNodeObj* child)
{
    // The child goes at the end of the generated run, not of the whole list: with 3 generated and
    // 2 other children it gets index 3 and the count becomes 4.
    const int32_t count = GetGeneratedCount();
    InsertChild(count, fx::RefPtr<CNodeObj>(child), true);
    SetFixedChildren(count + 1);
}

void CParametricObj::RemoveGeneratedChildren()
{
    // Going backwards keeps the remaining indices valid as children are removed.
    for (int32_t i = GetGeneratedCount() - 1; i >= 0; --i) {
        if (i < GetChildCount())
            RemoveChildAt(i);
    }
    SetFixedChildren(0);
}

void CParametricObj::ReapplyChildFlags(bool reset)
{
    // A reset counts every present child as generated.
    if (reset)
        SetFixedChildren(GetChildCount());
    ApplyGeneratedFlags(GetGeneratedCount());
}

void CParametricObj::NotifyLayoutChildVisual(CNodeObj& child)
{
    if (m_pLayout)
        m_pLayout->OnChildVisualChanged(child);
}

bool CParametricObj::HasParam(int32_t type) const
{
    return (type == 0 || type == 1 || type == 2 || type == 6) && CGroupObj::HasParam(type);
}

bool CParametricObj::SetParam(int32_t type, double value)
{
    return CParametricObj::HasParam(type) && CGroupObj::SetParam(type, value);
}

bool CParametricObj::GetParam(int32_t type, double& value) const
{
    // A refused type still sets the output, to zero.
    if (!CParametricObj::HasParam(type)) {
        value = 0.0;
        return false;
    }
    return CGroupObj::GetParam(type, value);
}

bool CParametricObj::EditSelectedProps(CDocFacade* doc, QWidget* parent)
{
    return EditProps(doc, parent);
}

void CParametricObj::CopyPropsFrom(CNodeObj* other)
{
    CParametricObj* source = other ? other->AsParametricObj() : nullptr;
    if (!source || source == this || !source->m_pLayout)
        return;
    // The source's layout must be of this object's layout class or derived from it; an object
    // without a layout accepts none by default.
    const CRuntimeClass* accepted = GetSharedLayoutClass();
    if (!accepted || !source->m_pLayout->IsKindOf(accepted))
        return;
    ShareLayoutOf(*source);
    Rebuild();
}

// Reads five older forms beside the current one. Schema 0 holds the layout inline, schema 1 refers
// to it as an object, schema 2 adds the generated count, schema 3 tags the base part, and up to
// schema 4 the child flags are applied again after loading.
void CParametricObj::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        WriteGroupObjBase(ar, *this);
        ar << GetGeneratedCount();
        ar.WriteObject(m_pLayout.Get());
        return;
    }
    const uint32_t schema = CheckArchiveSchema(ar, kSchema);
    if (schema >= 3)
        ReadGroupObjBase(ar, *this);
    else
        ar.ReadUntaggedBasePart([&] { CGroupObj::Serialize(ar); });

    if (schema == 0) {
        // The oldest form keeps the layout inside the object, read into the one the class made.
        if (!m_pLayout)
            if (CObjLayout* made = NewLayoutForInlineRead())
                SetLayout(made);
        if (!m_pLayout)
            throw CArchiveException(CArchiveException::genericException, ar.GetFileName(),
                                    QStringLiteral("no layout to read into"));
        const CArchive::SchemaScope scope(ar, 0);
        m_pLayout->Serialize(ar);
    } else {
        int32_t count = GetChildCount();
        if (schema >= 2)
            ar >> count;
        // The base part has already loaded the children, so the count can be checked against them;
        // this is why the base comes first in the file.
        if (count < 0 || count > GetChildCount())
            throw CArchiveException(CArchiveException::genericException, ar.GetFileName(),
                                    QStringLiteral("generated children out of range"));
        SetFixedChildren(count);
        fx::RefPtr<CObjLayout> layout;
        fx::ReadObjRef(ar, layout);
        SetLayout(layout.Get());
    }
    // For these schemas all loaded children are taken as generated, which replaces a count read
    // above.
    if (schema <= 4)
        ReapplyChildFlags(true);
}

int32_t CParametricObj::CountFromParam(double value)
{
    // Converting a double outside the integer range is undefined, so it is refused first. The
    // limit is 2147483648: 2147483647.5 still truncates to the maximum, 3.9 gives 3, and -0.5
    // gives -1.
    if (!std::isfinite(value) || value < 0 || value >= double(std::numeric_limits<int32_t>::max()) + 1)
        return -1;
    return static_cast<int32_t>(value);
}

void CParametricObj::SerializeParametricPart(CArchive& ar, uint32_t schema, uint32_t taggedFrom)
{
    if (ar.IsStoring()) {
        WriteParametricObjBase(ar, *this);
    } else if (schema >= taggedFrom) {
        ReadParametricObjBase(ar, *this);
    } else {
        // Without a tag the base part has no schema of its own, so it is read under the number the
        // caller passes.
        const CArchive::SchemaScope scope(ar, schema);
        CParametricObj::Serialize(ar);
    }
}

void PlacePart(CNodeObj& part, const QString& name, const TPoint3d& size, int32_t turnAxis, int32_t turns,
               const TPoint3d& position)
{
    part.SetName(name);
    part.SetSize(size.x, size.y, size.z);
    // Starting from identity keeps turns from adding up when a part is placed again. A negative
    // turnAxis means no turn.
    part.GetFrame().SetIdentity();
    if (turnAxis >= 0)
        part.GetFrame().RotateQuarterTurns(turnAxis, turns);
    part.GetFrame().translation = position;
}

void GrowPartSize(CNodeObj* part, int32_t localAxis, double delta)
{
    if (!part)
        return;
    TPoint3d size = part->GetSize();
    size[localAxis] += delta;
    part->SetSize(size.x, size.y, size.z);
}

void ReadParametricObjBase(CArchive& ar, CParametricObj& object)
{
    ar.ReadBasePart(RUNTIME_CLASS(CParametricObj), [&] { object.CParametricObj::Serialize(ar); });
}

void WriteParametricObjBase(CArchive& ar, const CParametricObj& object)
{
    ar.WriteBasePart(RUNTIME_CLASS(CParametricObj),
                     [&] { const_cast<CParametricObj&>(object).CParametricObj::Serialize(ar); });
}
