/*
 * Writes a document's elements file: a header, then the counts and records of each grid block,
 * then the monitor probes and the properties of imported objects. WriteElementsFile does this
 * inside a safe save and then runs the geometry preprocessor on the written file. The writer's
 * constructor reads the document's switches and numbers the imported objects; this must come
 * before the blocks, because surface records refer to those numbers. WriteBlock sets m_context, on
 * which Shift and the element record writers rely. The counts at the head of a block have to agree
 * with the records after it.
 */
#include "solver/ElementsFile.h"

#include "solver/ElementRecords.h"
#include "solver/GeometryPreprocessor.h"
#include "solver/GridFile.h"
#include "solver/ObjectNumbers.h"
#include "solver/SolverLines.h"
#include "solver/SolverTables.h"
#include "solver/TaskFile.h"
#include "solver/ZelExport.h"

#include "document/FernixDoc.h"
#include "document/GlobalSettings.h"
#include "document/GridPipeline.h"
#include "document/PreprocModelData.h"
#include "grid/ApproxContainer.h"
#include "grid/BoundaryPlatePVRContainer.h"
#include "grid/GridGenSettings.h"
#include "grid/GridLayoutServices.h"
#include "grid/RadSurfsContainer.h"
#include "grid/SolvElem.h"
#include "grid/SolvElemsContainer.h"
#include "grid/SolverGrid.h"
#include "model/kinds/ModelProps.h"
#include "model/kinds/ObjKinds.h"
#include "model/kinds/PropHandles.h"
#include "model/kinds/Props_FSR.h"
#include "model/kinds/Props_PLT.h"
#include "model/kinds/Props_PVR.h"
#include "model/services/PropsWriters.h"
#include "model/shapes/CompObj.h"
#include "model/tree/GroupObj.h"
#include "model/tree/NodeTree.h"
#include "platform/SafeSave.h"

#include <QtCore/QFileDevice>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <unordered_map>
#include <unordered_set>

namespace {

// May be null; CollectImportedProps then collects nothing and surfaces get properties id 0.
const IGridLayoutServices* LayoutServices()
{
    return TServiceSlot<IGridLayoutServices>::Get();
}

class CElementsFileWriter
{
public:
    // Holds references to the document and the number map without owning them, so both must
    // outlive the writer.
    CElementsFileWriter(CSolverOutput& output, CFernixDoc& doc, const CObjectNumberMap& numbers)
        : m_lines(output), m_doc(doc), m_numbers(numbers), m_package(doc.GetPackageRoot())
    {
        m_submodel = doc.HasSubmodelBoundary();
        const CGlobalSettings* global = doc.GetGlobalSettings();
        m_tLevel = global ? global->m_dRefTemperature : 0.0;
        // Needs radiation on and model 1. WriteCounts and WriteRadiationSurfaces both test this
        // flag, so the count and the records are dropped together.
        m_radiationSurfaces = global && global->m_bRadiation && global->m_nRadiationModel == 1;
        m_transient = doc.IsTransient();
        CollectImportedProps();
    }

    void Write(CSolvElemsContainer& root)
    {
        m_lines.Raw("# Elements File\n");
        WriteTaskFileHeader(m_doc, m_lines);
        m_lines.Int(29, "VersionNumber");
        TGrowArray<CNodeObj*> probes;
        m_doc.CollectMonitorProbes(probes);
        // The root only holds the blocks: WriteBlocks starts with its children, so the root gets
        // no block of its own.
        WriteBlocks(root);
        WriteProbes(probes);
        WriteArbitraryProps();
    }

private:
    // ---- Helpers --------------------------------------------------------------------------------
    void RecordComment(int32_t number)
    {
        // "#\n#-%03d-------------------------\n#\n", composed without printf: one comes with
        // every record.
        if (number < 0) {
            // The quick path below works out leading zeros only for values from 0 up, so negative
            // numbers are left to printf.
            char text[64];
            std::snprintf(text, sizeof text, "#\n#-%03d-------------------------\n#\n", number);
            m_lines.Raw(text);
            return;
        }
        char text[64] = "#\n#-00";
        // The digits overwrite the zeros they don't need: 7 goes to offset 6 and gives 007, 42
        // goes to offset 5 and gives 042, 123 goes to offset 4 and replaces both. Longer numbers
        // run on from offset 4; ten digits and the tail still fit into 64 characters.
        char* digits = text + (number < 10 ? 6 : number < 100 ? 5 : 4);
        char* end = std::to_chars(digits, text + sizeof text, number).ptr;
        static constexpr std::string_view kTail = "-------------------------\n#\n";
        std::memcpy(end, kTail.data(), kTail.size());
        m_lines.Raw(std::string_view(text, static_cast<size_t>(end - text) + kTail.size()));
    }
    void Number(int32_t value)
    {
        // The longest int32_t takes 11 characters with its sign. One place is held back from
        // to_chars for the line end.
        char text[16];
        char* end = std::to_chars(text, text + sizeof text - 1, value).ptr;
        *end++ = '\n';
        m_lines.Raw(std::string_view(text, static_cast<size_t>(end - text)));
    }
    // Elements ask with skipHidden off; side plates, radiation surfaces and probes ask with it on.
    // One object can therefore appear under different paths.
    QString PathOf(const CNodeObj* node, bool skipHidden) const { return GetNodePath(node, m_package, skipHidden); }
    // Most elements follow another of the same object: its path and number are found once.
    struct TElementObject
    {
        const CNodeObj* node = nullptr;
        // Tells the empty start from a null node already looked up. Without it, a first element
        // with no node would match the default and get an empty path and number 0 without a
        // lookup.
        bool known = false;
        QString path;
        int32_t number = 0;
    };
    // The next call with another node overwrites what the reference shows, so use it only within
    // one element's record.
    const TElementObject& ObjectOf(const CNodeObj* node)
    {
        if (!m_object.known || m_object.node != node)
            m_object = {node, true, PathOf(node, false), m_numbers.Get(node)};
        return m_object;
    }
    // On axis a, plus one in a widened block whose grid has an outer line below.
    int32_t Shift(int axis) const
    {
        // Reads m_context, so WriteBlock must have set it for the current block first.
        return !m_context.plainIndexing && m_context.grid && HasOuterLine(*m_context.grid, axis, 0) ? 1 : 0;
    }

    // ---- Blocks ---------------------------------------------------------------------------------
    void WriteBlocks(CSolvElemsContainer& container)
    {
        // Goes depth first: a block is written before the blocks nested in it.
        for (const auto& child : container.GetChildren()) {
            WriteBlock(*child);
            WriteBlocks(*child);
        }
    }

    void WriteBlock(CSolvElemsContainer& c)
    {
        m_context.doc = &m_doc;
        m_context.grid = c.GetGrid();
        // Block 1 is indexed plainly without asking IsWidenedBlock.
        m_context.plainIndexing = c.GetNumber() == 1 || !IsWidenedBlock(c);
        // The callback holds this, so the writer must stay in place while m_context is in use.
        m_context.propertiesId = [this](const CSolvElem& element) { return ImportedPropsId(element.GetModelNode()); };
        m_lines.SetSubject(QStringLiteral("grid block %1").arg(c.GetNumber()));
        std::vector<CSolvElem*> walls;
        // The count and the set come from the same call. In a submodel the count becomes the
        // number of WALLs and the set decides which boundary elements WriteElements keeps, so the
        // two must not be collected separately.
        const int32_t wallCount = c.CollectNamedWallPatches(walls);
        const std::unordered_set<const CSolvElem*> writtenWalls(walls.begin(), walls.end());
        WriteCounts(c, wallCount);
        WriteElements(c, writtenWalls);
        // Side plates and nested blocks share this counter, which is separate from the element
        // numbers: two plates and one nested block become 1, 2 and 3.
        int32_t second = 1;
        WritePorousPlates(c, second);
        WriteNestedBlocks(c, second);
        WriteRadiationSurfaces(c);
        m_lines.Raw("ENDGB\n");
    }

    void WriteCounts(const CSolvElemsContainer& c, int32_t wallCount)
    {
        const std::vector<int32_t> counts = c.CountElementsByKind();
        // Indexes without a range test, so CountElementsByKind has to return an entry for every
        // kind asked for below.
        auto k = [&](int32_t kind) { return counts[static_cast<size_t>(kind)]; };
        const CBoundaryPlatePVRContainer* plates = c.GetBoundaryPlates();
        const CRadSurfsContainer* surfaces = c.GetRadiationSurfaces();
        m_lines.Raw("BEGINGB\n");
        m_lines.Int(c.GetNumber(), "Number of Grid Block");
        // The side plates go out as PLATE records too and belong in this count: one kKindCTR
        // element, four kKindPLT elements and two side plates give 7.
        m_lines.Int(k(kKindCTR) + k(kKindPLT) + (plates ? plates->GetCount() : 0), "Number of PLATEs");
        m_lines.Int(k(kKindPPR), "Number of PERFs");
        m_lines.Int(m_submodel ? 0 : k(kKindEOP), "Number of OPENs");
        m_lines.Int(m_submodel ? 0 : k(kKindEVT), "Number of VENTs");
        // A submodel drops just the kKindEFN part: with two of those and three kKindFAN elements
        // the count is 3 instead of 5.
        m_lines.Int((m_submodel ? 0 : k(kKindEFN)) + k(kKindFAN), "Number of FANs");
        m_lines.Int(m_submodel ? wallCount : k(kKindEWP), "Number of WALLs");
        m_lines.Int(k(kKindGAU), "Number of HOLEs");
        m_lines.Int(m_submodel ? 0 : k(kKindESW), "Number of SYMMs");
        m_lines.Int(m_submodel ? 0 : k(kKindECY), "Number of CYCLICs");
        m_lines.Int(m_radiationSurfaces && surfaces ? surfaces->GetCount() : 0, "Number of RADSRFs");
        m_lines.Int(k(kKindSBL), "Number of SOLIDs");
        m_lines.Int(k(kKindPVR), "Number of POROUSs");
        m_lines.Int(c.CountTricells(), "Number of TRICELLs");
        m_lines.Int(k(kKindHS2) + k(kKindHS3), "Number of HSRCs");
        m_lines.Int(k(kKindFSR), "Number of FSRs");
        m_lines.Int(k(kKindSMO), "Number of SBDOUTs");
        m_lines.Int(k(kKindRGN), "Number of REGIONs");
        m_lines.Int(k(kKindTEC), "Number of TECs");
        // Counted from the children, while WriteNestedBlocks writes one record for each zone
        // element, so the two lists need the same length.
        m_lines.Int(static_cast<int32_t>(c.GetChildren().size()), "Number of GRDBLK");
        m_lines.Int(c.GetGrid() ? c.GetGrid()->GetBoundaryElementCount() : 0, "Number of BNDELEM");
        // At least 1, even for a block whose largest table has no points.
        m_lines.Int(std::max(1, c.GetMaxTablePoints()), "Max. Table Size");
    }

    void WriteElements(CSolvElemsContainer& c, const std::unordered_set<const CSolvElem*>& writtenWalls)
    {
        int32_t number = 0;
        for (const auto& owned : c.GetElements()) {
            CSolvElem& element = *owned;
            // Counted before the skip, so the number follows the position in the container: when
            // the second element is skipped, the records are 001 and 003.
            ++number;
            // A submodel's room sides belong to the enclosing model; only renamed walls stay.
            if (m_submodel && element.IsBoundaryType() && !writtenWalls.count(&element))
                continue;
            const CNodeObj* node = element.GetModelNode();
            const TElementObject& object = ObjectOf(node);
            const QString& path = object.path;
            m_lines.SetSubject("the element of \"%1\" in grid block %2", path, c.GetNumber());
            RecordComment(number);
            WriteElementKindLine(m_lines, element);
            const CApproxFragmentObj* fragment = element.GetFragment();
            // An element without a fragment writes -1, as the side plates do.
            Number(fragment ? fragment->m_nSerial : -1);
            m_lines.Text(path, "object path");
            Number(object.number);
            WriteElementIndexLines(m_lines, element, m_context);
            // The record of a variable element ends with its index lines.
            if (!element.IsVariable())
                WriteElementProperties(m_lines, element, m_context);
        }
    }

    void WriteTangentialPairs(int n, const TIndexRect& rect)
    {
        const int t1 = (n + 1) % 3;
        const int t2 = (n + 2) % 3;
        m_lines.IndexPair(rect.lo1 + 1 + Shift(t1), rect.hi1 + Shift(t1), RangeLabel(t1));
        m_lines.IndexPair(rect.lo2 + 1 + Shift(t2), rect.hi2 + Shift(t2), RangeLabel(t2));
    }

    void WritePorousPlates(const CSolvElemsContainer& c, int32_t& second)
    {
        const CBoundaryPlatePVRContainer* plates = c.GetBoundaryPlates();
        if (!plates)
            return;
        // Supplies the thickness, roughness and thermal resistance, none of which is read from the
        // porous volume.
        const CProps_PLT kDefaultPlate; // the plate values as constructed
        for (const TBoundaryPlate& plate : plates->GetPlates()) {
            const CNodeObj* node = plate.element ? plate.element->GetModelNode() : nullptr;
            // Without an element or porous properties the record keeps its full length: the type
            // is -1, and the conductivity, the emissivity and the temperature are 0.
            const auto* porous = dynamic_cast<const CProps_PVR*>(plate.element ? plate.element->GetProps() : nullptr);
            const QString path = PathOf(node, true);
            m_lines.SetSubject("the side plate of \"%1\" in grid block %2", path, c.GetNumber());
            RecordComment(second++);
            m_lines.Raw("PLATE\n");
            Number(-1);
            m_lines.Text(path, "object path");
            Number(m_numbers.Get(node));
            const int n = plate.normalAxis;
            // The plane is a grid line, so it takes the shift but not the + 1 that cell ranges
            // get.
            m_lines.IndexPair(n + 1, plate.plane + Shift(n), NormalLabel(n));
            WriteTangentialPairs(n, plate.rect);
            // The plate's type follows the porous volume's thermal model, as its own record does.
            const int32_t type = porous ? porous->GetThermalModel() : -1;
            m_lines.Int(type == 0 ? 1 : type == 1 ? 2 : -1, "type_PLATE");
            m_lines.Flag(false, "disk_PLATE");
            m_lines.Real(kDefaultPlate.GetThickness(), "h_PLATE");
            static const char* const kLam[3] = {"lam_PLATE_X", "lam_PLATE_Y", "lam_PLATE_Z"};
            const int t1 = (n + 1) % 3;
            const int t2 = (n + 2) % 3;
            double lam[3] = {0, 0, 0};
            if (porous) {
                const CDependentPropImpl& curve = porous->GetTemperatureConductivity();
                // A conductivity given as a function has no single number to write, so its maximum
                // is used on all three axes; otherwise each axis has its own constant.
                for (int axis = 0; axis < 3; ++axis)
                    lam[axis] = curve.IsFunction() ? curve.GetMaxValue() : porous->GetConductivity()[axis];
            }
            // The value along the normal goes first under a label without an axis, then the two
            // tangential ones. For a normal along y that is lam[1], then lam_PLATE_Z and
            // lam_PLATE_X.
            m_lines.Real(lam[n], "lam_PLATE");
            m_lines.Real(lam[t1], kLam[t1]);
            m_lines.Real(lam[t2], kLam[t2]);
            m_lines.Real(kDefaultPlate.GetRoughness(-1), "rgh1_PLATE");
            m_lines.Real(kDefaultPlate.GetRoughness(1), "rgh2_PLATE");
            const double emissivity = porous ? porous->GetEmissivity() : 0.0;
            m_lines.Real(emissivity, "emiss1_PLATE");
            m_lines.Real(emissivity, "emiss2_PLATE");
            m_lines.Real(kDefaultPlate.GetThermalResistance(), "hRes_PLATE");
            CSolverTableWriterImpl table = CSolverTableWriterImpl::Named(m_lines, "PLT.Temperature", "Time", "T", m_tLevel);
            const CDependentPropImpl fallback(0.0);
            WriteDependentPropTable(porous ? porous->GetSpecifiedTemperature() : fallback, table, !m_transient);
        }
    }

    void WriteNestedBlocks(const CSolvElemsContainer& c, int32_t& second)
    {
        int32_t position = 0;
        for (const auto& zone : c.GetZoneElements()) {
            // Zones and children are matched by position, so both lists must keep the same order.
            // A zone past the last child is written with block number 0.
            const CSolvElemsContainer* child =
                position < static_cast<int32_t>(c.GetChildren().size()) ? c.GetChildren()[static_cast<size_t>(position)].get() : nullptr;
            ++position;
            m_lines.SetSubject(QStringLiteral("nested block %1 of grid block %2").arg(child ? child->GetNumber() : 0).arg(c.GetNumber()));
            RecordComment(second++);
            m_lines.Raw("GRDBLK\n");
            Number(child ? child->GetNumber() : 0);
            const CGridGenSettings* settings = child && child->GetGrid() ? child->GetGrid()->GetSettings() : nullptr;
            const bool marked = settings && settings->m_nSpareSwitch != 0;
            // Stays a named variable because the view passed to Raw points into its bytes.
            const QByteArray mark = FormatInt8(marked ? 2 : 1) + '\n';
            m_lines.Raw(std::string_view(mark.constData(), static_cast<size_t>(mark.size())));
            int32_t range[6];
            zone->GetIndexRange(range);
            for (int axis = 0; axis < 3; ++axis) {
                // The shift depends on where the zone starts, not on an outer line as in Shift. In
                // a widened block, a range of 3 to 8 gives 5 to 9, while 0 to 8 gives 1 to 8. With
                // plain indexing or a marked child, 3 to 8 gives 4 to 8.
                const int32_t s = m_context.plainIndexing || marked ? 0 : (range[2 * axis] != 0 ? 1 : 0);
                m_lines.IndexPair(range[2 * axis] + 1 + s, range[2 * axis + 1] + s, RangeLabel(axis));
            }
        }
    }

    void WriteRadiationSurfaces(const CSolvElemsContainer& c)
    {
        const CRadSurfsContainer* surfaces = c.GetRadiationSurfaces();
        if (!m_radiationSurfaces || !surfaces)
            return;
        m_lines.Raw("#\n# Radiation Surfaces\n#\n");
        // Starts again at 1, apart from the counters of the elements and of the nested blocks.
        int32_t number = 1;
        for (const TRadiationSurface& surface : surfaces->GetSurfaces()) {
            const CNodeObj* node = surface.element ? surface.element->GetModelNode() : nullptr;
            const QString path = PathOf(node, true);
            m_lines.SetSubject("the radiation surface of \"%1\" in grid block %2", path, c.GetNumber());
            RecordComment(number++);
            m_lines.Raw("RADSRF\n");
            m_lines.Text(path, "object path");
            Number(m_numbers.Get(node));
            const int n = surface.NormalAxis();
            // The first value is the surface's facing, where a plate record has its axis number.
            m_lines.IndexPair(surface.facing, surface.plane + Shift(n), NormalLabel(n));
            WriteTangentialPairs(n, surface.rect);
            m_lines.Real(surface.emissivity, "emiss_RADSRF");
        }
    }

    // ---- After the blocks -------------------------------------------------------------------------
    void WriteProbes(const TGrowArray<CNodeObj*>& probes)
    {
        m_lines.Int(probes.GetCount(), "Number of PROBEs");
        // Probes are numbered from 0, unlike the records of a block, so the first one is 000.
        for (int32_t i = 0; i < probes.GetCount(); ++i) {
            const CNodeObj* probe = probes[i];
            const QString path = PathOf(probe, true);
            m_lines.SetSubject("the probe \"%1\"", path);
            RecordComment(i);
            m_lines.Raw("PROBE\n");
            m_lines.Text(path, "probe path");
            Number(i);
            NodeFrame frame;
            // The position is taken in the frame of the package root, the same node the paths are
            // built from.
            GetNodeFrameInAncestor(frame, probe, m_package);
            m_lines.Real(frame.translation.x, "X-coord");
            m_lines.Real(frame.translation.y, "Y-coord");
            m_lines.Real(frame.translation.z, "Z-coord");
            const CCompObj* comp = probe->AsCompObj();
            const auto* props = dynamic_cast<const CProps_MPO*>(comp ? comp->GetProps() : nullptr);
            // A probe with other properties, or with none, is still written, with flags 0, so the
            // number of probes above stays right.
            m_lines.Int(props ? props->GetMonitoredMask() : 0, "Flags");
        }
    }

    // The parts of imported objects whose layout keeps its own properties, one record a part,
    // and an identifier per imported object.
    void CollectImportedProps()
    {
        const IGridLayoutServices* layouts = LayoutServices();
        CPreprocModelData* model = m_doc.GetModelData().AsPreprocModelData();
        if (!layouts || !model)
            return;
        for (int32_t i = 0; i < model->GetObjectCount(); ++i) {
            const CCompObj* comp = model->GetObjectRecord(i)->m_pComp;
            const CNodeObj* parent = comp ? comp->GetParent() : nullptr;
            if (!parent || !layouts->IsImportedObject(parent))
                continue;
            CModelProps* props = layouts->GetLayoutProps(parent);
            if (!props)
                continue;
            // The size is read before the insertion, so ids start at 1 and 0 stays free for
            // "none". A further part of a known parent gets the id already given: parents A, A and
            // B give the ids 1, 1 and 2, and three records.
            auto [found, added] = m_importIds.emplace(parent, static_cast<int32_t>(m_importIds.size()) + 1);
            m_arbitrary.push_back({found->second, props});
        }
    }

    int32_t ImportedPropsId(const CNodeObj* node) const
    {
        const CNodeObj* parent = node ? node->GetParent() : nullptr;
        // The map has no null key, because parts without a parent are passed over when it is
        // filled. An element without a node or parent therefore gets 0.
        const auto found = m_importIds.find(parent);
        return found == m_importIds.end() ? 0 : found->second;
    }

    void WriteArbitraryProps()
    {
        m_lines.Int(static_cast<int32_t>(m_arbitrary.size()), "Number of ArbProps");
        for (const auto& [id, props] : m_arbitrary) {
            m_lines.SetSubject(QStringLiteral("the properties of imported object %1").arg(id));
            m_lines.Raw("POPERTY\n");
            m_lines.Int(id, "Property ID");
            // No element and no grid are set, since the properties belong to a whole object here.
            // Property writers reached from this call must do without both.
            TSolverInputArgs args;
            args.file = &m_lines.GetDevice();
            args.doc = &m_doc;
            args.settings = &m_doc;
            CPropsWriters::WriteSolverInput(*props, args);
            fx::RefPtr<IDependentPropConst> power;
            // Both the result and the pointer are tested; properties without a power write 0.
            m_lines.Real(props->GetPowerPropConst(power) && power ? power->GetValue() : 0.0, "Power");
        }
    }

    CSolverLines m_lines;
    CFernixDoc& m_doc;
    const CObjectNumberMap& m_numbers;
    const CNodeObj* m_package;
    bool m_submodel = false;
    bool m_radiationSurfaces = false;
    bool m_transient = false;
    double m_tLevel = 0.0;
    // Filled anew by each WriteBlock, so it describes one block at a time.
    TElementWriteContext m_context;
    std::unordered_map<const CNodeObj*, int32_t> m_importIds;
    TElementObject m_object;
    // The properties are borrowed from the layouts and must live until WriteArbitraryProps has
    // run.
    std::vector<std::pair<int32_t, CModelProps*>> m_arbitrary;
};

} // namespace

bool WriteElementsFile(CFernixDoc& doc, const QString& path, const CObjectNumberMap& numbers, QString* error)
{
    // Not const, because writing a surface element can store its edges in it.
    auto* root = dynamic_cast<CSolvElemsContainer*>(doc.GetGridPipeline().GetSolverElements());
    const bool written = fx::SafeSave(path,
                                      [&](QFileDevice& file) {
                                          CSolverOutput output(file);
                                          CElementsFileWriter writer(output, doc, numbers);
                                          // A missing root is reported from inside the save, like
                                          // any other failure to write. Fail must not return here,
                                          // as root is dereferenced next.
                                          if (!root)
                                              CSolverLines(output).Fail(
                                                  QStringLiteral("the model has no solver elements; generate the grid first."));
                                          writer.Write(*root);
                                          // Comes after the last line of the writer, before the
                                          // save takes over the file again.
                                          output.Finish();
                                      },
                                      error);
    // The preprocessor needs the file in place at its path, so it runs only after a successful
    // save. The return value speaks of the save alone.
    if (written)
        RunGeometryPreprocessor(path, doc.Services());
    return written;
}
