// Configure Panels: the panel layout (five pictures) and the projection of each of the four
// panels; OK applies them to the client area, "Save as Default" stores them as its defaults.
#pragma once

#include "foundation/ui/DialogBase.h"

class CMultiPanelWnd;

class CConfigurePanelsDlg : public CDialogBase
{
public:
    static constexpr uint32_t kTemplateId = 184;
    static constexpr int kLayoutList = 10048;
    static constexpr int kFirstPanelList = 10051; // 10051-10054
    static constexpr int kRestoreDefault = 10055;
    static constexpr int kSaveAsDefault = 10058;

    CConfigurePanelsDlg(CMultiPanelWnd& area, QWidget* parent);

    bool OnInitDialog() override;
    void OnOK() override;

    // The layout drawn as picture n (0-4), as the list shows it.
    static QPixmap LayoutPicture(int layout);

protected:
    void BuildTemplate(CDlgBuilder& builder) override;

private:
    int SelectedLayout() const;
    void SelectLayout(int layout);
    void EnablePanelLists(int layout);
    void RestoreDefault();
    void SaveAsDefault();

    CMultiPanelWnd& m_area;
};
