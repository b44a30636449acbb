// The solver-input records and report rows of the properties classes are written by the solver
// and report subsystems, which register one writer per properties class at start-up. A class
// without a writer of its own uses the nearest base class that has one; with none, nothing is written.
#pragma once

#include <functional>

class CDocFacade;
class CMaterialsContainer;
class CModelProps;
class CNodeObj;
class CReportWriter;
class CSolvElem;
class CSolverGrid;
class IDocSettingsAccess;
class QIODevice;
struct CRuntimeClass;
struct NodeFrame;

// What the solver-input writer of a properties class receives.
struct TSolverInputArgs
{
    QIODevice* file = nullptr;          // the open elements file
    const CSolvElem* element = nullptr; // none for the property records of imported objects
    CDocFacade* doc = nullptr;
    const CSolverGrid* grid = nullptr;  // passed through, not read
    // The document's settings where the caller has them at hand; else found from doc, a cast
    // that would cost more than many a record.
    const IDocSettingsAccess* settings = nullptr;
};

// What the report writer of a properties class receives.
struct TReportArgs
{
    CReportWriter* writer = nullptr;
    const NodeFrame* frame = nullptr;       // the component's frame in the package root
    const CNodeObj* component = nullptr;    // the component owning the properties; none from a layout
    CDocFacade* doc = nullptr;
    // The open materials library, which names a solid's material in brief records; null: none.
    const CMaterialsContainer* materialsLibrary = nullptr;
};

using TSolverInputWriter = std::function<void(const CModelProps& props, const TSolverInputArgs& args)>;
using TPropsReportWriter = std::function<void(const CModelProps& props, const TReportArgs& args)>;

class CPropsWriters
{
public:
    // Replaces the writer of that class; an empty writer removes it.
    static void RegisterSolverInput(const CRuntimeClass* cls, TSolverInputWriter writer);
    static void RegisterReport(const CRuntimeClass* cls, TPropsReportWriter writer);
    // False when no writer applies (nothing was written).
    static bool WriteSolverInput(const CModelProps& props, const TSolverInputArgs& args);
    static bool WriteReport(const CModelProps& props, const TReportArgs& args);
    // Removes every writer (tests, shutdown).
    static void Clear();
};
