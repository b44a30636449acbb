/*
 * Free functions, without state of their own, that a property dialog calls at set points of its
 * life. CCoolMdlPagedDlg takes its role from RoleOf in its constructor, calls ShowReadOnly once
 * the controls exist, and lets CloseReadOnly try first when OK is pressed. A pick from the library
 * hands back a clone and a free name, and the calling dialog decides when they reach the model.
 */
#include "datacentre/ui/CoolMdlDlgSupport.h"

#include "datacentre/CoolMdl.h"
#include "datacentre/DCManager.h"
#include "datacentre/ui/DCLibDlg.h"
#include "dialogs/ColorButton.h"
#include "document/FernixDoc.h"
#include "document/NodeCollector.h"
#include "foundation/AppFacade.h"
#include "foundation/AppProfile.h"
#include "foundation/UniqueName.h"
#include "foundation/ui/DataExchange.h"
#include "foundation/ui/DlgBuilder.h"
#include "foundation/ui/DlgItems.h"
#include "model/tree/GroupObj.h"
#include "parametric/ObjLayout.h"
#include "parametric/ParametricObj.h"
#include "parametric/ui/ParametricPropDlgBase.h"
#include "platform/StringIds.h"

namespace dcdlg {

// Climbs to the topmost ancestor and compares it with the document's two roots; without an object
// or a document the answer is the role of an ordinary edit.
EDocRole RoleOf(const CNodeObj* object, const CFernixDoc* doc)
{
    if (!object || !doc)
        return EDocRole::kEditsDocument;
    const CNodeObj* top = object;
    while (top->GetParent())
        top = top->GetParent();
    const bool inProject = top == doc->GetPackageRoot() || top == doc->GetComponentsRoot();
    return inProject ? EDocRole::kEditsDocument : EDocRole::kWorkingCopy;
}

void BuildButtons(CDlgBuilder& b, std::initializer_list<std::pair<int, const char*>> extra)
{
    b.BeginRow();
    b.Stretch();
    b.Button(IDC_OK, QStringLiteral("OK"), EButton::kDefault);
    b.Button(IDC_CANCEL, QStringLiteral("Cancel"));
    // Extra buttons land between Cancel and Apply, in the order given.
    for (const auto& [id, text] : extra)
        b.Button(id, QString::fromUtf8(text));
    b.Button(kApply, QStringLiteral("&Apply"));
    b.Button(kLibrary, QStringLiteral("Library"));
    b.EndRow();
    b.HiddenHelpButton();
}

CColorButton* BuildNameRows(CDlgBuilder& b, int nameId, int nameplateId, int colorId)
{
    b.Label(IDC_STATIC, QStringLiteral("Name"));
    b.Edit(nameId);
    if (nameplateId) {
        b.Label(IDC_STATIC, QStringLiteral("Nameplate"));
        b.Edit(nameplateId);
    }
    b.Label(IDC_STATIC, QStringLiteral("Color"));
    auto* color = b.Add(colorId, new CColorButton);
    color->SetCustomColors(GetAppFacade().GetAppProfile().customColors.data());
    return color;
}

void DDX_ColorButton(CDataExchange& dx, CColorButton* button, uint32_t& color)
{
    if (!button)
        return;
    if (dx.m_bSaveAndValidate)
        color = button->GetColor();
    else
        button->SetColor(color);
}

void BuildSizeRows(CDlgBuilder& b, const TSizeFieldIds& ids)
{
    b.Label(ids.widthLabel, QStringLiteral("Width (%s)"));
    b.Edit(ids.width);
    b.Label(ids.heightLabel, QStringLiteral("Height (%s)"));
    b.Edit(ids.height);
    b.Label(ids.depthLabel, QStringLiteral("Depth (%s)"));
    b.Edit(ids.depth);
}

void ShowReadOnly(CDialogBase& dialog, bool readOnly)
{
    if (!readOnly)
        return;
    EnableDlgItem(&dialog, kLibrary, false);
    EnableDlgItem(&dialog, kApply, false);
    dialog.SetDlgItemText(IDC_OK, QStringLiteral("Close"));
}

bool CloseReadOnly(CParametricPropDlgBase& dialog, bool readOnly)
{
    CParametricObj* object = dialog.GetObject();
    if (!readOnly || dialog.IsModeless() || !object)
        return false;
    object->SetLayout(dialog.GetSavedLayout());
    // IDOK comes back although nothing was written, so a caller that marks data as modified has to
    // test its read-only flag too, as CDCLibDlg::OnProperties does.
    dialog.EndDialog(IDOK);
    return true;
}

bool CheckName(CDialogBase& dialog, const CNodeObj* object, const QString& name, int nameId)
{
    if (object && name == object->GetName())
        return true;
    // Zero stands for accepted. The form is judged first, so a malformed name is reported as
    // invalid even if a sibling bears it too; without an object only the form is checked.
    uint32_t refusal = 0;
    if (!IsValidObjectName(name))
        refusal = IDP_INVALID_NAME;
    else if (object && !CNodeNameChecker(object->GetParent(), object).IsNameAcceptable(name))
        refusal = IDP_NAME_CONFLICT;
    if (!refusal)
        return true;
    AfxMessageBox(refusal);
    dialog.FocusControl(nameId, true);
    return false;
}

fx::RefPtr<CObjLayout> PickFromLibrary(CDialogBase& dialog, int32_t modelType, const CRuntimeClass* layoutClass,
                                       const CNodeObj* object, QString& name)
{
    CDCManager* manager = GetDCManager();
    if (!manager)
        return {};
    CDCLibDlg library(*manager, &dialog, true);
    library.SetModelTypeFilter(modelType);
    if (library.DoModal() != IDOK)
        return {};
    // Select ends the library dialog with IDOK even if no item was chosen, so a null object is an
    // ordinary outcome here.
    const CCoolMdl* picked = library.GetSelectedObject();
    const CObjLayout* layout = picked ? picked->GetLayout() : nullptr;
    if (!layout || !layout->IsKindOf(layoutClass))
        return {};
    // Two units of one name in a group make the solver's inlet paths ambiguous.
    name = MakeUniqueNodeName(object ? object->GetParent() : nullptr, picked->GetName(), object);
    // The library keeps its own layout: edits to the clone do not reach the stored item.
    return CloneLayoutRef(layout);
}

} // namespace dcdlg
