/*
 * Decides whether an edit or a removal may go ahead, and changes nothing itself. The checks stop
 * at the first condition that fails and return it with a message id and a tone; an empty result
 * means allowed. They draw on the study's case instances and on the links between parameters.
 * CheckEdit does not look at the name, so a full edit needs CheckName as well.
 */
#include "studies/CmdParameterRules.h"

#include "platform/StringIds.h"
#include "studies/CmdParameter.h"
#include "studies/CmdParameterFormulaEval.h"
#include "studies/CmdParameterNameChecker.h"
#include "studies/OptCenter.h"

namespace {

TParameterRefusal Refuse(TParameterRefusal::EWhat what, uint32_t reason,
                         TParameterRefusal::ETone tone = TParameterRefusal::kInformation)
{
    return {what, reason, tone};
}

} // namespace

bool CCmdParameterRules::IsHeldByStudy(const CCmdParameter& parameter) const
{
    if (!m_study)
        return false;
    // Held means that a case instance points at this very object; a clone or a parameter of the
    // same name does not count.
    for (int32_t i = 0; i < m_study->GetCaseInstanceCount(); ++i)
        if (m_study->GetCaseInstance(i)->GetParameter() == &parameter)
            return true;
    return false;
}

std::optional<TParameterRefusal> CCmdParameterRules::CheckName(const QString& name) const
{
    // Only the form is tested here, so no edited parameter is passed; it matters to the clash test
    // alone.
    if (!CCmdParameterNameChecker(m_library, nullptr).IsNameValid(name))
        return Refuse(TParameterRefusal::kName, IDP_PARAM_INVALID_NAME, TParameterRefusal::kWarning);
    return std::nullopt;
}

std::optional<TParameterRefusal> CCmdParameterRules::CheckEdit(const CCmdParameter* edited,
                                                               const TParameterEdit& edit) const
{
    if (edited && edit.quantity != edited->GetQuantity() && IsHeldByStudy(*edited))
        return Refuse(TParameterRefusal::kQuantity, IDP_PARAM_TYPE_HELD);
    // The parameters that take their values from an independent one would be left without.
    if (edited && edited->GetKind() == CCmdParameter::kIndependent && edit.kind != CCmdParameter::kIndependent &&
        edited->GetUsedByCount() > 0)
        return Refuse(TParameterRefusal::kKind, IDP_PARAM_KIND_HELD);
    if (edit.kind == CCmdParameter::kLinked) {
        if (!edit.linked)
            return Refuse(TParameterRefusal::kLink, IDP_PARAM_CHOOSE_LINK, TParameterRefusal::kWarning);
        if (edited && edit.linked == edited)
            return Refuse(TParameterRefusal::kLink, IDP_PARAM_LINK_ITSELF);
    }
    if (edit.kind == CCmdParameter::kFunction) {
        TCmdParameterArray dependencies;
        // The library still has the edited parameter in its present kind. If a is independent and
        // the edit makes it the function a*2, the formula binds to a itself, and the loop below
        // turns that into a refusal.
        int32_t binding = TryBindParameterFormula(m_library, edit.formula, &dependencies);
        // The parameter is a function once applied: naming itself is naming a function.
        if (binding == kFormulaBound && edited)
            for (const CCmdParameter* d : dependencies)
                if (d == edited)
                    binding = kFormulaNamesDependent;
        if (binding != kFormulaBound)
            return Refuse(TParameterRefusal::kFormula,
                          binding == kFormulaInvalid ? IDP_PARAM_FORMULA_INVALID : IDP_PARAM_FORMULA_NAMES_DEPENDENT);
    }
    return std::nullopt;
}

std::optional<TParameterRefusal> CCmdParameterRules::CheckRemoval(const CCmdParameter& parameter) const
{
    // Use by others is tested before the study, so a parameter that is both used and held is
    // refused with the message about its influence.
    if (parameter.GetKind() == CCmdParameter::kIndependent && parameter.GetUsedByCount() > 0)
        return Refuse(TParameterRefusal::kRemoval, IDP_PARAM_INFLUENCES_OTHERS, TParameterRefusal::kWarning);
    if (IsHeldByStudy(parameter))
        return Refuse(TParameterRefusal::kRemoval, IDP_PARAM_HELD_BY_STUDY, TParameterRefusal::kWarning);
    return std::nullopt;
}

bool CCmdParameterRules::IsKeptByRemoveAll(const CCmdParameter& parameter) const
{
    if (IsHeldByStudy(parameter))
        return true;
    if (parameter.GetKind() != CCmdParameter::kIndependent)
        return false;
    // One step along the links is enough, since only independent parameters give values to others.
    // If the study holds a function of a and b, then a and b are kept too, though no case instance
    // points at them.
    for (int32_t u = 0; u < parameter.GetUsedByCount(); ++u)
        if (IsHeldByStudy(*parameter.GetUsedByAt(u)))
            return true;
    return false;
}
