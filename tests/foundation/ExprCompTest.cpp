/*
 * Compiles formulas and checks the resulting postfix code, the error code and offset of bad ones,
 * and the pools of names and constants. Most checks turn the code back into text, so a case reads
 * as formula and expected order of items. A callback can bind a name to an argument slot or an id
 * during compiling; a name that is not bound stays in the name list for the evaluator to look up.
 * The last tests cover reusing one code object and limiting the nesting depth.
 */
#include "foundation/ExprComp.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The code written as text: constants as numbers, names as names, operators as symbols,
// calls as name/argument-count, ids as #id, argument slots as $slot.
std::string Postfix(const TExprCode& code)
{
    // The order must match the operator numbers kept in the items: index 2 is times, for instance,
    // and 5 is negation.
    static const char* const ops[] = {"+", "-", "*", "/", "^", "neg"};
    std::string out;
    for (const TExprItem& it : code.m_items) {
        if (!out.empty())
            out += ' ';
        switch (it.kind) {
        case TExprItem::constant: {
            char buf[32];
            // The item holds an index into the constant pool, not the value itself.
            std::snprintf(buf, sizeof buf, "%g", code.m_constants[static_cast<size_t>(it.index)]);
            out += buf;
            break;
        }
        case TExprItem::op:
            out += ops[it.index];
            break;
        case TExprItem::variableByName:
            out += code.GetName(it.index);
            break;
        case TExprItem::variableById:
            out += "#" + std::to_string(it.index);
            break;
        case TExprItem::functionByName:
            out += std::string(code.GetName(it.index)) + "/" + std::to_string(it.argCount);
            break;
        case TExprItem::functionById:
            out += "#" + std::to_string(it.index) + "/" + std::to_string(it.argCount);
            break;
        case TExprItem::argument:
            out += "$" + std::to_string(it.index);
            break;
        }
    }
    return out;
}

// A compile error is not caught here, so the tests that expect one can inspect the exception.
std::string CompileToText(const char* text)
{
    TExprComp comp;
    TExprCode code;
    comp.Compile(text, &code);
    return Postfix(code);
}

struct PostfixCase
{
    const char* formula;
    const char* postfix;
};

// Two rules are easy to break here. Powers group from the left, so 2^3^2 is (2^3)^2 = 64 and not
// 512. A leading minus takes in the whole product or power after it, as in "2 3 * neg", but stops
// before a plus, as in "a neg b +"; after another operator it takes in the power only, as in
// 2*-3^2.
const PostfixCase kPostfixCases[] = {
    {"a+b*c", "a b c * +"},
    {"a*b+c", "a b * c +"},
    {"(a+b)*c", "a b + c *"},
    {"-a^2", "a 2 ^ neg"},
    {"a*-b", "a b neg *"},
    {"max(a, b+1)", "a b 1 + max/2"},
    {"2^3^2", "2 3 ^ 2 ^"},
    {"-2*3", "2 3 * neg"},
    {"-a+b", "a neg b +"},
    {"2^-1", "2 1 neg ^"},
    {"--a", "a neg neg"},
    {"+a", "a"},
    {"2++3", "2 3 +"},
    {"a-b-c", "a b - c -"},
    {"a/b/c", "a b / c /"},
    {"2*-3^2", "2 3 2 ^ neg *"},
    {"a*(b+c)*d", "a b c + * d *"},
    {"f(g(x), (y))", "x g/1 y f/2"},
    {"f (1)", "1 f/1"},
    {" \t\n\r7\r\n", "7"},
    {".5+1.5+2e-3", "0.5 1.5 + 0.002 +"},
    {"0x1F", "31"},
    {"0X10", "16"},
    {"017", "17"},          // a leading zero is not octal
    {"_$#@9", "_$#@9"},     // every name character
    {"a2*B", "a2 B *"},
};

TEST(ExprComp, BuildsPostfixCodeByPrecedence)
{
    for (const PostfixCase& c : kPostfixCases) {
        SCOPED_TRACE(c.formula);
        EXPECT_EQ(CompileToText(c.formula), c.postfix);
    }
}

// Codes are the compiler's exception numbers, and offsets count bytes from the start of the
// formula.
struct ErrorCase
{
    const char* formula;
    int code;
    int offset;
};

// The offset depends on the kind of error. A bad constant or character is reported where it
// starts: "1+3x" gives 2. A misplaced token is reported just past its end: in "2 3" the second
// number ends at 3. The formulas here that stop too early, such as "2+" or "(2", report 0.
const ErrorCase kErrorCases[] = {
    {"", 6, 0},
    {"   ", 6, 0},
    {"2+", 6, 0},
    {"(2", 0, 0},
    {"2)", 0, 2},
    {"2 3", 7, 3},
    {"*2", 0, 1},
    {"2a", 1, 0},
    {"1+3x", 1, 2},
    {"2 ? 3", 2, 2},
    {"2 \xb0", 2, 2}, // a byte outside ASCII starts no token
    {"1.2.3", 7, 5},
    {"f()", 6, 3},
    {"f(1,)", 6, 5},
    {"f(1 2)", 7, 5},
    {"f(1", 0, 0},
    {"()", 6, 2},
    {"(1)(2)", 7, 4},
    {"a(1)b", 7, 5},
    {"2(3)", 7, 2},
    {"1,2", 0, 2},
    {"x y", 7, 3},
    {"2*/3", 0, 3},
    {"^2", 0, 1},
    {".", 1, 0},
    {".e5", 1, 0},
    {"1e", 1, 0},
    {"0x", 1, 0},
    {"0xG", 1, 0},
    {"0x10000000000000000", 1, 0}, // does not fit 64 bits
    {"(1+2", 0, 0},
    {"-", 6, 0},
    {"3-*2", 0, 3},
};

TEST(ExprComp, SyntaxErrorsGiveCodeAndOffset)
{
    for (const ErrorCase& c : kErrorCases) {
        SCOPED_TRACE(c.formula);
        TExprComp comp;
        TExprCode code;
        try {
            comp.Compile(c.formula, &code);
            // Reaching this line means a bad formula was accepted; the failure is noted and the
            // loop goes on to the next case.
            ADD_FAILURE() << "compiled to " << Postfix(code);
        } catch (const TExprComp::Exception& e) {
            EXPECT_EQ(e.m_code, c.code);
            EXPECT_EQ(e.m_position, c.offset);
        }
    }
}

TEST(ExprComp, NumbersMayBeFollowedOnlyByPunctuation)
{
    // These texts may fail for other reasons; the test rules out just one, that the character
    // after the digit spoils the number, as a letter does in "2a".
    for (const char* ok : {"2)", "2,", "2;", "2:", "2?", "2!", "2[", "2]", "2{", "2}", "2~",
                           "2%", "2&", "2|", "2<", "2>", "2="}) {
        SCOPED_TRACE(ok);
        try {
            CompileToText(ok);
        } catch (const TExprComp::Exception& e) {
            // The number itself is fine; what follows fails later as a symbol or a stray token.
            EXPECT_NE(e.m_code, TExprComp::Exception::invalidConstant);
        }
    }
}

TEST(ExprComp, MessagesFollowTheCode)
{
    EXPECT_STREQ(TExprComp::Exception(6, 0).GetMessage(), "missing operand");
    EXPECT_STREQ(TExprComp::Exception(7, 0).GetMessage(), "missing operator");
    EXPECT_STREQ(TExprComp::Exception(8, 0).GetMessage(), "misplaced operand");
    EXPECT_STREQ(TExprComp::Exception(9, 0).GetMessage(), "internal expression compiler error");
    // Numbers outside the known range fall back to the text of the internal error.
    EXPECT_STREQ(TExprComp::Exception(-1, 0).GetMessage(), "internal expression compiler error");
    EXPECT_STREQ(TEEEBase().GetMessage(), "Expression error");
    // Read through the base class, what() must still give the compiler's own text.
    const TEEEBase& base = TExprComp::Exception(1, 0);
    EXPECT_STREQ(base.what(), "invalid constant format");
}

TEST(ExprComp, NameListHoldsEachUsedNameOnceInOrderOfUse)
{
    TExprComp comp;
    TExprCode code;
    comp.Compile("x + x*y", &code);
    ASSERT_EQ(code.GetNameCount(), 2);
    EXPECT_STREQ(code.GetName(0), "x");
    EXPECT_STREQ(code.GetName(1), "y");
    EXPECT_EQ(code.m_argumentCount, 0);

    // Names are case-sensitive; equal constants share one pool entry.
    comp.Compile("X*x + 2*2", &code);
    ASSERT_EQ(code.GetNameCount(), 2);
    EXPECT_STREQ(code.GetName(0), "X");
    EXPECT_STREQ(code.GetName(1), "x");
    EXPECT_EQ(code.GetConstantCount(), 1);
    // The postfix form is X x * 2 2 * +, so items 3 and 4 are the two constants, and both point to
    // pool entry 0.
    EXPECT_EQ(code.m_items[3], (TExprItem{TExprItem::constant, 0, 0}));
    EXPECT_EQ(code.m_items[4], (TExprItem{TExprItem::constant, 0, 0}));
}

// Gives the compiler the possible answers: a slot, an id, keeping the name, and for "bad" a number
// that stands for none of these.
class BindingCallback : public TExprComp::NameCallback
{
public:
    int ResolveVariable(const char* name, int* id) override
    {
        if (std::string(name) == "t") {
            *id = 0;
            return bindArgument;
        }
        if (std::string(name) == "u") {
            *id = 3;
            return bindArgument;
        }
        if (std::string(name) == "k") {
            *id = 42;
            return bindId;
        }
        if (std::string(name) == "bad")
            return 7;
        return keepName;
    }
    int ResolveFunction(const char* name, int argumentCount, int* id) override
    {
        // Overwritten on each call, so it shows the argument count of the function resolved last.
        lastArgs = argumentCount;
        if (std::string(name) == "g") {
            *id = 9;
            return bindId;
        }
        return keepName;
    }
    int lastArgs = -1;
};

TEST(ExprComp, CallbackBindsNamesToSlotsAndIds)
{
    BindingCallback names;
    TExprComp comp;
    comp.SetNameCallback(&names);
    TExprCode code;
    comp.Compile("t*2", &code);
    ASSERT_EQ(code.GetItemCount(), 3);
    // The items are written as plain numbers in the order kind, argument count, index, which pins
    // the numbering itself: 6 is an argument, 0 a constant, 1 an operator.
    EXPECT_EQ(code.m_items[0], (TExprItem{6, 0, 0}));
    EXPECT_EQ(code.m_items[1], (TExprItem{0, 0, 0}));
    EXPECT_EQ(code.m_items[2], (TExprItem{1, 2, 2}));
    EXPECT_EQ(code.m_argumentCount, 1);
    EXPECT_EQ(code.GetNameCount(), 0);

    comp.Compile("g(k, u, z) + h(t)", &code);
    EXPECT_EQ(Postfix(code), "#42 $3 z #9/3 $0 h/1 +");
    // The call to h is resolved after g, so its single argument is what remains.
    EXPECT_EQ(names.lastArgs, 1);
    // The count is the highest slot plus one: u is bound to slot 3, which makes it 4 although
    // slots 1 and 2 are not used.
    EXPECT_EQ(code.m_argumentCount, 4);
    ASSERT_EQ(code.GetNameCount(), 2); // bound names are not listed
    EXPECT_STREQ(code.GetName(0), "z");
    EXPECT_STREQ(code.GetName(1), "h");

    // An answer with no meaning is refused rather than guessed at.
    try {
        comp.Compile("1+bad", &code);
        ADD_FAILURE();
    } catch (const TExprComp::Exception& e) {
        EXPECT_EQ(e.m_code, 0);
        // The offset lies just past the name, which ends at 5 in "1+bad".
        EXPECT_EQ(e.m_position, 5);
    }

    // Without a callback, t is an ordinary name again, so the earlier binding must not linger in
    // the compiler.
    comp.SetNameCallback(nullptr);
    comp.Compile("t", &code);
    EXPECT_EQ(Postfix(code), "t");
}

TEST(ExprComp, CompilingAgainStartsFromEmptyPoolsAndReplacesTheCode)
{
    TExprComp comp;
    TExprCode code;
    comp.Compile("a+b+1", &code);
    // The same code object is filled again; a, b and the constant 1 must not stay in its pools.
    comp.Compile("c*2", &code);
    EXPECT_EQ(Postfix(code), "c 2 *");
    EXPECT_EQ(code.GetNameCount(), 1);
    EXPECT_EQ(code.GetConstantCount(), 1);
    code.Free();
    EXPECT_EQ(code.GetItemCount(), 0);
    EXPECT_EQ(code.GetNameCount(), 0);
}

TEST(ExprComp, DeepNestingIsRefusedNotOverflowed)
{
    // One level below the limit must still compile, and the parentheses leave no items behind.
    std::string ok(TExprComp::kMaxNesting - 1, '(');
    ok += "1" + std::string(TExprComp::kMaxNesting - 1, ')');
    EXPECT_EQ(CompileToText(ok.c_str()), "1");

    // Far more levels than the limit allows: the answer has to be an ordinary syntax exception,
    // not an exhausted call stack.
    std::string deep(100000, '(');
    deep += "1" + std::string(100000, ')');
    try {
        CompileToText(deep.c_str());
        ADD_FAILURE();
    } catch (const TExprComp::Exception& e) {
        EXPECT_EQ(e.m_code, 0);
    }
    // Calls nest as parentheses do and must be refused with the same code.
    std::string calls;
    for (int i = 0; i < 100000; ++i)
        calls += "f(";
    try {
        CompileToText(calls.c_str());
        ADD_FAILURE();
    } catch (const TExprComp::Exception& e) {
        EXPECT_EQ(e.m_code, 0);
    }
}

} // namespace
