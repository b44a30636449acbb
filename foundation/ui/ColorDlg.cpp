#include "foundation/ui/ColorDlg.h"

#include "foundation/ColorRef.h"
#include "foundation/ui/DlgBuilder.h"

#include <QtWidgets/QColorDialog>

CColorDlg::CColorDlg(uint32_t initial, uint32_t* customColors, QWidget* parent)
    : CDialogBase(kTemplateId, parent), m_initial(initial), m_customColors(customColors)
{
    setWindowTitle(QObject::tr("Color"));
}

void CColorDlg::BuildTemplate(CDlgBuilder& builder)
{
    m_picker = new QColorDialog(this);
    // Embedded: a child widget without buttons of its own; the framework's OK and Cancel end it.
    m_picker->setWindowFlags(Qt::Widget);
    m_picker->setOptions(QColorDialog::NoButtons | QColorDialog::DontUseNativeDialog);
    builder.Add(IDC_STATIC, m_picker);
    builder.StandardButtons(false);
}

int CColorDlg::DoModal()
{
    EnsureBuilt();
    // Qt keeps one process-wide set of custom colours: it holds the caller's table for this run.
    if (m_customColors)
        for (int i = 0; i < kCustomColorCount; ++i)
            QColorDialog::setCustomColor(i, QColorFromColorRef(m_customColors[i]));
    m_picker->setCurrentColor(QColorFromColorRef(m_initial));
    const int result = CDialogBase::DoModal();
    if (m_customColors)
        for (int i = 0; i < kCustomColorCount; ++i)
            m_customColors[i] = ColorRefFromQColor(QColorDialog::customColor(i));
    return result;
}

uint32_t CColorDlg::GetColor() const
{
    return m_picker ? ColorRefFromQColor(m_picker->currentColor()) : m_initial;
}

void CColorDlg::SetColor(uint32_t color)
{
    if (m_picker)
        m_picker->setCurrentColor(QColorFromColorRef(color));
}
