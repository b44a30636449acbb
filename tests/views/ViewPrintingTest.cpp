// Printing a plan view through a printer: the printer dialog's answer, the one-page PDF it
// writes, the preview, a printer that refuses the page, and standalone views that print nothing.
#include "views/ViewTestSupport.h"

#include "common/TestPrompt.h"
#include "document/DocHints.h"
#include "document/TreeBuilders.h"
#include "foundation/CommandRouter.h"
#include "foundation/ui/ModalRunner.h"
#include "model/kinds/ObjKinds.h"
#include "model/tree/ContainerObj.h"
#include "model/tree/PackageObj.h"
#include "platform/CommandIds.h"
#include "views/2DView.h"

#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtPrintSupport/QPrintDialog>
#include <QtPrintSupport/QPrintPreviewDialog>
#include <QtPrintSupport/QPrinter>

#include <gtest/gtest.h>

using namespace fxtest;

namespace {

// Answers the printer dialog as a user would, printing into a PDF file; records the dialogs.
class CPrintDialogRunner : public IModalRunner
{
public:
    int RunDialog(CDialogBase&) override { return 0; }
    QAction* RunMenu(QMenu&, const QPoint&) override { return nullptr; }
    // Shows no dialog: it notes the class name, sets the dialog's printer to write a PDF file and
    // returns an answer at once.
    int RunStandardDialog(QDialog& dialog) override
    {
        shown.push_back(dialog.metaObject()->className());
        if (auto* print = qobject_cast<QPrintDialog*>(&dialog)) {
            print->printer()->setOutputFormat(QPrinter::PdfFormat);
            print->printer()->setOutputFileName(pdf);
            // Read before the answer, so it holds the page range that the view itself gave the
            // dialog.
            fromTo = {print->minPage(), print->maxPage()};
            // The PDF file is set up for a rejected dialog too, so a file missing afterwards shows
            // that the view printed nothing.
            return accept ? QDialog::Accepted : QDialog::Rejected;
        }
        if (auto* preview = qobject_cast<QPrintPreviewDialog*>(&dialog)) {
            // What the preview shows is what the page would print.
            preview->printer()->setOutputFormat(QPrinter::PdfFormat);
            preview->printer()->setOutputFileName(pdf);
            // The preview is not executed, so its paint request is sent by hand; whoever is
            // connected to it draws the page on this printer before the call returns.
            emit preview->paintRequested(preview->printer());
        }
        return QDialog::Rejected;
    }

    QString pdf;
    bool accept = true;
    std::vector<QString> shown;
    std::pair<int, int> fromTo{0, 0};
};

// A file that cannot be opened gives an empty array, which then fails the check for "%PDF".
QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class ViewPrintingTest : public ::testing::Test
{
protected:
    // The block is added and announced before the view is made, so the view's first draw list and
    // extent are built with it in the document.
    ViewPrintingTest()
    {
        AddComp(doc.GetPackage()->GetInterior(), kKindSBL, "block", {2, 2, 2}, {3, 3, 3});
        doc.NotifyUpdate(nullptr, kHintTreeStructure);
        view = MakePlanView(doc, 0);
        runner.pdf = dir.filePath(QStringLiteral("view.pdf"));
    }

    // The document is built on app and the scope holds the address of runner, so each comes after
    // what it uses and is destroyed before it.
    CViewsTestApp app;
    CViewTestDoc doc{app, {10, 10, 10}};
    std::unique_ptr<C2DView> view;
    QTemporaryDir dir;
    CPrintDialogRunner runner;
    CModalRunnerScope scope{&runner};
};

TEST_F(ViewPrintingTest, PrintAsksThePrinterDialogForOnePageAndWritesItOnlyWhenAccepted)
{
    TCommandState state;
    // The return value says that the command belongs to the view; whether it can be used now is in
    // state.enabled.
    ASSERT_TRUE(view->OnUpdateCommand(ID_PRINT, state));
    EXPECT_TRUE(state.enabled);
    runner.accept = false;
    EXPECT_TRUE(view->OnCommand(ID_PRINT));
    ASSERT_EQ(runner.shown.size(), 1u);
    EXPECT_EQ(runner.shown[0], QStringLiteral("QPrintDialog"));
    EXPECT_EQ(runner.fromTo, std::make_pair(1, 1));
    EXPECT_FALSE(QFile::exists(runner.pdf));

    runner.accept = true;
    EXPECT_TRUE(view->OnCommand(ID_PRINT));
    const QByteArray pdf = ReadAll(runner.pdf);
    EXPECT_TRUE(pdf.startsWith("%PDF"));
    // One page object (the page tree is "/Type /Pages").
    const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?!s)"));
    // Latin-1 turns each byte into one character, so the binary parts of the PDF do not upset the
    // search. The look-ahead (?!s) keeps "/Pages" out of the count.
    EXPECT_EQ(QString::fromLatin1(pdf).count(page), 1);
}

TEST_F(ViewPrintingTest, PreviewPaintsThePageAndOtherCommandsAreNotTheViews)
{
    EXPECT_TRUE(view->OnCommand(ID_PRINT_PREVIEW));
    ASSERT_EQ(runner.shown.size(), 1u);
    EXPECT_EQ(runner.shown[0], QStringLiteral("QPrintPreviewDialog"));
    EXPECT_TRUE(ReadAll(runner.pdf).startsWith("%PDF"));
    TCommandState state;
    // An id the view does not handle is answered with false by both calls.
    EXPECT_FALSE(view->OnCommand(57606));
    EXPECT_FALSE(view->OnUpdateCommand(57606, state));
}

TEST_F(ViewPrintingTest, APrinterThatRefusesThePageSaysSo)
{
    CTestPrompt prompt;
    // One answer is ready for the message that the failed print brings up.
    prompt.QueueAnswer(IDOK);
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    // The folder in this path is never made, so the printer cannot open its output file.
    printer.setOutputFileName(dir.filePath(QStringLiteral("no-such-folder/view.pdf")));
    EXPECT_FALSE(view->PrintOn(printer));
    ASSERT_EQ(prompt.Shown().size(), 1u);
    EXPECT_TRUE(prompt.Shown()[0].text.contains(QStringLiteral("could not be printed")));
}

TEST_F(ViewPrintingTest, AStandaloneViewPrintsNothing)
{
    // The view has no document, unlike the one from the fixture.
    C2DView standalone(0, true, nullptr);
    TCommandState state;
    ASSERT_TRUE(standalone.OnUpdateCommand(ID_PRINT_DIRECT, state));
    EXPECT_FALSE(state.enabled);
    // The command still counts as handled although it is disabled; it just shows no dialog and
    // writes no file.
    EXPECT_TRUE(standalone.OnCommand(ID_PRINT_DIRECT));
    EXPECT_TRUE(standalone.OnCommand(ID_PRINT));
    EXPECT_TRUE(runner.shown.empty());
    EXPECT_FALSE(QFile::exists(runner.pdf));
}

} // namespace
