/*
 * Puts a document with loaded settings behind a test, makes it the active one, and runs the
 * settings sheet on it modally under a script. RunSheet queues the script before DoModal, so the
 * page, key and click helpers act on the sheet while it is running. The fixture's destructor takes
 * the listener and the active document away again before the members are destroyed.
 */
#include "SolverSheetTestSupport.h"

#include "common/ArchiveBytes.h"
#include "document/SolverSettings.h"
#include "document/UndoStore.h"
#include "platform/Archive.h"
#include "solver/ui/SolverSettingsDlg.h"

#include <QtTest/QTest>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QApplication>

namespace fxtest {

SolverSheetFixture::SolverSheetFixture()
{
    app.SetUndoDepth(100);
    CDocFacade::SetActive(&doc);
    doc.InitNewDocument();
    // The settings as a load leaves them, the form that undo snapshots put back.
    LoadSettings(SettingsBytes(), Settings());
    Settings().SetDocument(&doc);
    doc.SetModifiedFlag(false);
    // Reset after the settings are loaded and the listener is added after that, so neither the
    // undo store nor the hint count starts with traces of the set-up.
    doc.ResetUndoStore();
    doc.GetUpdateListeners().Add(&hints);
    // The remembered page is static and outlives a sheet, so it is put back to 0 for the next
    // test.
    CSolverSettingsDlg::SetRememberedPage(0);
}

SolverSheetFixture::~SolverSheetFixture()
{
    // hints is declared after doc and therefore destroyed before it, so it has to leave the
    // document's list here.
    doc.GetUpdateListeners().Remove(&hints);
    doc.DeleteContents();
    CDocFacade::SetActive(nullptr);
}

CSolverSettings& SolverSheetFixture::Settings() const
{
    return *doc.GetSolverSettings();
}

QByteArray SolverSheetFixture::SettingsBytes() const
{
    return StoreBytes([this](CArchive& ar) { Settings().Serialize(ar); });
}

void SolverSheetFixture::LoadSettings(const QByteArray& bytes, CSolverSettings& settings)
{
    LoadBytes(bytes, [&settings](CArchive& ar) {
        ar.SetObjectSchema(CSolverSettings::kSchema);
        settings.Serialize(ar);
    });
}

int SolverSheetFixture::UndoSteps() const
{
    return doc.GetUndoStore().GetPosition();
}

int SolverSheetFixture::RunSheet(const std::function<void(CSolverSettingsDlg&)>& script)
{
    CSolverSettingsDlg sheet(doc, nullptr);
    // Queued first because DoModal returns only when the sheet has ended. The script is captured
    // by reference, which holds because it is used within this call.
    runner.QueueDialog([&script](CDialogBase& dialog) { script(static_cast<CSolverSettingsDlg&>(dialog)); });
    return sheet.DoModal();
}

CDialogBase& ShowPage(CSolverSettingsDlg& sheet, int index)
{
    // EXPECT lets the function still return a reference: after a refusal it is the page that
    // stayed active, since the index is read back from the sheet.
    EXPECT_TRUE(sheet.SetActivePage(index)) << "page " << index << " could not be shown";
    return *static_cast<CDialogBase*>(sheet.GetPage(sheet.GetActiveIndex()));
}

void PressAmgKey(CSolverSettingsDlg& sheet, Qt::Key key, Qt::KeyboardModifiers extra)
{
    QWidget* target = sheet.focusWidget();
    if (!target || target->window() != &sheet)
        target = sheet.GetTabWidget()->currentWidget();
    QTest::keyClick(target, key, Qt::ControlModifier | Qt::ShiftModifier | extra);
}

void ClickOk(CSolverSettingsDlg& sheet)
{
    Click(sheet, IDC_OK);
}

void ClickCancel(CSolverSettingsDlg& sheet)
{
    Click(sheet, IDC_CANCEL);
}

int FocusedId(const CDialogBase& page)
{
    QWidget* focus = page.window()->focusWidget();
    // Focus may sit on an inner child of a control, so the search climbs to the first widget that
    // the page returns for its own id. Comparing pointers keeps out a control of another page that
    // shares the id.
    for (QWidget* w = focus; w; w = w->parentWidget())
        if (page.GetDlgItem(GetDlgCtrlID(w)) == w)
            return GetDlgCtrlID(w);
    return 0;
}

QString LastMessage(const CScriptedPrompt& prompt)
{
    return prompt.Shown().empty() ? QString() : prompt.Shown().back().text;
}

} // namespace fxtest
