// The writer of the project report, which the model-check and report subsystem installs: the
// document's Report File command is disabled while none is installed, and CFernixDoc::WriteReport
// then writes nothing and answers false.
#pragma once

#include "model/services/ServiceSlot.h"

#include <QtCore/QString>

#include <cstdint>

class CFernixDoc;

class IProjectReportWriter
{
public:
    // Writes the report of the document in the format (0 HTML, 1 XML); false when the format is
    // unknown or the file could not be written (the old file then stays).
    virtual bool WriteProjectReport(CFernixDoc& doc, const QString& path, int32_t format) = 0;

protected:
    virtual ~IProjectReportWriter() = default;
};

using TProjectReportWriterSlot = TServiceSlot<IProjectReportWriter>;

// The pictures an HTML report shows, "report-3d.png" and "report-2d.png", drawn by the views
// above the document into the report's folder. The program installs them; an empty slot writes
// none.
class IReportPictures
{
public:
    virtual void WriteReportPictures(CFernixDoc& doc, const QString& folder) = 0;

protected:
    virtual ~IReportPictures() = default;
};

using TReportPicturesSlot = TServiceSlot<IReportPictures>;
