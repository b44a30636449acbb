// CDependentPropEdit: binds a value that is a constant or a table (a curve over temperature, time
// or flow) to controls of a property dialog: an edit for the constant in the display unit, a
// check box that switches to the table, an "Edit Table..." button (edit id + 30000) that takes
// the edit's place while the value is a table and opens the function editor, and optionally a
// buddy edit showing the constant times a factor in another quantity. It takes part in the
// dialog's command routing (CUtilDlgBase::AddCmdTarget) with entries built from its ids.
#pragma once

#include "dialogs/LinearFuncDlg.h"
#include "dialogs/UtilDlgBase.h"
#include "model/kinds/DependentPropObj.h"

#include <functional>
#include <vector>

class CDataExchange;
class QPushButton;

class CDependentPropEdit : public IDlgCommandTarget
{
public:
    static constexpr int kTableButtonOffset = 30000;
    static constexpr uint32_t kDependenceChangedMessage = 2139;

    CDependentPropEdit();
    ~CDependentPropEdit();
    CDependentPropEdit(const CDependentPropEdit&) = delete;
    CDependentPropEdit& operator=(const CDependentPropEdit&) = delete;

    // ---- Binding, in the order an owner calls them -------------------------------------------
    void Bind(CUtilDlgBase* dialog, int editId, int checkId, CUnitsTable* units, int valueQuantity, bool notify);
    void EnableTable(uint32_t titleId, uint32_t valueTitleId, uint32_t argumentTitleId, int argumentQuantity,
                     bool sortByValue);
    void BindBuddy(int buddyId, uint32_t buddyTitleId, int buddyQuantity, double factor, bool keepBuddyEnabled);
    void BuildCommandMap();

    // ---- The value the controls show --------------------------------------------------------------
    CDependentPropImpl& GetPlainValue() { return m_plainValue; }
    CDependentPropObjImpl& GetBoundValue() { return m_boundValue; }
    // The plain working value (false) or the probe-bound one (true).
    void UseBoundValue(bool bound) { m_pCurrent = bound ? &m_boundValue : &m_plainValue; }
    CDependentPropImpl& GetCurrent() const { return *m_pCurrent; }

    // ---- Options -----------------------------------------------------------------------------------
    void SetAltitudeOptions(bool offered, double factor, bool adjusted);
    bool IsAdjusted() const { return m_bAdjusted; }
    void SetConstantHidden(bool hidden) { m_bConstantHidden = hidden; }
    void SetCompanion(int controlId) { m_companionId = controlId; }
    // Called after every text change of the edit, with the dialog.
    void SetChangeCallback(std::function<bool(CUtilDlgBase&)> callback) { m_changeCallback = std::move(callback); }
    void SetValidation(CLinearFuncDlg::Validation validation) { m_validation = std::move(validation); }

    // ---- Operations ----------------------------------------------------------------------------------
    // Save: the box's state and the edit's constant into the value (false when it does not read);
    // load: the value into the controls.
    bool UpdateData(bool save);
    void OnDependenceClicked();
    void EditTable();
    bool OnEditChange();
    void OnBuddyChange();
    void SetBuddyFactor(double factor);
    void Enable(bool enable, bool apply);
    void ShowTableButton(bool show);
    int GetTableButtonId() const { return m_tableButtonId; }
    int GetEditId() const { return m_editId; }
    // The control a refusal of the value focuses: the "Edit Table..." button while a table stands
    // in the field's place, else the field.
    int GetFocusId() const { return TableButton() ? m_tableButtonId : m_editId; }

    bool OnCmdMsg(int id, int code) override;

private:
    struct TEntry
    {
        int id;
        int code;
        void (CDependentPropEdit::*handler)();
    };
    // The buddy is usable with a finite, nonzero factor: the way back divides by it.
    bool IsBuddyUsable() const;
    QWidget* Control(int id) const;
    QPushButton* TableButton() const;
    void CallEditChange() { OnEditChange(); }

    CDependentPropImpl m_plainValue;
    CDependentPropObjImpl m_boundValue;
    CDependentPropImpl* m_pCurrent;

    CUtilDlgBase* m_pDialog = nullptr;
    int m_editId = -1;
    int m_checkId = -1;
    CUnitsTable* m_pUnits = nullptr;
    int m_valueQuantity = -1;
    bool m_bNotify = false;

    bool m_bTableAllowed = false;
    uint32_t m_titleId = 0;
    uint32_t m_valueTitleId = 0;
    uint32_t m_argumentTitleId = 0;
    int m_argumentQuantity = -1;
    bool m_bSortByValue = false;
    int m_tableButtonId = -1;

    bool m_bBuddy = false;
    int m_buddyId = -1;
    uint32_t m_buddyTitleId = 0;
    int m_buddyQuantity = -1;
    double m_buddyFactor = 1.0;
    bool m_bKeepBuddyEnabled = false;

    bool m_bGuard = false;
    bool m_bEnabled = true;
    bool m_bAltitudeOffered = false;
    double m_altitudeFactor = 1.0;
    bool m_bAdjusted = false;
    bool m_bConstantHidden = false;
    int m_companionId = -1;
    std::function<bool(CUtilDlgBase&)> m_changeCallback;
    CLinearFuncDlg::Validation m_validation;
    std::vector<TEntry> m_entries;
};

// The field in a dialog's exchange: saving, a constant that does not read shows the number-entry
// message and fails the exchange on the field.
void DDX_DependentProp(CDataExchange& dx, CDependentPropEdit& edit);
