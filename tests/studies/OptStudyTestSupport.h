// What the optimisation study tests share: a saved document in a temporary folder with a block in
// its room, parameters in its library, rows of its study, and a listener that keeps the log and
// answers the build questions from a script.
#pragma once

#include "common/TestPrompt.h"
#include "document/PreprocModelData.h"
#include "grid/GridAndElements.h"
#include "grid/GridNodesArray.h"
#include "grid/SolvElem.h"
#include "grid/SolvElemsContainer.h"
#include "grid/SolverGrid.h"
#include "studies/CmdParametersLib.h"
#include "studies/OptCenter.h"
#include "studies/StudyTestSupport.h"

#include "model/kinds/ObjKinds.h"
#include "model/kinds/ParamTypes.h"

#include <QtCore/QDir>
#include <QtCore/QStringList>
#include <QtCore/QTemporaryDir>

#include <deque>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace fxtest {

// The lines of every grid of the pipeline's tree as it stands (nothing is rebuilt).
inline std::string GridLines(const CGridAndElements& pipeline)
{
    std::string text;
    const std::function<void(const CSolverGrid*)> visit = [&](const CSolverGrid* grid) {
        text += "\ngrid";
        for (int axis = 0; axis < 3; ++axis) {
            text += " |";
            const CGridNodesArray& lines = grid->GetAxis(axis);
            for (int32_t i = 0; i < lines.GetCount(); ++i)
                text += QString::asprintf(" %.17g", lines.GetCoord(i)).toStdString();
        }
        for (const auto& child : grid->GetChildren())
            visit(child.get());
    };
    if (const CSolverGrid* root = pipeline.GetGridTree())
        visit(root);
    return text;
}

// What the document derives from its model as a reader gets it, as text: the model data (each
// record's box and the boxes its cuts left, each zone's box), then the grids and elements
// brought up to date (each grid's lines, each element's box).
inline std::string DerivedModel(CFernixDoc& doc)
{
    std::string text;
    const auto box = [&](const TBox3d& b) {
        text += QString::asprintf(" (%.17g %.17g %.17g %.17g %.17g %.17g)", b.Min(0), b.Min(1), b.Min(2), b.Max(0),
                                  b.Max(1), b.Max(2))
                    .toStdString();
    };
    CPreprocModelData* data = doc.GetModelData().AsPreprocModelData();
    for (const auto& record : data->GetObjectRecords()) {
        text += "\nobject";
        box(record->m_box);
        for (const TBoxNode& node : record->m_boxSet.GetNodes())
            box(node.box);
    }
    for (int32_t i = 0; i < data->GetZoneCount(); ++i) {
        text += "\nzone";
        box(data->GetZone(i)->m_box);
    }
    auto& pipeline = dynamic_cast<CGridAndElements&>(doc.GetGridPipeline());
    pipeline.GetSolverElements();
    text += GridLines(pipeline);
    const std::function<void(const CSolvElemsContainer*)> elements = [&](const CSolvElemsContainer* container) {
        text += "\nelements";
        for (const auto& element : container->GetElements()) {
            TBox3d b;
            element->GetBox(b);
            box(b);
        }
        for (const auto& child : container->GetChildren())
            elements(child.get());
    };
    if (const CSolvElemsContainer* root = pipeline.GetElementTree())
        elements(root);
    return text;
}

// No grid of an older model stands in the pipeline, and the derived model is that of a rebuild
// of everything from the model as it is.
inline void ExpectDerivedModelCurrent(CFernixDoc& doc)
{
    auto& pipeline = dynamic_cast<CGridAndElements&>(doc.GetGridPipeline());
    const std::string standing = GridLines(pipeline);
    const std::string found = DerivedModel(doc);
    if (!standing.empty()) {
        EXPECT_EQ(standing, GridLines(pipeline)) << "a grid made before the last change stood";
    }
    doc.GetGridPipeline().RebuildAll();
    EXPECT_EQ(found, DerivedModel(doc));
}

class CTestStudyListener : public IOptStudyListener
{
public:
    void ClearLog() override { log.clear(); }
    void Log(const QString& line) override { log << line; }
    void NotifyProgress(int32_t state, int32_t index) override { progress.emplace_back(state, index); }
    int32_t AskBuildCaseMap(uint32_t question) override
    {
        asked.push_back(question);
        if (answers.empty()) {
            ADD_FAILURE() << "question " << question << " was not scripted";
            return 0;
        }
        const int32_t answer = answers.front();
        answers.pop_front();
        return answer;
    }

    QStringList log;
    std::vector<std::pair<int32_t, int32_t>> progress;
    std::vector<uint32_t> asked;
    std::deque<int32_t> answers;
};

struct OptStudyFixture : ::testing::Test
{
    CTestAppFacade app;
    CStudyDoc doc{app};
    QTemporaryDir temp;
    CCompObj* block = AddComp(doc.Interior(), kKindSBL, "Block", {0.1, 0.1, 0.1}, {0.2, 0.2, 0.2});
    COptCenter& study = *dynamic_cast<COptCenter*>(doc.GetOptCenter());
    CCmdParametersLib& library = *dynamic_cast<CCmdParametersLib*>(doc.GetCmdParametersLib());
    CTestStudyListener listener;
    CTestPrompt prompt;

    OptStudyFixture()
    {
        doc.SetPathName(temp.filePath("Board.hqd"));
        study.SetListener(&listener);
    }
    ~OptStudyFixture() override { study.SetListener(nullptr); }

    QString Folder() const { return temp.filePath("Board-Optimization"); }
    QStringList Files() const { return QDir(Folder()).entryList(QDir::Files, QDir::Name); }

    CCmdParameter* AddParam(const char* name, int32_t quantity, std::initializer_list<double> values,
                            int32_t kind = CCmdParameter::kIndependent)
    {
        auto p = fx::MakeRef<CCmdParameter>();
        p->SetParamName(QString::fromLatin1(name));
        p->SetQuantity(quantity);
        p->SetKind(kind);
        for (double v : values)
            p->AddValue(v);
        library.Insert(p.Get(), nullptr, false);
        return p.Get();
    }
    COptCaseInstance* AddRow(CNodeObj* object, int32_t type, CCmdParameter* parameter)
    {
        COptCaseInstance* row = study.InsertCaseInstance(-1, nullptr);
        row->SetObject(object);
        row->SetParamType(type);
        row->SetParameter(parameter);
        return row;
    }
    CObjFuncInstance* AddObjective(CNodeObj* object, int32_t kind = 1, int32_t sense = 0)
    {
        CObjFuncInstance* row = study.InsertObjFuncInstance(-1, nullptr);
        row->SetObject(object);
        row->SetKind(kind);
        row->SetSense(sense);
        return row;
    }
    std::vector<double> Values(int32_t caseIndex) const
    {
        std::vector<double> values;
        for (const auto& part : study.GetCase(caseIndex)->caseParts)
            values.push_back(part->value);
        return values;
    }
    double Get(CNodeObj* object, int32_t type) const
    {
        double v = 0;
        EXPECT_TRUE(object->GetParam(type, v));
        return v;
    }
};

} // namespace fxtest
