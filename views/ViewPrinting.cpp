// Printing a panel view: the print commands (with the printer dialog, straight to the printer,
// or previewed) put one page with the view's header through QPrinter.
#include "views/ProjView.h"

#include "foundation/AppFacade.h"
#include "foundation/CommandRouter.h"
#include "foundation/ui/ModalRunner.h"
#include "platform/CommandIds.h"

#include <QtGui/QPainter>
#include <QtPrintSupport/QPrintDialog>
#include <QtPrintSupport/QPrintPreviewDialog>
#include <QtPrintSupport/QPrinter>

// Claims the three print commands even in a standalone view, where it returns true without
// printing; other ids return false, unhandled.
bool CProjView::OnCommand(uint32_t id)
{
    if (id != ID_PRINT && id != ID_PRINT_DIRECT && id != ID_PRINT_PREVIEW)
        return false;
    if (!m_standalone)
        PrintView(id == ID_PRINT ? kPrintWithDialog : (id == ID_PRINT_DIRECT ? kPrintDirect : kPrintPreview));
    return true;
}

bool CProjView::OnUpdateCommand(uint32_t id, TCommandState& state)
{
    if (id != ID_PRINT && id != ID_PRINT_DIRECT && id != ID_PRINT_PREVIEW)
        return false;
    state.enabled = !m_standalone;
    return true;
}

// Repeats the standalone check so that a direct call prints nothing either. With kPrintDirect
// neither dialog branch runs, and the page goes to the printer as QPrinter set it up.
void CProjView::PrintView(EPrintMode mode)
{
    if (m_standalone)
        return;
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(GetPrintHeader());
    printer.setFromTo(1, 1); // the view is one page
    if (mode == kPrintPreview)
    {
        QPrintPreviewDialog dialog(&printer, this);
        // The preview can ask for its page again, for instance when the paper or orientation
        // changes, so each request paints afresh on the printer it passes.
        connect(&dialog, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter* target) { PrintOn(*target); });
        GetModalRunner().RunStandardDialog(dialog);
        return;
    }
    if (mode == kPrintWithDialog)
    {
        QPrintDialog dialog(&printer, this);
        dialog.setMinMax(1, 1);
        // There is only page 1, so the dialog offers no page range.
        dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
        if (GetModalRunner().RunStandardDialog(dialog) != QDialog::Accepted)
            return;
    }
    PrintOn(printer);
}

// Shared by the preview and the real print. Returns false after a message when the painter cannot
// start; the message names the output file if one is set, else the printer, else just "the
// printer".
bool CProjView::PrintOn(QPrinter& printer)
{
    QPainter painter;
    if (!painter.begin(&printer))
    {
        const QString name = printer.outputFileName().isEmpty() ? printer.printerName() : printer.outputFileName();
        AfxMessageBox(QStringLiteral("The view could not be printed: %1 did not accept the page.\n"
                                     "Check the printer or the file name and print again.")
                          .arg(name.isEmpty() ? QStringLiteral("the printer") : name),
                      MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    // The page is what the printer can print: the painter's origin is its top-left corner.
    PrintPage(painter, QRect(0, 0, printer.width(), printer.height()), printer.logicalDpiX(), printer.logicalDpiY());
    return painter.end();
}
