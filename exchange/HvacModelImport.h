// A new room built from the HVAC tables: blocks with their floor patches, openings on the room's
// boundary as ducts in its sides, the others as flow sources, small ones merged.
#pragma once

#include "exchange/HvacTables.h"
#include "model/tree/NodeFrame.h"
#include "model/tree/ObjBase.h"

#include <vector>

class CCompObj;
class CFernixDoc;
class CGroupObj;
class CPackageObj;

struct THvacTables
{
    std::vector<THvacBlock> blocks;
    std::vector<THvacOpening> inlets;
    std::vector<THvacOpening> exhausts;
};

// The opening's rectangle: turned until its local z lies along the first zero size (z, then y,
// then x), placed at its corner; its local size, its area and its flow in local axes.
struct THvacOpeningFrame
{
    NodeFrame frame;
    TPoint3d size;
    double area = 0;
    TPoint3d flow;
};
THvacOpeningFrame GetHvacOpeningFrame(const THvacOpening& opening);

// One or two openings with the cluster's box and flows (the second for the flows of the other
// sign). A cluster whose merged opening would have no area comes back as it is.
std::vector<THvacOpening> MergeHvacOpenings(const std::vector<THvacOpening>& cluster);

fx::RefPtr<CCompObj> CreateHvacBlock(const THvacBlock& block);
// The floor patch of a block standing on the floor, in the bottom side's coordinates.
fx::RefPtr<CCompObj> CreateHvacFloorPatch(const THvacBlock& block);
fx::RefPtr<CCompObj> CreateHvacDuct(const THvacOpening& opening, bool inlet);
fx::RefPtr<CCompObj> CreateHvacFlowSource(const THvacOpening& opening, bool inlet);

// Into the package's room (box: the room in its interior's coordinates; tolerance: the
// document's length tolerance).
void AddHvacBlocks(CPackageObj& package, const std::vector<THvacBlock>& blocks);
void AddHvacOpenings(CPackageObj& package, const std::vector<THvacOpening>& openings, bool inlets,
                     const TBox3d& box, double threshold, double tolerance);

// The room enclosing the current package's size and every record, with its contents. Records
// below 0 on an axis all move up by what the lowest lies below 0.
fx::RefPtr<CPackageObj> BuildHvacPackage(const CFernixDoc& doc, THvacTables tables, double threshold);
// Replaces the document's package by the built one as one undoable change; the modified flag is
// set.
void ImportHvacModel(CFernixDoc& doc, const THvacTables& tables, double threshold);
