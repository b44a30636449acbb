// Path texts kept relative to the project: whole paths made absolute or relative against a base,
// and the short "path parts" (an extension, a file name) that project settings store.
#pragma once

#include "foundation/Paths.h"

#include <QtCore/QString>
#include <QtCore/QStringView>

// The path up to its extension, then ".", then the extension (given without its point).
QString ReplaceExtension(QStringView path, QStringView extension);

// `path` resolved against `base` (a base ending in a name means its folder). Empty when it cannot
// be resolved: more ".." than the base has folders, too many elements, or too long for `capacity`.
QString MakeAbsolutePath(QStringView path, QStringView base, int capacity = kMaxPathChars);

// `path` relative to `base`. When it cannot be made relative the path is answered unchanged, so a
// caller that stores the answer never stores a cut or wrong path.
QString MakeRelativePath(QStringView path, QStringView base, int capacity = kMaxPathChars);

// The full path that a stored part means against `base`: an empty part gives the base; a part that
// is only an extension gives the base with that extension; a part with a folder is taken as it is;
// a bare name is placed in the base's folder.
QString ApplyPathPart(QStringView part, QStringView base);

// The shortest part of `path` that ApplyPathPart turns back into `path` against `reference`: empty
// when both are equal, the extension when only the extensions differ, the file name when the
// folders are equal (or the path has none), otherwise the whole path. Comparisons are
// case-sensitive, as Linux file names are.
QString GetDifferingPathPart(QStringView path, QStringView reference);
