// The Select Servers dialog over two Kestrun servers of the test's own on the loopback and a
// neighbourhood the test gives: the tick rules, Add and its refusals, OK and Cancel, Rescan.
#include "app/SelectServerDlg.h"

#include "common/TestPrompt.h"
#include "dialogs/DialogTestSupport.h"
#include "foundation/AppProfile.h"
#include "solver/KestrunTestServer.h"

#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>
#include <QtWidgets/QListWidget>

#include <gtest/gtest.h>

#include <algorithm>

#include <unistd.h>

using namespace fxtest;

namespace {

// A loopback port nothing listens on.
const QString kDeadHost = QStringLiteral("127.0.0.1:1");

QString ThisComputer()
{
    char name[256] = {};
    gethostname(name, sizeof name - 1);
    return QStringLiteral("\\\\") + QString::fromLocal8Bit(name);
}

// The list as the user sees it, in its order: "-" before an unticked name.
QStringList Shown(const CSelectServerDlg& dialog)
{
    QStringList shown;
    for (int row = 0; row < dialog.GetList()->count(); ++row) {
        const QListWidgetItem* item = dialog.GetList()->item(row);
        shown.append((item->checkState() == Qt::Checked ? QString() : QStringLiteral("-")) + item->text());
    }
    return shown;
}

// Names in the list's order (ascending, whether ticked or not).
QStringList SortedByName(QStringList shown)
{
    std::sort(shown.begin(), shown.end(), [](const QString& x, const QString& y) {
        return QStringView(x).mid(x.startsWith('-') ? 1 : 0) < QStringView(y).mid(y.startsWith('-') ? 1 : 0);
    });
    return shown;
}

// The space bar on the named item, as the user ticks or unticks it.
void Toggle(CSelectServerDlg& dialog, const QString& name)
{
    QListWidget* list = dialog.GetList();
    const QList<QListWidgetItem*> found = list->findItems(name, Qt::MatchFixedString | Qt::MatchCaseSensitive);
    ASSERT_EQ(found.size(), 1) << name.toStdString();
    list->setFocus();
    list->setCurrentItem(found.first());
    QTest::keyClick(list, Qt::Key_Space);
}

class SelectServers : public ::testing::Test
{
protected:
    SelectServers()
        : a(dir.filePath(QStringLiteral("a")), false), b(dir.filePath(QStringLiteral("b")), false),
          // The same server as a, written differently.
          aByName(QStringLiteral("localhost:%1").arg(a.server->Port()))
    {
        options.token = kTestServerToken;
        options.callTimeoutMs = 5000;
    }

    // Runs the dialog on the record with the script driving it; answers whether it ended with OK.
    bool Run(const std::function<void(CSelectServerDlg&)>& script)
    {
        CSelectServerDlg dialog(profile);
        dialog.SetNeighbourhood([this] { return neighbourhood; });
        dialog.SetStarterOptions(options);
        runner.QueueDialog([script](CDialogBase& d) { script(static_cast<CSelectServerDlg&>(d)); });
        return dialog.DoModal() == IDOK;
    }
    void Add(CSelectServerDlg& dialog, const QString& name)
    {
        TypeText(dialog, CSelectServerDlg::kServerName, name);
        Click(dialog, CSelectServerDlg::kAdd);
    }

    QTemporaryDir dir;
    TTestServer a, b;
    const QString aByName;
    CDialogTestApp app;
    CScriptedModalRunner runner;
    CTestPrompt prompt;
    CAppProfile profile;
    QStringList neighbourhood;
    fx::StarterOptions options;
};

} // namespace

TEST_F(SelectServers, TicksExcludeFoundComputersAndForgetAddedOnes)
{
    struct Case
    {
        const char* what;
        QStringList excluded, included; // the record before
        QStringList toggles;
        QStringList shownAfter, excludedAfter, includedAfter, shownNextTime;
    };
    const QString A = a.Host(), B = b.Host();
    const Case cases[] = {
        {"all found are ticked", {}, {}, {}, {A}, {}, {}, {A}},
        {"an untick excludes", {}, {}, {A}, {"-" + A}, {A}, {}, {"-" + A}},
        {"a tick takes the exclusion back", {}, {}, {A, A}, {A}, {}, {}, {A}},
        {"unticked twice, excluded once", {}, {}, {A, A, A}, {"-" + A}, {A}, {}, {"-" + A}},
        {"a stored exclusion shows unticked", {A, "gone"}, {}, {}, {"-" + A}, {A, "gone"}, {}, {"-" + A}},
        {"added by name: listed ticked", {}, {B}, {}, {A, B}, {}, {B}, {A, B}},
        {"an added one unticked is forgotten", {}, {B}, {B}, {A, "-" + B}, {}, {}, {A}},
        {"an added one ticked again is kept", {}, {B}, {B, B}, {A, B}, {}, {B}, {A, B}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The neighbourhood: a, and a computer whose starter does not answer.
        neighbourhood = {A, kDeadHost};
        AssignStringArray(profile.networkDomainExcluded, c.excluded);
        AssignStringArray(profile.networkExternalIncluded, c.included);
        EXPECT_TRUE(Run([&](CSelectServerDlg& dialog) {
            for (const QString& name : c.toggles)
                Toggle(dialog, name);
            EXPECT_EQ(Shown(dialog), SortedByName(c.shownAfter));
            Click(dialog, IDC_OK);
        }));
        EXPECT_EQ(ToStringList(profile.networkDomainExcluded), c.excludedAfter);
        EXPECT_EQ(ToStringList(profile.networkExternalIncluded), c.includedAfter);
        EXPECT_FALSE(Run([&](CSelectServerDlg& dialog) {
            EXPECT_EQ(Shown(dialog), SortedByName(c.shownNextTime));
            Click(dialog, IDC_CANCEL);
        }));
    }
}

TEST_F(SelectServers, AnExclusionOfOtherLetterCaseIsDroppedByTheTick)
{
    neighbourhood = {aByName};
    AssignStringArray(profile.networkDomainExcluded, {aByName.toUpper()});
    EXPECT_TRUE(Run([&](CSelectServerDlg& dialog) {
        EXPECT_EQ(Shown(dialog), QStringList{"-" + aByName});
        Toggle(dialog, aByName);
        Click(dialog, IDC_OK);
    }));
    EXPECT_TRUE(profile.networkDomainExcluded.IsEmpty()) << "the computer the user ticked is not excluded";
}

TEST_F(SelectServers, WithoutNeighboursTheAddedServersAreListed)
{
    AssignStringArray(profile.networkExternalIncluded, {b.Host(), kDeadHost});
    EXPECT_TRUE(Run([&](CSelectServerDlg& dialog) {
        // Listed whether they answer or not: the user may untick one to forget it.
        EXPECT_EQ(Shown(dialog), SortedByName({kDeadHost, b.Host()}));
        Click(dialog, IDC_OK);
    }));
    EXPECT_EQ(ToStringList(profile.networkExternalIncluded), QStringList({b.Host(), kDeadHost}));
}

TEST_F(SelectServers, AddProbesTheNamedComputerAndListsItOnce)
{
    const QString resolved = QStringLiteral("Entered name resolved as ") + ThisComputer();
    EXPECT_TRUE(Run([&](CSelectServerDlg& dialog) {
        struct Case
        {
            QString typed;
            QString message; // the boxes shown, in order
            QStringList shownAfter;
        };
        const Case cases[] = {
            {"", "Enter server name", {}},
            {"   ", "Enter server name", {}},
            {kDeadHost, "Cannot create Kestrun due to following reason:\nThe RPC server is unavailable.", {}},
            {"unix:/tmp/starter.sock",
             "Cannot create Kestrun due to following reason:\nThe name is not a host name: letters, digits, dots and "
             "hyphens, optionally followed by :port.",
             {}},
            {b.Host(), resolved, {b.Host()}},
            // The same server again, written differently: it resolves to a listed computer.
            {QStringLiteral("localhost:%1").arg(b.server->Port()), resolved, {b.Host()}},
            {b.Host(), resolved, {b.Host()}},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.typed.toStdString());
            prompt.QueueAnswer(IDOK, c.message);
            Add(dialog, c.typed);
            EXPECT_EQ(prompt.PendingAnswers(), 0);
            EXPECT_EQ(Shown(dialog), c.shownAfter);
        }
        EXPECT_EQ(dialog.GetIncluded(), QStringList{b.Host()});
        Click(dialog, IDC_OK);
    }));
    // The address that answered is stored: the computer's own name has lost the port.
    EXPECT_EQ(ToStringList(profile.networkExternalIncluded), QStringList{b.Host()});

    // Known under its computer's name at the next opening too.
    EXPECT_TRUE(Run([&](CSelectServerDlg& dialog) {
        prompt.QueueAnswer(IDOK, resolved);
        Add(dialog, QStringLiteral("localhost:%1").arg(b.server->Port()));
        EXPECT_EQ(Shown(dialog), QStringList{b.Host()});
        Click(dialog, IDC_OK);
    }));
}

TEST_F(SelectServers, CancelLeavesTheRecordAndRescanFindsTheNeighbourhoodAgain)
{
    neighbourhood = {a.Host()};
    EXPECT_FALSE(Run([&](CSelectServerDlg& dialog) {
        prompt.QueueAnswer(IDOK);
        Add(dialog, b.Host());
        Toggle(dialog, a.Host());
        Click(dialog, IDC_CANCEL);
    }));
    EXPECT_TRUE(profile.networkDomainExcluded.IsEmpty());
    EXPECT_TRUE(profile.networkExternalIncluded.IsEmpty());

    EXPECT_TRUE(Run([&](CSelectServerDlg& dialog) {
        Toggle(dialog, a.Host());
        neighbourhood = {a.Host(), aByName, kDeadHost};
        Click(dialog, CSelectServerDlg::kRescan);
        EXPECT_EQ(Shown(dialog), QStringList({"-" + a.Host(), aByName}));
        Click(dialog, IDC_OK);
    }));
    EXPECT_EQ(ToStringList(profile.networkDomainExcluded), QStringList{a.Host()});
}
