// The pictures beside an HTML report: the standard 3-D view and the plan along the room's
// smallest size, each 800 x 600 with the model in its middle, written without touching the
// views on screen.
#include "views/gl/ThreeDViewFixture.h"

#include "views/ReportPictures.h"

#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>

#include <gtest/gtest.h>

using namespace fxtest;

namespace {

TEST_F(ThreeDViewTest, ReportPicturesShowTheModelInTheStandardViewAndThePlan)
{
    AddComp(Interior(), kKindSBL, "block", {4, 4, 4}, {2, 2, 2});
    Changed();
    QTemporaryDir dir;
    CReportPictures().WriteReportPictures(doc, dir.path());
    for (const char* name : {"report-3d.png", "report-2d.png"}) {
        SCOPED_TRACE(name);
        const QImage picture(dir.filePath(QString::fromLatin1(name)));
        ASSERT_FALSE(picture.isNull());
        EXPECT_EQ(picture.size(), CReportPictures::kPictureSize);
        // The block lies in the room's middle, and so in the picture's.
        EXPECT_NE(picture.pixelColor(400, 300), Background());
    }
}

TEST_F(ThreeDViewTest, TheReportPlanLooksAlongTheRoomsSmallestSize)
{
    const struct
    {
        TPoint3d room;
        int32_t projection;
    } cases[] = {
        {{0.2, 0.14, 0.05}, 0}, // an enclosure: the front plan shows its board from above
        {{6, 3, 5}, 2},         // a room: the top plan shows its floor
        {{1, 4, 4}, 4},
        {{10, 10, 10}, 2},
    };
    for (const auto& c : cases) {
        doc.GetPackage()->SetSize(c.room.x, c.room.y, c.room.z);
        EXPECT_EQ(CReportPictures::PlanProjectionFor(doc), c.projection) << c.room.x << " " << c.room.y;
    }
}

} // namespace
