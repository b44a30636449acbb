// Every Help button the program's dialogs show opens the user's guide: at the dialog's section when
// the dialog has one, among them Grid Settings, Batch Processing, the Optimization Study and the
// Solver Settings.
#include "app/DialogWalk.h"
#include "app/AppSolverRunHost.h"
#include "app/FrameTestSupport.h"
#include "common/RecordedHelp.h"
#include "foundation/CommandRouter.h"
#include "foundation/ui/DialogBase.h"
#include "platform/CommandIds.h"
#include "solver/SolverRuns.h"
#include "studies/ui/BatchProcDlg.h"

#include <QtCore/QCoreApplication>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using namespace fxtest;

TEST(HelpButtons, EveryShownHelpButtonOpensTheGuideAtItsDialogsSection)
{
    CProgramFolder folder;
    std::string faults;
    std::set<QString> sections;
    const auto check = [&](QWidget& window) {
        auto* dialog = qobject_cast<CDialogBase*>(&window);
        if (!dialog)
            return;
        for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
            if (!button->isVisibleTo(dialog) || !button->isEnabled() || button->text().remove(u'&') != u"Help")
                continue;
            CRecordedHelp help;
            button->click();
            QCoreApplication::processEvents(); // a command the button posted
            const QString section = dialog->GetHelpSection();
            const QString shown = help.opened.join(QLatin1String(", "));
            const QString expected = QStringLiteral("index.html#") + section;
            if (!section.isEmpty() && shown != expected)
                faults += dialog->windowTitle().toStdString() + ": " + shown.toStdString() + " instead of " +
                          expected.toStdString() + "\n";
            if (!section.isEmpty())
                sections.insert(dialog->windowTitle().section(QLatin1String(" - "), 0, 0));
            break;
        }
    };
    {
        CDialogCheckingRunner runner(check);
        CStartedApp started(folder);
        WalkProgramDialogs(started, runner);
        // The batch queue and the grid settings, which no menu entry of the walk opens.
        CAppSolverRunHost host(started.App());
        CSolverRuns runs(host);
        SetSolverRuns(&runs);
        started.App().GetDialogHooks().batchQueue = &RunBatchProcDlg;
        CCommandRouter& router = started.App().GetRouter();
        router.OnCommand(ID_SOLVE_BATCH_PROCESSING);
        SetSolverRuns(nullptr);
        router.OnCommand(ID_GRID_MODE);
        router.OnCommand(ID_GRID_SETTINGS);
    }
    EXPECT_EQ(faults, "");
    // The optimisation study's window is titled with the optimiser's name.
    for (const char* title : {"Grid Settings", "Batch Queue", "Tundrex", "Solver Settings"})
        EXPECT_EQ(sections.count(QString::fromLatin1(title)), 1u) << title;
}
