// CPowerTypeControl: the compact power line of every dialog and panel that edits a heat-source
// part: the power field with its "Transient"/"T-Dep" box (a constant-or-table edit), the
// "Constant"/"Joule" box, the "Edit..." button of Joule heating and the small menu button that
// picks one of the four power types. It drives one heat-source part, which the owner hands in
// (its own copy: nothing reaches the model before the owner's OK).
#pragma once

#include "dialogs/UtilDlgBase.h"

#include <cstdint>

class CDependentPropEdit;
class CDlgBuilder;
class CProps_HSx;
class QImage;

class CPowerTypeControl : public IDlgCommandTarget
{
public:
    // Control ids of the power line.
    static constexpr int kPowerLabel = 10451;
    static constexpr int kPower = 10448;
    static constexpr int kDependence = 10449; // "Transient" / "T-Dep"
    static constexpr int kJoule = 11426;      // "Constant" / "Joule", over kDependence
    static constexpr int kEditJoule = 11458;  // "Edit...", over kPower
    static constexpr int kMenuButton = 11302;

    CPowerTypeControl() = default;

    // The power line's rows: label, the field (or "Edit...") with the menu button, the box (or
    // "Joule"). The two controls of a pair share one place, shown one at a time.
    static void BuildPowerLine(CDlgBuilder& builder);
    // The menu button's small drop-down picture, on the transparent colour 0xFF00FF.
    static QImage MenuButtonImage();

    // The dialog that holds the controls, the power field bound to kPower and kDependence, and
    // the part to drive. Call before the dialog's controls are loaded.
    void Attach(CUtilDlgBase* dialog, CDependentPropEdit* powerEdit, CProps_HSx* part, bool transientRun,
                bool heatTransferOn);
    CProps_HSx* GetPart() const { return m_pPart; }
    int GetPowerType() const;

    // The controls by the part's type; with initialising the field is neither read before nor
    // loaded after (the dialog's own exchange does that).
    void Refresh(bool initialising);
    // Which controls show and take input for the part's type; after every load of the field too,
    // which shows its own controls again.
    void ShowControls();
    // The menu button's picture, without text, enabled with enabled.
    void SetUpMenuButton(bool enabled);
    // The menu button as its click does: the menu, then the pick.
    void OnMenuButton();
    // A type picked from the menu (one of the four commands).
    void OnPick(int command);
    // "Joule" unchecked: constant power.
    void OnJouleClicked();
    // "Edit...": the Joule heating dialog on the part; its OK writes the part at once.
    void OnEditJoule();
    // The field's posted notice that its box changed (the box's id).
    void OnDependenceChanged(int checkId);
    // The field's value into the part: in a transient run with type 2 the power over time takes
    // it and the temperature-dependent power follows its constant; otherwise the reverse.
    void Apply();

    bool OnCmdMsg(int id, int code) override;

private:
    void SetType(int type);
    // The box of the field, checked or not, and its click sent to the field.
    void SendDependenceClick(bool checked);
    // Keeps the constant typed while the field changes which power it holds.
    double TypedConstant() const;

    CUtilDlgBase* m_pDialog = nullptr;
    CDependentPropEdit* m_pEdit = nullptr;
    CProps_HSx* m_pPart = nullptr;
    bool m_bTransientRun = false;
    bool m_bHeatTransferOn = true;
};
