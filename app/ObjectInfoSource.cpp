/*
 * Answers the information panel from the live document: report rows, power and volume totals, and
 * grid cell counts. The report methods share one course: a string-array writer is begun with a
 * catalogue and the units table, the object's or the settings' own code writes into it, and
 * LinesOf copies the pairs out after End. Where something needed is absent they return an empty
 * list. The source keeps no state of its own between calls.
 */
#include "app/ObjectInfoSource.h"

#include "checks/ProjReportElementsInfo.h"
#include "checks/ReportWriterToStrArray.h"
#include "datacentre/CoolMdl.h"
#include "document/FernixDoc.h"
#include "document/GlobalSettings.h"
#include "document/GridPipeline.h"
#include "document/PreprocModelData.h"
#include "foundation/AppFacade.h"
#include "grid/GridAndElements.h"
#include "grid/ObjectGrid.h"
#include "grid/SolverGrid.h"
#include "model/kinds/ModelProps.h"
#include "model/services/PropsWriters.h"
#include "model/shapes/CompObj.h"
#include "model/tree/GroupObj.h"
#include "model/tree/NodeFrame.h"

namespace {

// Pairs label i with value i, in the order the report wrote them.
std::vector<TInfoLine> LinesOf(const CReportWriterToStrArray& writer)
{
    std::vector<TInfoLine> lines;
    for (int i = 0; i < writer.GetCount(); ++i)
        lines.push_back({writer.GetLabel(i), writer.GetValue(i)});
    return lines;
}

class CDocumentInfoSource final : public IObjectInfoSource
{
public:
    std::vector<TInfoLine> GetObjectLines(CFernixDoc& doc, CNodeObj& object) override
    {
        // Tested first, because equipment writes its own report and does not go through the
        // component's properties.
        if (const auto* equipment = dynamic_cast<const CCoolMdl*>(&object))
            return EquipmentLines(*equipment);
        CCompObj* comp = object.AsCompObj();
        CModelProps* props = comp ? comp->GetProps() : nullptr;
        CUnitsTable* units = GetAppFacade().GetUnitsTable();
        // An object that is not a component has no properties and gets no lines.
        if (!props || !units)
            return {};
        CProjReportElementsInfo catalogue;
        CReportWriterToStrArray writer;
        writer.Begin(catalogue, *units);
        NodeFrame frame;
        doc.GetFrameInCurrentContainer(comp, frame);
        TReportArgs args;
        // The arguments hold addresses of the locals above, which must therefore live until
        // WriteReport has returned.
        args.writer = &writer;
        args.frame = &frame;
        args.component = comp;
        args.doc = &doc;
        args.materialsLibrary = GetAppFacade().GetMaterialsLibraryContainer();
        CPropsWriters::WriteReport(*props, args);
        writer.End();
        return LinesOf(writer);
    }

    // Data-centre equipment: its own report rows in their brief form.
    static std::vector<TInfoLine> EquipmentLines(const CCoolMdl& equipment)
    {
        CUnitsTable* units = GetAppFacade().GetUnitsTable();
        if (!units)
            return {};
        CProjReportElementsInfo catalogue;
        CReportWriterToStrArray writer;
        writer.Begin(catalogue, *units);
        equipment.WriteReport(writer);
        writer.End();
        return LinesOf(writer);
    }

    std::vector<TInfoLine> GetSettingsLines(CFernixDoc& doc, int32_t page) override
    {
        CGlobalSettings* settings = doc.GetGlobalSettings();
        CUnitsTable* units = GetAppFacade().GetUnitsTable();
        if (!settings || !units)
            return {};
        CProjReportElementsInfo catalogue;
        CReportWriterToStrArray writer;
        writer.Begin(catalogue, *units);
        settings->WriteReport(&writer, &doc, page, doc.GetSolverSettings());
        writer.End();
        return LinesOf(writer);
    }

    TInfoTotals SumPowerAndVolume(CFernixDoc& doc, CNodeObj& object) override
    {
        TInfoTotals totals;
        CPreprocModelData* data = doc.GetCurrentModelData().AsPreprocModelData();
        // With other kinds of model data the totals stay zero.
        if (!data)
            return totals;
        TModelStatistics stats;
        data->CollectStatistics(stats, &object);
        totals.power = stats.totalPower;
        totals.volume = stats.totalVolume;
        totals.powered = stats.poweredCount;
        return totals;
    }

    int64_t CollectTotalCells(CFernixDoc& doc) override
    {
        TGridCellCounts counts;
        doc.GetGridPipeline().CollectCellCounts(counts);
        return counts.totalCells;
    }

    // On false the caller's cell count is left as it was.
    bool FindGroupGridCells(CFernixDoc& doc, CGroupObj& group, int64_t& cells) override
    {
        auto* pipeline = dynamic_cast<CGridAndElements*>(&doc.GetGridPipeline());
        auto* objectGrid = dynamic_cast<CObjectGrid*>(group.GetObjectGrid());
        if (!pipeline || !objectGrid)
            return false;
        // Starts as null, which is how a search without a match is recognised below.
        CSolverGrid* found = nullptr;
        CSolverGrid::FindByObject(pipeline->GetGridTree(), objectGrid, found);
        if (!found)
            return false;
        // The axes count grid lines, not cells.
        cells = CellCountOfLines(found->GetAxis(0).GetCount(), found->GetAxis(1).GetCount(),
                                 found->GetAxis(2).GetCount());
        return true;
    }
};

} // namespace

IObjectInfoSource& GetDefaultObjectInfoSource()
{
    // Made at the first call and kept until the program ends, so the reference may be stored.
    static CDocumentInfoSource source;
    return source;
}

int64_t CellCountOfLines(int64_t nx, int64_t ny, int64_t nz)
{
    // Without this test two empty axes would give a false count: 0, 0 and 3 lines make (-1)(-1)(2)
    // = 2.
    if (nx < 2 || ny < 2 || nz < 2)
        return 0;
    // The 64-bit parameters carry the product: 2,000 lines a side make 1999^3 = 7,988,005,999
    // cells, beyond 32 bits.
    return (nx - 1) * (ny - 1) * (nz - 1);
}
