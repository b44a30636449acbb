// The project report and the view picture beside it, through the subsystems that make them.
#include "document/FernixDoc.h"

#include "document/ProjectFileServices.h"
#include "document/ProjectReportServices.h"
#include "document/ProjectSettings.h"
#include "document/ReportFileSettings.h"

// Hands the report and the view picture to optional subsystems; a report without a given path
// takes both path and format from the project's report settings, and fails if there are none.
bool CFernixDoc::WriteReport(const QString* path, int32_t format)
{
    IProjectReportWriter* report = TProjectReportWriterSlot::Get();
    if (!report)
        return false;
    if (path)
        return report->WriteProjectReport(*this, *path, format);
    const CReportFileSettings* settings = m_projectSettings ? m_projectSettings->GetReportFileSettings() : nullptr;
    if (!settings)
        return false;
    return report->WriteProjectReport(*this, settings->GetFullPath(), settings->m_nFormat);
}

int32_t CFernixDoc::SaveViewPicture(const QString& path)
{
    // The result is 1 whether or not a thumbnail service exists to make the picture.
    if (IProjectThumbnail* thumbnail = TServiceSlot<IProjectThumbnail>::Get())
        thumbnail->SaveViewPicture(*this, path);
    return 1;
}
