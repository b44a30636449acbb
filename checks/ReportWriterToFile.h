// The file base of the report writers: the report streams through a small buffer into the saving
// helper's temporary file, which replaces the old file only once the whole report is written, so
// a report that fails half-way leaves the old file as it was. Every line feed is stored as
// carriage return and line feed. The plain values (strings, yes/no, texts, integers, doubles)
// take one path here: the format only says how a value's text is framed.
#pragma once

#include "document/ReportWriter.h"
#include "foundation/CLocaleNumbers.h"
#include "platform/BlockWriter.h"

#include <QtCore/QByteArray>

#include <functional>

class QFileDevice;

class CReportWriterToFile : public CReportWriter
{
public:
    // How text becomes bytes: Latin-1 with a numeric character reference for every other
    // character (what the HTML head declares), or UTF-8.
    enum class ECharset { kLatin1WithReferences, kUtf8 };

    // Writes the report to path: its head, what body writes, its end. False, writing nothing,
    // when the path cannot take a file (empty, a folder, or in a folder that does not exist);
    // false also when the file could not be written: then the old file is unchanged and GetError
    // says why.
    bool WriteFile(const QString& path, const IReportElementInfoProvider& provider, const CUnitsTable& units,
                   const std::function<void()>& body);
    const QString& GetError() const { return m_error; }
    // The bytes not yet written to a file: all of them for a writer used without WriteFile.
    QByteArray GetBytes() const;

protected:
    explicit CReportWriterToFile(ECharset charset) : m_charset(charset) {}
    void Append(QStringView text);
    void Append(const char* ascii) { Append(QLatin1String(ascii)); }
    void Append(QLatin1String ascii);

    void OnString(bool inTable, const QString& value) final { AppendValue(inTable, value, true); }
    void OnBool(bool inTable, bool value) final;
    void OnText(bool inTable, const QString& value) final { AppendValue(inTable, value, false); }
    void OnInt(bool inTable, int32_t value) final;
    void OnDouble(bool inTable, double value) final;
    // "%g" of a value: a report repeats the values of like objects.
    std::string_view DoubleText(double value) { return m_numbers.Text(value); }
    // A value's text, not yet escaped, framed as the format frames values; a string is quoted
    // where the format quotes strings.
    virtual void AppendValue(bool inTable, QStringView text, bool isString) = 0;

private:
    void AppendWithCrLf(const char* bytes, qsizetype size);
    void AppendBytes(const char* bytes, size_t size) { Check(m_blocks.Append(bytes, size)); }
    // Characters past Latin-1 as references, line feeds as CR LF.
    void AppendLatin1WithReferences(QStringView text);
    // Throws when the file refused the bytes.
    void Check(bool written) const;

    ECharset m_charset;
    // Without a file every byte stays here.
    fx::CBlockWriter m_blocks;
    fx::CDoubleTexts m_numbers{fx::CDoubleTexts::EForm::kGeneral, 6};
    QString m_error;
};
