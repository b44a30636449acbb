// A program folder whose vextal is a shell script, for runs of the compact model that must not
// depend on the real solver: the script finds in $RECORD a folder of its own for what it wants
// the test to see.
#pragma once

#include <gtest/gtest.h>

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

class CScriptedSolver
{
public:
    explicit CScriptedSolver(const QByteArray& body)
    {
        QFile file(Program());
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\nRECORD='" + m_record.path().toUtf8() + "'\n" + body);
        file.close();
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    QString Folder() const { return m_folder.path(); }
    QString Program() const { return m_folder.filePath(QStringLiteral("vextal")); }
    QByteArray Recorded(const char* name) const
    {
        QFile file(m_record.filePath(QLatin1String(name)));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private:
    QTemporaryDir m_folder;
    QTemporaryDir m_record;
};

// Records its arguments, its folder and its input, and answers 2.5 and 1.25 K/W.
inline constexpr const char* kRecordingScript = R"(printf '%s\n' "$@" > "$RECORD/args"
pwd > "$RECORD/cwd"
cp "${1#-inp:}" "$RECORD/input"
printf '2.5 1.25\n' > "${2#-out:}"
)";
