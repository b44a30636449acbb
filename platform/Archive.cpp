#include "platform/Archive.h"

#include "platform/Cp1252.h"
#include "platform/Exceptions.h"
#include "platform/PointerIndexTable.h"

#include <QtCore/QFileDevice>
#include <QtCore/QIODevice>
#include <QtCore/QtEndian>

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstring>
#include <limits>
#include <memory>
#include <string_view>
#include <vector>

namespace {

constexpr uint16_t kNewClassTag = 0xFFFF;
constexpr uint16_t kClassTag = 0x8000;
constexpr uint16_t kBigObjectTag = 0x7FFF;
constexpr uint32_t kBigClassTag = 0x80000000u;
// Indices stay clear of the class bit and of the tags, as in the original framework.
constexpr uint32_t kMaxMapCount = 0x3FFFFFFEu;
// Class names are fewer than 64 characters.
constexpr uint16_t kMaxClassNameLength = 63;
constexpr int kMinBufferSize = 16;
// A store's buffer doubles each time it fills, up to this size: a large store takes few writes of
// the device, each past a file's own 16 KB buffer, so its bytes are copied once; a small one stays
// small.
constexpr int64_t kMaxGrownStoreBuffer = 64 * 1024;
// A loading archive's guess of the bytes of one object or class record, for its index table.
constexpr int64_t kBytesPerRecordGuess = 32;

// A class name from a file, safe to show: anything outside printable ASCII becomes '?'.
QString PrintableName(const char* name, int length)
{
    QString text;
    for (int i = 0; i < length; ++i) {
        const auto ch = static_cast<unsigned char>(name[i]);
        text += (ch >= 0x20 && ch < 0x7F) ? QChar(ch) : QChar(u'?');
    }
    return text;
}

int FileCause(QFileDevice::FileError error)
{
    switch (error) {
    case QFileDevice::NoError:
        return CFileException::none;
    case QFileDevice::ResourceError:
    case QFileDevice::ResizeError:
        return CFileException::diskFull;
    case QFileDevice::ReadError:
    case QFileDevice::WriteError:
    case QFileDevice::FatalError:
        return CFileException::hardIO;
    case QFileDevice::PermissionsError:
        return CFileException::accessDenied;
    case QFileDevice::PositionError:
        return CFileException::badSeek;
    case QFileDevice::OpenError:
        return CFileException::fileNotFound;
    default:
        return CFileException::genericException;
    }
}

template <class T>
T LoadLE(const char* p)
{
    T v;
    std::memcpy(&v, p, sizeof v);
    return qFromLittleEndian(v);
}

template <class T>
void StoreLE(char* p, T v)
{
    v = qToLittleEndian(v);
    std::memcpy(p, &v, sizeof v);
}

// Every storing archive takes a session number of its own, which it writes into the objects it
// stores (with their indices); 0 is never taken. The number of storing archives open decides
// whether an archive may trust those marks alone (see Impl::FindStored).
std::atomic<uint32_t> g_lastStoreSession{0};
std::atomic<int> g_openStoringArchives{0};

uint32_t TakeStoreSession()
{
    uint32_t session = g_lastStoreSession.fetch_add(1, std::memory_order_seq_cst) + 1;
    while (session == 0)
        session = g_lastStoreSession.fetch_add(1, std::memory_order_seq_cst) + 1;
    return session;
}

} // namespace

// The one reader and writer of CObject's store mark.
struct CObjectStoreMark
{
    static uint64_t Get(const CObject& object) { return object.m_storeMark.load(std::memory_order_acquire); }
    static void Set(const CObject& object, uint64_t mark) { object.m_storeMark.store(mark, std::memory_order_release); }
};

struct CArchive::Impl
{
    using Kind = LoadedKind;
    using Entry = LoadedEntry;

    Impl(CArchive& ar, int bufferSize, Mode mode)
        : self(ar), buffer(std::max(bufferSize, kMinBufferSize)), loaded(ar.m_loaded)
    {
        loaded.push_back(Entry{Kind::null, 0, nullptr});
        if (mode != store) {
            // Records take tens of bytes each: the index table is reserved from the size of the
            // data once rather than grown by copying (a large model's table runs to megabytes).
            const int64_t available = ar.m_device ? ar.m_device->bytesAvailable() : 0;
            loaded.reserve(static_cast<size_t>(std::clamp<int64_t>(available / kBytesPerRecordGuess, 16, 1 << 22)));
            return;
        }
        // Another archive storing meanwhile may overwrite the marks of objects both store.
        marksOnly = g_openStoringArchives.fetch_add(1, std::memory_order_seq_cst) == 0;
        storeSession = TakeStoreSession();
    }
    ~Impl()
    {
        if (storeSession != 0)
            g_openStoringArchives.fetch_sub(1, std::memory_order_seq_cst);
    }
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;

    // The archive, whose windows into the buffer are the read and write positions.
    CArchive& self;
    std::vector<char> buffer;
    bool finished = false;
    int depth = 0;

    // Loading: entry i is index i; entry 0 stands for null (the archive's own table).
    std::vector<Entry>& loaded;
    // Storing: placeholders, objects while marksOnly is false, and classes by address, each with
    // its index.
    CPointerIndexTable storedObjects;
    CPointerIndexTable storedClasses;
    // Real objects only, by ascending index, with their classes (read while the object is at hand,
    // so a search by class touches no object).
    struct StoredEntry
    {
        const CObject* object;
        const CRuntimeClass* cls;
        uint32_t index;
    };
    // In chunks that double up to a limit, so a large model's list grows without being copied.
    class CStoredList
    {
    public:
        void Add(const StoredEntry& entry)
        {
            if (m_used == m_capacity)
                AddChunk();
            m_chunk[m_used++] = entry;
        }
        // visit(first, end) for each chunk's entries in turn.
        template <class Visit>
        void ForEachChunk(Visit&& visit) const
        {
            for (size_t c = 0; c < m_chunks.size(); ++c) {
                const StoredEntry* chunk = m_chunks[c].get();
                visit(chunk, chunk + (c + 1 == m_chunks.size() ? m_used : ChunkSize(c)));
            }
        }

    private:
        static constexpr size_t kFirstChunk = 256;
        static constexpr size_t kLargestChunk = 16384;
        static size_t ChunkSize(size_t chunk) { return std::min(kFirstChunk << std::min<size_t>(chunk, 6), kLargestChunk); }
        [[gnu::noinline]] void AddChunk()
        {
            m_capacity = ChunkSize(m_chunks.size());
            m_chunks.push_back(std::make_unique_for_overwrite<StoredEntry[]>(m_capacity));
            m_chunk = m_chunks.back().get();
            m_used = 0;
        }
        std::vector<std::unique_ptr<StoredEntry[]>> m_chunks;
        StoredEntry* m_chunk = nullptr; // the last chunk, which takes the next entry
        size_t m_used = 0;
        size_t m_capacity = 0;
    };
    CStoredList storedObjectList;
    void ListStored(const CObject* object, const CRuntimeClass* cls)
    {
        storedObjectList.Add(StoredEntry{object, cls, mapCount});
    }
    uint32_t mapCount = 1;
    // Storing: this archive's session in the objects' marks; 0 when loading.
    uint32_t storeSession = 0;
    // Storing: the objects' marks alone say which objects are stored, as long as no other archive
    // stores at the same time; otherwise storedObjects holds them too.
    bool marksOnly = false;

    // Loading: short texts read before, so that a text the data repeats (the names of generated
    // parts, descriptions, the copies of a library's items) shares one string rather than a new
    // one each. An open-addressing table by a hash of the bytes, set up once an archive has read a
    // few texts (small archives never pay for it), growing up to kMaxRecentSlots; when that is
    // full it only answers what it holds. The bytes of each text it holds are kept back to back,
    // so that a text is recognised by comparing bytes rather than characters.
    struct RecentText
    {
        QString text; // null in a free slot
        size_t hash = 0;
        uint32_t offset = 0; // of its bytes in recentBytes
    };
    static constexpr qsizetype kMaxRecentLength = 255;
    static constexpr size_t kFirstRecentSlots = 256;
    static constexpr size_t kMaxRecentSlots = 4096; // powers of two
    static constexpr int kTextsBeforeRecent = 16;
    // The empty text every zero-length string reads as (empty, not null).
    const QString emptyText = QString(0, Qt::Uninitialized);
    std::vector<RecentText> recentTexts;
    std::vector<char> recentBytes;
    size_t recentCount = 0;
    int textsRead = 0;

    // size is at least 1. The first and last words (overlapping in short texts) and the words
    // between them, so a short text costs two loads rather than a loop over its bytes.
    static size_t HashText(const char* data, qsizetype size)
    {
        constexpr uint64_t kMul = 0xFF51AFD7ED558CCDull;
        uint64_t head = 0;
        uint64_t tail = 0;
        if (size >= 8) {
            std::memcpy(&head, data, sizeof head);
            std::memcpy(&tail, data + size - 8, sizeof tail);
            for (qsizetype i = 8; i < size - 8; i += 8) {
                uint64_t word;
                std::memcpy(&word, data + i, sizeof word);
                head = (head ^ word) * kMul;
            }
        } else if (size >= 4) {
            uint32_t first, last;
            std::memcpy(&first, data, sizeof first);
            std::memcpy(&last, data + size - 4, sizeof last);
            head = first;
            tail = last;
        } else {
            head = uint64_t(static_cast<uint8_t>(data[0])) | uint64_t(static_cast<uint8_t>(data[size / 2])) << 8 |
                   uint64_t(static_cast<uint8_t>(data[size - 1])) << 16;
        }
        // A full mix at the end, so the low bits, which pick the slot, depend on every byte: texts
        // that differ only in their last characters ("Block 1", "Block 2") differ in the top bits
        // of the tail word, which a multiply alone would never carry down.
        uint64_t h = ((head ^ 0x9E3779B97F4A7C15ull ^ static_cast<uint64_t>(size)) * kMul) ^ tail;
        h = (h ^ (h >> 33)) * kMul;
        h = (h ^ (h >> 33)) * 0xC4CEB9FE1A85EC53ull;
        return static_cast<size_t>(h ^ (h >> 33));
    }

    // Whether the size bytes (at least 1) at a and b are the same: texts of up to 16 bytes, nearly
    // all of them, are compared as the hash reads them, in two overlapping loads from each.
    static bool SameBytes(const char* a, const char* b, qsizetype size)
    {
        const auto sameWords = [a, b, size](auto word) {
            decltype(word) a0, a1, b0, b1;
            const qsizetype last = size - static_cast<qsizetype>(sizeof word);
            std::memcpy(&a0, a, sizeof word);
            std::memcpy(&b0, b, sizeof word);
            std::memcpy(&a1, a + last, sizeof word);
            std::memcpy(&b1, b + last, sizeof word);
            return ((a0 ^ b0) | (a1 ^ b1)) == 0;
        };
        if (size > 16)
            return std::memcmp(a, b, static_cast<size_t>(size)) == 0;
        if (size >= 8)
            return sameWords(uint64_t{});
        if (size >= 4)
            return sameWords(uint32_t{});
        return a[0] == b[0] && a[size / 2] == b[size / 2] && a[size - 1] == b[size - 1];
    }

    void GrowRecentTexts()
    {
        std::vector<RecentText> old = std::exchange(
            recentTexts, std::vector<RecentText>(recentTexts.empty() ? kFirstRecentSlots : recentTexts.size() * 2));
        const size_t mask = recentTexts.size() - 1;
        for (RecentText& entry : old) {
            if (entry.text.isNull())
                continue;
            size_t i = entry.hash & mask;
            while (!recentTexts[i].text.isNull())
                i = (i + 1) & mask;
            recentTexts[i] = std::move(entry);
        }
    }

    // The CP1252 text of size bytes (1 to kMaxRecentLength): the string read before when the same
    // bytes were, else a new one, remembered while there is room. Only the lookup of a text held
    // is inline; the rest is rare.
    [[gnu::always_inline]] QString DecodeShortText(const char* data, qsizetype size)
    {
        if (recentTexts.empty())
            return DecodeEarlyText(data, size);
        const size_t hash = HashText(data, size);
        const size_t mask = recentTexts.size() - 1;
        size_t i = hash & mask;
        // One byte is one character, so a text of another length holds other bytes.
        for (; !recentTexts[i].text.isNull(); i = (i + 1) & mask) {
            const RecentText& entry = recentTexts[i];
            if (entry.hash == hash && entry.text.size() == size &&
                SameBytes(recentBytes.data() + entry.offset, data, size))
                return entry.text;
        }
        return DecodeNewText(data, size, hash, i);
    }
    // Before the table is set up: decoded alone, until enough texts were read to set it up.
    [[gnu::noinline]] QString DecodeEarlyText(const char* data, qsizetype size)
    {
        if (++textsRead < kTextsBeforeRecent)
            return fx::DecodeCp1252(data, size);
        GrowRecentTexts();
        return DecodeShortText(data, size);
    }
    // A text the table does not hold, whose free slot is `slot`: remembered while there is room.
    [[gnu::noinline]] QString DecodeNewText(const char* data, qsizetype size, size_t hash, size_t slot)
    {
        QString text = fx::DecodeCp1252(data, size);
        if (2 * (recentCount + 1) > recentTexts.size()) {
            if (recentTexts.size() >= kMaxRecentSlots)
                return text;
            GrowRecentTexts();
            const size_t grownMask = recentTexts.size() - 1;
            for (slot = hash & grownMask; !recentTexts[slot].text.isNull(); slot = (slot + 1) & grownMask) {
            }
        }
        recentTexts[slot] = RecentText{text, hash, static_cast<uint32_t>(recentBytes.size())};
        recentBytes.insert(recentBytes.end(), data, data + size);
        ++recentCount;
        return text;
    }

    static uint64_t Mark(uint32_t session, uint32_t index) { return (uint64_t(session) << 32) | index; }

    // Storing: the index this archive gave the object; 0 when it has not stored it.
    uint32_t FindStored(const CObject* object)
    {
        const uint64_t mark = CObjectStoreMark::Get(*object);
        if (uint32_t(mark >> 32) == storeSession)
            return uint32_t(mark);
        // Not our mark: the object is new to us, unless an archive opened after ours overwrote it
        // (it takes its session before it writes a mark, so seeing its mark means seeing that).
        if (marksOnly && g_lastStoreSession.load(std::memory_order_acquire) != storeSession)
            KeepObjectsInTable();
        return marksOnly ? 0 : storedObjects.Find(object);
    }

    void KeepObjectsInTable()
    {
        marksOnly = false;
        storedObjectList.ForEachChunk([this](const StoredEntry* entry, const StoredEntry* end) {
            for (; entry != end; ++entry)
                if (entry->object)
                    storedObjects.Set(entry->object, entry->index);
        });
    }

    // Storing: the next index goes to an object or placeholder; a null one takes an index too
    // but is never looked up (null is written as its own tag).
    void MapStored(const CObject* object)
    {
        if (object) {
            CObjectStoreMark::Set(*object, Mark(storeSession, mapCount));
            if (!marksOnly)
                storedObjects.Set(object, mapCount);
        }
        ++mapCount;
    }
    void MapStored(const void* placeholder)
    {
        if (placeholder)
            storedObjects.Set(placeholder, mapCount);
        ++mapCount;
    }

    // operator>> of a text that is not a short one held whole in the buffer.
    [[gnu::noinline]] void ReadTextOutsideBuffer(CArchive& ar, QString& text);

    // The checks of every value: inline while the archive is open in the right mode, out of line
    // to throw.
    void CheckStoring(const CArchive& ar) const
    {
        if (finished || !ar.IsStoring())
            ar.CheckStoring();
    }
    void CheckLoading(const CArchive& ar) const
    {
        if (finished || !ar.IsLoading())
            ar.CheckLoading();
    }

    char* Base() { return buffer.data(); }
    int64_t Capacity() const { return static_cast<int64_t>(buffer.size()); }
    // Loading: the bytes read ahead and not yet taken. Storing: the bytes waiting to be written.
    int64_t Unread() const { return self.m_readEnd - self.m_readNext; }
    int64_t Pending() const { return self.m_writeNext - buffer.data(); }
    // The windows' positions when the archive opens, and once it is finished (empty).
    void OpenWindows(Mode mode)
    {
        if (mode == store) {
            self.m_writeNext = Base();
            self.m_writeEnd = Base() + Capacity();
        } else {
            self.m_readNext = self.m_readEnd = Base();
        }
    }
    void Finish()
    {
        finished = true;
        self.m_readNext = self.m_readEnd = nullptr;
        self.m_writeNext = self.m_writeEnd = nullptr;
    }

    [[noreturn]] static void ThrowDeviceError(const CArchive& ar)
    {
        const auto* file = qobject_cast<const QFileDevice*>(ar.m_device);
        int cause = file ? FileCause(file->error()) : CFileException::genericException;
        if (cause == CFileException::none)
            cause = CFileException::genericException;
        throw CFileException(cause, 0, ar.m_fileName);
    }

    // Reads what the device gives into the free part of the buffer; answers the bytes unread.
    int64_t Refill(const CArchive& ar)
    {
        char* base = Base();
        int64_t end = Unread();
        if (self.m_readNext != base) {
            std::memmove(base, self.m_readNext, static_cast<size_t>(end));
            self.m_readNext = base;
            self.m_readEnd = base + end;
        }
        while (end < Capacity()) {
            const qint64 got = ar.m_device->read(base + end, Capacity() - end);
            if (got < 0)
                ThrowDeviceError(ar);
            if (got == 0)
                break;
            end += got;
            self.m_readEnd = base + end;
        }
        return end;
    }

    void WriteOut(const CArchive& ar, const char* data, int64_t size)
    {
        while (size > 0) {
            const qint64 written = ar.m_device->write(data, size);
            if (written <= 0)
                ThrowDeviceError(ar);
            data += written;
            size -= written;
        }
        const auto* file = qobject_cast<const QFileDevice*>(ar.m_device);
        if (file && file->error() != QFileDevice::NoError)
            ThrowDeviceError(ar);
    }

    // Out of line, so that the values written in between stay a few instructions each.
    [[gnu::noinline]] void WriteBuffer(const CArchive& ar)
    {
        WriteOut(ar, buffer.data(), Pending());
        if (Capacity() < kMaxGrownStoreBuffer)
            buffer.resize(static_cast<size_t>(std::min(2 * Capacity(), kMaxGrownStoreBuffer)));
        OpenWindows(store);
    }

    void CheckMapCount(const CArchive& ar) const
    {
        const size_t count = ar.IsLoading() ? loaded.size() : mapCount;
        if (count >= kMaxMapCount)
            ar.ThrowArchive(CArchiveException::bufferFull);
    }

    // Objects registered from `first` on were made inside an object that failed; they are gone.
    void Bury(size_t first)
    {
        for (size_t i = first; i < loaded.size(); ++i)
            if (loaded[i].kind == Kind::object || loaded[i].kind == Kind::reading || loaded[i].kind == Kind::placeholder)
                loaded[i] = Entry{Kind::tombstone, 0, nullptr};
    }

    void WriteIndexTag(CArchive& ar, uint32_t index, bool isClass)
    {
        if (index < kBigObjectTag) {
            ar << static_cast<uint16_t>(isClass ? (kClassTag | index) : index);
        } else {
            ar << kBigObjectTag << (isClass ? (kBigClassTag | index) : index);
        }
    }

    // A class tag, or (when obTag is given) an object or null tag whose index goes to *obTag.
    const CRuntimeClass* ReadTag(CArchive& ar, const CRuntimeClass* requested, uint32_t* schema,
                                 uint32_t* obTag);

    // ReadObjectRecord of an object or null tag: the object read or mapped under the index.
    [[gnu::noinline]] CObject* ObjectReadBefore(CArchive& ar, uint32_t tag, const CRuntimeClass* requested) const;
    [[noreturn, gnu::cold, gnu::noinline]] static void ThrowBadClass(const CArchive& ar, const char* className);
    [[noreturn, gnu::cold, gnu::noinline]] static void ThrowTableFull(const CArchive& ar);
    [[noreturn, gnu::cold, gnu::noinline]] static void ThrowTooDeep(const CArchive& ar);

    // Counts object nesting on both sides: what could be written must also read back.
    struct DepthGuard
    {
        explicit DepthGuard(CArchive& ar) : impl(*ar.m_impl)
        {
            if (impl.depth >= kMaxObjectDepth)
                ThrowTooDeep(ar);
            ++impl.depth;
        }
        ~DepthGuard() { --impl.depth; }
        DepthGuard(const DepthGuard&) = delete;
        DepthGuard& operator=(const DepthGuard&) = delete;
        Impl& impl;
    };
};

CArchive::CArchive(QIODevice* device, Mode mode, int bufferSize, QString fileName)
    : m_device(device), m_mode(mode), m_fileName(std::move(fileName)),
      m_impl(std::make_unique<Impl>(*this, bufferSize, mode))
{
    m_impl->OpenWindows(mode);
}

CArchive::~CArchive() = default;

void CArchive::ThrowArchive(int cause, const QString& detail) const
{
    throw CArchiveException(cause, m_fileName, detail);
}

void CArchive::CheckLoading() const
{
    if (!IsLoading())
        ThrowArchive(CArchiveException::writeOnly);
    if (m_impl->finished)
        ThrowArchive(CArchiveException::genericException, QStringLiteral("the archive was already closed"));
}

void CArchive::CheckStoring() const
{
    if (!IsStoring())
        ThrowArchive(CArchiveException::readOnly);
    if (m_impl->finished)
        ThrowArchive(CArchiveException::genericException, QStringLiteral("the archive was already closed"));
}

void CArchive::FillBuffer(int64_t wanted)
{
    if (m_impl->Refill(*this) < wanted)
        ThrowArchive(CArchiveException::endOfFile);
}

template <class T>
T CArchive::GetChecked()
{
    m_impl->CheckLoading(*this);
    if (m_impl->Unread() < static_cast<int64_t>(sizeof(T)))
        FillBuffer(sizeof(T));
    const T v = LoadLE<T>(m_readNext);
    m_readNext += sizeof(T);
    return v;
}

template <class T>
void CArchive::PutChecked(T v)
{
    m_impl->CheckStoring(*this);
    if (m_writeEnd - m_writeNext < static_cast<std::ptrdiff_t>(sizeof(T)))
        m_impl->WriteBuffer(*this);
    StoreLE<T>(m_writeNext, v);
    m_writeNext += sizeof(T);
}

template uint8_t CArchive::GetChecked<uint8_t>();
template uint16_t CArchive::GetChecked<uint16_t>();
template uint32_t CArchive::GetChecked<uint32_t>();
template uint64_t CArchive::GetChecked<uint64_t>();
template void CArchive::PutChecked<uint8_t>(uint8_t);
template void CArchive::PutChecked<uint16_t>(uint16_t);
template void CArchive::PutChecked<uint32_t>(uint32_t);
template void CArchive::PutChecked<uint64_t>(uint64_t);

// ---- Flush, close ---------------------------------------------------------------------------

void CArchive::Flush()
{
    Impl& d = *m_impl;
    if (d.finished)
        return;
    if (IsLoading()) {
        const int64_t unread = d.Unread();
        m_readNext = m_readEnd = d.Base();
        if (unread > 0 && !m_device->seek(m_device->pos() - unread))
            throw CFileException(CFileException::badSeek, 0, m_fileName);
        return;
    }
    const int64_t pending = d.Pending();
    m_writeNext = d.Base();
    d.WriteOut(*this, d.buffer.data(), pending);
    if (auto* file = qobject_cast<QFileDevice*>(m_device)) {
        if (!file->flush() || file->error() != QFileDevice::NoError)
            Impl::ThrowDeviceError(*this);
    }
}

void CArchive::Close()
{
    if (m_impl->finished)
        return;
    try {
        Flush();
    } catch (...) {
        Abort();
        throw;
    }
    m_impl->Finish();
}

void CArchive::Abort()
{
    m_impl->Finish();
}

// ---- Raw bytes ------------------------------------------------------------------------------

void CArchive::Write(const void* data, int64_t size)
{
    Impl& d = *m_impl;
    d.CheckStoring(*this);
    auto src = static_cast<const char*>(data);
    if (size <= 0)
        return;
    const int64_t room = m_writeEnd - m_writeNext;
    if (size <= room) {
        std::memcpy(m_writeNext, src, static_cast<size_t>(size));
        m_writeNext += size;
        return;
    }
    std::memcpy(m_writeNext, src, static_cast<size_t>(room));
    m_writeNext += room;
    src += room;
    size -= room;
    d.WriteBuffer(*this);
    if (size >= d.Capacity()) {
        d.WriteOut(*this, src, size);
        return;
    }
    std::memcpy(d.Base(), src, static_cast<size_t>(size));
    m_writeNext = d.Base() + size;
}

int64_t CArchive::Read(void* data, int64_t size)
{
    m_impl->CheckLoading(*this);
    Impl& d = *m_impl;
    auto dst = static_cast<char*>(data);
    int64_t done = 0;
    while (done < size) {
        if (d.Unread() == 0) {
            const int64_t rest = size - done;
            if (rest >= d.Capacity()) {
                // Large blocks go straight from the device.
                const qint64 got = m_device->read(dst + done, rest);
                if (got < 0)
                    Impl::ThrowDeviceError(*this);
                if (got == 0)
                    break;
                done += got;
                continue;
            }
            if (d.Refill(*this) == 0)
                break;
        }
        const int64_t take = std::min(d.Unread(), size - done);
        std::memcpy(dst + done, m_readNext, static_cast<size_t>(take));
        m_readNext += take;
        done += take;
    }
    return done;
}

void CArchive::ReadExactBytes(void* data, int64_t size)
{
    const int64_t got = Read(data, size);
    if (got != size)
        ThrowArchive(CArchiveException::genericException,
                     QStringLiteral("%1 bytes were expected where only %2 remain").arg(size).arg(got));
}

int64_t CArchive::BytesLeft() const
{
    if (!IsLoading() || m_impl->finished)
        return 0;
    return m_impl->Unread() + m_device->bytesAvailable();
}

void CArchive::CheckCountAgainstData(int64_t count, int64_t minBytesPerElement) const
{
    if (count < 0)
        ThrowArchive(CArchiveException::genericException, QStringLiteral("a count of %1 is negative").arg(count));
    if (minBytesPerElement <= 0)
        return;
    if (count > BytesLeft() / minBytesPerElement)
        ThrowArchive(CArchiveException::endOfFile,
                     QStringLiteral("a count of %1 runs past the end of the data").arg(count));
}

int64_t CArchive::GetPosition() const
{
    const int64_t pos = m_device->pos();
    if (m_impl->finished)
        return pos;
    return IsLoading() ? pos - m_impl->Unread() : pos + m_impl->Pending();
}

// ---- Strings --------------------------------------------------------------------------------

void fx::WriteStringLength(CArchive& ar, uint64_t length, bool utf16)
{
    if (utf16)
        ar << uint8_t{0xFF} << uint16_t{0xFFFE};
    if (length < 0xFF) {
        ar << static_cast<uint8_t>(length);
        return;
    }
    ar << uint8_t{0xFF};
    if (length < 0xFFFE) {
        ar << static_cast<uint16_t>(length);
        return;
    }
    ar << uint16_t{0xFFFF};
    if (length < 0xFFFFFFFFu) {
        ar << static_cast<uint32_t>(length);
        return;
    }
    ar << uint32_t{0xFFFFFFFFu} << length;
}

uint64_t fx::ReadStringLength(CArchive& ar, bool* utf16)
{
    *utf16 = false;
    uint8_t b = 0;
    ar >> b;
    if (b < 0xFF)
        return b;
    uint16_t w = 0;
    ar >> w;
    if (w == 0xFFFE) {
        // The UTF-16 mark: the length prefix starts again.
        *utf16 = true;
        ar >> b;
        if (b < 0xFF)
            return b;
        ar >> w;
    }
    if (w < 0xFFFF)
        return w;
    uint32_t dw = 0;
    ar >> dw;
    if (dw < 0xFFFFFFFFu)
        return dw;
    uint64_t qw = 0;
    ar >> qw;
    return qw;
}

CArchive& CArchive::operator<<(const QString& text)
{
    // A short CP1252 text is encoded where it goes, behind its one-byte length: the window has
    // room only while the archive is storing and open.
    const qsizetype n = text.size();
    if (n < 0xFF && m_writeEnd - m_writeNext > n) {
        if (fx::EncodeCp1252(text, m_writeNext + 1)) {
            m_writeNext[0] = static_cast<char>(n);
            m_writeNext += n + 1;
            return *this;
        }
    }
    m_impl->CheckStoring(*this);
    // Names and notes are short: encoded on the stack, without an allocation for each.
    char room[256];
    QByteArray large;
    char* bytes = room;
    if (text.size() > static_cast<qsizetype>(sizeof room)) {
        large.resize(text.size());
        bytes = large.data();
    }
    if (fx::EncodeCp1252(text, bytes)) {
        fx::WriteStringLength(*this, static_cast<uint64_t>(text.size()), false);
        Write(bytes, text.size());
        return *this;
    }
    fx::WriteStringLength(*this, static_cast<uint64_t>(text.size()), true);
    if constexpr (QSysInfo::ByteOrder == QSysInfo::LittleEndian) {
        Write(text.constData(), text.size() * 2);
    } else {
        for (const QChar ch : text)
            *this << static_cast<uint16_t>(ch.unicode());
    }
    return *this;
}

CArchive& CArchive::operator>>(QString& text)
{
    // Most texts are short CP1252 ones behind a one-byte length, which the buffer holds whole:
    // decoded where they lie. The window holds bytes only while the archive is loading and open.
    if (m_readEnd - m_readNext >= 1) {
        const auto n = static_cast<uint8_t>(*m_readNext);
        if (n < 0xFF && n < m_readEnd - m_readNext) {
            const char* bytes = m_readNext + 1;
            m_readNext = bytes + n;
            // The empty text has no data to share: copied inline rather than by assignment.
            text = n > 0 ? m_impl->DecodeShortText(bytes, n) : QString(m_impl->emptyText);
            return *this;
        }
    }
    m_impl->ReadTextOutsideBuffer(*this, text);
    return *this;
}

void CArchive::Impl::ReadTextOutsideBuffer(CArchive& ar, QString& text)
{
    CheckLoading(ar);
    bool utf16 = false;
    const uint64_t length = fx::ReadStringLength(ar, &utf16);
    if (!utf16 && length <= static_cast<uint64_t>(Unread())) {
        // Decoded where it lies in the buffer, which holds it whole (so no count check is needed).
        const auto n = static_cast<qsizetype>(length);
        text = n > 0 && n <= kMaxRecentLength ? DecodeShortText(ar.m_readNext, n) : fx::DecodeCp1252(ar.m_readNext, n);
        ar.m_readNext += n;
        return;
    }
    const int charSize = utf16 ? 2 : 1;
    // Checked against the bytes left before anything is allocated for it.
    if (length > static_cast<uint64_t>(std::numeric_limits<int64_t>::max() / charSize))
        ar.ThrowArchive(CArchiveException::endOfFile,
                        QStringLiteral("a text length of %1 runs past the end of the data").arg(length));
    ar.CheckCount(static_cast<int64_t>(length), charSize);
    const auto n = static_cast<qsizetype>(length);
    if (!utf16) {
        QByteArray bytes(n, Qt::Uninitialized);
        if (ar.Read(bytes.data(), n) != n)
            ar.ThrowArchive(CArchiveException::endOfFile);
        text = fx::DecodeCp1252(bytes);
        return;
    }
    QString result(n, Qt::Uninitialized);
    if (ar.Read(result.data(), n * 2) != n * 2)
        ar.ThrowArchive(CArchiveException::endOfFile);
    if constexpr (QSysInfo::ByteOrder != QSysInfo::LittleEndian) {
        for (QChar& ch : result)
            ch = QChar(qFromLittleEndian(ch.unicode()));
    }
    text = std::move(result);
}

// ---- Collection count -----------------------------------------------------------------------

void CArchive::WriteCount(uint64_t count)
{
    if (count < 0xFFFF) {
        *this << static_cast<uint16_t>(count);
        return;
    }
    *this << uint16_t{0xFFFF};
    if (count < 0xFFFFFFFFu) {
        *this << static_cast<uint32_t>(count);
        return;
    }
    *this << uint32_t{0xFFFFFFFFu} << count;
}

uint64_t CArchive::ReadCount()
{
    uint16_t w = 0;
    *this >> w;
    if (w != 0xFFFF)
        return w;
    uint32_t dw = 0;
    *this >> dw;
    if (dw != 0xFFFFFFFFu)
        return dw;
    uint64_t qw = 0;
    *this >> qw;
    return qw;
}

// ---- Objects and classes --------------------------------------------------------------------

void CArchive::WriteClassRecord(const CRuntimeClass* cls)
{
    Impl& d = *m_impl;
    d.CheckStoring(*this);
    if (!cls || !cls->IsSerializable())
        ThrowArchive(CArchiveException::genericException,
                     QStringLiteral("the class %1 cannot be stored")
                         .arg(QLatin1StringView(cls ? cls->m_lpszClassName : "(none)")));
    uint32_t index = d.storedClasses.Find(cls);
    if (index) {
        d.WriteIndexTag(*this, index, true);
    } else {
        const size_t length = std::strlen(cls->m_lpszClassName);
        if (length == 0 || length > kMaxClassNameLength)
            ThrowArchive(CArchiveException::genericException,
                         QStringLiteral("the class name %1 is longer than %2 characters")
                             .arg(QLatin1StringView(cls->m_lpszClassName))
                             .arg(kMaxClassNameLength));
        d.CheckMapCount(*this);
        *this << kNewClassTag << cls->GetSchema() << static_cast<uint16_t>(length);
        Write(cls->m_lpszClassName, static_cast<int64_t>(length));
        index = d.mapCount++;
        d.storedClasses.Set(cls, index);
    }
    // Only the short reference form is answered inline.
    if (index < kBigObjectTag)
        m_recentClassTags[ClassSlot(cls)] = TClassTag{cls, static_cast<uint16_t>(kClassTag | index)};
}

void CArchive::WriteObjectRecord(const CObject* object)
{
    Impl& d = *m_impl;
    d.CheckStoring(*this);
    if (const uint32_t index = d.FindStored(object)) {
        d.WriteIndexTag(*this, index, false);
        return;
    }
    Impl::DepthGuard depth(*this);
    const CRuntimeClass* cls = object->GetRuntimeClass();
    WriteClass(cls);
    d.CheckMapCount(*this);
    d.ListStored(object, cls);
    d.MapStored(object);
    const_cast<CObject*>(object)->Serialize(*this);
}

const CRuntimeClass* CArchive::Impl::ReadTag(CArchive& ar, const CRuntimeClass* requested, uint32_t* schema,
                                             uint32_t* obTag)
{
    uint16_t word = 0;
    ar >> word;
    uint32_t tag = (static_cast<uint32_t>(word & kClassTag) << 16) | (word & ~kClassTag & 0xFFFFu);
    if (word == kBigObjectTag)
        ar >> tag;

    if (!(tag & kBigClassTag)) {
        if (!obTag)
            ar.ThrowArchive(CArchiveException::badIndex,
                            tag == 0 ? QStringLiteral("a null reference stands where a class was expected")
                                     : QStringLiteral("a reference to object %1 stands where a class was expected")
                                           .arg(tag));
        *obTag = tag;
        return nullptr;
    }

    const CRuntimeClass* cls = nullptr;
    uint16_t stored = 0;
    if (word == kNewClassTag) {
        uint16_t length = 0;
        ar >> stored >> length;
        if (length == 0 || length > kMaxClassNameLength)
            ar.ThrowArchive(CArchiveException::genericException,
                            QStringLiteral("a class name of %1 characters is not possible").arg(length));
        char name[kMaxClassNameLength + 1];
        if (ar.Read(name, length) != length)
            ar.ThrowArchive(CArchiveException::endOfFile);
        cls = CRuntimeClass::FromName(std::string_view(name, length));
        if (!cls || !cls->IsSerializable())
            ar.ThrowArchive(CArchiveException::badClass, PrintableName(name, length));
        // A class that can't read other schemas refuses them at the tag, before any of its fields.
        if (!cls->IsVersionable() && stored != cls->GetSchema())
            ar.ThrowArchive(CArchiveException::badSchema, QLatin1StringView(cls->m_lpszClassName));
        CheckMapCount(ar);
        loaded.push_back(Entry{Kind::cls, stored, cls});
    } else {
        const uint32_t index = tag & ~kBigClassTag;
        if (index == 0 || index >= loaded.size() || loaded[index].kind != Kind::cls)
            ar.ThrowArchive(CArchiveException::badIndex,
                            QStringLiteral("class reference %1 names no class read before").arg(index));
        cls = static_cast<const CRuntimeClass*>(loaded[index].ptr);
        stored = loaded[index].schema;
    }
    if (requested && !cls->IsDerivedFrom(requested))
        ar.ThrowArchive(CArchiveException::badClass, QLatin1StringView(cls->m_lpszClassName));
    if (schema)
        *schema = stored;
    return cls;
}

const CRuntimeClass* CArchive::ReadClass(const CRuntimeClass* requested, uint32_t* schema)
{
    m_impl->CheckLoading(*this);
    return m_impl->ReadTag(*this, requested, schema, nullptr);
}

void CArchive::ReadClassExactly(const CRuntimeClass* cls, uint32_t* schema)
{
    m_impl->CheckLoading(*this);
    const CRuntimeClass* found = m_impl->ReadTag(*this, nullptr, schema, nullptr);
    if (found != cls)
        ThrowArchive(CArchiveException::badClass, QLatin1StringView(found->m_lpszClassName));
}

CObject* CArchive::ReadObjectRecord(const CRuntimeClass* requested, bool held)
{
    Impl& d = *m_impl;
    uint32_t schema = 0;
    const CRuntimeClass* cls = nullptr;
    // An object of a class read before: its class reference resolved here (the window holds bytes
    // only while the archive is loading and open). Anything else, a class that does not fit the
    // request included, goes through the checks and the full tag reader, which says why.
    if (const LoadedEntry* entry = PeekClassReference();
        entry && (!requested || static_cast<const CRuntimeClass*>(entry->ptr)->IsDerivedFrom(requested))) {
        cls = static_cast<const CRuntimeClass*>(entry->ptr);
        schema = entry->schema;
        m_readNext += 2;
    } else {
        uint32_t tag = 0;
        d.CheckLoading(*this);
        cls = d.ReadTag(*this, requested, &schema, &tag);
        if (!cls) {
            // Only an object met before can still be being read: a new one is complete on return.
            CObject* before = d.ObjectReadBefore(*this, tag, requested);
            if (held && before && d.loaded[tag].kind == Impl::Kind::reading)
                ThrowHeldWhileRead();
            return before;
        }
    }

    // The failures are out of line, so that the path of every object stays short.
    if (!cls->m_pfnCreateObject)
        Impl::ThrowBadClass(*this, cls->m_lpszClassName);
    Impl::DepthGuard depth(*this);
    std::unique_ptr<CObject> object(cls->CreateForLoading());
    if (!object)
        AfxThrowMemoryException();
    // Registered before its fields, so references back to it from inside resolve (the map count
    // of a loading archive is its table's size).
    const size_t index = d.loaded.size();
    if (index >= kMaxMapCount)
        Impl::ThrowTableFull(*this);
    d.loaded.push_back(Impl::Entry{Impl::Kind::reading, 0, object.get()});
    try {
        SchemaScope scope(*this, schema);
        object->Serialize(*this);
    } catch (...) {
        d.Bury(index);
        throw;
    }
    d.loaded[index].kind = Impl::Kind::object;
    return object.release();
}

CObject* CArchive::Impl::ObjectReadBefore(CArchive& ar, uint32_t tag, const CRuntimeClass* requested) const
{
    if (tag >= loaded.size())
        ar.ThrowArchive(CArchiveException::badIndex, QStringLiteral("object reference %1 lies past the %2 entries read")
                                                         .arg(tag)
                                                         .arg(loaded.size() - 1));
    const Entry& entry = loaded[tag];
    if (entry.kind == Kind::null)
        return nullptr;
    if (entry.kind != Kind::object && entry.kind != Kind::reading)
        ar.ThrowArchive(CArchiveException::badIndex, QStringLiteral("object reference %1 names no object").arg(tag));
    auto* object = const_cast<CObject*>(static_cast<const CObject*>(entry.ptr));
    if (object && requested && !object->IsKindOf(requested))
        ThrowBadClass(ar, object->GetRuntimeClass()->m_lpszClassName);
    return object;
}

void CArchive::Impl::ThrowBadClass(const CArchive& ar, const char* className)
{
    ar.ThrowArchive(CArchiveException::badClass, QLatin1StringView(className));
}

void CArchive::Impl::ThrowTableFull(const CArchive& ar)
{
    ar.ThrowArchive(CArchiveException::bufferFull);
}

void CArchive::Impl::ThrowTooDeep(const CArchive& ar)
{
    ar.ThrowArchive(CArchiveException::genericException,
                    QStringLiteral("objects are nested more than %1 levels deep").arg(kMaxObjectDepth));
}

void CArchive::MapObject(const CObject* object)
{
    Impl& d = *m_impl;
    if (d.finished)
        ThrowArchive(CArchiveException::genericException, QStringLiteral("the archive was already closed"));
    d.CheckMapCount(*this);
    if (IsStoring()) {
        d.ListStored(object, object ? object->GetRuntimeClass() : nullptr);
        d.MapStored(object);
    } else {
        d.loaded.push_back(Impl::Entry{Impl::Kind::object, 0, object});
    }
}

void CArchive::MapObject(const void* placeholder)
{
    Impl& d = *m_impl;
    if (d.finished)
        ThrowArchive(CArchiveException::genericException, QStringLiteral("the archive was already closed"));
    d.CheckMapCount(*this);
    if (IsStoring())
        d.MapStored(placeholder);
    else
        d.loaded.push_back(Impl::Entry{Impl::Kind::placeholder, 0, placeholder});
}

std::vector<CArchive::TObjectEntry> CArchive::GetStoredObjectsOf(const CRuntimeClass* cls) const
{
    std::vector<TObjectEntry> found;
    if (!IsStoring())
        return found;
    // Whether each class derives from cls, asked once per class (objects of a few classes
    // alternate): a slot by the class record's address, as for the recent class tags.
    struct TAnswer
    {
        const CRuntimeClass* cls = nullptr;
        bool matches = false;
    };
    TAnswer answers[size_t{1} << kClassSlotBits];
    m_impl->storedObjectList.ForEachChunk([&](const Impl::StoredEntry* entry, const Impl::StoredEntry* end) {
        for (; entry != end; ++entry) {
            if (!entry->object)
                continue;
            TAnswer& answer = answers[ClassSlot(entry->cls)];
            if (answer.cls != entry->cls)
                answer = TAnswer{entry->cls, entry->cls->IsDerivedFrom(cls)};
            if (answer.matches)
                found.push_back(TObjectEntry{entry->object, entry->index});
        }
    });
    return found;
}

void CArchive::ThrowHeldWhileRead() const
{
    ThrowArchive(CArchiveException::genericException,
                 QStringLiteral("an object refers to an object that holds it, or to itself"));
}

CObject* CArchive::GetLoadedObject(uint32_t index) const
{
    if (!IsLoading() || index >= m_impl->loaded.size())
        return nullptr;
    const Impl::Entry& entry = m_impl->loaded[index];
    if (entry.kind != Impl::Kind::object && entry.kind != Impl::Kind::reading)
        return nullptr;
    return const_cast<CObject*>(static_cast<const CObject*>(entry.ptr));
}

int64_t CArchive::Peek(void* data, int64_t size)
{
    m_impl->CheckLoading(*this);
    Impl& d = *m_impl;
    size = std::clamp<int64_t>(size, 0, kMinBufferSize);
    if (d.Unread() < size)
        d.Refill(*this);
    const int64_t take = std::min(d.Unread(), size);
    std::memcpy(data, m_readNext, static_cast<size_t>(take));
    return take;
}
