/*
 * Runs two kinds of panel for heat at a wall: one edits a heat flux or a power and shows the other
 * as a product, the second edits a heat transfer coefficient and an ambient temperature. Both read
 * the document's heat-transfer and transient switches once, in the constructor, where the
 * dependent edits are bound and added as command targets. Initialisation then attaches the unit
 * labels, builds the edits' command maps and sets what is enabled. Constant or tabulated values
 * travel through the dependent edit in the data exchange, so the panels keep no plain member for
 * them.
 */
#include "dialogs/kinds/PropPanelHeatFlux.h"

#include "dialogs/kinds/KindPropDlgBase.h"
#include "document/FernixDoc.h"
#include "foundation/NumberEntry.h"
#include "foundation/UnitsTable.h"
#include "foundation/ui/DataExchange.h"
#include "foundation/ui/DlgBuilder.h"
#include "foundation/ui/DlgItems.h"
#include "platform/StringIds.h"

#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLineEdit>

CPropPanelFluxOrPower::CPropPanelFluxOrPower(CFernixDoc* doc, double factor, bool flux) : m_bFlux(flux)
{
    const TKindDlgSwitches switches = ReadKindDlgSwitches(doc);
    m_bHeatTransferOn = switches.heatTransfer;
    if (flux) {
        m_value.Bind(this, kHeatFlux, kFluxTransient, m_pUnitsTable, CUnitsTable::qHeatFlux, false);
        m_value.BindBuddy(kPower, IDS_COLUMN_POWER, CUnitsTable::qPower, factor, false);
        if (switches.transient)
            m_value.EnableTable(IDS_TRANSIENT_HEAT_FLUX, IDS_COLUMN_HEAT_FLUX, IDS_TIME, CUnitsTable::qTime, false);
    } else {
        m_value.Bind(this, kPower, kPowerTransient, m_pUnitsTable, CUnitsTable::qPower, false);
        m_value.BindBuddy(kHeatFlux, IDS_COLUMN_HEAT_FLUX, CUnitsTable::qHeatFlux, factor, false);
        if (switches.transient)
            m_value.EnableTable(IDS_TRANSIENT_POWER, IDS_COLUMN_POWER, IDS_TIME, CUnitsTable::qTime, false);
    }
    // The buddy only shows what the value gives: it stays read-only after every change.
    const int buddy = flux ? kPower : kHeatFlux;
    // Only the control id is captured, by value, so the callback holds no pointer to this panel
    // and finds the field through the dialog passed in.
    m_value.SetChangeCallback([buddy](CUtilDlgBase& dialog) {
        if (auto* edit = dialog.GetDlgItemAs<QLineEdit>(buddy))
            edit->setReadOnly(true);
        return true;
    });
    AddCmdTarget(&m_value);
}

void CPropPanelFluxOrPower::BuildTemplate(CDlgBuilder& b)
{
    b.BeginGrid(3);
    // A row has to fill three cells: where the read-only field has no Transient box, Skip takes
    // its place, or the next row's label would slide into this row.
    const auto fluxRow = [&](bool edited) {
        b.Label(kFluxLabel, QStringLiteral("&Heat Flux (%s)"));
        b.Edit(kHeatFlux, edited ? EEdit::kNormal : EEdit::kReadOnly);
        if (edited)
            b.CheckBox(kFluxTransient, QStringLiteral("Transient"));
        else
            b.Skip();
    };
    const auto powerRow = [&](bool edited) {
        b.Label(kPowerLabel, QStringLiteral("&Power (%s)"));
        b.Edit(kPower, edited ? EEdit::kNormal : EEdit::kReadOnly);
        if (edited)
            b.CheckBox(kPowerTransient, QStringLiteral("Transient"));
        else
            b.Skip();
    };
    if (m_bFlux) {
        fluxRow(true);
        powerRow(false);
    } else {
        powerRow(true);
        fluxRow(false);
    }
    b.EndGrid();
}

bool CPropPanelFluxOrPower::OnInitDialog()
{
    m_labels[0].Attach(this, kFluxLabel, CUnitsTable::qHeatFlux, m_pUnitsTable, GetOwnerListener());
    m_labels[1].Attach(this, kPowerLabel, CUnitsTable::qPower, m_pUnitsTable, GetOwnerListener());
    m_value.BuildCommandMap();
    m_value.Enable(m_bHeatTransferOn, false);
    CKindPanelBase::OnInitDialog();
    EnableDlgItem(this, kFluxLabel, m_bHeatTransferOn);
    EnableDlgItem(this, kPowerLabel, m_bHeatTransferOn);
    return true;
}

void CPropPanelFluxOrPower::DoDataExchange(CDataExchange& dx)
{
    DDX_DependentProp(dx, m_value);
}

void CPropPanelFluxOrPower::LoadFromModel()
{
    RefreshUnitTexts();
}

CPropPanelHeatFlux::CPropPanelHeatFlux(CFernixDoc* doc, double area) : CPropPanelFluxOrPower(doc, area, true) {}

CPropPanelHeatPower::CPropPanelHeatPower(CFernixDoc* doc, double inverseArea)
    : CPropPanelFluxOrPower(doc, inverseArea, false)
{
}

// ---- Wall heat transfer ------------------------------------------------------------------------

CPropPanelHeatTransferEWP::CPropPanelHeatTransferEWP(CFernixDoc* doc)
{
    const TKindDlgSwitches switches = ReadKindDlgSwitches(doc);
    m_bHeatTransferOn = switches.heatTransfer;
    m_bTransientRun = switches.transient;
    // Without a document, or when it yields no global values, the ambient falls back to the
    // default of TDocGlobalValues.
    const auto values = doc ? doc->GetGlobalValues() : std::nullopt;
    m_dGlobalAmbient = values ? values->ambientTemperature : TDocGlobalValues{}.ambientTemperature;
    m_ambient.Bind(this, kAmbient, kAmbientTransient, m_pUnitsTable, CUnitsTable::qTemperature, false);
    if (m_bTransientRun)
        m_ambient.EnableTable(IDS_TRANSIENT_TEMPERATURE, IDS_COLUMN_TEMPERATURE, IDS_TIME, CUnitsTable::qTime, false);
    AddCmdTarget(&m_ambient);
    MapCommand(kUseGlobal, [this] { OnUseGlobalClicked(); });
}

void CPropPanelHeatTransferEWP::BuildTemplate(CDlgBuilder& b)
{
    b.BeginGrid(3);
    b.Label(kAmbientLabel, QStringLiteral("&Ambient Temperature (%s)"));
    b.Edit(kAmbient);
    b.BeginRow();
    b.CheckBox(kAmbientTransient, QStringLiteral("Transient"));
    b.CheckBox(kUseGlobal, QString());
    b.EndRow();
    b.Label(kCoefficientLabel, QStringLiteral("&HT Coefficient (%s)"));
    b.Edit(kCoefficient);
    b.Skip();
    b.EndGrid();
}

bool CPropPanelHeatTransferEWP::OnInitDialog()
{
    m_labels[0].Attach(this, kAmbientLabel, CUnitsTable::qTemperature, m_pUnitsTable, GetOwnerListener());
    m_labels[1].Attach(this, kCoefficientLabel, CUnitsTable::qHeatTransferCoefficient, m_pUnitsTable,
                       GetOwnerListener());
    m_ambient.BuildCommandMap();
    m_ambient.Enable(m_bHeatTransferOn, false);
    CKindPanelBase::OnInitDialog();
    for (int id : {int(kCoefficient), int(kCoefficientLabel), int(kAmbientLabel)})
        EnableDlgItem(this, id, m_bHeatTransferOn);
    UpdateData(false);
    // Must follow UpdateData(false): the handler sets m_nUseGlobalAmbient from the box, so the box
    // has to show the owner's choice first, or a stored 1 could be lost.
    OnUseGlobalClicked();
    return true;
}

void CPropPanelHeatTransferEWP::OnUseGlobalClicked()
{
    // The member is taken from the box here because the handler runs no data exchange for the
    // panel itself. The own temperature is editable only with the box clear and heat transfer on;
    // with the box set, the project's value replaces the current one and is shown in the disabled
    // field.
    auto* box = GetDlgItemAs<QAbstractButton>(kUseGlobal);
    m_nUseGlobalAmbient = box && box->isChecked() ? 1 : 0;
    const bool own = !m_nUseGlobalAmbient;
    EnableDlgItem(this, kAmbientLabel, own && m_bHeatTransferOn);
    if (m_bTransientRun)
        EnableDlgItem(this, kAmbientTransient, own && m_bHeatTransferOn);
    m_ambient.Enable(own && m_bHeatTransferOn, true);
    if (m_nUseGlobalAmbient) {
        m_ambient.GetCurrent().SetValue(m_dGlobalAmbient);
        m_ambient.UpdateData(false);
    }
}

void CPropPanelHeatTransferEWP::DoDataExchange(CDataExchange& dx)
{
    DDX_UnitValue(dx, kCoefficient, m_dCoefficient, m_pUnitsTable, CUnitsTable::qHeatTransferCoefficient);
    DDX_Check(dx, kUseGlobal, m_nUseGlobalAmbient);
    DDX_DependentProp(dx, m_ambient);
}

bool CPropPanelHeatTransferEWP::Validate()
{
    // A transient table of 300, 280 and 310 K is judged by its 280 K alone. A failing coefficient
    // ends the check before the ambient temperature is looked at.
    return ValidateGreater(m_dCoefficient, 0.0, m_pUnitsTable, CUnitsTable::qHeatTransferCoefficient, this,
                           kCoefficient) &&
           ValidateGreaterOrEqual(m_ambient.GetCurrent().GetMinValue(!m_bTransientRun), 0.0, m_pUnitsTable, CUnitsTable::qTemperature,
                                  this, kAmbient);
}

void CPropPanelHeatTransferEWP::LoadFromModel()
{
    RefreshUnitTexts();
}
