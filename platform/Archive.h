// Load and store archives, byte-compatible with the files of the original program: little-endian
// fixed-width values, counted strings, and objects and classes in one shared index space.
#pragma once

#include "platform/RuntimeClass.h"

#include <QtCore/QString>

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

class QIODevice;

namespace fx {
template <class T>
inline constexpr bool kArchiveInteger =
    std::is_same_v<T, int8_t> || std::is_same_v<T, uint8_t> || std::is_same_v<T, int16_t> ||
    std::is_same_v<T, uint16_t> || std::is_same_v<T, int32_t> || std::is_same_v<T, uint32_t> ||
    std::is_same_v<T, int64_t> || std::is_same_v<T, uint64_t>;
template <class T>
inline constexpr bool kArchiveValue = kArchiveInteger<T> || std::is_same_v<T, float> || std::is_same_v<T, double>;
} // namespace fx

class CArchive
{
public:
    enum Mode { store = 0, load = 1 };

    // The schema reported while no object or base part is being read.
    static constexpr uint32_t kUnknownSchema = 0xFFFFFFFFu;
    // Readers reserve at most this many elements ahead; arrays grow as the elements arrive.
    static constexpr int kReserveCap = 4096;
    // Objects nested deeper than this give the generic cause, so a hostile file can't overflow the
    // stack; storing refuses the same depth, so nothing is written that could not be read back.
    static constexpr int kMaxObjectDepth = 256;

    // Over a device that the caller opened and keeps (a file, a QSaveFile, a QBuffer).
    // fileName only names the source in exception messages. A store's buffer starts at bufferSize
    // and doubles each time it fills, up to 64 KB.
    CArchive(QIODevice* device, Mode mode, int bufferSize = 4096, QString fileName = {});
    ~CArchive(); // an archive not closed is aborted: buffered bytes are dropped
    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;

    bool IsLoading() const { return m_mode == load; }
    bool IsStoring() const { return m_mode == store; }
    const QString& GetFileName() const { return m_fileName; }
    QIODevice* GetDevice() const { return m_device; }

    // Storing: writes what is buffered and checks the device, so a full disk throws CFileException.
    // Loading: moves the device back over the bytes buffered but not read.
    void Flush();
    void Close(); // Flush, then the archive is finished
    void Abort(); // finished without writing what is buffered

    // The document, or library, that classes reading themselves take from the archive.
    CObject* m_pDocument = nullptr;

    // ---- Schemas ----------------------------------------------------------------------------
    // The stored schema of the object or base part being read (kUnknownSchema outside one).
    uint32_t GetObjectSchema() const { return m_objectSchema; }
    void SetObjectSchema(uint32_t schema) { m_objectSchema = schema; }

    // Sets the current object schema for a scope and restores the previous one, also on throw.
    class SchemaScope
    {
    public:
        SchemaScope(CArchive& ar, uint32_t schema) : m_ar(ar), m_saved(ar.m_objectSchema)
        {
            ar.m_objectSchema = schema;
        }
        ~SchemaScope() { m_ar.m_objectSchema = m_saved; }
        SchemaScope(const SchemaScope&) = delete;
        SchemaScope& operator=(const SchemaScope&) = delete;

    private:
        CArchive& m_ar;
        uint32_t m_saved;
    };

    // A base class's part behind its class tag. The tag must name exactly `base` (else bad class);
    // readBase runs with the schema stored for that class as the current object schema.
    template <class ReadBase>
    void ReadBasePart(const CRuntimeClass* base, ReadBase&& readBase)
    {
        uint32_t schema = 0;
        if (!TakeClassReference(base, &schema))
            ReadClassExactly(base, &schema);
        SchemaScope scope(*this, schema);
        std::forward<ReadBase>(readBase)();
    }
    template <class WriteBase>
    void WriteBasePart(const CRuntimeClass* base, WriteBase&& writeBase)
    {
        WriteClass(base);
        std::forward<WriteBase>(writeBase)();
    }
    // A base part written without a tag (older schemas, families that are never tagged): read
    // with the current object schema 0.
    template <class ReadBase>
    void ReadUntaggedBasePart(ReadBase&& readBase)
    {
        SchemaScope scope(*this, 0);
        std::forward<ReadBase>(readBase)();
    }

    // ---- Raw bytes --------------------------------------------------------------------------
    void Write(const void* data, int64_t size);
    // Reads up to size bytes; answers how many arrived (fewer only at the end of the data).
    int64_t Read(void* data, int64_t size);
    // Exactly size bytes, or the generic cause.
    void ReadExactBytes(void* data, int64_t size);
    // Copies the next size bytes as stored (little-endian) and takes them when the buffer already
    // holds them; otherwise takes nothing and answers false, so the caller reads them the ordinary
    // way (which refills, checks the archive, or ends the data where it ends). For records of
    // several values read in one copy.
    bool TakeBuffered(void* data, size_t size)
    {
        if (m_readEnd - m_readNext < static_cast<std::ptrdiff_t>(size))
            return false;
        std::memcpy(data, m_readNext, size);
        m_readNext += size;
        return true;
    }
    // Bytes that can still be read: buffered ones plus the rest of the device.
    int64_t BytesLeft() const;
    // Checks a count read from the data before anything is allocated for it: a negative count
    // gives the generic cause, one whose elements could not fit in the bytes left gives end of file.
    // A count whose elements the buffered bytes already cover passes inline.
    void CheckCount(int64_t count, int64_t minBytesPerElement) const
    {
        int64_t bytes = 0;
        if (count >= 0 && !__builtin_mul_overflow(count, minBytesPerElement, &bytes) && bytes <= m_readEnd - m_readNext)
            return;
        CheckCountAgainstData(count, minBytesPerElement);
    }
    // The device position of the next byte to read or write.
    int64_t GetPosition() const;
    // Copies up to size bytes (at most 16) that would be read next, without consuming them;
    // answers how many arrived (fewer only at the end of the data). Optional trailing blocks are
    // recognised this way.
    int64_t Peek(void* data, int64_t size);

    // ---- Fixed-width values (little-endian) -------------------------------------------------
    // Inline while the buffer holds the value (or room for it); the rest goes out of line.
    CArchive& operator<<(int8_t v) { return Put(static_cast<uint8_t>(v)); }
    CArchive& operator<<(uint8_t v) { return Put(v); }
    CArchive& operator<<(int16_t v) { return Put(static_cast<uint16_t>(v)); }
    CArchive& operator<<(uint16_t v) { return Put(v); }
    CArchive& operator<<(int32_t v) { return Put(static_cast<uint32_t>(v)); }
    CArchive& operator<<(uint32_t v) { return Put(v); }
    CArchive& operator<<(int64_t v) { return Put(static_cast<uint64_t>(v)); }
    CArchive& operator<<(uint64_t v) { return Put(v); }
    CArchive& operator<<(float v) { return Put(std::bit_cast<uint32_t>(v)); }
    CArchive& operator<<(double v) { return Put(std::bit_cast<uint64_t>(v)); }
    CArchive& operator>>(int8_t& v) { v = static_cast<int8_t>(Get<uint8_t>()); return *this; }
    CArchive& operator>>(uint8_t& v) { v = Get<uint8_t>(); return *this; }
    CArchive& operator>>(int16_t& v) { v = static_cast<int16_t>(Get<uint16_t>()); return *this; }
    CArchive& operator>>(uint16_t& v) { v = Get<uint16_t>(); return *this; }
    CArchive& operator>>(int32_t& v) { v = static_cast<int32_t>(Get<uint32_t>()); return *this; }
    CArchive& operator>>(uint32_t& v) { v = Get<uint32_t>(); return *this; }
    CArchive& operator>>(int64_t& v) { v = static_cast<int64_t>(Get<uint64_t>()); return *this; }
    CArchive& operator>>(uint64_t& v) { v = Get<uint64_t>(); return *this; }
    CArchive& operator>>(float& v) { v = std::bit_cast<float>(Get<uint32_t>()); return *this; }
    CArchive& operator>>(double& v) { v = std::bit_cast<double>(Get<uint64_t>()); return *this; }
    // Every other integer type (bool, char, wchar_t, and long or long long where it is not the
    // 64-bit type above) differs in width from the original platform or is an alias of unclear
    // width: it has no archive form, so say which fixed width is meant.
    template <class T>
        requires(std::is_integral_v<T> && !fx::kArchiveInteger<T>)
    CArchive& operator<<(T) = delete;
    template <class T>
        requires(std::is_integral_v<T> && !fx::kArchiveInteger<T>)
    CArchive& operator>>(T&) = delete;

    // Fixed-width values stored back to back, read as `ar >> a >> b >> c` reads them: while the
    // buffer holds them all, one check and a copy each; otherwise one by one, so a file cut short
    // among them ends exactly as it would value by value.
    template <class... T>
        requires(fx::kArchiveValue<T> && ...)
    void ReadValues(T&... values)
    {
        if constexpr (kLittleEndianHost) {
            if (m_readEnd - m_readNext >= static_cast<std::ptrdiff_t>((sizeof(T) + ...))) {
                const char* next = m_readNext;
                ((std::memcpy(&values, next, sizeof values), next += sizeof values), ...);
                m_readNext = next;
                return;
            }
        }
        (*this >> ... >> values);
    }

    // A 32-bit BOOL: 0 or 1 written; any non-zero reads as true.
    void WriteBOOL(bool v) { *this << static_cast<int32_t>(v ? 1 : 0); }
    bool ReadBOOL() { return Get<uint32_t>() != 0; }

    // ---- Strings ----------------------------------------------------------------------------
    // CP1252 bytes behind a length prefix when the text fits CP1252, else the UTF-16 form.
    CArchive& operator<<(const QString& text);
    CArchive& operator>>(QString& text);

    // ---- Framework collection count: WORD, or 0xFFFF then DWORD (then QWORD) ------------------
    void WriteCount(uint64_t count);
    uint64_t ReadCount();

    // ---- Objects and classes ----------------------------------------------------------------
    // Null, a back reference to an object stored before, or a class tag and the object's fields.
    // Null, the most common record, is written inline (Put checks that the archive is storing).
    void WriteObject(const CObject* object)
    {
        if (!object) {
            Put(kNullTag);
            return;
        }
        WriteObjectRecord(object);
    }
    // An object of `requested` or a class derived from it (null means any), or null. An object
    // read before in this archive is delivered again. New objects come with no owner; an object
    // whose fields fail to read is destroyed (with what was read inside it) before the exception
    // leaves, and a later reference to it gives bad index.
    CObject* ReadObject(const CRuntimeClass* requested)
    {
        if (TakeNullObject())
            return nullptr;
        return ReadObjectRecord(requested, false);
    }
    // ReadObject of an object the caller is to hold (own or count): an object whose fields are still
    // being read, the caller itself or one that holds it, is refused as damage (generic), as holding
    // it would make the objects hold themselves, and a failed read would free it twice.
    CObject* ReadHeldObject(const CRuntimeClass* requested)
    {
        if (TakeNullObject())
            return nullptr;
        return ReadObjectRecord(requested, true);
    }

    // Takes a null record at the read position when the buffer holds it; anything else is left
    // for ReadObject. Absent objects are the most common record, so this is answered inline (the
    // window holds bytes only while the archive is loading and open).
    bool TakeNullObject()
    {
        if (m_readEnd - m_readNext >= 2) {
            uint16_t tag;
            std::memcpy(&tag, m_readNext, sizeof tag);
            if (tag == kNullTag) {
                m_readNext += 2;
                return true;
            }
        }
        return false;
    }

    // A class tag alone: a new-class record on first use, a class reference after that. A class
    // referred to before is answered inline from the tags of the recent classes.
    void WriteClass(const CRuntimeClass* cls)
    {
        const TClassTag& recent = m_recentClassTags[ClassSlot(cls)];
        if (recent.cls == cls && cls) {
            Put(recent.tag);
            return;
        }
        WriteClassRecord(cls);
    }
    // Reads a class tag; the class must derive from `requested` (null means any). The stored
    // schema goes to *schema. Non-versionable classes accept only their own schema (else bad schema).
    const CRuntimeClass* ReadClass(const CRuntimeClass* requested = nullptr, uint32_t* schema = nullptr);
    // As ReadClass, but the tag must name `cls` itself.
    void ReadClassExactly(const CRuntimeClass* cls, uint32_t* schema);

    // Gives a pointer the next object index, on both sides, without writing anything. A mapped
    // object is delivered by later back references; a mapped placeholder (any other pointer value)
    // only advances the numbering, and a back reference to it gives bad index.
    void MapObject(const CObject* object);
    void MapObject(const void* placeholder);

    // Objects by their index, for blocks that refer back to objects of the archive.
    struct TObjectEntry
    {
        const CObject* object;
        uint32_t index;
    };
    // Storing: the objects of class cls (or derived) written or mapped so far, by ascending index.
    std::vector<TObjectEntry> GetStoredObjectsOf(const CRuntimeClass* cls) const;
    // Loading: the object read or mapped under index; null for any other entry or index.
    CObject* GetLoadedObject(uint32_t index) const;

private:
    struct Impl;
    // ReadObject for every record but a null one in the buffer; held: as ReadHeldObject.
    CObject* ReadObjectRecord(const CRuntimeClass* requested, bool held);
    [[noreturn, gnu::cold]] void ThrowHeldWhileRead() const;
    // WriteObject of an object (not null), and WriteClass of a class not among the recent ones.
    void WriteObjectRecord(const CObject* object);
    void WriteClassRecord(const CRuntimeClass* cls);

    // Storing: the short reference tags of classes written before, in a slot chosen by the class
    // record's address. Objects of a few classes alternate (a part, its properties, its look),
    // so the last class alone misses nearly every time. A slot only ever holds a class with the
    // tag this archive gave it; another class taking the slot sends the first one out of line.
    struct TClassTag
    {
        const CRuntimeClass* cls;
        uint16_t tag;
    };
    static constexpr uint16_t kNullTag = 0x0000;
    static constexpr int kClassSlotBits = 7;
    static size_t ClassSlot(const CRuntimeClass* cls)
    {
        return static_cast<size_t>((reinterpret_cast<uintptr_t>(cls) * 0x9E3779B97F4A7C15ull) >>
                                   (64 - kClassSlotBits));
    }
    TClassTag m_recentClassTags[size_t{1} << kClassSlotBits] = {};
    static constexpr bool kLittleEndianHost = std::endian::native == std::endian::little;

    // Loading: what each index of the archive stands for; entry 0 is null. Kept here rather than in
    // Impl so that a base part's class reference, the most common tag after null, resolves inline.
    // An object's entry is `reading` while its fields are read, then `object`: whether a held
    // object is still being read is answered by its entry, with no list of its own to keep.
    enum class LoadedKind : uint8_t { null, cls, object, reading, placeholder, tombstone };
    struct LoadedEntry
    {
        LoadedKind kind;
        uint16_t schema; // classes: the schema stored with the class's first tag
        const void* ptr;
    };
    std::vector<LoadedEntry> m_loaded;

    // Takes a class reference to exactly cls at the read position when the buffer holds it (the
    // window is empty unless the archive is loading and open), giving its stored schema. Anything
    // else (a new class, another class, a damaged tag) is left unread for ReadClassExactly, which
    // reads it or says what is wrong.
    bool TakeClassReference(const CRuntimeClass* cls, uint32_t* schema)
    {
        const LoadedEntry* entry = PeekClassReference();
        if (!entry || entry->ptr != cls)
            return false;
        *schema = entry->schema;
        m_readNext += 2;
        return true;
    }
    // The class that a short class reference at the read position names, without taking it; null
    // for any other tag, or when the buffer does not hold two bytes.
    const LoadedEntry* PeekClassReference() const
    {
        if constexpr (kLittleEndianHost) {
            if (m_readEnd - m_readNext < 2)
                return nullptr;
            uint16_t word;
            std::memcpy(&word, m_readNext, sizeof word);
            if (!(word & 0x8000u) || word == 0xFFFFu)
                return nullptr;
            const size_t index = word & 0x7FFFu;
            if (index >= m_loaded.size() || m_loaded[index].kind != LoadedKind::cls)
                return nullptr;
            return &m_loaded[index];
        }
        return nullptr;
    }

    template <class T>
    T Get()
    {
        if constexpr (kLittleEndianHost) {
            if (m_readEnd - m_readNext >= static_cast<std::ptrdiff_t>(sizeof(T))) {
                T v;
                std::memcpy(&v, m_readNext, sizeof v);
                m_readNext += sizeof v;
                return v;
            }
        }
        return GetChecked<T>();
    }
    template <class T>
    CArchive& Put(T v)
    {
        if constexpr (kLittleEndianHost) {
            if (m_writeEnd - m_writeNext >= static_cast<std::ptrdiff_t>(sizeof(T))) {
                std::memcpy(m_writeNext, &v, sizeof v);
                m_writeNext += sizeof v;
                return *this;
            }
        }
        PutChecked<T>(v);
        return *this;
    }
    // The out-of-line forms: they check the archive's mode and state, refill or write out the
    // buffer, and throw. Defined for the unsigned fixed widths.
    template <class T>
    T GetChecked();
    template <class T>
    void PutChecked(T v);
    void FillBuffer(int64_t wanted);
    // CheckCount of a count the buffer does not cover: against the bytes left in the device.
    void CheckCountAgainstData(int64_t count, int64_t minBytesPerElement) const;
    [[noreturn]] void ThrowArchive(int cause, const QString& detail = {}) const;
    void CheckLoading() const;
    void CheckStoring() const;

    QIODevice* m_device;
    Mode m_mode;
    QString m_fileName;
    uint32_t m_objectSchema = kUnknownSchema;
    // The buffer's windows that values use inline. Loading: the bytes read ahead and not yet
    // taken; storing: the room left. Each is empty unless the archive is open in its direction,
    // so that a value then takes the checked path, which throws.
    const char* m_readNext = nullptr;
    const char* m_readEnd = nullptr;
    char* m_writeNext = nullptr;
    char* m_writeEnd = nullptr;
    std::unique_ptr<Impl> m_impl;
};

namespace fx {
// The length prefix of archive strings (BYTE, then WORD, DWORD, QWORD as the length needs), with
// the BYTE 0xFF, WORD 0xFFFE mark in front for UTF-16 text. The reader answers the length in
// characters and whether they are UTF-16.
void WriteStringLength(CArchive& ar, uint64_t length, bool utf16);
uint64_t ReadStringLength(CArchive& ar, bool* utf16);
} // namespace fx

// Reads an object of class T or one derived from it.
template <class T>
T* ReadObjectOf(CArchive& ar)
{
    return static_cast<T*>(ar.ReadObject(T::GetThisClass()));
}
// Reads an object of class T or one derived from it that the caller is to hold (ReadHeldObject).
template <class T>
T* ReadHeldObjectOf(CArchive& ar)
{
    return static_cast<T*>(ar.ReadHeldObject(T::GetThisClass()));
}
