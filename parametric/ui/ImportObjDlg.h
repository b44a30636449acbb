// CImportObjDlg, the imported object's dialog: name, solid properties, colour and the
// approximation settings. The solid properties are edited on the dialog's copy, which OK gives
// the object.
#pragma once

#include "foundation/ui/UnitLabel.h"
#include "model/kinds/ModelProps.h"
#include "parametric/ui/ParametricPropDlgBase.h"

#include <array>

class CColorButton;
class CImportObj;

// Holds the settings as plain members between exchanges; the layout is written only in
// ApplyToModel.
class CImportObjDlg : public CParametricPropDlgBase
{
public:
    static constexpr uint32_t kTemplateId = 1690;
    enum : int {
        kName = 10415, kEditSolid = 11083, kColor = 11080, kAccuracyLabel = 11420, kAccuracy = 10693,
        kDefaultAccuracy = 11319, kToleranceLabel = 11395, kTolerance = 11396, kSpacingLabel = 10953,
        kSpacing = 10950, kKeepAllSpacings = 10951, kHybrid = 11419,
    };

    CImportObjDlg(CImportObj* object, CFernixDoc* doc, QWidget* parent);
    ~CImportObjDlg() override;

    bool OnInitDialog() override;
    void LoadFromModel() override;
    void DoDataExchange(CDataExchange& dx) override;
    void ApplyToModel() override;

    // Returns the dialog's copy, which can differ from the object's properties until Apply.
    CModelProps* GetSolidProps() const { return m_solidProps.Get(); }

protected:
    void BuildTemplate(CDlgBuilder& builder) override;

private:
    void OnDefaultAccuracy();
    void OnKeepAllSpacings();
    void OnHybrid();
    void OnEditSolid();

    // Null until BuildTemplate creates the button; the destructor does not delete it.
    CColorButton* m_pColor = nullptr;
    // Index 0 is the spacing caption and index 1 the tolerance caption, as attached in
    // OnInitDialog.
    std::array<CUnitLabel, 2> m_labels;
    fx::RefPtr<CModelProps> m_solidProps;
    double m_accuracy = 1;
    // The flags are int because DDX_Check exchanges them as check states. The default flag goes
    // with an accuracy of 1, the value OnDefaultAccuracy enters.
    int m_defaultAccuracy = 1;
    int m_keepAll = 1;
    double m_spacing = 0;
    int m_hybrid = 0;
};
