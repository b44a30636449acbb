/*
 * Walks an open document and pushes its content, as numbered sections, groups, properties and
 * tables, into a CReportWriter that titles the numbers from the catalogue. CProjectReport::Write
 * picks the HTML or XML writer and hands it WriteSections as a callback, so the sections are
 * produced while the output file is being written. Model objects are reported by WriteNodeReport
 * and WriteChildNodesReport, which call each other down the tree and pass along the accumulated
 * frame and path. Begin and end calls must stay paired on every route through a method, early
 * returns included. The project's report settings decide which optional sections and which objects
 * appear.
 */
#include "checks/ProjectReport.h"

#include "checks/ProjReportElementsInfo.h"
#include "checks/ReportWriterHtml.h"
#include "checks/ReportWriterXml.h"
#include "datacentre/CoolMdl.h"
#include "datacentre/RoomSettings.h"
#include "document/DocProperties.h"
#include "document/FernixDoc.h"
#include "document/GlobalSettings.h"
#include "document/PreprocModelData.h"
#include "document/ProjectSettings.h"
#include "document/ReportFileSettings.h"
#include "document/SolverSettings.h"
#include "foundation/AppFacade.h"
#include "foundation/TextHelpers.h"
#include "foundation/Versions.h"
#include "grid/GridAndElements.h"
#include "grid/GridGenSettings.h"
#include "grid/SolverGrid.h"
#include "model/kinds/ModelProps.h"
#include "model/services/PropsWriters.h"
#include "model/shapes/CompObj.h"
#include "model/tree/ContainerObj.h"
#include "model/tree/EnclosureObj.h"
#include "model/tree/GroupObj.h"
#include "model/tree/NodeTraversal.h"
#include "model/tree/NodeTree.h"
#include "model/tree/PackageObj.h"
#include "parametric/LayoutReportWriters.h"
#include "parametric/ParametricObj.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"

#include <QtCore/QFileInfo>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

namespace {

// Section ids and the mask bits that select them.
enum EReportSection : int32_t {
    // These numbers are the catalogue's section ids, so a change here needs the matching title
    // there. They do not set the order on the page, which follows the calls in WriteSections.
    kSectionRoom = 1,
    kSectionGlobalSettings = 2,
    kSectionGrid = 3,
    kSectionInterior = 4,
    kSectionSolverSettings = 6,
    kSectionSummary = 7,
    kSectionStatistics = 9,
    kSection3dScreenshot = 10,
    kSectionSectionScreenshot = 11,
};
// One bit governs two sections: WriteSections tests it once for the statistics and once more for
// the interior.
constexpr int32_t kMaskStatisticsAndInterior = 0x01;
constexpr int32_t kMaskRoom = 0x02;
constexpr int32_t kMaskGrid = 0x04;
constexpr int32_t kMaskSolver = 0x10;
constexpr int32_t kMaskGlobal = 0x20;

// Groups of the sides, by child index of the enclosure.
constexpr int32_t kSideGroups[6] = {18, 21, 19, 22, 20, 23};

// The texts around an object's marker path.
struct TMarker
{
    const char* before;
    const char* after;
};
// The object's path goes between the square brackets, so a component /Room/Fan is opened by a
// comment line ending in [/Room/Fan]-->.
constexpr TMarker kObjectBegin{"\n<!--BEGIN FERNIX COMPONENT [", "]-->\n"};
constexpr TMarker kObjectEnd{"\n<!--END FERNIX COMPONENT [", "]-->\n"};
constexpr TMarker kResultsBegin{"\n<!--BEGIN QUANDREL COMPONENT [", "]-->\n"};
constexpr TMarker kResultsEnd{"\n<!--END QUANDREL COMPONENT [", "]-->\n"};

// Null when the document has no project settings; SectionWanted, IsSelected and the room test all
// take that as nothing selected.
const CReportFileSettings* ReportSettingsOf(const CFernixDoc& doc)
{
    const CProjectSettings* project = doc.GetProjectSettings();
    return project ? project->GetReportFileSettings() : nullptr;
}

// The node itself decides from the settings, with the package root as reference; without settings
// no object is selected.
bool IsSelected(const CNodeObj& node, const CFernixDoc& doc)
{
    const CReportFileSettings* settings = ReportSettingsOf(doc);
    return settings && node.IsSelectedInReport(*settings, doc.GetPackageRoot());
}

// Marker writes the path with WriteRaw, so characters such as < or & in an object's name are
// escaped here first.
QString MarkerPath(const CNodeObj* node, const CFernixDoc& doc)
{
    return EscapeHtml(GetNodePath(node, doc.GetPackageRoot(), true));
}

// The path must arrive already escaped, as MarkerPath returns it.
void Marker(CReportWriter& writer, const TMarker& marker, const QString& path)
{
    writer.WriteRaw(QLatin1String(marker.before) + path + QLatin1String(marker.after));
}

// The pair is written with nothing between the two comments; the path in both must be the one used
// for the object's own markers.
void ResultsMarkers(CReportWriter& writer, const QString& path)
{
    Marker(writer, kResultsBegin, path);
    Marker(writer, kResultsEnd, path);
}

// A property is begun by id and then takes its value; there is no closing call, unlike groups,
// tables and sections.
void Text(CReportWriter& writer, int32_t id, const QString& value)
{
    writer.BeginProperty(id);
    writer.WriteString(value);
}

void Double(CReportWriter& writer, int32_t id, double value)
{
    writer.BeginProperty(id);
    writer.WriteDouble(value);
}

// An empty path is not looked up at all; it and a file of unknown version both give an empty text,
// so the property still appears in the Summary.
QString VersionText(const QString& path)
{
    const uint32_t version = path.isEmpty() ? kUnknownVersion : GetFileVersion(path);
    return version == kUnknownVersion ? QString() : FormatVersion(version);
}

// The largest power of every component of a subtree (the constant alone in a steady run).
class CPowerCollector final : public INodeProcessor
{
public:
    explicit CPowerCollector(bool transient) : m_transient(transient) {}

    // Adds to the running total and returns true at each node, also at those that are no component
    // or have no power.
    bool Process(const TNodeVisit& visit) override
    {
        const CCompObj* comp = visit.node->AsCompObj();
        fx::RefPtr<IDependentPropConst> power;
        // The out pointer is tested as well as the result, since it is dereferenced on the next
        // line.
        if (comp && comp->GetProps() && comp->GetProps()->GetPowerPropConst(power) && power)
            m_total += power->GetMaxValue(!m_transient);
        return true;
    }
    double GetTotal() const { return m_total; }

private:
    bool m_transient;
    double m_total = 0.0;
};

// Writes into the group that WriteNodeReport has already begun. The box is computed in the node's
// frame, so its corners are positions in the model root, while property 144 is the component's own
// size.
void WriteComponentRecord(CReportWriter& writer, CCompObj& comp, const NodeFrame& frame, const QString& marker,
                          CFernixDoc& doc)
{
    TBox3d box;
    comp.GetBox(box, frame);
    writer.BeginProperty(84);
    writer.WriteVector(box.GetMin());
    writer.BeginProperty(83);
    writer.WriteVector(box.GetMax());
    writer.BeginProperty(144);
    writer.WriteVector(comp.GetSize());
    // The properties write their own entries, because their content depends on the kind; they get
    // the frame and the component for values that depend on placement. Without properties the
    // result markers below are still written.
    if (CModelProps* props = comp.GetProps())
        props->WriteReport({&writer, &frame, &comp, &doc});
    ResultsMarkers(writer, marker);
}

} // namespace

// ---- Objects ------------------------------------------------------------------------------------

void WriteChildNodesReport(CReportWriter& writer, CGroupObj* group, int32_t first, int32_t count,
                           const NodeFrame& groupFrame, const QString& groupPath, CFernixDoc& document)
{
    if (!group)
        return;
    // The range is clipped to the children present. A side with 5 children, asked for 4 from index
    // 1, gives last = min(5, 5) and visits 1 to 4; with no children the count is -1 and the loop
    // does not run.
    const int32_t last = std::min(first + count, group->GetChildCount());
    for (int32_t i = std::max(first, 0); i < last; ++i) {
        CNodeObj* child = group->GetChildAt(i);
        NodeFrame frame;
        // A child's frame is relative to its group, so the group's frame comes first in the
        // product and the result is relative to the model root.
        frame.SetProduct(groupFrame, child->GetFrame());
        WriteNodeReport(writer, child, frame, groupPath, document);
    }
}

// Filters the node, picks its record group, writes the record between markers and, for a plain
// group, goes on to the children. The record is closed before the children start, so nested
// objects follow each other as equals and only the path shows the hierarchy.
void WriteNodeReport(CReportWriter& writer, CNodeObj* node, const NodeFrame& frame, const QString& parentPath,
                     CFernixDoc& document)
{
    if (!node)
        return;
    CGroupObj* group = node->AsGroupObj();
    const bool parametric = node->AsParametricObj() != nullptr;
    // A parametric object can also be a group, but it is reported as one unit through its layout;
    // its children get no records of their own.
    const bool plainGroup = group && !parametric;
    // The path is extended by one name at each level rather than looked up again, so parentPath
    // must be the parent's full path.
    const QString path = parentPath + u'/' + node->GetName();
    // The root depends on an item selected under the room's title from the string table. Returning
    // here leaves out its whole subtree, unlike the selection test that follows.
    if (node == document.GetPackageRoot()) {
        const CReportFileSettings* settings = ReportSettingsOf(document);
        if (!settings || !settings->IsItemSelected(LoadString(IDS_ROOM)))
            return;
    }
    // An unselected plain group loses its own record only: selected objects deeper in it are still
    // found. An unselected component or parametric object ends the branch.
    if (!IsSelected(*node, document)) {
        if (plainGroup)
            WriteChildNodesReport(writer, group, 0, group->GetChildCount(), frame, path, document);
        return;
    }
    CCompObj* comp = node->AsCompObj();
    // Data-centre equipment has a group of its own model type; one of a type unknown here is left out.
    const auto* equipment = dynamic_cast<const CCoolMdl*>(node);
    // Equipment is tested before the parametric and group cases, so that an object which is
    // several of these gets the equipment group.
    const CCoolMdlLayout* equipmentLayout = equipment ? equipment->GetCoolLayout() : nullptr;
    int32_t recordGroup = -1;
    if (equipmentLayout) {
        const int32_t type = equipmentLayout->GetModelType();
        if (type < CCoolMdlLayout::kCRAC || type > CCoolMdlLayout::kTile)
            return;
        // The numeric values of the model types are part of the id scheme: each type's group is
        // its value added to 64.
        recordGroup = 64 + type;
    } else if (parametric) {
        recordGroup = 34;
    } else if (group) {
        recordGroup = 13;
    } else if (comp) {
        recordGroup = 14;
    }
    // A node that is neither equipment, parametric, group nor component has no record; leaving
    // before the first marker keeps the markers paired.
    if (recordGroup < 0)
        return;
    const QString marker = MarkerPath(node, document);
    Marker(writer, kObjectBegin, marker);
    writer.BeginGroup(recordGroup);
    Text(writer, 141, path);
    // The equipment's group already depends on its model type, so the kind name is written for the
    // other objects only.
    if (!equipmentLayout)
        Text(writer, 145, LoadString(static_cast<uint32_t>(node->GetKindNameId())));
    writer.BeginProperty(142);
    writer.WriteVector(frame.translation, false);
    // The rotation is reported as three angles, each derived from a number of quarter turns about
    // one axis.
    int turns[3] = {0, 0, 0};
    frame.GetQuarterTurns(turns[0], turns[1], turns[2]);
    writer.BeginProperty(143);
    writer.WriteVector(QuarterTurnAngle(turns[0]), QuarterTurnAngle(turns[1]), QuarterTurnAngle(turns[2]));
    if (comp)
        WriteComponentRecord(writer, *comp, frame, marker, document);
    // The layout's entries come before the equipment's own, and the result markers close the
    // record as they do for a component.
    if (parametric) {
        if (const CObjLayout* layout = node->AsParametricObj()->GetLayout())
            layout->WriteReport({&writer, node->AsParametricObj(), &document});
        if (equipmentLayout)
            equipment->WriteReport(writer);
        ResultsMarkers(writer, marker);
    }
    // The group's power is summed over its subtree without a selection test, so it can exceed the
    // sum of the objects the report lists.
    if (plainGroup) {
        CPowerCollector power(document.IsTransient());
        NodeTraversal(&power, false).Run(node);
        Double(writer, 149, power.GetTotal());
    }
    if (node->AsNewPcbObj())
        ResultsMarkers(writer, marker);
    writer.EndGroup();
    Marker(writer, kObjectEnd, marker);
    // This runs after the group's end marker, so no child lies inside its parent's record.
    if (plainGroup)
        WriteChildNodesReport(writer, group, 0, group->GetChildCount(), frame, path, document);
}

// ---- Grid ---------------------------------------------------------------------------------------

namespace {

// Nodes, cells and the smallest and largest cell around inner nodes of the zone's three axes.
struct TGridStatistics
{
    // The counts are doubles because their product soon passes 32 bits: 2000 lines on each axis
    // make 8e9 nodes. They start at 1 as they are multiplied up axis by axis.
    double nodes = 1.0;
    double cells = 1.0;
    double minCell = 0.0;
    double maxCell = 0.0;
};

// The cell around an inner node reaches halfway to both neighbours. With lines at 0, 1 and 3 the
// node at 1 has size 0.5 * (3 - 0) = 1.5.
TGridStatistics CollectGridStatistics(const CSolverGrid& zone)
{
    TGridStatistics s;
    double smallest = std::numeric_limits<double>::infinity();
    double largest = 0.0;
    for (int axis = 0; axis < 3; ++axis) {
        const CGridNodesArray& lines = zone.GetAxis(axis);
        s.nodes *= lines.GetCount();
        s.cells *= lines.GetCellCount();
        // An axis of fewer than three lines has no inner line to measure around.
        for (int32_t i = 1; i + 1 < lines.GetCount(); ++i) {
            const double size = 0.5 * (lines.GetCoord(i + 1) - lines.GetCoord(i - 1));
            smallest = std::min(smallest, size);
            largest = std::max(largest, size);
        }
    }
    // The smallest size is still infinite when no axis had an inner line; both sizes then stay 0
    // instead of printing infinity.
    if (std::isfinite(smallest)) {
        s.minCell = smallest;
        s.maxCell = largest;
    }
    return s;
}

// Writes one row per grid line and then one row per cell centre. Lines at 0, 1 and 3 give three
// rows in table 335 and the centres 0.5 and 2 in table 336.
void WriteAxisTables(CReportWriter& writer, const CGridNodesArray& lines, int axis)
{
    // The axes 0, 1 and 2 use the consecutive groups 26, 27 and 28.
    writer.BeginGroup(26 + axis);
    writer.BeginTable(335);
    for (int32_t i = 0; i < lines.GetCount(); ++i) {
        writer.WriteDouble(lines.GetCoord(i));
        writer.WriteEnum(lines.GetNode(i)->GetKind());
        writer.NextRow();
    }
    writer.EndTable();
    writer.BeginTable(336);
    for (int32_t i = 0; i + 1 < lines.GetCount(); ++i) {
        writer.WriteDouble(0.5 * (lines.GetCoord(i) + lines.GetCoord(i + 1)));
        writer.NextRow();
    }
    writer.EndTable();
    writer.EndGroup();
}

} // namespace

// Depth first: a zone comes before its sub-zones. With skipSelf the test for an object is passed
// over too, so a root zone without one still has its sub-zones reported.
void WriteGridReport(const CSolverGrid* zone, CReportWriter& writer, bool skipSelf, CFernixDoc& document)
{
    if (!zone)
        return;
    if (!skipSelf) {
        const CGroupObj* object = zone->GetZoneGroup();
        if (!object)
            return;
        const TGridStatistics s = CollectGridStatistics(*zone);
        writer.BeginGroup(30);
        Text(writer, 117, GetNodePath(object, document.GetPackageRoot(), true));
        Double(writer, 174, s.nodes);
        Double(writer, 175, s.cells);
        Double(writer, 176, s.minCell);
        Double(writer, 177, s.maxCell);
        writer.EndGroup();
        for (int axis = 0; axis < 3; ++axis)
            WriteAxisTables(writer, zone->GetAxis(axis), axis);
    }
    // skipSelf holds for the starting zone only; each sub-zone describes itself.
    for (const auto& child : zone->GetChildren())
        WriteGridReport(child.get(), writer, false, document);
}

// ---- The report ---------------------------------------------------------------------------------

CProjectReport::CProjectReport(CFernixDoc& document)
    : m_document(document), m_now(QDateTime::currentDateTime()), m_locale(QLocale())
{
}

// Replaces the moment taken in the constructor, so it has to be called before Write or
// WriteSections to have an effect.
void CProjectReport::SetClock(const QDateTime& now, const QLocale& locale)
{
    m_now = now;
    m_locale = locale;
}

// An unknown format or a missing units table returns false and leaves *error as it was; a text is
// set only when WriteFile fails.
bool CProjectReport::Write(const QString& path, int32_t format, QString* error)
{
    std::unique_ptr<CReportWriterToFile> writer;
    if (format == CReportFileSettings::kFormatHtml)
        writer = std::make_unique<CReportWriterHtml>();
    else if (format == CReportFileSettings::kFormatXml)
        writer = std::make_unique<CReportWriterXml>();
    else
        return false;
    const CProjReportElementsInfo catalogue;
    const CUnitsTable* units = m_document.Services().Units().GetUnitsTable();
    if (!units)
        return false;
    // The catalogue, the units and the writer captured by reference are all needed until WriteFile
    // returns, and they outlive the call.
    const bool written = writer->WriteFile(path, catalogue, *units, [&] { WriteSections(*writer); });
    if (!written && error)
        *error = writer->GetError();
    return written;
}

// The all-items flag overrides the mask. With a mask of 0x12, for example, the room (0x02) and the
// solver (0x10) are wanted and the grid (0x04) is not.
bool CProjectReport::SectionWanted(int32_t maskBit) const
{
    const CReportFileSettings* settings = ReportSettingsOf(m_document);
    return settings && (settings->m_bAllItems || (settings->m_nSections & maskBit));
}

// The Summary and the two screenshot sections are written whatever the settings say; the others
// each ask SectionWanted.
void CProjectReport::WriteSections(CReportWriter& writer)
{
    WriteSummary(writer);
    if (SectionWanted(kMaskGlobal)) {
        writer.BeginSection(kSectionGlobalSettings, false);
        if (const CGlobalSettings* global = m_document.GetGlobalSettings())
            global->WriteReport(&writer, &m_document, -1, nullptr);
        writer.EndSection();
    }
    if (SectionWanted(kMaskStatisticsAndInterior))
        WriteModelStatistics(writer);
    if (SectionWanted(kMaskRoom))
        WriteRoom(writer);
    if (SectionWanted(kMaskStatisticsAndInterior))
        WriteInterior(writer);
    if (SectionWanted(kMaskSolver))
        WriteSolverSettings(writer);
    if (SectionWanted(kMaskGrid))
        WriteGrid(writer);
    // The image names are relative, so a browser looks for both pictures in the folder of the
    // page.
    writer.BeginSection(kSection3dScreenshot, false);
    writer.WriteRaw(QStringLiteral("<img src='report-3d.png'/><br>"));
    writer.EndSection();
    writer.BeginSection(kSectionSectionScreenshot, false);
    writer.WriteRaw(QStringLiteral("<img src='report-2d.png'/><br>"));
    writer.EndSection();
}

void CProjectReport::WriteSummary(CReportWriter& writer)
{
    writer.BeginSection(kSectionSummary, true);
    Text(writer, 113, m_document.GetPathName());
    Text(writer, 100, FormatLongDate(m_now.date(), m_locale));
    Text(writer, 165, FormatTimeOfDay(m_now.time(), m_locale));
    const IProgramInstallation& app = m_document.Services().Installation();
    const TComponentPaths paths = app.GetComponentPaths();
    Text(writer, 328, FormatVersion(app.GetProgramVersion()));
    Text(writer, 329, VersionText(paths.quandrel));
    Text(writer, 330, VersionText(paths.solver));
    // Without document properties the whole group is left out, not written with empty texts.
    if (const CDocProperties* notes = m_document.GetDocProperties()) {
        writer.BeginGroup(35);
        Text(writer, 166, notes->m_strTitle);
        Text(writer, 159, notes->m_strSubject);
        Text(writer, 80, notes->m_strAuthor);
        Text(writer, 97, notes->m_strCompany);
        Text(writer, 96, notes->m_strComments);
        writer.EndGroup();
    }
    writer.EndSection();
}

// The statistics are gathered three times: over everything, over the enclosure and over the
// interior. If the model data or the package is missing, the section is still written, from the
// structures' initial values.
void CProjectReport::WriteModelStatistics(CReportWriter& writer)
{
    CPackageObj* package = m_document.GetPackage();
    CPreprocModelData* data = m_document.GetModelData().AsPreprocModelData();
    TModelStatistics whole;
    TModelStatistics enclosure;
    TModelStatistics interior;
    if (data && package) {
        data->CollectStatistics(whole, nullptr);
        data->CollectStatistics(enclosure, package->GetEnclosure());
        data->CollectStatistics(interior, package->GetInterior());
    }
    writer.BeginSection(kSectionStatistics, false);
    writer.BeginProperty(196);
    writer.WriteInt(interior.objectCount);
    writer.BeginGroup(41);
    // Property 197 adds the enclosure to the interior, 178 gives the interior alone: 120 W inside
    // and 30 W on the sides print as 150 and 120.
    Double(writer, 197, interior.totalPower + enclosure.totalPower);
    Double(writer, 178, interior.totalPower);
    writer.EndGroup();
    writer.BeginProperty(199);
    writer.WriteInt(whole.poweredCount);
    writer.WriteRaw(QStringLiteral("\n<!--BEGIN QUANDREL MODEL STATISTICS-->\n"));
    writer.WriteRaw(QStringLiteral("\n<!--END QUANDREL MODEL STATISTICS-->\n"));
    writer.EndSection();
}

void CProjectReport::WriteRoom(CReportWriter& writer)
{
    CGroupObj* root = m_document.GetPackageRoot();
    writer.BeginSection(kSectionRoom, true);
    if (root) {
        writer.BeginProperty(144);
        writer.WriteVector(root->GetSize());
    }
    if (const auto* room = dynamic_cast<const CRoomSettings*>(m_document.GetRoomSettings())) {
        // Floor and ceiling share the property ids 243 and 286; the enclosing group, 16 or 17,
        // tells them apart.
        if (room->HasRaisedFloor) {
            writer.BeginGroup(16);
            Double(writer, 243, room->RaisedFloorHeight);
            Double(writer, 285, room->TileSize);
            Double(writer, 286, room->FloorLeakage);
            writer.EndGroup();
        }
        if (room->HasDropCeiling) {
            writer.BeginGroup(17);
            Double(writer, 243, room->DropCeilingHeight);
            Double(writer, 286, room->CeilingLeakage);
            writer.EndGroup();
        }
    }
    for (int32_t i = 0; i < 6; ++i)
        WriteSide(writer, i);
    writer.EndSection();
}

// A missing package or enclosure, an index past its children or a child that is no side writes
// nothing, so WriteRoom can ask for all six without checks.
void CProjectReport::WriteSide(CReportWriter& writer, int32_t index)
{
    CPackageObj* package = m_document.GetPackage();
    CEnclosureObj* enclosure = package ? package->GetEnclosure() : nullptr;
    CNodeObj* child = enclosure && index < enclosure->GetChildCount() ? enclosure->GetChildAt(index) : nullptr;
    CESideObj* side = child ? child->AsESideObj() : nullptr;
    if (!side)
        return;
    CNodeObj* root = m_document.GetPackageRoot();
    NodeFrame frame;
    GetNodeFrameInAncestor(frame, side, root);
    const QString path = GetNodePath(side, root, true);
    // Child 0 is passed over in both listings below, so the remaining children number one less
    // than the total.
    const int32_t others = side->GetChildCount() - 1;
    CCompObj* boundary = side->GetBoundaryComponent();
    // A side that is not selected, or has no boundary, gets no record, yet its further children
    // are still offered to the report.
    if (!IsSelected(*side, m_document) || !boundary) {
        WriteChildNodesReport(writer, side, 1, others, frame, path, m_document);
        return;
    }
    const int32_t kind = side->GetBoundaryKind();
    // The markers carry the path of the boundary component, not that of the side.
    const QString marker = MarkerPath(boundary, m_document);
    Marker(writer, kObjectBegin, marker);
    writer.BeginGroup(kSideGroups[index]);
    writer.BeginProperty(173);
    writer.WriteEnum(kind);
    // The lookup is by the current boundary kind, so only that kind's settings are reported; if
    // none are stored, the kind alone appears.
    if (CModelProps* props = side->FindStoredProps(kind))
        props->WriteReport({&writer, &frame, boundary, &m_document});
    ResultsMarkers(writer, marker);
    // Unlike in WriteNodeReport, these children are written inside the still open group of the
    // side.
    WriteChildNodesReport(writer, side, 1, others, frame, path, m_document);
    writer.EndGroup();
    Marker(writer, kObjectEnd, marker);
}

void CProjectReport::WriteInterior(CReportWriter& writer)
{
    CPackageObj* package = m_document.GetPackage();
    CGroupObj* interior = package ? package->GetInterior() : nullptr;
    writer.BeginSection(kSectionInterior, true);
    CPreprocModelData* data = m_document.GetModelData().AsPreprocModelData();
    TModelStatistics statistics;
    if (data && interior)
        data->CollectStatistics(statistics, interior);
    // The interior node gets no record of its own; its total power stands at the head of the
    // section and its children follow.
    Double(writer, 178, statistics.totalPower);
    if (interior) {
        CNodeObj* root = m_document.GetPackageRoot();
        NodeFrame frame;
        GetNodeFrameInAncestor(frame, interior, root);
        WriteChildNodesReport(writer, interior, 0, interior->GetChildCount(), frame, GetNodePath(interior, root, true),
                              m_document);
    }
    writer.EndSection();
}

void CProjectReport::WriteSolverSettings(CReportWriter& writer)
{
    const CSolverSettings* s = m_document.GetSolverSettings();
    writer.BeginSection(kSectionSolverSettings, false);
    // The section is begun before this test, so a document without solver settings shows an empty
    // section.
    if (!s) {
        writer.EndSection();
        return;
    }
    writer.BeginProperty(161);
    writer.WriteEnum(s->m_nRunKind);
    // Both branches open a group, 38 for a transient run and 37 for a steady one, and share the
    // EndGroup after them.
    if (s->IsTransient()) {
        writer.BeginGroup(38);
        Double(writer, 181, s->m_dTimeInterval);
        ReportDependentProp(s->m_timeStep, writer, 182, 353, false, 0.0);
    } else {
        writer.BeginGroup(37);
        Double(writer, 179, s->m_nMaxIterations);
        Double(writer, 180, s->m_dConvergencePrecision);
    }
    writer.EndGroup();
    writer.BeginGroup(39);
    // The method decides which entries follow. The fan underrelaxation appears in both cases,
    // under id 184 or 187.
    const int32_t method = s->m_bProjection ? 1 : 0;
    writer.BeginProperty(183);
    writer.WriteEnum(method);
    if (method == 0) {
        Double(writer, 184, s->m_dFanUnderrelaxation);
        Double(writer, 185, s->m_dBMultiplier);
        Double(writer, 186, s->m_dVelocityScale);
    } else {
        Double(writer, 187, s->m_dFanUnderrelaxation);
        Double(writer, 207, s->m_dHeatSourceUnderrelaxation);
    }
    writer.BeginProperty(206);
    writer.WriteEnum(s->m_b64Bit ? 1 : 0);
    // Group 44 is nested in group 39, hence the two EndGroup calls in a row.
    writer.BeginGroup(44);
    Double(writer, 208, s->m_dGridZoneRatio);
    writer.EndGroup();
    writer.EndGroup();
    writer.BeginGroup(40);
    writer.BeginProperty(191);
    writer.WriteBool(s->m_bLocalTimeStepping != 0);
    // The value -1 stands for an automatic Courant number, so it is reported as a yes or no and
    // the number is printed only when it was set.
    const bool automatic = s->m_dCourantNumber == -1.0;
    writer.BeginProperty(192);
    writer.WriteBool(automatic);
    if (!automatic)
        Double(writer, 193, s->m_dCourantNumber);
    writer.BeginProperty(209);
    writer.WriteEnum(s->m_nConvectionMode);
    writer.EndGroup();
    writer.BeginGroup(43);
    writer.BeginProperty(202);
    writer.WriteBool(s->m_bSaveFields != 0);
    if (s->m_bSaveFields) {
        Text(writer, 203, s->GetFieldsOutputPath());
        writer.BeginProperty(204);
        writer.WriteInt(s->m_nSaveFrequency);
    }
    writer.EndGroup();
    writer.EndSection();
}

void CProjectReport::WriteGrid(CReportWriter& writer)
{
    writer.BeginSection(kSectionGrid, false);
    if (auto* pipeline = dynamic_cast<CGridAndElements*>(&m_document.GetGridPipeline())) {
        // The grid is requested before the tree is read from the same pipeline; the returned grid
        // itself is not used.
        pipeline->GetSolverGrid(true);
        // The root of the tree is skipped, so the section starts with its sub-zones.
        WriteGridReport(pipeline->GetGridTree(), writer, true, m_document);
    }
    writer.EndSection();
}

bool CProjectReportServices::WriteProjectReport(CFernixDoc& doc, const QString& path, int32_t format)
{
    // The pictures are attempted only after the page has been written. An empty picture slot, or
    // whatever the picture writer does, does not change the result.
    if (!CProjectReport(doc).Write(path, format))
        return false;
    // The HTML page shows the model's two pictures, which are written beside it.
    if (format == CReportFileSettings::kFormatHtml)
        if (IReportPictures* pictures = TReportPicturesSlot::Get())
            pictures->WriteReportPictures(doc, QFileInfo(path).absolutePath());
    return true;
}
