/*
 * Builds the board summary from the sheet's working layout on each activation and serves copies of
 * it. The same RTF bytes are kept in m_rtf and parsed into the text control's document, so a copy
 * of the whole summary hands out the generated bytes, not an export of the document. The two have
 * to be refreshed together, as OnSetActive does, or the copied formats would disagree.
 */
#include "boards/ui/PcbReportPage.h"

#include "boards/BoardSummaryRtf.h"
#include "boards/PcbObj.h"
#include "boards/SummaryRtfReader.h"
#include "boards/ui/PcbLayoutDlg.h"
#include "foundation/UnitsTable.h"
#include "foundation/ui/DlgBuilder.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"

#include <QtCore/QMimeData>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtGui/QPalette>
#include <QtGui/QTextCursor>
#include <QtGui/QTextDocument>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTextEdit>

CPcbReportPage::CPcbReportPage(CPcbLayoutDlg& sheet)
    : CPropertyPage(IDD_PCB_REPORT, LoadString(IDD_PCB_REPORT)), m_sheet(sheet)
{
    MapCommand(kCopy, [this] { OnCopy(); });
}

void CPcbReportPage::BuildTemplate(CDlgBuilder& b)
{
    auto* text = b.Add(kSummary, new QTextEdit);
    text->setReadOnly(true);
    text->setMinimumSize(520, 300);
    // The summary lies on the window's colour, as a page's text does, not on an edit's.
    QPalette palette = text->palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::Window));
    text->setPalette(palette);
    b.BeginRow();
    b.Button(kCopy, QStringLiteral("&Copy"))->setAutoDefault(false);
    b.Stretch();
    b.EndRow();
}

QTextEdit* CPcbReportPage::GetSummaryText() const
{
    return GetDlgItemAs<QTextEdit>(kSummary);
}

bool CPcbReportPage::OnSetActive()
{
    if (!CPropertyPage::OnSetActive())
        return false;
    QTextEdit* text = GetSummaryText();
    // Without a units table the page still activates, and the text and m_rtf stay as they were.
    if (!text || !GetUnitsTable())
        return true;
    m_rtf = BuildBoardSummaryRtf(m_sheet.GetObject().GetName(), m_sheet.GetWorkingLayout(), *GetUnitsTable());
    ReadSummaryRtf(m_rtf, *text->document());
    // All of it selected, so that Copy takes the whole summary, with its start in view.
    QTextCursor all(text->document());
    // The anchor is left at the end and the caret at the start, because the view scrolls to the
    // caret.
    all.movePosition(QTextCursor::End);
    all.movePosition(QTextCursor::Start, QTextCursor::KeepAnchor);
    text->setTextCursor(all);
    return true;
}

void CPcbReportPage::OnCopy()
{
    QTextEdit* text = GetSummaryText();
    if (!text)
        return;
    const QTextCursor selection = text->textCursor();
    // characterCount includes the final paragraph separator, which no cursor can pass: "abc"
    // counts 4 and its selection ends at 3.
    const bool whole = selection.selectionStart() == 0 &&
                       selection.selectionEnd() >= text->document()->characterCount() - 1;
    if (!whole) {
        text->copy();
        return;
    }
    auto* data = new QMimeData;
    data->setData(QString::fromLatin1(kRtfMimeType), m_rtf);
    data->setText(text->document()->toPlainText());
    // The clipboard takes ownership of data.
    QGuiApplication::clipboard()->setMimeData(data);
}
