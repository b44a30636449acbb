// A package panel in a plain host dialog, laid over the host's placeholder as the package dialog
// lays it, and the fixture that opens a fresh host for each test or case.
#pragma once

#include "common/TestPrompt.h"
#include "dialogs/DialogTestSupport.h"
#include "dialogs/UtilDlgBase.h"
#include "foundation/ui/DlgBuilder.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>

namespace fxtest {

inline constexpr int kChipPanelPlaceholder = 12932;

template <class Panel>
class TChipPanelHostDlg : public CUtilDlgBase
{
public:
    template <class... PanelArgs>
    explicit TChipPanelHostDlg(int dialogId, PanelArgs&&... panelArgs)
        : CUtilDlgBase(dialogId, nullptr), tabs(std::forward<PanelArgs>(panelArgs)...)
    {
    }
    void BuildTemplate(CDlgBuilder& b) override
    {
        b.Placeholder(kChipPanelPlaceholder)->setMinimumSize(400, 300);
    }
    bool OnInitDialog() override
    {
        CUtilDlgBase::OnInitDialog();
        tabs.Create(kChipPanelPlaceholder, this);
        tabs.Show(true);
        return true;
    }
    Panel tabs;
};

// Each panel's tests use their own dialog id, so no test sees a placement another one left.
template <class Panel, int DialogId>
class TChipPanelTest : public ::testing::Test
{
public:
    using Host = TChipPanelHostDlg<Panel>;

    TChipPanelTest() { Reopen(); }
    void Reopen()
    {
        host = std::make_unique<Host>(DialogId);
        host->CreateWindowModeless();
        host->show();
    }
    Panel& Tabs() { return host->tabs; }
    // Every page shows its values again, as after a value set behind the fields.
    void ShowValuesOnEveryPage()
    {
        for (int i = 0; i < Tabs().GetPageCount(); ++i)
            Tabs().GetPage(i)->CDialogBase::UpdateData(false);
    }

    CDialogTestApp app;
    CTestPrompt prompt;
    std::unique_ptr<Host> host;
};

} // namespace fxtest
