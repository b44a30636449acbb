// Every paged dialog of the program, opened as the user opens it: the menus' commands, and the
// Properties of each kind of object the Insert menu makes. Each page of each has room for its
// fields.
#include "app/DialogWalk.h"
#include "app/FrameTestSupport.h"
#include "dialogs/PageFit.h"

#include <QtWidgets/QWidget>

#include <gtest/gtest.h>

using namespace fxtest;

TEST(PagedDialogs, EveryPageOfEveryDialogHasRoomForItsFields)
{
    CProgramFolder folder;
    std::string faults;
    CDialogCheckingRunner runner([&faults](QWidget& dialog) {
        if (const std::string found = PageFitFaults(dialog); !found.empty())
            faults += dialog.windowTitle().toStdString() + ":\n" + found;
    });
    CStartedApp started(folder);
    WalkProgramDialogs(started, runner);
    EXPECT_EQ(faults, "");
    // The walk reached the paged dialogs of each kind: sheets, the library pages, object pages.
    for (const char* title : {"Global Settings", "Solver Settings", "Options", "IC Packages Library", "IC Package",
                              "PCB Components Library", "DC Library", "Rack", "CRAC", "Room", "Printed Circuit Board",
                              "Pin Fin Heat Sink", "Thermoelectric Cooler", "Optimization Parameters"}) {
        EXPECT_EQ(runner.Titles().count(QString::fromLatin1(title)), 1u) << title;
    }
}
