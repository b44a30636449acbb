// For the life of the scope: a user's guide in the program folder (one put there when it has none,
// and taken away again), and the pages Help sends to the browser recorded instead of opened, each
// as "file#section".
#pragma once

#include "foundation/AppFacade.h"
#include "foundation/ui/UserGuide.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QStringList>
#include <QtCore/QUrl>

namespace fxtest {

class CRecordedHelp
{
public:
    CRecordedHelp()
    {
        if (!QFileInfo::exists(UserGuidePath())) {
            QDir().mkpath(QFileInfo(UserGuidePath()).absolutePath());
            QFile guide(UserGuidePath());
            m_putGuide = guide.open(QIODevice::NewOnly) && guide.write("<html></html>") > 0;
        }
        m_previous = SetHelpOpener([this](const QUrl& url) {
            opened << url.fileName() + (url.hasFragment() ? QStringLiteral("#") + url.fragment() : QString());
            return true;
        });
    }
    ~CRecordedHelp()
    {
        SetHelpOpener(std::move(m_previous));
        if (m_putGuide)
            QFile::remove(UserGuidePath());
    }
    CRecordedHelp(const CRecordedHelp&) = delete;
    CRecordedHelp& operator=(const CRecordedHelp&) = delete;

    QStringList opened;

private:
    THelpOpener m_previous;
    bool m_putGuide = false;
};

} // namespace fxtest
