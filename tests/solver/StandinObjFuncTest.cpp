// The stand-in solver's answer to a study's objective request: the values of the requested
// codes over the cells of an object, the known optimum of the paraboloid knob, and the requests it
// leaves unanswered (with a line in its output) instead of guessing, a conduction run's pressure among them.
#include "solver/SolverRunsSupport.h"

#include "model/tree/NodeTree.h"

using namespace fxtest;

namespace {

class StandinObjFunc : public SolverRunsTest
{
protected:
    QString RequestPath() const { return QDir(GetAppFacade().GetPrivateTempFolder()).filePath("objfunc.dat"); }
    QString BlockPath() { return GetNodePath(m_doc.block, m_doc.GetPackageRoot(), true); }
    // Lays out a count line, one line of code and path for each code, and a line with the case
    // number. The same path serves all the codes. The line end can be chosen so that a request
    // with CR LF can be tried too.
    QByteArray Request(std::initializer_list<int> codes, const QString& path, int caseIndex = 7,
                       const char* lineEnd = "\n")
    {
        QByteArray bytes = QString::asprintf("%5d                  Number OF", int(codes.size())).toLatin1() + lineEnd;
        for (int code : codes)
            bytes += QByteArray::number(code) + ' ' + path.toUtf8() + lineEnd;
        return bytes + QString::asprintf("%5d                  Number Case", caseIndex).toLatin1() + lineEnd;
    }
    // The answer's values, or nothing when the file is no answer.
    std::vector<double> RunAndRead(const QByteArray& request, int caseIndex = 7)
    {
        EXPECT_TRUE(WriteAll(RequestPath(), request));
        // Queued ahead of the run, so that the prompt finds its reply waiting.
        m_prompt.QueueAnswer(IDNO);
        RunToEnd();
        QFile file(RequestPath());
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        const QList<QByteArray> lines = file.readAll().split('\n');
        std::vector<double> values;
        bool ok = false;
        const int n = lines.value(0).trimmed().toInt(&ok);
        // An answer of n values has n + 2 lines, and the split adds an empty piece after the last
        // line end: 1 value gives 4 pieces. An unanswered request fails at the first test, because
        // its count line also carries words and is no plain number.
        if (!ok || lines.size() != n + 3 || lines.value(n + 1).trimmed().toInt() != caseIndex)
            return values;
        for (int i = 1; i <= n; ++i) {
            // Each line holds its position, counted from 1, and the value; simplified() first
            // folds the padding into single blanks.
            const QList<QByteArray> fields = lines[i].simplified().split(' ');
            EXPECT_EQ(fields.value(0).toInt(), i);
            values.push_back(fields.value(1).toDouble());
        }
        return values;
    }
    static bool WriteAll(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        // An empty request counts as written, since 0 bytes of 0 went out. The file closes on
        // return, before the run starts.
        return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
    }
};

TEST_F(StandinObjFunc, CodesOverTheCellsOfAHeldBlock)
{
    // Code 6 is left out because it asks for a pressure, which this conduction run cannot give.
    const std::vector<double> values = RunAndRead(Request({0, 1, 2, 3, 4, 7, 8}, BlockPath()));
    ASSERT_EQ(values.size(), 7u);
    for (size_t item = 0; item < values.size(); ++item) {
        EXPECT_NEAR(values[item], 350.0, 1e-3) << item;
    }
}

TEST_F(StandinObjFunc, TheAnswerLinesHaveTheirFormat)
{
    // The request has CR LF line ends, yet the answer is expected with plain line feeds. Case 12
    // shows that the number is carried over from the request.
    ASSERT_TRUE(WriteAll(RequestPath(), Request({1}, BlockPath(), 12, "\r\n")));
    m_prompt.QueueAnswer(IDNO);
    RunToEnd();
    QFile file(RequestPath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("    1\n    1 3.500000E+02\n   12\n"));
}

TEST_F(StandinObjFunc, TheParaboloidKnobGivesTheDistanceFromItsCentre)
{
    double atCentre = 0;
    {
        // The inner block ends this setting before the next one is made. This run gives the base
        // value, with the paraboloid's centre at 0.5 on each axis.
        CEnvScope knob("FX_SOLVER_OBJFUNC_PARABOLOID", "0.5,0.5,0.5");
        const std::vector<double> values = RunAndRead(Request({1}, BlockPath()));
        ASSERT_EQ(values.size(), 1u);
        atCentre = values[0];
    }
    CEnvScope knob("FX_SOLVER_OBJFUNC_PARABOLOID", "0.4,0.5,0.7");
    const std::vector<double> values = RunAndRead(Request({1, 4}, BlockPath()));
    ASSERT_EQ(values.size(), 2u);
    // The centre moved by 0.1 in x and 0.2 in z, so the squared distance is 0.01 + 0.04 = 0.05 and
    // the value rises by 1e4 * 0.05 = 500.
    EXPECT_NEAR(values[0] - atCentre, 1e4 * (0.01 + 0.04), 1e-3);
    EXPECT_EQ(values[0], values[1]);
}

TEST_F(StandinObjFunc, RequestsItCannotAnswerAreLeftAsTheyAre)
{
    struct Row
    {
        const char* what;
        QByteArray request;
        std::string output;
    };
    // The damaged requests are made from a good one by swapping text of equal length, so only the
    // number changes. In the last row code 1 could be answered alone, but code 6 beside it leaves
    // the whole request unanswered.
    const std::vector<Row> rows = {
        {"a path no element names", Request({1}, "/Nothing"), "no element is named \"/Nothing\""},
        {"an unknown code", Request({9}, BlockPath()), "unknown objective code 9"},
        {"a count beyond the lines", Request({1}, BlockPath()).replace("    1    ", "    4    "), "expected length"},
        {"no count", QByteArray("Number OF\n1 /x\n    0\n"), "expected length"},
        {"no case", Request({1}, BlockPath()).replace("    7  ", "   x   "), "names no case"},
        {"empty", QByteArray(), "expected length"},
        // A conduction run has no pressure to give; a 0 would read as one.
        {"a pressure of a conduction run", Request({1, 6}, BlockPath()),
         "Max Pressure of \"" + BlockPath().toStdString() + "\" needs the air flow, and this run solves conduction only"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        EXPECT_TRUE(RunAndRead(r.request).empty());
        QFile file(RequestPath());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // Stronger than the empty result above, which a half-written answer would also give: not
        // one byte may have changed.
        EXPECT_EQ(file.readAll(), r.request);
        EXPECT_TRUE(Output().contains(r.output.c_str())) << Output().toStdString();
    }
}

TEST_F(StandinObjFunc, ADivergedRunLeavesTheRequest)
{
    CEnvScope diverge("FX_SOLVER_DIVERGE_AT", "2");
    const QByteArray request = Request({1}, BlockPath());
    ASSERT_TRUE(WriteAll(RequestPath(), request));
    // This run gets IDOK where the others get IDNO, which is why it does not go through
    // RunAndRead.
    m_prompt.QueueAnswer(IDOK);
    RunToEnd();
    QFile file(RequestPath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), request);
}

} // namespace
