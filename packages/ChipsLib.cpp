/*
 * Ties the package layouts to the library tree. One table of layout classes, indexed by package
 * type, serves both to create default layouts and to list the classes a library file may hold. A
 * chip item keeps no name or type of its own but asks its layout, so an item without one has an
 * empty name and type -1.
 */
#include "packages/ChipsLib.h"

#include "packages/ChipObjLayout_Bga.h"
#include "packages/ChipObjLayout_DEL.h"
#include "packages/ChipObjLayout_Dip.h"
#include "packages/ChipObjLayout_Qfp.h"
#include "packages/ChipObjLayout_RES.h"
#include "packages/ChipObjLayout_TO2.h"

#include <iterator>

// No plain node and no library root is ever read as a child: neither can be made by name.
FX_IMPLEMENT_SERIAL_ABSTRACT(CChipsBrowserNode, CObject, VERSIONABLE_SCHEMA | CChipsBrowserNode::kSchema)
FX_IMPLEMENT_SERIAL(CChipsBrowserNode_Dir, CChipsBrowserNode, VERSIONABLE_SCHEMA | CChipsBrowserNode::kSchema)
FX_IMPLEMENT_SERIAL(CChipsBrowserNode_Chip, CChipsBrowserNode, VERSIONABLE_SCHEMA | CChipsBrowserNode::kSchema)
FX_IMPLEMENT_SERIAL_ABSTRACT(CChipsLib, CChipsBrowserNode_Dir, VERSIONABLE_SCHEMA | CChipsBrowserNode::kSchema)

namespace {

// The six package layouts by package type; the bare base answers no type and has no pages.
const CRuntimeClass* const kLayoutClasses[] = {
    RUNTIME_CLASS(CChipObjLayout_RES), RUNTIME_CLASS(CChipObjLayout_DEL), RUNTIME_CLASS(CChipObjLayout_Bga),
    RUNTIME_CLASS(CChipObjLayout_Dip), RUNTIME_CLASS(CChipObjLayout_Qfp), RUNTIME_CLASS(CChipObjLayout_TO2),
    nullptr};
// The closing nullptr is no type and is taken off: seven entries give 6, so types 0 to 5 pass the
// check in NewPackageLayout.
constexpr int32_t kLayoutTypeCount = static_cast<int32_t>(std::size(kLayoutClasses)) - 1;

} // namespace

CChipObjLayout* NewPackageLayout(int32_t packageType)
{
    if (packageType < 0 || packageType >= kLayoutTypeCount)
        return nullptr;
    auto* layout = static_cast<CChipObjLayout*>(kLayoutClasses[packageType]->CreateObject());
    // For a molded layout this sets the values first, then makes new properties objects for its
    // parts.
    layout->SetDefaults(nullptr);
    return layout;
}

const TNodeLibClasses& CChipsBrowserNode_Dir::Classes()
{
    // Built on the first call and then shared; chip items return this same object.
    static const TNodeLibClasses classes{RUNTIME_CLASS(CChipsBrowserNode), RUNTIME_CLASS(CChipsBrowserNode_Dir),
                                         RUNTIME_CLASS(CChipsBrowserNode_Chip), RUNTIME_CLASS(CChipObjLayout),
                                         kLayoutClasses};
    return classes;
}

CChipsBrowserNode_Dir::~CChipsBrowserNode_Dir() = default;

CChipsBrowserNode_Chip* CChipsBrowserNode_Dir::AddChip(CChipObjLayout* layout)
{
    // Checked before the item is made, so a refused layout gains no reference.
    if (IsReadOnly())
        return nullptr;
    return AddItemNode(std::make_unique<CChipsBrowserNode_Chip>(layout));
}

CChipsBrowserNode_Chip::~CChipsBrowserNode_Chip() = default;

std::unique_ptr<CLibTreeNode> CChipsBrowserNode_Chip::Clone() const
{
    const CChipObjLayout* layout = GetLayout();
    // The temporary reference keeps the cloned layout alive until the statement ends, when the new
    // item already holds its own. A raw pointer kept past the statement would not.
    return std::make_unique<CChipsBrowserNode_Chip>(
        layout ? fx::StaticRefCast<CChipObjLayout>(layout->Clone()).Get() : nullptr);
}

QString CChipsBrowserNode_Chip::GetName() const
{
    return GetLayout() ? GetLayout()->name : QString();
}

void CChipsBrowserNode_Chip::SetName(const QString& name)
{
    // The name is written into the layout itself, so other holders of the same layout see the
    // change.
    if (CChipObjLayout* layout = GetLayout(); layout && !IsReadOnly())
        layout->name = name;
}

int32_t CChipsBrowserNode_Chip::GetPackageType() const
{
    return GetLayout() ? GetLayout()->GetPackageType() : -1;
}

CChipsLib::~CChipsLib() = default;
