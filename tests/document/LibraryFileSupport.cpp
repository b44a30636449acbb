#include "LibraryFileSupport.h"

#include "platform/Archive.h"

#include <gtest/gtest.h>

#include <QtCore/QFile>

namespace fxtest {

const CRuntimeClass CFakePcbContainer::kClass = {"CPcbCompsContainer", 0, &CFakePcbContainer::Create,
                                                 &CObject::classCObject};

void CFakePcbContainer::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << static_cast<int32_t>(values.size());
        for (int32_t v : values)
            ar << v;
        return;
    }
    int32_t count = 0;
    ar >> count;
    // The count comes from the archive, so it is checked before it sizes the vector.
    ar.CheckCount(count, sizeof(int32_t));
    values.resize(static_cast<size_t>(count));
    for (int32_t& v : values)
        ar >> v;
}

QByteArray LibraryHeaderBytes()
{
    return Bytes()
        .raw("Fernix Library File ")
        .raw("16.00.0000")
        .u8(0x1A)
        .u8(0)
        .raw("(Drvint 0.00.0000, Quandrel , Solver )");
}

QByteArray OldLibraryHeaderBytes(const char* versionText)
{
    QByteArray field(versionText);
    field.append('\x1A');
    // Pads to 12 bytes: a 10-character version, the 0x1A and one zero. A text of more than 11
    // characters would make the count negative.
    field.append(12 - field.size(), '\0');
    return Bytes().raw("Fernix Library File ").raw(field);
}

QByteArray ReadFileBytes(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

void WriteFileBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // A failed ASSERT leaves this function only; the calling test goes on.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size());
}

} // namespace fxtest

void RegisterDocumentTestClasses()
{
    CRuntimeClass::Register(&fxtest::CFakePcbContainer::kClass);
}
