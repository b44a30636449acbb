// The projects opened or saved last, newest first, kept in the profile as "Recent File List",
// "File1" ... "File8". The same file named twice keeps one entry, moved to the front.
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

class CProfile;

class CRecentFileList
{
public:
    static constexpr int kMaxEntries = 8;

    // Puts the path first (made absolute), dropping an older entry of the same file and the
    // entries past the eighth. An empty path changes nothing.
    void Add(const QString& path);
    void Remove(int index);
    int GetCount() const { return static_cast<int>(m_paths.size()); }
    // Empty outside 0 ... count - 1.
    QString GetAt(int index) const;

    // Entries missing in the store are skipped, so the list never has holes.
    void ReadList(const CProfile& profile);
    // Writes every entry; the places past the list's end are emptied.
    bool WriteList(CProfile& profile) const;

private:
    QStringList m_paths;
};
