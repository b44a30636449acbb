/*
 * Imports a DXF drawing as one group of components, each filling the bounding box of one record
 * from the reader. ImportDxfModel reads the drawing, skips empty records, gives each of the others
 * a shape, a frame, a size and properties of the chosen kind, and only then adds the finished
 * group to the document. CDxfKindChoice supplies the prototypes that the properties are cloned
 * from. The remaining functions build the message for each outcome from the notes the reader
 * leaves behind, so those notes are needed on failure too.
 */
#include "exchange/DxfModelImport.h"

#include "document/FernixDoc.h"
#include "exchange/DxfReader.h"
#include "exchange/ImportNames.h"
#include "foundation/AppFacade.h"
#include "foundation/Paths.h"
#include "model/kinds/ModelProps.h"
#include "model/kinds/ObjKinds.h"
#include "model/shapes/CompObj.h"
#include "model/tree/GroupObj.h"
#include "platform/Prompt.h"
#include "platform/StringTable.h"
#include "platform/StringIds.h"

#include <QtCore/QStringList>

#include <algorithm>
#include <set>
#include <string>

namespace {

// Shape indexes for CreateCompObjFromProps: a record flat along an axis becomes a rectangle, any
// other a box.
constexpr int32_t kShapeRectIndex = 0;
constexpr int32_t kShapeBoxIndex = 1;

// The message's %s and %d marks filled in order, in one pass.
QString Filled(const QString& text, const QStringList& values)
{
    // Inserted values are not scanned again, so a file named "a%d.dxf" does not use up the next
    // value. Marks left over when the values run out stay in the text as they are.
    QString out;
    qsizetype next = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('%') && i + 1 < text.size() &&
            (text[i + 1] == QLatin1Char('s') || text[i + 1] == QLatin1Char('d')) && next < values.size()) {
            out += values[next++];
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

// The newest version this reader knows (R2018); a later one may hold what it cannot take.
constexpr char kNewestDxfVersion[] = "AC1032";

// A refused drawing says why; a drawing newer than the reader knows is also told the way in.
void ShowReadFailure(const TDxfReadFailure& failure, const TDxfDrawingNotes& notes)
{
    // The reader's own box comes first, with no caption, as it always has.
    if (!failure.notice.isEmpty())
        GetPrompt().ShowMessageBox({failure.notice, QString(), MB_OK, 0});
    QString text = LoadString(IDP_UNSUPPORTED_DXF_FORMAT);
    if (!failure.where.isEmpty())
        text += QLatin1Char('\n') + failure.where;
    const std::string& version = notes.text.GetVersion();
    // Compared as text, which orders these codes properly because they share one length and
    // prefix: "AC1035" sorts after "AC1032". An empty version sorts before it and adds nothing.
    if (version > kNewestDxfVersion)
        text += QLatin1Char('\n') +
                Filled(LoadString(IDS_DXF_LATER_VERSION), {QString::fromLatin1(version.c_str())});
    AfxMessageBox(text, MB_OK, IDP_UNSUPPORTED_DXF_FORMAT);
}

QString JoinedNames(const std::set<std::string>& names, const TDxfTextCodec& text)
{
    QStringList quoted;
    for (const std::string& name : names)
        quoted << QLatin1Char('"') + text.Decode(name) + QLatin1Char('"');
    return quoted.join(QStringLiteral(", "));
}

// "LINE 12, ARC 1".
QString CountsText(const TDxfDrawingNotes::TCounts& counts)
{
    QStringList texts;
    for (const auto& [keyword, count] : counts)
        texts << QStringLiteral("%1 %2").arg(QString::fromLatin1(keyword.c_str())).arg(count);
    return texts.join(QStringLiteral(", "));
}

// The entities that make boxes but were left out, by kind, a sentence for each reason.
QStringList LeftOutEntities(int32_t method, const TDxfDrawingNotes& notes)
{
    QStringList why;
    if (!notes.withoutPoint.empty())
        why << Filled(LoadString(IDS_DXF_WITHOUT_POINT), {CountsText(notes.withoutPoint)});
    // Layers matter only when the import is not by entity. A drawing without any layer table is
    // left out here, as ShowNoComponent has its own sentence for that.
    if (method != kDxfByEntity && notes.hasLayerTable && !notes.onLayersWithoutRecord.empty())
        why << Filled(LoadString(IDS_DXF_LAYERS_NOT_IN_TABLE),
                      {CountsText(notes.onLayersWithoutRecord), JoinedNames(notes.layersWithoutRecord, notes.text)});
    if (method == kDxfByEntity && !notes.withoutExtent.empty())
        why << Filled(LoadString(IDS_DXF_WITHOUT_EXTENT), {CountsText(notes.withoutExtent)});
    if (notes.paperSpaceEntities > 0)
        why << Filled(LoadString(IDS_DXF_PAPER_SPACE), {QString::number(notes.paperSpaceEntities)});
    return why;
}

// Why nothing came of a drawing that was read: what it holds and what left it out.
void ShowNoComponent(const QString& path, int32_t method, const TDxfDrawingNotes& notes)
{
    QStringList why;
    if (notes.entities.empty()) {
        why << LoadString(IDS_DXF_NO_ENTITIES);
        // LeftOutEntities is not called on this branch, so the paper space sentence is added here.
        if (notes.paperSpaceEntities > 0)
            why << Filled(LoadString(IDS_DXF_PAPER_SPACE), {QString::number(notes.paperSpaceEntities)});
    } else {
        why << Filled(LoadString(IDS_DXF_FOUND_ENTITIES), {CountsText(notes.entities)});
        const int boxEntities = static_cast<int>(notes.entities.count("LINE") + notes.entities.count("POLYLINE") +
                                                 notes.entities.count("LWPOLYLINE") + notes.entities.count("3DFACE") +
                                                 notes.entities.count("SOLID") + notes.entities.count("CIRCLE") +
                                                 notes.entities.count("ARC"));
        // Only zero matters: the sum tells whether any of these keywords occurs, not how many
        // entities there are.
        if (boxEntities == 0)
            why << LoadString(IDS_DXF_NO_BOX_ENTITY);
        if (method != kDxfByEntity && !notes.hasLayerTable)
            why << LoadString(IDS_DXF_NO_LAYER_TABLE);
        why << LeftOutEntities(method, notes);
    }
    AfxMessageBox(Filled(LoadString(IDP_DXF_NO_COMPONENT), {path.mid(FindFileNamePart(path)), why.join(QLatin1Char(' '))}),
                  MB_OK | MB_ICONINFORMATION, IDP_DXF_NO_COMPONENT);
}

QString PointText(const TPoint3d& p)
{
    return QStringLiteral("%1, %2, %3").arg(p.x, 0, 'g', 6).arg(p.y, 0, 'g', 6).arg(p.z, 0, 'g', 6);
}

// The unit the lengths were taken in.
QString UnitsText(const TDxfDrawingNotes& notes)
{
    // A drawing that names no unit and one that states 0 are reported alike; a code without a name
    // is shown as its number.
    if (!notes.units || *notes.units == 0)
        return LoadString(IDS_DXF_UNITS_NONE);
    const QString name = DxfUnitName(*notes.units);
    if (name.isEmpty())
        return Filled(LoadString(IDS_DXF_UNITS_UNKNOWN), {QString::number(*notes.units)});
    return Filled(LoadString(IDS_DXF_UNITS_NAMED), {name});
}

// The drawing goes in as it is drawn: the message says where that is in the room, in which unit
// it was read, how to turn it and what was left out.
void ShowWhereItLanded(const CFernixDoc& doc, const QString& path, int32_t method, const CGroupObj& group,
                       const std::vector<TDxfImportRecord>& records, const TDxfDrawingNotes& notes)
{
    TDxfBox extent;
    for (const TDxfImportRecord& record : records)
        if (!IsEmptyImportRecord(record))
            extent.Include(record.box);
    const QString where = LoadString(doc.GetTreeKind(&group) == kTreePackage ? IDS_DXF_IN_ROOM : IDS_DXF_IN_PROJECT_OBJECTS);
    const int32_t count = group.GetChildCount();
    const QString components = count == 1 ? QStringLiteral("1 component") : QStringLiteral("%1 components").arg(count);
    QString text = Filled(LoadString(IDP_DXF_IMPORTED), {path.mid(FindFileNamePart(path)), components, group.GetName(),
                                                         where, PointText(extent.lo), PointText(extent.hi),
                                                         UnitsText(notes)});
    const QStringList leftOut = LeftOutEntities(method, notes);
    if (!leftOut.isEmpty())
        text += QStringLiteral("\n\n") + leftOut.join(QLatin1Char(' '));
    AfxMessageBox(text, MB_OK | MB_ICONINFORMATION, IDP_DXF_IMPORTED);
}

} // namespace

// The range test has to come first, since the kind is used for the lookups after it. A class other
// than the planar one is treated as volumetric.
bool IsKindInDxfClass(int32_t kindClass, int32_t kind)
{
    if (kind < 0 || kind >= kKindCount || !IsKindFreeStanding(kind))
        return false;
    return kindClass == kDxfPlanarClass ? IsKindPlanar(kind) : IsKindVolumetric(kind);
}

CDxfKindChoice::CDxfKindChoice() : m_chosen{kKindPLT, kKindSBL}
{
    // Each prototype is stored at the index equal to its kind, which is what GetPrototype relies
    // on.
    for (int32_t kind = 0; kind < static_cast<int32_t>(m_prototypes.size()); ++kind)
        m_prototypes[static_cast<size_t>(kind)] = fx::RefPtr<CModelProps>(CreateModelProps(kind));
}

CDxfKindChoice::~CDxfKindChoice() = default;

// The pointer is borrowed from the list. A kind outside it gives null, which ImportDxfModel passes
// on as missing properties.
CModelProps* CDxfKindChoice::GetPrototype(int32_t kind) const
{
    if (kind < 0 || kind >= static_cast<int32_t>(m_prototypes.size()))
        return nullptr;
    return m_prototypes[static_cast<size_t>(kind)].Get();
}

// Does nothing here, so the import carries on with the kinds already chosen.
void CDxfKindChoice::AskKind(int32_t, CCompObj&) {}

// Returns true only when the group is in the document. The group is built apart from the document,
// so a return before AddImported leaves the document as it was.
bool ImportDxfModel(CFernixDoc& doc, const QString& path, int32_t method, CDxfKindChoice& kinds)
{
    std::vector<TDxfImportRecord> records;
    TDxfReadFailure failure;
    TDxfDrawingNotes notes;
    if (!ReadDxfDrawing(path, method, records, failure, &notes)) {
        ShowReadFailure(failure, notes);
        return false;
    }
    if (std::all_of(records.begin(), records.end(), IsEmptyImportRecord)) {
        ShowNoComponent(path, method, notes);
        return false;
    }
    const fx::RefPtr<CGroupObj> group = fx::MakeRef<CGroupObj>();
    group->SetName(MakeValidNodeName(path.mid(FindFileNamePart(path))));
    int number = 1;
    for (const TDxfImportRecord& record : records) {
        if (IsEmptyImportRecord(record))
            continue;
        std::string name = record.name;
        // Entity records are numbered in file order of the records, from 1; empty ones were
        // skipped above and use up no number.
        if (method == kDxfByEntity)
            name += std::to_string(number++);
        const TPoint3d size = record.box.GetSize();
        // A record without extent along y and z, say of size (5, 0, 0), ends with flat = 2 and
        // becomes a rectangle 5 by 0.
        int flat = -1; // a later flat axis wins
        for (int k = 0; k < 3; ++k)
            if (size[k] <= 0)
                flat = k;
        const int32_t kindClass = flat < 0 ? kDxfVolumetricClass : kDxfPlanarClass;
        // Clones the prototype at each call, so components never share properties. It looks the
        // chosen kind up anew, which lets the call after AskKind pick up a changed choice.
        const auto chosenProps = [&] {
            CModelProps* prototype = kinds.GetPrototype(kinds.GetChosenKind(kindClass));
            return fx::RefPtr<CModelProps>(prototype ? prototype->Clone() : nullptr);
        };
        const fx::RefPtr<CCompObj> component =
            CreateCompObjFromProps(chosenProps().Get(), flat < 0 ? kShapeBoxIndex : kShapeRectIndex, false);
        if (!component)
            continue;
        component->SetName(MakeValidNodeName(notes.text.Decode(name).trimmed()));
        NodeFrame& frame = component->GetFrame();
        frame.SetIdentity();
        frame.translation = record.box.lo;
        // A rectangle has its thickness along its local z, so one flat along x or y has to be
        // turned; one flat along z already lies right.
        if (flat == 0) {
            frame.RotateQuarterTurns(1, 1);
            frame.RotateQuarterTurns(2, 1);
        } else if (flat == 1) {
            frame.RotateQuarterTurns(0, 3);
            frame.RotateQuarterTurns(2, 3);
        }
        // The box size is measured along the drawing's axes, so it is converted only after the
        // frame has been turned. The z size of a rectangle is set to exactly 0.
        const TPoint3d local = flat < 0 ? size : frame.map.MapToLocal(size);
        component->SetSize(local.x, local.y, flat < 0 ? local.z : 0.0);
        if (!kinds.IsAssumedForAll())
            kinds.AskKind(kindClass, *component);
        component->SetProps(chosenProps().Get());
        group->AddChild(component);
    }
    // Reached when there were records to import but no component could be created from them.
    if (group->GetChildCount() == 0) {
        ShowNoComponent(path, method, notes);
        return false;
    }
    // The group has to be in the tree before the closing message, which asks the document where it
    // landed.
    if (!doc.AddImported(group.Get()))
        return false;
    ShowWhereItLanded(doc, path, method, *group, records, notes);
    return true;
}
