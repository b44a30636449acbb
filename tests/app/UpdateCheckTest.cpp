// The update check against a loopback HTTP server: the request it sends, the bodies and
// answers it reads, and a server that is silent or not there.
#include "app/UpdateCheck.h"

#include <QtCore/QByteArray>
#include <QtNetwork/QHostAddress>
#include <QtNetwork/QTcpServer>
#include <QtNetwork/QTcpSocket>

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace {

// Answers each request for a path with its canned response; records what was asked.
class CLoopbackHttpServer
{
public:
    // No port is given, so the system picks a free one and Url has to ask for it. The server lives
    // in the test's thread and answers only while the check under test lets that thread process
    // events.
    CLoopbackHttpServer()
    {
        EXPECT_TRUE(m_server.listen(QHostAddress::LocalHost));
        QObject::connect(&m_server, &QTcpServer::newConnection, [this] {
            // One signal may stand for several waiting connections, so the queue is emptied each
            // time.
            while (QTcpSocket* socket = m_server.nextPendingConnection()) {
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { OnReadable(*socket); });
                QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }
    // An empty response leaves the request unanswered (a silent server).
    void Serve(const QByteArray& path, const QByteArray& response) { m_responses[path] = response; }
    QUrl Url(const QByteArray& path) const
    {
        return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(QString::fromLatin1(path)));
    }
    const QList<QByteArray>& Requests() const { return m_requests; }

    // Extra header lines must each end with "\r\n", as in "Location: /version\r\n", because the
    // blank line follows them directly. The length is taken from the body: "5.60\n5.61\n5.62\n"
    // gives 15.
    static QByteArray Response(int status, const QByteArray& body, const QByteArray& extraHeaders = {})
    {
        return "HTTP/1.1 " + QByteArray::number(status) + " X\r\nContent-Length: " + QByteArray::number(body.size()) +
               "\r\nConnection: close\r\n" + extraHeaders + "\r\n" + body;
    }

private:
    void OnReadable(QTcpSocket& socket)
    {
        QByteArray& buffer = m_buffers[&socket];
        buffer += socket.readAll();
        // A request may arrive in pieces; it is complete once the blank line after its headers is
        // there.
        if (!buffer.contains("\r\n\r\n"))
            return;
        // Recorded before the response is looked up, so a request left unanswered is counted too.
        m_requests.append(buffer);
        // In "GET /version HTTP/1.1" the part at index 1 is the path. A path that was not served
        // finds an empty response and so also stays unanswered.
        const QByteArray path = buffer.split(' ').value(1);
        buffer.clear();
        const QByteArray response = m_responses.value(path);
        if (response.isEmpty())
            return;
        socket.write(response);
        // Qt sends what is still waiting to be written before it closes the connection, so the
        // response is not cut off.
        socket.disconnectFromHost();
    }

    QTcpServer m_server;
    QMap<QByteArray, QByteArray> m_responses;
    std::map<QTcpSocket*, QByteArray> m_buffers;
    QList<QByteArray> m_requests;
};

TUpdateCheckOptions Options(const QUrl& url, uint32_t installed)
{
    TUpdateCheckOptions options;
    options.url = url;
    options.installedVersion = installed;
    // A request to the loopback address must not go through a proxy set on the machine.
    options.useSystemProxy = false;
    options.connectTimeoutMs = 2000;
    options.sendTimeoutMs = 2000;
    options.receiveTimeoutMs = 2000;
    return options;
}

// The major number sits above the low eight bits, so releases compare as plain integers: 5.61 is 5
// * 256 + 61 = 1341, 5.62 is 1342 and 6.00 is 1536.
constexpr uint32_t k561 = 5 << 8 | 61, k562 = 5 << 8 | 62, k600 = 6 << 8;

} // namespace

TEST(UpdateCheck, TheThirdLineOfAnAnswerDecidesAgainstTheInstalledRelease)
{
    CLoopbackHttpServer server;
    server.Serve("/version", CLoopbackHttpServer::Response(200, "5.60\n5.61\n5.62\n"));
    server.Serve("/empty", CLoopbackHttpServer::Response(200, ""));
    server.Serve("/garbage", CLoopbackHttpServer::Response(200, "<html>moved</html>"));
    server.Serve("/missing", CLoopbackHttpServer::Response(404, "5.60\n5.61\n5.62\n"));
    server.Serve("/failing", CLoopbackHttpServer::Response(500, "oops"));
    // The redirect is followed and leads to the answer of /version. It still counts as one attempt
    // although the server sees two requests.
    server.Serve("/moved", CLoopbackHttpServer::Response(302, "", "Location: /version\r\n"));
    struct Case
    {
        const char* path;
        uint32_t installed;
        uint32_t message;
    };
    // Message 1709 stands for a newer release on the third line (1342 against 1341), 1710 for an
    // installed release that is the same or later, and 1711 for an answer that gives no version.
    // The 404 carries a readable version page, so the status must be looked at before the body.
    const Case cases[] = {
        {"/version", k561, 1709}, {"/version", k562, 1710}, {"/version", k600, 1710},
        {"/moved", k561, 1709},   {"/empty", k561, 1711},   {"/garbage", k561, 1711},
        {"/missing", k561, 1711}, {"/failing", k561, 1711},
    };
    for (const Case& c : cases) {
        const TUpdateCheckResult result = CheckForUpdates(Options(server.Url(c.path), c.installed));
        EXPECT_EQ(result.messageId, c.message) << c.path << " against " << c.installed;
        EXPECT_EQ(result.attempts, 1) << c.path; // an answer, whatever it says, is not asked again
    }
    // Each request is a bare GET under the client's own name.
    ASSERT_FALSE(server.Requests().isEmpty());
    for (const QByteArray& request : server.Requests()) {
        EXPECT_TRUE(request.startsWith("GET /")) << request.constData();
        EXPECT_TRUE(request.contains("User-Agent: WinHttpClient\r\n")) << request.constData();
        EXPECT_FALSE(request.toLower().contains("content-length")) << request.constData();
        EXPECT_FALSE(request.toLower().contains("cookie")) << request.constData();
        EXPECT_TRUE(request.endsWith("\r\n\r\n")) << request.constData();
    }
}

TEST(UpdateCheck, ASilentServerOrAClosedPortIsAskedThreeTimesThenReportedUnavailable)
{
    CLoopbackHttpServer silent;
    TUpdateCheckOptions options = Options(silent.Url("/version"), k561);
    // Three attempts have to run out, so a short limit keeps the test to little more than 0.6
    // seconds.
    options.receiveTimeoutMs = 200;
    TUpdateCheckResult result = CheckForUpdates(options);
    EXPECT_EQ(result.messageId, 1711u);
    EXPECT_EQ(result.attempts, 3);
    EXPECT_EQ(silent.Requests().size(), 3);

    quint16 port = 0;
    {
        // Listening finds a free port, and the end of the block closes it again, so the check
        // below meets a port where nobody listens.
        QTcpServer probe;
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
        port = probe.serverPort();
    }
    result = CheckForUpdates(Options(QUrl(QStringLiteral("http://127.0.0.1:%1/version").arg(port)), k561));
    EXPECT_EQ(result.messageId, 1711u);
    EXPECT_EQ(result.attempts, 3);
}

TEST(UpdateCheck, TheVersionPageNeedsAllSixNumbers)
{
    int v[6];
    const struct
    {
        const char* body;
        bool parsed;
    } cases[] = {{"5.60\n5.61\n5.62", true}, {"5.60\n5.61\n5.62\n", true}, {"5.60\n5.61\n", false},
                 {"", false}, {"a.b\nc.d\ne.f", false}, {"5.60\n5.61\n5", false}};
    for (const auto& c : cases) {
        EXPECT_EQ(ParseVersionPage(QByteArray(c.body), v), c.parsed) << c.body;
    }
    ASSERT_TRUE(ParseVersionPage("1.2\n3.4\n5.6", v));
    // Two numbers are stored per line, so the third line, the one compared with the installed
    // release, is at 4 and 5.
    EXPECT_EQ(v[4], 5);
    EXPECT_EQ(v[5], 6);
}
