// CObjNotesDlg: "Notes", the free text of an object's notes. Enter in the text starts a new line;
// Ctrl+Enter is OK.
#pragma once

#include "foundation/ui/DialogBase.h"

class CNodeNotes;

class CObjNotesDlg : public CDialogBase
{
public:
    static constexpr uint32_t kTemplateId = 213;
    enum EControl : int { kText = 10274 };

    explicit CObjNotesDlg(CNodeNotes& notes, QWidget* parent = nullptr);

    bool OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(CDataExchange& dx) override;

protected:
    void BuildTemplate(CDlgBuilder& builder) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    CNodeNotes& m_notes;
    QString m_text;
};
