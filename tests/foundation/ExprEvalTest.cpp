/*
 * Runs compiled formulas and checks their values, the errors they raise and the way values reach
 * the callbacks. Most tests go from text through compiler and evaluator with the built-in names;
 * others supply recording callbacks, or items built by hand that the compiler would not produce.
 * An error carries a code and the index of the failing item, while the wrapper that takes text
 * reduces errors to false and leaves the output alone. An evaluator may be used again after it has
 * thrown.
 */
#include "foundation/ExprEval.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

// No name callback is given to the compiler, so pi or sin remain names and are looked up during
// evaluation. Errors from both stages pass through to the test.
double Eval(const char* text)
{
    TExprComp comp;
    TExprCode code;
    comp.Compile(text, &code);
    CSimpleFEval names;
    TExprEval eval;
    eval.SetCallback(&names);
    return eval.Evaluate(code, 0, nullptr);
}

struct ValueCase
{
    const char* formula;
    double value;
    bool exact; // compare bit for bit, else to a few ulps
};

// The names work in any of the spellings tried here, such as SIN, Cos and Deg. The sine of pi and
// the cosine and tangent cases beside it must be exactly 0, although pi as a double is not exact
// and plain library calls can leave a tiny remainder.
const ValueCase kValueCases[] = {
    {"2*pi", 6.283185307179586, true},
    {"sin(30*deg)", 0.5, false},
    {"SIN(PI)", 0.0, true},
    {"cos(pi/2)", 0.0, true},
    {"Cos(0)", 1.0, true},
    {"tg(pi)", 0.0, true},
    {"tg(pi/4)", 1.0, false},
    {"0/0.0001", 0.0, true},
    {"(-2)^3", -8.0, true},
    {"2^0.5", 1.4142135623730951, true},
    {"2^3^2", 64.0, true},
    {"-2^2", -4.0, true},
    {"-2*3", -6.0, true},
    {"2^-1", 0.5, true},
    {"--3", 3.0, true},
    {"+-+3", -3.0, true},
    {"mod(7, 3)", 1.0, true},
    {"mod(7.5, 2, 99)", 1.5, true}, // extra arguments are ignored
    {"sqrt(16)", 4.0, true},
    {"lg(1000)", 3.0, false},
    {"ln(e)", 1.0, false},
    {"arcsin(1)*2", 3.141592653589793, false},
    {"arccos(1)", 0.0, true},
    {"arctg(1)*4", 3.141592653589793, false},
    {"1 + 2*3 - 8/4", 5.0, true},
    {"(1+2)*(3+4)", 21.0, true},
    {"0x1F + .5", 31.5, true},
    {"Deg*180", 3.141592653589793, false},
    {"2e-3*1e3", 2.0, true},
};

TEST(ExprEval, ComputesValues)
{
    for (const ValueCase& c : kValueCases) {
        SCOPED_TRACE(c.formula);
        const double v = Eval(c.formula);
        if (c.exact) {
            EXPECT_EQ(v, c.value);
        } else {
            EXPECT_DOUBLE_EQ(v, c.value);
        }
    }
}

TEST(ExprEval, FloatingResultsAreReturnedAsComputed)
{
    // A power, a remainder or an overflow may give infinity or NaN without an exception. Division
    // differs: 1/0 is refused in the table below, while 0^-1 is answered with infinity.
    EXPECT_EQ(Eval("0^-1"), std::numeric_limits<double>::infinity());
    EXPECT_TRUE(std::isnan(Eval("mod(1, 0)")));
    EXPECT_EQ(Eval("1e308*10"), std::numeric_limits<double>::infinity());
    EXPECT_EQ(Eval("1e999"), std::numeric_limits<double>::infinity());
}

struct EvalErrorCase
{
    const char* formula;
    int code;
    int position; // index of the item that failed; 0 inside a callback
};

// Positions count postfix items, not characters. "1/(1-1)" becomes 1 1 1 - /, so the failing
// division is item 4; "(-8)^(1/3)" becomes 8 neg 1 3 / ^, and the power is item 5. Too few
// arguments, as in mod(7), give the same code as an unknown function, and "pie" shows that a known
// name at the start is not enough.
const EvalErrorCase kEvalErrorCases[] = {
    {"1/0", 3, 2},
    {"1/(1-1)", 3, 4},
    {"1/-0", 3, 3}, // negative zero too
    {"(-8)^(1/3)", 4, 5},
    {"tg(pi/2)", 4, 0},
    {"mod(-7, 3)", 4, 0},
    {"mod(7)", 2, 0},
    {"sqrt(-1)", 4, 0},
    {"ln(0)", 4, 0},
    {"lg(-1)", 4, 0},
    {"arcsin(1.5)", 4, 0},
    {"arccos(-1.01)", 4, 0},
    {"x+1", 1, 0},
    {"foo(1)", 2, 0},
    {"pie", 1, 0},
};

TEST(ExprEval, ErrorsGiveCodeAndPosition)
{
    for (const EvalErrorCase& c : kEvalErrorCases) {
        SCOPED_TRACE(c.formula);
        try {
            const double v = Eval(c.formula);
            ADD_FAILURE() << "evaluated to " << v;
        } catch (const TExprEval::Exception& e) {
            EXPECT_EQ(e.m_code, c.code);
            EXPECT_EQ(e.m_position, c.position);
        }
        // The odd starting value shows that a refusal does not write to the output.
        double out = 123;
        EXPECT_FALSE(EvaluateExpression(c.formula, &out));
        EXPECT_EQ(out, 123);
    }
}

TEST(ExprEval, EvaluateExpressionAnswersNumberOrRefusal)
{
    double out = 0;
    EXPECT_TRUE(EvaluateExpression("1/2", &out));
    EXPECT_EQ(out, 0.5);
    out = 7;
    EXPECT_FALSE(EvaluateExpression(nullptr, &out));
    EXPECT_FALSE(EvaluateExpression("2+", &out)); // a compile error is a refusal too
    EXPECT_FALSE(EvaluateExpression("", &out));
    // The value set before the three refusals is still there.
    EXPECT_EQ(out, 7);
}

TEST(ExprEval, MessagesFollowTheCode)
{
    EXPECT_STREQ(TExprEval::Exception(0, 0).GetMessage(), "internal expression evaluator error");
    EXPECT_STREQ(TExprEval::Exception(1, 0).GetMessage(), "undefined variable name");
    EXPECT_STREQ(TExprEval::Exception(2, 0).GetMessage(), "undefined function name");
    // Codes 3 and 4 have to differ from the fallback text, but their wording is left open here.
    EXPECT_STRNE(TExprEval::Exception(3, 0).GetMessage(), TExprEval::Exception(0, 0).GetMessage());
    EXPECT_STRNE(TExprEval::Exception(4, 0).GetMessage(), TExprEval::Exception(0, 0).GetMessage());
    EXPECT_STREQ(TExprEval::Exception(5, 0).GetMessage(), "internal expression evaluator error");
}

TEST(ExprEval, DefaultCallbackKnowsNoNames)
{
    TExprComp comp;
    TExprCode code;
    // No callback is set, so even pi and sin are unknown: a variable then gives code 1 and a
    // function code 2.
    TExprEval eval;
    comp.Compile("pi", &code);
    try {
        eval.Evaluate(code, 0, nullptr);
        ADD_FAILURE();
    } catch (const TExprEval::Exception& e) {
        EXPECT_EQ(e.m_code, 1);
    }
    comp.Compile("sin(1)", &code);
    try {
        eval.Evaluate(code, 0, nullptr);
        ADD_FAILURE();
    } catch (const TExprEval::Exception& e) {
        EXPECT_EQ(e.m_code, 2);
    }
}

// Binds names while compiling, so that the evaluator receives slots and ids; p and sub are kept as
// names and reach the callbacks as text.
class SlotNames : public TExprComp::NameCallback
{
public:
    int ResolveVariable(const char* name, int* id) override
    {
        const std::string n(name);
        // The digit gives the slot, so a1 becomes slot 1.
        if (n.size() == 2 && n[0] == 'a') { // a0, a1 ... are argument slots
            *id = n[1] - '0';
            return bindArgument;
        }
        if (n == "v") {
            *id = 5;
            return bindId;
        }
        return keepName;
    }
    int ResolveFunction(const char* name, int, int* id) override
    {
        if (std::string(name) == "sum") {
            *id = 1;
            return bindId;
        }
        return keepName;
    }
};

// Records what the evaluator hands over, so argument order and counts are visible.
class RecordingEval : public TExprEval::EvalCallback
{
public:
    // Ten times the id makes the value traceable: v is bound to 5 and arrives as 50.
    double VariableById(int id) override { return id * 10.0; }
    double Variable(const char* name) override { return name[0] == 'p' ? 100.0 : 1.0; }
    double FunctionById(int id, int n, const double* args) override
    {
        // The arguments are copied so that the test can compare them after the evaluation has
        // ended.
        seen.assign(args, args + n);
        double s = 0;
        for (int i = 0; i < n; ++i)
            s += args[i];
        // Adding the id lets the sum show that the right function number arrived.
        return s + id;
    }
    double Function(const char*, int n, const double* args) override
    {
        seen.assign(args, args + n);
        // Subtraction depends on order, so swapped arguments would change the result.
        return args[0] - args[1];
    }
    std::vector<double> seen;
};

TEST(ExprEval, ArgumentsIdsAndCallbacks)
{
    SlotNames binder;
    TExprComp comp;
    comp.SetNameCallback(&binder);
    TExprCode code;
    comp.Compile("sum(a0, a1, v) + sub(p, 3)", &code);
    EXPECT_EQ(code.m_argumentCount, 2);
    RecordingEval rec;
    TExprEval eval;
    eval.SetCallback(&rec);
    const double args[] = {2.0, 4.0};
    // sum(2, 4, 50) + 1 (id) = 57; sub(100, 3) = 97
    EXPECT_EQ(eval.Evaluate(code, 2, args), 57.0 + 97.0);
    // The record holds the latest call, and sub runs after sum, so its arguments remain.
    EXPECT_EQ(rec.seen, (std::vector<double>{100.0, 3.0}));

    // An argument slot beyond those given is an internal error at its item.
    comp.Compile("a0 + a1", &code);
    try {
        // The array has two values but the count says one, and the count decides: a0 is read, a1
        // is refused as item 1.
        eval.Evaluate(code, 1, args);
        ADD_FAILURE();
    } catch (const TExprEval::Exception& e) {
        EXPECT_EQ(e.m_code, 0);
        EXPECT_EQ(e.m_position, 1);
    }
    // The same evaluator runs the next code from a clean stack.
    EXPECT_EQ(eval.Evaluate(code, 2, args), 6.0);
}

TEST(ExprEval, MalformedCodeIsRefusedNotRead)
{
    // One evaluator runs all the cases, so values left by a refused code must not help the next
    // one through.
    TExprEval eval;
    TExprCode empty;
    // Code without items is not an error; its value is 0.
    EXPECT_EQ(eval.Evaluate(empty, 0, nullptr), 0.0);

    struct Bad
    {
        std::vector<TExprItem> items;
        int position;
    };
    // Items are kind, argument count, index. In the second case the operator needs two values and
    // finds one, so item 1 is refused. Negative counts and indexes are tried as well as ones that
    // are too large.
    const Bad bad[] = {
        {{{TExprItem::op, 2, TExprItem::plus}}, 0},                          // empty stack
        {{{TExprItem::constant, 0, 0}, {TExprItem::op, 2, TExprItem::times}}, 1},
        {{{TExprItem::op, 1, TExprItem::negate}}, 0},
        {{{TExprItem::constant, 0, 1}}, 0},                                   // no such constant
        {{{TExprItem::constant, 0, -1}}, 0},
        {{{TExprItem::variableByName, 0, 0}}, 0},                             // no such name
        {{{TExprItem::constant, 0, 0}, {TExprItem::functionById, 2, 0}}, 1},  // too few values
        {{{TExprItem::constant, 0, 0}, {TExprItem::functionById, -1, 0}}, 1},
        {{{TExprItem::argument, 0, -1}}, 0},
        {{{TExprItem::constant, 0, 0}, {TExprItem::constant, 0, 0}, {TExprItem::op, 2, 9}}, 2},
        {{{TExprItem::constant, 0, 0}, {17, 0, 0}}, 1},                       // unknown kind
    };
    for (const Bad& b : bad) {
        TExprCode code;
        code.m_items = b.items;
        // One constant in the pool makes index 0 valid and 1 or -1 invalid; the name list stays
        // empty and no arguments are passed.
        code.m_constants = {1.0};
        try {
            eval.Evaluate(code, 0, nullptr);
            ADD_FAILURE() << "item " << b.position;
        } catch (const TExprEval::Exception& e) {
            EXPECT_EQ(e.m_code, 0);
            EXPECT_EQ(e.m_position, b.position);
        }
    }
}

} // namespace
