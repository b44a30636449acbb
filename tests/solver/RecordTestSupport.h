// What the tests of the kinds' property records share: a document with a room, a record written
// into memory (with or without an element of the real pipeline), and the expected bytes built
// with the C library's own printf forms of each line kind.
#pragma once

#include "solver/SolverFilesSupport.h"

#include "document/GlobalSettings.h"
#include "grid/SolvElem.h"
#include "model/kinds/DependentProp.h"
#include "grid/SolvElemsContainer.h"
#include "model/kinds/PieceLinearFunc.h"
#include "model/services/PropsWriters.h"

#include <QtCore/QBuffer>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace fxtest {

class CRecordTest : public ::testing::Test
{
protected:
    std::string Record(const CModelProps& props, const CSolvElem* element = nullptr)
    {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        TSolverInputArgs args;
        args.file = &buffer;
        args.element = element;
        args.doc = &m_doc;
        EXPECT_TRUE(CPropsWriters::WriteSolverInput(props, args));
        return buffer.data().toStdString();
    }
    // The message with which the record refuses to be written; empty when it is written.
    std::string Refusal(const CModelProps& props, const CSolvElem* element = nullptr)
    {
        try {
            Record(props, element);
        } catch (const std::exception& error) {
            return error.what();
        }
        return {};
    }
    double TLevel() { return m_doc.GetGlobalSettings()->m_dRefTemperature; }
    // The grid and elements brought up to date (elements found before are gone); the first
    // element of the component.
    const CSolvElem* ElementOf(const CNodeObj* node)
    {
        m_doc.Generated();
        return FindElement(node);
    }
    const CSolvElem* FindElement(const CNodeObj* node)
    {
        return Find(dynamic_cast<CSolvElemsContainer*>(m_doc.GetGridPipeline().GetSolverElements()), node);
    }

    CGridTestApp m_app;
    CSolverDoc m_doc{m_app};

private:
    static const CSolvElem* Find(const CSolvElemsContainer* container, const CNodeObj* node)
    {
        if (!container)
            return nullptr;
        for (const auto& element : container->GetElements())
            if (element->GetModelNode() == node)
                return element.get();
        for (const auto& child : container->GetChildren())
            if (const CSolvElem* found = Find(child.get(), node))
                return found;
        return nullptr;
    }
};

// The bytes a record should hold, line by line in the printf forms of the line kinds.
class CExpected
{
public:
    CExpected& I(int value, const std::string& keyword) { return Printf("%8d               %s\n", value, keyword); }
    CExpected& R(double value, const std::string& keyword) { return Printf("%17.9E      %s\n", value, keyword); }
    CExpected& F(bool on, const std::string& keyword) { return Printf("%8c               %s\n", on ? 'T' : 'F', keyword); }
    CExpected& Line(const std::string& text)
    {
        m_text += text + "\n";
        return *this;
    }
    // A table "<prefix>.numPoints" with its points (value x scale - offset).
    CExpected& Table(const std::string& prefix, const char* x, const char* y,
                     const std::vector<std::pair<double, double>>& points, double offset = 0.0, double scale = 1.0)
    {
        I(static_cast<int>(points.size()), prefix + ".numPoints");
        for (size_t i = 0; i < points.size(); ++i) {
            R(points[i].first, "#" + std::to_string(i) + ": " + prefix + "." + x);
            R(points[i].second * scale - offset, "#" + std::to_string(i) + ": " + prefix + "." + y);
        }
        return *this;
    }
    const std::string& Text() const { return m_text; }

private:
    template <class T>
    CExpected& Printf(const char* form, T value, const std::string& keyword)
    {
        char line[256];
        std::snprintf(line, sizeof line, form, value, keyword.c_str());
        m_text += line;
        return *this;
    }
    std::string m_text;
};

inline fx::RefPtr<CPieceLinearFunc> MakeCurve(std::initializer_list<TPoint2d> points)
{
    return fx::MakeRef<CPieceLinearFunc>(points);
}

inline void SetCurve(CDependentPropImpl& prop, std::initializer_list<TPoint2d> points)
{
    prop.SetFunction(MakeCurve(points).Get());
    prop.UseFunction(true);
}

} // namespace fxtest
