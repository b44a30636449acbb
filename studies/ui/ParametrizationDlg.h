// CParametrizationDlg: "Parameterization", the document's parametric batch study edited in
// place: a grid with one line per definition row (object, parameter type, values), the case list
// with its ticks and file names, and the buttons that build the case map and write the case files,
// their batch list and the map page.
#pragma once

#include "dialogs/GridCtrl.h"
#include "dialogs/InPlaceEditors.h"
#include "foundation/ui/DialogBase.h"
#include "studies/ui/StudyTable.h"

#include <memory>

class CFernixDoc;
class CNodeObj;
class COptCaseInstance;
class CParametrizationCenter;
class CSelectObjectDlg;
class CSortedHeaderCtrl;
class CUnitsTable;
class QTreeWidget;
class QTreeWidgetItem;

class CParametrizationDlg : public CDialogBase,
                            public IGridCtrlListener,
                            public CInPlaceComboBox::ICompletionListener,
                            public CDialogCallButton::ICompletionListener,
                            public CInPlaceTextBox::ICompletionListener
{
public:
    static constexpr uint32_t kTemplateId = 519;
    enum EControl : int {
        kGrid = 11258, kAddObject = 10001, kRemoveRow = 10003, kRemoveAll = 10005, kRemoveData = 10007,
        kCopy = 11263, kPaste = 11264, kUndo = 11265, kRedo = 11267, kCaseList = 11262, kCreateMap = 10011,
        kClearMap = 10012, kSaveFiles = 10010,
    };
    static constexpr int kFirstValueColumn = 3;
    static constexpr int kMinValueColumns = 10;
    static constexpr int kPasteLimit = 4096;
    // More selected cases than this ask before their files are written.
    static constexpr int kQuietCaseCount = 100;
    // The tip shows after the cursor rested for more than this many 100 ms ticks.
    static constexpr int kTipStillTicks = 4;

    CParametrizationDlg(CFernixDoc& doc, QWidget* parent);
    ~CParametrizationDlg() override;

    // The study's rows, values or case states were changed in this session.
    bool HasChanged() const { return m_bChanged; }

    CGridCtrl* GetGrid() const { return m_pGrid; }
    QTreeWidget* GetCaseList() const { return m_pCases; }
    CStudyTable& Table() const { return *m_pTable; }
    CObjectPathTip* GetTip() const { return m_pTip; }

    void RefreshGrid(bool record);
    void FillCaseList();
    bool BeginCellEdit(const QString* typed);
    void HighlightCurrentCell();

    // ---- Buttons -------------------------------------------------------------------------------
    void OnAddObject();
    void OnRemoveRow();
    void OnRemoveAll();
    void OnRemoveData();
    void OnCopy();
    void OnPaste();
    void OnUndo();
    void OnRedo();
    void OnCreateMap();
    void OnClearMap();
    void OnSaveFiles();
    // The case's tick switched (a click on its box).
    void ToggleCase(QTreeWidgetItem* item);
    // Renames the case of the item as an ended label edit does; false (the old name kept) when
    // the name is refused.
    bool RenameCase(QTreeWidgetItem* item, const QString& typed);
    void DeleteBlockValues();

    // ---- The dialog ------------------------------------------------------------------------------
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    void OnOK() override;
    void OnCancel() override;

    bool OnTextEditDone(int reason, CInPlaceTextBox* textBox) override;
    bool OnComboEditDone(int reason, CInPlaceComboBox* comboBox) override;
    bool OnDialogCallDone(int reason, CDialogCallButton* button) override;

    void OnGridRowColChange(CGridCtrl& grid) override;
    void OnGridClick(CGridCtrl& grid) override;
    void OnGridDblClick(CGridCtrl& grid) override;
    bool OnGridKeyDown(CGridCtrl& grid, int key, Qt::KeyboardModifiers modifiers) override;
    bool OnGridKeyPress(CGridCtrl& grid, const QString& text) override;

protected:
    void BuildTemplate(CDlgBuilder& builder) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    COptCaseInstance* RowAt(int line) const;
    int ValueColumnCount() const;
    int32_t FirstFreeType(const CNodeObj* node, int exceptLine) const;
    bool TypeTakenByOther(const CNodeObj* node, int32_t type, int exceptLine) const;
    void ConvertValues(COptCaseInstance& row, int32_t newType) const;
    QString FormatValue(int32_t type, double si) const;
    double ToSI(int32_t type, double shown) const;
    int DefaultWidthPixels(int col) const;
    void StoreColumnWidths();
    void MoveAfterEdit(int reason, int key, Qt::KeyboardModifiers modifiers);
    void EnableMapButtons();
    void Modified();

    CFernixDoc& m_doc;
    CParametrizationCenter& m_study;
    const CUnitsTable* m_pUnits;
    bool m_bFirstRefresh = true;
    bool m_bChanged = false;
    int m_paintedRow = 0;
    int m_paintedCol = 0;
    QColor m_fixedColor;

    CGridCtrl* m_pGrid = nullptr;
    QTreeWidget* m_pCases = nullptr;
    CSortedHeaderCtrl* m_pHeader = nullptr;
    std::unique_ptr<CStudyTable> m_pTable;
    CObjectPathTip* m_pTip = nullptr;
    std::unique_ptr<CSelectObjectDlg> m_pPicker;
};

// The Parameterization dialog over the main window for the document; a session that changed
// the study is one undo step.
void RunParametrizationDlg(CFernixDoc& doc);
