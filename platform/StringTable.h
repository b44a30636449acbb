// The user-facing texts of the program by string id, read from resources/strings.tsv, which is
// compiled into the library and parsed once at first use.
#pragma once

#include <QtCore/QByteArrayView>
#include <QtCore/QString>

#include <cstdint>
#include <vector>

// The text of a string id; empty for an id the table does not hold.
QString LoadString(uint32_t id);
// True when the table holds the id (its text may still be empty).
bool HasString(uint32_t id);

namespace fx {

struct StringTableEntry
{
    uint32_t id = 0;
    QString name;
    QString text; // escapes already resolved
};

struct StringTableError
{
    int line = 0; // 1-based
    QString message;
};

// Parses text in the strings.tsv format. Each bad line is reported and skipped; of two lines with
// the same id or the same name the first is kept. Entries come in file order.
std::vector<StringTableEntry> ParseStringTable(QByteArrayView data,
                                               std::vector<StringTableError>* errors = nullptr);

// The bytes of resources/strings.tsv as compiled in.
QByteArrayView EmbeddedStringTable();

} // namespace fx
