/*
 * Answers questions about component kinds from constant tables indexed by kind: flags, names and
 * solver keywords, icons per shape, which later component cuts an earlier one, and how two kinds
 * relate. The functions taking a kind index for flags, names or keywords require a valid one,
 * while those taking a properties pointer accept null and the base kind and give an empty answer.
 * The icon, cut and relation queries check their indices themselves. The row order of the tables
 * is the kind numbering, so a new kind needs a row at the same position in each table that lists
 * the kinds in order.
 */
#include "model/kinds/ObjKinds.h"

#include "model/kinds/ModelProps.h"
#include "platform/StringTable.h"

#include <cassert>
#include <initializer_list>

namespace {

// Short names to keep the table rows readable. Each row of kKinds has exactly one of F and R and
// exactly one of Pl and V, and the rows with R all have Pl.
constexpr uint32_t F = kKindFreeStanding;
constexpr uint32_t R = kKindRoomSide;
constexpr uint32_t Pl = kKindPlanar;
constexpr uint32_t V = kKindVolumetric;
constexpr uint32_t P = kKindPhysical;
constexpr uint32_t H = kKindHeatSource;
constexpr uint32_t B = kKindFlowBlocking;
constexpr uint32_t Bd = kKindBody;

// The position of a row is its kind index. A missing row at the end would still compile and leave
// a zeroed entry, with no flags and null texts. Keywords are not unique (HSRC, FAN and PLATE each
// occur twice), so a keyword does not lead back to one kind.
constexpr TObjKindInfo kKinds[kKindCount] = {
    {F | V | P | B | Bd, "SOLID", 437, "SBL", 200},
    {F | V | P | B | Bd, "POROUS", 436, "PVR", 201},
    {F | V | P | H, "HSRC", 432, "HS3", 202},
    {F | Pl | P | B | Bd, "PLATE", 433, "PLT", 203},
    {F | Pl | P | B | Bd, "PERF", 434, "PPR", 204},
    {F | Pl | P | B | Bd, "FAN", 426, "FAN", 205},
    {F | Pl | P | H, "HSRC", 431, "HS2", 206},
    {R | Pl | P | B | Bd, "WALL", 424, "EWP", 207},
    {R | Pl | P | B | Bd, "VENT", 422, "EVT", 208},
    {R | Pl | P | B | Bd, "FAN", 417, "EFN", 209},
    {R | Pl | P | B, "OPEN", 419, "EOP", 210},
    {R | Pl | P | B | Bd, "SYMM", 420, "ESW", 211},
    {F | V, nullptr, 415, "CUT", 212},
    {F | Pl | P, "HOLE", 430, "GAU", 213},
    {F | V | P | B | Bd, nullptr, 413, "CLP", 214},
    {F | V | P, "SBDOUT", 439, "SMO", 215},
    {F | Pl | P | B | Bd, "MSRC", 428, "FSR", 216},
    {F | V, "PROBE", 947, "MPO", 217},
    {F | Pl | P | B | Bd, "PLATE", 1205, "CTR", 218},
    {R | Pl | P | B | Bd, "CYCLIC", 1245, "ECY", 219},
    {F | V | P | B | Bd, "TEC", 1158, "TEC", 220},
    {F | V | P | B | Bd, "RES", 1352, "RES", 221},
    {F | V | P | B | Bd, "THV", 1368, "THV", 224},
    {F | V | P | Bd, "REGION", 1471, "RGN", 225},
    {F | V | P | B | Bd, "DELPHI", 1582, "RNT", 231},
    {F | V | P | B, nullptr, 1605, "NUL", 232},
    {F | V | P | B | Bd, "HPP", 1707, "HPP", 233},
    {F | V | P | B | Bd, "CPL", 1785, "CPL", 237},
};

// Has to stay one above the last shape value below, since it sizes the icon rows and bounds the
// shape check in GetKindShapeIcon.
constexpr int kShapeCount = 13;
enum : int { Rect = 0, Box = 1, Baffle = 2, Cylinder = 3, Box4 = 4, Prism = 5, Tetra = 6, Pyramid = 7, Cap = 8,
             Point = 9, Disk = 10, IBlock = 11, Arbitrary = 12 };

struct TIconEntry
{
    int32_t kind;
    int32_t shape;
    // 0 is a real icon, used by kKindSBL with Box for one, so a missing icon has to be marked by
    // -1.
    int32_t icon;
};

// The kind/shape pairs the system offers; every other pair has no icon.
constexpr TIconEntry kIcons[] = {
    {kKindSBL, Box, 0}, {kKindSBL, Box4, 0}, {kKindSBL, Cylinder, 25}, {kKindSBL, Prism, 26},
    {kKindSBL, Tetra, 30}, {kKindSBL, Pyramid, 31}, {kKindSBL, Cap, 32}, {kKindSBL, IBlock, 52},
    {kKindSBL, Arbitrary, 58},
    {kKindPVR, Box, 1}, {kKindPVR, Box4, 1},
    {kKindHS3, Box, 2}, {kKindHS3, Box4, 2},
    {kKindPLT, Rect, 3}, {kKindPLT, Baffle, 24}, {kKindPLT, Disk, 41},
    {kKindPPR, Rect, 4}, {kKindFAN, Rect, 5}, {kKindHS2, Rect, 6}, {kKindEWP, Rect, 7}, {kKindEVT, Rect, 8},
    {kKindEFN, Rect, 9}, {kKindEOP, Rect, 10}, {kKindESW, Rect, 11},
    {kKindCUT, Box, 12}, {kKindCUT, Box4, 12},
    {kKindGAU, Rect, 13},
    {kKindCLP, Box, 23}, {kKindCLP, Box4, 23},
    {kKindSMO, Box, 28}, {kKindFSR, Rect, 29}, {kKindMPO, Point, 33}, {kKindCTR, Rect, 35}, {kKindECY, Rect, 36},
    {kKindTEC, Box, 37}, {kKindRES, Box, 39}, {kKindTHV, Box, 40}, {kKindRGN, Box, 42}, {kKindRNT, Box, 53},
    {kKindNUL, Arbitrary, 0}, {kKindHPP, Box, 60}, {kKindCPL, Box, 68},
};

struct TIconTable
{
    int32_t icon[kKindCount][kShapeCount];
    constexpr TIconTable() : icon()
    {
        // The fill has to come before the pairs are entered, or it would wipe them out. If a pair
        // were listed twice, the later entry would win.
        for (auto& row : icon)
            for (int32_t& entry : row)
                entry = -1;
        for (const TIconEntry& e : kIcons)
            icon[e.kind][e.shape] = e.icon;
    }
};
// Built during compilation, so a pair in kIcons with a kind or shape out of range stops the build
// instead of writing past the array.
constexpr TIconTable kIconTable;

struct TCutRow
{
    int32_t earlier;
    // An initializer_list does not own its elements. The rows are therefore used only inside the
    // TCutMatrix constructor, which copies their content into cuts.
    std::initializer_list<int32_t> later;
};

// For each earlier kind, the later kinds that cut it.
struct TCutMatrix
{
    // Indexed by the earlier kind first, then the later one. A kind without a row below, such as
    // kKindEFN, is not cut by anything, though it may itself cut others as a member of roomSides.
    bool cuts[kKindCount][kKindCount] = {};
    TCutMatrix()
    {
        const std::initializer_list<int32_t> roomSides = {kKindEWP, kKindEVT, kKindEFN, kKindEOP, kKindESW};
        const TCutRow rows[] = {
            {kKindSBL, {kKindSBL, kKindPVR, kKindPPR, kKindFAN, kKindCUT, kKindCLP, kKindCTR, kKindTEC, kKindRES,
                        kKindTHV, kKindRGN, kKindHPP, kKindCPL}},
            {kKindPVR, {kKindSBL, kKindPVR, kKindPLT, kKindPPR, kKindFAN, kKindCUT, kKindCLP, kKindCTR, kKindTEC,
                        kKindRES, kKindTHV, kKindRGN, kKindHPP, kKindCPL}},
            {kKindPLT, {kKindPVR, kKindPLT, kKindPPR, kKindFAN, kKindCUT, kKindCLP, kKindFSR, kKindCTR, kKindTEC,
                        kKindRES, kKindTHV, kKindRGN, kKindHPP, kKindCPL}},
            {kKindPPR, {kKindSBL, kKindPVR, kKindPLT, kKindPPR, kKindFAN, kKindCUT, kKindCLP, kKindFSR, kKindCTR,
                        kKindTEC, kKindRES, kKindTHV, kKindRGN, kKindHPP, kKindCPL}},
            {kKindFAN, {kKindPLT, kKindCTR}},
            {kKindEWP, roomSides},
            {kKindEVT, roomSides},
            {kKindEOP, roomSides},
            {kKindESW, roomSides},
            {kKindCTR, {kKindSBL, kKindPVR, kKindPLT, kKindPPR, kKindFAN, kKindCUT, kKindCLP, kKindFSR, kKindCTR,
                        kKindTEC, kKindRES, kKindTHV, kKindRGN}},
            {kKindECY, {kKindECY}},
            {kKindTHV, {kKindSBL, kKindPVR, kKindPLT, kKindPPR, kKindFAN, kKindCUT, kKindCLP, kKindCTR, kKindTHV,
                        kKindRGN}},
            {kKindRGN, {kKindFSR}},
        };
        for (const TCutRow& row : rows)
            for (int32_t later : row.later)
                cuts[row.earlier][later] = true;
    }
};

// Rows by the first kind, one character per second kind, in kind order.
constexpr const char* kRelationRows[kKindCount] = {
    "1100110101021003001211130011", // SBL
    "1101210111111003301111130011", // PVR
    "0000000000000003200011031010", // HS3
    "0101120222221033201211130010", // PLT
    "1201120222221033201211130011", // PPR
    "1100220222221023200211131011", // FAN
    "0000000000000003200011031010", // HS2
    "1100220110111033202133130001", // EWP
    "0102220111111023202133220000", // EVT
    "1102220011111023202133120001", // EFN
    "0102220111111023202133220000", // EOP
    "1102220111111033202133120001", // ESW
    "0000000000000003000010030000", // CUT
    "0000000000000003000010000000", // GAU
    "1103320322231033203311131011", // CLP
    "3333333333333330303313333013", // SMO
    "0320022222221023202211320010", // FSR
    "0000000000000000000011000010", // MPO
    "1101120222221033201211130011", // CTR
    "1102220111111033202133120001", // ECY
    "1111111333331111111311131001", // TEC
    "1111111333331113111311131001", // RES
    "1101110121221003301211130001", // THV
    "3333333322223033303233313003", // RGN
    "1111111111111113101111131001", // RNT
    "0000000000000000000000000000", // NUL
    "1111111000001110111011101001", // HPP
    "1100110101021003001211130011", // CPL
};
// '+' where the pair also gets the plate-on-wall test.
constexpr const char* kPlateOnWallRows[kKindCount] = {
    "............................", // SBL
    "............................", // PVR
    "............................", // HS3
    "....++..........+.+.........", // PLT
    "...+........................", // PPR
    "...+........................", // FAN
    "............................", // HS2
    "............................", // EWP
    "............................", // EVT
    "............................", // EFN
    "............................", // EOP
    "............................", // ESW
    "............................", // CUT
    "............................", // GAU
    "............................", // CLP
    "............................", // SMO
    "...+........................", // FSR
    "............................", // MPO
    "...+........................", // CTR
    "............................", // ECY
    "............................", // TEC
    "............................", // RES
    "............................", // THV
    "............................", // RGN
    "............................", // RNT
    "............................", // NUL
    "............................", // HPP
    "............................", // CPL
};

const TCutMatrix& CutMatrix()
{
    // Built on the first call and shared from then on; the language makes this initialization
    // happen once even with several threads.
    static const TCutMatrix matrix;
    return matrix;
}

bool TakesPartInCuts(int32_t shape)
{
    // With any other shape, Cylinder for example, a component neither cuts nor is cut, whatever
    // its kind.
    return shape == Rect || shape == Box || shape == Box4;
}

bool IsKind(int32_t kind)
{
    return kind >= 0 && kind < kKindCount;
}

int32_t KindOf(const CModelProps* props)
{
    return props ? props->GetKindIndex() : -1;
}

bool HasKindFlag(int32_t kind, uint32_t flag)
{
    // The assert is gone in builds with NDEBUG, so the caller has to ensure the range;
    // PropsHaveKindFlag does so with IsKind.
    assert(IsKind(kind));
    return (kKinds[kind].flags & flag) != 0;
}

// The properties' own kind has the flag; false for none and for the base kind -1.
bool PropsHaveKindFlag(const CModelProps* props, uint32_t flag)
{
    const int32_t kind = KindOf(props);
    return IsKind(kind) && HasKindFlag(kind, flag);
}

} // namespace

const TObjKindInfo& GetKindInfo(int32_t kind)
{
    // Same precondition as HasKindFlag. The reference points into the constant table and stays
    // valid for the whole run.
    assert(IsKind(kind));
    return kKinds[kind];
}

bool IsKindOnRoomSide(int32_t kind)
{
    return HasKindFlag(kind, kKindRoomSide);
}

bool IsKindFreeStanding(int32_t kind)
{
    return HasKindFlag(kind, kKindFreeStanding);
}

bool IsKindPlanar(int32_t kind)
{
    return HasKindFlag(kind, kKindPlanar);
}

bool IsKindVolumetric(int32_t kind)
{
    return HasKindFlag(kind, kKindVolumetric);
}

bool IsKindPhysical(int32_t kind)
{
    return HasKindFlag(kind, kKindPhysical);
}

bool IsKindHeatSource(int32_t kind)
{
    return HasKindFlag(kind, kKindHeatSource);
}

bool IsKindFlowBlocking(int32_t kind)
{
    return HasKindFlag(kind, kKindFlowBlocking);
}

bool IsKindBody(int32_t kind)
{
    return HasKindFlag(kind, kKindBody);
}

int32_t GetKindTypeId(int32_t kind)
{
    // The type id is the colourIndex field itself, so changing that number in a row changes both.
    return GetKindInfo(kind).colourIndex;
}

int32_t GetKindStringId(int32_t kind)
{
    return GetKindInfo(kind).nameId;
}

QString GetKindName(int32_t kind)
{
    return LoadString(static_cast<uint32_t>(GetKindStringId(kind)));
}

QString GetPropsKindName(const CModelProps* props)
{
    const int32_t kind = props ? props->GetKindIndex() : -1;
    // Tested before GetKindName, which ends in GetKindInfo and needs a valid index. Null
    // properties and the base kind give a null string.
    if (kind < 0 || kind >= kKindCount)
        return QString();
    return GetKindName(kind);
}

const char* GetKindSolverKeyword(int32_t kind)
{
    // Null for kKindCUT, kKindCLP and kKindNUL, so test the result before using it as text.
    return GetKindInfo(kind).solverKeyword;
}

bool IsPhysicalKind(const CModelProps* props)
{
    return PropsHaveKindFlag(props, kKindPhysical);
}

bool IsHeatSource(const CModelProps* props)
{
    return PropsHaveKindFlag(props, kKindHeatSource);
}

const char* GetSolverKeyword(const CModelProps* props)
{
    const int32_t kind = KindOf(props);
    // Null can mean two things here: no valid kind, or a valid kind whose row has no keyword.
    return IsKind(kind) ? GetKindSolverKeyword(kind) : nullptr;
}

int32_t GetKindShapeIcon(int32_t kind, int32_t shape)
{
    if (!IsKind(kind) || shape < 0 || shape >= kShapeCount)
        return -1;
    // kKindPLT with Disk gives 41; kKindHS3 with Cylinder is not among the pairs and gives -1.
    return kIconTable.icon[kind][shape];
}

bool CutsEarlierComponent(int32_t laterKind, int32_t laterShape, int32_t earlierKind, int32_t earlierShape)
{
    if (!TakesPartInCuts(laterShape) || !TakesPartInCuts(earlierShape) || !IsKind(laterKind) || !IsKind(earlierKind))
        return false;
    // The arguments name the later component first, the matrix the earlier one. A later kKindFAN
    // cuts an earlier kKindSBL, but not the other way round, so swapping the indices would change
    // results.
    return CutMatrix().cuts[earlierKind][laterKind];
}

bool CutsAnyEarlierComponent(int32_t laterKind, int32_t laterShape)
{
    if (laterKind == kKindFSR && laterShape == Rect)
        return true; // a flow source flattens the fluid region it lies on
    if (!TakesPartInCuts(laterShape) || !IsKind(laterKind))
        return false;
    // Searches the column of the later kind. True means that some earlier kind could be cut, not
    // that the model contains one; kKindHS2 appears in no row and gives false.
    for (int32_t earlier = 0; earlier < kKindCount; ++earlier)
        if (CutMatrix().cuts[earlier][laterKind])
            return true;
    return false;
}

bool IsFlowSourceOnRegion(int32_t laterKind, int32_t laterShape, int32_t earlierKind, int32_t earlierShape)
{
    // Narrower than the cut matrix: for a region of shape Box4 CutsEarlierComponent answers true,
    // but this answers false.
    return laterKind == kKindFSR && laterShape == Rect && earlierKind == kKindRGN && earlierShape == Box;
}

int32_t GetKindRelation(int32_t first, int32_t second)
{
    if (!IsKind(first) || !IsKind(second))
        return 0;
    // The digit character becomes a number from 0 to 3. Order matters: kKindSBL then kKindESW
    // gives 2, the reverse gives 1. An invalid index also gives 0, which a caller cannot tell from
    // a 0 in the table.
    return kRelationRows[first][second] - '0';
}

bool HasPlateOnWallTest(int32_t first, int32_t second)
{
    // The range tests come first because the row is indexed right after them. The marks lie
    // symmetrically, with kKindPLT on one side of each, so both orders give the same answer.
    return IsKind(first) && IsKind(second) && kPlateOnWallRows[first][second] == '+';
}
