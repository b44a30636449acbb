// CPropDlgTEC: the property dialog of a thermoelectric cooler, on three tabs: its requirement,
// its module's settings and its elements. The tab used last is where the next such dialog
// opens. "Library" takes a cooler from the library of coolers: its values into the tabs, its
// size and name onto the component at once, all taken back by Cancel.
#pragma once

#include "dialogs/kinds/KindTabbedDlgBase.h"
#include "foundation/BoxGeometry.h"

#include <algorithm>
#include <memory>

class CProps_TEC;
class CPropPanelTEC_Elements;
class CPropPanelTEC_Main;
class CPropPanelTEC_Model;

class CPropDlgTEC : public CKindTabbedDlgBase
{
public:
    static constexpr uint32_t kTemplateId = 340;
    enum : int { kTabs = 10989, kPlaceholder = 10990, kLibrary = 11440 };
    enum EPage { kPageRequirements = 0, kPageSettings = 1, kPageElements = 2 };
    static constexpr const char* kLibraryFileName = "TECs.hdb";

    CPropDlgTEC(CProps_TEC* props, CNodeObj* component, CFernixDoc* doc, QWidget* parent);
    ~CPropDlgTEC() override;

    // The tab the next dialog of the kind opens on (0 at program start).
    static int GetRememberedPage() { return s_nRememberedPage; }
    static void SetRememberedPage(int page) { s_nRememberedPage = std::clamp(page, 0, 2); }

    bool OnInitDialog() override;
    // The tabs' values into the properties (the tabs hold copies).
    void ApplyToModel() override;
    // The component's size and name as they were at opening, then the base Cancel.
    void OnCancel() override;

    void OnLibrary();
    // The library of coolers in the program's folder.
    const QString& GetLibraryPath() const { return m_strLibraryPath; }

    CPropPanelTEC_Model& GetRequirementsPage() const { return *m_pRequirements; }
    CPropPanelTEC_Main& GetSettingsPage() const { return *m_pSettings; }
    CPropPanelTEC_Elements& GetElementsPage() const { return *m_pElements; }

protected:
    void BuildTemplate(CDlgBuilder& builder) override;
    bool GetRadiationValues(int& emissivityEnabled, double& emissivity) const override;

private:
    // A cooler's values into the pages' members.
    void LoadPages(const CProps_TEC& props);
    // The component's size (told to views and grid) and name.
    void SetComponentSizeAndName(const TPoint3d& size, const QString& name);

    static inline int s_nRememberedPage = 0;

    QString m_strLibraryPath;
    CProps_TEC* m_pProps;
    TPoint3d m_openingSize{0, 0, 0};
    QString m_strOpeningName;
    std::unique_ptr<CPropPanelTEC_Model> m_pRequirements;
    std::unique_ptr<CPropPanelTEC_Main> m_pSettings;
    std::unique_ptr<CPropPanelTEC_Elements> m_pElements;
};
