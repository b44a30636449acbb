// Formulas of function parameters: the evaluator's names (the constants, the built-in functions
// and one variable per independent parameter of the library), the binding of a formula to the
// independent parameters it names, and the evaluation of a function parameter in SI.
#pragma once

#include "foundation/ExprEval.h"
#include "studies/CmdParameter.h"

#include <QtCore/QString>

#include <cstdint>
#include <span>
#include <vector>

class CCmdParametersLib;

// Made on the stack for one evaluation: its variables refer to the parameters' names, so it must
// not outlive the library's parameters. The functions are the number fields' own.
class CCmdParameterFormulaEval : public CSimpleFEval
{
public:
    // One variable {name, 0.0} for every independent parameter of the library, in library order;
    // a null library leaves the table empty.
    void BuildVariables(const CCmdParametersLib* library);
    // The variables that bear the parameter's name take its value at the index (none when the
    // index is outside its list). A name is matched exactly first, and only when no variable bears
    // it exactly, ignoring letter case, so W and w stay two variables.
    void SetVariableFromValue(const CCmdParameter* parameter, int32_t index);
    void SetVariable(const CCmdParameter* parameter, double value);
    // A reserved word or a variable of the table, letter case ignored.
    bool IsKnownName(const QString& name) const;

    // pi, e and deg in any letter case; then the variable of that exact name; then the first one
    // that matches ignoring letter case; else the undefined-variable error.
    double Variable(const char* name) override;

private:
    struct TVariable
    {
        const QString* name; // the parameter's own text
        double value;
    };
    template <class F>
    void ForEachMatch(const QString& name, F&& apply);

    std::vector<TVariable> m_variables;
};

// What BindParameterFormula and TryBindParameterFormula answer.
enum EFormulaBinding : int32_t {
    kFormulaInvalid = 0,       // does not compile, or names something unknown
    kFormulaNamesDependent = 1, // names a linked or function parameter
    kFormulaBound = 2,
};

// Compiles the formula and, when it binds, gives the parameter links to exactly the independent
// parameters it names (a name in another letter case than its parameter's links nothing). The
// formula text itself is the caller's to store.
int32_t BindParameterFormula(CCmdParametersLib* library, CCmdParameter* parameter, const QString& formula);
// The same answer without touching a link, for checks made while the user types. The
// dependencies it would link, in the order of the formula, go to *dependencies when given.
int32_t TryBindParameterFormula(const CCmdParametersLib* library, const QString& formula,
                                TCmdParameterArray* dependencies = nullptr);

// A value given to an independent parameter for one evaluation.
struct TParameterValue
{
    const CCmdParameter* parameter;
    double value;
};

// The value (SI) of a function parameter's formula when each independent parameter it depends on
// takes its value from values (those not given stay 0.0). Throws the formula language's
// exceptions; a value that is not a finite number is the domain error.
double EvaluateParameterFormula(const CCmdParametersLib* library, const CCmdParameter& function,
                                std::span<const TParameterValue> values);
