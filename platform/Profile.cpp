/*
 * Stores text, integers and bytes in QSettings under keys built from a section and an entry name.
 * Reads, writes and removals check for empty names before they touch the store. The type of a
 * stored value decides which getter accepts it: byte arrays go to GetProfileBinary, while the text
 * and integer getters answer them with the default.
 */
#include "platform/Profile.h"

#include <QtCore/QSettings>

#include <limits>

namespace {

bool ValidName(const QString& name)
{
    return !name.isEmpty();
}

QString Key(const QString& section, const QString& entry)
{
    // QSettings takes the slash as its group separator: "Window" and "Left" give "Window/Left",
    // which the INI file holds as Left under [Window].
    return section + QLatin1Char('/') + entry;
}

} // namespace

CProfile::CProfile()
    : m_settings(std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                             QStringLiteral("Kelb"), QStringLiteral("FernixDC")))
{
}

CProfile::CProfile(const QString& iniFilePath)
    : m_settings(std::make_unique<QSettings>(iniFilePath, QSettings::IniFormat))
{
}

CProfile::~CProfile() = default;

QString CProfile::GetProfileString(const QString& section, const QString& entry,
                                   const QString& defaultValue) const
{
    if (!ValidName(section) || !ValidName(entry))
        return defaultValue;
    const QVariant value = m_settings->value(Key(section, entry));
    if (!value.isValid() || value.typeId() == QMetaType::QByteArray || !value.canConvert<QString>())
        return defaultValue;
    return value.toString();
}

int CProfile::GetProfileInt(const QString& section, const QString& entry, int defaultValue) const
{
    if (!ValidName(section) || !ValidName(entry))
        return defaultValue;
    const QVariant value = m_settings->value(Key(section, entry));
    if (!value.isValid() || value.typeId() == QMetaType::QByteArray)
        return defaultValue;
    bool ok = false;
    // A number just written is still an int in memory, while one loaded from the INI file is text;
    // going through the string parses both alike. The 64-bit result lets the range test see
    // 3000000000 and return the default instead of a wrapped value.
    const qlonglong number = value.toString().trimmed().toLongLong(&ok);
    if (!ok || number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max())
        return defaultValue;
    return static_cast<int>(number);
}

bool CProfile::GetProfileBinary(const QString& section, const QString& entry, QByteArray& value) const
{
    value.clear();
    if (!ValidName(section) || !ValidName(entry))
        return false;
    const QVariant stored = m_settings->value(Key(section, entry));
    // A missing entry gives an invalid variant, which fails this test too. A stored empty array
    // passes, so the result tells it apart from no entry.
    if (stored.typeId() != QMetaType::QByteArray)
        return false;
    value = stored.toByteArray();
    return true;
}

bool CProfile::HasEntry(const QString& section, const QString& entry) const
{
    return ValidName(section) && ValidName(entry) && m_settings->contains(Key(section, entry));
}

bool CProfile::WriteProfileString(const QString& section, const QString& entry, const QString& value)
{
    if (!ValidName(section) || !ValidName(entry))
        return false;
    m_settings->setValue(Key(section, entry), value);
    // True means only that the names were accepted; a failure to write the file shows up in Flush.
    return true;
}

bool CProfile::WriteProfileInt(const QString& section, const QString& entry, int value)
{
    if (!ValidName(section) || !ValidName(entry))
        return false;
    m_settings->setValue(Key(section, entry), value);
    return true;
}

bool CProfile::WriteProfileBinary(const QString& section, const QString& entry, const QByteArray& value)
{
    if (!ValidName(section) || !ValidName(entry))
        return false;
    m_settings->setValue(Key(section, entry), value);
    return true;
}

bool CProfile::RemoveSection(const QString& section)
{
    // QSettings::remove with an empty key clears the whole current group, here the entire store,
    // so this check must stay.
    if (!ValidName(section))
        return false;
    m_settings->remove(section);
    return true;
}

bool CProfile::Flush()
{
    m_settings->sync();
    return m_settings->status() == QSettings::NoError;
}

QString CProfile::FileName() const
{
    return m_settings->fileName();
}
