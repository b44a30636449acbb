// The board-layout text (".pcbl"): one board and the components on it, with the file's own
// units. Reading stops at the first error and says on which line it is.
#pragma once

#include <QtCore/QString>

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class CUnitsTable;
class CUnitsUnit;

struct TPcbLayoutToken
{
    enum EKind { kEnd = 0, kIdentifier = 1, kString = 2, kNumber = 3, kPunctuation = 4 };
    int kind = kEnd;
    std::string text;
    double number = 0;
    char character = 0;
    int line = 1;
};

struct TPcbLayoutBoard
{
    enum EKind { kSolid = 0, kPlate = 1 };
    QString name;
    int kind = kSolid;
    double sizeX = 0, sizeY = 0, thickness = 0, power = 0;
    double conductivityX = 0, conductivityY = 0, conductivityZ = 0;
    int line = 0; // of its BOARD
};

struct TPcbLayoutComponent
{
    QString name;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0, height = 0, power = 0;
    double conductivityX = 0, conductivityY = 0, conductivityZ = 0, contactConductivity = 0;
    int line = 0; // of its COMPONENT
};

struct TPcbLayoutData
{
    double version = 0;
    std::unique_ptr<TPcbLayoutBoard> board;
    std::vector<TPcbLayoutComponent> components;
    std::vector<std::pair<QString, QString>> units; // quantity name, unit name
    int unitsLine = 0;
};

// The text and the place in it that the tokens are read from.
struct TPcbLayoutText
{
    std::string_view text;
    size_t pos = 0;
    int line = 1;
};

// The next token; false with where (line and what) on a lexical error.
bool NextPcbLayoutToken(TPcbLayoutText& in, TPcbLayoutToken& token, QString& where);
// 0 read, 2 not in the format (where says why); out holds nothing after a failure.
int ParsePcbLayout(std::string_view text, TPcbLayoutData& out, QString& where);
// 0 read, 1 the file did not open, 2 not in the format.
int ReadPcbLayoutFile(const QString& path, TPcbLayoutData& out, QString& where);
// The unit of the quantity (a CUnitsTable quantity index) that the first matching UNITS entry
// names, both names compared without regard to case; null for none.
const CUnitsUnit* FindLayoutUnit(const TPcbLayoutData& data, const CUnitsTable& table, int quantity);
