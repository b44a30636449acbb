// How a property dialog becomes the dialog of its model class: one line per kind,
//     RegisterPropDialog<CProps_SBL, CPropDlgSBL>();
// registers the three dialog operations of the UI registry for that class (EditModal: code 1
// exactly on OK; EditModalAtPage: the same, opened at a page, reporting the last page;
// CreateModelessDialog: the dialog, or null, the object deleted, when its window could not be
// made). The dialog class is constructed as Dlg(Props*, CNodeObj* component, CFernixDoc* doc,
// QWidget* parent) and derives from CPropDlgBase.
//
// A node's own dialog (not its properties') registers the same way with
//     RegisterNodeDialog<CSomeObj, CSomeDlg>();
// for EditProps (modal, code 1 on OK) and CreatePropsDialog (modeless); the dialog is constructed
// as Dlg(Obj*, CFernixDoc* doc, QWidget* parent), or with a last bool readOnly, set when the
// operation's page is 1.
#pragma once

#include "dialogs/PropDlgBase.h"
#include "model/services/UiOperations.h"
#include "platform/RuntimeClass.h"

#include <memory>
#include <type_traits>

class CNodeObj;
struct CRuntimeClass;

namespace fx {

// The document and the component a dialog operation was given (null when none or another kind).
CFernixDoc* DocOfUiArgs(const TUiArgs& args);
CNodeObj* ComponentOfUiArgs(const TUiArgs& args);
// Runs a modal property dialog; atPage opens it at args.page and reports its last page.
TUiResult RunPropDialogModal(CPropDlgBase& dialog, const TUiArgs& args, bool atPage);
// Creates a modeless property dialog; the object goes when its window cannot be made.
TUiResult CreatePropDialogModeless(std::unique_ptr<CPropDlgBase> dialog);
void RegisterPropDialogOperations(const CRuntimeClass* cls, TUiHandler modal, TUiHandler atPage,
                                  TUiHandler modeless);
void RegisterNodeDialogOperations(const CRuntimeClass* cls, TUiHandler modal, TUiHandler modeless);

} // namespace fx

template <class Props, class Dlg>
void RegisterPropDialog()
{
    auto make = [](CObject& target, const TUiArgs& args) {
        return std::make_unique<Dlg>(static_cast<Props*>(&target), fx::ComponentOfUiArgs(args), fx::DocOfUiArgs(args),
                                     args.parent);
    };
    fx::RegisterPropDialogOperations(
        Props::GetThisClass(),
        [make](CObject& target, const TUiArgs& args) { return fx::RunPropDialogModal(*make(target, args), args, false); },
        [make](CObject& target, const TUiArgs& args) { return fx::RunPropDialogModal(*make(target, args), args, true); },
        [make](CObject& target, const TUiArgs& args) { return fx::CreatePropDialogModeless(make(target, args)); });
}

template <class Obj, class Dlg>
void RegisterNodeDialog()
{
    auto make = [](CObject& target, const TUiArgs& args) {
        if constexpr (std::is_constructible_v<Dlg, Obj*, CFernixDoc*, QWidget*, bool>)
            return std::make_unique<Dlg>(static_cast<Obj*>(&target), fx::DocOfUiArgs(args), args.parent,
                                         args.page == 1);
        else
            return std::make_unique<Dlg>(static_cast<Obj*>(&target), fx::DocOfUiArgs(args), args.parent);
    };
    fx::RegisterNodeDialogOperations(
        Obj::GetThisClass(),
        [make](CObject& target, const TUiArgs& args) { return fx::RunPropDialogModal(*make(target, args), args, false); },
        [make](CObject& target, const TUiArgs& args) { return fx::CreatePropDialogModeless(make(target, args)); });
}
