// What the model check tests share: an application that records the status line, a document
// with a room of a chosen size whose interior the tests fill, and readers of its findings.
#pragma once

#include "checks/CheckedModelData.h"
#include "checks/ModelErrorSettings.h"
#include "checks/ModelErrors.h"
#include "common/ArchiveBytes.h"
#include "common/TestAppFacade.h"
#include "document/DocHints.h"
#include "document/FernixDoc.h"
#include "document/GlobalSettings.h"
#include "document/TreeBuilders.h"
#include "grid/GridAndElements.h"
#include "grid/GridGenSettings.h"
#include "grid/ObjectGrid.h"
#include "model/shapes/CompObj.h"
#include "model/tree/ContainerObj.h"
#include "model/tree/PackageObj.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <utility>
#include <vector>

namespace fxtest {

class CCheckTestApp : public CTestAppFacade
{
public:
    void SetModelCheckResult(int32_t conflicts, int32_t warnings) override
    {
        statusLine.emplace_back(conflicts, warnings);
    }
    std::vector<std::pair<int32_t, int32_t>> statusLine;
};

// An active document with a room of the size; heat transfer, flow and radiation as a new project
// has them, and "Do Not Join Components" on in the room's grid (so that the model check's advice
// about it stays out of the way unless a test wants it).
class CCheckDoc : public CFernixDoc
{
public:
    explicit CCheckDoc(CTestAppFacade& app, TPoint3d room = {1, 1, 1});
    ~CCheckDoc() override;

    CGroupObj* Interior() { return GetPackage()->GetInterior(); }
    CModelErrorSettings& Store() { return *::GetModelErrorSettings(this); }
    CCheckedModelData& Data() { return dynamic_cast<CCheckedModelData&>(GetModelData()); }
    CGridAndElements& Pipeline() { return dynamic_cast<CGridAndElements&>(GetGridPipeline()); }
    CGridGenSettings& GridSettings(CGroupObj* group);
    // The model changed: its model data is built again at the next use.
    void Changed() { ResetModelData(); }
    // A fresh check run over the package model.
    CModelErrorSettings& Run()
    {
        Changed();
        Data().RunChecks(false);
        return Store();
    }
};

// The properties of a component, as their own kind.
template <class Props>
Props& PropsOf(CCompObj* comp)
{
    return *dynamic_cast<Props*>(comp->GetProps());
}

// A grid-zone group with a new object grid that joins nothing unless told.
CGroupObj* AddZone(CCheckDoc& doc, CGroupObj* parent, const char* name);

// The findings of the store whose category shares a bit with the mask, as texts: a component
// conflict "path1|path2", a closely spaced warning "zone axis line1 line2 source", a properties
// warning its path and value or message, a property conflict "code path".
QStringList Findings(const CModelErrorSettings& store, uint32_t mask);

} // namespace fxtest
