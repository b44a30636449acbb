// The report records of the layouts are written by the report subsystem, which registers one
// writer per layout class at start-up (a class without one uses its nearest base's; with none,
// nothing is written), as the properties classes' records are (CPropsWriters).
#pragma once

#include <functional>

class CDocFacade;
class CObjLayout;
class CParametricObj;
class CReportWriter;
struct CRuntimeClass;

struct TLayoutReportArgs
{
    CReportWriter* writer = nullptr;
    const CParametricObj* object = nullptr; // the object the layout belongs to
    CDocFacade* doc = nullptr;
};

using TLayoutReportWriter = std::function<void(const CObjLayout& layout, const TLayoutReportArgs& args)>;

class CLayoutReportWriters
{
public:
    // Replaces the writer of that class; an empty writer removes it.
    static void RegisterReport(const CRuntimeClass* cls, TLayoutReportWriter writer);
    // False when no writer applies (nothing was written).
    static bool WriteReport(const CObjLayout& layout, const TLayoutReportArgs& args);
};
