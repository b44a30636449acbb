/*
 * Builds stored records byte by byte, and stores and loads properties through an archive, so that
 * the kinds' tests can compare both against each other. The Append functions add to the caller's
 * buffer and return it, so calls chain and their order is the order in the record. The round trip
 * and truncation checks are built on the store and load functions here, which read one object per
 * byte array.
 */
#include "model/kinds/KindTestSupport.h"

#include "platform/Archive.h"
#include "platform/Exceptions.h"

namespace fxtest {

Bytes& AppendDependent(Bytes& b, double constant)
{
    return b.u8(0).f64(constant).u16(0);
}

Bytes& AppendDependentCurve(Bytes& b, bool isFunction, double constant, std::initializer_list<TPoint2d> points,
                            bool curveIsNew, unsigned curveClassIndex)
{
    b.u8(isFunction ? 1 : 0).f64(constant);
    // A class is named in full once per archive; later objects refer to its index, so index 3
    // becomes the word 0x8003.
    if (curveIsNew)
        b.newClass(0, "CPieceLinearFunc");
    else
        b.u16(0x8000 | curveClassIndex);
    b.i32(static_cast<int32_t>(points.size()));
    for (const TPoint2d& p : points)
        b.f64(p.x).f64(p.y);
    return b;
}

Bytes& AppendDependentObj(Bytes& b, double constant, double extra, int32_t mode)
{
    return b.u8(2).u8(0).f64(constant).u16(0).u16(0).u16(0).f64(extra).i32(mode);
}

Bytes& AppendHeatSourcePart(Bytes& b, const char* partClass, double power, double temperaturePower)
{
    b.newClass(1, partClass).newClass(5, "CProps_HSx").u16(0x8003);
    AppendDependent(b, power);
    AppendDependentObj(b, temperaturePower, 0.0);
    return b.f64(0).i32(0).f64(1.68e-8).f64(0.003862).f64(293.15).f64(100).f64(1350).i32(0);
}

QByteArray StoreProps(const CModelProps& props)
{
    return StoreBytes([&](CArchive& ar) { ar.WriteObject(&props); });
}

fx::RefPtr<CModelProps> LoadProps(const QByteArray& bytes)
{
    fx::RefPtr<CModelProps> props;
    LoadBytes(bytes, [&](CArchive& ar) {
        CModelProps* read = nullptr;
        ar >> read;
        props.Store(read);
        // Leftover bytes mean that the reader took less than the writer stored, which equal values
        // alone would not reveal.
        EXPECT_EQ(ar.BytesLeft(), 0) << "bytes left after the record";
    });
    return props;
}

void ReadPropsRecord(CArchive& ar)
{
    CModelProps* read = nullptr;
    ar >> read;
    const fx::RefPtr<CModelProps> hold(read);
}

int LoadPropsCause(const QByteArray& bytes)
{
    return LoadCause(bytes, ReadPropsRecord);
}

void ExpectRoundTrip(const CModelProps& props)
{
    const QByteArray bytes = StoreProps(props);
    const fx::RefPtr<CModelProps> loaded = LoadProps(bytes);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->GetRuntimeClass(), props.GetRuntimeClass());
    EXPECT_TRUE(loaded->IsEqual(props));
    EXPECT_TRUE(props.IsEqual(*loaded));
    // The bytes are compared as well, because a stored value that IsEqual does not look at could
    // be lost unnoticed.
    EXPECT_EQ(Hex(StoreProps(*loaded)), Hex(bytes));
}

void ExpectTruncationsFail(const QByteArray& bytes)
{
    // Starts with empty input and stops one byte short of the full record, which must load.
    for (qsizetype n = 0; n < bytes.size(); ++n) {
        EXPECT_EQ(LoadPropsCause(bytes.left(n)), CArchiveException::endOfFile) << "cut after " << n << " bytes";
    }
}

QByteArray WithWord(QByteArray bytes, int offset, uint16_t word)
{
    // Low byte first, as the archive stores words: 0x8003 becomes 03 80.
    bytes[offset] = static_cast<char>(word & 0xFF);
    bytes[offset + 1] = static_cast<char>(word >> 8);
    return bytes;
}

NodeFrame SwapXYFrame()
{
    NodeFrame frame;
    frame.map.axis[0] = 1;
    frame.map.axis[1] = 0;
    frame.map.sign[1] = -1;
    return frame;
}

} // namespace fxtest
