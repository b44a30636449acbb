// The document's side of the system clipboard: one copied node travels as an archive block under
// the program's own MIME type, with a second entry naming the process that put it there, so the
// document can tell its own copies from everyone else's.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QtGlobal>

#include <functional>
#include <memory>

class QObject;

class CDocClipboard
{
public:
    static constexpr const char* kMimeType = "application/x-fernix-object-or-component";
    static constexpr const char* kInstanceMimeType = "application/x-fernix-instance";
    // A block larger than this is refused before it is decoded.
    static constexpr qsizetype kMaxBlockBytes = qsizetype(256) << 20;

    enum class EGet { kNone, kBlock, kTooLarge };

    // Without a GUI application there is no clipboard: nothing is put or found. onForeignData runs
    // when data that this process did not put there arrives on the clipboard.
    explicit CDocClipboard(std::function<void()> onForeignData);
    ~CDocClipboard();
    CDocClipboard(const CDocClipboard&) = delete;
    CDocClipboard& operator=(const CDocClipboard&) = delete;

    static bool IsAvailable();
    // The token that marks this process's copies.
    static QByteArray InstanceToken();

    // False without a clipboard.
    bool Put(const QByteArray& block) const;
    // The clipboard offers our type.
    static bool HasObject();
    // The block of our type, or why there is none.
    EGet Get(QByteArray& block) const;

private:
    std::unique_ptr<QObject> m_listener;
};
