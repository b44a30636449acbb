/*
 * Checks the built-in material list record by record against tables kept here, then checks the
 * calls that search it. The list is one container with four blocks in fixed order: solids,
 * liquids, gases, surfaces. The first test walks it with a single running index, so the order of
 * rows in the name, liquid, gas and surface tables is part of what is tested. Later tests reach
 * records by absolute position, refill a container, look up the nearest record for a probe, and
 * turn solid values into a report name. The tables are constant and shared, and each test creates
 * or fetches the containers it needs.
 */
#include "model/materials/BuiltInMaterials.h"

#include "model/materials/MaterialsContainer.h"
#include "platform/Archive.h"

#include "common/ArchiveBytes.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <iterator>
#include <map>
#include <string>

namespace {

// Marks a value that a solid does not have. It is compared exactly, like a normal number, so a
// record without a density must hold precisely -DBL_MAX and not 0 or NaN.
constexpr double U = -DBL_MAX;

// The list as the product documents it: every solid's name and category in order, the solids
// whose values are documented, and every liquid, gas and surface.
struct TSolidName
{
    const char* name;
    // Plain number compared with GetCategory(). Aluminum has 5 here and is expected to be
    // kCategoryMetals further down, so the numbers must stay in step with those constants.
    int32_t category;
};
// The position of a row is the index of its record in the list, counted from 0. Inserting or
// moving a row shifts the ones after it, which also breaks the tests that use fixed positions: 36
// for Aluminum, 74 for GaAs at 20 C and 214 for air at 20°C. Runs of blanks inside a name are
// significant.
const TSolidName kSolidNames[] = {
    {"Ablebond 84-1lmisr4", 6},
    {"Ablebond 84-ilmit1", 6},
    {"AlBeMet AM 162", 0},
    {"Al honeycomb 2.3", 8},
    {"Al honeycomb 3.2", 8},
    {"Al honeycomb 6.2", 8},
    {"Al honeycomb 8", 8},
    {"Alloy 42", 1},
    {"AlSi (Alusil)", 0},
    {"AlSi (Silumin)", 0},
    {"AlSiC 50%", 3},
    {"AlSiC 60%", 3},
    {"AlSiC 63%", 3},
    {"AlSiC 68%", 3},
    {"AlSiC 70%", 3},
    {"AlSiC 75%", 3},
    {"Alumina 85%", 3},
    {"Alumina 90%", 3},
    {"Alumina 94%", 3},
    {"Alumina 96%", 3},
    {"Alumina 99.5%", 3},
    {"Alumina brick, fused (al2o3 96) (22 p)", 8},
    {"Alumina brick, high (al2o3 53) (20 p)", 8},
    {"Alumina brick, high (al2o3 83) (28 p)", 8},
    {"Alumina brick, high (al2o3 87) (22 p)", 8},
    {"Alumina porcelain, high", 3},
    {"Aluminum 6063-T5", 0},
    {"Aluminum 6063-T6", 0},
    {"Aluminum 5052", 0},
    {"Aluminum 6061-T4", 0},
    {"Aluminum 6061-T6", 0},
    {"Aluminum 3003", 0},
    {"Aluminum 2017", 0},
    {"AlCu (Duralumin)", 0},
    {"Aluminum A356-T6", 0},
    {"Aluminum Pure", 5},
    {"Aluminum", 5},
    {"Au-Sn solder", 2},
    {"Au-Sn (80/20)", 2},
    {"Au-Ge (88/12)", 2},
    {"BeO", 3},
    {"Beryllia 96%", 3},
    {"Beryllium", 5},
    {"Beryllium copper", 0},
    {"Bi-Sn", 2},
    {"Brass (Naval)", 0},
    {"Chromium", 5},
    {"Copper", 5},
    {"Copper Aluminised", 0},
    {"Copper B152", 0},
    {"Copper OHFC", 0},
    {"Copper Pure", 5},
    {"Copper, beryllium", 0},
    {"CuMo 7525", 0},
    {"CuMo 8020", 0},
    {"CuMo 8515", 0},
    {"CuSic (70/30)", 0},
    {"Corkboard", 8},
    {"Diamond IA", 8},
    {"Diamond IIA", 8},
    {"Diamond IIB", 8},
    {"Duroid", 4},
    {"EPO-TEK H35-175MP", 6},
    {"Epoxy Resin", 6},
    {"Fiberglas blanket", 8},
    {"FEP", 8},
    {"FR4", 4},
    {"FR4 (25% fibre)", 4},
    {"FR4 (30% fibre)", 4},
    {"FR4 (1 oz Cu)", 4},
    {"FR4 (2 oz Cu)", 4},
    {"FR4 (4 oz Cu)", 4},
    {"Fused quartz", 8},
    {"G-10", 6},
    {"GaAs  20 C", 7},
    {"GaAs  50 C", 7},
    {"GaAs 100 C", 7},
    {"GaAs 1", 7},
    {"Glass 3", 7},
    {"Glass epoxy", 6},
    {"Glass wool", 8},
    {"Gold", 5},
    {"Gold 80%/Sn 20%", 0},
    {"Hastelloy C", 0},
    {"Heat activated epoxy, SE 4450", 6},
    {"Iron Pure", 5},
    {"Iron cast", 8},
    {"INCONEL Alloy 600", 0},
    {"Invar Alloy T36", 0},
    {"Kapton", 8},
    {"Kapton HN", 8},
    {"Kapton Rogers", 8},
    {"Kapton GE", 8},
    {"Kovar", 1},
    {"Kovar 54/29/17", 1},
    {"Lead", 5},
    {"Lexan", 6},
    {"Lead-Tin solder paste 63Sn/37Pb", 2},
    {"Manganese Bronze", 0},
    {"Molybdenum", 5},
    {"MONEL Alloy 400", 0},
    {"Mylar (Dacron)", 7},
    {"Nichrome", 0},
    {"Nickel", 5},
    {"Nomex 410a", 8},
    {"Nomex 410b", 8},
    {"Nomex 418", 8},
    {"Pb-In (80/20)", 2},
    {"Pb-In (60/40)", 2},
    {"Plastic", 4},
    {"Plastic laminate, various types", 4},
    {"Plexiglas", 8},
    {"Polyamide (Nylon)", 4},
    {"Polyamide extrusion", 4},
    {"Polyamide", 4},
    {"Polypropylene, moplin", 8},
    {"Polypropylene, copolymer", 8},
    {"Polypropylene, filled", 8},
    {"Polystyrene", 6},
    {"Polyurethane", 6},
    {"Polyurethane rubber l-100", 6},
    {"Polyurethane foamed-in-place, rigid", 6},
    {"Polyurethane foam, flexible", 6},
    {"PVC", 6},
    {"Polyvinyl chloride, rigid", 6},
    {"Polyvinyl chloride acytate, flexible", 6},
    {"Polyvinyl chloride acytate, rigid", 6},
    {"Polyvinyl chloride, flexible", 6},
    {"Rubber CRC", 6},
    {"Rubber GE", 6},
    {"SAC (SnAgCu)", 2},
    {"Silicon", 7},
    {"Silicon based adhesive, SE 4420", 6},
    {"Silicon Pure  20 C", 7},
    {"Silicon Pure  50 C", 7},
    {"Silicon Pure 100 C", 7},
    {"Silicone RTV", 7},
    {"Silicone Carbide (3C-SiC)", 7},
    {"Silicone Carbide (4H-SiC)", 7},
    {"Silicone Carbide (6H-SiC)", 7},
    {"Silver", 5},
    {"SnCu (99.3/0.07)", 2},
    {"SnCuNi (SN100C)", 2},
    {"Solder", 2},
    {"Pb-Sn solder", 2},
    {"Pb-Sn (90/10)", 2},
    {"Sn-Ag (96.5/3.5)", 2},
    {"Solder (pb50, sn50)", 2},
    {"Solder (pb60, sn40)", 2},
    {"Solder (pb39.2, sn60.8)", 2},
    {"Solder (pb37.5, sn37.5, in25)", 2},
    {"Steel, stainless hh, hl, hk (cast)", 0},
    {"Steel, stainless (cr 12-13, ni 0-3)", 0},
    {"Steel, stainless (cr 16-26, ni 8-36)", 0},
    {"Steel, stainless ca15, ca40 (cast)", 0},
    {"Steel, stainless cb30, cc50 (cast)", 0},
    {"Steel, stainless ck, ch, hi (cast)", 0},
    {"Steel, stainless cf (cast)", 0},
    {"Steel, stainless cn-7m (cast)", 0},
    {"Steel, stainless ha    (cast)", 0},
    {"Steel, stainless hc, hd (cast)", 0},
    {"Steel, stainless he    (cast)", 0},
    {"Steel, stainless hf    (cast)", 0},
    {"Steel, stainless ht    (cast)", 0},
    {"Steel, stainless hu    (cast)", 0},
    {"Steel, stainless hw    (cast)", 0},
    {"Steel, stainless series 300", 0},
    {"Steel, stainless series 400", 0},
    {"Steel, stainless 17-4ph", 0},
    {"Steel, stainless 17-7ph", 0},
    {"Steel, stainless 19-9dl", 0},
    {"Steel, stainless 201 and 202", 0},
    {"Steel, stainless 304", 0},
    {"Steel, stainless 321 and 347", 0},
    {"Steel, stainless 430, 430f, and 431", 0},
    {"Steel, stainless 446", 0},
    {"Steel, stainless 501 and 502", 0},
    {"Styrofoam", 8},
    {"Tantalum", 5},
    {"Teflon", 4},
    {"Teflon, reinforced", 4},
    {"Thermcon 62", 8},
    {"Thermcon 68", 8},
    {"Thermcon 76", 8},
    {"Thermcon 83", 8},
    {"Tin", 5},
    {"Titanium", 5},
    {"Tungsten", 5},
    {"Tungsten 68", 5},
    {"Tungsten Cooper (90/10)", 0},
    {"Tungsten Cooper (85/15)", 0},
    {"Tungsten Cooper (80/20)", 0},
    {"Tungsten Cooper (75/25)", 0},
    {"Tungsten Steel, (1 % W)", 5},
    {"Tungsten Steel, (5 % W)", 5},
    {"Tungsten Steel, (10 % W)", 5},
    {"Urethane foam", 6},
    {"Wood oak", 8},
    {"Wood, oak, red, black  (across grain)", 8},
    {"Wood, oak, white, live (across grain)", 8},
    {"Wood pine", 8},
    {"Wood, oregon pine      (across grain)", 8},
    {"Wood, pine             (with grain)", 8},
    {"Zinc", 5},
    {"Quartz (Silicon dioxide)", 8},
    {"Sapphire (Aluminum oxide)", 8},
    {"Platinum", 5},
    {"Asphalt", 8},
    {"Bakelite", 4},
    {"Concrete (stone mix)", 8},
    {"Concrete, stone (1-2-4 mix)", 8},
    {"Cotton", 8},
    {"Paper", 8},
    {"Parafin", 8},
    {"Air(20°C)", 8},
    {"Air(50°C)", 8},
    {"Air(80°C)", 8},
    {"Graphite Foam (POCO HTC)", 8},
    {"Graphite Foam(POCOFoam)", 8},
    {"Graphene sheet", 8},
    {"Industrial Graphite AXF-5Q", 8},
    {"Industrial Graphite AXF-5QC", 8},
    {"SW carbon nanotube", 8},
    {"Cytec THERMGRAPH 6000X", 8},
    {"Cytec THERMGRAPH 7000X", 8},
    {"Cytec THERMGRAPH 8000X", 8},
    {"MG4-230", 8},
    {"MG7-200", 8},
    {"MG7-300", 8},
    {"quasi-isotropic C-fiber/Al", 8},
    {"quasi-isotropic C-fiber/Cu", 8},
};

// Full set of expected numbers for one solid, found by name and not by position. The three
// conductivities belong to axes 0, 1 and 2 of GetConductivity().
struct TSolidValues
{
    const char* name;
    double kx, ky, kz, density, heatCapacity;
};
// Row order is free here, but each name must be spelled byte for byte as in kSolidNames, or the
// first test reports it as left over. A solid with different conductivities per axis, or with a
// value of U, has to be in this table, because solids outside it are required to be isotropic and
// to have positive density and heat capacity.
const TSolidValues kDocumentedSolids[] = {
    {"Aluminum", 225.94, 225.94, 225.94, 2698, 920.5},
    {"Copper", 391.162, 391.162, 391.162, 8938.310268, 385.2017209},
    {"FR4", 0.3, 0.3, 0.3, 1200, 880},
    {"Silicon", 125.52, 125.52, 125.52, 2330, 702.9},
    {"Air(20°C)", 0.0257, 0.0257, 0.0257, 1.188, 1007},
    {"Au-Ge (88/12)", 44, 44, 4, 14600, 150},
    {"Quartz (Silicon dioxide)", 10.4, 10.4, 6.21, 2650, 745},
    {"Graphite Foam (POCO HTC)", 70, 70, 245, 0.9, 1000},
    {"Graphite Foam(POCOFoam)", 45, 45, 135, 0.55, 7000},
    {"Heat activated epoxy, SE 4450", 1.88, 1.88, 1.88, U, U},
    {"Lead-Tin solder paste 63Sn/37Pb", 39, 39, 39, U, U},
    {"SAC (SnAgCu)", 60, 60, 60, U, U},
    {"Silicon based adhesive, SE 4420", 1.05, 1.05, 1.05, U, U},
    {"SnCu (99.3/0.07)", 65, 65, 65, U, U},
    {"SnCuNi (SN100C)", 64, 64, 64, U, U},
    {"Sn-Ag (96.5/3.5)", 76, 76, 76, U, U},
    {"Graphene sheet", 5300, 5300, 5300, U, U},
    {"Industrial Graphite AXF-5Q", 95, 95, 95, 1.78, U},
    {"Industrial Graphite AXF-5QC", 175, 175, 175, 3.12, U},
    {"SW carbon nanotube", 6600, 6600, 6600, 1.4, U},
    {"Cytec THERMGRAPH 6000X", 550, 25, 15, 1.32, U},
    {"Cytec THERMGRAPH 7000X", 650, 15, 15, 1.54, U},
    {"Cytec THERMGRAPH 8000X", 800, 20, 20, 1.54, U},
    {"MG4-230", 230, 120, 120, 2.4, U},
    {"MG7-200", 200, 125, 125, 2.5, U},
    {"MG7-300", 300, 210, 210, 6.1, U},
    {"quasi-isotropic C-fiber/Al", 290, 290, 126, 2.5, U},
    {"quasi-isotropic C-fiber/Cu", 400, 400, 220, 7.2, U},
};

// Expected values of one liquid, in the order that CMaterialLiquid::Init takes them after the
// name. The figures are in SI units: water at 300 K has a density of 997 and a heat capacity of
// 4179.
struct TLiquid
{
    const char* name;
    double conductivity, density, heatCapacity, viscosity, beta;
};
// Follows directly after the solids, so the first row is expected at index 231 and the last of the
// 13 at index 243.
const TLiquid kLiquids[] = {
    {"Galden(tm), HT 90", 0.07, 1690, 962.964, 0.001268, 0.0011},
    {"Galden(tm), HT 110", 0.07, 1720, 962.964, 0.001428, 0.0011},
    {"Galden(tm), HT 135", 0.07, 1730, 962.964, 0.00173, 0.0011},
    {"Galden(tm), HT 200", 0.07, 1790, 962.964, 0.004296, 0.0011},
    {"Galden(tm), HT 270", 0.07, 1850, 962.964, 0.0259, 0.0011},
    {"Engine Oil (300K°)", 0.145, 884.1, 1909, 0.05481, 0.000638},
    {"Ethylene Glycol (300K°)", 0.252, 1114.4, 2415, 0.01598, 0.0006254},
    {"Glycerin (300K°)", 0.286, 1259.9, 2427, 0.7982, 0.00047},
    {"Freon, Refrigerant-12 (300K°)", 0.072, 1305.8, 978.1, 0.0002545, 0.00275},
    {"Mercury (300K°)", 8.54, 13529, 139.3, 0.001522, 0.00018},
    {"Water (300K°)", 0.613, 997, 4179, 0.000852, 0.0002529},
    {"Water (310K°)", 0.628, 993, 4178, 0.000692, 0.0003449},
    {"Water (320K°)", 0.64, 989.1, 4180, 0.000576, 0.0004251},
};

// Expected values of one gas, in the order that CMaterialGas::Init takes them after the name.
struct TGas
{
    const char* name;
    double molecularMass, heatCapacity;
    // 1 for the single-atom gases He to Xe and 0 for the others. The probe test relies on it to
    // tell gases apart by kind as well as by mass.
    int32_t monatomic;
    double collisionDiameter, characteristicEnergy;
};
// The heat capacities of H2 and CO2 are the handbook values, not the collision diameters.
const TGas kGases[] = {
    {"Air", 28.96, 1007, 0, 3.711, 78.6},
    {"N2", 28.016, 1028, 0, 3.798, 71.4},
    {"O2", 32, 967, 0, 3.467, 106.7},
    {"H2", 2, 14300, 0, 2.827, 59.7},
    {"CO2", 44, 844, 0, 3.941, 195.2},
    {"He", 4, 5194, 1, 2.551, 10.22},
    {"Ne", 20.183, 1029, 1, 2.82, 32.8},
    {"Ar", 39.944, 520, 1, 3.542, 93.3},
    {"Kr", 83.8, 247.9, 1, 3.655, 178.9},
    {"Xe", 131.3, 158.2, 1, 4.047, 231.9},
};

// Expected values of one surface, both fractions between 0 and 1. Some names also occur among the
// solids, Chromium for example, so a name identifies a record only together with its kind.
struct TSurface
{
    const char* name;
    double emissivity, absorptivity;
};
// Last block of the list: 48 rows, expected at indexes 254 to 301.
const TSurface kSurfaces[] = {
    {"Magnesium carbonate", 0.79, 0.033},
    {"White plaster", 0.91, 0.07},
    {"White paint, 0.017 in, on aluminum", 0.91, 0.2},
    {"Whitewash on gakvanized iron", 0.9, 0.22},
    {"White paper", 0.95, 0.265},
    {"White enamel on iron", 0.9, 0.35},
    {"Aluminium oil base paint", 0.9, 0.45},
    {"Asbestos felt", 0.5, 0.25},
    {"Green oil base paint", 0.9, 0.5},
    {"Bricks, red", 0.92, 0.55},
    {"Asbestos cement board, white", 0.96, 0.59},
    {"Marble, polished", 0.9, 0.55},
    {"Rough concrete", 0.97, 0.6},
    {"Concrete", 0.88, 0.6},
    {"Grey paint", 0.95, 0.75},
    {"Red oil base paint", 0.9, 0.74},
    {"Asbestos, slate", 0.96, 0.81},
    {"Linoleum, red-brown", 0.92, 0.84},
    {"Dry sand", 0.9, 0.82},
    {"Green roll roofing", 0.94, 0.88},
    {"Black cupric oxide on copper", 0.96, 0.91},
    {"Wet sand", 0.95, 0.91},
    {"Water", 0.955, 0.94},
    {"Black tar paper", 0.93, 0.93},
    {"Black gloss paint", 0.9, 0.9},
    {"Small hole in large box, furnace, or enclosure", 0.99, 0.99},
    {"Black silk velvet", 0.97, 0.99},
    {"Lampblack", 0.95, 0.98},
    {"Black paint, 0.017 in, on aluminium", 0.88, 0.96},
    {"Granite", 0.44, 0.55},
    {"Graphite", 0.41, 0.78},
    {"Dull brass, copper, lead", 0.525, 0.3},
    {"Galvanized sheet iron, oxidized", 0.28, 0.8},
    {"Galvanized iron, clean, new", 0.13, 0.65},
    {"Aluminum foil", 0.05, 0.15},
    {"Magnesium", 0.07, 0.3},
    {"Chromium", 0.08, 0.49},
    {"Polished zinc", 0.02, 0.46},
    {"Deposited silver (optical reflector) untarnished", 0.01, 0.07},
    {"Black sulfide on metal", 0.1, 0.92},
    {"Black cupric oxide on sheet aluminium", 0.15, 0.0865},
    {"Cobalt oxide on polished nickel", 0.32, 0.935},
    {"Black nickel oxide on aluminum", 0.08, 0.89},
    {"Black chrome", 0.09, 0.87},
    {"Optimally corrugated greys", 0.77, 0.89},
    {"Optimally corrugated selectives", 0.16, 0.95},
    {"Stainless-steel wire mesh", 0.225, 0.745},
    {"Copper, treated with NaClO(2) and NaOH", 0.13, 0.87},
};

// The four counts follow the tables, so a new row changes them without further editing. The first
// test pins the solids at 231 and the total at 302, and those literals have to be changed along
// with the tables.
constexpr int kSolidCount = static_cast<int>(std::size(kSolidNames));
constexpr int kLiquidCount = static_cast<int>(std::size(kLiquids));
constexpr int kGasCount = static_cast<int>(std::size(kGases));
constexpr int kSurfaceCount = static_cast<int>(std::size(kSurfaces));

} // namespace

// Walks the whole list once, block by block, and compares each record with its table row. Numbers
// are compared with EXPECT_EQ, without tolerance, so the list and the tables must hold the same
// double values.
TEST(BuiltInMaterials, TheListHoldsEveryRecordInItsOrder)
{
    const std::unique_ptr<CMaterialsContainer> list = CreateBuiltInMaterials();
    // These are ASSERTs because the loops below index the list without further checks. 231 + 13 +
    // 10 + 48 = 302, so after they pass the index stays within 0 to 301.
    ASSERT_EQ(kSolidCount, 231);
    ASSERT_EQ(list->GetCount(), 302);
    ASSERT_EQ(kSolidCount + kLiquidCount + kGasCount + kSurfaceCount, 302);

    // Works as a checklist: an entry is erased once its solid has been seen, and whatever remains
    // after the loop was not found. The keys are std::string so that lookup compares text and not
    // the addresses of the literals.
    std::map<std::string, const TSolidValues*> documented;
    for (const TSolidValues& d : kDocumentedSolids)
        documented[d.name] = &d;

    // Shared by all four loops and not reset between them, which is how the order of the blocks
    // gets checked. Each loop must advance it exactly once per row.
    int index = 0;
    for (const TSolidName& s : kSolidNames) {
        // Adds the record's name to a failure inside the loop, since the failing line alone would
        // not tell which row it was.
        SCOPED_TRACE(s.name);
        const auto* solid = dynamic_cast<const CMaterialSolid*>(list->GetAt(index++));
        ASSERT_TRUE(solid);
        // The cast above would also accept a class derived from CMaterialSolid. Comparing the
        // runtime class requires exactly this one.
        EXPECT_EQ(solid->GetRuntimeClass(), RUNTIME_CLASS(CMaterialSolid));
        EXPECT_EQ(solid->GetName(), QString::fromUtf8(s.name));
        EXPECT_EQ(solid->GetCategory(), s.category);
        if (const auto it = documented.find(s.name); it != documented.end()) {
            // Refers to the row in the constant table and not to the map node, so erasing the node
            // below leaves it valid.
            const TSolidValues& d = *it->second;
            EXPECT_EQ(solid->GetConductivity(0), d.kx);
            EXPECT_EQ(solid->GetConductivity(1), d.ky);
            EXPECT_EQ(solid->GetConductivity(2), d.kz);
            EXPECT_EQ(solid->GetDensity(), d.density);
            EXPECT_EQ(solid->GetHeatCapacity(), d.heatCapacity);
            documented.erase(it);
        } else {
            // The others carry handbook values of an isotropic solid.
            EXPECT_GT(solid->GetConductivity(0), 0.0);
            // Undocumented solids get only plausibility limits. The lower limits also catch an
            // unset value, because -DBL_MAX is below 0, and the comparison of axes 1 and 2 with
            // axis 0 catches a conductivity entered for one axis only.
            EXPECT_LT(solid->GetConductivity(0), 10000.0);
            EXPECT_EQ(solid->GetConductivity(1), solid->GetConductivity(0));
            EXPECT_EQ(solid->GetConductivity(2), solid->GetConductivity(0));
            EXPECT_GT(solid->GetDensity(), 0.0);
            EXPECT_LT(solid->GetDensity(), 25000.0);
            EXPECT_GT(solid->GetHeatCapacity(), 50.0);
            EXPECT_LT(solid->GetHeatCapacity(), 10000.0);
        }
    }
    // The streamed message is evaluated only when the expectation fails, that is when the map has
    // an entry, so begin() is not dereferenced on an empty map.
    EXPECT_TRUE(documented.empty()) << "a documented solid is not in the list: " << documented.begin()->first;

    for (const TLiquid& l : kLiquids) {
        SCOPED_TRACE(l.name);
        // The cast gives null for a record of another kind, so a solid too many or too few in the
        // list stops the test here instead of producing a row of wrong numbers.
        const auto* liquid = dynamic_cast<const CMaterialLiquid*>(list->GetAt(index++));
        ASSERT_TRUE(liquid);
        EXPECT_EQ(liquid->GetName(), QString::fromUtf8(l.name));
        EXPECT_EQ(liquid->GetConductivity(), l.conductivity);
        EXPECT_EQ(liquid->GetDensity(), l.density);
        EXPECT_EQ(liquid->GetHeatCapacity(), l.heatCapacity);
        EXPECT_EQ(liquid->GetViscosity(), l.viscosity);
        EXPECT_EQ(liquid->GetBeta(), l.beta);
    }
    for (const TGas& g : kGases) {
        SCOPED_TRACE(g.name);
        const auto* gas = dynamic_cast<const CMaterialGas*>(list->GetAt(index++));
        ASSERT_TRUE(gas);
        EXPECT_EQ(gas->GetName(), QString::fromUtf8(g.name));
        EXPECT_EQ(gas->GetMolecularMass(), g.molecularMass);
        EXPECT_EQ(gas->GetHeatCapacity(), g.heatCapacity);
        // Compared as an integer, so the record has to hold exactly 0 or 1 and not just some
        // nonzero value.
        EXPECT_EQ(gas->GetMonatomicFlag(), g.monatomic);
        EXPECT_EQ(gas->GetCollisionDiameter(), g.collisionDiameter);
        EXPECT_EQ(gas->GetCharacteristicEnergy(), g.characteristicEnergy);
    }
    for (const TSurface& f : kSurfaces) {
        SCOPED_TRACE(f.name);
        const auto* surface = dynamic_cast<const CMaterialSurface*>(list->GetAt(index++));
        ASSERT_TRUE(surface);
        EXPECT_EQ(surface->GetName(), QString::fromUtf8(f.name));
        EXPECT_EQ(surface->GetEmissivity(), f.emissivity);
        EXPECT_EQ(surface->GetAbsorptivity(), f.absorptivity);
    }
}

// Repeats two gas values as literals, so that a wrong figure entered in both the list and kGases
// would still be noticed.
TEST(BuiltInMaterials, TheGasHeatCapacitiesOfH2AndCO2AreTheHandbookValues)
{
    const CMaterialsContainer& list = GetBuiltInMaterials();
    // Gases start after solids and liquids, and H2 is row 3 of kGases counted from 0: 231 + 13 + 3
    // = 247. CO2 follows at 248.
    const auto* h2 = dynamic_cast<const CMaterialGas*>(list.GetAt(kSolidCount + kLiquidCount + 3));
    const auto* co2 = dynamic_cast<const CMaterialGas*>(list.GetAt(kSolidCount + kLiquidCount + 4));
    ASSERT_TRUE(h2 && co2);
    EXPECT_EQ(h2->GetName(), "H2");
    EXPECT_EQ(h2->GetHeatCapacity(), 14300.0);
    EXPECT_EQ(co2->GetName(), "CO2");
    EXPECT_EQ(co2->GetHeatCapacity(), 844.0);
}

// Covers two properties of names that are easily lost: double blanks, and the degree sign, which
// takes two bytes in UTF-8 but must take one in an archive.
TEST(BuiltInMaterials, NamesKeepTheirBlanksAndArchiveTheDegreeSignAsOneByte)
{
    const CMaterialsContainer& list = GetBuiltInMaterials();
    // The two blanks before 20 align the name with "GaAs 100 C" and must not be collapsed.
    EXPECT_EQ(list.GetAt(74)->GetName(), "GaAs  20 C");
    const CMaterialObj* air = list.GetAt(214);
    // An ASSERT, because the byte comparison below means something only if this is the right
    // record.
    ASSERT_EQ(air->GetName(), QString::fromUtf8("Air(20\u00B0C)"));
    const QByteArray written = StoreBytes([&](CArchive& ar) { ar.WriteObject(air); });
    // The name starts at offset 20, after the class header of a first object: 2 bytes of new-class
    // tag, 2 of schema, 2 of name length and the 14 letters of CMaterialSolid. One length byte, 9,
    // and nine characters make the 10 bytes compared; a UTF-8 degree sign would give a length of
    // 10. The literals are split because a \x escape swallows following hex digits, and both A and
    // C are hex digits.
    EXPECT_EQ(Hex(written.mid(20, 10)), Hex(QByteArray("\x09" "Air(20\xB0" "C)")));
}

// Fills a container that already holds something, then fills it again, and compares the result
// with the shared list.
TEST(BuiltInMaterials, FillingReplacesWhatTheContainerHeldAndEveryCallGivesTheSameList)
{
    CMaterialsContainer list;
    const QString name = QStringLiteral("Old");
    auto old = std::make_unique<CMaterialSolid>();
    old->Init(&name, 1, 1, 1, 1, 1, 0);
    list.Add(std::move(old));
    // Had the old solid been kept, the count would be 303 and index 0 would be "Old". The second
    // fill below would reach 604 if it appended.
    FillBuiltInMaterials(list);
    ASSERT_EQ(list.GetCount(), 302);
    EXPECT_EQ(list.GetAt(0)->GetName(), "Ablebond 84-1lmisr4");
    FillBuiltInMaterials(list);
    EXPECT_EQ(list.GetCount(), 302);

    // Both calls must return the same object, not two equal ones. Code that keeps a pointer to a
    // built-in record depends on this.
    EXPECT_EQ(&GetBuiltInMaterials(), &GetBuiltInMaterials());
    for (int32_t i = 0; i < list.GetCount(); ++i) {
        EXPECT_EQ(GetBuiltInMaterials().GetAt(i)->GetName(), list.GetAt(i)->GetName());
    }

    // A copy of a built-in solid is no longer of its category.
    const auto* aluminum = dynamic_cast<const CMaterialSolid*>(list.GetAt(36));
    // Aluminum is at 36 because "Aluminum Pure" comes just before it at 35, so a shift by one
    // shows up in the name check that follows.
    ASSERT_TRUE(aluminum);
    EXPECT_EQ(aluminum->GetName(), "Aluminum");
    EXPECT_EQ(aluminum->GetCategory(), kCategoryMetals);
    EXPECT_EQ(static_cast<const CMaterialSolid&>(*aluminum->Clone()).GetCategory(), kCategoryOthers);
}

// Builds a probe from a few known values, masks out the rest and expects FindNearest to return the
// named record. All four kinds lie in the same container, so each case also shows that a probe
// arrives at a record of its own kind.
TEST(BuiltInMaterials, ProbesFindTheirRecordByTheValuesTheyKnow)
{
    struct Case
    {
        const char* what;
        std::unique_ptr<CMaterialObj> probe;
        // A set bit leaves one value out of the comparison. For solids, liquids and gases bit 0 is
        // the first value passed to Init after the name, bit 1 the second, and so on. For example,
        // 0x18 sets bits 3 and 4, which drops density and heat capacity of a solid and keeps its
        // three conductivities.
        uint32_t ignoreMask;
        const char* expected;
    };
    // The helpers pass null for the name, since a probe is matched by its numbers. The zeros in
    // the cases below are placeholders for values that the mask excludes.
    const auto solid = [](double kx, double ky, double kz, double density, double cp) {
        auto m = std::make_unique<CMaterialSolid>();
        m->Init(nullptr, kx, ky, kz, density, cp, 0);
        return m;
    };
    const auto liquid = [](double k, double density, double cp, double mu, double beta) {
        auto m = std::make_unique<CMaterialLiquid>();
        m->Init(nullptr, k, density, cp, mu, beta);
        return m;
    };
    const auto gas = [](double mass, double cp, int32_t monatomic, double sigma, double energy) {
        auto m = std::make_unique<CMaterialGas>();
        m->Init(nullptr, mass, cp, monatomic, sigma, energy);
        return m;
    };
    const auto surface = [](double e, double a) {
        auto m = std::make_unique<CMaterialSurface>();
        m->Init(nullptr, e, a);
        return m;
    };
    // A plain array lets each row be moved in place. The rows own their probes through unique_ptr
    // and cannot be copied, which a container filled from an initializer list would require. In
    // the gas rows 0x1A keeps mass and the monatomic flag, while 0x1D keeps heat capacity alone,
    // where 14000 is 300 from H2. In the last row 0x20 drops emissivity; if its 0 counted,
    // deposited silver (0.01, 0.07) would lie closer than the expected record (0.15, 0.0865).
    Case cases[] = {
        {"copper, all values", solid(391.162, 391.162, 391.162, 8938.310268, 385.2017209), 0, "Copper"},
        {"aluminium, conductivity only", solid(226, 226, 226, 0, 0), 0x18, "Aluminum"},
        {"anisotropic foam", solid(70, 70, 245, 0, 0), 0x18, "Graphite Foam (POCO HTC)"},
        {"a graphite sheet, X only", solid(555, 0, 0, 0, 0), 0x1E, "Cytec THERMGRAPH 6000X"},
        {"values the list lacks are skipped", solid(5300, 5300, 5300, 0, 0), 0x18, "Graphene sheet"},
        {"water by conductivity", liquid(0.613, 0, 0, 0, 0), 0x1E, "Water (300K\u00B0)"},
        {"glycerin by viscosity", liquid(0, 0, 0, 0.8, 0), 0x17, "Glycerin (300K\u00B0)"},
        {"a monatomic gas of mass 4", gas(4, 0, 1, 0, 0), 0x1A, "He"},
        {"the heaviest diatomic gas", gas(44, 0, 0, 0, 0), 0x1A, "CO2"},
        {"hydrogen by its heat capacity", gas(0, 14000, 0, 0, 0), 0x1D, "H2"},
        {"grey paint", surface(0.95, 0.75), 0, "Grey paint"},
        {"absorptivity only", surface(0, 0.0865), 0x20, "Black cupric oxide on sheet aluminium"},
    };
    const CMaterialsContainer& list = GetBuiltInMaterials();
    for (Case& c : cases) {
        // Most probes are exact, but some are deliberately a little off, such as 555 against 550
        // for the graphite sheet or 0.8 against 0.7982 for glycerin, so an equality search would
        // not pass.
        const CMaterialObj* found = list.FindNearest(c.probe.get(), c.ignoreMask);
        ASSERT_TRUE(found) << c.what;
        EXPECT_EQ(found->GetName(), QString::fromUtf8(c.expected)) << c.what;
    }
}

// Checks how the built-in list and an optional open library compete for a name, how far off a
// match may be, and which modes give a name at all.
TEST(BuiltInMaterials, ReportNamesComeFromTheNearestListedSolid)
{
    CMaterialsContainer library;
    // Adds an isotropic solid, using the same conductivity for all three axes, as the calls below
    // do.
    const auto add = [&](const char* name, double k, double density, double cp) {
        auto m = std::make_unique<CMaterialSolid>();
        const QString n = QString::fromUtf8(name);
        m->Init(&n, k, k, k, density, cp, 0);
        library.Add(std::move(m));
    };
    // 385.3 - 385.2017209 is about 0.098, and the 0.01 is the square of that. Density and
    // conductivity are equal, so heat capacity alone decides between the two coppers.
    add("My copper", 391.162, 8938.310268, 385.3); // 0.01 from the built-in copper
    add("My alloy", 100, 5000, 500);
    add("Silicon twin", 125.52, 2330, 702.9);      // as near as the built-in record

    struct Case
    {
        const char* what;
        bool withLibrary;
        // Only 1 leads to a search. The rows with 0 and 2 pass the exact values of Aluminum and
        // still expect an empty string, which is different from "Unknown material", the answer to
        // a search without a match.
        int32_t mode;
        double k, density, cp;
        const char* expected;
    };
    // The two rows around the limit differ from Aluminum in heat capacity alone: 0.2 off is
    // accepted and 0.5 off is not. The two rows with 100, 5000 and 500 differ only in the library
    // being passed, so they show that the name comes from there. In the last row a listed solid,
    // the SE 4450 epoxy, holds exactly 1.88 with both other values unset, yet equal unset values
    // must not count as a match.
    const Case cases[] = {
        {"not conjugate", true, 0, 225.94, 2698, 920.5, ""},
        {"mode 2", true, 2, 225.94, 2698, 920.5, ""},
        {"a built-in solid", true, 1, 225.94, 2698, 920.5, "Aluminum"},
        {"near enough", false, 1, 225.94, 2698, 920.7, "Aluminum"},
        {"too far", false, 1, 225.94, 2698, 921, "Unknown material"},
        {"only in the library", true, 1, 100, 5000, 500, "My alloy"},
        {"no library open", false, 1, 100, 5000, 500, "Unknown material"},
        {"the library is strictly nearer", true, 1, 391.162, 8938.310268, 385.3, "My copper"},
        {"a tie keeps the built-in record", true, 1, 125.52, 2330, 702.9, "Silicon"},
        {"unset values match nothing", false, 1, 1.88, U, U, "Unknown material"},
    };
    for (const Case& c : cases) {
        // A null library stands for none being open, which leaves the built-in list as the only
        // source of names.
        EXPECT_EQ(FindMatchingMaterialName(c.mode, c.k, c.k, c.k, c.density, c.cp, c.withLibrary ? &library : nullptr),
                  QString::fromUtf8(c.expected))
            << c.what;
    }
}
