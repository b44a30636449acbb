#include "foundation/ClipboardText.h"

#include <QtCore/QByteArray>
#include <QtCore/QMimeData>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>

#include <climits>
#include <cstring>

namespace {

// The clipboard exists only with a GUI application object; QGuiApplication::clipboard() must not
// be asked for otherwise.
QClipboard* Clipboard()
{
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return nullptr;
    return QGuiApplication::clipboard();
}

} // namespace

void CopyTextToClipboard(const char* text, int length)
{
    QClipboard* clipboard = Clipboard();
    if (!clipboard || !text)
        return;
    const QByteArray bytes = length < 0 ? QByteArray(text) : QByteArray(text, length);
    clipboard->setText(QString::fromUtf8(bytes));
}

bool IsClipboardTextAvailable()
{
    QClipboard* clipboard = Clipboard();
    const QMimeData* data = clipboard ? clipboard->mimeData() : nullptr;
    return data && data->hasText();
}

int GetClipboardText(char* buffer, int size)
{
    if (!IsClipboardTextAvailable())
        return 0;
    const QByteArray bytes = Clipboard()->text().toUtf8();
    // A text too long for an int answer is treated as no text rather than a wrong length.
    if (bytes.size() >= INT_MAX)
        return 0;
    const int n = static_cast<int>(bytes.size());
    if (!buffer || size < n + 1)
        return n + 1;
    std::memcpy(buffer, bytes.constData(), static_cast<size_t>(n));
    buffer[n] = '\0';
    return n;
}
