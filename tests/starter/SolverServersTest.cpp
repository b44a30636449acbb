// Finding solver servers among hosts and locking free ones, against servers of the test's own.
#include "starter/StarterFixture.h"

#include "starter/client/Address.h"
#include "starter/client/SolverServers.h"
#include "starter/client/StarterResult.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace fx::test {
namespace {

// Several servers, each with its own folder and lock file, as several computers would have.
class SolverServersTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        options.token = kToken;
        options.callTimeoutMs = 3000;
    }

    QString AddServer()
    {
        auto folder = std::make_unique<QTemporaryDir>();
        auto server = std::make_unique<KestrunServer>(MakeTestConfig(folder->path().toStdString()));
        std::string error;
        EXPECT_TRUE(server->Start(error)) << error;
        const QString host = QString::fromStdString(server->Address());
        folders.push_back(std::move(folder));
        servers.push_back(std::move(server));
        return host;
    }

    void TearDown() override
    {
        for (int fd : reserved)
            close(fd);
    }

    // A loopback port with nothing behind it: bound and held for the test but never listening,
    // so a connection is refused and no server started later, here or by another program, can
    // take the port (a server shut down would give its port back to the next one started).
    QString DeadHost()
    {
        const int fd = socket(AF_INET, SOCK_STREAM, 0);
        EXPECT_GE(fd, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        EXPECT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), length), 0);
        EXPECT_EQ(getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length), 0);
        reserved.push_back(fd);
        return QString("127.0.0.1:%1").arg(ntohs(address.sin_port));
    }

    std::vector<int> reserved; // the dead hosts' sockets
    std::vector<std::unique_ptr<QTemporaryDir>> folders;
    std::vector<std::unique_ptr<KestrunServer>> servers;
    StarterOptions options;
};

TEST_F(SolverServersTest, ProbingKeepsTheHostsWhereAStarterAnswers)
{
    const QString a = AddServer();
    const QString dead = DeadHost();
    const QString b = AddServer();
    QStringList hosts = {dead, a, "192.0.2.1", b, "\\\\" + a};
    ASSERT_TRUE(FindSolverServers(hosts, options));
    // The off-loopback host is dropped without a word sent: there is no TLS to carry the token.
    EXPECT_EQ(hosts, QStringList({a, b, "\\\\" + a}));

    // Probing does not take anyone's lock.
    std::unique_ptr<IKestrun> starter;
    ASSERT_EQ(ConnectStarter(a, options, starter), S_OK);
    EXPECT_EQ(starter->IsStarterLocked(), S_FALSE);

    QStringList none;
    EXPECT_FALSE(FindSolverServers(none, options));
    StarterOptions wrongToken = options;
    wrongToken.token = "wrong";
    QStringList refused = {a};
    ASSERT_TRUE(FindSolverServers(refused, wrongToken));
    EXPECT_TRUE(refused.isEmpty());
}

TEST_F(SolverServersTest, ProbeHostsKeepsOrderWithManyHosts)
{
    QStringList hosts;
    for (int i = 0; i < 150; ++i)
        hosts.append(QString("host%1").arg(i));
    ASSERT_TRUE(ProbeHosts(hosts, [](const QString& h) { return h.mid(4).toInt() % 3 == 0 ? S_OK : E_ACCESSDENIED; }));
    ASSERT_EQ(hosts.size(), 50);
    EXPECT_EQ(hosts.front(), "host0");
    EXPECT_EQ(hosts.back(), "host147");
}

TEST_F(SolverServersTest, LockFreeServersSkipsTheBusyAndTheUnreachable)
{
    const QString busy = AddServer();
    const QString dead = DeadHost();
    const QString free1 = AddServer();
    const QString free2 = AddServer();
    std::unique_ptr<IKestrun> other;
    ASSERT_EQ(ConnectStarter(busy, options, other), S_OK);
    ASSERT_EQ(other->StarterLock(), S_OK);

    int count = 3;
    std::vector<std::unique_ptr<IKestrun>> starters;
    QStringList names;
    ASSERT_TRUE(LockFreeSolverServers({busy, dead, free1, free2}, count, starters, names, options));
    EXPECT_EQ(count, 2);
    EXPECT_EQ(names, QStringList({free1, free2}));
    ASSERT_EQ(starters.size(), 2u);
    for (auto& s : starters) {
        EXPECT_EQ(s->StarterUnlock(), S_OK); // each holds its server's lock
    }
    EXPECT_EQ(other->StarterUnlock(), S_OK); // the busy server's lock was left to its holder

    count = 1;
    ASSERT_TRUE(LockFreeSolverServers({busy, free1, free2}, count, starters, names, options));
    EXPECT_EQ(count, 1);
    EXPECT_EQ(names, QStringList({busy}));
}

TEST_F(SolverServersTest, ServerNameIsItsComputerName)
{
    const QString host = AddServer();
    char name[256] = {};
    gethostname(name, sizeof name - 1);
    QString answered = "unchanged";
    ASSERT_EQ(GetSolverServerName(host, options, answered), S_OK);
    EXPECT_EQ(answered.toStdString(), std::string(name));
    answered = "unchanged";
    EXPECT_EQ(GetSolverServerName(DeadHost(), options, answered), E_SERVER_UNAVAILABLE);
    EXPECT_EQ(answered, "unchanged");
}

TEST(StarterAddress, TargetsAndLoopback)
{
    EXPECT_EQ(StarterTarget("\\\\SOLVER1", 47300), "SOLVER1:47300");
    EXPECT_EQ(StarterTarget("solver1:9", 47300), "solver1:9");
    EXPECT_EQ(StarterTarget("::1", 5), "[::1]:5");
    EXPECT_EQ(StarterTarget("[::1]:7", 5), "[::1]:7");
    EXPECT_EQ(StarterTarget("[::1]", 5), "[::1]:5");
    struct Case
    {
        const char* address;
        bool loopback;
    };
    const Case cases[] = {{"127.0.0.1:1", true}, {"127.8.9.10:0", true}, {"localhost:1", true}, {"[::1]:1", true},
                          {"::1", true},         {"0.0.0.0:0", false},   {"[::]:0", false},    {"10.0.0.1:1", false},
                          {"solver1:1", false},  {"128.0.0.1:1", false}};
    for (const auto& c : cases) {
        EXPECT_EQ(IsLoopbackAddress(c.address), c.loopback) << c.address;
    }
}

} // namespace
} // namespace fx::test
