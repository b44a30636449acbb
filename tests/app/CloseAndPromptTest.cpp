// Closing the case: each refusal in its order, a running solver; and the message box of the
// program's prompt.
#include "app/AppObj.h"
#include "app/AppTestSupport.h"
#include "app/MessageBoxPrompt.h"
#include "common/TestPrompt.h"
#include "foundation/AppServices.h"
#include "platform/StringTable.h"

#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace fxtest;

namespace {

// Shared by the manager doubles of one test: they append their names to asked in the order they
// are called, and the one whose name equals refuses vetoes the close. An empty refuses lets them
// all agree, as no double has an empty name.
struct CCloseLog
{
    std::vector<std::string> asked;
    std::string refuses;
};

// A single library's manager, reduced to its save question; the remaining overrides do nothing.
class CLibraryManager : public IAppLibraryManager
{
public:
    CLibraryManager(std::string name, CCloseLog& log) : m_name(std::move(name)), m_log(log) {}
    bool OnCommand(uint32_t) override { return false; }
    bool OnUpdateCommand(uint32_t, TCommandState&) override { return false; }
    void OpenProfileLibrary() override {}
    bool QuerySaveLibrary() override
    {
        m_log.asked.push_back(m_name);
        // True lets the close go on, false is the refusal.
        return m_log.refuses != m_name;
    }
    CObject* GetLibrary() const override { return nullptr; }

private:
    std::string m_name;
    CCloseLog& m_log;
};

// The same double for the interface that manages several libraries, whose question is
// QueryCloseAll.
class CLibrariesManager : public IAppLibrariesManager
{
public:
    CLibrariesManager(std::string name, CCloseLog& log) : m_name(std::move(name)), m_log(log) {}
    void OpenProfileLibraries() override {}
    bool QueryCloseAll() override
    {
        m_log.asked.push_back(m_name);
        return m_log.refuses != m_name;
    }

private:
    std::string m_name;
    CCloseLog& m_log;
};

// Stands for the solver runs. Stopping takes effect at once by clearing running, and stops counts
// the calls, so a test can tell a stopped solver from one that was never asked to stop.
class CSolverRunsDouble : public IAppSolverRuns
{
public:
    bool running = false;
    int stops = 0;
    bool IsSolverRunning() const override { return running; }
    void StopSolver() override
    {
        ++stops;
        running = false;
    }
    void RescanSolverServers() override {}
    void OnSolverFinished(intptr_t, intptr_t) override {}
    bool IsNetworkRunActive() const override { return false; }
};

} // namespace

// Runs the close once for each possible refusing manager and once with none, and checks both the
// answer and who was asked.
TEST(QueryCloseCase, AsksEachManagerInOrderAndStopsAtTheFirstRefusal)
{
    CProgramFolder folder;
    CAppObj app(QStringLiteral("FernixDC"), folder.Path());
    CCloseLog log;
    CLibraryManager objects("objects", log), pcb("pcb", log), materials("materials", log);
    CLibrariesManager packages("packages", log), dataCentre("dc", log);
    app.SetLibraryManager(CAppObj::kObjectsLibrary, &objects);
    app.SetLibraryManager(CAppObj::kPcbLibrary, &pcb);
    app.SetLibraryManager(CAppObj::kMaterialsLibrary, &materials);
    app.SetPackagesManager(&packages);
    app.SetDataCentreManager(&dataCentre);
    const std::vector<std::string> all = {"objects", "pcb", "materials", "packages", "dc"};
    // Six rounds for five managers: i from 0 to 4 picks the one that refuses, and i = 5 lets
    // everyone agree, the one round in which the close succeeds.
    for (std::size_t i = 0; i <= all.size(); ++i) {
        // Reset in place, because the managers hold a reference to this very object.
        log = {};
        log.refuses = i < all.size() ? all[i] : "";
        EXPECT_EQ(app.QueryCloseCase(true), i == all.size()) << log.refuses;
        // The expected list ends with the refusing manager. For i = 1 it is "objects", "pcb", so
        // pcb's refusal keeps the others from being asked; for i = 5 min(6, 5) caps it at the
        // whole list.
        EXPECT_EQ(log.asked, std::vector<std::string>(all.begin(), all.begin() + std::min(i + 1, all.size())));
    }
    // The managers are declared after app and so are destroyed before it; they are taken out while
    // they still exist.
    for (auto library : {CAppObj::kObjectsLibrary, CAppObj::kPcbLibrary, CAppObj::kMaterialsLibrary})
        app.SetLibraryManager(library, nullptr);
    app.SetPackagesManager(nullptr);
    app.SetDataCentreManager(nullptr);
}

// Goes through the question about a running solver: which message is shown, with which buttons,
// and what each answer does to the solver and the close.
TEST(QueryCloseCase, ARunningSolverStopsOnlyWhenTheUserSaysOk)
{
    CProgramFolder folder;
    CAppObj app(QStringLiteral("FernixDC"), folder.Path());
    CSolverRunsDouble solver;
    app.SetSolverRuns(&solver);
    EXPECT_TRUE(app.QueryCloseCase(true)); // nothing runs: no question
    // Set once for the whole loop, so the case order matters: both Cancel cases must leave the
    // solver running for the next one, and the OK case, which stops it, comes last.
    solver.running = true;
    struct Case
    {
        bool exiting;
        int answer;
        uint32_t message;
        bool closes;
    };
    // The message depends on the reason for closing: 707 when the program exits, 973 when only the
    // case closes.
    for (const Case& c : {Case{true, IDCANCEL, 707, false}, Case{false, IDCANCEL, 973, false},
                          Case{false, IDOK, 973, true}}) {
        // A new prompt for each case, so the count of shown messages below starts from zero.
        CTestPrompt prompt;
        prompt.QueueAnswer(c.answer, LoadString(c.message));
        EXPECT_EQ(app.QueryCloseCase(c.exiting), c.closes);
        EXPECT_EQ(solver.running, !c.closes);
        ASSERT_EQ(prompt.Shown().size(), 1u);
        EXPECT_EQ(prompt.Shown()[0].Buttons(), static_cast<uint32_t>(MB_OKCANCEL));
    }
    // One stop over the three cases: the two Cancel answers did not reach StopSolver.
    EXPECT_EQ(solver.stops, 1);
    app.SetSolverRuns(nullptr);
}

// Checks how a Win32-style message box type becomes a QMessageBox, and how the button that ends
// the box becomes an ID answer.
TEST(MessageBoxPrompt, TheBoxShowsTheRequestAndAnswersWithItsButtons)
{
    CAppModalRunner runner;
    CMessageBoxPrompt prompt([] { return nullptr; });
    struct Case
    {
        uint32_t type;
        QMessageBox::Icon icon;
        QMessageBox::StandardButtons buttons;
        QMessageBox::StandardButton defaultButton;
        QMessageBox::StandardButton clicked; // NoButton: Escape
        int answer;
    };
    // The rows vary icon, button set, default button and way of closing. Escape answers with the
    // least committing button present: OK when it stands alone, No for Yes/No, Cancel where there
    // is one. MB_DEFBUTTON2 moves the default from Yes to No, and a type without an icon flag
    // gives NoIcon.
    const Case cases[] = {
        {MB_OK | MB_ICONINFORMATION, QMessageBox::Information, QMessageBox::Ok, QMessageBox::Ok, QMessageBox::NoButton, IDOK},
        {MB_YESNO | MB_ICONQUESTION, QMessageBox::Question, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes,
         QMessageBox::NoButton, IDNO},
        {MB_YESNOCANCEL | MB_ICONEXCLAMATION | MB_DEFBUTTON2, QMessageBox::Warning,
         QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::No, QMessageBox::NoButton, IDCANCEL},
        {MB_OKCANCEL | MB_ICONHAND, QMessageBox::Critical, QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok,
         QMessageBox::Ok, IDOK},
        {MB_RETRYCANCEL, QMessageBox::NoIcon, QMessageBox::Retry | QMessageBox::Cancel, QMessageBox::Retry,
         QMessageBox::Retry, IDRETRY},
    };
    for (const Case& c : cases) {
        TMessageBoxRequest request;
        request.text = QStringLiteral("Text");
        request.caption = QStringLiteral("FernixDC");
        request.type = c.type;
        request.promptId = 700;
        // Queued before ShowMessageBox, which does not return until the script has closed the box.
        // The script captures c and runner state by reference, which is sound because it runs
        // within this same pass of the loop.
        runner.QueueStandard([&](QDialog& d) {
            auto& box = static_cast<QMessageBox&>(d);
            EXPECT_EQ(box.windowTitle(), QStringLiteral("FernixDC"));
            EXPECT_EQ(box.text(), QStringLiteral("Text"));
            EXPECT_EQ(box.icon(), c.icon) << c.type;
            EXPECT_EQ(box.standardButtons(), c.buttons) << c.type;
            EXPECT_EQ(box.standardButton(box.defaultButton()), c.defaultButton) << c.type;
            // F1 during the box opens the help of the message.
            EXPECT_EQ(CMessageBoxPrompt::GetHelpContext(), 0x10000u + 700u);
            // Escape is played by clicking the button Qt assigned to it; where Qt found none,
            // reject() closes the box instead.
            if (c.clicked == QMessageBox::NoButton)
                box.escapeButton() ? box.escapeButton()->click() : box.reject();
            else
                box.button(c.clicked)->click();
            return box.result();
        });
        EXPECT_EQ(prompt.ShowMessageBox(request), c.answer) << c.type;
        // The help context lasts only as long as the box: it was 0x10000 + 700 inside the script
        // and is back to 0 here.
        EXPECT_EQ(CMessageBoxPrompt::GetHelpContext(), 0u);
    }
}
