#include "views/ReportPictures.h"

#include "document/FernixDoc.h"
#include "model/tree/PackageObj.h"
#include "views/2DView.h"
#include "views/3DView.h"

#include <QtCore/QDir>
#include <QtGui/QImage>

namespace {

// The plans that look along x, y and z: left, top and front.
constexpr int32_t kPlanAlong[3] = {4, 2, 0};

} // namespace

int32_t CReportPictures::PlanProjectionFor(CFernixDoc& doc)
{
    const CPackageObj* package = doc.GetPackage();
    if (!package)
        return kPlanAlong[1];
    const TPoint3d size = package->GetSize();
    int axis = 1;
    if (size.x < size[axis])
        axis = 0;
    if (size.z < size[axis])
        axis = 2;
    return kPlanAlong[axis];
}

void CReportPictures::WriteReportPictures(CFernixDoc& doc, const QString& folder)
{
    const QDir dir(folder);
    C2DView plan(PlanProjectionFor(doc), false, &doc);
    // Laid out as if shown, without a window on the screen; the rulers and scroll bars take their
    // share of the view, so the drawing is given the picture's size.
    plan.setAttribute(Qt::WA_DontShowOnScreen);
    plan.resize(kPictureSize);
    plan.show();
    plan.resize(kPictureSize + (kPictureSize - plan.GetCanvas()->size()));
    plan.GetDrawList().Refresh();
    plan.UpdateExtent();
    plan.RenderImage().save(dir.filePath(QStringLiteral("report-2d.png")), "PNG");

    // Without an OpenGL platform the 3-D view draws nothing, and no picture is written.
    C3DView perspective(false, &doc);
    const QImage image = perspective.RenderStandardViewImage(kPictureSize.width(), kPictureSize.height());
    if (!image.isNull())
        image.save(dir.filePath(QStringLiteral("report-3d.png")), "PNG");
}

void InstallReportPictures()
{
    static CReportPictures pictures;
    TReportPicturesSlot::Set(&pictures);
}
