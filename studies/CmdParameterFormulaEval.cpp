/*
 * Compiles the formulas of function parameters, binds them to the independent parameters they
 * name, and evaluates them. Binding and evaluation each build a fresh table from the library, with
 * one entry per independent parameter and every value at 0.0. Binding uses the table to tell which
 * names are known, and records the links. Evaluation fills it by way of those links, then the
 * evaluator calls back into Variable for the names it meets, so a parameter must be linked before
 * a value given for it can count.
 */
#include "studies/CmdParameterFormulaEval.h"

#include "studies/CmdParameterNameChecker.h"
#include "studies/CmdParametersLib.h"

#include <QtCore/QByteArray>

#include <algorithm>
#include <cmath>

namespace {

// The formula's code; a text holding a NUL would be read only up to it, so it is refused whole.
TExprCode CompileFormula(const QString& formula)
{
    if (formula.contains(QChar(0)))
        ThrowCompileError(TExprComp::Exception::invalidSymbol, static_cast<int>(formula.indexOf(QChar(0))));
    const QByteArray text = formula.toUtf8();
    TExprCode code;
    TExprComp compiler;
    compiler.Compile(text.constData(), &code);
    return code;
}

} // namespace

void CCmdParameterFormulaEval::BuildVariables(const CCmdParametersLib* library)
{
    m_variables.clear();
    if (!library)
        return;
    for (int32_t i = 0; i < library->GetCount(); ++i) {
        const CCmdParameter* parameter = library->GetAt(i);
        // The entry points at the parameter's own name text, so it dangles once the parameter is
        // gone. Linked and function parameters get no entry, and that is how binding notices a
        // formula that names one.
        if (parameter->GetKind() == CCmdParameter::kIndependent)
            m_variables.push_back({&parameter->GetParamName(), 0.0});
    }
}

// Works in two passes, the second only when the first found nothing. With W alone in the table,
// the name w reaches W; with both present it reaches w alone. Neither pass stops at its first hit,
// so duplicates of a name are all visited.
template <class F>
void CCmdParameterFormulaEval::ForEachMatch(const QString& name, F&& apply)
{
    bool exact = false;
    for (TVariable& v : m_variables)
        if (*v.name == name) {
            apply(v);
            exact = true;
        }
    if (exact)
        return;
    for (TVariable& v : m_variables)
        if (v.name->compare(name, Qt::CaseInsensitive) == 0)
            apply(v);
}

void CCmdParameterFormulaEval::SetVariableFromValue(const CCmdParameter* parameter, int32_t index)
{
    double value = 0.0;
    if (parameter && parameter->GetValue(index, value))
        SetVariable(parameter, value);
}

void CCmdParameterFormulaEval::SetVariable(const CCmdParameter* parameter, double value)
{
    if (parameter)
        ForEachMatch(parameter->GetParamName(), [value](TVariable& v) { v.value = value; });
}

bool CCmdParameterFormulaEval::IsKnownName(const QString& name) const
{
    return IsReservedFormulaWord(name) || std::any_of(m_variables.begin(), m_variables.end(), [&](const TVariable& v) {
               return v.name->compare(name, Qt::CaseInsensitive) == 0;
           });
}

double CCmdParameterFormulaEval::Variable(const char* name)
{
    const QString text = QString::fromUtf8(name);
    for (const char* constant : {"pi", "e", "deg"})
        if (text.compare(QLatin1String(constant), Qt::CaseInsensitive) == 0)
            return CSimpleFEval::Variable(name);
    // Every match is visited, so the null test keeps the first one in library order.
    const TVariable* found = nullptr;
    ForEachMatch(text, [&found](TVariable& v) {
        if (!found)
            found = &v;
    });
    if (!found)
        ThrowUndefinedVariable();
    return found->value;
}

// Tests each name of the compiled code twice: against the table ignoring letter case, and against
// the library exactly. A name can therefore be known and still yield no parameter to link, as with
// a reserved word or another spelling of a parameter's name.
int32_t TryBindParameterFormula(const CCmdParametersLib* library, const QString& formula,
                                TCmdParameterArray* dependencies)
{
    TExprCode code;
    try {
        code = CompileFormula(formula);
    } catch (const TEEEBase&) {
        return kFormulaInvalid;
    }
    CCmdParameterFormulaEval names;
    names.BuildVariables(library);
    TCmdParameterArray found;
    for (int i = 0; i < code.GetNameCount(); ++i) {
        const QString name = QString::fromUtf8(code.GetName(i));
        CCmdParameter* parameter = library ? library->FindByName(name) : nullptr;
        if (names.IsKnownName(name)) {
            if (parameter && parameter->GetKind() == CCmdParameter::kIndependent)
                found.Add(parameter);
        } else {
            // A parameter found here cannot be independent, or its name would be in the table; so
            // it is a linked or function one.
            return parameter ? kFormulaNamesDependent : kFormulaInvalid;
        }
    }
    // Written only on success, so a refused formula leaves the caller's array as it was.
    if (dependencies)
        *dependencies = std::move(found);
    return kFormulaBound;
}

int32_t BindParameterFormula(CCmdParametersLib* library, CCmdParameter* parameter, const QString& formula)
{
    TCmdParameterArray dependencies;
    const int32_t result = TryBindParameterFormula(library, formula, &dependencies);
    if (result != kFormulaBound)
        return result;
    // The old links go only after the new formula has bound; a refusal above leaves them in place.
    parameter->ClearLinks();
    for (CCmdParameter* source : dependencies) {
        // Both sides are recorded together, because the library refuses to load a link stored on
        // one side only.
        parameter->AddDependsOn(source);
        source->AddUsedBy(parameter);
    }
    return result;
}

double EvaluateParameterFormula(const CCmdParametersLib* library, const CCmdParameter& function,
                                std::span<const TParameterValue> values)
{
    const TExprCode code = CompileFormula(function.GetFormula());
    CCmdParameterFormulaEval names;
    names.BuildVariables(library);
    // Values are matched by parameter address and the first match counts; one given for a
    // parameter without a link is ignored. For a+b linked to both, with only a given as 3, b stays
    // 0.0 and the result is 3.
    for (int32_t i = 0; i < function.GetDependsOnCount(); ++i) {
        const CCmdParameter* source = function.GetDependsOnAt(i);
        const auto given = std::find_if(values.begin(), values.end(),
                                        [source](const TParameterValue& v) { return v.parameter == source; });
        if (given != values.end())
            names.SetVariable(source, given->value);
    }
    TExprEval eval;
    eval.SetCallback(&names);
    const double value = eval.Evaluate(code, 0, nullptr);
    // mod(x, 0) and overflowing powers give no number; SetParam would store it as it is.
    if (!std::isfinite(value))
        ThrowEvalDomainError();
    return value;
}
