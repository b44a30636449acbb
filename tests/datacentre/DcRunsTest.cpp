// Runs of models whose heat the stand-in solver cannot follow, through the Start command as a
// user starts them: a data-centre room whose racks and CRAC unit carry their heat in air, and a
// room with an axial fan whose motor heats the air it blows. Each ends as not solved, and the
// message the user sees says why; nothing claims to have converged. A fan that heats nothing is
// named as left out, and the run still solves its conduction.
#include "solver/SolverRunsSupport.h"

#include "datacentre/CRAC.h"
#include "datacentre/Rack.h"
#include "model/kinds/Props_FANx.h"
#include "parametric/FanHubShroudLayout.h"
#include "parametric/FanHubShroudObj.h"

#include "foundation/TextHelpers.h"

#include <functional>
#include <ostream>
#include <string>

using namespace fxtest;

namespace {

// Puts a data-centre unit into the room and builds its parts.
template <class Unit>
void Place(CRunProject& doc, Unit* unit, const TPoint3d& at)
{
    fx::RefPtr<Unit> held(unit);
    unit->GetFrame().translation = at;
    doc.GetPackage()->GetInterior()->AddChild(held);
    unit->Rebuild();
}

struct TNotSolvedCase
{
    const char* what;
    std::function<void(CRunProject&)> build;
    const char* reason;
    const char* listed; // a line of the elements listed as not computed
};

void PrintTo(const TNotSolvedCase& c, std::ostream* out)
{
    *out << c.what;
}

class DcRunsTest : public SolverRunsTest, public ::testing::WithParamInterface<TNotSolvedCase>
{
};

} // namespace

const TNotSolvedCase kNotSolvedCases[] = {
    {"DataCentreRoom",
     [](CRunProject& doc) {
         doc.GetPackage()->SetSize(6, 3, 6);
         for (const char* name : {"Rack-1", "Rack-2"}) {
             auto* rack = new CRack;
             // 5 kW each, air in at the front and out at the rear.
             SetupStandardRack(*rack, QString::fromLatin1(name), 0.6, 1.0, 2.0,
                               CRackLayout::kInFront | CRackLayout::kOutRear, 0.4, 5000.0, 25.0, 0, 0, 0, 0);
             Place(doc, rack, {name[5] == '1' ? 1.5 : 3.0, 0, 2});
         }
         auto* crac = new CCRAC;
         crac->SetName(QStringLiteral("CRAC-A"));
         Place(doc, crac, {1, 0.3048, 4.5});
     },
     "This run solves conduction only, its air flow switched off in the Global Settings, and 2 racks and 1 CRAC "
     "unit carry heat in air flow: choose a flow regime to solve that heat.",
     "2 racks: Rack-1, Rack-2"},
    {"AxialFanThatHeatsItsAir",
     [](CRunProject& doc) {
         auto* fan = new CFanHubShroudObj;
         fan->SetName(QStringLiteral("Fan-1"));
         fan->ResetToDefaults(&doc);
         auto* layout = dynamic_cast<CFanHubShroudLayout*>(fan->GetLayoutForWrite());
         dynamic_cast<CProps_FAN*>(layout->fanProps.Get())->GetPower().SetValue(5.0); // W
         fx::RefPtr<CFanHubShroudObj> held(fan);
         fan->Rebuild();
         NodeFrame frame;
         frame.translation = {0.1, 0.1, 0.8};
         fan->SetFrame(frame);
         doc.GetPackage()->GetInterior()->AddChild(held);
     },
     "This run solves conduction only, its air flow switched off in the Global Settings, and 1 fan carries heat "
     "in air flow: choose a flow regime to solve that heat.",
     "1 fan: "},
};

TEST_P(DcRunsTest, EndsAsNotSolvedWithTheReasonInTheMessage)
{
    const TNotSolvedCase& c = GetParam();
    c.build(m_doc);
    m_doc.NotifyUpdate(nullptr, 0x200);
    m_prompt.QueueAnswer(IDOK);
    RunToEnd();
    ASSERT_FALSE(m_prompt.Shown().empty());
    const TMessageBoxRequest& end = m_prompt.Shown().back();
    EXPECT_EQ(end.promptId, 580u) << end.text.toStdString();
    EXPECT_EQ(end.text, FillTextPattern(LoadString(580), {QString::fromLatin1(c.reason)}));
    EXPECT_EQ(end.Buttons(), MB_OK) << "a run that solved nothing offers no results";
    const QString output = QString::fromUtf8(Output());
    EXPECT_TRUE(output.contains(QString::fromLatin1(c.listed))) << output.toStdString();
    EXPECT_FALSE(output.contains(QLatin1String("converged"))) << output.toStdString();
    EXPECT_TRUE(m_app.Logged(c.reason));
    EXPECT_TRUE(m_app.Logged("Physics: computed heat conduction"));
}

INSTANTIATE_TEST_SUITE_P(AirFlow, DcRunsTest, ::testing::ValuesIn(kNotSolvedCases),
                         [](const ::testing::TestParamInfo<TNotSolvedCase>& info) { return std::string(info.param.what); });

TEST_F(SolverRunsTest, AFanThatHeatsNothingIsNamedAsLeftOutAndTheConductionRunConverges)
{
    auto* fan = new CFanHubShroudObj;
    fan->SetName(QStringLiteral("Fan-1"));
    fan->ResetToDefaults(&m_doc);
    auto* layout = dynamic_cast<CFanHubShroudLayout*>(fan->GetLayoutForWrite());
    dynamic_cast<CProps_FAN*>(layout->fanProps.Get())->GetPower().SetValue(0.0);
    fx::RefPtr<CFanHubShroudObj> held(fan);
    fan->Rebuild();
    NodeFrame frame;
    frame.translation = {0.1, 0.1, 0.8};
    fan->SetFrame(frame);
    m_doc.GetPackage()->GetInterior()->AddChild(held);
    m_doc.NotifyUpdate(nullptr, 0x200);
    m_prompt.QueueAnswer(IDNO); // the results question
    RunToEnd();
    ASSERT_FALSE(m_prompt.Shown().empty());
    EXPECT_EQ(m_prompt.Shown().back().promptId, 1424u) << m_prompt.Shown().back().text.toStdString();
    const QString output = QString::fromUtf8(Output());
    EXPECT_TRUE(output.contains(QLatin1String("Not computed by the solver:"))) << output.toStdString();
    EXPECT_TRUE(output.contains(QLatin1String("1 fan: Fan"))) << output.toStdString(); // its fan part
    EXPECT_FALSE(output.contains(QLatin1String("heat conduction only"))) << output.toStdString();
    EXPECT_TRUE(m_app.Logged("left out: air flow"));
}
