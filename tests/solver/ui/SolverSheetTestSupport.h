// The Solver Settings sheet's tests share a new active document with its room, a scripted modal
// runner and prompt, a count of the grid hints the document sends, and small helpers that reach
// a page of the running sheet, type into it and click in it.
#pragma once

#include "common/TestPrompt.h"
#include "dialogs/DialogTestSupport.h"
#include "document/FernixDoc.h"
#include "foundation/Arrays.h"
#include "foundation/UpdateListener.h"
#include "model/services/UiOperations.h"

#include <QtCore/QByteArray>

#include <functional>
#include <vector>

class CDialogBase;
class CSolverSettings;
class CSolverSettingsDlg;

namespace fxtest {

class CGridHintCounter : public IUpdateListener
{
public:
    void OnDocUpdate(const void*, uint32_t low, uint32_t, CObject*) override
    {
        if (low & 0x10000)
            ++grid;
    }
    int grid = 0;
};

// The pages in sheet order.
enum ESheetPage { kSteadyPage, kSolMethodPage, kListingPage, kPlotPage, kRestartPage, kPAmgPage, kTAmgPage };

class SolverSheetFixture : public ::testing::Test
{
protected:
    SolverSheetFixture();
    ~SolverSheetFixture() override;

    CSolverSettings& Settings() const;
    // The settings' archive bytes.
    QByteArray SettingsBytes() const;
    // Settings read from such bytes.
    static void LoadSettings(const QByteArray& bytes, CSolverSettings& settings);
    int UndoSteps() const;

    // Runs a new sheet on the document with the script; answers DoModal's code.
    int RunSheet(const std::function<void(CSolverSettingsDlg&)>& script);

    CUiOperationsRestorer uiOperations; // first in, last out
    CDialogTestApp app;
    CScriptedModalRunner runner;
    CTestPrompt prompt;
    CFernixDoc doc;
    CGridHintCounter hints;
};

// The page of that index, made current as a click on its tab would; fails the test when the
// current page refused to be left.
CDialogBase& ShowPage(CSolverSettingsDlg& sheet, int index);
// Presses Ctrl+Shift+H on the focused widget of the sheet (or the sheet).
void PressAmgKey(CSolverSettingsDlg& sheet, Qt::Key key = Qt::Key_H, Qt::KeyboardModifiers extra = {});
void ClickOk(CSolverSettingsDlg& sheet);
void ClickCancel(CSolverSettingsDlg& sheet);
// The id of the control with the focus in that page, 0 for none.
int FocusedId(const CDialogBase& page);
// An array's items, to compare.
template <class T>
std::vector<T> Items(const TGrowArray<T>& array)
{
    return std::vector<T>(array.begin(), array.end());
}

// The last message box's text.
QString LastMessage(const CScriptedPrompt& prompt);

} // namespace fxtest
