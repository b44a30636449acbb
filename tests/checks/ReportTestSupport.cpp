/*
 * Turns report writer calls into bytes or text that a test can compare, and has external tools
 * read whole report files. The HTML and XML fragments share one template, which drops the report's
 * head, while the pair text is gathered from a writer begun and ended around the calls. Both file
 * readers start a child process through one helper and hand a failed run back as text the test can
 * show.
 */
#include "checks/ReportTestSupport.h"

#include "checks/ReportWriterHtml.h"
#include "checks/ReportWriterToStrArray.h"
#include "checks/ReportWriterXml.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QJsonDocument>
#include <QtCore/QProcess>

#include <gtest/gtest.h>

std::unique_ptr<CUnitsTable> MakeReportUnits()
{
    auto units = std::make_unique<CUnitsTable>();
    units->LoadDefaults();
    // Index 1 is °C, so a stored 300 K comes out as 26.85. The defaults are loaded first because
    // the index chooses among them.
    units->GetQuantity(CUnitsTable::qTemperature)->SetCurrentIndex(1);
    return units;
}

namespace {

template <class Writer>
QByteArray FragmentOf(const CUnitsTable& units, const TReportCalls& calls)
{
    const CProjReportElementsInfo catalogue;
    Writer writer;
    writer.BeginReport(catalogue, units);
    // The length is taken between the head and the calls, so the cut below keeps just what the
    // calls add. The report is not ended, so no closing part gets into the fragment.
    const qsizetype head = writer.GetBytes().size();
    calls(writer);
    return writer.GetBytes().mid(head);
}

QByteArray Run(const QString& program, const QStringList& arguments, QByteArray* errors, int* exitCode)
{
    QProcess process;
    process.start(program, arguments);
    // This is false after 30 seconds and also when the program could not be started, so a missing
    // tool ends here with exit code -1 too.
    if (!process.waitForFinished(30000)) {
        process.kill();
        process.waitForFinished();
        *exitCode = -1;
        *errors = program.toUtf8() + " did not finish";
        return {};
    }
    *exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    *errors = process.readAllStandardError();
    return process.readAllStandardOutput();
}

} // namespace

QByteArray HtmlFragment(const CUnitsTable& units, const TReportCalls& calls)
{
    return FragmentOf<CReportWriterHtml>(units, calls);
}

QByteArray XmlFragment(const CUnitsTable& units, const TReportCalls& calls)
{
    return FragmentOf<CReportWriterXml>(units, calls);
}

QString PairsOf(const CUnitsTable& units, const TReportCalls& calls, bool brief)
{
    const CProjReportElementsInfo catalogue;
    CReportWriterToStrArray writer;
    writer.SetBrief(brief);
    writer.Begin(catalogue, units);
    calls(writer);
    writer.End();
    QString text;
    for (int i = 0; i < writer.GetCount(); ++i)
        text += writer.GetLabel(i) + u'=' + writer.GetValue(i) + u'|';
    return text;
}

QJsonObject ParseHtmlReport(const QString& path)
{
    QByteArray errors;
    int exitCode = 0;
    const QByteArray out = Run(QStringLiteral("python3"),
                               {QStringLiteral(FX_TEST_DATA_DIR "/report_html_summary.py"), path}, &errors, &exitCode);
    if (exitCode != 0)
        return {{QStringLiteral("error"), QString::fromUtf8(errors)}};
    // Output that is not JSON gives an empty object here, without an "error" key.
    return QJsonDocument::fromJson(out).object();
}

QString ValidateXmlReport(const QString& path)
{
    QByteArray errors;
    int exitCode = 0;
    Run(QStringLiteral("xmllint"),
        {QStringLiteral("--noout"), QStringLiteral("--dtdvalid"), QStringLiteral(FX_TEST_DATA_DIR "/report.dtd"), path},
        &errors, &exitCode);
    if (exitCode == 0)
        return {};
    return errors.isEmpty() ? QStringLiteral("xmllint failed (%1)").arg(exitCode) : QString::fromUtf8(errors);
}

QByteArray ReadFileBytes(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened reads the same as an empty one.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

void WriteFileBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
}

void ExpectGolden(const QByteArray& bytes, const QString& name)
{
    const QString path = QStringLiteral(FX_TEST_DATA_DIR "/reports/") + name;
    // Regeneration does not skip the comparison: the bytes just written are read back and compared
    // below.
    if (qEnvironmentVariableIntValue("FX_REGENERATE_GOLDEN") == 1) {
        QDir().mkpath(QStringLiteral(FX_TEST_DATA_DIR "/reports"));
        WriteFileBytes(path, bytes);
    }
    EXPECT_EQ(bytes, ReadFileBytes(path)) << name.toStdString() << ": regenerate with FX_REGENERATE_GOLDEN=1";
}
