#include "parametric/LayoutReportWriters.h"

#include "model/services/ClassRegistry.h"
#include "parametric/ObjLayout.h"

namespace {

TClassRegistry<TLayoutReportWriter>& Writers()
{
    static TClassRegistry<TLayoutReportWriter> registry;
    return registry;
}

} // namespace

void CLayoutReportWriters::RegisterReport(const CRuntimeClass* cls, TLayoutReportWriter writer)
{
    Writers().Register(cls, std::move(writer));
}

bool CLayoutReportWriters::WriteReport(const CObjLayout& layout, const TLayoutReportArgs& args)
{
    // A copy, so a writer that registers writers cannot pull itself from under the call.
    const TLayoutReportWriter* found = Writers().Find(layout);
    if (!found)
        return false;
    const TLayoutReportWriter writer = *found;
    writer(layout, args);
    return true;
}
