#include "dialogs/DialogTestSupport.h"
#include "exchange/ui/StlImportWnd.h"
#include "views/FrameParts.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(StlImportWnd, TheFrameMakesItAndTheModeSetsItsTitle)
{
    fxtest::CDialogTestApp app;
    CAppFacadeScope facade(&app);
    QWidget frame;
    const auto& factory = GetFrameParts().stlImportWindow;
    ASSERT_TRUE(factory);
    std::unique_ptr<QWidget> owner;
    IStlImportWindow* window = factory(frame, nullptr);
    ASSERT_NE(window, nullptr);
    owner.reset(window->GetWidget());
    window->SetMode(IStlImportWindow::kModeStep);
    EXPECT_EQ(window->GetMode(), IStlImportWindow::kModeStep);
    EXPECT_EQ(window->GetWidget()->windowTitle(), QStringLiteral("Import STEP Files"));
    window->SetMode(IStlImportWindow::kModeStl);
    EXPECT_EQ(window->GetWidget()->windowTitle(), QStringLiteral("Import STL Files"));
}

} // namespace
