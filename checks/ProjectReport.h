// The project report: when and with which programs it was written, the project's notes, global
// settings, model statistics, the room with its sides, every selected object of the interior with
// its properties, the solver settings and the grids. The HTML page also carries the markers that
// the plotting program fills with results.
#pragma once

#include "document/ProjectReportServices.h"

#include <QtCore/QDateTime>
#include <QtCore/QLocale>
#include <QtCore/QString>

#include <cstdint>

class CFernixDoc;
class CGroupObj;
class CNodeObj;
class CReportWriter;
class CSolverGrid;
struct NodeFrame;

class CProjectReport
{
public:
    // The report of the document as written now, dates in the user's locale.
    explicit CProjectReport(CFernixDoc& document);
    // The moment and the locale the Summary states (tests fix both).
    void SetClock(const QDateTime& now, const QLocale& locale);

    // HTML for format 0, XML for format 1; false for any other format, or when the file could
    // not be written (then *error says why and the old file stays).
    bool Write(const QString& path, int32_t format, QString* error = nullptr);
    // Every section into a begun writer.
    void WriteSections(CReportWriter& writer);

private:
    void WriteSummary(CReportWriter& writer);
    void WriteModelStatistics(CReportWriter& writer);
    void WriteRoom(CReportWriter& writer);
    void WriteSide(CReportWriter& writer, int32_t index);
    void WriteInterior(CReportWriter& writer);
    void WriteSolverSettings(CReportWriter& writer);
    void WriteGrid(CReportWriter& writer);
    bool SectionWanted(int32_t maskBit) const;

    CFernixDoc& m_document;
    QDateTime m_now;
    QLocale m_locale;
};

// One object and, for a plain group, its subtree, below the parent path; frame is the node's
// frame in the model root.
void WriteNodeReport(CReportWriter& writer, CNodeObj* node, const NodeFrame& frame, const QString& parentPath,
                     CFernixDoc& document);
// The children first .. first + count - 1 of the group.
void WriteChildNodesReport(CReportWriter& writer, CGroupObj* group, int32_t first, int32_t count,
                           const NodeFrame& groupFrame, const QString& groupPath, CFernixDoc& document);
// The statistics, nodes and cells of a grid zone and then of its sub-zones; skipSelf leaves the
// zone itself out. A zone without an object is left out with its sub-zones.
void WriteGridReport(const CSolverGrid* zone, CReportWriter& writer, bool skipSelf, CFernixDoc& document);

// The report service that the document calls, installed by RegisterChecksClasses.
class CProjectReportServices final : public IProjectReportWriter
{
public:
    bool WriteProjectReport(CFernixDoc& doc, const QString& path, int32_t format) override;
};
