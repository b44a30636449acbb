/*
 * Turns constant property tables into material records and names the solid that lies nearest to a
 * set of given values. A row is matched to its struct by position; filling walks the tables in
 * order, builds one record per row and hands it to the container, which then owns it. A caller can
 * have a list of its own or read the shared one, and both come from the same filling code, so they
 * start out equal. The name search builds a nameless solid from the given values, asks the shared
 * list first and an optional open library second, and carries one best distance through both.
 */
#include "model/materials/BuiltInMaterials.h"

#include "model/materials/MaterialsContainer.h"

namespace {

// Short so that the table rows stay readable. It stands only in the density and heat capacity
// columns of the solids, where a row may lack both or just the heat capacity. A missing value has
// to be written out as U: leaving it out of the braces would shift the later numbers one member to
// the left and fill the end with 0.
constexpr double U = kMaterialUnset;

// The member order is the column order of the solid table, since the rows are plain brace lists.
// Swapping two members of type double would still compile and silently swap their values in every
// row. A row one number short also compiles: with {"X", 2, 2, 2, 3800, 6} the 6 becomes the heat
// capacity and the category becomes 0.
struct TSolidRow
{
    const char* name; // UTF-8
    // Three separate values let a row describe a material that conducts differently along each
    // axis, as Quartz does with 10.4, 10.4 and 6.21. A material that conducts equally in all
    // directions repeats its value three times; nothing here copies kx into the other two.
    double kx, ky, kz;  // W/(m K)
    double density;     // kg/m^3
    double heatCapacity; // J/(kg K)
    // Goes to CMaterialSolid::Init unchanged and unchecked. The rows use 0 to 8, and a new row
    // needs a number from the same set that the material classes know.
    int32_t category;
};

// Like the solid row, filled by position, but with a single conductivity because a liquid has no
// preferred direction, and with no category.
struct TLiquidRow
{
    // UTF-8 as well: several liquid names hold a degree sign, which takes two bytes.
    const char* name;
    // All five are doubles, so the compiler can't notice two exchanged columns. The row Water
    // (300K°) is a handy check of order and scale: 0.613 W/(m K), 997 kg/m^3, 4179 J/(kg K), then
    // 0.000852 for the viscosity and 0.0002529 for beta.
    double conductivity, density, heatCapacity, viscosity, beta;
};

// Unlike a liquid row, this one has no conductivity, density or viscosity. It holds constants of
// the molecule instead, the kind of input from which kinetic gas theory derives transport
// properties at a given temperature.
struct TGasRow
{
    const char* name;
    // The heat capacity is per kilogram and in J/(kg K), so a handbook value in kJ must be
    // multiplied by 1000: 14.3 for H2 is entered as 14300.
    double molecularMass, heatCapacity;
    // A flag kept as an integer: 1 for He, Ne, Ar, Kr and Xe, whose molecules are single atoms,
    // and 0 for the other rows, Air included. It sits between doubles, so a row that leaves it out
    // moves the collision diameter into its place.
    int32_t monatomic;
    // The two belong together as one parameter pair for a gas, so take both from the same source
    // when adding a row, on the scale of the present ones (N2 has 3.798 and 71.4).
    double collisionDiameter, characteristicEnergy;
};

// Filled by position, emissivity first. Both values are doubles between 0 and 1, so a swapped pair
// would look plausible and go unnoticed.
struct TSurfaceRow
{
    const char* name;
    // Two independent fractions; neither can be worked out from the other. White plaster emits
    // 0.91 but absorbs 0.07, while black gloss paint has 0.9 for both.
    double emissivity, absorptivity;
};

// Handbook values; the rows whose values are unset were never measured for the list.
const TSolidRow kSolids[] = {
    {"Ablebond 84-1lmisr4", 2.5, 2.5, 2.5, 3800, 500, 6},
    {"Ablebond 84-ilmit1", 2.4, 2.4, 2.4, 3600, 500, 6},
    {"AlBeMet AM 162", 210, 210, 210, 2071, 1560, 0},
    {"Al honeycomb 2.3", 2.6, 2.6, 2.6, 36.8, 920, 8},
    {"Al honeycomb 3.2", 3.8, 3.8, 3.8, 51.3, 920, 8},
    {"Al honeycomb 6.2", 7.4, 7.4, 7.4, 99.3, 920, 8},
    {"Al honeycomb 8", 9.5, 9.5, 9.5, 128.1, 920, 8},
    {"Alloy 42", 10.5, 10.5, 10.5, 8110, 502, 1},
    {"AlSi (Alusil)", 134, 134, 134, 2730, 880, 0},
    {"AlSi (Silumin)", 150, 150, 150, 2650, 900, 0},
    {"AlSiC 50%", 180, 180, 180, 2950, 780, 3},
    {"AlSiC 60%", 190, 190, 190, 2990, 750, 3},
    {"AlSiC 63%", 200, 200, 200, 3010, 741, 3},
    {"AlSiC 68%", 195, 195, 195, 3030, 730, 3},
    {"AlSiC 70%", 190, 190, 190, 3040, 720, 3},
    {"AlSiC 75%", 180, 180, 180, 3060, 710, 3},
    {"Alumina 85%", 16, 16, 16, 3420, 920, 3},
    {"Alumina 90%", 16.7, 16.7, 16.7, 3600, 880, 3},
    {"Alumina 94%", 22.4, 22.4, 22.4, 3690, 880, 3},
    {"Alumina 96%", 24.7, 24.7, 24.7, 3720, 880, 3},
    {"Alumina 99.5%", 35, 35, 35, 3890, 880, 3},
    {"Alumina brick, fused (al2o3 96) (22 p)", 3.7, 3.7, 3.7, 3040, 880, 8},
    {"Alumina brick, high (al2o3 53) (20 p)", 1.3, 1.3, 1.3, 2240, 880, 8},
    {"Alumina brick, high (al2o3 83) (28 p)", 1.4, 1.4, 1.4, 2480, 880, 8},
    {"Alumina brick, high (al2o3 87) (22 p)", 2.2, 2.2, 2.2, 2790, 880, 8},
    {"Alumina porcelain, high", 5.5, 5.5, 5.5, 2800, 880, 3},
    {"Aluminum 6063-T5", 209, 209, 209, 2700, 900, 0},
    {"Aluminum 6063-T6", 201, 201, 201, 2700, 900, 0},
    {"Aluminum 5052", 138, 138, 138, 2680, 880, 0},
    {"Aluminum 6061-T4", 154, 154, 154, 2700, 896, 0},
    {"Aluminum 6061-T6", 167, 167, 167, 2700, 896, 0},
    {"Aluminum 3003", 193, 193, 193, 2730, 893, 0},
    {"Aluminum 2017", 134, 134, 134, 2790, 880, 0},
    {"AlCu (Duralumin)", 177, 177, 177, 2770, 875, 0},
    {"Aluminum A356-T6", 151, 151, 151, 2685, 963, 0},
    {"Aluminum Pure", 237, 237, 237, 2702, 903, 5},
    {"Aluminum", 225.94, 225.94, 225.94, 2698, 920.5, 5},
    {"Au-Sn solder", 57, 57, 57, 14700, 150, 2},
    {"Au-Sn (80/20)", 57, 57, 57, 14510, 150, 2},
    {"Au-Ge (88/12)", 44, 44, 4, 14600, 150, 2},
    {"BeO", 272, 272, 272, 3000, 1030, 3},
    {"Beryllia 96%", 200, 200, 200, 2900, 1020, 3},
    {"Beryllium", 200, 200, 200, 1850, 1825, 5},
    {"Beryllium copper", 105, 105, 105, 8250, 420, 0},
    {"Bi-Sn", 19, 19, 19, 8560, 167, 2},
    {"Brass (Naval)", 116, 116, 116, 8410, 380, 0},
    {"Chromium", 93.7, 93.7, 93.7, 7160, 449, 5},
    {"Copper", 391.162, 391.162, 391.162, 8938.310268, 385.2017209, 5},
    {"Copper Aluminised", 83, 83, 83, 8666, 410, 0},
    {"Copper B152", 388, 388, 388, 8890, 385, 0},
    {"Copper OHFC", 391, 391, 391, 8940, 385, 0},
    {"Copper Pure", 401, 401, 401, 8933, 385, 5},
    {"Copper, beryllium", 107, 107, 107, 8250, 420, 0},
    {"CuMo 7525", 170, 170, 170, 9900, 300, 0},
    {"CuMo 8020", 160, 160, 160, 9950, 290, 0},
    {"CuMo 8515", 155, 155, 155, 10010, 280, 0},
    {"CuSic (70/30)", 280, 280, 280, 7220, 434, 0},
    {"Corkboard", 0.039, 0.039, 0.039, 120, 1800, 8},
    {"Diamond IA", 1000, 1000, 1000, 3500, 509, 8},
    {"Diamond IIA", 2300, 2300, 2300, 3500, 509, 8},
    {"Diamond IIB", 1300, 1300, 1300, 3500, 509, 8},
    {"Duroid", 0.2, 0.2, 0.2, 2200, 960, 4},
    {"EPO-TEK H35-175MP", 1.6, 1.6, 1.6, 3500, 500, 6},
    {"Epoxy Resin", 0.2, 0.2, 0.2, 1200, 1000, 6},
    {"Fiberglas blanket", 0.04, 0.04, 0.04, 24, 835, 8},
    {"FEP", 0.195, 0.195, 0.195, 2150, 1172, 8},
    {"FR4", 0.3, 0.3, 0.3, 1200, 880, 4},
    {"FR4 (25% fibre)", 0.29, 0.29, 0.29, 1850, 1150, 4},
    {"FR4 (30% fibre)", 0.3, 0.3, 0.3, 1900, 1150, 4},
    {"FR4 (1 oz Cu)", 3.5, 3.5, 3.5, 2100, 1050, 4},
    {"FR4 (2 oz Cu)", 6.9, 6.9, 6.9, 2400, 1000, 4},
    {"FR4 (4 oz Cu)", 13.6, 13.6, 13.6, 2900, 920, 4},
    {"Fused quartz", 1.38, 1.38, 1.38, 2200, 740, 8},
    {"G-10", 0.29, 0.29, 0.29, 1800, 1200, 6},
    {"GaAs  20 C", 46, 46, 46, 5320, 330, 7},
    {"GaAs  50 C", 41, 41, 41, 5320, 335, 7},
    {"GaAs 100 C", 35, 35, 35, 5320, 345, 7},
    {"GaAs 1", 46, 46, 46, 5320, 330, 7},
    {"Glass 3", 1.4, 1.4, 1.4, 2230, 835, 7},
    {"Glass epoxy", 0.3, 0.3, 0.3, 1850, 1000, 6},
    {"Glass wool", 0.04, 0.04, 0.04, 50, 840, 8},
    {"Gold", 317, 317, 317, 19300, 129, 5},
    {"Gold 80%/Sn 20%", 57, 57, 57, 14510, 150, 0},
    {"Hastelloy C", 10.2, 10.2, 10.2, 8890, 427, 0},
    {"Heat activated epoxy, SE 4450", 1.88, 1.88, 1.88, U, U, 6},
    {"Iron Pure", 80.2, 80.2, 80.2, 7870, 447, 5},
    {"Iron cast", 52, 52, 52, 7200, 460, 8},
    {"INCONEL Alloy 600", 14.9, 14.9, 14.9, 8470, 444, 0},
    {"Invar Alloy T36", 10.5, 10.5, 10.5, 8100, 515, 0},
    {"Kapton", 0.12, 0.12, 0.12, 1420, 1090, 8},
    {"Kapton HN", 0.12, 0.12, 0.12, 1420, 1090, 8},
    {"Kapton Rogers", 0.16, 0.16, 0.16, 1420, 1090, 8},
    {"Kapton GE", 0.15, 0.15, 0.15, 1420, 1090, 8},
    {"Kovar", 17.3, 17.3, 17.3, 8360, 439, 1},
    {"Kovar 54/29/17", 16.7, 16.7, 16.7, 8360, 460, 1},
    {"Lead", 35.3, 35.3, 35.3, 11340, 129, 5},
    {"Lexan", 0.2, 0.2, 0.2, 1200, 1250, 6},
    {"Lead-Tin solder paste 63Sn/37Pb", 39, 39, 39, U, U, 2},
    {"Manganese Bronze", 87, 87, 87, 8300, 376, 0},
    {"Molybdenum", 138, 138, 138, 10240, 251, 5},
    {"MONEL Alloy 400", 21.8, 21.8, 21.8, 8800, 427, 0},
    {"Mylar (Dacron)", 0.155, 0.155, 0.155, 1390, 1170, 7},
    {"Nichrome", 12, 12, 12, 8400, 420, 0},
    {"Nickel", 90.7, 90.7, 90.7, 8900, 444, 5},
    {"Nomex 410a", 0.11, 0.11, 0.11, 720, 1200, 8},
    {"Nomex 410b", 0.14, 0.14, 0.14, 960, 1200, 8},
    {"Nomex 418", 0.16, 0.16, 0.16, 1150, 1200, 8},
    {"Pb-In (80/20)", 20, 20, 20, 10290, 140, 2},
    {"Pb-In (60/40)", 22, 22, 22, 9290, 160, 2},
    {"Plastic", 0.2, 0.2, 0.2, 1200, 1500, 4},
    {"Plastic laminate, various types", 0.25, 0.25, 0.25, 1400, 1400, 4},
    {"Plexiglas", 0.19, 0.19, 0.19, 1190, 1470, 8},
    {"Polyamide (Nylon)", 0.25, 0.25, 0.25, 1140, 1670, 4},
    {"Polyamide extrusion", 0.24, 0.24, 0.24, 1140, 1700, 4},
    {"Polyamide", 0.25, 0.25, 0.25, 1140, 1670, 4},
    {"Polypropylene, moplin", 0.17, 0.17, 0.17, 905, 1920, 8},
    {"Polypropylene, copolymer", 0.2, 0.2, 0.2, 900, 1900, 8},
    {"Polypropylene, filled", 0.35, 0.35, 0.35, 1100, 1700, 8},
    {"Polystyrene", 0.13, 0.13, 0.13, 1050, 1300, 6},
    {"Polyurethane", 0.21, 0.21, 0.21, 1200, 1800, 6},
    {"Polyurethane rubber l-100", 0.19, 0.19, 0.19, 1070, 1800, 6},
    {"Polyurethane foamed-in-place, rigid", 0.026, 0.026, 0.026, 70, 1045, 6},
    {"Polyurethane foam, flexible", 0.043, 0.043, 0.043, 30, 1400, 6},
    {"PVC", 0.19, 0.19, 0.19, 1380, 1000, 6},
    {"Polyvinyl chloride, rigid", 0.16, 0.16, 0.16, 1400, 1000, 6},
    {"Polyvinyl chloride acytate, flexible", 0.16, 0.16, 0.16, 1300, 1200, 6},
    {"Polyvinyl chloride acytate, rigid", 0.19, 0.19, 0.19, 1400, 1000, 6},
    {"Polyvinyl chloride, flexible", 0.14, 0.14, 0.14, 1250, 1200, 6},
    {"Rubber CRC", 0.19, 0.19, 0.19, 1230, 2170, 6},
    {"Rubber GE", 0.22, 0.22, 0.22, 1200, 1300, 6},
    {"SAC (SnAgCu)", 60, 60, 60, U, U, 2},
    {"Silicon", 125.52, 125.52, 125.52, 2330, 702.9, 7},
    {"Silicon based adhesive, SE 4420", 1.05, 1.05, 1.05, U, U, 6},
    {"Silicon Pure  20 C", 153, 153, 153, 2330, 700, 7},
    {"Silicon Pure  50 C", 134, 134, 134, 2330, 720, 7},
    {"Silicon Pure 100 C", 111, 111, 111, 2330, 750, 7},
    {"Silicone RTV", 0.2, 0.2, 0.2, 1150, 1250, 7},
    {"Silicone Carbide (3C-SiC)", 360, 360, 360, 3210, 690, 7},
    {"Silicone Carbide (4H-SiC)", 370, 370, 370, 3210, 690, 7},
    {"Silicone Carbide (6H-SiC)", 490, 490, 490, 3210, 690, 7},
    {"Silver", 429, 429, 429, 10500, 235, 5},
    {"SnCu (99.3/0.07)", 65, 65, 65, U, U, 2},
    {"SnCuNi (SN100C)", 64, 64, 64, U, U, 2},
    {"Solder", 50, 50, 50, 8400, 176, 2},
    {"Pb-Sn solder", 50, 50, 50, 8420, 176, 2},
    {"Pb-Sn (90/10)", 36, 36, 36, 10750, 150, 2},
    {"Sn-Ag (96.5/3.5)", 76, 76, 76, U, U, 2},
    {"Solder (pb50, sn50)", 48, 48, 48, 8870, 176, 2},
    {"Solder (pb60, sn40)", 44, 44, 44, 9300, 167, 2},
    {"Solder (pb39.2, sn60.8)", 50, 50, 50, 8520, 176, 2},
    {"Solder (pb37.5, sn37.5, in25)", 23, 23, 23, 8420, 200, 2},
    {"Steel, stainless hh, hl, hk (cast)", 14.2, 14.2, 14.2, 7750, 500, 0},
    {"Steel, stainless (cr 12-13, ni 0-3)", 24.9, 24.9, 24.9, 7740, 460, 0},
    {"Steel, stainless (cr 16-26, ni 8-36)", 16.2, 16.2, 16.2, 8000, 500, 0},
    {"Steel, stainless ca15, ca40 (cast)", 24.9, 24.9, 24.9, 7610, 460, 0},
    {"Steel, stainless cb30, cc50 (cast)", 21.9, 21.9, 21.9, 7530, 460, 0},
    {"Steel, stainless ck, ch, hi (cast)", 14.2, 14.2, 14.2, 7750, 500, 0},
    {"Steel, stainless cf (cast)", 16.3, 16.3, 16.3, 7750, 500, 0},
    {"Steel, stainless cn-7m (cast)", 13, 13, 13, 8000, 460, 0},
    {"Steel, stainless ha    (cast)", 25.9, 25.9, 25.9, 7720, 460, 0},
    {"Steel, stainless hc, hd (cast)", 21.8, 21.8, 21.8, 7530, 500, 0},
    {"Steel, stainless he    (cast)", 14.7, 14.7, 14.7, 7670, 500, 0},
    {"Steel, stainless hf    (cast)", 14.5, 14.5, 14.5, 7750, 500, 0},
    {"Steel, stainless ht    (cast)", 12.1, 12.1, 12.1, 7920, 460, 0},
    {"Steel, stainless hu    (cast)", 12.1, 12.1, 12.1, 8000, 460, 0},
    {"Steel, stainless hw    (cast)", 12.4, 12.4, 12.4, 8140, 460, 0},
    {"Steel, stainless series 300", 16.2, 16.2, 16.2, 8000, 500, 0},
    {"Steel, stainless series 400", 24.9, 24.9, 24.9, 7740, 460, 0},
    {"Steel, stainless 17-4ph", 18.3, 18.3, 18.3, 7780, 460, 0},
    {"Steel, stainless 17-7ph", 16.4, 16.4, 16.4, 7810, 460, 0},
    {"Steel, stainless 19-9dl", 14.7, 14.7, 14.7, 7920, 460, 0},
    {"Steel, stainless 201 and 202", 16.2, 16.2, 16.2, 7860, 500, 0},
    {"Steel, stainless 304", 14.9, 14.9, 14.9, 7900, 477, 0},
    {"Steel, stainless 321 and 347", 16.1, 16.1, 16.1, 8000, 500, 0},
    {"Steel, stainless 430, 430f, and 431", 26.1, 26.1, 26.1, 7750, 460, 0},
    {"Steel, stainless 446", 20.9, 20.9, 20.9, 7500, 500, 0},
    {"Steel, stainless 501 and 502", 36.7, 36.7, 36.7, 7700, 460, 0},
    {"Styrofoam", 0.033, 0.033, 0.033, 35, 1210, 8},
    {"Tantalum", 57.5, 57.5, 57.5, 16600, 140, 5},
    {"Teflon", 0.25, 0.25, 0.25, 2200, 1050, 4},
    {"Teflon, reinforced", 0.4, 0.4, 0.4, 2250, 1000, 4},
    {"Thermcon 62", 0.9, 0.9, 0.9, 2000, 1000, 8},
    {"Thermcon 68", 1.2, 1.2, 1.2, 2200, 1000, 8},
    {"Thermcon 76", 1.6, 1.6, 1.6, 2400, 1000, 8},
    {"Thermcon 83", 2.2, 2.2, 2.2, 2600, 1000, 8},
    {"Tin", 66.6, 66.6, 66.6, 7310, 227, 5},
    {"Titanium", 21.9, 21.9, 21.9, 4500, 522, 5},
    {"Tungsten", 174, 174, 174, 19300, 132, 5},
    {"Tungsten 68", 170, 170, 170, 19300, 134, 5},
    {"Tungsten Cooper (90/10)", 180, 180, 180, 17000, 150, 0},
    {"Tungsten Cooper (85/15)", 190, 190, 190, 16300, 163, 0},
    {"Tungsten Cooper (80/20)", 200, 200, 200, 15600, 175, 0},
    {"Tungsten Cooper (75/25)", 220, 220, 220, 14900, 188, 0},
    {"Tungsten Steel, (1 % W)", 66, 66, 66, 7900, 448, 5},
    {"Tungsten Steel, (5 % W)", 54, 54, 54, 8070, 435, 5},
    {"Tungsten Steel, (10 % W)", 48, 48, 48, 8314, 419, 5},
    {"Urethane foam", 0.026, 0.026, 0.026, 70, 1045, 6},
    {"Wood oak", 0.17, 0.17, 0.17, 545, 2385, 8},
    {"Wood, oak, red, black  (across grain)", 0.166, 0.166, 0.166, 675, 2400, 8},
    {"Wood, oak, white, live (across grain)", 0.176, 0.176, 0.176, 770, 2400, 8},
    {"Wood pine", 0.12, 0.12, 0.12, 510, 2720, 8},
    {"Wood, oregon pine      (across grain)", 0.12, 0.12, 0.12, 530, 2720, 8},
    {"Wood, pine             (with grain)", 0.35, 0.35, 0.35, 550, 2720, 8},
    {"Zinc", 116, 116, 116, 7140, 389, 5},
    {"Quartz (Silicon dioxide)", 10.4, 10.4, 6.21, 2650, 745, 8},
    {"Sapphire (Aluminum oxide)", 46, 46, 46, 3970, 765, 8},
    {"Platinum", 71.6, 71.6, 71.6, 21450, 133, 5},
    {"Asphalt", 0.062, 0.062, 0.062, 2115, 920, 8},
    {"Bakelite", 1.4, 1.4, 1.4, 1300, 1465, 4},
    {"Concrete (stone mix)", 1.4, 1.4, 1.4, 2300, 880, 8},
    {"Concrete, stone (1-2-4 mix)", 1.37, 1.37, 1.37, 2250, 880, 8},
    {"Cotton", 0.06, 0.06, 0.06, 80, 1300, 8},
    {"Paper", 0.18, 0.18, 0.18, 930, 1340, 8},
    {"Parafin", 0.24, 0.24, 0.24, 900, 2890, 8},
    {"Air(20°C)", 0.0257, 0.0257, 0.0257, 1.188, 1007, 8},
    {"Air(50°C)", 0.0278, 0.0278, 0.0278, 1.093, 1007, 8},
    {"Air(80°C)", 0.03, 0.03, 0.03, 1, 1009, 8},
    {"Graphite Foam (POCO HTC)", 70, 70, 245, 0.9, 1000, 8},
    {"Graphite Foam(POCOFoam)", 45, 45, 135, 0.55, 7000, 8},
    {"Graphene sheet", 5300, 5300, 5300, U, U, 8},
    {"Industrial Graphite AXF-5Q", 95, 95, 95, 1.78, U, 8},
    {"Industrial Graphite AXF-5QC", 175, 175, 175, 3.12, U, 8},
    {"SW carbon nanotube", 6600, 6600, 6600, 1.4, U, 8},
    {"Cytec THERMGRAPH 6000X", 550, 25, 15, 1.32, U, 8},
    {"Cytec THERMGRAPH 7000X", 650, 15, 15, 1.54, U, 8},
    {"Cytec THERMGRAPH 8000X", 800, 20, 20, 1.54, U, 8},
    {"MG4-230", 230, 120, 120, 2.4, U, 8},
    {"MG7-200", 200, 125, 125, 2.5, U, 8},
    {"MG7-300", 300, 210, 210, 6.1, U, 8},
    {"quasi-isotropic C-fiber/Al", 290, 290, 126, 2.5, U, 8},
    {"quasi-isotropic C-fiber/Cu", 400, 400, 220, 7.2, U, 8},
};

// Each row is one fixed set of values, and the temperature exists only as text in the name. That
// is why water has three rows: its viscosity falls from 0.000852 at 300 K to 0.000576 at 320 K,
// and nothing here interpolates between them.
const TLiquidRow kLiquids[] = {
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

// The heat capacities of H2 and CO2 are the handbook values (14.3 kJ/(kg K) and 844 J/(kg K)).
const TGasRow kGases[] = {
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

// The row order is also the order of the records in the container, as with the other tables.
// Inserting a row in the middle moves the position of every later record, and a row added to an
// earlier table moves all the surfaces.
const TSurfaceRow kSurfaces[] = {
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

} // namespace

// Works on a container that the caller owns and may call again at will: each call ends with the
// same records in the same order. The four loops have the same shape and differ in the record
// class and in the arguments of Init, which must follow the meaning of the columns.
void FillBuiltInMaterials(CMaterialsContainer& container)
{
    // Must come before the loops, or a second fill would append the whole list again. Records the
    // caller had added are lost too, and pointers to old records must not be used after this.
    container.RemoveAll();
    for (const TSolidRow& r : kSolids) {
        auto m = std::make_unique<CMaterialSolid>();
        // The tables hold raw bytes, so the decoding has to be named: read as Latin-1, the
        // two-byte degree sign in Air(20°C) would become two characters.
        const QString name = QString::fromUtf8(r.name);
        // The record is complete before it enters the container. Init gets the address of a local
        // string that lives only until the end of this loop pass.
        m->Init(&name, r.kx, r.ky, r.kz, r.density, r.heatCapacity, r.category);
        // Ownership moves to the container here, so m must not be used after this line.
        container.Add(std::move(m));
    }
    for (const TLiquidRow& r : kLiquids) {
        auto m = std::make_unique<CMaterialLiquid>();
        const QString name = QString::fromUtf8(r.name);
        // The argument order repeats the member order of TLiquidRow; the compiler would accept any
        // other order of these doubles.
        m->Init(&name, r.conductivity, r.density, r.heatCapacity, r.viscosity, r.beta);
        container.Add(std::move(m));
    }
    for (const TGasRow& r : kGases) {
        auto m = std::make_unique<CMaterialGas>();
        const QString name = QString::fromUtf8(r.name);
        // The monatomic flag is the third number here, between the heat capacity and the collision
        // diameter, just as in the table.
        m->Init(&name, r.molecularMass, r.heatCapacity, r.monatomic, r.collisionDiameter, r.characteristicEnergy);
        container.Add(std::move(m));
    }
    for (const TSurfaceRow& r : kSurfaces) {
        auto m = std::make_unique<CMaterialSurface>();
        const QString name = QString::fromUtf8(r.name);
        m->Init(&name, r.emissivity, r.absorptivity);
        container.Add(std::move(m));
    }
}

// The caller becomes the sole owner of an independent list, so changing it leaves the shared list
// of GetBuiltInMaterials untouched.
std::unique_ptr<CMaterialsContainer> CreateBuiltInMaterials()
{
    auto container = std::make_unique<CMaterialsContainer>();
    FillBuiltInMaterials(*container);
    return container;
}

// The reference is const because all callers share the one list. Code that wants to edit records
// should take its own list from CreateBuiltInMaterials.
const CMaterialsContainer& GetBuiltInMaterials()
{
    // A local static is built when control first gets here, and since C++11 the language lets only
    // one thread build it while others wait. It is destroyed at program exit, so destructors of
    // other static objects should not count on it.
    static const std::unique_ptr<CMaterialsContainer> list = CreateBuiltInMaterials();
    return *list;
}

// Searches by numbers alone and gives back a name, never a record. The library is only read and
// stays the caller's; it has to live until the call returns, because the best match is held as a
// plain pointer into its list.
QString FindMatchingMaterialName(int32_t mode, double kx, double ky, double kz, double density,
                                 double heatCapacity, const CMaterialsContainer* openLibrary)
{
    // Leaves before any list is touched, so a call in another mode does not even cause the
    // built-in list to be made. The empty string differs on purpose from "Unknown material", which
    // means that a search was made and found nothing near enough.
    if (mode != 1)
        return {};
    CMaterialSolid probe;
    // The query is dressed up as a solid so that it can be compared with real records. It needs no
    // name and is never added to a container; the category is only there because Init asks for
    // one.
    probe.Init(nullptr, kx, ky, kz, density, heatCapacity, kCategoryOthers);
    constexpr double kMatchLimit = 0.1;
    const CMaterialObj* match = nullptr;
    // One variable does two jobs: it starts as the acceptance limit and then becomes the best
    // distance so far. A record at exactly 0.1 is therefore refused, and no separate limit check
    // is needed after the loop.
    double best = kMatchLimit;
    // The order decides ties. With 0.04 from the built-in list, a library record at 0.06 or at
    // 0.04 changes nothing, while one at 0.03 takes over. If the built-in list offers only 0.25, a
    // library record still has to get below 0.1.
    for (const CMaterialsContainer* list : {&GetBuiltInMaterials(), openLibrary}) {
        // No library open is a normal case: the built-in result then stands alone.
        if (!list)
            continue;
        // Set anew for each list, so a distance from the first search can't pass for one of the
        // second. The huge start value also fails the test below if the search leaves it
        // unwritten.
        double distance = DBL_MAX;
        const CMaterialObj* nearest = list->FindNearest(&probe, 0, &distance);
        if (nearest && distance < best) {
            best = distance;
            match = nearest;
        }
    }
    // match is still null when no list had a record under the limit, and that alone selects the
    // fallback text.
    return match ? match->GetName() : QStringLiteral("Unknown material");
}
