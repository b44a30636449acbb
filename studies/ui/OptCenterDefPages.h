// The three definition pages of the study dialog, one family over the study table adapter: a
// grid with one line per definition row of the study (object, kind and the row's own columns),
// edited in place, the row's refusal in the status line under it, and the buttons that add and
// remove rows. Every accepted edit changes the study at once.
//   Parameterization: object, property (parameter type), named parameter.
//   Objective Function: object, objective kind, Minimize or Maximize, weight.
//   Constraints: object, constraint kind, relation, limit in the display unit, the unit; greyed
//   out for a parametric study.
#pragma once

#include "dialogs/GridCtrl.h"
#include "dialogs/InPlaceEditors.h"
#include "dialogs/PropertyPage.h"

#include <memory>
#include <vector>

class CFernixDoc;
class CIconedStatusLineWnd;
class CNodeObj;
class CObjectPathTip;
class COptCenter;
class COptCenterDlg;
class CSelectObjectDlg;
class CStudyTable;
class CUnitsTable;

namespace fx {
class COptRow;
}

class COptCenterDefPage : public CPropertyPage,
                          public IGridCtrlListener,
                          public CInPlaceComboBox::ICompletionListener,
                          public CDialogCallButton::ICompletionListener,
                          public CInPlaceTextBox::ICompletionListener
{
public:
    static constexpr int kStatusLine = 10926;
    static constexpr int kTipStillTicks = 4;

    // What differs between the pages besides their rows.
    struct TLayout
    {
        uint32_t templateId;
        uint32_t titleId;
        int gridId;
        int addId;
        int removeId;
        int removeAllId;
        const char* removeAllText;
        int parameterId; // 0: no "Parameter..." button
        std::vector<uint32_t> headers;
        int checkedColumns;   // columns 0 .. n-1 turn red for a refused row
        int reservedPixels;   // of the grid's width, before the equal columns share it
        int fixedLastPixels;  // 0, or the width of a narrow last column
    };

    COptCenterDefPage(const TLayout& layout, CFernixDoc& doc, COptCenter& study, COptCenterDlg& dialog);
    ~COptCenterDefPage() override;

    CGridCtrl* GetGrid() const { return m_pGrid; }
    CStudyTable& Table() const { return *m_pTable; }
    CIconedStatusLineWnd* GetStatusLine() const { return m_pStatus; }
    CObjectPathTip* GetTip() const { return m_pTip; }
    const TLayout& GetLayout() const { return m_layout; }
    // The object of a table line (1 is the first row); null for none.
    CNodeObj* ObjectAt(int line) const;

    // ---- Operations ----------------------------------------------------------------------------
    void FillGrid();
    // The editor of the current cell; false when none opens.
    bool BeginCellEdit();
    // Insert: a new empty row when the last one passes its check (or there is none).
    void AppendRowIfComplete();
    // Delete: the lines from the current one to the selection's end.
    void DeleteSelectedRows();
    void OnAddObject();
    void OnRemove();
    void OnRemoveAll();
    // The columns share the grid's width.
    void SetColumnWidths();
    // An open editor hears its end now, while the dialog is whole.
    void EndEditorForGoingDialog();

    // ---- Framework --------------------------------------------------------------------------------
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    // Every showing after the first loads the page again (the study type may have changed).
    bool OnSetActive() override;

    void OnGridRowColChange(CGridCtrl& grid) override;
    void OnGridClick(CGridCtrl& grid) override;
    bool OnGridKeyDown(CGridCtrl& grid, int key, Qt::KeyboardModifiers modifiers) override;

    bool OnDialogCallDone(int reason, CDialogCallButton* button) override;
    bool OnComboEditDone(int reason, CInPlaceComboBox* comboBox) override;
    bool OnTextEditDone(int reason, CInPlaceTextBox* textBox) override;

protected:
    void BuildTemplate(CDlgBuilder& builder) override;
    void resizeEvent(QResizeEvent* event) override;

    // ---- The page's rows ----------------------------------------------------------------------------
    virtual int RowCount() const = 0;
    virtual fx::COptRow* Row(int index) const = 0;
    virtual void AppendRow() = 0;
    virtual void RemoveRow(int index) = 0;
    virtual void RemoveAllRows() = 0;
    virtual bool ValidateRow(int index, QString& reason) const = 0;
    // Column 1: the row's kind (type), its names and which the object offers.
    virtual int32_t KindOf(int index) const = 0;
    virtual void SetKindOf(int index, int32_t kind) = 0;
    virtual int32_t KindCount() const = 0;
    virtual QString KindName(int32_t kind) const = 0;
    virtual bool Offers(const CNodeObj* node, int32_t kind) const = 0;
    virtual bool IsInCaseMap(const CNodeObj* node, int32_t kind) const = 0;
    // The cells after the kind of a line.
    virtual void FillOwnCells(int line) = 0;
    // The editors of the columns after the kind; true when one opened.
    virtual bool BeginOwnEdit(int line, int col) = 0;
    // A list of a later column closed on an entry; true when the study changed.
    virtual bool ApplyListChoice(int line, int col, const CInPlaceComboBox& list, int entry) = 0;
    // Text typed into a later column; true when the study changed.
    virtual bool ApplyTypedText(int line, int col, const QString& text);
    // After a new object or kind of a line, before the grid shows it again.
    virtual void AfterObjectOrKindChange(int line);
    // After every load.
    virtual void AfterLoad();
    // While true, a list's end by focus loss is refused and the list stays.
    virtual bool RefusesFocusLoss() const { return false; }

    // Helpers for the pages.
    CInPlaceComboBox* OpenList(int line, int col);
    CInPlaceTextBox* OpenTextBox(int line, int col);
    void Modified();
    int LastColumn() const { return int(m_layout.headers.size()) - 1; }

    CFernixDoc& m_doc;
    COptCenter& m_study;
    COptCenterDlg& m_dialog;
    const CUnitsTable* m_pUnits;

private:
    void ApplyObject(int line, CNodeObj* node);
    void ShowRowCheck(int line);
    void RestoreCell(int line, int col);

    TLayout m_layout;
    CGridCtrl* m_pGrid = nullptr;
    CIconedStatusLineWnd* m_pStatus = nullptr;
    std::unique_ptr<CStudyTable> m_pTable;
    CObjectPathTip* m_pTip = nullptr;
    std::unique_ptr<CSelectObjectDlg> m_pPicker;
    bool m_bLoaded = false;
};

class COptCenterParamPage : public COptCenterDefPage
{
public:
    enum EControl : int { kGrid = 10867, kAddObject = 10864, kParameters = 10863, kRemove = 10865, kRemoveAll = 10866 };

    COptCenterParamPage(CFernixDoc& doc, COptCenter& study, COptCenterDlg& dialog);
    // "Parameter...": the Parameters dialog managing the library; names may change.
    void OnParameters();
    bool IsParametersDlgRunning() const { return m_bParamsDlgRunning; }

protected:
    int RowCount() const override;
    fx::COptRow* Row(int index) const override;
    void AppendRow() override;
    void RemoveRow(int index) override;
    void RemoveAllRows() override;
    bool ValidateRow(int index, QString& reason) const override;
    int32_t KindOf(int index) const override;
    void SetKindOf(int index, int32_t kind) override;
    int32_t KindCount() const override;
    QString KindName(int32_t kind) const override;
    bool Offers(const CNodeObj* node, int32_t kind) const override;
    bool IsInCaseMap(const CNodeObj* node, int32_t kind) const override;
    void FillOwnCells(int line) override;
    bool BeginOwnEdit(int line, int col) override;
    bool ApplyListChoice(int line, int col, const CInPlaceComboBox& list, int entry) override;
    bool RefusesFocusLoss() const override { return m_bParamsDlgRunning; }

private:
    bool m_bParamsDlgRunning = false;
};

class COptCenterObjectivePage : public COptCenterDefPage
{
public:
    enum EControl : int { kGrid = 10874, kAddObject = 10875, kRemove = 10876, kRemoveAll = 10877 };

    COptCenterObjectivePage(CFernixDoc& doc, COptCenter& study, COptCenterDlg& dialog);

protected:
    int RowCount() const override;
    fx::COptRow* Row(int index) const override;
    void AppendRow() override;
    void RemoveRow(int index) override;
    void RemoveAllRows() override;
    bool ValidateRow(int index, QString& reason) const override;
    int32_t KindOf(int index) const override;
    void SetKindOf(int index, int32_t kind) override;
    int32_t KindCount() const override;
    QString KindName(int32_t kind) const override;
    bool Offers(const CNodeObj* node, int32_t kind) const override;
    bool IsInCaseMap(const CNodeObj* node, int32_t kind) const override;
    void FillOwnCells(int line) override;
    bool BeginOwnEdit(int line, int col) override;
    bool ApplyListChoice(int line, int col, const CInPlaceComboBox& list, int entry) override;
    bool ApplyTypedText(int line, int col, const QString& text) override;
};

class COptCenterConstraintsPage : public COptCenterDefPage
{
public:
    enum EControl : int { kGrid = 10790, kAddObject = 10818, kRemove = 10943, kRemoveAll = 10944 };
    enum ESync { kTableToStudy, kStudyToTable };

    COptCenterConstraintsPage(CFernixDoc& doc, COptCenter& study, COptCenterDlg& dialog);

    // The units of the quantity as a menu at (x, y) of the page; a unit other than the current
    // one becomes the program's display unit of the quantity.
    void ShowUnitsMenu(int x, int y, int32_t quantity);
    // The value and unit cells of a line (-1: all lines), read into the study or written from it.
    void SyncValueCells(int line, ESync direction);

protected:
    int RowCount() const override;
    fx::COptRow* Row(int index) const override;
    void AppendRow() override;
    void RemoveRow(int index) override;
    void RemoveAllRows() override;
    bool ValidateRow(int index, QString& reason) const override;
    int32_t KindOf(int index) const override;
    void SetKindOf(int index, int32_t kind) override;
    int32_t KindCount() const override;
    QString KindName(int32_t kind) const override;
    bool Offers(const CNodeObj* node, int32_t kind) const override;
    bool IsInCaseMap(const CNodeObj* node, int32_t kind) const override;
    void FillOwnCells(int line) override;
    bool BeginOwnEdit(int line, int col) override;
    bool ApplyListChoice(int line, int col, const CInPlaceComboBox& list, int entry) override;
    bool ApplyTypedText(int line, int col, const QString& text) override;
    void AfterObjectOrKindChange(int line) override;
    void AfterLoad() override;

private:
    bool StoreLimit(int index, double si);
};
