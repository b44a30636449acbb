// The post-processor's socket: a path sent by this user's process reaches the listening window
// whole, one listener per user, a socket left by a post-processor that ended is taken over, and
// a length beyond the limit is refused unread; a post-processor on another display of the same
// user is left alone.
#include "platform/PostProcessorLink.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDeadlineTimer>
#include <QtCore/QFileInfo>
#include <QtCore/QThread>
#include <QtCore/QtEndian>
#include <QtNetwork/QLocalSocket>

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// Sends on a thread of its own, as FernixDC does from its process, while this thread runs the
// listener's event loop.
bool SendWhileListening(const QString& path, std::vector<QString>& received, size_t expected)
{
    // Written by the sender thread and read here only after wait() has returned, so it needs no
    // lock.
    bool sent = false;
    QThread* sender = QThread::create([&] { sent = fx::SendToRunningPostProcessor(path); });
    sender->start();
    QDeadlineTimer deadline(10000);
    // Both conditions are needed: the sender can finish before the listener's callback has run,
    // and the callback can run before the sender returns. The ten-second deadline ends the loop if
    // a message never arrives, and the caller's checks on received then fail.
    while ((!sender->isFinished() || received.size() < expected) && !deadline.hasExpired()) {
        // The listener lives on this thread, so its callback runs inside this call and received is
        // touched by one thread only.
        QCoreApplication::processEvents();
        QThread::msleep(5);
    }
    sender->wait();
    delete sender;
    return sent;
}

} // namespace

TEST(PostProcessorLink, APathReachesTheListenerWholeAndASecondListenerIsRefused)
{
    std::vector<QString> received;
    fx::CPostProcessorListener listener([&](const QString& path) { received.push_back(path); });
    QString error;
    ASSERT_TRUE(listener.Listen(&error)) << error.toStdString();
    // Accented letters, quotes, a semicolon and $HOME would come out changed if the path went
    // through a shell or a narrower encoding.
    const QString path = QStringLiteral("/projects/Fan \u00e9t\u00e9 \"x\"; rm -rf $HOME.plt");
    EXPECT_TRUE(SendWhileListening(path, received, 1));
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0], path);

    fx::CPostProcessorListener second([](const QString&) {});
    bool refused = false;
    // Listen() runs on another thread so that this one can go on serving the first listener's
    // events meanwhile. Both refused and error are read only after wait().
    QThread* other = QThread::create([&] { refused = !second.Listen(&error); });
    other->start();
    while (!other->isFinished()) {
        QCoreApplication::processEvents();
        QThread::msleep(5);
    }
    other->wait();
    delete other;
    EXPECT_TRUE(refused);
    EXPECT_TRUE(error.contains(QStringLiteral("another post-processor"))) << error.toStdString();
}

TEST(PostProcessorLink, ASocketLeftByAnEndedPostProcessorIsTakenOver)
{
    // A bound socket file with nobody listening, as a crashed post-processor leaves it.
    const QByteArray name = QFile::encodeName(fx::PostProcessorSocketPath());
    ::unlink(name.constData());
    // A plain POSIX socket is used because bind() creates the file and close() leaves it in place,
    // whereas a QLocalServer removes its file when it closes.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // Strictly less, so that one zero byte of the zero-initialised address remains behind the name
    // as its terminator.
    ASSERT_LT(static_cast<size_t>(name.size()), sizeof address.sun_path);
    std::memcpy(address.sun_path, name.constData(), static_cast<size_t>(name.size()));
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ::close(fd);
    ASSERT_TRUE(QFileInfo::exists(fx::PostProcessorSocketPath()));
    // The file exists but nobody accepts on it, so its presence alone must not count as a running
    // post-processor.
    EXPECT_FALSE(fx::SendToRunningPostProcessor(QStringLiteral("/a.plt"), 500));

    std::vector<QString> received;
    fx::CPostProcessorListener listener([&](const QString& path) { received.push_back(path); });
    QString error;
    ASSERT_TRUE(listener.Listen(&error)) << error.toStdString();
    // Delivery of a path shows that the new listener really owns the name, which a successful
    // Listen() alone would not.
    EXPECT_TRUE(SendWhileListening(QStringLiteral("/b.plt"), received, 1));
    EXPECT_EQ(received, std::vector<QString>{QStringLiteral("/b.plt")});
}

TEST(PostProcessorLink, ALengthBeyondTheLimitIsRefusedUnread)
{
    std::vector<QString> received;
    fx::CPostProcessorListener listener([&](const QString& path) { received.push_back(path); });
    ASSERT_TRUE(listener.Listen());
    QLocalSocket socket;
    socket.connectToServer(fx::PostProcessorSocketPath());
    ASSERT_TRUE(socket.waitForConnected(3000));
    char size[4];
    // A message starts with its length as four little-endian bytes. This one announces a byte more
    // than the limit but sends only 100, so a listener that waited for the rest would keep the
    // connection open until the deadline below.
    qToLittleEndian<uint32_t>(fx::CPostProcessorListener::kMaxPathBytes + 1, size);
    socket.write(size, 4);
    socket.write(QByteArray(100, 'a'));
    socket.flush();
    QDeadlineTimer deadline(5000);
    // Client and listener share this thread, so the loop alternates between them: processEvents()
    // lets the listener accept and drop the connection, and the short wait lets the client notice
    // it.
    while (socket.state() == QLocalSocket::ConnectedState && !deadline.hasExpired()) {
        QCoreApplication::processEvents();
        socket.waitForDisconnected(10);
    }
    EXPECT_NE(socket.state(), QLocalSocket::ConnectedState) << "the listener kept the connection";
    EXPECT_TRUE(received.empty());
}

namespace {

// Sets the display variables for one scope and puts the process's own back after it.
class CDisplayScope
{
public:
    // The old values are saved in the initialiser list, before the body changes anything.
    // WAYLAND_DISPLAY is cleared so that DISPLAY alone tells two scopes apart.
    explicit CDisplayScope(const QByteArray& display)
        : m_display(qgetenv("DISPLAY")), m_wayland(qgetenv("WAYLAND_DISPLAY")), m_hadDisplay(qEnvironmentVariableIsSet("DISPLAY")),
          m_hadWayland(qEnvironmentVariableIsSet("WAYLAND_DISPLAY"))
    {
        qunsetenv("WAYLAND_DISPLAY");
        qputenv("DISPLAY", display);
    }
    ~CDisplayScope()
    {
        Restore("DISPLAY", m_hadDisplay, m_display);
        Restore("WAYLAND_DISPLAY", m_hadWayland, m_wayland);
    }

private:
    static void Restore(const char* name, bool had, const QByteArray& value)
    {
        if (had)
            qputenv(name, value);
        else
            qunsetenv(name);
    }
    QByteArray m_display, m_wayland;
    // Kept apart from the values because qgetenv() returns an empty array both for an unset
    // variable and for one set to nothing.
    bool m_hadDisplay, m_hadWayland;
};

} // namespace

TEST(PostProcessorLink, APostProcessorOnAnotherDisplayOfTheUserIsNotHandedTheFile)
{
    std::vector<QString> received;
    fx::CPostProcessorListener listener([&](const QString& path) { received.push_back(path); });
    {
        // The scope covers only the call to Listen(); the listener outlives it and keeps the
        // socket it opened for :71.
        const CDisplayScope first(":71");
        ASSERT_TRUE(listener.Listen());
    }
    {
        const CDisplayScope second(":72");
        EXPECT_FALSE(fx::SendToRunningPostProcessor(QStringLiteral("/elsewhere.plt"), 500));
    }
    {
        // Sending again from the first display shows that the refusal under :72 came from the
        // display and not from a listener that had stopped.
        const CDisplayScope first(":71");
        EXPECT_TRUE(SendWhileListening(QStringLiteral("/here.plt"), received, 1));
    }
    // A path wrongly delivered from :72 would have been picked up by the event loop of the later
    // send and would show here as an extra entry.
    EXPECT_EQ(received, std::vector<QString>{QStringLiteral("/here.plt")});
}

TEST(PostProcessorLink, TheDisplaysNameStaysInsideTheRuntimeFolder)
{
    const QString plain = fx::PostProcessorSocketPath();
    // Put into a file name as it stands, this display name would climb out of the folder through
    // its slashes and dots. The plain path is taken before the scope starts, to give the folder to
    // compare with.
    const CDisplayScope odd("../../tmp/x:0");
    const QString path = fx::PostProcessorSocketPath();
    EXPECT_EQ(QFileInfo(path).absolutePath(), QFileInfo(plain).absolutePath());
    EXPECT_FALSE(QFileInfo(path).fileName().contains(u'/'));
}
