// CPcbLayoutDlg, "PCB Layout": the parametric board's property sheet. Its pages edit a clone of
// the board's layout that is the board's layout while the sheet is open (a save meanwhile stores
// what the pages hold); Apply and OK rebuild the board from it, Cancel gives back the layout and
// the name the board had at opening and rebuilds. Modal (EditProps) or modeless (Object
// Properties, inside the document's interactive edit: each Apply keeps a step, the end closes it).
#pragma once

#include "dialogs/PropertySheet.h"
#include "model/tree/ObjBase.h"

#include <QtCore/QString>

#include <memory>

class CDocEditScope;
class CFernixDoc;
class CObjLayout;
class CPcbLayout;
class CPcbObj;

class CPcbLayoutDlg : public CPropertySheet
{
public:
    // What the document hears after each rebuild of the board.
    static constexpr uint32_t kHintRebuilt = 0x3E00;
    enum EResult : int { kNoResult = 0, kResultOk = 1, kResultCancel = 2 };

    // The working clone of the board's layout (which the board must have) becomes the board's
    // when the sheet runs, inside the change that run is; doc may be null.
    CPcbLayoutDlg(CPcbObj* object, CFernixDoc* doc, QWidget* parent);
    // A sheet that never ended (its window could not be made, or the document dropped it) gives
    // the board its layout and name back, unbuilt.
    ~CPcbLayoutDlg() override;

    CPcbObj& GetObject() const { return *m_object; }
    CFernixDoc* GetDocument() const { return m_doc; }
    CPcbLayout& GetWorkingLayout() const;
    // The modeless form; false when the window could not be made (the caller deletes the sheet).
    bool CreateModeless();
    bool IsModeless() const { return m_bModeless; }
    EResult GetResult() const { return m_result; }

    // The modal form: the sheet's edit is one change of the document from the start (the pages
    // edit the board at once), each Apply keeping a step, as the interactive edit does.
    int DoModal() override;
    void OnOK() override;
    void OnCancel() override;
    // Apply (kApply): the pages read and written, the board rebuilt; the sheet stays open.
    void OnApply();

protected:
    // The pages' writes, then the board rebuilt and the document told, as one undoable edit.
    bool ApplyPages() override;
    void PostNcDestroy() override;

private:
    // Rebuilds the board, carries its shown flags down to the new children; false when the write
    // failed (shown, the model rolled back, the sheet ended).
    bool RebuildObject();
    void InstallWorkingLayout();
    void RestoreOpening();
    void CarryFlagsDown();
    // The end of the sheet: its result recorded, a modal one's change kept on OK, its window
    // closed.
    void End(EResult result);

    fx::RefPtr<CPcbObj> m_object;
    CFernixDoc* m_doc;
    QString m_openingName;
    fx::RefPtr<CObjLayout> m_openingLayout;
    fx::RefPtr<CObjLayout> m_workingLayout;
    bool m_bModeless = false;
    bool m_bInstalled = false;
    // The model holds something an Apply wrote (what Cancel takes back with its own notice).
    bool m_bApplied = false;
    EResult m_result = kNoResult;
    std::unique_ptr<CDocEditScope> m_modalChange;
};

// EditProps (modal, 1 on OK) and CreatePropsDialog (modeless) of CPcbObj.
void RegisterPcbLayoutDlg();
