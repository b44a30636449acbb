// The built-in Standard Library: its shape, the converted values of the rows whose catalogue
// values the program carries, the marked defaults of the others, and its refusal of every change.
#include "datacentre/DCManager.h"

#include "common/ArchiveBytes.h"
#include "datacentre/CRAC.h"
#include "datacentre/CRACLayout.h"
#include "datacentre/CoolDevice.h"
#include "datacentre/CoolDeviceLayout.h"
#include "datacentre/Rack.h"
#include "datacentre/RackLayout.h"
#include "datacentre/StandardDCTables.h"
#include "datacentre/Tile.h"
#include "datacentre/TileLayout.h"
#include "platform/Archive.h"
#include "platform/StringTable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

// Each test builds its own manager and looks at the Standard Library that it owns. Items are found
// by display name, and their layouts are compared with expected numbers or with those of a newly
// made object.
class StandardDCLibraryTest : public ::testing::Test
{
protected:
    // The items below the folder, depth first, folders before items.
    static void ForEachItem(const CDCLibDir& folder, const std::function<void(const CDCLibItem&)>& visit)
    {
        // Subfolders come before the folder's own items, so the visiting order is fixed, and with
        // it which of two equal names is met first.
        for (int32_t i = 0; i < folder.GetSubDirCount(); ++i)
            ForEachItem(*folder.GetSubDir(i), visit);
        for (int32_t i = 0; i < folder.GetItemCount(); ++i)
            visit(*folder.GetItem(i));
    }
    // Returns the first item of that name in visiting order, or null. Names can repeat, so a later
    // item with the same name cannot be reached this way; the walk still runs to its end.
    const CDCLibItem* Find(const char* name) const
    {
        const CDCLibItem* found = nullptr;
        ForEachItem(*m_library, [&](const CDCLibItem& item) {
            if (!found && item.GetDisplayName() == QString::fromUtf8(name))
                found = &item;
        });
        return found;
    }
    template <class Layout>
    const Layout& LayoutOf(const char* name) const
    {
        const CDCLibItem* item = Find(name);
        // EXPECT is used because the ASSERT macros return without a value, which a function with a
        // result does not allow.
        EXPECT_NE(item, nullptr) << name;
        return *dynamic_cast<const Layout*>(item->GetObject()->GetCoolLayout());
    }
    // The stored bytes cover every field that the layout saves, so two layouts can be compared
    // whole without naming their fields.
    static QByteArray LayoutBytes(const CCoolMdl& object)
    {
        return StoreBytes([&](CArchive& ar) { ar.WriteObject(object.GetCoolLayout()); });
    }

    CDCManager m_manager;
    // Points into m_manager, which must stay declared above it: members are initialised in the
    // order of their declaration.
    CDCLib* m_library = m_manager.GetStandardLibrary();
};

// Counts the folders at every level below the given one, but not the folder itself.
int32_t CountFolders(const CDCLibDir& folder)
{
    int32_t count = folder.GetSubDirCount();
    for (int32_t i = 0; i < folder.GetSubDirCount(); ++i)
        count += CountFolders(*folder.GetSubDir(i));
    return count;
}

// A folder without subfolders has depth 0, and each level below adds 1.
int32_t Depth(const CDCLibDir& folder)
{
    int32_t depth = 0;
    for (int32_t i = 0; i < folder.GetSubDirCount(); ++i)
        depth = std::max(depth, 1 + Depth(*folder.GetSubDir(i)));
    return depth;
}

// The item counts add up to the total in the name: 345 + 19 + 130 + 21 = 515. The 51 folders are
// those below the four top ones, which are not counted themselves.
TEST_F(StandardDCLibraryTest, FourTopFoldersOf51FoldersAnd515Items)
{
    ASSERT_EQ(m_library->GetSubDirCount(), 4);
    EXPECT_EQ(m_library->GetItemCount(), 0);
    EXPECT_EQ(m_library->GetTitle(), QStringLiteral("Standard Library"));
    const struct
    {
        const char* name;
        // The capacity is a number of its own and not the item count: CRACs have 345 items and a
        // capacity of 413, and cooling devices have items but a capacity of 0.
        int32_t type, items, capacity;
    } kTops[] = {{"CRAC", CCoolMdlLayout::kCRAC, 345, 413},
                 {"Cooling Device", CCoolMdlLayout::kCoolDevice, 19, 0},
                 {"Rack", CCoolMdlLayout::kRack, 130, 150},
                 {"Tile", CCoolMdlLayout::kTile, 21, 31}};
    int32_t folders = 0;
    for (int32_t i = 0; i < 4; ++i) {
        const CDCLibDir& top = *m_library->GetSubDir(i);
        SCOPED_TRACE(kTops[i].name);
        EXPECT_EQ(top.GetDisplayName(), QString::fromLatin1(kTops[i].name));
        EXPECT_EQ(top.CountItemsOfType(kTops[i].type), kTops[i].items);
        // Counting over the whole library gives the same number as the one top folder, so no item
        // of this type has strayed into another.
        EXPECT_EQ(m_library->CountItemsOfType(kTops[i].type), kTops[i].items) << "every item in its own folder";
        EXPECT_EQ(CDCManager::GetStandardFolderCapacity(kTops[i].type), kTops[i].capacity);
        EXPECT_LE(Depth(top), 2);
        folders += CountFolders(top);
    }
    EXPECT_EQ(folders, 51);
    EXPECT_EQ(CDCManager::GetStandardFolderCapacity(CCoolMdlLayout::kUnknown), 0);

    // The tables' folder rows balance and nest at most two deep.
    auto check = [](auto rows) {
        int depth = 0, deepest = 0;
        for (const auto& row : rows) {
            depth += row.row == EDcRow::kOpenFolder ? 1 : row.row == EDcRow::kCloseFolder ? -1 : 0;
            EXPECT_GE(depth, 0) << QStringView(row.name).toUtf8().constData();
            deepest = std::max(deepest, depth);
        }
        EXPECT_EQ(depth, 0);
        EXPECT_LE(deepest, 2);
    };
    check(GetStandardCracRows());
    check(GetStandardCoolDeviceRows());
    check(GetStandardRackRows());
    check(GetStandardTileRows());
}

// These rows have their own values, held in the library in metres, cubic metres per second and
// kelvin. The expected numbers are written out here, so a wrong conversion factor cannot hide in
// both places.
TEST_F(StandardDCLibraryTest, RowsWithCatalogueValuesConvertTheirUnits)
{
    const auto& dacd = LayoutOf<CCRACLayout>("DataAire DACD-40");
    // The expected flow is given to three decimals, so the tolerance is half a unit of the last
    // one.
    EXPECT_NEAR(dacd.FlowRate, 8.495, 5e-4);
    EXPECT_DOUBLE_EQ(dacd.Width, 3.175);
    EXPECT_DOUBLE_EQ(dacd.Depth, 0.889);
    EXPECT_DOUBLE_EQ(dacd.Height, 1.829);
    // 284.55 K is 11.4 degrees Celsius, so the offset of 273.15 has been added.
    EXPECT_NEAR(dacd.SupplyT, 284.55, 1e-9);
    ASSERT_EQ(dacd.Inlets.size(), 4u);
    ASSERT_EQ(dacd.Outlets.size(), 4u);
    // The four openings are not evenly spaced: the middle gap is 0.839 and the outer ones about
    // 0.613. Each position is therefore listed.
    const double positions[] = {0.544, 1.157, 1.996, 2.610};
    for (size_t i = 0; i < 4; ++i) {
        // Inlets and outlets share sizes and positions and differ only in face and direction, so
        // one loop checks both lists.
        for (const CFlowArray* list : {&dacd.Inlets, &dacd.Outlets}) {
            const CFlow& flow = (*list)[i];
            EXPECT_EQ(flow.Face, list == &dacd.Inlets ? 3 : 2) << "inlets on top, outlets at the bottom";
            EXPECT_EQ(flow.Direction, list == &dacd.Inlets ? 0 : 1);
            EXPECT_NEAR(flow.Size1, 0.33, 1e-12);
            EXPECT_NEAR(flow.Size2, 0.246, 1e-12);
            EXPECT_NEAR(flow.Offset2, 0.059, 1e-12);
            EXPECT_NEAR(flow.Offset1, positions[i], 1e-12);
        }
    }
    const auto& stulz = LayoutOf<CCRACLayout>("Stulz ASD1052A|G|GE|ACW|GCW");
    EXPECT_EQ(stulz.Inlets.size(), 1u);
    EXPECT_DOUBLE_EQ(stulz.OutletAngle, 0.0);

    // The four duct sizes are checked one by one because A equals B while C and D differ, which
    // would show the last two being swapped.
    const auto& chimney = LayoutOf<CRackLayout>("CPI_Chimney_5KW");
    EXPECT_NEAR(chimney.DuctA, 0.546, 1e-12);
    EXPECT_NEAR(chimney.DuctB, 0.546, 1e-12);
    EXPECT_NEAR(chimney.DuctC, 0.038, 1e-12);
    EXPECT_NEAR(chimney.DuctD, 0.026, 1e-12);
    EXPECT_TRUE(chimney.HasTopExhaustDuct);
    EXPECT_NEAR(chimney.MaxInletTemperature, 294.25, 1e-9);
    // The duct comes with the chimney row and is not given to every rack.
    EXPECT_FALSE(LayoutOf<CRackLayout>("APC NetShelter 42U (8kW)").HasTopExhaustDuct);

    const struct
    {
        const char* name;
        double pressureDrop;
    } kTiles[] = {{"Tate Perf Panel 25% open without Damper", 92.85},
                  {"Infinity Grate with Damper Closed", 18114.48}};
    for (const auto& t : kTiles) {
        const auto& tile = LayoutOf<CTileLayout>(t.name);
        EXPECT_EQ(tile.TileType, CTileLayout::kCustom) << t.name;
        EXPECT_DOUBLE_EQ(tile.TileFlow.GetValue(), 0.32) << t.name;
        EXPECT_NEAR(tile.PressureDrop, t.pressureDrop, 1e-9) << t.name;
        // A row with its own pressure drop must not carry the note that marks a default.
        EXPECT_FALSE(Find(t.name)->GetObject()->GetDescription().contains(QStringLiteral("not available")));
    }
}

// This row has values of its own, and they describe the same unit that the CCRAC constructor
// makes. Changing either side alone breaks the match.
TEST_F(StandardDCLibraryTest, TheApcAfxRowIsANewCrac)
{
    CCRAC fresh;
    const auto& made = LayoutOf<CCRACLayout>("APC-AFX-10.0-D");
    const auto& expected = *dynamic_cast<const CCRACLayout*>(fresh.GetCoolLayout());
    // The tolerance is relative because converted values may differ in their last digits: near 0.3
    // it allows about 3e-7. Two zeros match, since 0 <= 0, and NaN never does.
    auto near = [](double a, double b) { return std::abs(a - b) <= 1e-6 * std::max(std::abs(a), std::abs(b)); };
    const struct
    {
        const char* what;
        double made, expected;
    } kValues[] = {{"flow", made.FlowRate, expected.FlowRate},    {"width", made.Width, expected.Width},
                   {"height", made.Height, expected.Height},      {"depth", made.Depth, expected.Depth},
                   {"return", made.ReturnT, expected.ReturnT},    {"supply", made.SupplyT, expected.SupplyT},
                   {"rise", made.SupplyRise, expected.SupplyRise}, {"angle", made.OutletAngle, expected.OutletAngle}};
    for (const auto& v : kValues) {
        EXPECT_TRUE(near(v.made, v.expected)) << v.what << ": " << v.made << " against " << v.expected;
    }
    // The counts must agree before the lists are compared by index.
    ASSERT_EQ(made.Inlets.size(), expected.Inlets.size());
    ASSERT_EQ(made.Outlets.size(), expected.Outlets.size());
    // One index walks both lists, and each turn compares the inlet pair and then the outlet pair.
    for (size_t i = 0; i < made.Inlets.size(); ++i)
        for (const auto& [m, e] : {std::pair{made.Inlets[i], expected.Inlets[i]}, std::pair{made.Outlets[i], expected.Outlets[i]}}) {
            EXPECT_EQ(m.Face, e.Face);
            EXPECT_TRUE(near(m.Offset1, e.Offset1) && near(m.Offset2, e.Offset2) && near(m.Size1, e.Size1) &&
                        near(m.Size2, e.Size2))
                << "opening " << i;
        }
}

// A row without values of its own must hold exactly what a new object holds and say so in its
// description, so that a user can tell a default from a catalogue value.
TEST_F(StandardDCLibraryTest, RowsWithoutCatalogueValuesHoldMarkedDefaults)
{
    // The note is one text with a place for the type, filled in from a second string: one for
    // CRACs, another for racks. The check below fixes the finished wording for CRACs.
    const QString craNote = LoadString(41402).replace(QLatin1String("%s"), LoadString(5349));
    const QString rackNote = LoadString(41402).replace(QLatin1String("%s"), LoadString(5351));
    EXPECT_EQ(craNote, QStringLiteral("Catalogue values not available: defaults of a new CRAC"));
    const struct
    {
        const char* name;
        CCoolMdl* fresh;
        QString note;
    } kCases[] = {{"APC PA211|PG211|PACW211|PGCW211", new CCRAC, craNote},
                  {"Stulz ASD-2000-CWU", new CCRAC, craNote},
                  {"APC NetShelter 25U (5kW)", new CRack, rackNote},
                  {"IBM iDataPlex (120 cm x 84 cm x 42 U)", new CRack, rackNote}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        // The table holds plain pointers from new, so each turn hands its object to a RefPtr,
        // which releases it at the end of the turn.
        fx::RefPtr<CCoolMdl> fresh(c.fresh);
        const CDCLibItem* item = Find(c.name);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->GetObject()->GetDescription(), c.note);
        // Equal bytes mean that no stored field was altered by the table, including those that no
        // other test names.
        EXPECT_EQ(Hex(LayoutBytes(*item->GetObject())), Hex(LayoutBytes(*fresh)));
    }
    // A tile is the custom tile the table makes, with a new tile's pressure drop.
    const auto& tile = LayoutOf<CTileLayout>("ASM AF 200 without Damper");
    EXPECT_EQ(tile.TileType, CTileLayout::kCustom);
    EXPECT_DOUBLE_EQ(tile.TileFlow.GetValue(), 0.32);
    EXPECT_DOUBLE_EQ(tile.PressureDrop, 24.90889);
    EXPECT_EQ(Find("ASM AF 200 without Damper")->GetObject()->GetDescription(),
              QStringLiteral("Catalogue pressure drop not available."));

    // Every row the program carries values for says nothing of the kind.
    int32_t marked = 0;
    ForEachItem(*m_library, [&](const CDCLibItem& item) {
        marked += item.GetObject()->GetDescription().contains(QStringLiteral("not available")) ? 1 : 0;
    });
    // Of the 515 rows, the 19 cooling devices and 3 + 4 + 2 = 9 others carry no note, which leaves
    // 487. Giving a marked row its real values lowers this number by one.
    EXPECT_EQ(marked, 515 - 19 - 3 - 4 - 2);
}

// The table sets the preset index, while the dimensions stay those of a new device.
TEST_F(StandardDCLibraryTest, ACoolingDeviceHoldsItsPresetIndexOnly)
{
    CCoolDevice fresh;
    const CDCLibItem* item = Find("Liebert XDO 16 50Hz");
    ASSERT_NE(item, nullptr);
    const auto& layout = *dynamic_cast<const CCoolDeviceLayout*>(item->GetObject()->GetCoolLayout());
    EXPECT_EQ(layout.ModelType, 15);
    const auto& expected = *dynamic_cast<const CCoolDeviceLayout*>(fresh.GetCoolLayout());
    EXPECT_EQ(layout.Width, expected.Width);
    EXPECT_EQ(layout.Height, expected.Height);
    EXPECT_EQ(layout.Depth, expected.Depth);
    // GetModelType tells what sort of equipment the layout belongs to, unlike the ModelType field
    // above, which holds the preset index.
    EXPECT_EQ(Find("APC ACSC 100")->GetObject()->GetCoolLayout()->GetModelType(), CCoolMdlLayout::kCoolDevice);
}

TEST_F(StandardDCLibraryTest, RepeatedNamesStandAndNothingCanBeChanged)
{
    const CDCLibDir& apc = *m_library->GetSubDir(0)->GetSubDir(0);
    EXPECT_EQ(apc.GetDisplayName(), QStringLiteral("APC"));
    // Two neighbouring folders have the same name and must stay two, so names cannot serve as keys
    // and the folders are reached by index.
    EXPECT_EQ(apc.GetSubDir(2)->GetDisplayName(), QStringLiteral("FM Series"));
    EXPECT_EQ(apc.GetSubDir(3)->GetDisplayName(), QStringLiteral("FM Series"));
    // The repeated item is counted over the whole library, as a search by name would stop at the
    // first one.
    int32_t twice = 0;
    ForEachItem(*m_library, [&](const CDCLibItem& item) {
        twice += item.GetDisplayName() == QStringLiteral("Stulz ASD171A|G|GE|ACW|GCW") ? 1 : 0;
    });
    EXPECT_EQ(twice, 2);

    // Every node is read-only: no rename, no new child, no removal, no insertion.
    int32_t writable = 0;
    // The lambda calls itself for subfolders, which is why it is a std::function captured by
    // reference.
    std::function<void(CDCLibDir&)> walk = [&](CDCLibDir& folder) {
        writable += folder.IsReadOnly() ? 0 : 1;
        const QString name = folder.GetDisplayName();
        folder.SetDisplayName(QStringLiteral("x"));
        EXPECT_EQ(folder.GetDisplayName(), name);
        EXPECT_EQ(folder.AddSubDir(QStringLiteral("new")), nullptr);
        for (int32_t i = 0; i < folder.GetChildCount(); ++i) {
            CDCLibNode* child = folder.GetChildAt(i);
            // The loop relies on this refusal: if a child were removed, the remaining ones would
            // move up and the next index would skip one.
            EXPECT_FALSE(folder.RemoveChild(child, true));
            if (child->IsFolder())
                walk(static_cast<CDCLibDir&>(*child));
            else
                writable += child->IsReadOnly() ? 0 : 1;
        }
    };
    walk(*m_library);
    EXPECT_EQ(writable, 0);
    CDCLibItem* item = m_library->GetSubDir(3)->GetSubDir(0)->GetItem(0);
    item->SetDisplayName(QStringLiteral("x"));
    EXPECT_EQ(item->GetDisplayName(), QStringLiteral("ASM AF 200 without Damper"));
    // A refused AddItem returns null and leaves the tile with the caller, so the RefPtr takes it
    // afterwards to free it.
    auto* tile = new CTile;
    EXPECT_EQ(m_library->GetSubDir(3)->AddItem(tile), nullptr);
    fx::RefPtr<CTile> owned(tile);
    // A copy is offered because the item itself already has a parent. The insertion is refused, so
    // the copy still belongs to the unique_ptr.
    const std::unique_ptr<CDCLibItem> copy = CloneLibNodeAs<CDCLibItem>(*item);
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(m_library->InsertChild(copy.get(), m_library));
    m_library->RemoveAll();
    EXPECT_EQ(m_library->GetSubDirCount(), 4) << "RemoveAll leaves a read-only library whole";
}

} // namespace
