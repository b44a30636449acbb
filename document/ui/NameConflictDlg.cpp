/*
 * Asks for another name when one is taken, and keeps asking until the checker accepts the answer
 * or the user cancels. Callers reach it through the prompt object, which runs the dialog modally
 * and hands back the name. Each round that ends in a conflict names the rejected entry in the
 * prompt and puts a free variant of it in the field.
 */
#include "document/ui/NameConflictDlg.h"

#include "document/NameConflict.h"
#include "foundation/AppFacade.h"
#include "foundation/UniqueName.h"
#include "foundation/ui/DataExchange.h"
#include "foundation/ui/DlgBuilder.h"
#include "foundation/ui/WindowHost.h"
#include "platform/StringIds.h"

#include <QtWidgets/QLabel>

namespace {

// Holds no data of its own, which is why Prompt() can hand the same instance to all callers.
class CNameConflictDlgPrompt : public INameConflictPrompt
{
public:
    bool AskForName(const INameChecker& checker, const QString& name, QString& newName,
                    QStringView numbering) override
    {
        // Compares the text of the numbering, not its address; anything but the plain form is
        // treated as dash numbering.
        const int style = numbering == QStringView(kNumberingPlain) ? CNameConflictDlg::kPlainNumbering
                                                                    : CNameConflictDlg::kDashNumbering;
        CNameConflictDlg dialog(checker, name, style, GetWindowHost().GetMainFrame());
        // On cancel newName is left as the caller passed it.
        if (dialog.DoModal() != IDOK)
            return false;
        newName = dialog.GetName();
        return true;
    }
};

} // namespace

CNameConflictDlg::CNameConflictDlg(const INameChecker& checker, const QString& name, int numbering, QWidget* parent)
    : CDialogBase(kTemplateId, parent), m_checker(checker), m_conflictName(name), m_numbering(numbering)
{
    setWindowTitle(QStringLiteral("Name Conflict"));
}

INameConflictPrompt& CNameConflictDlg::Prompt()
{
    static CNameConflictDlgPrompt prompt;
    return prompt;
}

void CNameConflictDlg::BuildTemplate(CDlgBuilder& b)
{
    b.Label(kPromptLabel, QStringLiteral("'%s' name is already used.\n&Rename to:"));
    b.Edit(kNameField);
    b.BeginRow();
    b.Stretch();
    b.Button(IDC_OK, QStringLiteral("OK"), EButton::kDefault);
    b.Button(IDC_CANCEL, QStringLiteral("Cancel"));
    b.EndRow();
}

bool CNameConflictDlg::OnInitDialog()
{
    // The label's text must be saved before ShowPrompt overwrites it, since the "%s" in it is
    // needed again for each new conflict. The proposed name is likewise ready before the base
    // class finishes the setup.
    m_promptTemplate = GetDlgItemText(kPromptLabel);
    ShowPrompt();
    m_newName = FreeVariant(m_conflictName);
    return CDialogBase::OnInitDialog();
}

void CNameConflictDlg::DoDataExchange(CDataExchange& dx)
{
    DDX_Text(dx, kNameField, m_newName);
}

void CNameConflictDlg::OnOK()
{
    if (!UpdateData(true))
        return;
    const QString typed = m_newName;
    // Recorded before the checks so that ShowPrompt, further down, quotes what the user just typed
    // and not the name that opened the dialog.
    m_conflictName = typed;
    // An empty name or one with a path separator would break the paths the name becomes part of.
    if (!m_checker.IsNameValid(typed)) {
        AfxMessageBox(IDP_INVALID_NAME, MB_ICONEXCLAMATION);
        FocusControl(kNameField, true);
        return;
    }
    // The only way to close with IDOK. A taken name falls through: the prompt quotes it, the field
    // gets a free variant, and the user has to press OK again to accept that.
    if (m_checker.IsNameAcceptable(typed)) {
        EndDialog(IDOK);
        return;
    }
    ShowPrompt();
    m_newName = FreeVariant(typed);
    UpdateData(false);
    FocusControl(kNameField, true);
}

// Uses the numbering style chosen when the dialog was made, so later proposals look like the first
// one.
QString CNameConflictDlg::FreeVariant(const QString& name) const
{
    QString free;
    MakeUniqueName(m_checker, name, free, m_numbering == kDashNumbering ? QStringView(kNumberingDash)
                                                                         : QStringView(kNumberingPlain));
    return free;
}

// Works on a copy, which leaves the "%s" in the template for the next round.
void CNameConflictDlg::ShowPrompt()
{
    QString text = m_promptTemplate;
    text.replace(QStringLiteral("%s"), m_conflictName);
    SetDlgItemText(kPromptLabel, text);
}
