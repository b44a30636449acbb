// CRackDlg, the rack's dialog: "General", "Flow Configuration" and "Air Flow and Heat Load"
// over the dialog's copy of the layout, which only Apply and OK put into the rack. "Library"
// takes a stored rack into the copy.
#pragma once

#include "datacentre/ui/CoolMdlPagedDlg.h"
#include "datacentre/ui/PropPanelRackFlowConf.h"
#include "datacentre/ui/PropPanelRackGeom.h"
#include "datacentre/ui/PropPanelRackServers.h"

class CRack;

class CRackDlg : public CCoolMdlPagedDlg
{
public:
    static constexpr uint32_t kTemplateId = 5328;
    static constexpr int kTabs = 14125;
    static constexpr int kPlaceholder = 14126;

    CRackDlg(CRack* rack, CFernixDoc* doc, QWidget* parent, bool readOnly = false);
    ~CRackDlg() override;

    CPropPanelRackGeom& GetGeneralPage() { return m_general; }
    CPropPanelRackFlowConf& GetFlowPage() { return m_flow; }
    CPropPanelRackServers& GetServersPage() { return m_servers; }

protected:
    void BuildTemplate(CDlgBuilder& builder) override;
    void LoadPages() override;
    void WritePages() override;

private:
    void OnLibrary();

    CPropPanelRackGeom m_general;
    CPropPanelRackFlowConf m_flow;
    CPropPanelRackServers m_servers;
};
