// Formulas of named parameters: the built-in functions and constants, renames inside formulas,
// letter case in the variable table, the name rules, binding (tried and linked), evaluation from
// the independent parameters' values, and links of a stored library that must be refused or
// dropped.
#include "studies/CmdParameterFormulaEval.h"
#include "studies/CmdParameterNameChecker.h"
#include "studies/CmdParametersLib.h"

#include "common/ArchiveBytes.h"
#include "common/DamagedInputs.h"
#include "common/TestAppFacade.h"
#include "platform/Archive.h"

#include <gtest/gtest.h>

#include <QtCore/QStringList>

#include <cmath>
#include <memory>
#include <optional>
#include <vector>

namespace {

fx::RefPtr<CCmdParameter> FormulaParam(const char* name, int32_t kind = CCmdParameter::kIndependent,
                                       std::vector<double> values = {})
{
    auto p = fx::MakeRef<CCmdParameter>();
    p->SetParamName(QString::fromUtf8(name));
    p->SetKind(kind);
    for (double v : values)
        p->AddValue(v);
    return p;
}

// A library that holds the parameters made for it.
struct TLibrary
{
    CCmdParameter* Add(const char* name, int32_t kind = CCmdParameter::kIndependent, std::vector<double> values = {})
    {
        auto p = FormulaParam(name, kind, std::move(values));
        lib.Insert(p.Get(), nullptr, false);
        return p.Get();
    }
    CCmdParametersLib lib;
};

QStringList Names(const CCmdParameter* p, bool dependsOn)
{
    QStringList names;
    const int32_t n = dependsOn ? p->GetDependsOnCount() : p->GetUsedByCount();
    for (int32_t i = 0; i < n; ++i)
        names << (dependsOn ? p->GetDependsOnAt(i) : p->GetUsedByAt(i))->GetParamName();
    return names;
}

// The value of a formula, or the code of the formula language's exception it raises.
struct TOutcome
{
    std::optional<double> value;
    int error = -1;
};

TOutcome Evaluate(const CCmdParametersLib* lib, const CCmdParameter& f, std::vector<TParameterValue> values = {})
{
    try {
        return {EvaluateParameterFormula(lib, f, values), -1};
    } catch (const TExprEval::Exception& e) {
        return {std::nullopt, e.m_code};
    } catch (const TExprComp::Exception& e) {
        return {std::nullopt, 100 + e.m_code};
    }
}

class CLogCollectingApp : public CTestAppFacade
{
public:
    void AppendLogLine(const QString& text) override { lines << text; }
    QStringList lines;
};

} // namespace

TEST(CmdParameterFormula, FunctionsAndConstants)
{
    constexpr int kDomain = TExprEval::Exception::domainError;
    constexpr int kUndefinedFunction = TExprEval::Exception::undefinedFunction;
    struct Case
    {
        const char* formula;
        double value;
        int error;
    } const cases[] = {
        {"sin(pi)", 0.0, -1},
        {"cos(pi/2)", 0.0, -1},
        {"tg(pi/2)", 0, kDomain},
        {"tg(pi)", 0.0, -1},
        {"sqrt(-1)", 0, kDomain},
        {"mod(5)", 0, kUndefinedFunction},
        {"mod(-1,2)", 0, kDomain},
        {"mod(7,4)", 3.0, -1},
        {"mod(1,0)", 0, kDomain}, // fmod gives no number
        {"arcsin(1.0000001)", 0, kDomain},
        {"arcsin(1)", M_PI / 2, -1},
        {"lg(1000)", 3.0, -1},
        {"ln(0)", 0, kDomain},
        {"deg", 0.017453292519943295, -1},
        {"180*DEG", M_PI, -1},
        {"PI + E", 3.141592653589793 + 2.718281828459045, -1},
        {"Sqrt(16)", 4.0, -1},
        {"10^400", 0, kDomain}, // overflow is no number either
        {"nothing(1)", 0, kUndefinedFunction},
    };
    for (const Case& c : cases) {
        const auto f = FormulaParam("f", CCmdParameter::kFunction);
        f->SetFormula(QString::fromLatin1(c.formula));
        const TOutcome got = Evaluate(nullptr, *f);
        EXPECT_EQ(got.error, c.error) << c.formula;
        if (c.error < 0) {
            ASSERT_TRUE(got.value) << c.formula;
            EXPECT_DOUBLE_EQ(*got.value, c.value) << c.formula;
        }
    }
    // sin(pi) is exactly zero, not 1.2e-16.
    const auto f = FormulaParam("f", CCmdParameter::kFunction);
    f->SetFormula("sin(pi)");
    EXPECT_EQ(Evaluate(nullptr, *f).value.value_or(1), 0.0);
}

TEST(CmdParameterFormula, RenameRewritesTheFormulasThatUseTheParameter)
{
    struct Case
    {
        const char* formula;
        const char* newName;
        const char* expected;
    } const cases[] = {
        {"a", "b", "b"},
        {"ab+a/2", "b", "ab+b/2"},
        {"(a)", "b", "(b)"},
        {"a + 1", "b", "a + 1"}, // a blank is no delimiter
        {"a*2+a", "A", "A*2+A"},
        {"a*2+a", "aa", "aa*2+aa"},
        {"a+aa-ba", "aa", "aa+aa-ba"},
        {"mod(a,2)^a", "x", "mod(x,2)^x"},
        {"a", "a", "a"},
    };
    for (const Case& c : cases) {
        TLibrary l;
        CCmdParameter* a = l.Add("a", CCmdParameter::kIndependent, {1});
        for (const char* other : {"ab", "aa", "ba"})
            l.Add(other, CCmdParameter::kIndependent, {2});
        CCmdParameter* f = l.Add("f", CCmdParameter::kFunction);
        f->SetFormula(QString::fromLatin1(c.formula));
        ASSERT_EQ(BindParameterFormula(&l.lib, f, f->GetFormula()), kFormulaBound) << c.formula;
        a->RenameInFormulas(QString::fromLatin1(c.newName));
        EXPECT_EQ(f->GetFormula(), QString::fromLatin1(c.expected)) << c.formula << " to " << c.newName;
        EXPECT_EQ(a->GetParamName(), "a"); // the caller renames the parameter itself
    }

    // Only function parameters that use it are rewritten; a linked one keeps its (unused) text.
    TLibrary l;
    CCmdParameter* a = l.Add("a", CCmdParameter::kIndependent, {1});
    CCmdParameter* linked = l.Add("L", CCmdParameter::kLinked, {2});
    linked->SetFormula("a");
    linked->AddDependsOn(a);
    a->AddUsedBy(linked);
    CCmdParameter* other = l.Add("g", CCmdParameter::kFunction);
    other->SetFormula("a");
    a->RenameInFormulas("z");
    EXPECT_EQ(linked->GetFormula(), "a");
    EXPECT_EQ(other->GetFormula(), "a");
}

TEST(CmdParameterFormula, LetterCaseInTheVariableTable)
{
    // W and w are two parameters: each keeps its own value in one formula.
    TLibrary both;
    CCmdParameter* upper = both.Add("W", CCmdParameter::kIndependent, {3});
    CCmdParameter* lower = both.Add("w", CCmdParameter::kIndependent, {5});
    CCmdParameter* sum = both.Add("S", CCmdParameter::kFunction);
    sum->SetFormula("W + w");
    ASSERT_EQ(BindParameterFormula(&both.lib, sum, sum->GetFormula()), kFormulaBound);
    EXPECT_EQ(Names(sum, true), (QStringList{"W", "w"}));
    EXPECT_EQ(Evaluate(&both.lib, *sum, {{upper, 3}, {lower, 5}}).value, 8.0);

    CCmdParameterFormulaEval names;
    names.BuildVariables(&both.lib);
    names.SetVariableFromValue(upper, 0);
    names.SetVariableFromValue(lower, 7); // no value there: unchanged
    EXPECT_EQ(names.Variable("W"), 3.0);
    EXPECT_EQ(names.Variable("w"), 0.0);
    EXPECT_THROW(names.Variable("S"), TExprEval::Exception); // not an independent parameter

    // A name in another letter case compiles and links nothing; it reads 0.0 unless set by name.
    TLibrary one;
    CCmdParameter* only = one.Add("W", CCmdParameter::kIndependent, {3});
    CCmdParameter* f = one.Add("F", CCmdParameter::kFunction);
    f->SetFormula("w*2 + 1");
    EXPECT_EQ(BindParameterFormula(&one.lib, f, f->GetFormula()), kFormulaBound);
    EXPECT_EQ(f->GetDependsOnCount(), 0);
    EXPECT_EQ(only->GetUsedByCount(), 0);
    EXPECT_EQ(Evaluate(&one.lib, *f, {{only, 3}}).value, 1.0);
    CCmdParameterFormulaEval byName;
    byName.BuildVariables(&one.lib);
    EXPECT_TRUE(byName.IsKnownName("w"));
    EXPECT_TRUE(byName.IsKnownName("ARCTG"));
    EXPECT_FALSE(byName.IsKnownName("F"));
    byName.SetVariable(only, 4);
    EXPECT_EQ(byName.Variable("w"), 4.0);
}

TEST(CmdParameterFormula, NameRules)
{
    struct Case
    {
        const char* name;
        bool valid;
    } const cases[] = {
        {"", false},     {"1a", false},  {"9", false},   {"E", false},   {"Sqrt", false}, {"deg", false},
        {"x.y", false},  {"a\\b", false}, {"a b", false}, {"a+b", false}, {"f(x)", false}, {"a=b", false},
        {"a1", true},    {"x_y", true},  {"Größe", true}, {"$p", true},  {"#n", true},    {"\"q\"", true},
        {"sine", true},  {"e2", true},
    };
    const CCmdParameterNameChecker checker(nullptr, nullptr);
    for (const Case& c : cases) {
        EXPECT_EQ(checker.IsNameValid(QString::fromUtf8(c.name)), c.valid) << c.name;
    }
    EXPECT_TRUE(checker.IsNameAcceptable("anything")); // no library

    TLibrary l;
    CCmdParameter* w = l.Add("W");
    const CCmdParameterNameChecker fresh(&l.lib, nullptr);
    EXPECT_FALSE(fresh.IsNameAcceptable("W"));
    EXPECT_TRUE(fresh.IsNameAcceptable("w")); // uniqueness is exact
    const CCmdParameterNameChecker editing(&l.lib, w);
    EXPECT_TRUE(editing.IsNameAcceptable("W"));
}

TEST(CmdParameterFormula, BindingAnswersTriedAndLinked)
{
    struct Case
    {
        const char* formula;
        int32_t result;
        QStringList links; // after a linked bind
    } const cases[] = {
        {"A*2 + B", kFormulaBound, {"A", "B"}},
        {"sin(A) + pi*A", kFormulaBound, {"A"}},
        {"3", kFormulaBound, {}},
        {"L + 1", kFormulaNamesDependent, {"B"}},
        {"A + G", kFormulaNamesDependent, {"B"}},
        {"A + Q", kFormulaInvalid, {"B"}},
        {"A +", kFormulaInvalid, {"B"}},
        {"A $ 2", kFormulaInvalid, {"B"}},
    };
    for (const Case& c : cases) {
        TLibrary l;
        CCmdParameter* a = l.Add("A", CCmdParameter::kIndependent, {1});
        CCmdParameter* b = l.Add("B", CCmdParameter::kIndependent, {2});
        l.Add("L", CCmdParameter::kLinked, {3});
        l.Add("G", CCmdParameter::kFunction);
        CCmdParameter* f = l.Add("F", CCmdParameter::kFunction);
        ASSERT_EQ(BindParameterFormula(&l.lib, f, "B"), kFormulaBound);

        TCmdParameterArray would;
        EXPECT_EQ(TryBindParameterFormula(&l.lib, QString::fromLatin1(c.formula), &would), c.result) << c.formula;
        EXPECT_EQ(Names(f, true), QStringList{"B"}) << c.formula; // the try touched nothing
        EXPECT_EQ(Names(b, false), QStringList{"F"}) << c.formula;

        EXPECT_EQ(BindParameterFormula(&l.lib, f, QString::fromLatin1(c.formula)), c.result) << c.formula;
        EXPECT_EQ(Names(f, true), c.links) << c.formula;
        EXPECT_EQ(Names(a, false), c.links.contains("A") ? QStringList{"F"} : QStringList{}) << c.formula;
        EXPECT_EQ(Names(b, false), c.links.contains("B") ? QStringList{"F"} : QStringList{}) << c.formula;
    }
}

TEST(CmdParameterFormula, FunctionParameterEvaluatesFromItsIndependentParameters)
{
    TLibrary l;
    CCmdParameter* width = l.Add("width", CCmdParameter::kIndependent, {0.01, 0.02});
    CCmdParameter* gap = l.Add("gap", CCmdParameter::kIndependent, {0.005});
    CCmdParameter* unused = l.Add("unused", CCmdParameter::kIndependent, {9});
    CCmdParameter* pitch = l.Add("pitch", CCmdParameter::kFunction);
    pitch->SetFormula("2*width + gap");
    ASSERT_EQ(BindParameterFormula(&l.lib, pitch, pitch->GetFormula()), kFormulaBound);

    EXPECT_DOUBLE_EQ(Evaluate(&l.lib, *pitch, {{width, 0.02}, {gap, 0.005}, {unused, 9}}).value.value(), 0.045);
    // A parameter the formula depends on that the case does not give keeps 0.0.
    EXPECT_DOUBLE_EQ(Evaluate(&l.lib, *pitch, {{width, 0.02}}).value.value(), 0.04);
    // A value given for a parameter the formula does not depend on changes nothing, even by name.
    pitch->SetFormula("2*width + unused");
    EXPECT_DOUBLE_EQ(Evaluate(&l.lib, *pitch, {{width, 0.02}, {unused, 9}}).value.value(), 0.04);
    pitch->SetFormula("width/gap");
    EXPECT_EQ(Evaluate(&l.lib, *pitch, {{width, 1}}).error, TExprEval::Exception::divisionByZero);
}

TEST(CmdParameterArchive, HalfStoredLinksAreRefusedAndLinksToDependentParametersDropped)
{
    CLogCollectingApp app;
    const auto read = [](const QByteArray& bytes) {
        std::unique_ptr<CCmdParametersLib> lib;
        LoadBytes(bytes, [&](CArchive& ar) {
            CCmdParametersLib* got = nullptr;
            ar >> got;
            lib.reset(got);
        });
        return lib;
    };
    const auto store = [](const CCmdParametersLib& lib) {
        return StoreBytes([&](CArchive& ar) { ar.WriteObject(&lib); });
    };

    // F names A on its own side only: A would keep nothing to mend when F goes.
    {
        TLibrary l;
        CCmdParameter* a = l.Add("A", CCmdParameter::kIndependent, {1});
        CCmdParameter* f = l.Add("F", CCmdParameter::kFunction);
        f->AddDependsOn(a);
        const QByteArray half = store(l.lib);
        f->ClearLinks();
        a->AddUsedBy(f);
        const QByteArray otherHalf = store(l.lib);
        f->AddDependsOn(a);
        a->AddUsedBy(f); // now twice on one side, once on the other
        const QByteArray uneven = store(l.lib);
        const auto readLib = [](CArchive& ar) {
            CCmdParametersLib* got = nullptr;
            ar >> got;
            delete got;
        };
        EXPECT_EQ(LoadCause(half, readLib), CArchiveException::genericException);
        EXPECT_EQ(LoadCause(otherHalf, readLib), CArchiveException::genericException);
        EXPECT_EQ(LoadCause(uneven, readLib), CArchiveException::genericException);
    }

    // G depends on the function parameter F: that link goes on both sides, with a log line.
    TLibrary l;
    CCmdParameter* a = l.Add("A", CCmdParameter::kIndependent, {1});
    CCmdParameter* f = l.Add("F", CCmdParameter::kFunction);
    CCmdParameter* g = l.Add("G", CCmdParameter::kFunction);
    f->SetFormula("A");
    g->SetFormula("A + F");
    ASSERT_EQ(BindParameterFormula(&l.lib, f, f->GetFormula()), kFormulaBound);
    g->AddDependsOn(a);
    a->AddUsedBy(g);
    g->AddDependsOn(f);
    f->AddUsedBy(g);
    const auto got = read(store(l.lib));
    ASSERT_TRUE(got);
    ASSERT_EQ(got->GetCount(), 3);
    const CCmdParameter* ra = got->GetAt(0);
    const CCmdParameter* rf = got->GetAt(1);
    const CCmdParameter* rg = got->GetAt(2);
    EXPECT_EQ(Names(rg, true), QStringList{"A"});
    EXPECT_EQ(Names(rf, false), QStringList{});
    EXPECT_EQ(Names(ra, false), (QStringList{"F", "G"}));
    ASSERT_EQ(app.lines.size(), 1);
    EXPECT_TRUE(app.lines[0].contains("'G'") && app.lines[0].contains("'F'")) << app.lines[0].toStdString();
    // F is no variable of the evaluator (only independent parameters are): a formula that still
    // names it is the undefined-variable error, which the case maps report.
    EXPECT_EQ(Evaluate(got.get(), *rg, {{ra, 2}}).error, TExprEval::Exception::undefinedVariable);
}
