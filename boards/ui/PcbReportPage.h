// CPcbReportPage, "Report": the summary of the board as the sheet's pages hold it, written as RTF
// each time the page shows and read into a read-only text on the window colour, all of it
// selected. "&Copy" puts the whole summary on the clipboard as the RTF itself and as plain text,
// or the part the user selected as the text control copies it.
#pragma once

#include "dialogs/PropertyPage.h"

#include <QtCore/QByteArray>

class CPcbLayoutDlg;
class QTextEdit;

class CPcbReportPage : public CPropertyPage
{
public:
    static constexpr char kRtfMimeType[] = "text/rtf";
    enum EControl : int { kCopy = 12311, kSummary = 12400 };

    explicit CPcbReportPage(CPcbLayoutDlg& sheet);

    bool OnSetActive() override;
    void OnCopy();
    QTextEdit* GetSummaryText() const;
    // The RTF shown last.
    const QByteArray& GetRtf() const { return m_rtf; }

protected:
    void BuildTemplate(CDlgBuilder& builder) override;

private:
    CPcbLayoutDlg& m_sheet;
    QByteArray m_rtf;
};
