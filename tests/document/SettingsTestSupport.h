// What the settings tests share: a document that tells its project path, reading an object of a
// class back from bytes, and the archive form of a constant dependent value.
#pragma once

#include "common/ArchiveBytes.h"
#include "foundation/DocumentPathName.h"
#include "platform/Archive.h"
#include "platform/RuntimeClass.h"

#include <QtCore/QString>

#include <memory>

#define EXPECT_BYTES(actual, expected) EXPECT_EQ(Hex(actual).toStdString(), Hex(expected).toStdString())

// The document of a project saved at a path (empty: never saved).
class CPathDocument : public CObject, public IDocumentPathName
{
public:
    explicit CPathDocument(QString path = {}) : m_path(std::move(path)) {}
    QString GetPathName() const override { return m_path; }

private:
    QString m_path;
};

// The object of class T that the bytes hold, read with the document as the archive's document.
template <class T>
std::unique_ptr<T> ReadAs(const QByteArray& bytes, CObject* document = nullptr)
{
    std::unique_ptr<T> read;
    LoadBytes(bytes, [&](CArchive& ar) {
        ar.m_pDocument = document;
        read.reset(ReadObjectOf<T>(ar));
    });
    return read;
}

// Reads an object of class T and drops it (for tables of damaged inputs).
template <class T>
void ReadAndDrop(CArchive& ar)
{
    std::unique_ptr<T> read(ReadObjectOf<T>(ar));
}

inline QByteArray StoreObject(const CObject& object)
{
    return StoreBytes([&](CArchive& ar) { ar.WriteObject(&object); });
}

// A dependent value in constant mode without a curve: is-function byte, constant, null curve.
inline Bytes& ConstantProp(Bytes& bytes, double constant)
{
    return bytes.u8(0).f64(constant).u16(0);
}
