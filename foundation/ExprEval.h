// The formula evaluator: runs the postfix code of TExprComp over a value stack. Names and
// functions are answered by a callback, so each user of formulas decides what they mean.
#pragma once

#include "foundation/ExprComp.h"

#include <vector>

class TExprEval
{
public:
    // Answers variables and functions. Each default throws: variables code 1, functions code 2.
    class EvalCallback
    {
    public:
        virtual ~EvalCallback() = default;
        virtual double VariableById(int id);
        virtual double Variable(const char* name);
        virtual double FunctionById(int id, int argumentCount, const double* arguments);
        virtual double Function(const char* name, int argumentCount, const double* arguments);
    };

    class Exception : public TEEEBase
    {
    public:
        enum Code : int {
            internalError = 0,     // an argument slot beyond those given, or malformed code
            undefinedVariable = 1,
            undefinedFunction = 2, // also a function called with too few arguments
            divisionByZero = 3,
            domainError = 4,       // an argument outside a function's domain
        };
        Exception(int code, int position) : m_code(code), m_position(position) {}
        const char* GetMessage() const override;

        int m_code;
        int m_position; // index of the item being run; 0 for errors raised in a callback
    };

    TExprEval();
    ~TExprEval();
    TExprEval(const TExprEval&) = delete;
    TExprEval& operator=(const TExprEval&) = delete;

    // The callback is not owned; null restores the default, which knows no names.
    void SetCallback(EvalCallback* callback);
    EvalCallback* GetCallback() const { return m_callback; }

    // Runs the code; an empty code gives 0. Throws TExprEval::Exception and whatever the
    // callback throws.
    double Evaluate(const TExprCode& code, int argumentCount, const double* arguments);

private:
    double Pop();

    std::vector<double> m_stack;
    EvalCallback m_defaultCallback;
    EvalCallback* m_callback;
};

// The callback behind number fields: the constants pi, e and deg and ten functions (sin, cos,
// tg, arcsin, arccos, arctg, lg, ln, sqrt, mod), names compared without regard to case.
class CSimpleFEval : public TExprEval::EvalCallback
{
public:
    double Variable(const char* name) override;
    double Function(const char* name, int argumentCount, const double* arguments) override;
};

[[noreturn]] void ThrowEvalError(int code, int position);
[[noreturn]] void ThrowEvalDomainError();      // code 4, position 0
[[noreturn]] void ThrowUndefinedVariable();    // code 1, position 0
[[noreturn]] void ThrowUndefinedFunction();    // code 2, position 0

// Compiles text with the default name callback and evaluates it with CSimpleFEval. False, with
// *out unchanged, for a missing text or any formula error.
bool EvaluateExpression(const char* text, double* out);
