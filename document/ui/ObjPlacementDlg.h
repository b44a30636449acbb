// CObjPlacementDlg: "Distance Toolkit", the modeless tool window that shows the reference point
// and, while there is a current object, hosts the "Distance to Object" page. OK (Enter) presses
// the page's Apply; "Edit..." opens Set Reference Point.
#pragma once

#include "document/ui/DocListening.h"
#include "foundation/UnitLabelListener.h"
#include "foundation/UpdateListener.h"
#include "foundation/ui/DialogBase.h"
#include "foundation/ui/UnitLabel.h"

#include <QtCore/QRect>

class CBoxPlacementPage;
class CFernixDoc;
class CUnitsTable;

class CObjPlacementDlg : public CDialogBase, public IUpdateListener, public IUnitLabelListener
{
public:
    static constexpr uint32_t kTemplateId = 214;
    enum EControl : int {
        kPlaceholder = 10275,
        kUnitLabel = 10276,
        kPointX = 10277,
        kPointY = 10278,
        kPointZ = 10279,
    };

    CObjPlacementDlg(CFernixDoc* doc, QWidget* parent = nullptr);

    bool CreateModeless();
    // The page, once made (null before the first current object).
    CBoxPlacementPage* GetPage() const { return m_page; }
    bool IsPageShown() const { return m_pageShown; }

    void OnDocUpdate(const void* sender, uint32_t hintLow, uint32_t hintHigh, CObject* object) override;
    int OnUnitChanging() override;
    void OnUnitChanged() override;

    // Hidden is closed: the window stops listening at once.
    void setVisible(bool visible) override;
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

protected:
    void BuildTemplate(CDlgBuilder& builder) override;

private:
    static QRect& RememberedRect();
    void ShowPoint();
    bool ShowPage(bool show);

    CFernixDoc* m_pDoc;
    const CUnitsTable* m_pUnits;
    CUnitLabel m_unitLabel;
    CBoxPlacementPage* m_page = nullptr;
    bool m_pageShown = false;
    CDocListening m_listening;
};
