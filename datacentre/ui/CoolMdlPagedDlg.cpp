/*
 * Runs a paged property dialog on a private copy of the unit's layout, m_pCopy, beside the working
 * layout that the base class holds. LoadPages carries the copy to the pages and WritePages carries
 * it back; ApplyToModel then compares the result with the working layout and rebuilds the unit
 * only if something differs. The nameplate is kept here as well, with the text from the opening
 * saved for a Cancel.
 */
#include "datacentre/ui/CoolMdlPagedDlg.h"

#include "datacentre/CoolMdl.h"
#include "datacentre/ui/CoolMdlDlgSupport.h"
#include "foundation/ui/DataExchange.h"
#include "platform/Prompt.h"

CCoolMdlPagedDlg::CCoolMdlPagedDlg(uint32_t templateId, CCoolMdl* unit, CFernixDoc* doc, QWidget* parent,
                                   int tabId, int placeholderId, int& rememberedPage, bool readOnly)
    : CParametricPagedDlg(templateId, unit, doc, parent, tabId, placeholderId, rememberedPage,
                          dcdlg::RoleOf(unit, doc)),
      m_pUnit(unit), m_bReadOnly(readOnly)
{
    // m_pCopy stays null when the working layout is of another class, and OnInitDialog then
    // refuses to open.
    if (const auto* working = WorkingLayoutAs<CCoolMdlLayout>())
        m_pCopy = fx::StaticRefCast<CCoolMdlLayout>(working->Clone());
    if (m_pUnit)
        m_description = m_savedDescription = m_pUnit->GetDescription();
    MapCommand(dcdlg::kApply, [this] { OnApply(); });
}

CCoolMdlPagedDlg::~CCoolMdlPagedDlg() = default;

bool CCoolMdlPagedDlg::OnInitDialog()
{
    if (!m_pUnit || !m_pCopy)
        return false;
    LoadPages();
    if (!CParametricPagedDlg::OnInitDialog())
        return false;
    UpdatePageControls();
    dcdlg::ShowReadOnly(*this, m_bReadOnly);
    return true;
}

void CCoolMdlPagedDlg::DoDataExchange(CDataExchange& dx)
{
    CParametricPagedDlg::DoDataExchange(dx);
    if (!dx.m_bSaveAndValidate)
        UpdatePageControls();
}

bool CCoolMdlPagedDlg::Validate()
{
    // Read-only, no page value is written to the unit, so none has to pass a check.
    return m_bReadOnly || CParametricPagedDlg::Validate();
}

void CCoolMdlPagedDlg::OnOK()
{
    if (!dcdlg::CloseReadOnly(*this, m_bReadOnly))
        CParametricPagedDlg::OnOK();
}

void CCoolMdlPagedDlg::ApplyToModel()
{
    // CloseReadOnly leaves a modeless dialog to the base's OK, so the read-only case needs its own
    // exit here: the old layout goes back and the pages are not read.
    if (m_bReadOnly) {
        m_pUnit->SetLayout(GetSavedLayout());
        return;
    }
    WritePages();
    // An OK that changed nothing rebuilds nothing: the unit's parts stay as they are, ids and all.
    const auto* working = WorkingLayoutAs<CCoolMdlLayout>();
    // Name, nameplate and layout must all be unchanged to skip the rebuild.
    if (working && m_pUnit && GetEditedName() == m_pUnit->GetName() && m_description == m_pUnit->GetDescription() &&
        StoreAlike(*working, *m_pCopy))
        return;
    // The copy stays the dialog's: the unit builds a clone of it.
    ReplaceWorkingLayout(CloneLayoutRef(m_pCopy.Get()).Get());
    m_pUnit->SetDescription(m_description);
    RebuildObject();
}

void CCoolMdlPagedDlg::RevertModel()
{
    // m_savedDescription is set once, in the constructor, so a Cancel after several Applies
    // returns to the nameplate at opening.
    if (IsChanged() && m_pUnit)
        m_pUnit->SetDescription(m_savedDescription);
    CParametricPagedDlg::RevertModel();
}

void CCoolMdlPagedDlg::ExchangeNameplate(CDataExchange& dx, int nameId, int nameplateId)
{
    QString name = GetEditedName();
    DDX_Text(dx, nameId, name);
    if (dx.m_bSaveAndValidate)
        SetEditedName(name);
    DDX_Text(dx, nameplateId, m_description);
}

bool CCoolMdlPagedDlg::CheckEditedName(CDialogBase& page, int nameId)
{
    return dcdlg::CheckName(page, m_pUnit, GetEditedName(), nameId);
}

void CCoolMdlPagedDlg::ShowCopy()
{
    LoadPages();
    UpdateData(false);
}

bool CCoolMdlPagedDlg::TakeFromLibrary(int32_t modelType, const CRuntimeClass* layoutClass)
{
    // A failed exchange stops here, before the library dialog opens.
    if (!UpdateData(true))
        return false;
    QString name;
    fx::RefPtr<CObjLayout> picked = dcdlg::PickFromLibrary(*this, modelType, layoutClass, m_pUnit, name);
    // The cast of a null pointer is null too, so no pick and a wrong class leave by the same exit.
    auto* layout = dynamic_cast<CCoolMdlLayout*>(picked.Get());
    if (!layout)
        return false;
    // Layout and name are taken over; the nameplate stays as typed.
    m_pCopy = fx::RefPtr<CCoolMdlLayout>(layout);
    SetEditedName(name);
    return true;
}
