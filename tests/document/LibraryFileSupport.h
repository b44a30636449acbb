// Shared pieces of the library tests: the exact library header, files in a test folder, and a
// stand-in board-components container under the class name the board library is read by.
#pragma once

#include "common/ArchiveBytes.h"
#include "platform/RuntimeClass.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <cstdint>

namespace fxtest {

// The header a library written by this program starts with.
QByteArray LibraryHeaderBytes();
// A header with an older version text and, as such files have, no component-version text.
QByteArray OldLibraryHeaderBytes(const char* versionText);

QByteArray ReadFileBytes(const QString& path);
void WriteFileBytes(const QString& path, const QByteArray& bytes);

// Registered as "CPcbCompsContainer": an int32 count and that many int32 values.
class CFakePcbContainer : public CObject
{
public:
    static const CRuntimeClass kClass;
    static CObject* Create() { return new CFakePcbContainer; }
    const CRuntimeClass* GetRuntimeClass() const override { return &kClass; }
    void Serialize(CArchive& ar) override;

    std::vector<int32_t> values;
};

} // namespace fxtest
