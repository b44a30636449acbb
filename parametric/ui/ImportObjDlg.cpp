/*
 * Edits an imported object's colour, solid properties and approximation settings. OnInitDialog
 * copies the working layout into members and sets the controls' enabled state, and DoDataExchange
 * moves the name and settings between members and controls. ApplyToModel writes the result back
 * and rebuilds the object. The colour bypasses the exchange and is read straight from its button.
 * The three check box handlers work from the controls, because the members change only on a saving
 * exchange.
 */
#include "parametric/ui/ImportObjDlg.h"

#include "dialogs/ColorButton.h"
#include "document/FernixDoc.h"
#include "foundation/AppFacade.h"
#include "foundation/UnitsTable.h"
#include "foundation/ui/DataExchange.h"
#include "foundation/ui/DlgBuilder.h"
#include "foundation/ui/DlgItems.h"
#include "model/tree/GroupObj.h"
#include "parametric/ImportObj.h"
#include "parametric/ImportObjLayout.h"

#include <QtWidgets/QAbstractButton>

CImportObjDlg::CImportObjDlg(CImportObj* object, CFernixDoc* doc, QWidget* parent)
    : CParametricPropDlgBase(kTemplateId, object, doc, parent)
{
    MapCommand(kDefaultAccuracy, [this] { OnDefaultAccuracy(); });
    MapCommand(kKeepAllSpacings, [this] { OnKeepAllSpacings(); });
    MapCommand(kHybrid, [this] { OnHybrid(); });
    MapCommand(kEditSolid, [this] { OnEditSolid(); });
}

CImportObjDlg::~CImportObjDlg() = default;

void CImportObjDlg::BuildTemplate(CDlgBuilder& b)
{
    setWindowTitle(QStringLiteral("Imported Object Properties"));
    b.BeginGrid(2);
    b.Label(IDC_STATIC, QStringLiteral("&Name"));
    b.Edit(kName);
    b.Label(IDC_STATIC, QStringLiteral("Solid Properties"));
    b.Button(kEditSolid, QStringLiteral("&Edit..."));
    b.Label(IDC_STATIC, QStringLiteral("&Color"));
    // The pointer is kept because the colour is set and read directly on this control.
    m_pColor = b.Add(kColor, new CColorButton);
    b.Label(kAccuracyLabel, QStringLiteral("&Import Accuracy (%)"));
    b.BeginRow();
    b.Edit(kAccuracy);
    b.CheckBox(kDefaultAccuracy, QStringLiteral("Default"));
    b.EndRow();
    b.Label(kToleranceLabel, QStringLiteral("Imported Object Grid Tolerance (%s)"));
    b.Edit(kTolerance);
    b.Label(kSpacingLabel, QStringLiteral("&Remove spacings smaller than (%s)"));
    b.BeginRow();
    b.Edit(kSpacing);
    b.CheckBox(kKeepAllSpacings, QStringLiteral("Keep all"));
    b.EndRow();
    b.EndGrid();
    b.CheckBox(kHybrid, QStringLiteral("Use hybrid cells approximation"));
    b.StandardButtons(false);
    b.HiddenHelpButton();
    // The grid tolerance and the spacing rows are kept for files that use them, not shown.
    for (int id : {kToleranceLabel, kTolerance, kSpacingLabel, kSpacing, kKeepAllSpacings})
        ShowDlgItem(this, id, false);
}

bool CImportObjDlg::OnInitDialog()
{
    m_labels[0].Attach(this, kSpacingLabel, CUnitsTable::qLength, m_pUnitsTable, this);
    m_labels[1].Attach(this, kToleranceLabel, CUnitsTable::qLength, m_pUnitsTable, this);
    const CImportObjLayout* layout = WorkingLayoutAs<CImportObjLayout>();
    if (m_pColor)
        m_pColor->SetCustomColors(GetAppFacade().GetAppProfile().customColors.data());
    if (layout) {
        m_solidProps = CloneLayoutProps(layout->solidProps.Get());
        m_accuracy = layout->accuracy;
        m_defaultAccuracy = layout->defaultAccuracy;
        m_keepAll = layout->keepAllSpacings;
        m_spacing = layout->minimumSpacing;
        m_hybrid = layout->hybrid;
        if (m_pColor)
            m_pColor->SetColor(layout->color);
    }
    // A board outline's solid is the board's.
    const CGroupObj* parent = GetObject() ? GetObject()->GetParent() : nullptr;
    // The const_cast is there only to call AsNewPcbBoardGrp, whose result is merely tested for
    // null.
    if (parent && const_cast<CGroupObj*>(parent)->AsNewPcbBoardGrp())
        EnableDlgItem(this, kEditSolid, false);
    // The box shows the layout's setting but the user cannot change it; OnHybrid still has to run
    // once below to match the other controls to it.
    EnableDlgItem(this, kHybrid, false);
    if (!CParametricPropDlgBase::OnInitDialog())
        return false;
    // OnHybrid goes last because OnKeepAllSpacings ignores the hybrid box. With hybrid on and
    // "Keep all" off, the first call enables the spacing edit and the last one disables it again.
    OnKeepAllSpacings();
    OnDefaultAccuracy();
    OnHybrid();
    return true;
}

void CImportObjDlg::LoadFromModel()
{
    for (CUnitLabel& label : m_labels)
        label.UpdateUnitText();
}

void CImportObjDlg::DoDataExchange(CDataExchange& dx)
{
    DDX_Text(dx, kName, m_name);
    DDX_Check(dx, kDefaultAccuracy, m_defaultAccuracy);
    DDX_Number(dx, kAccuracy, m_accuracy);
    DDX_Check(dx, kKeepAllSpacings, m_keepAll);
    DDX_UnitValue(dx, kSpacing, m_spacing, m_pUnitsTable, CUnitsTable::qLength);
    DDX_Check(dx, kHybrid, m_hybrid);
}

// Checking the box overwrites the edit with 1, and a saving exchange then reads that 1 into
// m_accuracy. An accuracy of 5 stored together with the default flag therefore shows as 1 on
// opening. Unchecking leaves the 1 as the starting value and does not bring the earlier number
// back.
void CImportObjDlg::OnDefaultAccuracy()
{
    const bool byDefault = IsDlgButtonChecked(this, kDefaultAccuracy);
    EnableDlgItem(this, kAccuracy, !byDefault && !IsDlgButtonChecked(this, kHybrid));
    if (byDefault)
        SetDlgItemNumber(this, kAccuracy, 1);
}

void CImportObjDlg::OnKeepAllSpacings()
{
    EnableDlgItem(this, kSpacing, !IsDlgButtonChecked(this, kKeepAllSpacings));
}

// Hybrid cells overrule the accuracy and spacing settings. The two edits need a second condition,
// since switching hybrid off must not enable an edit that its own check box still holds disabled.
void CImportObjDlg::OnHybrid()
{
    const bool hybrid = IsDlgButtonChecked(this, kHybrid);
    for (int id : {kDefaultAccuracy, kAccuracyLabel, kTolerance, kToleranceLabel, kKeepAllSpacings, kSpacingLabel})
        EnableDlgItem(this, id, !hybrid);
    EnableDlgItem(this, kSpacing, !hybrid && !IsDlgButtonChecked(this, kKeepAllSpacings));
    EnableDlgItem(this, kAccuracy, !hybrid && !IsDlgButtonChecked(this, kDefaultAccuracy));
}

void CImportObjDlg::OnEditSolid()
{
    // The dialog's copy: the object changes only when OK gives it the copy.
    if (m_solidProps)
        m_solidProps->EditModal(nullptr, GetDocument(), this);
}

void CImportObjDlg::ApplyToModel()
{
    if (auto* layout = WorkingLayoutAs<CImportObjLayout>()) {
        if (m_pColor)
            layout->color = m_pColor->GetColor();
        layout->hybrid = m_hybrid;
        // A new approximation is made for hybrid cells.
        if (m_hybrid)
            layout->boxes.clear();
        // The layout gets a clone, so later edits in the dialog do not reach it before the next
        // Apply. Without a copy the layout keeps the properties it has.
        if (m_solidProps)
            layout->solidProps = CloneLayoutProps(m_solidProps.Get());
        layout->accuracy = m_accuracy;
        layout->defaultAccuracy = m_defaultAccuracy;
        layout->keepAllSpacings = m_keepAll;
        layout->minimumSpacing = m_spacing;
    }
    // Runs even when the working layout is not an import layout and nothing was written.
    RebuildObject();
}
