// The paths a library manager's tests compare: the libraries the manager holds open and the
// ones the profile keeps for the next start.
#pragma once

#include <QtCore/QStringList>

#include <cstdint>

// The manager's user libraries in order, after the standard library at index 0.
template <class Manager>
QStringList OpenLibraryPaths(const Manager& manager)
{
    QStringList paths;
    for (int32_t i = 1; i < manager.GetLibraryCount(); ++i)
        paths << manager.GetLibrary(i)->GetPath();
    return paths;
}

// A profile's list of library paths.
template <class PathList>
QStringList ProfilePaths(const PathList& list)
{
    QStringList paths;
    for (const QString& path : list)
        paths << path;
    return paths;
}
