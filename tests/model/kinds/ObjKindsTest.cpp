/*
 * Checks the lookup tables and predicates for object kinds by number. The predicates run over each
 * index below kKindCount and the resulting sets are compared whole, so a kind wrongly let in and
 * one wrongly left out both fail. The table lookups are compared with literal rows, and where rows
 * only sample a table, a total over the full range catches changes to the pairs not listed. Calls
 * that take two kinds depend on the order of their arguments, which several cases hold by listing
 * a pair both ways round.
 */
#include "model/kinds/ObjKinds.h"

#include <gtest/gtest.h>


#include <set>

namespace {

// Gathers the kinds for which a predicate answers true, so a failed comparison prints both sets
// instead of a single index.
std::set<int32_t> KindsWith(bool (*has)(int32_t))
{
    std::set<int32_t> kinds;
    for (int32_t kind = 0; kind < kKindCount; ++kind)
        if (has(kind))
            kinds.insert(kind);
    return kinds;
}

// A kind added to the table lands in the complement with no change here, so the expectations built
// on it demand that a new kind be free-standing, volumetric, physical and flow-blocking until a
// list names it.
std::set<int32_t> Complement(const std::set<int32_t>& kinds)
{
    std::set<int32_t> rest;
    for (int32_t kind = 0; kind < kKindCount; ++kind)
        if (!kinds.count(kind))
            rest.insert(kind);
    return rest;
}

} // namespace

TEST(ObjKinds, FlagsClassifyTheKindsAsListed)
{
    const std::set<int32_t> roomSide = {kKindEWP, kKindEVT, kKindEFN, kKindEOP, kKindESW, kKindECY};
    const std::set<int32_t> planar = {kKindPLT, kKindPPR, kKindFAN, kKindHS2, kKindEWP, kKindEVT, kKindEFN,
                                      kKindEOP, kKindESW, kKindGAU, kKindFSR, kKindCTR, kKindECY};
    // Written out instead of being a complement, so a new kind is expected to be no body until it
    // is added here.
    const std::set<int32_t> body = {kKindSBL, kKindPVR, kKindPLT, kKindPPR, kKindFAN, kKindEWP, kKindEVT,
                                    kKindEFN, kKindESW, kKindCLP, kKindFSR, kKindCTR, kKindECY, kKindTEC,
                                    kKindRES, kKindTHV, kKindRGN, kKindRNT, kKindHPP, kKindCPL};
    EXPECT_EQ(KindsWith(IsKindOnRoomSide), roomSide);
    EXPECT_EQ(KindsWith(IsKindFreeStanding), Complement(roomSide));
    EXPECT_EQ(KindsWith(IsKindPlanar), planar);
    EXPECT_EQ(KindsWith(IsKindVolumetric), Complement(planar));
    EXPECT_EQ(KindsWith(IsKindPhysical), Complement({kKindCUT, kKindMPO}));
    // The list stands inside the constructor's parentheses because the macro would split its
    // arguments at the comma of a bare braced list.
    EXPECT_EQ(KindsWith(IsKindHeatSource), std::set<int32_t>({kKindHS3, kKindHS2}));
    EXPECT_EQ(KindsWith(IsKindFlowBlocking),
              Complement({kKindHS3, kKindHS2, kKindCUT, kKindGAU, kKindSMO, kKindMPO, kKindRGN}));
    EXPECT_EQ(KindsWith(IsKindBody), body);
}

TEST(ObjKinds, RowsCarryCodeNameKeywordAndColour)
{
    const struct
    {
        // A bare number, not the constant, so the rows pin the indices themselves: a kind inserted
        // in the middle shifts those after it and fails the test.
        int32_t kind;
        const char* code;
        int32_t nameId;
        const char* name;
        // Null where the kind has no keyword. Keywords repeat, for instance HSRC for 2 and 6 or
        // FAN for 5 and 9, so a keyword does not lead back to one kind.
        const char* keyword;
        // Compared with GetKindTypeId. It equals 200 plus the kind only up to RES (21 gives 221);
        // THV at 22 has 224, so it cannot be computed from the index.
        int32_t colour;
    } rows[] = {
        {0, "SBL", 437, "Solid Block", "SOLID", 200},     {1, "PVR", 436, "Porous Volume Resistance", "POROUS", 201},
        {2, "HS3", 432, "Heat Source 3D", "HSRC", 202},   {3, "PLT", 433, "Plate", "PLATE", 203},
        {4, "PPR", 434, "Planar Porous Resistance", "PERF", 204}, {5, "FAN", 426, "Fan", "FAN", 205},
        {6, "HS2", 431, "Heat Source 2D", "HSRC", 206},   {7, "EWP", 424, "Room Wall Patch", "WALL", 207},
        {8, "EVT", 422, "Room Vent", "VENT", 208},        {9, "EFN", 417, "Ventilation Duct", "FAN", 209},
        {10, "EOP", 419, "Room Open", "OPEN", 210},       {11, "ESW", 420, "Room Symmetry Side", "SYMM", 211},
        {12, "CUT", 415, "Cutout", nullptr, 212},         {13, "GAU", 430, "Gauge", "HOLE", 213},
        {14, "CLP", 413, "Cooling Pipe", nullptr, 214},   {15, "SMO", 439, "Submodel", "SBDOUT", 215},
        {16, "FSR", 428, "Flow Source", "MSRC", 216},     {17, "MPO", 947, "Monitor Probe", "PROBE", 217},
        {18, "CTR", 1205, "Contact Resistance", "PLATE", 218}, {19, "ECY", 1245, "Enclosure Cyclic Side", "CYCLIC", 219},
        {20, "TEC", 1158, "Thermoelectric Cooler", "TEC", 220}, {21, "RES", 1352, "Resistor", "RES", 221},
        {22, "THV", 1368, "Thermal Via", "THV", 224},     {23, "RGN", 1471, "Fluid Region", "REGION", 225},
        {24, "RNT", 1582, "Resistors Network", "DELPHI", 231}, {25, "NUL", 1605, "Empty", nullptr, 232},
        {26, "HPP", 1707, "Heat Pipe", "HPP", 233},       {27, "CPL", 1785, "Cold Plate", "CPL", 237},
    };
    for (const auto& r : rows) {
        EXPECT_STREQ(GetKindInfo(r.kind).code, r.code);
        EXPECT_EQ(GetKindStringId(r.kind), r.nameId) << r.code;
        EXPECT_EQ(GetKindName(r.kind), QString::fromLatin1(r.name)) << r.code;
        EXPECT_EQ(GetKindTypeId(r.kind), r.colour) << r.code;
        if (r.keyword) {
            EXPECT_STREQ(GetKindSolverKeyword(r.kind), r.keyword) << r.code;
        } else {
            EXPECT_EQ(GetKindSolverKeyword(r.kind), nullptr) << r.code;
        }
    }
    // The forms that take an object accept null and answer as for something without the property.
    EXPECT_FALSE(IsPhysicalKind(nullptr));
    EXPECT_FALSE(IsHeatSource(nullptr));
    EXPECT_EQ(GetSolverKeyword(nullptr), nullptr);
}

TEST(ObjKinds, IconsExistOnlyForTheOfferedKindShapePairs)
{
    const struct
    {
        int32_t kind;
        int32_t shape;
        // -1 means that the pair has no icon, which is also the answer for shapes out of range
        // such as 13 and -1. Icon 0 is a real one, so a test for an icon must be >= 0.
        int32_t icon;
    } cases[] = {
        {kKindSBL, 1, 0},   {kKindSBL, 4, 0},   {kKindSBL, 6, 30},  {kKindSBL, 12, 58}, {kKindSBL, 0, -1},
        {kKindHS3, 3, -1},  {kKindHS3, 4, 2},   {kKindPLT, 10, 41}, {kKindPLT, 2, 24},  {kKindPLT, 1, -1},
        {kKindSMO, 1, 28},  {kKindSMO, 4, -1},  {kKindMPO, 9, 33},  {kKindMPO, 1, -1},  {kKindNUL, 12, 0},
        {kKindNUL, 1, -1},  {kKindCPL, 1, 68},  {kKindHPP, 1, 60},  {kKindRNT, 1, 53},  {kKindECY, 0, 36},
        {kKindSBL, 13, -1}, {kKindSBL, -1, -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GetKindShapeIcon(c.kind, c.shape), c.icon) << c.kind << "/" << c.shape;
    }
    // The cases above name 14 pairs that have an icon, so the other 28 are seen only by this
    // total.
    int offered = 0;
    for (int32_t kind = 0; kind < kKindCount; ++kind)
        for (int32_t shape = 0; shape < 13; ++shape)
            offered += GetKindShapeIcon(kind, shape) >= 0;
    EXPECT_EQ(offered, 42); // the pairs listed for the kinds, both box indices counted
}

TEST(ObjKinds, CutRuleAppliesToRectanglesAndBoxesOnly)
{
    const struct
    {
        // The later component comes first here and in the call. Swapping the two changes the
        // answer: a flow source cuts a region, but a region does not cut a flow source.
        int32_t laterKind, laterShape, earlierKind, earlierShape;
        bool cuts;
    } cases[] = {
        {kKindSBL, 1, kKindSBL, 1, true},  {kKindSBL, 4, kKindSBL, 0, true}, {kKindHS3, 1, kKindSBL, 1, false},
        {kKindSBL, 3, kKindSBL, 1, false}, {kKindSBL, 1, kKindSBL, 3, false}, {kKindFSR, 0, kKindRGN, 1, true},
        {kKindRGN, 1, kKindFSR, 0, false}, {kKindCTR, 0, kKindFAN, 0, true}, {kKindSBL, 1, kKindFAN, 0, false},
        {kKindEFN, 0, kKindEWP, 0, true},  {kKindEWP, 0, kKindEFN, 0, false}, {kKindECY, 0, kKindECY, 0, true},
        {kKindPLT, 0, kKindPVR, 1, true},  {kKindPLT, 0, kKindSBL, 1, false}, {kKindCPL, 1, kKindTHV, 1, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CutsEarlierComponent(c.laterKind, c.laterShape, c.earlierKind, c.earlierShape), c.cuts)
            << c.laterKind << "/" << c.laterShape << " on " << c.earlierKind << "/" << c.earlierShape;
    }

    // The rows that cut nothing.
    for (int32_t earlier : {kKindHS3, kKindHS2, kKindEFN, kKindCUT, kKindGAU, kKindCLP, kKindSMO, kKindFSR,
                            kKindMPO, kKindTEC, kKindRES, kKindRNT, kKindNUL, kKindHPP, kKindCPL})
        for (int32_t later = 0; later < kKindCount; ++later) {
            // Both shapes are 1, with which a solid block does cut another above, so the refusal
            // must come from the earlier kind.
            EXPECT_FALSE(CutsEarlierComponent(later, 1, earlier, 1)) << later << " on " << earlier;
        }
}

TEST(ObjKinds, FlowSourceOnRegionNeedsARectangleOnABox)
{
    EXPECT_TRUE(IsFlowSourceOnRegion(kKindFSR, 0, kKindRGN, 1));
    // Shape 4 is not enough for the region, although a block of shape 4 cuts in the rule above.
    EXPECT_FALSE(IsFlowSourceOnRegion(kKindFSR, 0, kKindRGN, 4));
    EXPECT_FALSE(IsFlowSourceOnRegion(kKindFSR, 1, kKindRGN, 1));
    EXPECT_FALSE(IsFlowSourceOnRegion(kKindRGN, 1, kKindFSR, 0));
    EXPECT_FALSE(IsFlowSourceOnRegion(kKindSBL, 0, kKindRGN, 1));
}

TEST(KindRelation, ReadsRowByTheFirstKindAndColumnByTheSecond)
{
    struct Case
    {
        int32_t first;
        int32_t second;
        int32_t relation;
        // Independent of the relation: a fan with a plate has relation 0 and still carries the
        // mark.
        bool plateOnWall;
    };
    const Case cases[] = {
        {kKindSBL, kKindSBL, 1, false},
        {kKindSBL, kKindESW, 2, false}, {kKindESW, kKindSBL, 1, false}, // not symmetric
        {kKindSBL, kKindSMO, 3, false}, {kKindSMO, kKindSMO, 0, false},
        {kKindPLT, kKindFAN, 2, true},  {kKindFAN, kKindPLT, 0, true},  // "0+"
        {kKindPLT, kKindPPR, 1, true},  {kKindPLT, kKindCTR, 1, true},  {kKindFSR, kKindPLT, 0, true},
        {kKindPLT, kKindPLT, 1, false},
        {kKindRGN, kKindEVT, 2, false}, {kKindRGN, kKindRGN, 1, false},
        {kKindCPL, kKindESW, 2, false}, {kKindHPP, kKindCPL, 1, false},
        {kKindNUL, kKindSBL, 0, false},
        {-1, kKindSBL, 0, false}, {kKindSBL, kKindCount, 0, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GetKindRelation(c.first, c.second), c.relation) << c.first << " with " << c.second;
        EXPECT_EQ(HasPlateOnWallTest(c.first, c.second), c.plateOnWall) << c.first << " with " << c.second;
    }
    // Five marked pairs are listed above, so the remaining three are held only by this total.
    int plusMarks = 0;
    for (int32_t a = 0; a < kKindCount; ++a)
        for (int32_t b = 0; b < kKindCount; ++b)
            plusMarks += HasPlateOnWallTest(a, b);
    EXPECT_EQ(plusMarks, 8);
}
