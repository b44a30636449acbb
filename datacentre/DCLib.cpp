/*
 * Builds the equipment library's tree from folders and items. An item keeps no name or type of its
 * own: it asks the object it holds, and the type comes from that object's layout. Folders count by
 * asking their sub-folders the same question.
 */
#include "datacentre/DCLib.h"

#include "datacentre/CRAC.h"
#include "datacentre/CoolDevice.h"
#include "datacentre/Rack.h"
#include "datacentre/Tile.h"

FX_IMPLEMENT_SERIAL(CDCLibNode, CObject, VERSIONABLE_SCHEMA | CDCLibNode::kSchema)
FX_IMPLEMENT_SERIAL(CDCLibDir, CDCLibNode, VERSIONABLE_SCHEMA | CDCLibNode::kSchema)
FX_IMPLEMENT_SERIAL(CDCLibItem, CDCLibNode, VERSIONABLE_SCHEMA | CDCLibNode::kSchema)

namespace {

// The four kinds of equipment; a bare CCoolMdl has no model type and no dialog.
const CRuntimeClass* const kObjectClasses[] = {RUNTIME_CLASS(CCRAC), RUNTIME_CLASS(CCoolDevice), RUNTIME_CLASS(CRack),
                                               RUNTIME_CLASS(CTile), nullptr};

} // namespace

// The table is made on the first call and shared by folders and items from then on.
const TNodeLibClasses& CDCLibDir::Classes()
{
    static const TNodeLibClasses classes{RUNTIME_CLASS(CDCLibNode), RUNTIME_CLASS(CDCLibDir),
                                         RUNTIME_CLASS(CDCLibItem), RUNTIME_CLASS(CCoolMdl), kObjectClasses};
    return classes;
}

CDCLibDir::~CDCLibDir() = default;

CDCLibItem* CDCLibDir::AddItem(CCoolMdl* object)
{
    // Tested before an item exists, so a refused object is left untouched.
    if (IsReadOnly())
        return nullptr;
    return AddItemNode(std::make_unique<CDCLibItem>(object));
}

int32_t CDCLibDir::CountItemsOfType(int32_t modelType) const
{
    int32_t count = 0;
    for (int32_t i = 0; i < GetSubDirCount(); ++i)
        count += GetSubDir(i)->CountItemsOfType(modelType);
    for (int32_t i = 0; i < GetItemCount(); ++i)
        if (GetItem(i)->GetModelType() == modelType)
            ++count;
    return count;
}

CDCLibItem::~CDCLibItem() = default;

std::unique_ptr<CLibTreeNode> CDCLibItem::Clone() const
{
    const CCoolMdl* object = GetObject();
    // The temporary reference from Clone lasts to the end of this statement, long enough for the
    // new item to take its own.
    return std::make_unique<CDCLibItem>(object ? fx::StaticRefCast<CCoolMdl>(object->Clone()).Get() : nullptr);
}

QString CDCLibItem::GetName() const
{
    return GetObject() ? GetObject()->GetName() : QString();
}

void CDCLibItem::SetName(const QString& name)
{
    // Without an object, or in a read-only item, the new name is silently dropped.
    if (CCoolMdl* object = GetObject(); object && !IsReadOnly())
        object->SetName(name);
}

int32_t CDCLibItem::GetModelType() const
{
    const CCoolMdlLayout* layout = GetObject() ? GetObject()->GetCoolLayout() : nullptr;
    return layout ? layout->GetModelType() : CCoolMdlLayout::kUnknown;
}

CDCLib::~CDCLib() = default;
