/*
 * Keeps a list of paths in memory, newest first, and copies it to and from numbered profile
 * entries. Add and Remove touch memory alone, so a change reaches the profile only when WriteList
 * runs.
 */
#include "foundation/RecentFileList.h"

#include "platform/Profile.h"

#include <QtCore/QFileInfo>

namespace {
const QString kSection = QStringLiteral("Recent File List");
QString EntryName(int index)
{
    return QStringLiteral("File%1").arg(index + 1);
}
} // namespace

void CRecentFileList::Add(const QString& path)
{
    if (path.isEmpty())
        return;
    const QString absolute = QFileInfo(path).absoluteFilePath();
    // Removing before prepending moves a known path forward: adding B to A, B, C gives B, A, C.
    m_paths.removeAll(absolute);
    m_paths.prepend(absolute);
    while (m_paths.size() > kMaxEntries)
        m_paths.removeLast();
}

void CRecentFileList::Remove(int index)
{
    if (index >= 0 && index < m_paths.size())
        m_paths.removeAt(index);
}

QString CRecentFileList::GetAt(int index) const
{
    return index >= 0 && index < m_paths.size() ? m_paths.at(index) : QString();
}

void CRecentFileList::ReadList(const CProfile& profile)
{
    m_paths.clear();
    for (int i = 0; i < kMaxEntries; ++i) {
        const QString path = profile.GetProfileString(kSection, EntryName(i));
        if (!path.isEmpty() && !m_paths.contains(path))
            m_paths.append(path);
    }
}

bool CRecentFileList::WriteList(CProfile& profile) const
{
    bool ok = true;
    // The write stands before "&& ok", so one failed entry does not keep the later ones from being
    // written.
    for (int i = 0; i < kMaxEntries; ++i) {
        // A removed entry must not come back from the store at the next start.
        ok = (i < m_paths.size() ? profile.WriteProfileString(kSection, EntryName(i), m_paths.at(i))
                                 : profile.WriteProfileString(kSection, EntryName(i), QString())) &&
             ok;
    }
    return ok;
}
