// The 28 physical kinds of components (kind index 0-27): their classification flags, solver
// keywords, display names and colour indices, the icons of the kind/shape pairs the system offers,
// and the model check's cut rule. Kind indices outside 0-27 are a caller error.
#pragma once

#include <QtCore/QString>

#include <cstdint>

class CModelProps;

enum EKindFlags : uint32_t {
    kKindRoomSide = 0x1,
    kKindFreeStanding = 0x2,
    kKindPlanar = 0x4,
    kKindVolumetric = 0x8,
    kKindPhysical = 0x10,
    kKindHeatSource = 0x20,
    kKindFlowBlocking = 0x40,
    kKindBody = 0x200,
};

// Kind indices that the model itself names.
enum EObjKind : int32_t {
    kKindSBL = 0, kKindPVR, kKindHS3, kKindPLT, kKindPPR, kKindFAN, kKindHS2, kKindEWP, kKindEVT, kKindEFN,
    kKindEOP, kKindESW, kKindCUT, kKindGAU, kKindCLP, kKindSMO, kKindFSR, kKindMPO, kKindCTR, kKindECY,
    kKindTEC, kKindRES, kKindTHV, kKindRGN, kKindRNT, kKindNUL, kKindHPP, kKindCPL,
    kKindCount
};

struct TObjKindInfo
{
    uint32_t flags;
    const char* solverKeyword; // null for kinds without a solver record
    int32_t nameId;            // string id of the display name
    const char* code;          // names the kind's classes (CProps_<code>)
    int32_t colourIndex;       // in the application's colour table
};

const TObjKindInfo& GetKindInfo(int32_t kind);

bool IsKindOnRoomSide(int32_t kind);
bool IsKindFreeStanding(int32_t kind);
bool IsKindPlanar(int32_t kind);
bool IsKindVolumetric(int32_t kind);
bool IsKindPhysical(int32_t kind);
bool IsKindHeatSource(int32_t kind);
bool IsKindFlowBlocking(int32_t kind);
bool IsKindBody(int32_t kind);
// The colour index of the kind.
int32_t GetKindTypeId(int32_t kind);
int32_t GetKindStringId(int32_t kind);
QString GetKindName(int32_t kind);
// The display name of a properties object's own kind; empty for none, or for an index outside
// 0-27 (a family's shared class answers -1), so that a caption built from it can stay as it was.
QString GetPropsKindName(const CModelProps* props);
// Null for CUT, CLP and NUL.
const char* GetKindSolverKeyword(int32_t kind);

// The same questions of a properties object's own kind; false (null) for none or the base kind -1.
bool IsPhysicalKind(const CModelProps* props);
bool IsHeatSource(const CModelProps* props);
const char* GetSolverKeyword(const CModelProps* props);

// The icon of a kind with a shape (shape indices 0-12); -1 where the kind does not come with it.
int32_t GetKindShapeIcon(int32_t kind, int32_t shape);

// Whether a later component cuts an earlier overlapping one: only among the shapes Rect (0) and
// Box (1, 4), by the kinds' cut matrix.
bool CutsEarlierComponent(int32_t laterKind, int32_t laterShape, int32_t earlierKind, int32_t earlierShape);
// Whether such a later component cuts any kind at all (a probe or a fan cuts little or nothing).
bool CutsAnyEarlierComponent(int32_t laterKind, int32_t laterShape);
// A later flow source rectangle on an earlier fluid region box: the region is cut with the flow
// source's flat boxes.
bool IsFlowSourceOnRegion(int32_t laterKind, int32_t laterShape, int32_t earlierKind, int32_t earlierShape);

// The relation of two kinds, row kind first (the earlier object of a pair, or the anchor line that
// survives a merge), column kind second: 0 always compatible, 1 their box sets may not overlap,
// 2 not even touch where flat, 3 a special rule of one of them. 0 for kinds outside 0-27. The
// table is not symmetric.
int32_t GetKindRelation(int32_t first, int32_t second);
// The pairs of the relation table that also get the plate-on-wall test.
bool HasPlateOnWallTest(int32_t first, int32_t second);
