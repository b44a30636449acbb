#include "foundation/PathParts.h"

namespace {

bool HasSeparator(QStringView text)
{
    for (QChar c : text) {
        if (IsPathSeparator(c))
            return true;
    }
    return false;
}

// A non-empty text that starts with its only "." (".hqd"): ApplyPathPart reads it as an extension.
bool IsOnlyExtension(QStringView part)
{
    return !part.isEmpty() && FindExtensionPart(part) == 0;
}

} // namespace

QString ReplaceExtension(QStringView path, QStringView extension)
{
    QString result = path.first(FindExtensionPart(path)).toString();
    result += u'.';
    result += extension;
    return result;
}

QString MakeAbsolutePath(QStringView path, QStringView base, int capacity)
{
    QString result;
    ResolveRelativePath(path, base, result, capacity); // leaves the result empty on failure
    return result;
}

QString MakeRelativePath(QStringView path, QStringView base, int capacity)
{
    QString result;
    if (!RelativePathTo(path, base, result, capacity))
        return path.toString();
    return result;
}

QString ApplyPathPart(QStringView part, QStringView base)
{
    if (part.isEmpty())
        return base.toString();
    if (IsOnlyExtension(part))
        return base.first(FindExtensionPart(base)).toString().append(part);
    if (HasSeparator(part))
        return part.toString();
    return base.first(FindFileNamePart(base)).toString().append(part);
}

QString GetDifferingPathPart(QStringView path, QStringView reference)
{
    if (path == reference)
        return {};
    if (IsOnlyExtension(path))
        return path.toString();

    // Only the extensions differ. A path without an extension is not answered as an empty
    // extension: that would give the reference back, not the path.
    const qsizetype pathExt = FindExtensionPart(path);
    if (pathExt < path.size() && path.first(pathExt) == reference.first(FindExtensionPart(reference)))
        return path.sliced(pathExt).toString();

    const qsizetype pathName = FindFileNamePart(path);
    const QStringView name = path.sliced(pathName);
    // A name like ".hqd" would read back as an extension: then the whole path is stored.
    if (!IsOnlyExtension(name)
        && (pathName == 0 || path.first(pathName) == reference.first(FindFileNamePart(reference))))
        return name.toString();
    return path.toString();
}
