/*
 * Gives the parametric dialogs their cycle of edit, apply and cancel over two layouts: the one
 * held at opening and a clone that the object carries meanwhile. A derived ApplyToModel writes
 * into the clone and ends in RebuildObject, which builds the object and sets m_bChanged. That flag
 * decides what a cancel costs: a rebuild from the saved layout, or just the saved layout put back.
 * The free functions take a plain CDialogBase, so pages of a paged dialog can refuse fields the
 * same way.
 */
#include "parametric/ui/ParametricPropDlgBase.h"

#include "dialogs/SelectObjectDlg.h"
#include "document/ObjLib.h"
#include "foundation/AppFacade.h"
#include "foundation/ui/DlgBuilder.h"
#include "foundation/ui/DlgItems.h"
#include "foundation/ui/IconSet.h"
#include "document/FernixDoc.h"
#include "model/kinds/ModelProps.h"
#include "model/materials/MaterialObj.h"
#include "model/tree/ContainerObj.h"
#include "model/tree/NodeTree.h"
#include "parametric/ParametricObj.h"
#include "platform/Prompt.h"
#include "platform/StringTable.h"

#include <QtCore/QDir>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>

QPixmap DimensionPicture(const char* name)
{
    return QPixmap::fromImage(CIconSet::Picture(name));
}

void RevealDlgItem(CDialogBase& dialog, int controlId)
{
    QWidget* control = dialog.GetDlgItem(controlId);
    if (!control)
        return;
    control->setEnabled(true);
    control->setVisible(true);
    // The label is found through its buddy link, so a caption without one stays as it was.
    for (QWidget* item : dialog.GetControls())
        if (auto* label = qobject_cast<QLabel*>(item); label && label->buddy() == control) {
            label->setEnabled(true);
            label->setVisible(true);
        }
    // The walk goes on past the first group box, since a hidden outer group would still hide the
    // control; it stops short of the dialog itself.
    for (QWidget* up = control->parentWidget(); up && up != &dialog; up = up->parentWidget())
        if (auto* group = qobject_cast<QGroupBox*>(up)) {
            group->setEnabled(true);
            group->setVisible(true);
        }
}

CParametricPropDlgBase::CParametricPropDlgBase(uint32_t templateId, CParametricObj* object, CFernixDoc* doc,
                                               QWidget* parent, EDocRole role)
    : CPropDlgBase(templateId, doc, parent, role), m_pObject(object)
{
    if (!m_pObject)
        return;
    m_savedName = m_name = m_pObject->GetName();
    m_pSavedLayout = m_pObject->HoldLayout();
    m_pWorkingLayout = CloneLayoutRef(m_pSavedLayout.Get());
    // Equal values: the children still stem from the saved layout until the first Apply.
    m_pObject->SetLayout(m_pWorkingLayout.Get());
}

CParametricPropDlgBase::~CParametricPropDlgBase() = default;

void CParametricPropDlgBase::CarryFlagsDown()
{
    // The new children are shown as their object is: hidden with it, and part of the current
    // object while it is current.
    const uint32_t shown = m_pObject->GetFlags() & (kNodeHidden | kNodeCurrent);
    if (GetDocument() && shown)
        ModifyFlagsRecursive(m_pObject.Get(), shown, 0);
}

void CParametricPropDlgBase::RebuildObject()
{
    if (!m_pObject)
        return;
    // Put in again on each Apply, because AfterApplyToModel or RevertModel may have given the
    // object its saved layout back in between.
    m_pObject->SetLayout(m_pWorkingLayout.Get());
    m_pObject->SetName(m_name);
    m_pObject->Rebuild();
    // Has to follow Rebuild, as the flags are meant for the children it makes.
    CarryFlagsDown();
    m_bChanged = true;
}

void CParametricPropDlgBase::ReplaceWorkingLayout(CObjLayout* layout)
{
    if (!m_pObject || !layout)
        return;
    // The saved layout is left alone, so a cancel still returns to the class the object had at
    // opening.
    m_pWorkingLayout.Store(layout);
    m_pObject->SetLayout(layout);
}

void CParametricPropDlgBase::AfterApplyToModel()
{
    // Once something was built the children stem from the working layout, and swapping the saved
    // one in without a rebuild would part them from it.
    if (m_bChanged || !m_pObject || !m_pSavedLayout || !m_pWorkingLayout)
        return;
    // Both tests are needed: the first leaves alone a layout that someone else put into the
    // object, the second keeps a working copy whose values differ from the saved ones.
    if (m_pObject->GetLayout() == m_pWorkingLayout.Get() && StoreAlike(*m_pWorkingLayout, *m_pSavedLayout))
        m_pObject->SetLayout(m_pSavedLayout.Get());
}

void CParametricPropDlgBase::RevertModel()
{
    if (!m_pObject)
        return;
    if (!m_bChanged) {
        // Nothing was built: the children still stem from the layout at opening.
        if (m_pSavedLayout && m_pObject->GetLayout() == m_pWorkingLayout.Get())
            m_pObject->SetLayout(m_pSavedLayout.Get());
        return;
    }
    m_pObject->SetLayout(m_pSavedLayout.Get());
    if (!m_bKeepAppliedName) {
        m_name = m_savedName;
        m_pObject->SetName(m_savedName);
    }
    m_pObject->Rebuild();
    CarryFlagsDown();
    // With the flag cleared, a second revert takes the short branch, finds the saved layout
    // already in the object and does nothing.
    m_bChanged = false;
}

void CParametricPropDlgBase::BuildButtons(CDlgBuilder& b, std::initializer_list<std::pair<int, const char*>> extra)
{
    b.BeginRow();
    b.Stretch();
    b.Button(IDC_OK, QStringLiteral("OK"), EButton::kDefault);
    b.Button(IDC_CANCEL, QStringLiteral("Cancel"));
    b.Button(kApply, QStringLiteral("&Apply"));
    for (const auto& [id, text] : extra)
        b.Button(id, QString::fromUtf8(text));
    b.EndRow();
    b.HiddenHelpButton();
}

bool CParametricPropDlgBase::FocusControl(int controlId, bool selectAll)
{
    RevealDlgItem(*this, controlId);
    return CPropDlgBase::FocusControl(controlId, selectAll);
}

void EditPropsCopy(CDialogBase& dialog, CModelProps* props, CFernixDoc* doc, const std::function<void()>& refresh)
{
    // Typed text is taken into the members first; otherwise the UpdateData(false) at the end would
    // overwrite it with the older values.
    if (!props || !dialog.UpdateData(true))
        return;
    props->EditModal(nullptr, doc, &dialog);
    refresh();
    dialog.UpdateData(false);
}

bool RefuseDlgField(CDialogBase& dialog, int controlId, uint32_t messageId)
{
    AfxMessageBox(LoadString(messageId), MB_OK | MB_ICONERROR, messageId);
    // FocusControl is virtual: on a page of a paged dialog this call also brings the page's tab
    // forward.
    dialog.FocusControl(controlId, true);
    return false;
}

bool CParametricPropDlgBase::RefuseField(int controlId, uint32_t messageId)
{
    return RefuseDlgField(*this, controlId, messageId);
}

bool CParametricPropDlgBase::PickFromLibrary(const QString& fileName, const CRuntimeClass* objectClass,
                                             const CRuntimeClass* layoutClass,
                                             const std::function<void(CParametricObj& picked)>& take)
{
    // What the user typed and has not applied is kept where the pick does not replace it.
    if (!UpdateData(true))
        return false;
    CObjLib library;
    if (!library.Load(QDir(GetAppFacade().GetProgramFolder()).filePath(fileName)) || !library.GetRoot())
        return false;
    CSelectObjectDlg picker(library.GetRoot(), this, false);
    if (picker.DoModal() != IDOK || picker.GetSelectedNodes().empty())
        return false;
    CNodeObj* node = picker.GetSelectedNodes().front();
    CParametricObj* picked = node ? node->AsParametricObj() : nullptr;
    // The layout's class is tested as well as the object's, so take can cast the layout without
    // checking it again.
    if (!picked || !picked->IsKindOf(objectClass) || !picked->GetLayout() ||
        !picked->GetLayout()->IsKindOf(layoutClass))
        return false;
    // The library is a local of this call, so take should copy what it needs and not hold on to
    // the picked object.
    take(*picked);
    // The picked values reach the controls before OnApply, so that an Apply reading the controls
    // finds them there and not the text from before the pick.
    UpdateData(false);
    UpdateControls();
    if (m_bLibraryPickApplies)
        OnApply();
    return true;
}
