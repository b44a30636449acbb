/*
 * Turns tab-separated clipboard text into rack nodes in two stages: the text is first parsed whole
 * into records, and nodes are built from the records once that succeeds. The parser goes line by
 * line and knows three states: the rack table is open, the item table of one rack is open, or
 * neither. A cell that cannot be used throws a refusal with its place; the parser catches it,
 * drops what it has read and returns false, so a bad row leaves the document as it was.
 */
#include "exchange/RackClipboardImport.h"

#include "datacentre/Rack.h"
#include "document/FernixDoc.h"
#include "document/NodeCollector.h"
#include "exchange/ImportNames.h"
#include "foundation/AppFacade.h"
#include "foundation/ClipboardText.h"
#include "foundation/UniqueName.h"
#include "model/tree/GroupObj.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"

#include <QtCore/QByteArray>

#include <cmath>
#include <cstdlib>

namespace {

constexpr double kInch = 0.0254;           // m
constexpr double kRackUnit = 0.04445;      // m
constexpr double kFlowUnit = 0.00471947;   // m3/s per unit of the flow column
constexpr double kAirHeatCapacity = 1208.4; // J/(m3 K)
constexpr double kDefaultRise = 11.11111111111111; // K (20 F)
// J/m3, the product of kAirHeatCapacity and kDefaultRise: 1208.4 * 11.1111 = 13426.67. It has to
// change with either of them. Watts divided by it give m3/s, so 1000 W needs about 0.0745.
constexpr double kDefaultFlowPerWatt = 13426.666666666664;
constexpr double kDefaultMaxInlet = 297.0388888; // K (75 F)
constexpr double kRackGap = kInch;         // between neighbouring racks

struct TRackRefusal
{
    QString place;
};

bool SameText(std::string_view a, std::string_view b)
{
    return QString::fromUtf8(a.data(), static_cast<qsizetype>(a.size()))
               .compare(QString::fromUtf8(b.data(), static_cast<qsizetype>(b.size())), Qt::CaseInsensitive) == 0;
}

// The cells of one line: only text followed by a tab makes a cell.
std::vector<std::string_view> CellsOf(std::string_view line)
{
    // The views point into the caller's text, which must outlive them. What follows the last tab
    // is dropped, so a marker such as Racks is recognised just when a tab comes after it.
    std::vector<std::string_view> cells;
    size_t start = 0;
    for (size_t tab = line.find('\t'); tab != std::string_view::npos; tab = line.find('\t', start)) {
        cells.push_back(line.substr(start, tab - start));
        start = tab + 1;
    }
    return cells;
}

// One line's cells, addressed by column from 1, with readers that throw on a bad value. It holds a
// reference to the cell vector, which must outlive it.
class CRackRow
{
public:
    CRackRow(const std::vector<std::string_view>& cells, int line) : m_cells(cells), m_line(line) {}

    std::string_view Cell(int column) const // from 1
    {
        return column <= static_cast<int>(m_cells.size()) ? m_cells[static_cast<size_t>(column - 1)]
                                                           : std::string_view();
    }
    [[noreturn]] void Fail(int column) const
    {
        throw TRackRefusal{QStringLiteral(" at cell %1%2").arg(QChar(u'A' + (column - 1))).arg(m_line)};
    }
    // Text that is no number reads as 0; a number that is not finite is refused.
    double Number(int column) const
    {
        // atof needs a terminated string, which a view does not promise, hence the copy.
        const std::string text(Cell(column));
        const double v = std::atof(text.c_str());
        if (!std::isfinite(v))
            Fail(column);
        return v;
    }
    double Positive(int column) const
    {
        const double v = Number(column);
        if (!(v > 0))
            Fail(column);
        return v;
    }

private:
    const std::vector<std::string_view>& m_cells;
    int m_line;
};

TRackImportRecord ReadRackRow(const CRackRow& row)
{
    TRackImportRecord r;
    const std::string_view name = row.Cell(1);
    r.name = QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
    r.height = row.Positive(2);
    r.width = row.Positive(3);
    r.depth = row.Positive(4);
    r.flowConfigurationText = std::string(row.Cell(5));
    // An empty cell keeps the record's default; read as a number it would become 0 F, or 255.37 K.
    if (!row.Cell(6).empty())
        r.maxInletTemperature = (row.Number(6) - 32) * 5 / 9 + 273.15;
    if (!row.Cell(7).empty())
        r.cableCutoutArea = row.Number(7) * kInch * kInch;
    return r;
}

// Heat, flow and rise are tied by heat = flow * rise * kAirHeatCapacity, so the row gives one of
// the last two and the other is derived. A flow cell wins over a rise cell; with both empty the
// default rise applies.
RackItem ReadItemRow(const CRackRow& row)
{
    RackItem item;
    const std::string_view type = row.Cell(1);
    if (SameText(type, "open"))
        item.Type = RackItem::kOpen;
    else if (SameText(type, "blanking panel"))
        item.Type = RackItem::kBlankingPanel;
    else if (SameText(type, "server") || SameText(type, "whole rack")) {
        item.Type = SameText(type, "server") ? RackItem::kServer : RackItem::kWholeRack;
        item.HeatLoad = row.Number(3);
        // Follows the cell that decided the flow, so that a refusal below points at it.
        int flowColumn = 3;
        if (!row.Cell(5).empty()) {
            item.FlowGiven = 1;
            item.FlowRate = row.Number(5) * kFlowUnit;
            if (item.FlowRate > 0)
                item.TemperatureRise = item.HeatLoad / (item.FlowRate * kAirHeatCapacity);
            flowColumn = 5;
        } else if (!row.Cell(4).empty()) {
            // A temperature difference is scaled without the 32 offset. For 500 W and 20 F the
            // rise is 11.11 K and the flow 500 / (11.11 * 1208.4) = 0.0372 m3/s.
            item.TemperatureRise = row.Number(4) * 5 / 9;
            if (item.TemperatureRise > 0)
                item.FlowRate = item.HeatLoad / (item.TemperatureRise * kAirHeatCapacity);
            flowColumn = 4;
        } else {
            item.TemperatureRise = kDefaultRise;
            item.FlowRate = item.HeatLoad / kDefaultFlowPerWatt;
        }
        // Heat that no air carries away has no rise the rack could build.
        if (item.HeatLoad > 0 && !(item.FlowRate > 0))
            row.Fail(flowColumn);
    } else {
        row.Fail(1);
    }
    item.Height = row.Number(2) * kRackUnit;
    if (!(item.Height > 0))
        row.Fail(2);
    return item;
}

} // namespace

bool ParseRackClipboardText(std::string_view text, std::vector<TRackImportRecord>& records, QString& place)
{
    records.clear();
    place.clear();
    bool racksOpen = false, skipNext = false;
    int itemRack = -1; // the rack whose item table is open
    double itemsHeight = 0;
    int lineNumber = 0;
    try {
        // Only text followed by a line end makes a line.
        for (size_t end = text.find('\n'); end != std::string_view::npos; end = text.find('\n')) {
            std::string_view line = text.substr(0, end);
            text.remove_prefix(end + 1);
            if (!line.empty() && line.back() == '\r')
                line.remove_suffix(1);
            // Skipped lines count too, so that the place in a refusal matches the line in the
            // copied text.
            ++lineNumber;
            if (skipNext) {
                skipNext = false;
                continue;
            }
            const std::vector<std::string_view> cells = CellsOf(line);
            const CRackRow row(cells, lineNumber);
            const std::string_view first = row.Cell(1);
            // The end markers are tested before the open tables, or they would be read as data
            // rows. The opening words come last, so inside an open table they count as data.
            if (SameText(first, "End of Racks")) {
                racksOpen = false;
            } else if (SameText(first, "End of SetupForRack")) {
                itemRack = -1;
            } else if (racksOpen) {
                if (first.empty())
                    continue;
                if (cells.size() < 7)
                    throw TRackRefusal{};
                records.push_back(ReadRackRow(row));
            } else if (itemRack >= 0) {
                TRackImportRecord& rack = records[static_cast<size_t>(itemRack)];
                if (cells.size() < 5)
                    throw TRackRefusal{};
                const RackItem item = ReadItemRow(row);
                itemsHeight += item.Height;
                // Items taller than their rack would stick out of its top.
                if (itemsHeight > rack.height * kInch + 1e-9)
                    row.Fail(2);
                rack.items.Append(item);
            } else if (SameText(first, "Racks")) {
                racksOpen = true;
                skipNext = true;
            } else if (SameText(first, "SetupForRack")) {
                const QString name = QString::fromUtf8(row.Cell(2).data(), static_cast<qsizetype>(row.Cell(2).size()));
                // The first rack of that name takes the table. When none matches, no table opens
                // and the rows that follow are passed over.
                for (size_t i = 0; i < records.size(); ++i)
                    if (records[i].name.compare(name, Qt::CaseInsensitive) == 0) {
                        itemRack = static_cast<int>(i);
                        itemsHeight = 0;
                        // A second table for the same rack adds to its items, so the sum starts
                        // from those already there.
                        for (int32_t k = 0; k < records[i].items.GetCount(); ++k)
                            itemsHeight += records[i].items[k].Height;
                        skipNext = true;
                        break;
                    }
            }
        }
    } catch (const TRackRefusal& refusal) {
        records.clear();
        place = refusal.place;
        return false;
    }
    return !records.empty();
}

int32_t ParseRackFlowConfiguration(std::string_view text)
{
    // Bits 0 to 3 are the inlet sides and bits 4 to 7 the outlet sides, in the order of the array:
    // "Bottom-Top" gives 8 | 64 = 72. A side named for both counts as inlet alone.
    const size_t hyphen = text.find('-');
    if (hyphen == std::string_view::npos)
        return CRackLayout::kInFront | CRackLayout::kOutRear;
    const std::string_view inlet = text.substr(0, hyphen), outlet = text.substr(hyphen + 1);
    const char* sides[] = {"front", "rear", "top", "bottom"};
    int32_t value = 0;
    for (int i = 0; i < 4; ++i) {
        const bool in = SameText(inlet, sides[i]);
        if (in)
            value |= 1 << i;
        if (SameText(outlet, sides[i]) && !in)
            value |= 16 << i;
    }
    return value != 0 ? value : CRackLayout::kInFront | CRackLayout::kOutRear;
}

fx::RefPtr<CGroupObj> BuildImportedRacks(CFernixDoc& doc, const std::vector<TRackImportRecord>& records)
{
    const fx::RefPtr<CGroupObj> group = fx::MakeRef<CGroupObj>();
    QString groupName;
    MakeUniqueName(CNodeNameChecker(doc.GetComponentsRoot(), nullptr), QStringLiteral("Imported Racks"), groupName,
                   u"-%d");
    group->SetName(groupName);
    double x = 0;
    for (const TRackImportRecord& record : records) {
        const fx::RefPtr<CRack> rack = fx::MakeRef<CRack>();
        rack->ResetToDefaults(&doc);
        QString name;
        // Names are checked against the group being built, so each rack must be added to it before
        // the next is named; otherwise two records with one name would clash.
        MakeUniqueName(CNodeNameChecker(group.Get(), nullptr), MakeValidNodeName(record.name), name, u"-%d");
        rack->SetName(name);
        CRackLayout* layout = rack->LayoutForWriteAs<CRackLayout>();
        layout->Width = record.width * kInch;
        layout->Height = record.height * kInch;
        layout->Depth = record.depth * kInch;
        layout->FlowConfiguration = ParseRackFlowConfiguration(record.flowConfigurationText);
        if (record.maxInletTemperature > 0)
            layout->MaxInletTemperature = record.maxInletTemperature;
        if (record.cableCutoutArea > 0) {
            layout->CableCutoutArea = record.cableCutoutArea;
            layout->HasCableCutout = true;
        }
        // The record's items replace whatever the defaults brought. An empty array has no element
        // 0 to take the address of, hence the count test.
        layout->Items.RemoveAll();
        if (record.items.GetCount() > 0)
            layout->Items.AppendRange(&record.items[0], record.items.GetCount());
        rack->GetFrame().translation = {x, 0, 0};
        // A rack 24 in wide puts the next one at 0.6096 + 0.0254 = 0.635 m.
        x += layout->Width + kRackGap;
        rack->Rebuild();
        group->AddChild(rack);
    }
    return group;
}

bool ImportRackData(CFernixDoc& doc, std::string_view text)
{
    std::vector<TRackImportRecord> records;
    QString place;
    if (!ParseRackClipboardText(text, records, place)) {
        AfxMessageBox(LoadString(IDP_INVALID_CLIPBOARD_DATA).replace(QLatin1String("%s"), place), MB_OK,
                      IDP_INVALID_CLIPBOARD_DATA);
        return false;
    }
    // Adding the group is the one undo step.
    return doc.AddToComponents(BuildImportedRacks(doc, records).Get(), true);
}

void OnImportRackData(CFernixDoc& doc)
{
    QByteArray text;
    if (IsClipboardTextAvailable()) {
        // The first call asks for the size, terminator included, so 1 means no text. If the second
        // call delivers another length, the text is dropped; empty text then ends in the invalid
        // data message.
        const int size = GetClipboardText(nullptr, 0);
        if (size > 1) {
            text.resize(size);
            if (GetClipboardText(text.data(), size) == size - 1)
                text.resize(size - 1);
            else
                text.clear();
        }
    }
    ImportRackData(doc, std::string_view(text.constData(), static_cast<size_t>(text.size())));
}
