// CColorDlg, the standard colour dialog of the program: Qt's colour picker inside a framework
// dialog, so it runs through the modal runner like every other dialog (tests script the pick).
// The 16 custom colours come from the caller's table and go back into it when the dialog ends.
#pragma once

#include "foundation/ui/DialogBase.h"

#include <cstdint>

class QColorDialog;

class CColorDlg : public CDialogBase
{
public:
    static constexpr uint32_t kTemplateId = 0;
    static constexpr int kCustomColorCount = 16;

    // Colours are 0x00BBGGRR; customColors holds 16 of them, or is null.
    CColorDlg(uint32_t initial, uint32_t* customColors, QWidget* parent = nullptr);

    int DoModal() override;
    // The colour shown, and after OK the colour chosen.
    uint32_t GetColor() const;
    void SetColor(uint32_t color);
    QColorDialog* GetPicker() const { return m_picker; }

protected:
    void BuildTemplate(CDlgBuilder& builder) override;

private:
    uint32_t m_initial;
    uint32_t* m_customColors;
    QColorDialog* m_picker = nullptr;
};
