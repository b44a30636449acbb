#include "parametric/ui/ParametricUi.h"

#include "dialogs/PropDialogRegistry.h"
#include "document/FernixDoc.h"
#include "model/tree/GroupObj.h"
#include "model/tree/PackageObj.h"
#include "parametric/BlowerObj.h"
#include "parametric/CompArrayObj.h"
#include "parametric/CrossflowFanObj.h"
#include "parametric/FanHubShroudObj.h"
#include "parametric/ObjArrayObj.h"
#include "parametric/HeatSinkPinsObj.h"
#include "parametric/HollowBoxObj.h"
#include "parametric/ImportObj.h"
#include "parametric/LedObj.h"
#include "parametric/RadialHeatSinkObj.h"
#include "parametric/ParametricObj.h"
#include "parametric/ui/BlowerObjDlg.h"
#include "parametric/ui/CompArrayDlg.h"
#include "parametric/ui/CrossflowFanDlg.h"
#include "parametric/ui/EnclosurePropertiesDlg.h"
#include "parametric/ui/FanHubShroudDlg.h"
#include "parametric/ui/HeatSinkDlgs.h"
#include "parametric/ui/HollowBoxDlg.h"
#include "parametric/ui/ImportObjDlg.h"
#include "parametric/ui/LedDlg.h"
#include "parametric/ui/ObjArrayDlg.h"
#include "parametric/ui/RadialHeatSinkDlg.h"
#include "parametric/ui/SelfDrawnRender.h"
#include "parametric/ui/ShapeDlgs.h"

#include <functional>
#include <memory>

namespace {

// The dialog an object opens, or null when it has none (a layout missing or of another class).
using TMakeDialog = std::function<std::unique_ptr<CPropDlgBase>(CObject& target, const TUiArgs& args)>;

// EditProps (modal, code 1 on OK) and CreatePropsDialog (modeless) through one maker; an object
// the maker gives no dialog answers "not shown".
void RegisterParametricDialog(const CRuntimeClass* cls, TMakeDialog make)
{
    fx::RegisterNodeDialogOperations(
        cls,
        [make](CObject& target, const TUiArgs& args) {
            std::unique_ptr<CPropDlgBase> dialog = make(target, args);
            return dialog ? fx::RunPropDialogModal(*dialog, args, false) : TUiResult{};
        },
        [make](CObject& target, const TUiArgs& args) { return fx::CreatePropDialogModeless(make(target, args)); });
}

// The dialog of an object whose layout is of the class the dialog edits.
template <class Obj, class Layout, class Dlg>
void RegisterParametricDialog()
{
    RegisterParametricDialog(Obj::GetThisClass(), [](CObject& target, const TUiArgs& args) {
        auto& object = static_cast<Obj&>(target);
        if (!dynamic_cast<const Layout*>(object.GetLayout()))
            return std::unique_ptr<CPropDlgBase>();
        return std::unique_ptr<CPropDlgBase>(std::make_unique<Dlg>(&object, fx::DocOfUiArgs(args), args.parent));
    });
}

// The construction dialog of a command (page: its place among 32780-32784) for the new assembly.
std::unique_ptr<CPropDlgBase> MakeConstructionDlg(CFernixDoc& doc, const TUiArgs& args)
{
    auto* node = dynamic_cast<CNodeObj*>(args.related);
    CGroupObj* group = node ? node->AsGroupObj() : nullptr;
    if (!group)
        return nullptr;
    switch (args.page) {
    case 0: return std::make_unique<CBlockWithHoleDlg>(group, &doc, args.parent);
    case 1: return std::make_unique<CCylinderCutoutDlg>(group, &doc, args.parent);
    case 2: return std::make_unique<CCylinderSectorDlg>(group, &doc, args.parent);
    case 3: return std::make_unique<CHollowCylinderDlg>(group, &doc, args.parent);
    case 4: return std::make_unique<CInclinedBlockDlg>(group, &doc, args.parent);
    default: return nullptr;
    }
}

} // namespace

void RegisterParametricUi()
{
    // Registered on the base: every parametric class whose object keeps facets and segments is
    // drawn by it, and one without any draws nothing, as with no renderer at all.
    RegisterPlanRender(RUNTIME_CLASS(CParametricObj), &GetSelfDrawnRender());
    CUiOperations::Register(RUNTIME_CLASS(CFernixDoc), EUiOperation::CreateConstructionDlg,
                            [](CObject& target, const TUiArgs& args) {
                                auto* doc = dynamic_cast<CFernixDoc*>(&target);
                                return doc ? fx::CreatePropDialogModeless(MakeConstructionDlg(*doc, args)) : TUiResult{};
                            });
    RegisterParametricDialog<CHollowBoxObj, CHollowBoxLayout, CHollowBoxDlg>();
    RegisterParametricDialog<CBlowerObj, CBlowerObjLayout, CBlowerObjDlg>();
    RegisterParametricDialog<CCrossflowFanObj, CCrossflowFanLayout, CCrossflowFanDlg>();
    RegisterParametricDialog<CFanHubShroudObj, CFanHubShroudLayout, CFanHubShroudDlg>();
    // The room's dialog, modal only: Enclosure Properties runs it inside one change.
    CUiOperations::Register(RUNTIME_CLASS(CPackageObj), EUiOperation::EditProps, [](CObject& target, const TUiArgs& args) {
        CEnclosurePropertiesDlg dialog(static_cast<CPackageObj*>(&target), fx::DocOfUiArgs(args), args.parent);
        return fx::RunPropDialogModal(dialog, args, false);
    });
    RegisterNodeDialog<CCompArrayObj, CCompArrayDlg>();
    RegisterNodeDialog<CObjArrayObj, CObjArrayDlg>();
    RegisterNodeDialog<CImportObj, CImportObjDlg>();
    RegisterNodeDialog<CLedObj, CLedDlg>();
    RegisterParametricDialog<CRadialHeatSinkObj, CRadialHeatSinkLayout, CRadialHeatSinkDlg>();
    // One class, two dialogs: the fin type decides; another type has none.
    RegisterParametricDialog(CHeatSinkPinsObj::GetThisClass(), [](CObject& target, const TUiArgs& args) {
        auto& sink = static_cast<CHeatSinkPinsObj&>(target);
        const auto* layout = dynamic_cast<const CHeatSinkPinsLayout*>(sink.GetLayout());
        std::unique_ptr<CPropDlgBase> dialog;
        if (layout && layout->finType == CHeatSinkPinsLayout::kPlateFins)
            dialog = std::make_unique<CPlateFinHeatSinkDlg>(&sink, fx::DocOfUiArgs(args), args.parent);
        else if (layout && layout->finType == CHeatSinkPinsLayout::kPins)
            dialog = std::make_unique<CPinFinHeatSinkDlg>(&sink, fx::DocOfUiArgs(args), args.parent);
        return dialog;
    });
}
