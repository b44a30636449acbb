// The model check of a real layered board: a board thicker than wide is warned about, one
// thinner than its layers is a property conflict, and a board as made gives neither.
#include "checks/CheckTestSupport.h"

#include "boards/NewPcbObj.h"
#include "checks/ModelErrors.h"
#include "common/TestPrompt.h"
#include "platform/StringTable.h"

#include <gtest/gtest.h>

using namespace fxtest;

// Both lists are compared in every case, so a board that trips one rule must also leave the other
// silent.
TEST(BoardChecks, TheBoardsThicknessAgainstItsSizeAndItsLayers)
{
    // The size is x, y and thickness. The second board is 0.015 thick, over its 0.01 side but
    // under its 0.02 side, so exceeding the smaller side is enough.
    struct
    {
        const char* what;
        TPoint3d size;
        bool thickerThanWide, thinnerThanLayers;
    } cases[] = {
        {"a board as made", {0.2, 0.4, 0.0016}, false, false},
        {"thicker than wide", {0.02, 0.01, 0.015}, true, false},
        {"thinner than its layers", {0.2, 0.4, 0.0001}, false, true},
    };
    for (const auto& c : cases) {
        CCheckTestApp app;
        CTestPrompt prompt;
        CCheckDoc doc(app);
        const auto board = fx::MakeRef<CNewPcbObj>(CNewPcbObj::kNewBoard);
        board->SetName("B");
        board->GetBoardGroup()->SetSize(c.size.x, c.size.y, c.size.z);
        board->GetFrame().translation = {0.1, 0.1, 0.1};
        doc.Interior()->AddChild(board);
        const CModelErrorSettings& found = doc.Run();
        QStringList warnings;
        // The category can hold other messages, so only the text under test is counted.
        for (const QString& text : Findings(found, kErrMiscellaneous))
            if (text == LoadString(1561))
                warnings << text;
        EXPECT_EQ(warnings, c.thickerThanWide ? QStringList{LoadString(1561)} : QStringList{}) << c.what;
        QStringList conflicts;
        // A conflict text ends in the object's path, so the suffix keeps the board and drops
        // objects below it.
        for (const QString& text : Findings(found, kErrPropsConflict))
            if (text.endsWith("/B"))
                conflicts << text;
        // The leading 0 is the conflict's code, which Findings writes before the path.
        const QString path = "0 /" + doc.Interior()->GetName() + "/B";
        EXPECT_EQ(conflicts, c.thinnerThanLayers ? QStringList{path} : QStringList{}) << c.what;
    }
}
