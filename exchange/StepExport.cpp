/*
 * Walks the model's object records and hands each solid to the conversion library as a shape
 * index, a name, a colour, sixteen numbers and an axis. ExportStep settles the length unit,
 * brackets the run between the library's begin and end calls, and sends the objects under
 * parametric ancestors last, one block per ancestor. ExportStepObject fills the numbers, whose
 * layout depends on the shape, and checks them before it calls the library, so a refused record
 * adds no object to the file. Refused records are reported and the export goes on.
 */
#include "exchange/StepExport.h"

#include "document/FernixDoc.h"
#include "document/NodeRoles.h"
#include "document/PreprocModelData.h"
#include "exchange/ConversionLibrary.h"
#include "exchange/ExportRecords.h"
#include "exchange/StlExport.h"
#include "foundation/AppFacade.h"
#include "foundation/UnitsTable.h"
#include "model/kinds/ModelProps.h"
#include "model/kinds/ObjKinds.h"
#include "model/kinds/PropHandles.h"
#include "model/looks/VisualProps.h"
#include "model/shapes/CompGeom.h"
#include "model/shapes/CompObj.h"
#include "model/shapes/GeomFlat.h"
#include "model/tree/GroupObj.h"
#include "model/tree/NodeObj.h"
#include "model/tree/NodeTree.h"

#include <array>
#include <cmath>
#include <map>
#include <vector>

namespace {

using TStepValues = std::array<double, 16>;

// Turns metres into the export unit: at 0.001 metres per unit, 0.5 m becomes 500.
class CStepValues
{
public:
    explicit CStepValues(double metresPerUnit) : m_metresPerUnit(metresPerUnit) {}

    double Length(double metres) const { return metres / m_metresPerUnit; }
    void Put(TStepValues& v, int at, const TPoint3d& p) const
    {
        for (int axis = 0; axis < 3; ++axis)
            v[static_cast<size_t>(at + axis)] = Length(p[axis]);
    }
    TStepValues Box(const TBox3d& box) const
    {
        // Minimum corner in slots 0 to 2, maximum in 3 to 5, the rest 0.
        TStepValues v{};
        Put(v, 0, box.GetMin());
        Put(v, 3, box.GetMax());
        return v;
    }

private:
    double m_metresPerUnit;
};

bool IsFinite(const TStepValues& v)
{
    for (double d : v)
        if (!std::isfinite(d))
            return false;
    return true;
}

// The boxes a rectangle, disk or box is passed as: the record's own, a zero extent given the
// kind's thickness (or a sheet's) so that each is a solid.
std::vector<TBox3d> FlatBoxes(const CPreprocObj& record)
{
    double thickness = 0;
    const bool flat = record.m_nShape == kShapeRect || record.m_nShape == kShapeDisk;
    const double grow = flat && GetRecordThickness(record, thickness) && thickness > 0 ? thickness : kStepSheetThickness;
    TBox3d box = record.m_box;
    // The box grows from its minimum upwards: a plate at 0.1 with thickness 0.002 ends at 0.102. A
    // NaN bound fails the comparison, stays as it is and is caught later by IsFinite.
    for (int axis = 0; axis < 3; ++axis)
        if (box.Max(axis) <= box.Min(axis))
            box.Max(axis) = box.Min(axis) + grow;
    return {box};
}

// The length unit of the index, the current one for an index outside the table; null without a
// table or when its factor cannot convert.
const CUnitsUnit* LengthUnit(const CUnitsTable* units, int32_t unit)
{
    const CUnitsQuantity* lengths = units ? units->GetQuantity(CUnitsTable::qLength) : nullptr;
    if (!lengths)
        return nullptr;
    const CUnitsUnit* chosen = unit >= 0 && unit < lengths->GetUnitCount() ? lengths->GetUnit(unit)
                                                                           : lengths->GetCurrentUnit();
    // Lengths are divided by the factor, so zero, a negative or a non-finite value counts as no
    // unit, and ExportStep falls back to metres.
    return chosen && std::isfinite(chosen->m_factor) && chosen->m_factor > 0 ? chosen : nullptr;
}

QString NodeName(const CNodeObj* node, const CNodeObj* root)
{
    // The path rather than the bare name keeps objects of the same name in different groups apart.
    QString path = GetNodePathSep(node, root, QLatin1Char('-'));
    if (path.startsWith(QLatin1Char('-')))
        path.remove(0, 1);
    return path;
}

} // namespace

uint32_t GetStepObjectColour(const CPreprocObj& record, const IColorLookupTable& colours)
{
    const CCompObj* comp = record.m_pComp;
    // The flag alone is not enough: without visual properties the kind's colour is used.
    if (comp && (comp->GetFlags() & kNodeCustomLook) && comp->GetVisualProps())
        return comp->GetVisualProps()->GetColor();
    return colours.GetColor(GetKindTypeId(record.m_nKind));
}

bool ExportStepObject(const CPreprocObj& record, double metresPerUnit, const CNodeObj* root,
                      const TStepObjectEntries& entries, int32_t inBlock, const IColorLookupTable& colours)
{
    const CCompObj* comp = record.m_pComp;
    // Having nothing to pass on is no failure: true keeps the record off the caller's problem
    // list.
    if (!comp || !comp->GetShape() || record.m_nShape == kShapeBoxOrEmpty)
        return true;
    const QByteArray name = NodeName(comp, root).toUtf8();
    const uint32_t colour = GetStepObjectColour(record, colours);
    const CStepValues convert(metresPerUnit);
    const NodeFrame& frame = record.m_frame;
    const int32_t shape = record.m_nShape;

    if (shape == kShapeRect || shape == kShapeDisk || shape == kShapeBox) {
        std::vector<TStepValues> boxes;
        // Each box is converted and checked before the first library call, so that false means
        // nothing was passed.
        for (const TBox3d& box : FlatBoxes(record)) {
            boxes.push_back(convert.Box(box));
            if (!IsFinite(boxes.back()))
                return false;
        }
        const int32_t axis = frame.GetLocalAxis(2);
        if (boxes.size() == 1) {
            entries.processObject(0, inBlock, shape, name.constData(), colour, boxes[0].data(), axis);
            return true;
        }
        entries.partBegin();
        for (const TStepValues& box : boxes)
            entries.processObject(1, 0, shape, name.constData(), colour, box.data(), axis);
        entries.partEnd(inBlock, name.constData(), colour);
        return true;
    }

    // Points take three slots each, from slot 0; slot 15 is kept for a single extra length. Slots
    // a shape does not use stay 0.
    TStepValues v{};
    int32_t axis = frame.GetLocalAxis(2);
    switch (shape) {
    case kShapeBaffle: {
        const auto* baffle = dynamic_cast<const CGeom_Baffle*>(comp->GetShape());
        if (!baffle)
            return true;
        TPoint3d corners[4];
        baffle->GetCorners(frame, corners);
        for (int i = 0; i < 4; ++i)
            convert.Put(v, 3 * i, corners[i]);
        double thickness = 0;
        // Half the thickness, or 0 when the record has none. The axis passed is local axis 1 here,
        // not 2.
        v[15] = GetRecordThickness(record, thickness) ? convert.Length(thickness / 2) : 0.0;
        axis = frame.GetLocalAxis(1);
        break;
    }
    case kShapePrism: {
        // The triangle is made of points 0, 2 and 4, or of 1, 3 and 5 when local axis 0 is
        // mirrored. The choice matters because slot 15 takes the box size along that axis, which
        // carries no direction.
        const bool mirrored = MirrorsLocalAxis(frame, 0);
        for (int i = 0; i < 3; ++i)
            convert.Put(v, 3 * i, GetRecordShapePoint(record, 2 * i + (mirrored ? 1 : 0)));
        axis = frame.GetLocalAxis(0);
        v[15] = axis >= 0 ? convert.Length(record.m_box.Size(axis)) : 0.0;
        break;
    }
    case kShapeTetrahedron:
    case kShapePyramid:
        // Four points end at slot 11, five at slot 14.
        for (int i = 0; i < (shape == kShapeTetrahedron ? 4 : 5); ++i)
            convert.Put(v, 3 * i, GetRecordShapePoint(record, i));
        axis = 0;
        break;
    case kShapeIBlock: {
        const auto* block = dynamic_cast<const CGeom_IBlock*>(comp->GetShape());
        if (!block)
            return true;
        TPoint3d corners[4];
        block->GetCorners(frame, corners);
        for (int i = 0; i < 4; ++i)
            convert.Put(v, 3 * i, corners[i]);
        // The sign carries the direction, so mirroring local axis 2 flips it.
        v[15] = convert.Length(MirrorsLocalAxis(frame, 2) ? -block->GetIncline() : block->GetIncline());
        break;
    }
    default: // cylinders, caps, points and arbitrary shapes: the box, made into the shape by the library
        v = convert.Box(record.m_box);
        // A cap's dome rises along its own z, which its box alone does not tell.
        if (shape == kShapeCap && MirrorsLocalAxis(frame, 2))
            v[6] = -1;
        break;
    }
    if (!IsFinite(v))
        return false;
    entries.processObject(0, inBlock, shape, name.constData(), colour, v.data(), axis);
    return true;
}

bool ExportStep(const CPreprocModelData& model, const QString& path, int32_t unit, const QString& author,
                const QString& company, QStringList& problems, const CConversionLibrary& library)
{
    // Tested before the first call, so that a library lacking an entry is never left with a begun
    // export.
    if (!library.HasStepExportEntries())
        return false;
    using namespace LutrixEntry;
    const auto begin = library.Entry<TExportLutrixBeginEntry>(kExportBegin);
    const auto end = library.Entry<TExportLutrixEndEntry>(kExportEnd);
    const auto paramBegin = library.Entry<TExportLutrixParamBeginEntry>(kExportParamBegin);
    const auto paramEnd = library.Entry<TExportLutrixParamEndEntry>(kExportParamEnd);
    const TStepObjectEntries entries{library.Entry<TExportLutrixProcessObjectEntry>(kExportProcessObject),
                                     library.Entry<TExportLutrixPartBeginEntry>(kExportPartBegin),
                                     library.Entry<TExportLutrixPartEndEntry>(kExportPartEnd)};
    const CNodeObj* root = model.GetRoot();
    const QString title = model.GetDocument().GetTitle();
    const TModelServices& services = model.GetDocument().Services();

    begin(title.toUtf8().constData());
    // The file says which unit its numbers are in; a library that cannot be told writes
    // millimetres, so the numbers are given in millimetres (else metres would read as them).
    double metresPerUnit = 0.001;
    if (const auto unitEntry = library.Entry<TExportLutrixUnitEntry>(kExportUnit)) {
        const CUnitsUnit* chosen = LengthUnit(services.Units().GetUnitsTable(), unit);
        // Name and factor must agree, as the name tells a reader how to take the numbers; without
        // a usable unit both fall back to metres.
        metresPerUnit = chosen ? chosen->m_factor : 1.0;
        unitEntry(chosen ? chosen->m_name.toUtf8().constData() : "m", metresPerUnit);
    }

    // Used for single objects and for those in blocks. It captures metresPerUnit by reference and
    // so relies on the unit being settled above.
    const auto exportRecord = [&](const CPreprocObj& record, int32_t inBlock) {
        if (!IsStlExportable(record) || !ExportStepObject(record, metresPerUnit, root, entries, inBlock, services.Colors())) {
            problems << QStringLiteral("%1: its placement or size is not a number")
                            .arg(record.m_pComp ? record.m_pComp->GetName() : QString());
            return false;
        }
        return true;
    };
    // Records of one parametric object need not be neighbours in the model, so they are gathered
    // before any block is opened. The vector keeps the order of first appearance; the map is
    // sorted by pointer and just finds the index, so addresses do not decide the order in the
    // file.
    std::vector<std::pair<const CGroupObj*, std::vector<const CPreprocObj*>>> parametric;
    std::map<const CGroupObj*, size_t> noted;
    for (const auto& record : model.GetObjectRecords()) {
        if (!record->m_pComp)
            continue;
        if (const CGroupObj* ancestor = FindParametricAncestor(record->m_pComp)) {
            // The index stored is the one the new entry is about to get, so this has to come
            // before the push_back.
            const auto [it, added] = noted.try_emplace(ancestor, parametric.size());
            if (added)
                parametric.push_back({ancestor, {}});
            parametric[it->second].second.push_back(record.Get());
            continue;
        }
        exportRecord(*record, 0);
    }
    for (const auto& [node, records] : parametric) {
        paramBegin();
        // The block takes the colour of the first record that is not refused. If all are refused,
        // it is still closed, with the colour for new components.
        uint32_t colour = services.Colors().GetColor(kColorNewComponents);
        bool coloured = false;
        for (const CPreprocObj* record : records)
            if (exportRecord(*record, 1) && !coloured) {
                colour = GetStepObjectColour(*record, services.Colors());
                coloured = true;
            }
        paramEnd(NodeName(node, root).toUtf8().constData(), colour);
    }
    const QString origin = title + services.Installation().GetDocExtension();
    // The library returns 0 for success. Refused records do not make the result false, so a caller
    // has to look at problems as well.
    return end(path.toUtf8().constData(), author.toUtf8().constData(), company.toUtf8().constData(),
               origin.toUtf8().constData()) == 0;
}
