// The path grammar shared by every stored path: a path split into typed elements, a fixed-capacity
// element stack, the writer that turns elements back into text, and the two conversions between
// absolute paths and paths relative to a base.
//
// On Linux there are no drive letters and no network-server prefix, so the parser yields only the
// root, folder, ".", ".." and last-name elements. A backslash still separates elements as a slash
// does, so that relative texts stored by the Windows program (..\lib\x.lib) resolve here; the
// written form always uses "/".
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringView>

#include <array>
#include <cstdint>

// The longest path, counting its terminator, that the conversions build (the system's PATH_MAX).
// An output that would be longer is refused, never cut.
inline constexpr int kMaxPathChars = 4096;

// Element kinds in the order in which they can appear. The numbers below 3 (network server, drive
// without and with root) have no Linux form; "relative" still means a first kind above PATH_ROOT.
enum PathElementKind : uint16_t {
    PATH_ROOT = 3,   // a single leading separator; text empty; written "/"
    PATH_FOLDER = 4, // a name followed by a separator; written name + "/"
    PATH_DOT = 5,    // "." followed by a separator; written "./"
    PATH_DOTDOT = 6, // ".." followed by a separator; written "../"
    PATH_NAME = 7,   // a last name not followed by a separator (the file name); written as is
};

inline bool IsPathSeparator(QChar c)
{
    return c == u'/' || c == u'\\';
}

enum class PathParseResult {
    Ok,           // the whole path was handed over (also for an empty path)
    NoProcessor,  // no processor was given
    EmptyElement, // two separators in a row after the start
    Aborted,      // the processor answered false
};

// Receives the elements of a path in order; answering false stops the parsing.
class IPathElementProcessor
{
public:
    virtual ~IPathElementProcessor() = default;
    virtual bool ProcessElement(PathElementKind kind, QStringView text) = 0;
};

struct CPathElement
{
    PathElementKind kind = PATH_NAME;
    QStringView text; // points into the parsed string
};

// The elements of one path, at most kCapacity of them. Texts are views into the parsed string,
// which must outlive the stack.
class CParsedPath final : public IPathElementProcessor
{
public:
    static constexpr int kCapacity = 32;

    bool ProcessElement(PathElementKind kind, QStringView text) override { return Push(kind, text); }
    // False, and nothing stored, when all kCapacity entries are used.
    bool Push(PathElementKind kind, QStringView text);
    void Pop() { if (m_count > 0) --m_count; }

    int Count() const { return m_count; }
    bool IsEmpty() const { return m_count == 0; }
    const CPathElement& operator[](int i) const { return m_elements[static_cast<size_t>(i)]; }
    const CPathElement& Last() const { return m_elements[static_cast<size_t>(m_count - 1)]; }
    const CPathElement* begin() const { return m_elements.data(); }
    const CPathElement* end() const { return m_elements.data() + m_count; }

private:
    std::array<CPathElement, kCapacity> m_elements{};
    int m_count = 0;
};

// Splits a path into elements and hands them to the processor in order.
PathParseResult ParsePath(QStringView path, IPathElementProcessor* processor);

// Appends the elements [first, end) in their written form. False as soon as the next piece would
// not fit in `capacity` characters counting a terminator; the output must then not be used.
bool WritePathElements(const CPathElement* first, const CPathElement* end, QString& out,
                       int capacity = kMaxPathChars);

// Appends count times "../"; false when that and a terminator do not fit in `capacity`.
bool AppendParentSteps(int count, QString& out, int capacity = kMaxPathChars);

// The absolute path that `path`, relative to `base`, names. A base that ends in a name names a
// file, and its folder is meant. An absolute path is written back unchanged. False, and `out`
// empty, when a text does not parse, has more than 32 elements, does not fit, or climbs with ".."
// above the base's first folder: the root is never popped.
bool ResolveRelativePath(QStringView path, QStringView base, QString& out,
                         int capacity = kMaxPathChars);

// `path` relative to `base` (a base ending in a name means its folder). Paths that share nothing,
// not even the root, give the path whole. Elements compare case-sensitively, as Linux file names
// do. False, and `out` empty, on a text that does not parse or an output that does not fit, and
// when the base's unmatched part holds "." or "..", whose steps up cannot be counted.
bool RelativePathTo(QStringView path, QStringView base, QString& out, int capacity = kMaxPathChars);

// Index of the "." that starts the extension of the last name: the search runs backwards from the
// last character and stops at the first ".", "/" or "\"; the size of the text when no "." is met.
// A name that starts with its only "." is all extension.
qsizetype FindExtensionPart(QStringView name);

// Index just after the last separator: where the file name starts (0 when there is no separator).
qsizetype FindFileNamePart(QStringView path);
