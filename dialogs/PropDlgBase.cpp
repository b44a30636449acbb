/*
 * Carries a property dialog from loading to OK, Apply or Cancel, while derived classes supply the
 * load, write and revert steps. UpdateData moves values between controls and members, and
 * WriteToModel passes the members on, as one document edit if the dialog edits a document.
 * m_bApplied remembers that an Apply has reached the model, so that Cancel takes it back through
 * an edit scope. A modal dialog ends with a code; a modeless one ends its interactive edit,
 * destroys its window and is deleted in PostNcDestroy.
 */
#include "dialogs/PropDlgBase.h"

#include "dialogs/DocEditWrite.h"

#include "document/DocEditScope.h"
#include "document/DocHints.h"
#include "document/FernixDoc.h"
#include "foundation/AppFacade.h"
#include "foundation/ui/UnitsSetupDlg.h"
#include "platform/Exceptions.h"
#include "platform/StringTable.h"

#include <exception>


CPropDlgBase::CPropDlgBase(uint32_t templateId, CFernixDoc* doc, QWidget* parent, EDocRole role)
    : CUtilDlgBase(templateId, parent), m_pDoc(doc ? doc : GetActiveFernixDoc()), m_role(role)
{
    MapCommand(kApply, [this] { OnApply(); });
    MapCommand(kUnits, [this] { OnUnits(); });
}

CPropDlgBase::~CPropDlgBase()
{
    // Covers a dialog that goes without PostNcDestroy; after it, the cleared flag makes this call
    // do nothing.
    StopListening();
}

void CPropDlgBase::StopListening()
{
    if (!m_listening)
        return;
    m_listening = false;
    GetAppFacade().GetUpdateListeners().Remove(this);
    fx::RemoveUnitLabelListener(this);
}

void CPropDlgBase::OnDocUpdate(const void*, uint32_t hintLow, uint32_t, CObject*)
{
    if (!(hintLow & kHintUnitsChanged) || IsWindowDestroyed())
        return;
    // The members hold what was typed, in SI (read when the change was announced).
    RefreshUnitTexts();
    UpdateData(false);
}

bool CPropDlgBase::Validate()
{
    return true;
}

void CPropDlgBase::LoadFromModel() {}

void CPropDlgBase::ApplyToModel() {}

void CPropDlgBase::RevertModel() {}

void CPropDlgBase::EndEdit(bool committed)
{
    if (CFernixDoc* doc = EditedDoc())
        doc->EndInteractiveEdit(committed);
}

void CPropDlgBase::SetStartPage(int) {}

int CPropDlgBase::GetLastPage() const
{
    return 0;
}

CFernixDoc* CPropDlgBase::EditedDoc() const
{
    // Null for any other role, even when m_pDoc is set. Callers then skip the edit steps and write
    // straight to the model.
    return m_role == EDocRole::kEditsDocument ? m_pDoc : nullptr;
}

bool CPropDlgBase::CreateModeless()
{
    // Set before the window is made, so that code running during creation already sees the right
    // mode, and taken back on failure.
    m_bModeless = true;
    if (!CreateWindowModeless()) {
        m_bModeless = false;
        return false;
    }
    return true;
}

bool CPropDlgBase::OnInitDialog()
{
    // The members are loaded before the base class initialises the dialog. The flag below keeps a
    // repeated call from registering the listeners twice.
    LoadFromModel();
    if (!m_listening) {
        m_listening = true;
        GetAppFacade().GetUpdateListeners().Add(this);
        fx::AddUnitLabelListener(this);
    }
    return CUtilDlgBase::OnInitDialog();
}

void CPropDlgBase::ShowWriteError(const QString& reason, bool restored)
{
    ShowModelWriteError(reason, restored);
}

bool CPropDlgBase::WriteToModel(bool notify)
{
    CFernixDoc* doc = EditedDoc();
    if (!doc) {
        try {
            ApplyToModel();
            AfterApplyToModel();
        } catch (const std::exception& e) {
            // Without a document there is nothing to put back from.
            ShowWriteError(WriteFailureReason(e), false);
            OnCancel();
            return false;
        }
        return true;
    }
    // The three calls form one write, with the propagation last because it follows what the dialog
    // itself has applied.
    const auto write = [this, doc] {
        ApplyToModel();
        AfterApplyToModel();
        doc->PropagateMultiEdit();
    };
    // A modal OK passes hint 0, while Apply and a modeless OK pass kHintAfterPropsDialog.
    if (WriteAsOneEdit(*doc, write, notify ? kHintAfterPropsDialog : 0))
        return true;
    OnCancel(); // the dialog's objects were replaced: it cannot stay open on them
    return false;
}

// Undoes in the reverse order of the write: first the propagated edits, then the dialog's own.
void CPropDlgBase::RevertWrites()
{
    if (CFernixDoc* doc = EditedDoc())
        doc->RevertMultiEdit();
    RevertModel();
}

void CPropDlgBase::OnOK()
{
    // Input that cannot be read or is refused leaves the dialog open and the model untouched.
    if (!UpdateData(true) || !Validate())
        return;
    // On failure WriteToModel has already gone through OnCancel, so nothing more may be done to
    // the dialog here.
    if (!WriteToModel(m_bModeless))
        return;
    if (!m_bModeless) {
        EndDialog(IDOK);
        return;
    }
    m_bApplied = true;
    EndEdit(true);
    DestroyWindow();
}

void CPropDlgBase::OnApply()
{
    if (!UpdateData(true) || !Validate())
        return;
    if (!WriteToModel(true))
        return;
    m_bApplied = true;
    // A modal dialog skips this, just as it never calls EndEdit on closing.
    if (m_bModeless)
        if (CFernixDoc* doc = EditedDoc())
            doc->CommitInteractiveEdit(this);
}

void CPropDlgBase::OnCancel()
{
    CFernixDoc* doc = EditedDoc();
    // Only writes that an earlier Apply made need an edit scope and notices. Otherwise
    // RevertWrites runs directly.
    if (doc && m_bApplied) {
        // The take-back follows the Apply's step, and keeps no step of its own; its notices go
        // out as the Apply's did, modal or not.
        try {
            // An Apply that changed nothing leaves nothing to take back.
            CDocEditScope write(*doc, 0, EEditRollback::kSnapshot);
            RevertWrites();
            write.Notify(kHintAfterPropsDialog);
            write.CommitIfChanged(false);
        } catch (const std::exception& e) {
            // The failure is reported, and the dialog still closes below.
            ShowWriteError(WriteFailureReason(e), false);
        }
    } else {
        RevertWrites();
    }
    if (!m_bModeless) {
        EndDialog(IDCANCEL);
        return;
    }
    EndEdit(false);
    DestroyWindow();
}

void CPropDlgBase::OnUnits()
{
    (void)UpdateData(true);
    // The controls were read just before, while their texts were still in the old unit; after a
    // change they are filled again from the members.
    if (EditUnits(this)) {
        RefreshUnitTexts();
        UpdateData(false);
    }
}

// Reads the controls while the old unit still holds. It answers 0 when the input cannot be read or
// the window is gone.
int CPropDlgBase::OnUnitChanging()
{
    if (IsWindowDestroyed())
        return 0;
    return UpdateData(true) ? 1 : 0;
}

void CPropDlgBase::OnUnitChanged()
{
    if (IsWindowDestroyed())
        return;
    // The application is told first, then the dialog's own texts are renewed.
    GetAppFacade().OnUnitsChanged();
    // The members hold what was typed, in SI: shown again, in the new unit.
    RefreshUnitTexts();
    UpdateData(false);
}

void CPropDlgBase::PostNcDestroy()
{
    // deleteLater only queues the deletion, so without this step a notice could still reach the
    // dialog after its window is gone.
    StopListening();
    if (m_bModeless)
        deleteLater();
}
