/*
 * Answers the document's and the load-time upgrade's questions about CChipObj nodes and passes the
 * others on. Each override tests the node with AsChip, or the command id, and falls back to its
 * base class when the question is not about a package. InstallPackagesServices puts both objects
 * in their slots once.
 */
#include "packages/PackagesServices.h"

#include "document/FernixDoc.h"
#include "packages/ChipObj.h"
#include "packages/CompactModel.h"
#include "parametric/ParametricServices.h"
#include "platform/CommandIds.h"

namespace {

const CChipObj* AsChip(const CNodeObj* node)
{
    return dynamic_cast<const CChipObj*>(node);
}

CChipObj* AsChip(CNodeObj* node)
{
    return dynamic_cast<CChipObj*>(node);
}

} // namespace

// ---- Document ---------------------------------------------------------------------------------

bool CPackagesDocServices::CanCreate(uint32_t commandId) const
{
    // These ids have to match the cases in Create: one listed here alone would be promised by this
    // service but handed to the next link when the object is made.
    switch (commandId) {
    case ID_INSERT_IC_PACKAGE:
    case ID_INSERT_BOARD_IC_PACKAGE:
    case ID_INSERT_RESISTOR_MODEL:
    case ID_INSERT_DIP:
    case ID_INSERT_BGA:
    case ID_INSERT_QFP: return true;
    default: return CDocObjectServicesLink::CanCreate(commandId);
    }
}

CNodeObj* CPackagesDocServices::Create(CFernixDoc& doc, uint32_t commandId)
{
    switch (commandId) {
    case ID_INSERT_IC_PACKAGE:
    case ID_INSERT_BOARD_IC_PACKAGE:
    case ID_INSERT_RESISTOR_MODEL: return new CChipObj(kPackageResistorModel);
    case ID_INSERT_DIP: return new CChipObj(kPackageDip);
    case ID_INSERT_BGA: return new CChipObj(kPackageBga);
    case ID_INSERT_QFP: return new CChipObj(kPackageQfp);
    default: return CDocObjectServicesLink::Create(doc, commandId);
    }
}

void CPackagesDocServices::PrepareNew(CFernixDoc& doc, CNodeObj& node)
{
    if (CChipObj* chip = AsChip(&node))
        chip->ResetToDefaults(&doc);
    else
        CDocObjectServicesLink::PrepareNew(doc, node);
}

void CPackagesDocServices::RebuildPasted(CFernixDoc& doc, CNodeObj& node)
{
    if (CChipObj* chip = AsChip(&node))
        chip->Rebuild();
    else
        CDocObjectServicesLink::RebuildPasted(doc, node);
}

bool CPackagesDocServices::HasLocalTriad(const CNodeObj& node) const
{
    // A package without a layout answers false here and is not passed on; 0 or 2 generated
    // children also give false.
    if (const CChipObj* chip = AsChip(&node))
        return chip->GetChipLayout() && chip->GetGeneratedCount() == 1;
    return CDocObjectServicesLink::HasLocalTriad(node);
}

void CPackagesDocServices::NotifyLayoutChildVisual(CNodeObj& parametric, CNodeObj& child)
{
    if (CChipObj* chip = AsChip(&parametric))
        chip->NotifyLayoutChildVisual(child);
    else
        CDocObjectServicesLink::NotifyLayoutChildVisual(parametric, child);
}

bool CPackagesDocServices::IsResistorModelPackage(const CNodeObj& node) const
{
    if (const CChipObj* chip = AsChip(&node))
        return chip->GetPackageType() == kPackageResistorModel;
    return CDocObjectServicesLink::IsResistorModelPackage(node);
}

// ---- Load-time upgrade ------------------------------------------------------------------------

CModelProps* CPackagesUpgradeServices::GetPackageResistorProps(CNodeObj* node)
{
    if (const CChipObj* chip = AsChip(node)) {
        const CChipObjLayout* layout = chip->GetChipLayout();
        // The type is asked of the layout, not of the package as in IsResistorModelPackage. A
        // package of another type yields null and the question stops here.
        return layout && layout->GetPackageType() == kPackageResistorModel ? layout->GetResistorProps() : nullptr;
    }
    return CLoadTimeUpgradeLink::GetPackageResistorProps(node);
}

void InstallPackagesServices()
{
    static bool installed = false;
    if (installed)
        return;
    // Set before the calls below, so a nested call would return at once.
    installed = true;
    InstallParametricServices();
    // Each object is built from what its slot holds now, so Get has to come before Set, or the
    // object would be linked to itself. They are static because the slots are given their
    // addresses.
    static CPackagesDocServices doc(TDocObjectServicesSlot::Get());
    static CPackagesUpgradeServices upgrade(TLoadTimeUpgradeSlot::Get());
    TDocObjectServicesSlot::Set(&doc);
    TLoadTimeUpgradeSlot::Set(&upgrade);
    InstallCompactModelService();
}
