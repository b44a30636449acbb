/*
 * Turns the calls of a report writer into one HTML page of collapsible sections, indented groups,
 * tables and property lines. A begin call opens markup that a later call closes, so the calls have
 * to nest in order. Titles, names and values are escaped on their way to Append, while fixed
 * markup goes there directly. A table's id selects its header layout, and its cells then arrive
 * value by value, the row number going in ahead of the first column.
 */
#include "checks/ReportWriterHtml.h"

#include "checks/ReportEscaping.h"
#include "checks/ReportValueText.h"
#include "foundation/UnitsTable.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace {

// Between the version marker and the report title; the styles and the script that opens and
// closes the sections.
constexpr const char* kHead =
    "\n"
    "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=iso-8859-1\">\n"
    "<style type=\"text/css\"><!--\n"
    "body { font-family: \"Courier New\", Courier, mono; font-size: 10pt; font-style: normal }\n"
    "h1 { font-size: 16pt; text-align: center }\n"
    ".h2 { background-color: #EEEEDD; font-size: 12pt; font-weight: bold; }\n"
    "h3 { font-size: 10pt; font-weight: bold; margin-top: 5pt; margin-bottom: 5pt}\n"
    "p { margin-top: 0pt; margin-bottom: 0pt }\n"
    ".pcb { font-size: 11px; font-family: \"Verdana\" }\n"
    ".indent { margin-left: 26px; margin-top: 5pt; margin-bottom: 5pt }\n"
    ".value { color: #990000 }\n"
    ".unit { color: #0033CC }\n"
    ".plus\n"
    "{\n"
    "\tborder: #000000 1px solid;\n"
    "\tcolor: #000000;\n"
    "\tbackground-color: #EEEEDD;\n"
    "\tfont-size: 12px;\n"
    "\tfont-family: Courier;\n"
    "\ttext-align: center;\n"
    "\tmargin-right: 5px;\n"
    "\tpadding: 3px;\n"
    "}\n"
    "--></style>\n"
    "<script language=\"javascript\">\n"
    "\tfunction Switch(plus)\n"
    "\t{\n"
    "\t\tvar id = plus.id.substring(5, plus.id.length);\n"
    "\t\tvar o = document.getElementById(id);\n"
    "\t\tif (o.style.display == 'none')\n"
    "\t\t{\n"
    "\t\t\to.style.display = '';\n"
    "\t\t\tplus.innerHTML = \"-\";\n"
    "\t\t}\n"
    "\t\telse\n"
    "\t\t{\n"
    "\t\t\to.style.display = 'none';\n"
    "\t\t\tplus.innerHTML = \"+\";\n"
    "\t\t}\n"
    "\t}\n"
    "</script>\n"
    "</head>\n"
    "<body bgcolor=\"#FFFFFF\">\n"
    "<h1>";

constexpr const char* kHeaderRowStart = "<tr bgcolor=\"#EEEEDD\">";
constexpr const char* kCell = "<td bgcolor=\"#FFFFFF\">";

// Column widths of a table's header row (the number column first, as percentages); rows of the
// tables with their own closing "</tr>" open without "<tr>".
struct THeaderLayout
{
    const char* numberWidth;
    int columnCount;
    // Only the first columnCount entries are set; the rest are null and are not to be appended.
    const char* columnWidths[5];
    bool closesRow;
};

constexpr THeaderLayout kCurveLayout{"10%", 3, {"30%", "30%", "30%"}, false};
constexpr THeaderLayout kNodesLayout{"20%", 2, {"50%", "30%"}, false};
constexpr THeaderLayout kCellsLayout{"20%", 1, {"80%"}, false};
constexpr THeaderLayout kPowerLayout{"10%", 3, {"20%", "30%", "50%"}, false};
constexpr THeaderLayout kServersLayout{"12%", 4, {"22%", "22%", "22%", "22%"}, true};
constexpr THeaderLayout kOpeningsLayout{"12%", 5, {"22%", "22%", "22%", "22%", "22%"}, true};
constexpr THeaderLayout kTwoColumnLayout{"20%", 2, {"30%", "50%"}, false};

// Ids without a case, such as 343 or 350, get two columns. A new table with another number of
// columns needs a case here, or its header will not match its cells.
const THeaderLayout& HeaderLayoutOf(int32_t tableId)
{
    switch (tableId) {
    case 331: case 332: case 333: case 334: case 345:
        return kCurveLayout;
    case 335:
        return kNodesLayout;
    case 336:
        return kCellsLayout;
    case 346:
        return kPowerLayout;
    case 354:
        return kServersLayout;
    case 355: case 356:
        return kOpeningsLayout;
    default:
        return kTwoColumnLayout;
    }
}

} // namespace

// Nothing is escaped here, so the caller has to pass finished markup.
void CReportWriterHtml::WriteRaw(const QString& text)
{
    Append(text);
}

void CReportWriterHtml::AppendEscaped(QStringView text)
{
    // Most names and values hold nothing to escape: they go in without an escaped copy.
    const bool plain = std::none_of(text.begin(), text.end(), [](QChar c) {
        // These have to be the characters that EscapeReportHtml replaces; one missing from this
        // test would reach the page unescaped.
        return c == u'&' || c == u'<' || c == u'>' || c == u'"';
    });
    if (plain)
        Append(text);
    else
        Append(EscapeReportHtml(text.toString()));
}

void CReportWriterHtml::OnBeginReport()
{
    // Stays empty without a provider. It is written twice, as the page title and as the heading
    // that kHead leaves open at its end.
    QString title;
    if (GetProvider())
        GetProvider()->GetReportTitle(title);
    Append("<html>\n<head>\n<title>");
    AppendEscaped(title);
    Append("</title>\n<!--FERNIX REPORT VERSION 1-->");
    Append(kHead);
    AppendEscaped(title);
    Append("</h1>\n");
}

void CReportWriterHtml::OnEndReport()
{
    Append("</body>\n</html>\n");
}

void CReportWriterHtml::OnBeginSection(bool expanded)
{
    // Escaped once and used four times, twice inside an id attribute. The script drops the five
    // characters of the span's prefix to find the block to toggle, so both ids have to be built
    // from the same title.
    const QString title = EscapeReportHtml(GetTitle());
    Append("<!-- Begin Section [");
    Append(title);
    Append("]-->\n<br><table>\n\t<tr>\n\t\t<td><span id=\"span_");
    Append(title);
    Append(expanded ? "\" class=\"plus\" onclick=\"Switch(this)\">-</span></td>\n"
                    : "\" class=\"plus\" onclick=\"Switch(this)\">+</span></td>\n");
    Append("\t\t<td valign=\"center\"><span class=\"h2\">");
    Append(title);
    Append("</td>\n\t</tr>\n</table>\n<div class=\"indent\" id=\"");
    Append(title);
    // The hidden style goes with the plus sign written above; the two have to agree, since the
    // script flips them together.
    Append(expanded ? "\">\n" : "\" style=\"display:none;\">\n");
}

void CReportWriterHtml::OnEndSection()
{
    Append("</div>\n<!-- End Section -->\n");
}

void CReportWriterHtml::OnBeginGroup()
{
    // Groups are indented like sections but have no toggle.
    Append("<h3>");
    AppendEscaped(GetTitle());
    Append("</h3>\n<div class=\"indent\">\n");
}

void CReportWriterHtml::OnEndGroup()
{
    Append("</div>\n");
}

void CReportWriterHtml::OnBeginTable()
{
    Append("<h3>");
    AppendEscaped(GetTitle());
    Append("</h3>\n<table class=\"pcb\" bgcolor=\"#000000\" border=\"0\" cellspacing=\"1\" cellpadding=\"4\">\n");
    AppendHeaderRow();
}

void CReportWriterHtml::AppendHeaderRow()
{
    const THeaderLayout& layout = HeaderLayoutOf(GetTopElement());
    Append(kHeaderRowStart);
    Append("<td width=\"");
    Append(layout.numberWidth);
    Append("\">#</td>");
    for (int column = 1; column <= layout.columnCount; ++column) {
        Append("<td width=\"");
        // Columns count from 1 and the widths from 0.
        Append(layout.columnWidths[column - 1]);
        Append("\">");
        Append(GetColumnTitle(column));
        if (!layout.closesRow || column < layout.columnCount)
            Append("</td>");
    }
    // For a layout that closes its row, the loop leaves the last title's cell open and it is
    // closed here together with the row. The other layouts open the first data row here.
    Append(layout.closesRow ? "</td></tr>\n" : "\n<tr>");
}

// The result is already markup, with name and unit escaped separately, so the caller appends it
// without escaping again. A null unit leaves the name alone.
QString CReportWriterHtml::GetColumnTitle(int32_t column) const
{
    QString name;
    int32_t valueType = 0;
    int32_t quantity = -1;
    int32_t enumKind = -1;
    if (GetProvider())
        GetProvider()->GetColumnInfo(GetTopElement(), column, name, valueType, quantity, enumKind);
    QString title = EscapeReportHtml(name);
    if (const CUnitsUnit* unit = UnitOfQuantity(quantity))
        title += QStringLiteral(" (<span class=\"unit\">") + EscapeReportHtml(unit->m_name) + QStringLiteral("</span>)");
    return title;
}

void CReportWriterHtml::OnEndRow()
{
    Append("</tr>\n");
}

void CReportWriterHtml::OnEndTable()
{
    Append("</tr>\n</table><br>\n");
}

// Leaves the paragraph open; the value that follows ends it.
void CReportWriterHtml::OnBeginProperty()
{
    Append("<p>");
    AppendEscaped(GetTitle());
    if (const CUnitsUnit* unit = GetUnit()) {
        Append(" (<span class=\"unit\">");
        AppendEscaped(unit->m_name);
        Append("</span>)");
    }
    Append(" : ");
}

void CReportWriterHtml::AppendCellPrefix(bool inTable)
{
    if (!inTable)
        return;
    // The number cell belongs to the row rather than to a column, so it goes in once, before
    // column 1.
    if (GetColumn() == 1) {
        Append(kCell);
        Append(QString::number(GetRow()));
        Append("</td>");
    }
    Append(kCell);
}

// The value span and the end of the cell or paragraph; a string in quotes.
void CReportWriterHtml::AppendValue(bool inTable, QStringView text, bool isString)
{
    AppendCellPrefix(inTable);
    // The surrounding quotes are added outside the escaping; quotes within the text become
    // references.
    Append(isString ? "<span class=\"value\">\"" : "<span class=\"value\">");
    AppendEscaped(text);
    if (isString)
        Append("\"");
    Append(inTable ? "</span></td>\n" : "</span></p>\n");
}

void CReportWriterHtml::OnVector(bool inTable, double x, double y, double z, bool lowerCase)
{
    // A vector takes a single cell, with all three components in it.
    AppendCellPrefix(inTable);
    const char* letters = lowerCase ? "xyz" : "XYZ";
    const double values[3] = {x, y, z};
    // Composed in place: three numbers per vector and a vector in most records.
    char text[160];
    size_t used = 0;
    // The fixed text takes at most 99 of the 160 characters. A six-digit %g number needs up to 13,
    // as in -1.23457e-308, which makes 138 in all. Longer markup here needs a larger buffer.
    const auto put = [&](std::string_view part) {
        std::memcpy(text + used, part.data(), part.size());
        used += part.size();
    };
    for (int axis = 0; axis < 3; ++axis) {
        text[used++] = letters[axis];
        put(":<span class=\"value\">");
        put(DoubleText(values[axis]));
        put("</span>; ");
    }
    put(inTable ? "</td>\n" : "</p>\n");
    // Fixed markup and numbers hold nothing to escape, so the text is appended as it is.
    Append(QLatin1String(text, static_cast<qsizetype>(used)));
}
