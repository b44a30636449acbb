#include "app/UpdateCheck.h"

#include <QtCore/QEventLoop>
#include <QtCore/QTimer>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkProxy>
#include <QtNetwork/QNetworkReply>
#include <QtNetwork/QNetworkRequest>

#include <cstdio>

bool ParseVersionPage(const QByteArray& body, int numbers[6])
{
    for (int i = 0; i < 6; ++i)
        numbers[i] = 0;
    const QByteArray text = body + '\0'; // the scan stops at the terminator even inside the body
    return std::sscanf(text.constData(), "%d.%d\n%d.%d\n%d.%d", &numbers[0], &numbers[1], &numbers[2], &numbers[3],
                       &numbers[4], &numbers[5]) == 6;
}

namespace {

struct TAnswer
{
    bool received = false; // an HTTP answer came back
    int status = 0;
    QByteArray body;
};

TAnswer SendOnce(QNetworkAccessManager& network, const TUpdateCheckOptions& options)
{
    QNetworkRequest request(options.url);
    request.setHeader(QNetworkRequest::UserAgentHeader, QByteArrayLiteral("WinHttpClient"));
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    // Silence on the line for the receive time-out ends the transfer.
    request.setTransferTimeout(options.receiveTimeoutMs);

    QNetworkReply* reply = network.get(request);
    QEventLoop loop;
    QTimer watchdog;
    watchdog.setSingleShot(true);
    // The whole exchange may take the connect, send and receive time-outs together, no more.
    watchdog.start(options.connectTimeoutMs + options.sendTimeoutMs + options.receiveTimeoutMs);
    QObject::connect(&watchdog, &QTimer::timeout, reply, &QNetworkReply::abort);
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);

    TAnswer answer;
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    answer.received = status.isValid();
    answer.status = status.toInt();
    answer.body = reply->readAll();
    reply->deleteLater();
    return answer;
}

} // namespace

TUpdateCheckResult CheckForUpdates(const TUpdateCheckOptions& options)
{
    QNetworkAccessManager network;
    if (options.useSystemProxy)
        QNetworkProxyFactory::setUseSystemConfiguration(true); // the desktop's proxy settings
    else
        network.setProxy(QNetworkProxy::NoProxy);
    TUpdateCheckResult result;
    TAnswer answer;
    // Only a request that got no answer at all is sent again.
    while (result.attempts < options.attempts && !answer.received) {
        ++result.attempts;
        answer = SendOnce(network, options);
    }
    result.httpStatus = answer.status;
    int v[6];
    if (!answer.received || answer.status < 200 || answer.status > 299 || !ParseVersionPage(answer.body, v))
        return result; // 1711: a page that is missing, an error or not the version page tells nothing
    const uint32_t latest = (static_cast<uint32_t>(v[4]) & 0xFF) << 8 | (static_cast<uint32_t>(v[5]) & 0xFF);
    result.messageId = latest > options.installedVersion ? 1709 : 1710;
    return result;
}
