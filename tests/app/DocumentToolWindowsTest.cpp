// The application's part of the document's tool windows: an open window comes to the front (a
// sheet at the page asked for), and the linear-function dialog picks probes from the probe list.
#include "app/AppObj.h"
#include "app/AppTestSupport.h"
#include "common/TestPrompt.h"
#include "dialogs/LinearFuncDlg.h"
#include "dialogs/PropertySheet.h"
#include "document/DocToolWindows.h"
#include "document/FernixDoc.h"
#include "model/kinds/ObjKinds.h"
#include "model/services/UiOperations.h"
#include "model/shapes/CompGeom.h"
#include "model/shapes/CompObj.h"
#include "model/tree/ContainerObj.h"
#include "model/tree/PackageObj.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"
#include "solver/ui/MonitorDialogs.h"

#include <QtCore/QPointer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QTabWidget>

#include <gtest/gtest.h>

using namespace fxtest;

namespace {

// Makes its own document the active one for the length of a test and puts the earlier one back
// afterwards. The order of the members matters: m_app takes its path from m_folder, and doc must
// be built before m_previous, whose initialiser activates it.
class DocumentToolWindows : public ::testing::Test
{
protected:
    DocumentToolWindows() : m_previous(CDocFacade::SetActive(&doc)) { doc.OnNewDocument(); }
    ~DocumentToolWindows() override { CDocFacade::SetActive(m_previous); }

    CProgramFolder m_folder;
    CAppObj m_app{QStringLiteral("FernixDC"), m_folder.Path()};
    CFernixDoc doc;
    CDocFacade* m_previous;
};

} // namespace

TEST_F(DocumentToolWindows, ASecondGlobalConditionsBringsTheSheetForwardAtTheRequestedPage)
{
    CUiOperationsRestorer uiOperations;
    int made = 0;
    // A small sheet of three pages stands in for the real one. It counts how often it is made, and
    // hands the window back through result.dialog, where the document gets hold of it.
    CUiOperations::Register(RUNTIME_CLASS(CFernixDoc), EUiOperation::CreateGlobalSettingsSheet,
                            [&made](CObject&, const TUiArgs& args) {
                                ++made;
                                auto* sheet = new CPropertySheet(QStringLiteral("Global Conditions"), args.parent);
                                for (const char* title : {"Fluid", "Solar", "Transient"})
                                    sheet->AddPage(new QWidget, QString::fromLatin1(title));
                                sheet->CreateWindowModeless();
                                TUiResult result{true, 1};
                                result.dialog = sheet;
                                return result;
                            });
    ASSERT_TRUE(doc.OnCommand(32868));
    // A QPointer turns null if the window is destroyed, so the cast and the assertion below would
    // catch a sheet that did not stay open.
    QPointer<QObject> window = doc.GetToolWindow(EDocTool::kGlobalConditions);
    auto* sheet = dynamic_cast<CPropertySheet*>(window.data());
    ASSERT_NE(sheet, nullptr);
    sheet->hide(); // as if the user had put it behind
    // Pages count from 0, so 2 asks for "Transient", the last of the three.
    doc.SetGlobalPageRequest(2);
    EXPECT_TRUE(doc.IsEditInProgress()); // held by the sheet, which the command still reaches
    doc.OnCommand(32868);
    // Still 1 after two commands: the second one reused the hidden sheet instead of asking for
    // another.
    EXPECT_EQ(made, 1);
    EXPECT_TRUE(sheet->isVisible());
    EXPECT_EQ(sheet->GetTabWidget()->currentIndex(), 2);
    // Deleting the sheet must release the edit it held, which the next line checks.
    delete sheet;
    EXPECT_FALSE(doc.IsEditInProgress());
    EXPECT_FALSE(doc.IsModified()); // the sheet changed nothing
}

TEST_F(DocumentToolWindows, TheLinearFunctionDialogPicksProbesFromTheProbeList)
{
    // The program installs the picker with its dialogs.
    IProbePicker* installed = SetProbePicker(nullptr);
    // SetProbePicker returns the picker it replaces, so swapping in null is a way to read it. It
    // goes back before the assertion, which could otherwise end the test with no picker installed.
    SetProbePicker(installed);
    ASSERT_NE(installed, nullptr);

    CAppModalRunner runner;
    QString path = QStringLiteral("kept");
    {
        // The document has no probe yet: the picker reports that in a message, returns false and
        // leaves the path as it was. The prompt lives only in this block, so its queued answer
        // cannot serve the second half.
        CTestPrompt prompt;
        prompt.QueueAnswer(IDOK, LoadString(IDP_NO_MONITOR_PROBES));
        EXPECT_FALSE(installed->PickProbe(nullptr, path));
        EXPECT_EQ(path, QStringLiteral("kept"));
    }
    fx::RefPtr<CCompObj> probe = CreateCompObj(kKindMPO, kShapeBox);
    probe->SetName(QStringLiteral("probe"));
    // The probe goes into the root package's interior, which gives the second call exactly one
    // probe to list.
    static_cast<CPackageObj*>(doc.GetPackageRoot())->GetInterior()->AddChild(probe);
    doc.ResetModelData();
    // The script is queued before PickProbe, which runs the dialog and returns only when it is
    // over. An ASSERT is allowed here because the lambda returns nothing; a failure leaves the
    // lambda, not the test.
    runner.QueueDialog([](CDialogBase& d) {
        auto* list = d.GetDlgItemAs<QListWidget>(CProbeCollectDlg::kProbeList);
        ASSERT_EQ(list->count(), 1);
        list->setCurrentRow(0);
        Click(d, IDC_OK);
    });
    ASSERT_TRUE(installed->PickProbe(nullptr, path));
    // Only the end is compared, since the path may name the probe's parents before the probe
    // itself.
    EXPECT_TRUE(path.endsWith(QStringLiteral("probe"))) << path.toStdString();
}
