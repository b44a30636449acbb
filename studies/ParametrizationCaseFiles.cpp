// The parametric study's files: one project file per selected case, written with the case's values
// applied to the live model (put back after each), the batch list of the files written, and the
// case map page.
#include "studies/ParametrizationCenter.h"

#include "checks/ReportEscaping.h"
#include "document/DocHints.h"
#include "document/FernixDoc.h"
#include "foundation/AppFacade.h"
#include "foundation/CLocaleNumbers.h"
#include "foundation/FileHelpers.h"
#include "foundation/UnitsTable.h"
#include "model/kinds/ParamTypes.h"
#include "model/tree/GroupObj.h"
#include "model/tree/NodeObj.h"
#include "platform/SafeSave.h"
#include "solver/BatchQueue.h"

#include <QtCore/QDir>
#include <QtCore/QFileDevice>
#include <QtCore/QFileInfo>

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace {

// Continues the head that GetCaseMapBytes opens and stops inside an open h1, which the text
// appended next must close. The charset named here has to agree with the Latin-1 encoding of the
// finished page.
constexpr const char* kCaseMapHead =
    "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=iso-8859-1\">\n"
    "<style type=\"text/css\"><!--\n"
    "body { font-family: \"Courier New\", Courier, mono; font-size: 10pt; font-style: normal }\n"
    "h1 { font-size: 16pt; text-align: center }\n"
    ".h2 { background-color: #EEEEDD; font-size: 12pt; font-weight: bold; }\n"
    "h3 { font-size: 10pt; font-weight: bold; margin-top: 5pt; margin-bottom: 5pt}\n"
    "p { margin-top: 0pt; margin-bottom: 0pt }\n"
    ".pcb { font-size: 11px; font-family: \"Verdana\" }\n"
    ".indent { margin-left: 26px; margin-top: 5pt; margin-bottom: 5pt }\n"
    ".value { color: #990000; }\n"
    "--></style>\n"
    "</head>\n"
    "<body bgcolor=\"#FFFFFF\">\n"
    "<h1>";

int32_t QuantityOf(int32_t paramType)
{
    const TParamTypeInfo* info = GetParamTypeInfo(paramType);
    return info ? info->quantity : -1;
}

// A value as the user reads it: in the current display unit of its type's quantity.
double DisplayValue(const CUnitsTable* units, int32_t paramType, double value)
{
    return units ? units->FromSI(QuantityOf(paramType), value) : value;
}

QString UnitLabel(const CUnitsTable* units, int32_t paramType)
{
    return units ? units->GetCurrentUnitName(QuantityOf(paramType)) : QString();
}

QString Number(double value)
{
    return QString::fromStdString(fx::FormatDoubleG(value, 6));
}

// "'Board' Power" for the messages about a part.
QString DescribePart(const COptCenterCasePart& part)
{
    return QStringLiteral("'%1' %2").arg(part.object ? part.object->GetName() : QString(), GetParamTypeName(part.paramType));
}

// Equal absolute paths settle the matter even for files that do not exist yet. Links need
// canonical paths, but Qt gives an empty one for a missing file, so without the exists() tests two
// different missing files would compare equal.
bool SameFile(const QString& a, const QString& b)
{
    const QFileInfo x(a), y(b);
    if (x.absoluteFilePath() == y.absoluteFilePath())
        return true;
    return x.exists() && y.exists() && x.canonicalFilePath() == y.canonicalFilePath();
}

} // namespace

// The name is joined to the batch folder as it stands, so a slash would lead into another folder,
// and "." or ".." would name a folder and not a file.
bool IsPlainCaseFileName(const QString& name)
{
    return !name.isEmpty() && name != u"." && name != u".." && !name.contains(u'/') && !name.contains(QChar(0));
}

// Must run before the first SetParam of a case. The grids are saved even if a value could not be
// read, since the caller restores in both cases; false tells it to apply nothing.
bool CParametrizationCenter::SaveModelState(const COptCenterCase& optCase)
{
    const bool read = m_modelState.SaveValues(optCase.caseParts);
    m_modelState.SaveGrids(m_doc ? m_doc->GetPackageRoot() : nullptr);
    return read;
}

void CParametrizationCenter::RestoreModelState()
{
    m_modelState.RestoreInDocument(m_doc);
}

// Gives the reason a case cannot be written, or an empty string. It changes no value of the model,
// so a refusal here needs no restore. The document must exist, which WriteCaseFiles makes sure of.
QString CParametrizationCenter::CheckCaseFile(const COptCenterCase& optCase, const QString& path,
                                              const QStringList& taken) const
{
    if (!IsPlainCaseFileName(optCase.name))
        return QStringLiteral("its name is not the name of a file in the folder; rename the case.");
    if (taken.contains(path))
        return QStringLiteral("another file of this batch has the same name; rename the case.");
    if (SameFile(path, m_doc->GetPathName()))
        return QStringLiteral("its name is that of the project's own file; rename the case.");
    // Cases read from a project never passed BuildCases: each part must still vary something.
    for (const auto& part : optCase.caseParts) {
        if (!part->object)
            return QStringLiteral("one of its values belongs to no object.");
        if (!GetParamTypeInfo(part->paramType) || !part->object->HasParam(part->paramType))
            return QStringLiteral("%1 is not a parameter of that object; build the case map again.").arg(DescribePart(*part));
    }
    const QFileInfo existing(path);
    // A link whose target is missing does not count as existing, so isSymLink() is asked as well;
    // otherwise such a path would pass as free.
    if ((existing.exists() || existing.isSymLink()) && !IsWritableFile(path))
        return QStringLiteral("the file there is read-only or is not a file, and was left as it was.");
    return {};
}

// Saves the old values, applies the case's, rebuilds the model data, writes the file and puts the
// old values back. Returns an empty string on success, otherwise the reason. Failures are
// collected in why instead of being returned at once, so that they still reach the restore: if the
// second of three parts is refused, the first is already changed.
QString CParametrizationCenter::WriteCaseFile(COptCenterCase& optCase, const QString& path)
{
    const CUnitsTable* units = m_app->GetUnitsTable();
    QString why;
    if (!SaveModelState(optCase)) {
        // This relies on values being saved in the order of the parts up to the first failure, so
        // that their count is the index of the failed part: with 2 saved, caseParts[2] failed.
        const auto& failed = *optCase.caseParts[m_modelState.GetValues().size()];
        why = QStringLiteral("the current value of %1 could not be read.").arg(DescribePart(failed));
    } else {
        for (const auto& part : optCase.caseParts)
            if (!part->object->SetParam(part->paramType, part->value)) {
                why = QStringLiteral("the value %1 %2 of %3 was refused.")
                          .arg(Number(DisplayValue(units, part->paramType, part->value)),
                               UnitLabel(units, part->paramType), DescribePart(*part));
                break;
            }
    }
    if (why.isEmpty()) {
        // The file carries model data built from the changed model, not the live one's.
        m_doc->ResetModelData();
        m_doc->GetModelData();
        QString error;
        if (!m_doc->SaveToFile(path, &error))
            why = error.isEmpty() ? QStringLiteral("the file could not be saved.") : error;
    }
    RestoreModelState();
    return why;
}

// Returns the number of case files saved, even if the batch list or the page then fails. A case
// that is refused loses its selection, so the states left after the loop tell the page which cases
// have files.
int32_t CParametrizationCenter::WriteCaseFiles(const QString& batchPath, QStringList* problems)
{
    const auto report = [problems](const QString& text) {
        if (problems)
            problems->append(text);
    };
    if (CountSelectedCases() == 0)
        return 0;
    if (!m_doc) {
        report(QStringLiteral("The study belongs to no document, so no case file was written."));
        return 0;
    }
    const QString folder = QFileInfo(batchPath).absolutePath();
    const QString mapPath = GetCaseMapPath(folder);
    // The batch file and the page are no case's to replace.
    QStringList taken{QFileInfo(batchPath).absoluteFilePath(), QFileInfo(mapPath).absoluteFilePath()};
    CBatchList batch;
    int32_t written = 0;
    // While this is set, change notices raised by applying a case only mark the cases outdated;
    // clearing m_cases at once would destroy the list this loop is walking.
    m_writingCases = true;
    m_casesOutdated = false;
    for (const auto& optCase : m_cases) {
        if (optCase->state != kCaseSelected)
            continue;
        // If such a notice arrives during case 3 of 5, case 3 can still be finished, but cases 4
        // and 5 are deselected and reported.
        if (m_casesOutdated) {
            optCase->state = kCaseNotSelected;
            report(QStringLiteral("The case '%1' was not written: the model changed under the case map; build it "
                                  "again.").arg(optCase->name));
            continue;
        }
        const QString path = folder + u'/' + optCase->name;
        QString why = CheckCaseFile(*optCase, path, taken);
        if (why.isEmpty())
            why = WriteCaseFile(*optCase, path);
        if (!why.isEmpty()) {
            optCase->state = kCaseNotSelected;
            report(QStringLiteral("The case '%1' was not written: %2").arg(optCase->name, why));
            continue;
        }
        // Only a file that was written claims its path, so a failed case does not block a later
        // one of the same name.
        taken << path;
        auto item = std::make_unique<CBatchItem>();
        item->m_strProjectPath = path;
        batch.InsertItem(batch.GetCount(), std::move(item));
        ++written;
    }
    m_modelState.Clear();
    m_writingCases = false;
    // With no file written, an older batch list and page stay as they were.
    if (written > 0) {
        QString error;
        if (!batch.Save(batchPath, &error))
            report(QStringLiteral("The batch file was not written: %1").arg(error));
        if (!WriteCaseMap(mapPath, &error))
            report(QStringLiteral("The case map page was not written: %1").arg(error));
    }
    // Clearing waits until here because the page is made from m_cases; the exchange also resets
    // the mark.
    if (std::exchange(m_casesOutdated, false))
        ClearCases();
    return written;
}

// The headings come from the first selected case, while each row lists its own parts. For built
// cases they line up, because BuildCases gives each case the same objects and types in the same
// order.
QByteArray CParametrizationCenter::GetCaseMapBytes() const
{
    const CUnitsTable* units = m_app->GetUnitsTable();
    const auto first = std::find_if(m_cases.begin(), m_cases.end(),
                                    [](const auto& c) { return c->state == kCaseSelected; });
    QString page = QStringLiteral("<html>\n<head>\n<title>List of Files</title>\n");
    page += QLatin1String(kCaseMapHead);
    page += QStringLiteral("List of Files</h1>\n<table class=\"pcb\" bgcolor=\"#000000\" border=\"0\" "
                           "cellspacing=\"1\" cellpadding=\"4\">\n");
    page += QStringLiteral("<tr bgcolor=\"#EEEEDD\" align=center><td width=\"200\">File Name</td>");
    if (first != m_cases.end())
        for (const auto& part : (*first)->caseParts) {
            // Name and type are escaped separately so that the break between them stays markup.
            QString title = QStringLiteral("%1<br>%2").arg(EscapeReportHtml(part->object ? part->object->GetName() : QString()),
                                                           EscapeReportHtml(GetParamTypeName(part->paramType)));
            if (QuantityOf(part->paramType) >= 0)
                title += u'(' + EscapeReportHtml(UnitLabel(units, part->paramType)) + u')';
            page += QStringLiteral("<td width=\"120\">") + title + QStringLiteral("</td>");
        }
    page += QStringLiteral("</tr>\n");
    for (const auto& optCase : m_cases) {
        if (optCase->state != kCaseSelected)
            continue;
        page += QStringLiteral("<tr bgcolor=\"#FFFFFF\"><td>") + EscapeReportHtml(optCase->name) + QStringLiteral("</td>");
        for (const auto& part : optCase->caseParts)
            page += QStringLiteral("<td align=center> <span class=\"value\">") +
                    Number(DisplayValue(units, part->paramType, part->value)) + QStringLiteral("</span></td>");
        page += QStringLiteral("</tr>\n");
    }
    page += QStringLiteral("</table>\n</body>\n</html>\n");
    return EncodeReportLatin1(page);
}

bool CParametrizationCenter::WriteCaseMap(const QString& path, QString* error) const
{
    const QByteArray bytes = GetCaseMapBytes();
    return fx::SafeSave(
        path,
        [&bytes](QFileDevice& file) {
            // A short write, as on a full disk, is turned into an exception because the callback
            // returns nothing by which to report it.
            if (file.write(bytes) != bytes.size())
                throw std::runtime_error(file.errorString().toStdString());
        },
        error);
}
