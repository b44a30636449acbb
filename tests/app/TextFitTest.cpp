// The program's texts fit their controls: the main window with its bars, the objects manager,
// the convergence monitor and every dialog the menus and the inserted objects' Properties open,
// at the default font and at a font a quarter larger (as a desktop scaled to 125 % gives).
#include "app/DialogWalk.h"
#include "app/FrameTestSupport.h"
#include "app/MainFrameWnd.h"
#include "dialogs/PageFit.h"
#include "dialogs/TextFit.h"
#include "document/DocViewState.h"
#include "views/ToolHints.h"

#include <QtWidgets/QApplication>

#include <gtest/gtest.h>

using namespace fxtest;

namespace {

// Controls that scroll or elide their text on purpose, by object name.
const QStringList kByDesign = {
};

// The application's font made larger for the life of the scope.
class CFontScale
{
public:
    explicit CFontScale(double factor) : m_saved(QApplication::font())
    {
        QFont font = m_saved;
        if (font.pointSizeF() > 0)
            font.setPointSizeF(font.pointSizeF() * factor);
        else
            font.setPixelSize(qRound(font.pixelSize() * factor));
        QApplication::setFont(font);
    }
    ~CFontScale() { QApplication::setFont(m_saved); }
    CFontScale(const CFontScale&) = delete;
    CFontScale& operator=(const CFontScale&) = delete;

private:
    QFont m_saved;
};

QWidget* WindowTitled(const QString& start)
{
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible() && window->windowTitle().startsWith(start))
            return window;
    return nullptr;
}

} // namespace

TEST(TextFit, EveryWindowBarAndDialogShowsItsTextsWholeAtTheDefaultFontAndAQuarterLarger)
{
    for (const double scale : {1.0, 1.25}) {
        SCOPED_TRACE(scale);
        const CFontScale font(scale);
        std::string faults;
        const auto check = [&faults](QWidget& window) {
            if (const std::string found = TextFitFaults(window, kByDesign); !found.empty())
                faults += window.windowTitle().toStdString() + ":\n" + found;
        };
        CProgramFolder folder;
        CDialogCheckingRunner runner(check);
        CStartedApp started(folder);
        CMainFrameWnd& frame = started.Frame();
        // A model check of a large model: its count in the status line.
        frame.SetModelCheckResult(261, 0);
        check(frame);
        // What each tool's buttons do, as the views write it in the status line of a window
        // 1280 pixels wide.
        frame.showNormal();
        frame.resize(1280, 800);
        SettleWindow(frame);
        for (const int mode : {CDocViewState::kSelect, CDocViewState::kPanRotate, CDocViewState::kZoom,
                               CDocViewState::kPaint, CDocViewState::kRotateTexture, CDocViewState::kPick})
            for (const bool planView : {false, true}) {
                frame.ShowStatusPaneText(2, ToolHintOf(mode, planView));
                check(frame);
            }
        frame.ShowStatusPaneText(2, QString());
        frame.showMaximized();
        SettleWindow(frame);
        frame.ShowObjectsManager(true);
        QWidget* manager = WindowTitled(QStringLiteral("Objects Manager"));
        EXPECT_NE(manager, nullptr);
        if (manager)
            check(*manager);
        frame.ShowObjectsManager(false);
        frame.ShowMonitorWindow(true);
        QWidget* monitor = WindowTitled(QStringLiteral("Convergence Monitor"));
        EXPECT_NE(monitor, nullptr);
        if (monitor)
            check(*monitor);
        frame.ShowMonitorWindow(false);
        WalkProgramDialogs(started, runner);
        EXPECT_EQ(faults, "");
        EXPECT_GT(runner.Titles().size(), 40u);
    }
}
