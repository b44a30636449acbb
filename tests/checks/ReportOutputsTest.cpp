// The report writer's calls as each output writes them: HTML, XML and text pairs.
#include "checks/ReportTestSupport.h"
#include "checks/ReportWriterHtml.h"
#include "common/TestAppFacade.h"
#include "model/kinds/DependentProp.h"
#include "model/kinds/PieceLinearFunc.h"

#include <gtest/gtest.h>

namespace {

// HTML bytes as the file holds them: Latin-1, CRLF.
QByteArray Html(const char* text)
{
    // Only the line ends are changed; other bytes pass through, so a degree sign must be written
    // as the single Latin-1 byte B0. Expected texts use a plain line feed, because one already
    // preceded by a carriage return would get a second.
    return QByteArray(text).replace("\n", "\r\n");
}

// XML bytes: UTF-8, CRLF.
QByteArray Xml(const char* utf8)
{
    // Does the same replacement as Html and converts no characters. The caller has to supply
    // UTF-8, for example the two bytes C2 B0 for a degree sign.
    return QByteArray(utf8).replace("\n", "\r\n");
}

// Packs one property into a replayable sequence: the id first, then the value. No closing call
// follows, yet the expected texts show the property closed, so writing the value completes it.
TReportCalls Property(int32_t id, std::function<void(CReportWriter&)> value)
{
    // Id and value are captured by copy because the returned function runs after this one has
    // returned.
    return [id, value](CReportWriter& w) {
        w.BeginProperty(id);
        value(w);
    };
}

// The default scale of 0 gives a table of the curve's own columns. A nonzero scale adds a column
// holding the second value times the scale: the point (0.5, 0.1) with scale 10 gets a third cell
// of 1.
TReportCalls CurveTable(int32_t tableId, std::initializer_list<TPoint2d> points, double scale = 0.0)
{
    return [=](CReportWriter& w) {
        CDependentPropImpl value;
        value.SetFunction(new CPieceLinearFunc(points));
        ReportDependentProp(value, w, 149, tableId, false, scale);
    };
}

// One sequence of writer calls with what each of the three outputs must make of it. Keeping the
// three side by side shows where the formats differ for the same input.
struct TOutputCase
{
    const char* what;
    // Replayed once for each output, so it must write the same thing every time it is called.
    TReportCalls calls;
    // Compared byte for byte in the file's encoding, unlike pairs, which is compared as Unicode
    // text.
    QByteArray html;
    QByteArray xml;
    QString pairs;
};

class ReportOutputs : public ::testing::Test
{
protected:
    CTestAppFacade app;
    std::unique_ptr<CUnitsTable> units = MakeReportUnits();

    // Runs the calls separately for each format. The expectations do not stop the test, so a
    // mismatch in the HTML still lets the XML and the pairs be compared.
    void Check(const TOutputCase& c)
    {
        EXPECT_EQ(HtmlFragment(*units, c.calls), c.html) << c.what;
        EXPECT_EQ(XmlFragment(*units, c.calls), c.xml) << c.what;
        EXPECT_EQ(PairsOf(*units, c.calls), c.pairs) << c.what;
    }
};

} // namespace

// The property id supplies the label, the unit and, for enumerations, the list of names; the call
// supplies only the raw value. A number is converted to the shown unit, while a string with a
// unit, such as "35", is written as it stands.
TEST_F(ReportOutputs, PropertiesOfEveryValueType)
{
    // Worked values: 300 K - 273.15 is 26.85 °C, and 0.0025 m is 2.5 mm. An enumeration value of 7
    // is not listed and leaves the value empty without dropping the property. Axis letters appear
    // in HTML and in the pairs but not in XML, where the order of the values carries the axis. Raw
    // text reaches the HTML alone.
    const TOutputCase cases[] = {
        {"a double without unit", Property(150, [](CReportWriter& w) { w.WriteDouble(0.9); }),
         Html("<p>Prandtl Number : <span class=\"value\">0.9</span></p>\n"),
         Xml("<property><name>Prandtl Number</name><value>0.9</value></property>"), "Prandtl Number:=0.9|"},
        {"a temperature, shown in \xC2\xB0" "C", Property(154, [](CReportWriter& w) { w.WriteDouble(300.0); }),
         Html("<p>Reference Temperature (<span class=\"unit\">\xB0" "C</span>) : <span class=\"value\">26.85</span></p>\n"),
         Xml("<property><name>Reference Temperature</name><unit>\xC2\xB0" "C</unit><value>26.85</value></property>"),
         QString::fromUtf8("Reference Temperature (\xC2\xB0" "C):=26.85|")},
        {"a length in mm", Property(92, [](CReportWriter& w) { w.WriteDouble(0.0025); }),
         Html("<p>Wall Thickness (<span class=\"unit\">mm</span>) : <span class=\"value\">2.5</span></p>\n"),
         Xml("<property><name>Wall Thickness</name><unit>mm</unit><value>2.5</value></property>"),
         "Wall Thickness (mm):=2.5|"},
        {"a text, quoted in HTML only", Property(141, [](CReportWriter& w) { w.WriteString("/Fan 1"); }),
         Html("<p>Object Name : <span class=\"value\">\"/Fan 1\"</span></p>\n"),
         Xml("<property><name>Object Name</name><value>/Fan 1</value></property>"), "Object Name:=/Fan 1|"},
        {"a text with a unit shows the unit", Property(292, [](CReportWriter& w) { w.WriteString("35"); }),
         Html("<p>Operating Point (<span class=\"unit\">\xB0" "C</span>) : <span class=\"value\">\"35\"</span></p>\n"),
         Xml("<property><name>Operating Point</name><unit>\xC2\xB0" "C</unit><value>35</value></property>"),
         QString::fromUtf8("Operating Point (\xC2\xB0" "C):=35|")},
        {"a bool", Property(107, [](CReportWriter& w) { w.WriteBool(true); }),
         Html("<p>Enable Flow : <span class=\"value\">Yes</span></p>\n"),
         Xml("<property><name>Enable Flow</name><value>Yes</value></property>"), "Enable Flow:=Yes|"},
        {"an enumerated value", Property(114, [](CReportWriter& w) { w.WriteEnum(1); }),
         Html("<p>Flow Mode : <span class=\"value\">Turbulent</span></p>\n"),
         Xml("<property><name>Flow Mode</name><value>Turbulent</value></property>"), "Flow Mode:=Turbulent|"},
        {"a value the enumeration does not list", Property(114, [](CReportWriter& w) { w.WriteEnum(7); }),
         Html("<p>Flow Mode : <span class=\"value\"></span></p>\n"),
         Xml("<property><name>Flow Mode</name><value></value></property>"), "Flow Mode:=|"},
        {"an integer", Property(196, [](CReportWriter& w) { w.WriteInt(-42); }),
         Html("<p>Total Number Of Components : <span class=\"value\">-42</span></p>\n"),
         Xml("<property><name>Total Number Of Components</name><value>-42</value></property>"),
         "Total Number Of Components:=-42|"},
        {"a vector, lower-case letters", Property(116, [](CReportWriter& w) { w.WriteVector(0, -9.81, 1e-7); }),
         Html("<p>Gravity Vector (<span class=\"unit\">m/sec^2</span>) : x:<span class=\"value\">0</span>; "
              "y:<span class=\"value\">-9.81</span>; z:<span class=\"value\">1e-07</span>; </p>\n"),
         Xml("<property><name>Gravity Vector</name><unit>m/sec^2</unit><value>0</value><value>-9.81</value>"
             "<value>1e-07</value></property>"),
         "Gravity Vector (m/sec^2):=x:0; y:-9.81; z:1e-07|"},
        {"a vector in mm, upper-case letters",
         Property(142, [](CReportWriter& w) { w.WriteVector(1.0, 0.25, 0.0, false); }),
         Html("<p>Object Position (<span class=\"unit\">mm</span>) : X:<span class=\"value\">1000</span>; "
              "Y:<span class=\"value\">250</span>; Z:<span class=\"value\">0</span>; </p>\n"),
         Xml("<property><name>Object Position</name><unit>mm</unit><value>1000</value><value>250</value>"
             "<value>0</value></property>"),
         "Object Position (mm):=X:1000; Y:250; Z:0|"},
        {"a raw text", [](CReportWriter& w) { w.WriteRaw("\n<!--BEGIN FERNIX COMPONENT [/a]-->\n"); },
         Html("\n<!--BEGIN FERNIX COMPONENT [/a]-->\n"), "", ""},
    };
    for (const TOutputCase& c : cases)
        Check(c);
}

TEST_F(ReportOutputs, SectionsAndGroups)
{
    // Returns the calls for one state of the section, so both cases share a single sequence. The
    // inner function keeps its own copy of the flag because it runs after the outer one has ended.
    const auto section = [](bool expanded) {
        return [expanded](CReportWriter& w) {
            w.BeginSection(7, expanded);
            // Nested in the section and closed before it. In the pairs neither level leaves a
            // trace; only the title property remains.
            w.BeginGroup(35);
            w.BeginProperty(166);
            w.WriteString("T");
            w.EndGroup();
            w.EndSection();
            // Follows the closed section, so it stands beside it rather than inside. It has
            // neither a title nor content, and still writes an empty heading and its enclosing
            // element in HTML and XML.
            w.BeginGroup(12);
            w.EndGroup();
        };
    };
    // The two placeholders are all that depends on the state. An expanded section has "-" and no
    // style; a collapsed one has "+" and a style that hides the content. The span's id is the
    // content's id with a prefix, so the two have to change together.
    const char* kSectionHead = "<!-- Begin Section [Summary]-->\n"
                               "<br><table>\n"
                               "\t<tr>\n"
                               "\t\t<td><span id=\"span_Summary\" class=\"plus\" onclick=\"Switch(this)\">%1</span></td>\n"
                               "\t\t<td valign=\"center\"><span class=\"h2\">Summary</td>\n"
                               "\t</tr>\n"
                               "</table>\n"
                               "<div class=\"indent\" id=\"Summary\"%2>\n";
    // Written in full for a collapsed section too, since collapsing hides the content and does not
    // leave it out.
    const char* kBody = "<h3>Notes</h3>\n"
                        "<div class=\"indent\">\n"
                        "<p>Title : <span class=\"value\">\"T\"</span></p>\n"
                        "</div>\n"
                        "</div>\n"
                        "<!-- End Section -->\n"
                        "<h3></h3>\n"
                        "<div class=\"indent\">\n"
                        "</div>\n";
    // Used for both cases: whether a section is expanded is a matter of display and is not
    // recorded in the XML.
    const char* kXml = "<section><title>Summary</title>\n"
                       "<group><title>Notes</title>\n"
                       "<property><name>Title</name><value>T</value></property></group>\n"
                       "</section><group><title></title>\n"
                       "</group>\n";
    // The placeholders are filled before the body is appended, so the body is never searched for
    // them. The joined text is plain ASCII, so turning it into Latin-1 loses nothing before Html
    // adds the carriage returns.
    const TOutputCase cases[] = {
        {"expanded", section(true),
         Html((QString(kSectionHead).arg("-", "") + kBody).toLatin1().constData()), Xml(kXml), "Title:=T|"},
        {"collapsed", section(false),
         Html((QString(kSectionHead).arg("+", " style=\"display:none;\"") + kBody).toLatin1().constData()), Xml(kXml),
         "Title:=T|"},
    };
    for (const TOutputCase& c : cases)
        Check(c);
}

// The table id decides the title, the columns and their units, and HTML states these once in a
// header row. XML has no header: each row is a group whose cells repeat the column's name and
// unit. The pairs reduce a table to "Table defined", even when it has no rows.
TEST_F(ReportOutputs, TablesWithTheirHeaderRows)
{
    // The power column is converted cell by cell, 5 W to 0.005 kW and 2500 W to 2.5 kW, while the
    // times stay in seconds. Column widths are part of the expected bytes and differ with the
    // table, so changing a column's width in the writer shows up here.
    const TOutputCase cases[] = {
        {"a two-column curve: numbered rows, one more row end",
         CurveTable(343, {{0.0, 5.0}, {60.0, 2500.0}}),
         Html("<h3>Power</h3>\n"
              "<table class=\"pcb\" bgcolor=\"#000000\" border=\"0\" cellspacing=\"1\" cellpadding=\"4\">\n"
              "<tr bgcolor=\"#EEEEDD\"><td width=\"20%\">#</td><td width=\"30%\">Time (<span class=\"unit\">sec</span>)"
              "</td><td width=\"50%\">Power (<span class=\"unit\">kW</span>)</td>\n"
              "<tr><td bgcolor=\"#FFFFFF\">1</td><td bgcolor=\"#FFFFFF\"><span class=\"value\">0</span></td>\n"
              "<td bgcolor=\"#FFFFFF\"><span class=\"value\">0.005</span></td>\n"
              "</tr>\n"
              "<td bgcolor=\"#FFFFFF\">2</td><td bgcolor=\"#FFFFFF\"><span class=\"value\">60</span></td>\n"
              "<td bgcolor=\"#FFFFFF\"><span class=\"value\">2.5</span></td>\n"
              "</tr>\n"
              "</tr>\n</table><br>\n"),
         Xml("<group><title>Power</title>\n"
             "<group>\n<property><name>Time</name>\n<unit>sec</unit><value>0</value></property>"
             "<property><name>Power</name>\n<unit>kW</unit><value>0.005</value></property></group>\n"
             "<group>\n<property><name>Time</name>\n<unit>sec</unit><value>60</value></property>"
             "<property><name>Power</name>\n<unit>kW</unit><value>2.5</value></property></group>\n"
             "</group>\n"),
         "Power:=Table defined|"},
        {"a curve with a scaled third column", CurveTable(334, {{0.5, 0.1}}, 10.0),
         Html("<h3>Fan Curve</h3>\n"
              "<table class=\"pcb\" bgcolor=\"#000000\" border=\"0\" cellspacing=\"1\" cellpadding=\"4\">\n"
              "<tr bgcolor=\"#EEEEDD\"><td width=\"10%\">#</td><td width=\"30%\">Pressure Drop (<span class=\"unit\">Pa"
              "</span>)</td><td width=\"30%\">Flow Rate (<span class=\"unit\">m^3/sec</span>)</td><td width=\"30%\">"
              "Velocity (<span class=\"unit\">m/sec</span>)</td>\n"
              "<tr><td bgcolor=\"#FFFFFF\">1</td><td bgcolor=\"#FFFFFF\"><span class=\"value\">0.5</span></td>\n"
              "<td bgcolor=\"#FFFFFF\"><span class=\"value\">0.1</span></td>\n"
              "<td bgcolor=\"#FFFFFF\"><span class=\"value\">1</span></td>\n"
              "</tr>\n"
              "</tr>\n</table><br>\n"),
         Xml("<group><title>Fan Curve</title>\n"
             "<group>\n<property><name>Pressure Drop</name>\n<unit>Pa</unit><value>0.5</value></property>"
             "<property><name>Flow Rate</name>\n<unit>m^3/sec</unit><value>0.1</value></property>"
             "<property><name>Velocity</name>\n<unit>m/sec</unit><value>1</value></property></group>\n"
             "</group>\n"),
         "Fan Curve:=Table defined|"},
        {"a curve without points still has its header", CurveTable(336, {}),
         Html("<h3>Cells</h3>\n"
              "<table class=\"pcb\" bgcolor=\"#000000\" border=\"0\" cellspacing=\"1\" cellpadding=\"4\">\n"
              "<tr bgcolor=\"#EEEEDD\"><td width=\"20%\">#</td><td width=\"80%\">Position (<span class=\"unit\">mm"
              "</span>)</td>\n<tr></tr>\n</table><br>\n"),
         Xml("<group><title>Cells</title>\n</group>\n"), "Cells:=Table defined|"},
        {"the servers table closes its header row and writes an enumeration cell",
         [](CReportWriter& w) {
             // From here on values are matched to columns purely by the order of the calls: type,
             // height, flow rate, heat load. The row number in the first HTML cell is not written
             // by the caller.
             w.BeginTable(354);
             // The column supplies the names, as a property id does elsewhere: value 2 is shown as
             // "Blanking Panel".
             w.WriteEnum(2);
             // Converted by the height column: 0.0889 m becomes 88.9 mm.
             w.WriteDouble(0.0889);
             w.WriteDouble(0.05);
             // The heat load column turns 300 W into 0.3 kW. The same number written to a
             // temperature property gives 26.85, so swapping two calls would change the results
             // and not just their places.
             w.WriteDouble(300.0);
             // Needed after the last row as well, since it is what ends a row. The expected output
             // shows that it does not open an empty second one.
             w.NextRow();
             w.EndTable();
         },
         Html("<h3>Servers</h3>\n"
              "<table class=\"pcb\" bgcolor=\"#000000\" border=\"0\" cellspacing=\"1\" cellpadding=\"4\">\n"
              "<tr bgcolor=\"#EEEEDD\"><td width=\"12%\">#</td><td width=\"22%\">Server Type</td><td width=\"22%\">"
              "Height (<span class=\"unit\">mm</span>)</td><td width=\"22%\">Flow Rate (<span class=\"unit\">m^3/sec"
              "</span>)</td><td width=\"22%\">Heat Load (<span class=\"unit\">kW</span>)</td></tr>\n"
              "<td bgcolor=\"#FFFFFF\">1</td><td bgcolor=\"#FFFFFF\"><span class=\"value\">Blanking Panel</span></td>\n"
              "<td bgcolor=\"#FFFFFF\"><span class=\"value\">88.9</span></td>\n"
              "<td bgcolor=\"#FFFFFF\"><span class=\"value\">0.05</span></td>\n"
              "<td bgcolor=\"#FFFFFF\"><span class=\"value\">0.3</span></td>\n"
              "</tr>\n"
              "</tr>\n</table><br>\n"),
         Xml("<group><title>Servers</title>\n"
             "<group>\n<property><name>Server Type</name>\n<value>Blanking Panel</value></property>"
             "<property><name>Height</name>\n<unit>mm</unit><value>88.9</value></property>"
             "<property><name>Flow Rate</name>\n<unit>m^3/sec</unit><value>0.05</value></property>"
             "<property><name>Heat Load</name>\n<unit>kW</unit><value>0.3</value></property></group>\n"
             "</group>\n"),
         "Servers:=Table defined|"},
    };
    for (const TOutputCase& c : cases)
        Check(c);
}

TEST_F(ReportOutputs, TextsAreEscapedForTheirFormat)
{
    // The text pairs are shown as plain text and keep the characters.
    const QString name = QString::fromUtf8("a&b <c> \"d\" [e] \xE2\x82\xAC \xF0\x9F\x94\xA5");
    // The euro sign is U+20AC, decimal 8364, and the last character is U+1F525, decimal 128293.
    // The latter takes two UTF-16 units in a QString and must still become one reference. In HTML
    // the quotes added around a text stay bare, while those within it are escaped. XML can hold
    // both characters as UTF-8 and escapes the markup only.
    const TOutputCase c{"markup and characters outside Latin-1",
                        Property(141, [&](CReportWriter& w) { w.WriteString(name); }),
                        Html("<p>Object Name : <span class=\"value\">\"a&amp;b &lt;c&gt; &quot;d&quot; [e] &#8364; "
                             "&#128293;\"</span></p>\n"),
                        Xml("<property><name>Object Name</name><value>a&amp;b &lt;c&gt; &quot;d&quot; [e] "
                            "\xE2\x82\xAC \xF0\x9F\x94\xA5</value></property>"),
                        "Object Name:=" + name + "|"};
    // The sequence refers to the local name instead of copying it, so it has to be run while that
    // string exists, as it is here.
    Check(c);
    // XML 1.0 has no form for control characters: they become the replacement character.
    EXPECT_EQ(XmlFragment(*units, Property(141, [](CReportWriter& w) { w.WriteString(QString("a\x01" "b")); })),
              Xml("<property><name>Object Name</name><value>a\xEF\xBF\xBD" "b</value></property>"));
}

TEST_F(ReportOutputs, ReportHeadAndTail)
{
    const CProjReportElementsInfo catalogue;
    // Uses the writer directly because the page's head and tail are wanted, which the fragments
    // compared in the other tests do not contain.
    CReportWriterHtml html;
    html.BeginReport(catalogue, *units);
    // Follows the start at once, so the heading is directly followed by the closing tags. The
    // bytes are taken after this call because it belongs to the page's end that is checked below.
    html.EndReport();
    const QByteArray page = html.GetBytes();
    // The declared charset has to agree with the Latin-1 bytes of the page; it is also why
    // characters beyond that set are written as numeric references. Only the two ends of the page
    // are compared, which leaves whatever stands between them in the head open.
    EXPECT_TRUE(page.startsWith("<html>\r\n<head>\r\n<title>FernixDC Project Report</title>\r\n"
                                "<!--FERNIX REPORT VERSION 1-->\r\n<meta http-equiv=\"Content-Type\" "
                                "content=\"text/html; charset=iso-8859-1\">\r\n"));
    EXPECT_TRUE(page.endsWith("</head>\r\n<body bgcolor=\"#FFFFFF\">\r\n<h1>FernixDC Project Report</h1>\r\n"
                              "</body>\r\n</html>\r\n"));
    // Each CR LF pair contains exactly one line feed, so the counts are equal only if no line feed
    // stands alone. This covers the middle of the page, which the two comparisons above do not
    // reach.
    EXPECT_EQ(page.count("\r\n"), page.count('\n')); // every line feed stored as CR LF
}
