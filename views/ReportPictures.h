// The two pictures beside an HTML project report: the model in the standard 3-D view
// ("report-3d.png") and in a plan view ("report-2d.png"), drawn off-screen by views of their own
// so the panels on screen keep their cameras.
#pragma once

#include "document/ProjectReportServices.h"

#include <QtCore/QSize>

class CReportPictures : public IReportPictures
{
public:
    static constexpr QSize kPictureSize{800, 600};

    void WriteReportPictures(CFernixDoc& doc, const QString& folder) override;

    // The plan that looks along the room's smallest size: the board of an enclosure from above,
    // the floor of a room from above.
    static int32_t PlanProjectionFor(CFernixDoc& doc);
};

// The program's report pictures, in their slot.
void InstallReportPictures();
