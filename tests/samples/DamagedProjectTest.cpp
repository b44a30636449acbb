// Projects whose positions or sizes a damaged byte made huge open with every class of FernixDC
// linked: the open generates the grid, which stops within its cell limit with a message instead of
// growing without bound; one whose numbers are not finite is refused, naming the object.
#include "document/DocTestSupport.h"

#include "common/TestPrompt.h"
#include "document/GridPipeline.h"
#include "model/kinds/ObjKinds.h"
#include "model/shapes/CompGeom.h"
#include "model/shapes/CompObj.h"
#include "model/tree/ContainerObj.h"
#include "model/tree/EnclosureObj.h"
#include "model/tree/PackageObj.h"

#include <gtest/gtest.h>

#include <QtCore/QElapsedTimer>
#include <QtCore/QTemporaryDir>

#include <cmath>
#include <functional>
#include <limits>

using namespace fxtest;

namespace {

// Adds a solid cube of 0.2 m to the interior, for a case to damage afterwards. The returned
// pointer owns nothing: the local reference ends here, so callers rely on the tree to keep the
// block.
CCompObj* AddBlock(CFernixDoc& doc, const char* name)
{
    fx::RefPtr<CCompObj> block = CreateCompObj(kKindSBL, kShapeBox);
    block->SetName(QString::fromLatin1(name));
    block->SetSize(0.2, 0.2, 0.2);
    NodeFrame frame;
    frame.translation = {0.3, 0.3, 0.3};
    block->SetFrame(frame);
    doc.GetPackage()->GetInterior()->AddChild(block);
    return block.Get();
}

// Sets the x position outright and keeps y and z: a block at 0.3 moved by -8.5e37 ends at -8.5e37,
// not at the sum.
void MoveBy(CNodeObj* node, double x)
{
    NodeFrame frame = node->GetFrame();
    frame.translation.x = x;
    node->SetFrame(frame);
}

struct TCase
{
    const char* what;
    std::function<void(CFernixDoc&)> damage;
    const char* refusal; // in the open's error; null when the project opens
};

} // namespace

TEST(DamagedProject, HugeNumbersOpenAndTheGridStopsWithItsMessageNonFiniteOnesAreRefused)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The first three cases hold huge but finite numbers, so the file opens and the grid has to
    // stop itself; NaN and infinity must be refused by the open.
    const TCase cases[] = {
        {"a room side moved by 2.6e15 m",
         [](CFernixDoc& d) { MoveBy(d.GetPackage()->GetEnclosure()->GetSide(0, 1), 2.6e15); }, nullptr},
        {"a block moved to -8.5e37 m", [](CFernixDoc& d) { MoveBy(AddBlock(d, "Far"), -8.5e37); }, nullptr},
        {"a block 8.5e37 m long", [](CFernixDoc& d) { AddBlock(d, "Long")->SetSize(8.5e37, 0.2, 0.2); }, nullptr},
        {"a block placed at NaN", [nan](CFernixDoc& d) { MoveBy(AddBlock(d, "Lost"), nan); },
         "the position of the object 'Lost' is not a finite number"},
        {"an infinitely long block",
         [](CFernixDoc& d) { AddBlock(d, "Endless")->SetSize(std::numeric_limits<double>::infinity(), 0.2, 0.2); },
         "the size of the object 'Endless' is not a finite number"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        CDocTestApp app;
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("damaged.hqd"));
        {
            // This document is gone before the other one opens, so the damage can reach it through
            // the file only.
            CFernixDoc written;
            written.InitNewDocument();
            c.damage(written);
            ASSERT_TRUE(written.SaveToFile(path));
        }
        CTestPrompt prompt;
        // The answer is queued ahead of the open, because the message box comes up during it.
        prompt.QueueAnswer(IDOK);
        CFernixDoc opened;
        QElapsedTimer clock;
        clock.start();
        const bool open = opened.OnOpenDocument(path);
        if (c.refusal) {
            EXPECT_FALSE(open);
            // Exactly one message is expected; the assertion also guards the index below.
            ASSERT_EQ(prompt.Shown().size(), 1u);
            const QString& text = prompt.Shown()[0].text;
            EXPECT_TRUE(text.contains(QLatin1StringView(c.refusal))) << text.toStdString();
            continue;
        }
        ASSERT_TRUE(open);
        // The clock, in milliseconds, covers the whole open, loading and grid generation together.
        EXPECT_LT(clock.elapsed(), 5000) << "the grid generation ran on";
        // A failed grid does not fail the open: the pipeline keeps the error, and the one message
        // shown must carry the same text.
        const QString error = opened.GetGridPipeline().GetGenerationError();
        EXPECT_TRUE(error.contains(QStringLiteral("more cells than a grid can hold"))) << error.toStdString();
        ASSERT_EQ(prompt.Shown().size(), 1u);
        EXPECT_EQ(prompt.Shown()[0].text, error);
    }
}
