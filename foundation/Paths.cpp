/*
 * Turns path text into typed elements, edits the element list and writes it back with forward
 * slashes. ParsePath pushes views of the input onto a CParsedPath; ResolveRelativePath then
 * replays a relative path on the base's stack, while RelativePathTo drops the common front and
 * puts steps up in its place. Both clear the output at the start and again on failure, because the
 * writers append and can stop midway. The two Find functions scan the raw text and need no parse.
 */
#include "foundation/Paths.h"

namespace {

bool IsExtensionStop(QChar c)
{
    return c == u'.' || IsPathSeparator(c);
}

// Appends a piece when it and a terminator still fit.
bool AppendBounded(QString& out, QStringView piece, int capacity)
{
    // The 1 is the terminator: an empty output with capacity 4 takes "abc" but not "abcd".
    if (out.size() + piece.size() + 1 > capacity)
        return false;
    out += piece;
    return true;
}

bool ElementsMatch(const CPathElement& a, const CPathElement& b)
{
    // The kind counts too, so the file name "b" does not match the folder "b/".
    return a.kind == b.kind && a.text == b.text;
}

} // namespace

bool CParsedPath::Push(PathElementKind kind, QStringView text)
{
    if (m_count >= kCapacity)
        return false;
    m_elements[static_cast<size_t>(m_count++)] = CPathElement{kind, text};
    return true;
}

PathParseResult ParsePath(QStringView path, IPathElementProcessor* processor)
{
    if (!processor)
        return PathParseResult::NoProcessor;
    const qsizetype n = path.size();
    qsizetype i = 0;
    if (n > 0 && IsPathSeparator(path[0])) {
        // The root's text is empty, so roots written with "/" and "\" match.
        if (!processor->ProcessElement(PATH_ROOT, path.first(0)))
            return PathParseResult::Aborted;
        i = 1;
    }
    while (i < n) {
        qsizetype j = i;
        while (j < n && !IsPathSeparator(path[j]))
            ++j;
        // A closing "." or ".." without a separator also ends up here, as a name, and is not
        // climbed.
        if (j == n) {
            // No separator follows: the rest is the last name.
            return processor->ProcessElement(PATH_NAME, path.sliced(i))
                       ? PathParseResult::Ok
                       : PathParseResult::Aborted;
        }
        if (j == i)
            return PathParseResult::EmptyElement;
        const QStringView element = path.sliced(i, j - i);
        PathElementKind kind = PATH_FOLDER;
        if (element == u".")
            kind = PATH_DOT;
        else if (element == u"..")
            kind = PATH_DOTDOT;
        if (!processor->ProcessElement(kind, element))
            return PathParseResult::Aborted;
        i = j + 1;
    }
    return PathParseResult::Ok;
}

bool WritePathElements(const CPathElement* first, const CPathElement* end, QString& out, int capacity)
{
    for (const CPathElement* e = first; e != end; ++e) {
        bool ok = true;
        switch (e->kind) {
        case PATH_ROOT:
            ok = AppendBounded(out, u"/", capacity);
            break;
        case PATH_FOLDER:
            // Name, slash and terminator are tested together, so a folder is never written without
            // its slash.
            ok = out.size() + e->text.size() + 2 <= capacity;
            if (ok) {
                out += e->text;
                out += u'/';
            }
            break;
        case PATH_DOT:
            ok = AppendBounded(out, u"./", capacity);
            break;
        case PATH_DOTDOT:
            ok = AppendBounded(out, u"../", capacity);
            break;
        case PATH_NAME:
            ok = AppendBounded(out, e->text, capacity);
            break;
        }
        if (!ok)
            return false;
    }
    return true;
}

bool AppendParentSteps(int count, QString& out, int capacity)
{
    // Tested for all steps at once, so a refusal leaves the output untouched; two steps on an
    // empty output need capacity 7.
    if (count < 0 || out.size() + 3 * static_cast<qsizetype>(count) + 1 > capacity)
        return false;
    for (int i = 0; i < count; ++i)
        out += u"../";
    return true;
}

bool ResolveRelativePath(QStringView path, QStringView base, QString& out, int capacity)
{
    // Neither path nor base may view the text of out, which is cleared before they are parsed.
    out.clear();
    CParsedPath p;
    if (ParsePath(path, &p) != PathParseResult::Ok)
        return false;
    // An absolute path needs no base, so the base is not parsed; "." and ".." elements in it are
    // kept.
    if (!p.IsEmpty() && p[0].kind <= PATH_ROOT) {
        if (WritePathElements(p.begin(), p.end(), out, capacity))
            return true;
        out.clear();
        return false;
    }
    CParsedPath b;
    if (ParsePath(base, &b) != PathParseResult::Ok)
        return false;
    if (!b.IsEmpty() && b.Last().kind == PATH_NAME)
        b.Pop(); // the base names a file: its folder is meant
    // "../lib/x.lib" against "/p/app/m.hqd": the name is popped, ".." pops app, and the pushes
    // give "/p/lib/x.lib".
    for (const CPathElement& e : p) {
        switch (e.kind) {
        case PATH_FOLDER:
        case PATH_NAME:
            // The limit of 32 applies to base and path combined, even when each parsed alone.
            if (!b.Push(e.kind, e.text))
                return false;
            break;
        case PATH_DOTDOT:
            // Only a folder can be climbed out of; popping the root (or a "." or "..") would give
            // a path that names something else.
            if (b.IsEmpty() || b.Last().kind != PATH_FOLDER)
                return false;
            b.Pop();
            break;
        case PATH_DOT:
        // A root cannot occur here: the parser yields it only first, and that case has already
        // returned.
        case PATH_ROOT:
            break;
        }
    }
    if (WritePathElements(b.begin(), b.end(), out, capacity))
        return true;
    out.clear();
    return false;
}

bool RelativePathTo(QStringView path, QStringView base, QString& out, int capacity)
{
    out.clear();
    CParsedPath p;
    CParsedPath b;
    if (ParsePath(path, &p) != PathParseResult::Ok || ParsePath(base, &b) != PathParseResult::Ok)
        return false;

    const auto finish = [&out](bool ok) {
        if (!ok)
            out.clear();
        return ok;
    };
    if (b.IsEmpty())
        return finish(WritePathElements(p.begin(), p.end(), out, capacity));

    int matched = 0;
    while (matched < p.Count() && matched < b.Count() && ElementsMatch(p[matched], b[matched]))
        ++matched;
    // A path equal to the base leaves nothing to write: the output is empty and the answer true.
    if (matched == b.Count())
        return finish(WritePathElements(p.begin() + matched, p.end(), out, capacity));

    if (b.Last().kind == PATH_NAME)
        b.Pop(); // the base names a file: its folder is meant
    // Two absolute paths share at least the root, so they never end here.
    if (matched == 0 && matched < p.Count())
        return finish(WritePathElements(p.begin(), p.end(), out, capacity)); // nothing in common

    for (int i = matched; i < b.Count(); ++i) {
        if (b[i].kind == PATH_DOT || b[i].kind == PATH_DOTDOT)
            return finish(false);
    }
    // "/p/lib/x.lib" against "/p/app/src/m.hqd" matches the root and p; app and src remain, giving
    // "../../lib/x.lib".
    const int steps = b.Count() > matched ? b.Count() - matched : 0;
    return finish(AppendParentSteps(steps, out, capacity)
                  && WritePathElements(p.begin() + matched, p.end(), out, capacity));
}

qsizetype FindExtensionPart(QStringView name)
{
    // A separator ends the search, so the dot in "a.b/c" is not taken; "x.tar.gz" gives 5, the
    // last dot.
    for (qsizetype i = name.size() - 1; i >= 0; --i) {
        if (IsExtensionStop(name[i]))
            return name[i] == u'.' ? i : name.size();
    }
    return name.size();
}

qsizetype FindFileNamePart(QStringView path)
{
    // A path ending in a separator gives its size, meaning an empty file name.
    for (qsizetype i = path.size() - 1; i >= 0; --i) {
        if (IsPathSeparator(path[i]))
            return i + 1;
    }
    return 0;
}
