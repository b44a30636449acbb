// What the grid tests share: an application facade that keeps the session log, a document with a
// room of a chosen size and its real grid pipeline, and readers of a grid's lines.
#pragma once

#include "common/TestAppFacade.h"
#include "document/TreeBuilders.h"
#include "document/DocHints.h"
#include "document/FernixDoc.h"
#include "document/PreprocModelData.h"
#include "grid/ApproxContainer.h"
#include "grid/GridAndElements.h"
#include "grid/GridGenSettings.h"
#include "grid/ObjectGrid.h"
#include "grid/SolverGrid.h"
#include "model/tree/ContainerObj.h"
#include "model/tree/PackageObj.h"

#include <QtCore/QString>

#include <gtest/gtest.h>

#include <vector>

namespace fxtest {

class CGridTestApp : public CTestAppFacade
{
public:
    void AppendLogLine(const QString& text) override { log.push_back(text); }
    // The entries that begin with the text.
    std::vector<QString> Entries(const char* start) const
    {
        std::vector<QString> found;
        for (const QString& line : log)
            if (line.startsWith(QLatin1String(start)))
                found.push_back(line);
        return found;
    }
    std::vector<QString> log;
};

// An active document with a room of the size, whose interior the tests fill.
class CGridDoc : public CFernixDoc
{
public:
    explicit CGridDoc(CGridTestApp& app, TPoint3d room = {1, 1, 1})
    {
        app.SetDefaultRoomSize(room);
        CDocFacade::SetActive(this);
        InitNewDocument();
    }
    ~CGridDoc() override
    {
        if (CDocFacade::GetActive() == this)
            CDocFacade::SetActive(nullptr);
    }
    CGroupObj* Interior() { return GetPackage()->GetInterior(); }
    CGridAndElements& Pipeline() { return dynamic_cast<CGridAndElements&>(GetGridPipeline()); }
    CObjectGrid* PackageGrid() { return dynamic_cast<CObjectGrid*>(GetPackage()->GetObjectGrid()); }
    // The model changed: the document renews the stamp its model data is built under.
    void Changed() { NotifyUpdate(nullptr, kHintTreeStructure); }
    // Brings the grids up to date through the elements pass; every axis of every grid must then
    // be ascending and numbered by position.
    CSolverGrid* Generated()
    {
        Changed();
        Pipeline().GetSolverElements();
        ExpectOrdered(Pipeline().GetGridTree());
        return Pipeline().GetMainGrid(false);
    }
    static void ExpectOrdered(const CSolverGrid* grid)
    {
        if (!grid)
            return;
        for (int axis = 0; axis < 3; ++axis) {
            const CGridNodesArray& array = grid->GetAxis(axis);
            for (int32_t i = 0; i < array.GetCount(); ++i) {
                EXPECT_EQ(array.GetNode(i)->m_nIndex, i) << grid->GetName().toStdString() << " axis " << axis;
                if (i > 0) {
                    EXPECT_LT(array.GetCoord(i - 1), array.GetCoord(i)) << grid->GetName().toStdString() << " axis " << axis;
                }
            }
        }
        for (const auto& child : grid->GetChildren())
            ExpectOrdered(child.get());
    }
};

// A grid-zone group with a new object grid.
inline CGroupObj* AddZoneGroup(CGroupObj* parent, const char* name)
{
    CGroupObj* group = AddGroup(parent, name);
    group->CreateObjectGrid(0);
    return group;
}

inline std::vector<double> Lines(const CSolverGrid& grid, int axis, int32_t mask = kGridNodeAllKinds)
{
    std::vector<double> lines;
    const CGridNodesArray& array = grid.GetAxis(axis);
    for (int32_t i = 0; i < array.GetCount(); ++i)
        if (array.GetNode(i)->IsKind(mask))
            lines.push_back(array.GetCoord(i));
    return lines;
}

// The user lines of an object grid's axis.
inline std::vector<double> UserLines(const CObjectGrid& grid, int axis)
{
    std::vector<double> lines;
    const CObjectGridAxis& a = *grid.GetAxis(axis);
    for (int32_t i = 0; i < a.GetNodeCount(); ++i)
        lines.push_back(a.GetCoord(i));
    return lines;
}

// Lines equal one by one within eps.
inline void ExpectLines(const std::vector<double>& actual, const std::vector<double>& expected, double eps = 1e-12)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i) {
        EXPECT_NEAR(actual[i], expected[i], eps) << i;
    }
}

// The cells between two coordinates of an axis (both must be lines).
inline int32_t CellsBetween(const CSolverGrid& grid, int axis, double low, double high)
{
    const CGridNodesArray& array = grid.GetAxis(axis);
    return array.FindNodeNear(high, 1e-12, kGridNodeAllKinds) - array.FindNodeNear(low, 1e-12, kGridNodeAllKinds);
}

// The grid of the zone whose group is given, in the pipeline's tree.
inline CSolverGrid* GridOf(CGridDoc& doc, const CGroupObj* group)
{
    CSolverGrid* found = nullptr;
    CSolverGrid::FindByObject(doc.Pipeline().GetGridTree(), dynamic_cast<const CObjectGrid*>(group->GetObjectGrid()),
                              found);
    return found;
}

} // namespace fxtest
