/*
 * Runs or creates the dialogs that the header's templates construct, and files their handlers in
 * the UI registry. A modal dialog lasts for one call, while a modeless one leaves its unique_ptr
 * once its window exists.
 */
#include "dialogs/PropDialogRegistry.h"

#include "document/FernixDoc.h"
#include "model/tree/NodeObj.h"
#include "platform/Prompt.h"

namespace fx {

CFernixDoc* DocOfUiArgs(const TUiArgs& args)
{
    return dynamic_cast<CFernixDoc*>(args.doc);
}

CNodeObj* ComponentOfUiArgs(const TUiArgs& args)
{
    return dynamic_cast<CNodeObj*>(args.related);
}

TUiResult RunPropDialogModal(CPropDlgBase& dialog, const TUiArgs& args, bool atPage)
{
    // The page has to be set before DoModal. The last page is read back after a cancel as well as
    // after OK.
    if (atPage)
        dialog.SetStartPage(args.page);
    TUiResult result;
    result.code = dialog.DoModal() == IDOK ? 1 : 0;
    if (atPage)
        result.page = dialog.GetLastPage();
    return result;
}

TUiResult CreatePropDialogModeless(std::unique_ptr<CPropDlgBase> dialog)
{
    TUiResult result;
    // Until the window exists the unique_ptr stays the owner, so a failed creation gives code 0
    // and no dialog.
    if (!dialog || !dialog->CreateModeless())
        return result; // the object goes with the unique_ptr
    result.code = 1;
    result.dialog = dialog.release(); // it deletes itself when its window is destroyed
    return result;
}

void RegisterPropDialogOperations(const CRuntimeClass* cls, TUiHandler modal, TUiHandler atPage, TUiHandler modeless)
{
    CUiOperations::Register(cls, EUiOperation::EditModal, std::move(modal));
    CUiOperations::Register(cls, EUiOperation::EditModalAtPage, std::move(atPage));
    CUiOperations::Register(cls, EUiOperation::CreateModelessDialog, std::move(modeless));
}

void RegisterNodeDialogOperations(const CRuntimeClass* cls, TUiHandler modal, TUiHandler modeless)
{
    CUiOperations::Register(cls, EUiOperation::EditProps, std::move(modal));
    CUiOperations::Register(cls, EUiOperation::CreatePropsDialog, std::move(modeless));
}

} // namespace fx
