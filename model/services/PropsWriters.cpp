#include "model/services/PropsWriters.h"

#include "model/kinds/ModelProps.h"

#include <map>

namespace {

template <class Writer>
struct TRegistry
{
    std::map<const CRuntimeClass*, Writer> writers;

    void Register(const CRuntimeClass* cls, Writer writer)
    {
        if (writer)
            writers[cls] = std::move(writer);
        else
            writers.erase(cls);
    }
    // The writer of the object's class or of its nearest base class.
    const Writer* Find(const CObject& object) const
    {
        for (const CRuntimeClass* cls = object.GetRuntimeClass(); cls; cls = cls->m_pBaseClass) {
            const auto it = writers.find(cls);
            if (it != writers.end())
                return &it->second;
        }
        return nullptr;
    }
};

TRegistry<TSolverInputWriter>& SolverInputWriters()
{
    static TRegistry<TSolverInputWriter> registry;
    return registry;
}

TRegistry<TPropsReportWriter>& ReportWriters()
{
    static TRegistry<TPropsReportWriter> registry;
    return registry;
}

} // namespace

void CPropsWriters::RegisterSolverInput(const CRuntimeClass* cls, TSolverInputWriter writer)
{
    SolverInputWriters().Register(cls, std::move(writer));
}

void CPropsWriters::RegisterReport(const CRuntimeClass* cls, TPropsReportWriter writer)
{
    ReportWriters().Register(cls, std::move(writer));
}

bool CPropsWriters::WriteSolverInput(const CModelProps& props, const TSolverInputArgs& args)
{
    // A copy, so a writer that registers writers cannot pull itself from under the call.
    const TSolverInputWriter* found = SolverInputWriters().Find(props);
    if (!found)
        return false;
    const TSolverInputWriter writer = *found;
    writer(props, args);
    return true;
}

bool CPropsWriters::WriteReport(const CModelProps& props, const TReportArgs& args)
{
    const TPropsReportWriter* found = ReportWriters().Find(props);
    if (!found)
        return false;
    const TPropsReportWriter writer = *found;
    writer(props, args);
    return true;
}

void CPropsWriters::Clear()
{
    SolverInputWriters().writers.clear();
    ReportWriters().writers.clear();
}
