/*
 * Sender and listener meet at a socket whose name is worked out from the user id and the display,
 * so both must see the same environment. HandToPostProcessor tries that socket first and starts a
 * program only when nobody takes the path. On the other side Listen makes the socket, Accept
 * checks who connected, and Read gathers one length-prefixed path per connection before calling
 * the callback.
 */
#include "platform/PostProcessorLink.h"

#include <QtCore/QDir>
#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtCore/QtEndian>
#include <QtNetwork/QLocalServer>
#include <QtNetwork/QLocalSocket>

#include <sys/socket.h>
#include <unistd.h>

namespace fx {

namespace {

// The kernel supplies the peer's credentials, so nothing the other side sends influences the
// answer. A failed query counts as a stranger.
bool PeerIsThisUser(const QLocalSocket& socket)
{
    ucred peer{};
    socklen_t length = sizeof peer;
    return getsockopt(static_cast<int>(socket.socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &peer, &length) == 0 &&
           peer.uid == getuid();
}

// The desktop this process shows its windows on, as a file-name part: a post-processor on another
// display of the same user (a second X server, a remote session) is not the one this user sees.
QString DisplayPart()
{
    QString display = qEnvironmentVariable("WAYLAND_DISPLAY");
    if (display.isEmpty())
        display = qEnvironmentVariable("DISPLAY");
    QString part;
    // Replaces '/' and ':' among others, so the result stays one file name: ":0" becomes "_0",
    // while "wayland-0" is kept.
    for (const QChar c : display)
        part += c.isLetterOrNumber() || c == u'.' || c == u'-' ? c : u'_';
    return part;
}

} // namespace

QString PostProcessorSocketPath()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    const QString display = DisplayPart();
    const QString name = display.isEmpty() ? QStringLiteral("Quandrel-%1").arg(getuid())
                                           : QStringLiteral("Quandrel-%1-%2").arg(getuid()).arg(display);
    return QDir(folder).filePath(name);
}

bool SendToRunningPostProcessor(const QString& path, int timeoutMs)
{
    QLocalSocket socket;
    socket.connectToServer(PostProcessorSocketPath());
    if (!socket.waitForConnected(timeoutMs))
        return false;
    // Only a post-processor of this user may be handed the user's files.
    if (!PeerIsThisUser(socket))
        return false;
    const QByteArray bytes = path.toUtf8();
    char size[4];
    // The count is of UTF-8 bytes, not characters; 300 bytes are announced as 2C 01 00 00.
    qToLittleEndian(static_cast<uint32_t>(bytes.size()), size);
    socket.write(size, 4);
    socket.write(bytes);
    socket.flush();
    while (socket.bytesToWrite() > 0 && socket.waitForBytesWritten(timeoutMs)) {
    }
    // The loop also ends when a wait fails or times out, so leftover bytes mean failure. The
    // timeout holds for each wait, not for the whole call.
    const bool sent = socket.bytesToWrite() == 0;
    socket.disconnectFromServer();
    return sent;
}

bool StartPostProcessor(const QString& program, const QString& path, qint64* startedPid)
{
    // An argument list, never a command line: no quoting of the path can run anything.
    return !program.isEmpty() && QProcess::startDetached(program, {path}, QString(), startedPid);
}

bool HandToPostProcessor(const QString& program, const QString& path, qint64* startedPid)
{
    // startedPid is left alone when the running program takes the path.
    return SendToRunningPostProcessor(path) || StartPostProcessor(program, path, startedPid);
}

struct CPostProcessorListener::TImpl
{
    std::function<void(const QString&)> open;
    QLocalServer server;

    void Accept()
    {
        // One signal may stand for several waiting connections, so the queue is drained.
        while (QLocalSocket* socket = server.nextPendingConnection()) {
            QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            if (!PeerIsThisUser(*socket)) {
                socket->abort();
                continue;
            }
            QObject::connect(socket, &QLocalSocket::readyRead, socket, [this, socket] { Read(*socket); });
            // Data may have arrived before readyRead was connected, and no further signal need
            // announce it.
            Read(*socket);
        }
    }

    void Read(QLocalSocket& socket)
    {
        if (socket.bytesAvailable() < 4)
            return;
        char size[4];
        // Peeking leaves the count in place, so a partial message is measured afresh at the next
        // readyRead: with a count of 300 nothing is consumed until 304 bytes are there.
        socket.peek(size, 4);
        const uint32_t count = qFromLittleEndian<uint32_t>(size);
        if (count > kMaxPathBytes) {
            socket.abort();
            return;
        }
        if (socket.bytesAvailable() < 4 + static_cast<qint64>(count))
            return;
        socket.read(4);
        const QString path = QString::fromUtf8(socket.read(count));
        socket.disconnectFromServer();
        if (!path.isEmpty())
            open(path);
    }
};

CPostProcessorListener::CPostProcessorListener(std::function<void(const QString&)> open)
    : m_impl(std::make_unique<TImpl>())
{
    m_impl->open = std::move(open);
    // Must be set before listen, which creates the socket with these permissions.
    m_impl->server.setSocketOptions(QLocalServer::UserAccessOption);
    QObject::connect(&m_impl->server, &QLocalServer::newConnection, &m_impl->server, [this] { m_impl->Accept(); });
}

CPostProcessorListener::~CPostProcessorListener() = default;

bool CPostProcessorListener::Listen(QString* error)
{
    const QString path = PostProcessorSocketPath();
    QLocalSocket probe;
    probe.connectToServer(path);
    if (probe.waitForConnected(1000)) {
        probe.abort();
        if (error)
            *error = QStringLiteral("another post-processor listens on %1").arg(path);
        return false;
    }
    // Comes after the probe found nobody, as it would otherwise delete the socket file of a live
    // listener.
    QLocalServer::removeServer(path); // left by a post-processor that ended
    if (m_impl->server.listen(path))
        return true;
    if (error)
        *error = QStringLiteral("cannot listen on %1: %2").arg(path, m_impl->server.errorString());
    return false;
}

} // namespace fx
