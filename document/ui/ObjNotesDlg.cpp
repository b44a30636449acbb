/*
 * Edits a copy of an object's notes text and writes it back only on OK, so Cancel leaves the notes
 * as they were. Key presses in the text field pass through the dialog's event filter first, which
 * tells a line break from a request to close.
 */
#include "document/ui/ObjNotesDlg.h"

#include "foundation/ui/DataExchange.h"
#include "foundation/ui/DlgBuilder.h"
#include "model/tree/NodeObj.h"
#include "platform/Prompt.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QPlainTextEdit>

CObjNotesDlg::CObjNotesDlg(CNodeNotes& notes, QWidget* parent)
    : CDialogBase(kTemplateId, parent), m_notes(notes), m_text(notes.GetText())
{
    setWindowTitle(QStringLiteral("Notes"));
    setSizeGripEnabled(true);
}

void CObjNotesDlg::BuildTemplate(CDlgBuilder& b)
{
    QPlainTextEdit* text = b.MultiLineEdit(kText);
    text->installEventFilter(this);
    // Tab moves on to the buttons instead of putting a tab character into the notes.
    text->setTabChangesFocus(true);
    b.BeginRow();
    b.Stretch();
    b.Button(IDC_OK, QStringLiteral("OK"), EButton::kDefault);
    b.Button(IDC_CANCEL, QStringLiteral("Cancel"));
    b.HiddenHelpButton();
    b.EndRow();
}

bool CObjNotesDlg::OnInitDialog()
{
    setMinimumSize(260, 160);
    return CDialogBase::OnInitDialog();
}

bool CObjNotesDlg::eventFilter(QObject* watched, QEvent* event)
{
    // Enter in the text is a line break, never the default button; Ctrl+Enter still closes.
    if (event->type() == QEvent::KeyPress && watched == GetDlgItem(kText)) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            if (key->modifiers() & Qt::ControlModifier)
                OnOK();
            else
                static_cast<QPlainTextEdit*>(watched)->insertPlainText(QStringLiteral("\n"));
            // The event ends here; passed on, the same Enter would reach the text field and be
            // handled twice.
            return true;
        }
    }
    return CDialogBase::eventFilter(watched, event);
}

void CObjNotesDlg::DoDataExchange(CDataExchange& dx)
{
    DDX_Text(dx, kText, m_text);
}

void CObjNotesDlg::OnOK()
{
    // When the exchange fails the dialog stays open and the notes are untouched.
    if (!UpdateData(true))
        return;
    m_notes.SetText(m_text);
    EndDialog(IDOK);
}
