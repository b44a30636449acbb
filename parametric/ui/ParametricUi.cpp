#include "parametric/ui/ParametricUi.h"

#include "parametric/ParametricObj.h"
#include "parametric/ui/SelfDrawnRender.h"

void RegisterParametricUi()
{
    // Registered on the base: every parametric class whose object keeps facets and segments is
    // drawn by it, and one without any draws nothing, as with no renderer at all.
    RegisterPlanRender(RUNTIME_CLASS(CParametricObj), &GetSelfDrawnRender());
}
