// The per-user settings store of the program: strings, integers and binary values by section and
// entry, kept by QSettings as an INI file under the XDG config folder (Kelb/FernixDC.ini).
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <memory>

class QSettings;

class CProfile
{
public:
    // The program's own store: organisation "Kelb", application "FernixDC".
    CProfile();
    // A store in the given INI file (tools and tests that must not share the user's store).
    explicit CProfile(const QString& iniFilePath);
    ~CProfile(); // writes what is pending
    CProfile(const CProfile&) = delete;
    CProfile& operator=(const CProfile&) = delete;

    // The value, or the default when the entry is missing or holds a binary value.
    QString GetProfileString(const QString& section, const QString& entry,
                             const QString& defaultValue = {}) const;
    // The value, or the default when the entry is missing or is no 32-bit integer.
    int GetProfileInt(const QString& section, const QString& entry, int defaultValue) const;
    // True and the bytes when the entry holds a binary value; false and an empty array otherwise.
    bool GetProfileBinary(const QString& section, const QString& entry, QByteArray& value) const;
    bool HasEntry(const QString& section, const QString& entry) const;

    // Writes change the store at once and reach the file at the next Flush (or at destruction).
    // An empty section or entry name is refused (false).
    bool WriteProfileString(const QString& section, const QString& entry, const QString& value);
    bool WriteProfileInt(const QString& section, const QString& entry, int value);
    bool WriteProfileBinary(const QString& section, const QString& entry, const QByteArray& value);
    // Removes a section with every entry in it.
    bool RemoveSection(const QString& section);

    // Writes pending changes to the file; false when the file could not be written.
    bool Flush();
    QString FileName() const;

private:
    std::unique_ptr<QSettings> m_settings;
};
