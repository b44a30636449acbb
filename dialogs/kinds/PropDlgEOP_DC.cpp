/*
 * Edits one value, the ambient temperature of a room opening. OnInitDialog attaches the stored
 * value to the temperature edit, which then does the exchange and the checking, and the properties
 * change only when ApplyToModel copies the edit's value back.
 */
#include "dialogs/kinds/PropDlgEOP_DC.h"

#include "foundation/ui/DlgBuilder.h"
#include "model/kinds/Props_EOP.h"

#include <QtWidgets/QPushButton>

CPropDlgEOP_DC::CPropDlgEOP_DC(CProps_EOP* props, CNodeObj* component, CFernixDoc* doc, QWidget* parent)
    : CKindPropDlgBase(kTemplateId, props, component, doc, parent), m_pProps(props)
{
}

void CPropDlgEOP_DC::BuildTemplate(CDlgBuilder& b)
{
    setWindowTitle(QStringLiteral("Room Open"));
    b.BeginGrid(2);
    COutsideTemperatureEdit::BuildLine(b);
    b.EndGrid();
    b.HiddenHelpButton();
    b.StandardButtons(false);
}

bool CPropDlgEOP_DC::OnInitDialog()
{
    // Attach and ApplyToModel both use the properties without testing them, so a null pointer has
    // to stop here.
    if (!m_pProps)
        return false;
    m_temperature.Attach(this, this, m_pProps->GetAmbientTemperature(), GetSwitches().transient);
    return CKindPropDlgBase::OnInitDialog();
}

void CPropDlgEOP_DC::LoadFromModel()
{
    m_temperature.RefreshUnitText();
}

void CPropDlgEOP_DC::DoDataExchange(CDataExchange& dx)
{
    m_temperature.Exchange(dx);
}

bool CPropDlgEOP_DC::Validate()
{
    return m_temperature.Validate();
}

void CPropDlgEOP_DC::ApplyToModel()
{
    m_pProps->GetAmbientTemperature().Assign(m_temperature.GetValue());
}
