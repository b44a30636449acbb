// The file base of the report writers: the report is collected in memory and written when it is
// closed, through the saving helper, so a report that fails half-way leaves the old file as it
// was. Every line feed is stored as carriage return and line feed.
#pragma once

#include "document/ReportWriter.h"

#include <QtCore/QByteArray>

#include <string>
#include <vector>

class CReportWriterToFile : public CReportWriter
{
public:
    // How text becomes bytes: Latin-1 with a numeric character reference for every other
    // character (what the HTML head declares), or UTF-8.
    enum class ECharset { kLatin1WithReferences, kUtf8 };

    // False, writing nothing, when the path cannot take a file (empty, a folder, or in a folder
    // that does not exist); otherwise the report begins (its head is written).
    bool Open(const QString& path, const IReportElementInfoProvider& provider, const CUnitsTable& units);
    // Ends the report and puts the file in place. False when it could not be written; then the
    // old file is unchanged and GetError says why. A writer destroyed without Close writes nothing.
    bool Close();
    const QString& GetError() const { return m_error; }
    // The bytes collected so far.
    QByteArray GetBytes() const;

protected:
    explicit CReportWriterToFile(ECharset charset) : m_charset(charset) {}
    void Append(QStringView text);
    void Append(const char* ascii) { Append(QLatin1String(ascii)); }
    void Append(QLatin1String ascii);

private:
    void AppendWithCrLf(const char* bytes, qsizetype size);
    void AppendBytes(const char* bytes, size_t size);

    ECharset m_charset;
    QString m_path;
    // Blocks of a fixed capacity, never moved: a report of megabytes grown in one array is copied
    // (and its fresh pages faulted in) again at every growth.
    std::vector<std::string> m_blocks;
    QString m_error;
    bool m_open = false;
};
