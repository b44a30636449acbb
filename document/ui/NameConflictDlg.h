// CNameConflictDlg: "Name Conflict", asking for another name when the one brought in is taken.
// It proposes the first free numbered variant; a typed name that is taken again is replaced by
// its own free variant and the dialog stays open, so that a second OK accepts the proposal.
#pragma once

#include "foundation/ui/DialogBase.h"

class INameChecker;
class INameConflictPrompt;

class CNameConflictDlg : public CDialogBase
{
public:
    static constexpr uint32_t kTemplateId = 211;
    enum EControl : int { kNameField = 10268, kPromptLabel = 10269 };
    // The numbering of the proposals.
    enum ENumbering : int { kDashNumbering = 0, kPlainNumbering = 1 };

    CNameConflictDlg(const INameChecker& checker, const QString& name, int numbering = kDashNumbering,
                     QWidget* parent = nullptr);

    // The name the user confirmed, after OK.
    const QString& GetName() const { return m_newName; }

    bool OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(CDataExchange& dx) override;

    // The prompt that ResolveNameConflict asks: this dialog under the main window.
    static INameConflictPrompt& Prompt();

protected:
    void BuildTemplate(CDlgBuilder& builder) override;

private:
    QString FreeVariant(const QString& name) const;
    void ShowPrompt();

    const INameChecker& m_checker;
    QString m_promptTemplate;
    QString m_conflictName;
    QString m_newName;
    int m_numbering;
};
