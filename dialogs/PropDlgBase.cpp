#include "dialogs/PropDlgBase.h"

#include "document/DocEditScope.h"
#include "document/DocHints.h"
#include "document/FernixDoc.h"
#include "foundation/AppFacade.h"
#include "foundation/ui/UnitsSetupDlg.h"
#include "platform/Exceptions.h"
#include "platform/StringTable.h"

#include <exception>

namespace {

// What a failed write says about its cause.
QString ReasonOf(const std::exception& e)
{
    if (const auto* framework = dynamic_cast<const CException*>(&e))
        return framework->GetErrorMessage();
    return QString::fromLocal8Bit(e.what());
}

} // namespace

CPropDlgBase::CPropDlgBase(uint32_t templateId, CFernixDoc* doc, QWidget* parent, EDocRole role)
    : CUtilDlgBase(templateId, parent), m_pDoc(doc ? doc : GetActiveFernixDoc()), m_role(role)
{
    MapCommand(kApply, [this] { OnApply(); });
    MapCommand(kUnits, [this] { OnUnits(); });
}

CPropDlgBase::~CPropDlgBase() = default;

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
    return m_role == EDocRole::kEditsDocument ? m_pDoc : nullptr;
}

bool CPropDlgBase::CreateModeless()
{
    m_bModeless = true;
    if (!CreateWindowModeless()) {
        m_bModeless = false;
        return false;
    }
    return true;
}

bool CPropDlgBase::OnInitDialog()
{
    LoadFromModel();
    return CUtilDlgBase::OnInitDialog();
}

void CPropDlgBase::ShowWriteError(const QString& reason, bool restored)
{
    QString text = LoadString(kWriteFailedMessage);
    text.replace(QLatin1String("%s"), reason);
    text += QLatin1Char('\n') + LoadString(restored ? kModelRestoredMessage : kModelNotRestoredMessage);
    AfxMessageBox(text, MB_OK | MB_ICONERROR, kWriteFailedMessage);
}

bool CPropDlgBase::WriteToModel(bool notify)
{
    CFernixDoc* doc = EditedDoc();
    if (!doc) {
        try {
            ApplyToModel();
        } catch (const std::exception& e) {
            // Without a document there is nothing to put back from.
            ShowWriteError(ReasonOf(e), false);
            OnCancel();
            return false;
        }
        return true;
    }
    QString failure;
    bool written = false; // whether the failing write had begun to change the model
    try {
        CDocEditScope write(*doc, 0, EEditRollback::kSnapshot);
        try {
            written = true;
            ApplyToModel();
            doc->PropagateMultiEdit();
        } catch (const std::exception& e) {
            // Half-written values would stay without an undo step or the modified flag.
            failure = ReasonOf(e);
            write.Rollback();
            written = false;
        }
        if (failure.isEmpty()) {
            if (notify)
                write.Notify(kHintAfterPropsDialog);
            write.Commit();
            return true;
        }
    } catch (const std::exception& e) {
        // The snapshot could not be taken, or not put back.
        if (failure.isEmpty())
            failure = ReasonOf(e);
    }
    ShowWriteError(failure, !written);
    OnCancel(); // the dialog's objects were replaced: it cannot stay open on them
    return false;
}

void CPropDlgBase::RevertWrites()
{
    if (CFernixDoc* doc = EditedDoc())
        doc->RevertMultiEdit();
    RevertModel();
}

void CPropDlgBase::OnOK()
{
    if (!UpdateData(true) || !Validate())
        return;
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
    if (m_bModeless)
        if (CFernixDoc* doc = EditedDoc())
            doc->CommitInteractiveEdit(this);
}

void CPropDlgBase::OnCancel()
{
    CFernixDoc* doc = EditedDoc();
    if (doc && m_bApplied) {
        // The take-back follows the Apply's step, and keeps no step of its own.
        try {
            CDocEditScope write(*doc);
            RevertWrites();
            if (m_bModeless)
                write.Notify(kHintAfterPropsDialog);
            write.CommitWithoutStep();
        } catch (const std::exception& e) {
            ShowWriteError(ReasonOf(e), false);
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
    if (EditUnits(this)) {
        RefreshUnitTexts();
        UpdateData(false);
    }
}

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
    GetAppFacade().OnUnitsChanged();
    // The members hold what was typed, in SI: shown again, in the new unit.
    RefreshUnitTexts();
    UpdateData(false);
}

void CPropDlgBase::PostNcDestroy()
{
    if (m_bModeless)
        deleteLater();
}
