// Report writers under test: the display units the tests use, the text that a few writer calls
// add to a report, and the real parsers that read whole reports.
#pragma once

#include "checks/ProjReportElementsInfo.h"
#include "document/ReportWriter.h"
#include "foundation/UnitsTable.h"

#include <QtCore/QByteArray>
#include <QtCore/QJsonObject>
#include <QtCore/QString>

#include <functional>
#include <memory>

// The built-in units with temperatures in °C (lengths in mm, powers in kW, as built in).
std::unique_ptr<CUnitsTable> MakeReportUnits();

using TReportCalls = std::function<void(CReportWriter&)>;

// The bytes that the calls add to an HTML or XML report after its head, and the text pairs
// ("label=value|" each) that they give.
QByteArray HtmlFragment(const CUnitsTable& units, const TReportCalls& calls);
QByteArray XmlFragment(const CUnitsTable& units, const TReportCalls& calls);
QString PairsOf(const CUnitsTable& units, const TReportCalls& calls, bool brief = true);

// The HTML file as Python's lenient parser reads it: "title", "sections" (titles), "groups" (h3
// texts), "values" and "units" (span texts), "cells" (td count), "images" (img sources),
// "comments"; "error" when the parser could not read it.
QJsonObject ParseHtmlReport(const QString& path);
// The XML file against tests/data/report.dtd: empty when it is valid, else xmllint's complaint.
QString ValidateXmlReport(const QString& path);

// The bytes against tests/data/reports/<name>; FX_REGENERATE_GOLDEN=1 writes them there first.
void ExpectGolden(const QByteArray& bytes, const QString& name);

QByteArray ReadFileBytes(const QString& path);
void WriteFileBytes(const QString& path, const QByteArray& bytes);
