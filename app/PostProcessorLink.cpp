/*
 * Sends a result file's path to a running post-processor over a local socket, or starts the
 * program with it; a failed connection, another user's peer or unsent bytes give false, so a
 * caller can fall back on the start.
 */
#include "app/PostProcessorLink.h"

#include <QtCore/QDir>
#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtCore/QtEndian>
#include <QtNetwork/QLocalSocket>

#include <sys/socket.h>
#include <unistd.h>

namespace fx {

QString PostProcessorSocketPath()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    return QDir(folder).filePath(QStringLiteral("Quandrel-%1").arg(getuid()));
}

bool SendToRunningPostProcessor(const QString& path, int timeoutMs)
{
    QLocalSocket socket;
    socket.connectToServer(PostProcessorSocketPath());
    if (!socket.waitForConnected(timeoutMs))
        return false;
    // Only a post-processor of this user may be handed the user's files.
    ucred peer{};
    socklen_t length = sizeof peer;
    if (getsockopt(static_cast<int>(socket.socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &peer, &length) != 0 ||
        peer.uid != getuid())
        return false;
    const QByteArray bytes = path.toUtf8();
    char size[4];
    // The count is of UTF-8 bytes, not characters: 300 bytes go out as 2C 01 00 00.
    qToLittleEndian(static_cast<uint32_t>(bytes.size()), size);
    socket.write(size, 4);
    socket.write(bytes);
    socket.flush();
    // The timeout holds for each wait, so a slow peer can take longer in all; a wait that fails
    // leaves bytes over and the result false.
    while (socket.bytesToWrite() > 0 && socket.waitForBytesWritten(timeoutMs)) {
    }
    const bool sent = socket.bytesToWrite() == 0;
    socket.disconnectFromServer();
    return sent;
}

bool StartPostProcessor(const QString& program, const QString& path)
{
    // An argument list, never a command line: no quoting of the path can run anything.
    return !program.isEmpty() && QProcess::startDetached(program, {path});
}

} // namespace fx
