/*
 * Edits the power of a heat source on a private copy, so the model changes only in ApplyToModel.
 * The power field and the power type control work together on that copy: the field reports a
 * changed dependence by message, and OnDlgMessage hands it to the type control.
 */
#include "dialogs/kinds/PropDlgHSx.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QPushButton>

#include "foundation/UnitsTable.h"
#include "foundation/ui/DataExchange.h"
#include "foundation/ui/DlgBuilder.h"
#include "foundation/ui/DlgItems.h"
#include "model/kinds/Props_HSx.h"

// Without props the dialog works on a new default heat source, so m_pCopy is set in either case.
// ApplyToModel then has nowhere to write and leaves the result in the copy.
CPropDlgHSx::CPropDlgHSx(CProps_HSx* props, CNodeObj* component, CFernixDoc* doc, QWidget* parent)
    : CKindPropDlgBase(kTemplateId, props, component, doc, parent), m_pProps(props),
      m_pCopy(props ? fx::StaticRefCast<CProps_HSx>(props->Clone()) : fx::MakeRef<CProps_HSx>())
{
    m_powerEdit.Bind(this, CPowerTypeControl::kPower, CPowerTypeControl::kDependence, m_pUnitsTable,
                     CUnitsTable::qPower, true);
    AddCmdTarget(&m_powerEdit);
    AddCmdTarget(&m_powerType);
}

CPropDlgHSx::~CPropDlgHSx() = default;

void CPropDlgHSx::BuildTemplate(CDlgBuilder& b)
{
    setWindowTitle(QStringLiteral("Heat Source"));
    b.BeginGrid(2);
    CPowerTypeControl::BuildPowerLine(b);
    b.EndGrid();
    b.HiddenHelpButton();
    b.StandardButtons(false);
}

bool CPropDlgHSx::OnInitDialog()
{
    const TKindDlgSwitches& s = GetSwitches();
    m_powerLabel.Attach(this, CPowerTypeControl::kPowerLabel, CUnitsTable::qPower, m_pUnitsTable, this);
    m_powerEdit.BuildCommandMap();
    m_powerEdit.Enable(s.heatTransfer, false);
    m_powerType.Attach(this, &m_powerEdit, m_pCopy.Get(), s.transient, s.heatTransfer);
    SetKindCaption();
    m_powerType.Refresh(true);
    if (!CKindPropDlgBase::OnInitDialog())
        return false;
    for (int id : {CPowerTypeControl::kPowerLabel, CPowerTypeControl::kPower, CPowerTypeControl::kDependence})
        EnableDlgItem(this, id, s.heatTransfer);
    m_powerType.Refresh(false);
    m_powerType.SetUpMenuButton(s.heatTransfer);
    return true;
}

void CPropDlgHSx::LoadFromModel()
{
    RefreshUnitTexts();
}

void CPropDlgHSx::DoDataExchange(CDataExchange& dx)
{
    DDX_DependentProp(dx, m_powerEdit);
    // Only when values go to the screen: the type control sets its controls after the power field
    // has received its value.
    if (!dx.m_bSaveAndValidate)
        m_powerType.ShowControls();
}

void CPropDlgHSx::ApplyToModel()
{
    // The order matters: the type control first puts its state into the copy, and only then is the
    // copy written to the model. The other way round, that state would miss the model.
    m_powerType.Apply();
    if (m_pProps)
        m_pProps->CopyFrom(*m_pCopy);
}

bool CPropDlgHSx::OnDlgMessage(uint32_t message, intptr_t wParam, intptr_t lParam)
{
    // wParam carries the new dependence. Returning true marks the message as handled; other
    // messages go on to the base class.
    if (message == CDependentPropEdit::kDependenceChangedMessage) {
        m_powerType.OnDependenceChanged(static_cast<int>(wParam));
        return true;
    }
    return CKindPropDlgBase::OnDlgMessage(message, wParam, lParam);
}
