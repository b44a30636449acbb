// CCmdParametersDlg: "Optimization Parameters", where the user creates, edits and removes the
// named parameters of the document's library: name, quantity, kind (independent, linked to an
// independent parameter, or a formula) and the value list, typed into a one-column grid or made
// as a uniform distribution. Add, Update and Remove act on the library at once; every refusal is
// decided before anything of the parameter changes. In its selection use it also answers the
// parameter the user picked, of a required quantity.
#pragma once

#include "dialogs/GridCtrl.h"
#include "dialogs/InPlaceEditors.h"
#include "foundation/ui/DialogBase.h"
#include "studies/CmdParameterRules.h"
#include "studies/ui/StudyTable.h"

#include <memory>

class CCmdParameter;
class CCmdParametersLib;
class CFernixDoc;
class CUnitsTable;
class QTreeWidget;
class QTreeWidgetItem;

class CCmdParametersDlg : public CDialogBase,
                          public IGridCtrlListener,
                          public CInPlaceTextBox::ICompletionListener
{
public:
    static constexpr uint32_t kTemplateId = 304;
    enum EControl : int {
        kList = 10830, kName = 10831, kType = 10832, kIndependent = 10833, kLinked = 10834, kFunction = 10835,
        kLinkedList = 10836, kFormula = 10837, kValuesGroup = 10853, kGrid = 10848, kDistributionGroup = 10861,
        kMin = 10844, kMinLabel = 10856, kStepSize = 10922, kStepSizeLabel = 10923, kMaxRadio = 10924,
        kMax = 10845, kMaxLabel = 10857, kStepsRadio = 10925, kSteps = 10841, kStepsLabel = 10854,
        kStepsSpin = 10842, kAddDistribution = 10846, kRemoveAllValues = 10859, kAdd = 10849, kUpdate = 10850,
        kRemove = 10851, kRemoveAll = 10852, 
    };
    enum EKind : int { kKindIndependent = 0, kKindLinked = 1, kKindFunction = 2 };
    enum ERange : int { kRangeByMax = 0, kRangeBySteps = 1 };
    // The most values one distribution makes, and the spin's top for "# of Steps".
    static constexpr int kMaxDistributionSteps = 100000;
    static constexpr int kMaxStepsField = 1000;

    // The editing use passes (null, doc, false, parent, -1); the selection use the quantity a
    // chosen parameter must have (-1 for any).
    CCmdParametersDlg(CCmdParameter* preselected, CFernixDoc& doc, bool selectionMode, QWidget* parent,
                      int requiredQuantity);
    ~CCmdParametersDlg() override;

    // After DoModal: the chosen parameter (selection use, OK), else null.
    CCmdParameter* GetCurrentParameter() const { return m_pCurrent; }
    // The library, a parameter's values or its links were changed in this session.
    bool HasChanged() const { return m_bChanged; }

    CGridCtrl* GetGrid() const { return m_pGrid; }
    QTreeWidget* GetList() const { return m_pList; }
    CInPlaceTextBox* GetCellEditor() const;
    bool IsUpdateEnabled() const;

    // ---- Commands ----------------------------------------------------------------------------
    void OnAdd();
    // The parameter of the row (the selected one when null): false when refused or nothing to do.
    bool OnUpdate(QTreeWidgetItem* row = nullptr);
    void OnRemove();
    void OnRemoveAll();
    void OnAddDistribution();
    void OnRemoveAllValues();
    void OnKindChanged();
    void OnRangeChanged();
    void OnTypeChanged();

    // ---- The value grid -----------------------------------------------------------------------
    void OnDblClickValueGrid();
    void OnKeyDownValueGrid(int key);
    void OnKeyPressValueGrid(const QString& text);
    void InsertValueRow();
    void DeleteValueRows();
    // Starts editing the current cell with the text (its own text when null).
    bool BeginFlexGridCellEdit(const QString* initialText);

    // ---- The dialog ---------------------------------------------------------------------------
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    void OnOK() override;
    void OnCancel() override;
    bool OnTextEditDone(int reason, CInPlaceTextBox* textBox) override;

    void OnGridDblClick(CGridCtrl& grid) override;
    bool OnGridKeyDown(CGridCtrl& grid, int key, Qt::KeyboardModifiers modifiers) override;
    bool OnGridKeyPress(CGridCtrl& grid, const QString& text) override;

protected:
    void BuildTemplate(CDlgBuilder& builder) override;

private:
    bool ApplyParameterControls(CCmdParameter& parameter, bool existing);
    // What the controls say, checked before any of it is written.
    bool CheckParameterControls(const CCmdParameter& parameter, bool existing, TParameterEdit& out);
    void WriteParameterControls(CCmdParameter& parameter, bool existing, const TParameterEdit& applied);
    CCmdParameterRules Rules() const;
    // Says why and puts the refused value back or the focus on its field; always false.
    bool ShowRefusal(const TParameterRefusal& refusal, const CCmdParameter* edited);
    void ShowParameter(const CCmdParameter* parameter);
    void ShowBlankParameter();
    // Nothing selected: blank controls, OK disabled.
    void ShowNoParameter();
    void SetRowTexts(QTreeWidgetItem* row, CCmdParameter* parameter) const;
    void FillList();
    void FillLinkedList();
    void FillTypeList();
    void SelectQuantity(int quantity);
    int ChosenQuantity() const;
    CCmdParameter* LinkedChoice() const;
    CCmdParameter* RowParameter(const QTreeWidgetItem* row) const;
    QTreeWidgetItem* RowOf(const CCmdParameter* parameter) const;
    void SelectRow(QTreeWidgetItem* row);
    void OnRowChanged(QTreeWidgetItem* current, QTreeWidgetItem* previous);
    void ShowRowParameter();
    void EnableUpdate(bool enable);
    void ClearGrid();
    void AppendGridValue(const QString& text);
    bool AskUpdateBeforeLeaving(QTreeWidgetItem* row);
    void MarkChanged();
    int Inform(uint32_t stringId, uint32_t type = 0x40 /* information */);

    CFernixDoc& m_doc;
    const CUnitsTable* m_pUnits;
    CCmdParametersLib* m_pLibrary;
    CCmdParameter* m_pCurrent;
    bool m_bSelectionMode;
    int m_nRequiredQuantity;

    double m_dSteps = 2.0;
    double m_dMin = 0.0;
    double m_dMax = 1.0;
    double m_dStepSize = 0.25;
    int m_nKind = kKindIndependent;
    int m_nRange = kRangeByMax;
    QString m_valuesCaption;

    bool m_bUpdating = false; // a row is being rewritten or reselected by the dialog itself
    bool m_bShowing = false;  // controls are being filled: their changes are no edits
    bool m_bChanged = false;

    QTreeWidget* m_pList = nullptr;
    CGridCtrl* m_pGrid = nullptr;
    std::unique_ptr<CStudyTable> m_pTable;
};
