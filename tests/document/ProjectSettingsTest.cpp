// Project settings and their report file settings: defaults, the minimum object size and its
// digits, the archive forms of every schema against exact bytes, and damaged records.
#include "document/ProjectSettings.h"

#include "common/DamagedInputs.h"
#include "document/ReportFileSettings.h"
#include "document/SettingsTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// A report file settings record: name "rep", the format, sections 7, no report beside input
// files, and (from schema 1) the one item "Item".
Bytes ReportRecord(unsigned schema, int32_t format)
{
    Bytes b;
    b.newClass(schema, "CReportFileSettings").u8(3).raw("rep").i32(format).i32(7).i32(0);
    // A schema 0 record stops after the flag without even a zero item count, so a reader must not
    // look for one there.
    if (schema >= 1)
        b.i32(1).u8(4).raw("Item");
    return b;
}

// A project settings record of the schema, in that schema's order.
QByteArray ProjectRecord(unsigned schema, double minSize = 0.00025, int32_t reportFormat = 1, int32_t sizeDigits = 9,
                         int32_t digitsA = 5)
{
    // The defaults of 9 size digits and 5 digits A differ on purpose from what a loaded object
    // should report (4 and 3), so a loader that simply kept the stored numbers would be noticed.
    Bytes b;
    b.newClass(schema, "CProjectSettings").i32(sizeDigits).i32(6);
    // These two integers exist in schemas 0 and 1 alone. A loader has to read past them, or the
    // doubles that follow would be taken from the wrong offset.
    if (schema < 2)
        b.i32(11).i32(12);
    b.f64(0.02).f64(0.5).f64(0.25).f64(0.75);
    // Schema 0 holds a single double in the place of digits A and the spacing values. Its 0.123
    // must not turn up as the close spacing threshold, which is expected to be 0.0001 for that
    // schema.
    if (schema >= 1) {
        b.i32(digitsA).f64(0.003);
        if (schema >= 2)
            b.f64(2e-7);
    } else {
        b.f64(0.123);
    }
    // The nested report record stays at schema 1 whatever the outer schema is, since each class
    // tag carries its own schema number.
    if (schema >= 3)
        b.raw(ReportRecord(1, reportFormat));
    if (schema >= 4)
        b.f64(minSize);
    if (schema >= 5)
        b.u8(0);
    return b;
}

// Expects a record made with ProjectRecord's default size and digits; s tells which values came
// from the file and which had to be filled in. The report format may be 0 or 1 in the file, as
// both load as 0.
void ExpectLoadedRecord(const CProjectSettings& p, unsigned s)
{
    SCOPED_TRACE(testing::Message() << "schema " << s);
    EXPECT_EQ(p.m_nDigitsB, 6);
    // The tolerance follows from the digits as a power of ten: 6 digits give 1e-6.
    EXPECT_EQ(p.GetToleranceB(), 1e-6);
    EXPECT_EQ(p.m_dSnapRadius, 0.02);
    EXPECT_EQ(p.m_dSnapStep[0], 0.5);
    EXPECT_EQ(p.m_dSnapStep[1], 0.25);
    EXPECT_EQ(p.m_dSnapStep[2], 0.75);
    EXPECT_EQ(p.m_nDigitsA, 3); // whatever the file held
    EXPECT_EQ(p.GetToleranceA(), 0.001);
    // The fallback for schema 0 is 0.0001, not the 0.002 that a newly constructed object has, so
    // old files do not take on the present default.
    EXPECT_EQ(p.m_dCloseSpacingThreshold, s >= 1 ? 0.003 : 0.0001);
    EXPECT_EQ(p.m_dCloseSpacingFloor, s >= 2 ? 2e-7 : 1e-7);
    const CReportFileSettings* report = p.GetReportFileSettings();
    // A fatal assertion leaves this helper but not the test that called it; it is here to keep the
    // checks below from going through a null pointer.
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(report->GetDocument(), p.GetDocument());
    EXPECT_EQ(report->GetName(), s >= 3 ? QStringLiteral("rep") : QString());
    EXPECT_EQ(report->m_nFormat, 0);
    EXPECT_EQ(report->m_nSections, s >= 3 ? 7 : 55);
    EXPECT_EQ(report->m_bReportWithInputFiles, s >= 3 ? 0 : 1);
    EXPECT_EQ(report->m_selectedItems.GetCount(), s >= 3 ? 1 : 0);
    // The digits of a stored size are computed; before sizes were stored they stay as read.
    EXPECT_EQ(p.GetObjectSizeDigits(), s >= 4 ? 4 : 9);
    EXPECT_EQ(p.GetMinObjectSize(), s >= 4 ? 0.00025 : 0.001);
    // Before schema 4 no size was stored, so the object reports the default of 0.001 even though
    // its digits still read 9.
    EXPECT_EQ(p.IsDefaultMinObjectSize(), s < 4);
}

} // namespace

TEST(ProjectSettings, Defaults)
{
    CPathDocument doc;
    const CProjectSettings p(&doc);
    EXPECT_EQ(p.GetDocument(), &doc);
    EXPECT_EQ(p.m_dSnapRadius, 0.01);
    EXPECT_EQ(p.m_dSnapStep[0], 0.6096);
    EXPECT_EQ(p.m_dSnapStep[1], 0.3048);
    EXPECT_EQ(p.m_dSnapStep[2], 0.6096);
    EXPECT_EQ(p.m_nDigitsA, 3);
    EXPECT_EQ(p.GetToleranceA(), 0.001);
    EXPECT_EQ(p.m_dCloseSpacingThreshold, 0.002);
    EXPECT_EQ(p.m_dCloseSpacingFloor, 1e-7);
    EXPECT_EQ(p.GetObjectSizeDigits(), 3);
    EXPECT_EQ(p.GetMinObjectSize(), 0.001);
    EXPECT_TRUE(p.IsDefaultMinObjectSize());
    EXPECT_EQ(p.m_nDigitsB, 7);
    EXPECT_EQ(p.GetToleranceB(), 1e-7);
    ASSERT_NE(p.GetReportFileSettings(), nullptr);
    // The report settings are created together with the project settings and must be given the
    // same document, which they use to work out the report's path.
    EXPECT_EQ(p.GetReportFileSettings()->GetDocument(), &doc);
    EXPECT_EQ(p.GetReportFileSettings()->m_nSections, 55);
}

TEST(ProjectSettings, MinimumObjectSizeAndItsDigits)
{
    CProjectSettings p;
    const struct
    {
        double size;
        int32_t digits;
    } cases[] = {{0.00025, 4}, {0.01, 2}, {0.0015, 3}, {0.001, 3}, {1.0, 0}, {5.0, 0}, {20.0, -1}};
    // The digits follow the power of ten at or below the size, with the sign turned: 0.00025 lies
    // above 1e-4 and gives 4, 20 lies above 10 and gives -1. The case of 5.0 tells this from
    // rounding to the nearest power, which would give -1 instead of 0.
    for (const auto& c : cases) {
        ASSERT_TRUE(p.SetMinObjectSize(c.size)) << c.size;
        EXPECT_EQ(p.GetMinObjectSize(), c.size);
        EXPECT_EQ(p.GetObjectSizeDigits(), c.digits) << c.size;
        // Holds for the 0.001 case too: a size that was set explicitly is not the default, even
        // when it has the same value.
        EXPECT_FALSE(p.IsDefaultMinObjectSize());
    }
    // A size that is no length leaves the settings as they were.
    for (double bad : {0.0, -0.001, std::nan(""), std::numeric_limits<double>::infinity()}) {
        EXPECT_FALSE(p.SetMinObjectSize(bad)) << bad;
        // 20.0 is the last size in the table above, so adding or reordering cases there changes
        // the value expected here.
        EXPECT_EQ(p.GetMinObjectSize(), 20.0);
    }
    p.SetDefaultMinObjectSize();
    EXPECT_EQ(p.GetMinObjectSize(), 0.001);
    EXPECT_EQ(p.GetObjectSizeDigits(), 3);
    EXPECT_TRUE(p.IsDefaultMinObjectSize());
}

TEST(ProjectSettingsArchive, CurrentSchemaRoundTrips)
{
    CPathDocument doc;
    // Format 0 is passed because loading turns format 1 into 0, and the bytes compared at the end
    // could then not match.
    const auto loaded = ReadAs<CProjectSettings>(ProjectRecord(5, 0.00025, 0), &doc);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->GetDocument(), &doc);
    ExpectLoadedRecord(*loaded, 5);
    EXPECT_EQ(loaded->GetReportFileSettings()->m_selectedItems[0], QStringLiteral("Item"));
    // The size's digits are computed (4, not the 9 stored) and digits A are 3 (not 5): the
    // settings store what they hold.
    EXPECT_BYTES(StoreObject(*loaded), ProjectRecord(5, 0.00025, 0, 4, 3));
}

TEST(ProjectSettingsArchive, EveryOlderSchemaLoadsWithTheValuesItLacks)
{
    // The loop runs up to kSchema, so raising that constant also calls for a new branch in
    // ProjectRecord and new expectations in ExpectLoadedRecord.
    for (unsigned schema = 0; schema <= CProjectSettings::kSchema; ++schema) {
        CPathDocument doc;
        const auto loaded = ReadAs<CProjectSettings>(ProjectRecord(schema), &doc);
        ASSERT_TRUE(loaded) << schema;
        EXPECT_EQ(loaded->GetDocument(), &doc);
        ExpectLoadedRecord(*loaded, schema);
    }
}

TEST(ProjectSettingsArchive, ASchema4SizeOfOneMillimetreIsTheDefault)
{
    // Schema 4 has a size but no default flag, so the loader has to judge by the value. The limit
    // is relative and lies between 0.9e-5 and 1.1e-5: 0.001000009 still counts as the default,
    // 0.001000011 does not.
    const struct
    {
        double size;
        bool isDefault;
    } cases[] = {{0.001, true}, {0.001 * (1 + 0.9e-5), true}, {0.001 * (1 + 1.1e-5), false}, {0.002, false}};
    for (const auto& c : cases) {
        const auto loaded = ReadAs<CProjectSettings>(ProjectRecord(4, c.size));
        ASSERT_TRUE(loaded);
        EXPECT_EQ(loaded->IsDefaultMinObjectSize(), c.isDefault) << c.size;
    }
}

TEST(ProjectSettingsArchive, ANullReportObjectGivesDefaultReportSettings)
{
    QByteArray record = ProjectRecord(5);
    // Must be byte for byte what ProjectRecord embeds, including its default format of 1, or
    // indexOf would not find it. The two zero bytes put in its place are the archive's tag for a
    // null object.
    const QByteArray report = ReportRecord(1, 1);
    record.replace(record.indexOf(report), report.size(), Bytes().u16(0).bytes());
    CPathDocument doc;
    const auto loaded = ReadAs<CProjectSettings>(record, &doc);
    ASSERT_TRUE(loaded);
    ASSERT_NE(loaded->GetReportFileSettings(), nullptr);
    EXPECT_EQ(loaded->GetReportFileSettings()->GetDocument(), &doc);
    EXPECT_EQ(loaded->GetReportFileSettings()->m_nSections, 55);
    // The size comes after the report object in the record, so the right value here shows that
    // reading went on at the correct offset after the null tag.
    EXPECT_EQ(loaded->GetMinObjectSize(), 0.00025);
}

TEST(ProjectSettingsArchive, DamagedRecordsFailWithTheirCause)
{
    QByteArray otherReportClass = ProjectRecord(5);
    const QByteArray report = ReportRecord(1, 1);
    // The replacement is a class tag with no fields behind it. The class has to be refused as soon
    // as its name is read, or the error would come from the data that follows.
    otherReportClass.replace(otherReportClass.indexOf(report), report.size(), Bytes().newClass(0, "CDocProperties").bytes());
    // Schema 6 is written with the same fields as schema 5, so the number alone causes the
    // refusal. The cut of the schema 3 record falls inside the item text at its end, leaving "I"
    // of "Item".
    const TDamagedInput cases[] = {
        {"newer schema", ProjectRecord(6), CArchiveException::badSchema},
        {"a size of zero", ProjectRecord(5, 0.0), CArchiveException::genericException},
        {"a negative size", ProjectRecord(5, -0.001), CArchiveException::genericException},
        {"a size that is not a number", ProjectRecord(5, std::nan("")), CArchiveException::genericException},
        {"an infinite size", ProjectRecord(5, std::numeric_limits<double>::infinity()),
         CArchiveException::genericException},
        {"report settings of another class", otherReportClass, CArchiveException::badClass},
        {"no default flag", ProjectRecord(5).chopped(1), CArchiveException::endOfFile},
        {"cut in the report settings", ProjectRecord(3).chopped(3), CArchiveException::endOfFile},
    };
    ExpectLoadCauses(cases, ReadAndDrop<CProjectSettings>);
    ExpectEveryCutEndsEarly(ProjectRecord(5), ReadAndDrop<CProjectSettings>);
}

TEST(ReportFileSettings, DefaultsExtensionsAndTheFileNamedAfterTheProject)
{
    CPathDocument doc(QStringLiteral("/work/proj/model.hqd"));
    CReportFileSettings r(&doc);
    // A name and an item are set first so that SetDefaults has something to clear. With the name
    // empty, the full path takes the project's folder and base name plus the extension of the
    // format.
    r.SetName(QStringLiteral("old.htm"));
    r.m_selectedItems.Add(QStringLiteral("A"));
    r.SetDefaults();
    EXPECT_TRUE(r.GetName().isEmpty());
    EXPECT_EQ(r.m_nFormat, CReportFileSettings::kFormatHtml);
    EXPECT_EQ(r.m_nSections, 55);
    EXPECT_EQ(r.m_bReportWithInputFiles, 1);
    EXPECT_TRUE(r.m_selectedItems.IsEmpty());
    EXPECT_EQ(r.GetFullPath(), QStringLiteral("/work/proj/model.htm"));
    r.m_nFormat = CReportFileSettings::kFormatXml;
    EXPECT_EQ(r.GetDefaultExtension(), QStringLiteral("xml"));
    EXPECT_EQ(r.GetFullPath(), QStringLiteral("/work/proj/model.xml"));
    // A format that is neither HTML nor XML has an empty extension and does not fall back to
    // "htm".
    r.m_nFormat = 2;
    EXPECT_TRUE(r.GetDefaultExtension().isEmpty());
    EXPECT_EQ(GetReportFormatExtension(0), QStringLiteral("htm"));
    EXPECT_TRUE(GetReportFormatExtension(-1).isEmpty());
}

TEST(ReportFileSettings, ItemSelection)
{
    CReportFileSettings r;
    EXPECT_FALSE(r.IsItemSelected(QStringLiteral("Fan-1")));
    EXPECT_FALSE(r.IsItemSelected(QString()));
    r.m_selectedItems.Add(QStringLiteral("Fan-1"));
    r.m_selectedItems.Add(QStringLiteral("Board"));
    EXPECT_TRUE(r.IsItemSelected(QStringLiteral("Fan-1")));
    EXPECT_TRUE(r.IsItemSelected(QStringLiteral("Board")));
    // Names must match exactly: case counts, a leading part such as "Fan" is not enough, and a
    // trailing space is not trimmed.
    EXPECT_FALSE(r.IsItemSelected(QStringLiteral("fan-1")));
    EXPECT_FALSE(r.IsItemSelected(QStringLiteral("Fan")));
    EXPECT_FALSE(r.IsItemSelected(QStringLiteral("Fan-1 ")));
    // This flag overrides the list, so any name is selected, even after the list has been emptied.
    r.m_bAllItems = true;
    EXPECT_TRUE(r.IsItemSelected(QStringLiteral("anything")));
    r.m_selectedItems.RemoveAll();
    EXPECT_TRUE(r.IsItemSelected(QStringLiteral("anything")));
}

TEST(ReportFileSettingsArchive, RecordsOfBothSchemas)
{
    CPathDocument doc;
    CReportFileSettings r(&doc);
    r.SetName(QStringLiteral("rep"));
    r.m_nSections = 7;
    r.m_bReportWithInputFiles = 0;
    r.m_selectedItems.Add(QStringLiteral("Item"));
    EXPECT_BYTES(StoreObject(r), ReportRecord(1, 0));

    // An XML format comes back as HTML.
    const auto xml = ReadAs<CReportFileSettings>(ReportRecord(1, 1));
    ASSERT_TRUE(xml);
    EXPECT_EQ(xml->m_nFormat, CReportFileSettings::kFormatHtml);
    EXPECT_EQ(xml->GetName(), QStringLiteral("rep"));
    EXPECT_EQ(xml->m_nSections, 7);
    EXPECT_EQ(xml->m_bReportWithInputFiles, 0);
    ASSERT_EQ(xml->m_selectedItems.GetCount(), 1);
    EXPECT_EQ(xml->m_selectedItems[0], QStringLiteral("Item"));
    // The flag is not part of the record, so a loaded object has it off and selects by its item
    // list.
    EXPECT_FALSE(xml->m_bAllItems);

    // Schema 0 has no items: what the object held before is gone.
    CReportFileSettings held;
    held.m_selectedItems.Add(QStringLiteral("Old"));
    LoadBytes(ReportRecord(0, 0), [&](CArchive& ar) {
        // The object already exists, so the class tag is read separately here and Serialize then
        // starts at the first field. The scope tells Serialize to read by schema 0; by schema 1 it
        // would look for an item count that the record does not have.
        ar.ReadClass(RUNTIME_CLASS(CReportFileSettings), nullptr);
        CArchive::SchemaScope scope(ar, 0);
        held.Serialize(ar);
    });
    EXPECT_TRUE(held.m_selectedItems.IsEmpty());
    EXPECT_EQ(held.m_nSections, 7);
}

TEST(ReportFileSettingsArchive, DamagedRecordsFailWithTheirCause)
{
    // Everything up to the item count, which each case then supplies. The cases append to a copy,
    // so one does not alter the next.
    const Bytes head = Bytes().newClass(1, "CReportFileSettings").u8(3).raw("rep").i32(0).i32(7).i32(0);
    // A negative count is an error in itself, while a count of 1000000 fails because the data runs
    // out. The cut item promises 4 characters and has 2.
    const TDamagedInput cases[] = {
        {"newer schema", ReportRecord(2, 0), CArchiveException::badSchema},
        {"negative item count", Bytes(head).i32(-1), CArchiveException::genericException},
        {"item count past the end", Bytes(head).i32(1000000), CArchiveException::endOfFile},
        {"item cut", Bytes(head).i32(1).u8(4).raw("It"), CArchiveException::endOfFile},
    };
    ExpectLoadCauses(cases, ReadAndDrop<CReportFileSettings>);
    // Uses the complete schema 1 record, so the cuts can fall in the class tag and the fixed
    // fields as well as in the items.
    ExpectEveryCutEndsEarly(ReportRecord(1, 0), ReadAndDrop<CReportFileSettings>);
}
