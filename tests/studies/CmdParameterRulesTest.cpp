// What the parameter library refuses, without a window: each rule with what it refuses and why,
// the optimisation study's hold on the parameters its case definitions bind, and what Remove All
// keeps.
#include "studies/CmdParameterRules.h"

#include "platform/StringIds.h"
#include "studies/CmdParameter.h"
#include "studies/CmdParametersLib.h"
#include "studies/OptCenter.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using R = TParameterRefusal;

// Gives each test an empty library and an empty study. Tests fill them through Add, Link and Hold,
// then ask Rules() for a verdict; an empty optional from a check means that nothing is refused.
class ParameterRules : public ::testing::Test
{
public:
    // The default quantity of 5 only has to differ from the 6 that the edits below ask for.
    CCmdParameter* Add(const char* name, int32_t kind = CCmdParameter::kIndependent, int32_t quantity = 5)
    {
        auto* p = new CCmdParameter;
        p->SetParamName(QString::fromLatin1(name));
        p->SetKind(kind);
        p->SetQuantity(quantity);
        library.Insert(p, nullptr, false);
        return p;
    }
    // Binds p in a new case instance of the study, which is what makes it held; being in the
    // library is not enough.
    void Hold(CCmdParameter* p) { study.InsertCaseInstance(-1, nullptr)->SetParameter(p); }
    // Records the dependency on both sides by hand, without binding a formula. The user comes
    // first: Link(l, a) makes L depend on A.
    static void Link(CCmdParameter* user, CCmdParameter* source)
    {
        user->AddDependsOn(source);
        source->AddUsedBy(user);
    }
    // The edit that keeps everything of the parameter as it is.
    static TParameterEdit Unchanged(const CCmdParameter& p)
    {
        // The link target is not copied, which is enough for the independent parameters passed
        // here. A row that switches the kind to linked must set edit.linked itself, unless the
        // lack of a target is its point.
        TParameterEdit edit;
        edit.name = p.GetParamName();
        edit.quantity = p.GetQuantity();
        edit.kind = p.GetKind();
        edit.formula = p.GetFormula();
        return edit;
    }
    CCmdParameterRules Rules() const { return CCmdParameterRules(&library, &study); }

    // Members are destroyed in reverse order, so the study and its case instances go before the
    // library whose parameters they bind.
    CCmdParametersLib library;
    COptCenter study;
};

void ExpectRefusal(const std::optional<TParameterRefusal>& refusal, R::EWhat what, uint32_t reason, R::ETone tone)
{
    // ASSERT leaves only this helper, not the calling test. It keeps the lines below from
    // dereferencing an empty optional.
    ASSERT_TRUE(refusal.has_value());
    EXPECT_EQ(refusal->what, what);
    EXPECT_EQ(refusal->reason, reason);
    EXPECT_EQ(refusal->tone, tone);
}

} // namespace

TEST_F(ParameterRules, TheStudyHoldsWhatItsCaseDefinitionsBind)
{
    CCmdParameter* w = Add("W");
    CCmdParameter* v = Add("V");
    Hold(w);
    EXPECT_TRUE(Rules().IsHeldByStudy(*w));
    EXPECT_FALSE(Rules().IsHeldByStudy(*v));
    // A reference that is no study's holds nothing.
    v->AddRef();
    EXPECT_FALSE(Rules().IsHeldByStudy(*v));
    v->Release();
    // The hold lasts only as long as the case definitions that made it; W itself stays in the
    // library.
    study.RemoveAllCaseInstances();
    EXPECT_FALSE(Rules().IsHeldByStudy(*w));
    EXPECT_FALSE(CCmdParameterRules(&library, nullptr).IsHeldByStudy(*w));
}

TEST_F(ParameterRules, NamesThatAreNoNamesAreRefused)
{
    for (const char* name : {"", "2W", "a b", "W+1", "sin", "a\\b"})
        ExpectRefusal(Rules().CheckName(QString::fromLatin1(name)), R::kName, IDP_PARAM_INVALID_NAME, R::kWarning);
    // A digit is refused only at the front: "2W" fails above, while "W_2" passes.
    EXPECT_FALSE(Rules().CheckName(QStringLiteral("W_2")));
}

TEST_F(ParameterRules, EachEditThatWouldBreakTheStudyOrAnotherParameterIsRefused)
{
    struct TCase
    {
        const char* what;
        // Changes the edit and, where the rule depends on them, the surroundings: it may add
        // parameters, link them or hold W through the fixture.
        std::function<void(ParameterRules&, CCmdParameter& w, TParameterEdit&)> make;
        // Empty when the edit must pass; the row's reason and tone are then not looked at.
        std::optional<R::EWhat> refused;
        uint32_t reason;
        R::ETone tone;
    };
    const std::vector<TCase> cases = {
        {"nothing changed", [](auto&, auto&, auto&) {}, std::nullopt, 0, R::kInformation},
        {"another quantity, not held", [](auto&, auto&, auto& e) { e.quantity = 6; }, std::nullopt, 0, R::kInformation},
        {"another quantity, held",
         [](auto& t, auto& w, auto& e) {
             t.Hold(&w);
             e.quantity = 6;
         },
         R::kQuantity, IDP_PARAM_TYPE_HELD, R::kInformation},
        {"the held quantity kept", [](auto& t, auto& w, auto&) { t.Hold(&w); }, std::nullopt, 0, R::kInformation},
        {"linked while another takes its values",
         [](auto& t, auto& w, auto& e) {
             // V is a valid target, as the row "linked to another" shows, so the refusal can only
             // come from L, which uses W.
             Link(t.Add("L", CCmdParameter::kLinked), &w);
             e.kind = CCmdParameter::kLinked;
             e.linked = t.Add("V");
         },
         R::kKind, IDP_PARAM_KIND_HELD, R::kInformation},
        {"linked to nothing", [](auto&, auto&, auto& e) { e.kind = CCmdParameter::kLinked; }, R::kLink,
         IDP_PARAM_CHOOSE_LINK, R::kWarning},
        {"linked to itself",
         [](auto&, auto& w, auto& e) {
             e.kind = CCmdParameter::kLinked;
             e.linked = &w;
         },
         R::kLink, IDP_PARAM_LINK_ITSELF, R::kInformation},
        {"linked to another",
         [](auto& t, auto&, auto& e) {
             e.kind = CCmdParameter::kLinked;
             e.linked = t.Add("V");
         },
         std::nullopt, 0, R::kInformation},
        {"a formula that does not compile",
         [](auto&, auto&, auto& e) {
             e.kind = CCmdParameter::kFunction;
             e.formula = QStringLiteral("(((");
         },
         R::kFormula, IDP_PARAM_FORMULA_INVALID, R::kInformation},
        {"a formula naming a function",
         [](auto& t, auto&, auto& e) {
             // F exists and the formula compiles, but a formula may name only independent
             // parameters, hence a different reason from the row above.
             t.Add("F", CCmdParameter::kFunction);
             e.kind = CCmdParameter::kFunction;
             e.formula = QStringLiteral("F*2");
         },
         R::kFormula, IDP_PARAM_FORMULA_NAMES_DEPENDENT, R::kInformation},
        {"a formula naming itself",
         [](auto&, auto&, auto& e) {
             // W is still independent in the library while the edit is checked, so looking up its
             // stored kind would not be enough to refuse this.
             e.kind = CCmdParameter::kFunction;
             e.formula = QStringLiteral("W+1");
         },
         R::kFormula, IDP_PARAM_FORMULA_NAMES_DEPENDENT, R::kInformation},
        {"a formula of another",
         [](auto& t, auto&, auto& e) {
             t.Add("V");
             e.kind = CCmdParameter::kFunction;
             e.formula = QStringLiteral("V*2");
         },
         std::nullopt, 0, R::kInformation},
    };
    for (const TCase& c : cases) {
        // Clears what the previous row left, the cases first, so that none still binds a parameter
        // when the library drops it. Each row then starts with W alone.
        study.RemoveAllCaseInstances();
        library.RemoveAll();
        CCmdParameter* w = Add("W");
        TParameterEdit edit = Unchanged(*w);
        c.make(*this, *w, edit);
        const auto refusal = Rules().CheckEdit(w, edit);
        if (!c.refused) {
            EXPECT_FALSE(refusal.has_value()) << c.what;
            continue;
        }
        // Names the row in failures reported inside ExpectRefusal, whose own lines are the same
        // for every row.
        SCOPED_TRACE(c.what);
        ExpectRefusal(refusal, *c.refused, c.reason, c.tone);
    }
}

TEST_F(ParameterRules, ANewParameterIsHeldByNothingAndNamesNothingOfItsOwn)
{
    CCmdParameter* w = Add("W");
    Hold(w);
    TParameterEdit edit = Unchanged(*w);
    edit.quantity = 6;
    // A null parameter stands for one not yet in the library. The same change made to W itself
    // would be refused, as the study holds it.
    EXPECT_FALSE(Rules().CheckEdit(nullptr, edit));
    edit.kind = CCmdParameter::kFunction;
    edit.formula = QStringLiteral("W+1");
    // For a new parameter W is simply another, independent one, so the formula that is refused as
    // naming itself when W is edited passes here.
    EXPECT_FALSE(Rules().CheckEdit(nullptr, edit));
}

TEST_F(ParameterRules, RemovalKeepsWhatOthersUseAndWhatTheStudyHolds)
{
    CCmdParameter* a = Add("A");
    CCmdParameter* l = Add("L", CCmdParameter::kLinked);
    Link(l, a);
    CCmdParameter* held = Add("H");
    Hold(held);
    CCmdParameter* free = Add("B");
    ExpectRefusal(Rules().CheckRemoval(*a), R::kRemoval, IDP_PARAM_INFLUENCES_OTHERS, R::kWarning);
    ExpectRefusal(Rules().CheckRemoval(*held), R::kRemoval, IDP_PARAM_HELD_BY_STUDY, R::kWarning);
    // Use counts in one direction only: L depends on A, but nothing depends on L, so L may go
    // while A must stay.
    EXPECT_FALSE(Rules().CheckRemoval(*l));
    EXPECT_FALSE(Rules().CheckRemoval(*free));
}

TEST_F(ParameterRules, RemoveAllKeepsTheHeldAndTheIndependentOnesTheyUse)
{
    CCmdParameter* a = Add("A");
    CCmdParameter* l = Add("L", CCmdParameter::kLinked);
    Link(l, a);
    CCmdParameter* b = Add("B");
    CCmdParameter* m = Add("M", CCmdParameter::kLinked);
    Link(m, b);
    // Two like pairs, L using A and M using B, differ only in this hold, so it alone decides which
    // pair is kept.
    Hold(l);
    EXPECT_TRUE(Rules().IsKeptByRemoveAll(*l));
    // The study does not bind A directly; A stays because the held L takes its values from it.
    EXPECT_TRUE(Rules().IsKeptByRemoveAll(*a));
    EXPECT_FALSE(Rules().IsKeptByRemoveAll(*b)); // its user is not held
    EXPECT_FALSE(Rules().IsKeptByRemoveAll(*m));
}
