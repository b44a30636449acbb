/*
 * Runs compiled postfix items on a stack of doubles: operands are pushed in item order, and an
 * operator or function replaces its operands with one result, so precedence is already settled
 * here. Evaluate passes names and ids to the current callback; the default one refuses them, while
 * CSimpleFEval answers a small fixed set. Failures leave as TExprEval::Exception through the Throw
 * helpers, and EvaluateExpression, the short way from text to value, turns them into false. The
 * stack is a member, so a callback must not run Evaluate again on the evaluator that is calling
 * it.
 */
#include "foundation/ExprEval.h"

#include <cmath>

namespace {

constexpr double kPi = 3.141592653589793;

// Folds only A to Z, so the result doesn't depend on the locale.
bool EqualsNoCase(const char* a, const char* b)
{
    for (; *a && *b; ++a, ++b) {
        const char ca = (*a >= 'A' && *a <= 'Z') ? char(*a - 'A' + 'a') : *a;
        const char cb = (*b >= 'A' && *b <= 'Z') ? char(*b - 'A' + 'a') : *b;
        if (ca != cb)
            return false;
    }
    // The loop stops when either name ends; only if both end together are they equal, so "p"
    // doesn't match "pi".
    return *a == *b;
}

} // namespace

void ThrowEvalError(int code, int position)
{
    throw TExprEval::Exception(code, position);
}

void ThrowEvalDomainError()
{
    ThrowEvalError(TExprEval::Exception::domainError, 0);
}

void ThrowUndefinedVariable()
{
    ThrowEvalError(TExprEval::Exception::undefinedVariable, 0);
}

void ThrowUndefinedFunction()
{
    ThrowEvalError(TExprEval::Exception::undefinedFunction, 0);
}

const char* TExprEval::Exception::GetMessage() const
{
    switch (m_code) {
    case undefinedVariable:
        return "undefined variable name";
    case undefinedFunction:
        return "undefined function name";
    case divisionByZero:
        return "division by zero";
    case domainError:
        return "argument outside the function's domain";
    default:
        return "internal expression evaluator error";
    }
}

double TExprEval::EvalCallback::VariableById(int)
{
    ThrowUndefinedVariable();
}

double TExprEval::EvalCallback::Variable(const char*)
{
    ThrowUndefinedVariable();
}

double TExprEval::EvalCallback::FunctionById(int, int, const double*)
{
    ThrowUndefinedFunction();
}

double TExprEval::EvalCallback::Function(const char*, int, const double*)
{
    ThrowUndefinedFunction();
}

// The pointer starts at a member of this same object and is never null, so Evaluate calls through
// it unchecked. A copied evaluator would point into the other one.
TExprEval::TExprEval() : m_callback(&m_defaultCallback) {}

TExprEval::~TExprEval() = default;

void TExprEval::SetCallback(EvalCallback* callback)
{
    m_callback = callback ? callback : &m_defaultCallback;
}

// The caller must have checked the depth with need(): back() on an empty vector is undefined.
double TExprEval::Pop()
{
    const double v = m_stack.back();
    m_stack.pop_back();
    return v;
}

double TExprEval::Evaluate(const TExprCode& code, int argumentCount, const double* arguments)
{
    // Drops what a run ended by an exception left behind.
    m_stack.clear();
    const int n = code.GetItemCount();
    for (int i = 0; i < n; ++i) {
        const TExprItem& item = code.m_items[static_cast<size_t>(i)];
        // Code made by hand or damaged must not read past the stack or the pools.
        const auto need = [&](int values) {
            if (values < 0 || static_cast<size_t>(values) > m_stack.size())
                ThrowEvalError(Exception::internalError, i);
        };
        const auto checkName = [&] {
            if (item.index < 0 || item.index >= code.GetNameCount())
                ThrowEvalError(Exception::internalError, i);
        };
        switch (item.kind) {
        case TExprItem::constant:
            if (item.index < 0 || item.index >= code.GetConstantCount())
                ThrowEvalError(Exception::internalError, i);
            m_stack.push_back(code.m_constants[static_cast<size_t>(item.index)]);
            break;
        case TExprItem::argument:
            // With no arguments given, as in EvaluateExpression, every argument item ends here.
            if (item.index < 0 || item.index >= argumentCount || !arguments)
                ThrowEvalError(Exception::internalError, i);
            m_stack.push_back(arguments[item.index]);
            break;
        case TExprItem::variableById:
            // The id goes on unchecked, since only the callback knows which ids it has.
            m_stack.push_back(m_callback->VariableById(item.index));
            break;
        case TExprItem::variableByName:
            checkName();
            m_stack.push_back(m_callback->Variable(code.GetName(item.index)));
            break;
        case TExprItem::functionById:
        case TExprItem::functionByName: {
            // Must come before the subtraction below, which would wrap if the stack held fewer
            // values than argCount.
            need(item.argCount);
            if (item.kind == TExprItem::functionByName)
                checkName();
            // Points into the stack itself: the deepest of the values is args[0] and the top one
            // is the last argument. With argCount 0 it points just past the top and there is
            // nothing to read.
            const double* args = m_stack.data() + (m_stack.size() - static_cast<size_t>(item.argCount));
            const double result =
                item.kind == TExprItem::functionById
                    ? m_callback->FunctionById(item.index, item.argCount, args)
                    : m_callback->Function(code.GetName(item.index), item.argCount, args);
            // The arguments are dropped only after the call, because args points at them while the
            // callback runs.
            m_stack.resize(m_stack.size() - static_cast<size_t>(item.argCount));
            m_stack.push_back(result);
            break;
        }
        case TExprItem::op: {
            // Handled ahead of need(2), as it takes one operand and changes it in place: 5 3
            // becomes 5 -3.
            if (item.index == TExprItem::negate) {
                need(1);
                m_stack.back() = -m_stack.back();
                break;
            }
            need(2);
            // The right operand was pushed last and comes off first: for 7 2 minus, b is 2, a is 7
            // and the result is 5.
            const double b = Pop();
            const double a = Pop();
            double r = 0;
            switch (item.index) {
            case TExprItem::plus:
                r = a + b;
                break;
            case TExprItem::minus:
                r = a - b;
                break;
            case TExprItem::times:
                r = a * b;
                break;
            case TExprItem::divide:
                // Negative zero compares equal to 0 and is refused too.
                if (b == 0)
                    ThrowEvalError(Exception::divisionByZero, i);
                r = a / b;
                break;
            case TExprItem::power:
                // A negative base has a real power only for a whole exponent: (-2)^3 gives -8,
                // while (-8)^0.5 is refused.
                if (std::floor(b) != b && a < 0)
                    ThrowEvalError(Exception::domainError, i);
                r = std::pow(a, b);
                break;
            default:
                ThrowEvalError(Exception::internalError, i);
            }
            m_stack.push_back(r);
            break;
        }
        default:
            ThrowEvalError(Exception::internalError, i);
        }
    }
    if (m_stack.empty())
        return 0;
    return Pop();
}

double CSimpleFEval::Variable(const char* name)
{
    if (EqualsNoCase(name, "pi"))
        return kPi;
    if (EqualsNoCase(name, "e"))
        return 2.718281828459045;
    // One degree in radians, so sin(30*deg) gives about 0.5.
    if (EqualsNoCase(name, "deg"))
        return 0.017453292519943295;
    ThrowUndefinedVariable();
}

double CSimpleFEval::Function(const char* name, int argumentCount, const double* arguments)
{
    // The position in this table is the case number in the switch below, and 9 is also tested by
    // number for its second argument; a name put in the middle shifts all of these.
    static const char* const names[] = {"sin", "cos", "tg", "arcsin", "arccos",
                                        "arctg", "lg", "ln", "sqrt", "mod"};
    int which = -1;
    for (int k = 0; k < static_cast<int>(std::size(names)); ++k) {
        if (EqualsNoCase(name, names[k])) {
            which = k;
            break;
        }
    }
    // Keeps arguments[0], and arguments[1] for mod, within what was passed. Extra arguments are
    // ignored: sin(0, 5) is sin(0).
    if (which < 0 || argumentCount < (which == 9 ? 2 : 1))
        ThrowUndefinedFunction();
    const double x = arguments[0];
    switch (which) {
    case 0:
        // Gives an exact 0 at kPi, where std::sin would leave a tiny remainder because kPi is
        // itself rounded.
        return std::fmod(x, kPi) == 0 ? 0.0 : std::sin(x);
    case 1:
        // Shifted by a quarter turn, the zeros of the cosine become multiples of kPi: x = kPi/2
        // gives kPi, remainder 0.
        return std::fmod(x + kPi / 2, kPi) == 0 ? 0.0 : std::cos(x);
    case 2:
        // The zeros of the cosine are the poles of the tangent; std::tan would answer a huge
        // number there instead of failing.
        if (std::fmod(x + kPi / 2, kPi) == 0)
            ThrowEvalDomainError();
        return std::fmod(x, kPi) == 0 ? 0.0 : std::tan(x);
    case 3:
    case 4:
        if (x < -1 || x > 1)
            ThrowEvalDomainError();
        return which == 3 ? std::asin(x) : std::acos(x);
    case 5:
        return std::atan(x);
    case 6:
    case 7:
        // Zero is refused as well, since its logarithm is minus infinity.
        if (x <= 0)
            ThrowEvalDomainError();
        return which == 6 ? std::log10(x) : std::log(x);
    case 8:
        if (x < 0)
            ThrowEvalDomainError();
        return std::sqrt(x);
    default: // mod
        // std::fmod keeps the sign of its first operand, so refusing a negative one means no
        // negative remainder comes out: 7.5 and 2 give 1.5.
        if (x < 0)
            ThrowEvalDomainError();
        return std::fmod(x, arguments[1]);
    }
}

bool EvaluateExpression(const char* text, double* out)
{
    if (!text)
        return false;
    try {
        TExprCode code;
        TExprComp comp;
        comp.Compile(text, &code);
        // Declared before the evaluator, which keeps only a pointer to it.
        CSimpleFEval names;
        TExprEval eval;
        eval.SetCallback(&names);
        const double value = eval.Evaluate(code, 0, nullptr);
        if (out)
            *out = value;
        return true;
    } catch (const TEEEBase&) {
        return false;
    }
}
