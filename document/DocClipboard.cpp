/*
 * Puts a block of bytes on the system clipboard, gets it back, and reports when the clipboard
 * changes from elsewhere. Put stores a token made for this run beside the block; the listener set
 * up in the constructor compares the token on the clipboard with it at each change, so the
 * program's own Put does not set off the callback.
 */
#include "document/DocClipboard.h"

#include <QtCore/QMimeData>
#include <QtCore/QObject>
#include <QtCore/QUuid>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>

namespace {

QClipboard* Clipboard()
{
    // Without a QGuiApplication there is no clipboard to ask for; the callers test for the null.
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::clipboard() : nullptr;
}

} // namespace

CDocClipboard::CDocClipboard(std::function<void()> onForeignData)
{
    QClipboard* clipboard = Clipboard();
    if (!clipboard)
        return;
    // The listener is the connection's context object, so destroying it with this object ends the
    // callbacks.
    m_listener = std::make_unique<QObject>();
    QObject::connect(clipboard, &QClipboard::dataChanged, m_listener.get(),
                     [clipboard, onForeignData = std::move(onForeignData)] {
                         const QMimeData* data = clipboard->mimeData();
                         if (!data || data->data(QString::fromLatin1(kInstanceMimeType)) != InstanceToken())
                             onForeignData();
                     });
}

CDocClipboard::~CDocClipboard() = default;

bool CDocClipboard::IsAvailable()
{
    return Clipboard() != nullptr;
}

QByteArray CDocClipboard::InstanceToken()
{
    static const QByteArray token = QUuid::createUuid().toByteArray();
    return token;
}

bool CDocClipboard::Put(const QByteArray& block) const
{
    QClipboard* clipboard = Clipboard();
    if (!clipboard || block.isEmpty())
        return false;
    auto* data = new QMimeData;
    data->setData(QString::fromLatin1(kMimeType), block);
    data->setData(QString::fromLatin1(kInstanceMimeType), InstanceToken());
    clipboard->setMimeData(data); // the clipboard owns it
    return true;
}

bool CDocClipboard::HasObject()
{
    QClipboard* clipboard = Clipboard();
    const QMimeData* data = clipboard ? clipboard->mimeData() : nullptr;
    return data && data->hasFormat(QString::fromLatin1(kMimeType));
}

CDocClipboard::EGet CDocClipboard::Get(QByteArray& block) const
{
    block.clear();
    if (!HasObject())
        return EGet::kNone;
    QByteArray bytes = Clipboard()->mimeData()->data(QString::fromLatin1(kMimeType));
    // block was emptied at the start, so a refused block leaves it empty; one of exactly
    // kMaxBlockBytes still passes.
    if (bytes.size() > kMaxBlockBytes)
        return EGet::kTooLarge;
    block = std::move(bytes);
    return EGet::kBlock;
}
