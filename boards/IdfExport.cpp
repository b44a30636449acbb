/*
 * Turns each layered board of a model into a pair of texts and saves them as name.brd and name.lib
 * in one folder. ExportIdfBoards gathers the boards, turns away those whose name or geometry
 * cannot be written, and hands the rest to CNewPcbObj::ExportIdf, which formats both texts in
 * memory before it opens a file. The two texts grow side by side: a COMPONENTn name ties a
 * placement in the board text to its outline in the library text, so both must come from the same
 * pass over the same component list. Failures gather in the report, from which DescribeIdfExport
 * makes one message.
 */
#include "boards/IdfExport.h"

#include "boards/BoardCollectors.h"
#include "boards/NewPcbBoardGrp.h"
#include "boards/NewPcbObj.h"
#include "document/PreprocModelData.h"
#include "foundation/FileNameCheck.h"
#include "foundation/UnitsTable.h"
#include "model/kinds/PropHandles.h"
#include "model/kinds/Props_RES.h"
#include "model/shapes/CompObj.h"
#include "model/tree/NodeTree.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"

#include <QtCore/QDir>
#include <QtCore/QSaveFile>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <map>

namespace {

// "%g" in the C locale, as the format's readers expect.
QByteArray G(double value)
{
    char text[64];
    // "%g" keeps six significant digits and drops trailing zeros: 123.45678 becomes 123.457 and
    // 200.0 becomes 200.
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

// Keeps the unit's name and its conversion together, so that the unit a file declares and the
// numbers in it cannot drift apart. The table is only pointed to and must outlive this value.
struct TIdfUnit
{
    QByteArray text;
    const CUnitsTable* table = nullptr; // null: SI x 1000
    double Length(double metres) const
    {
        return table ? table->FromSI(CUnitsTable::qLength, metres) : metres * 1000.0;
    }
};

TIdfUnit ChooseUnit(const CUnitsTable& units)
{
    // Upper case makes the comparison independent of how the table spells the unit. Any other
    // current unit falls back to MM with a null table, so 0.0016 m is written as 1.6.
    const QString name = units.GetCurrentUnitName(CUnitsTable::qLength).toUpper();
    if (name == QLatin1String("THOU") || name == QLatin1String("MM"))
        return {name.toLatin1(), &units};
    return {"MM", nullptr};
}

QByteArray StampText(const TIdfStamp& s)
{
    // The numbers are not padded: hour 9 and minute 5 give "9:5". An invalid default stamp is
    // still written, as 0/0/0.-1:-1:-1.
    return QByteArray::number(s.day) + '/' + QByteArray::number(s.month) + '/' + QByteArray::number(s.year) + '.' +
           QByteArray::number(s.hour) + ':' + QByteArray::number(s.minute) + ':' + QByteArray::number(s.second) + " 1";
}

// A blank, a tab or a quote would split the record's field, so each becomes "_".
QByteArray FieldText(const QString& name)
{
    QString text = name;
    for (QChar& c : text)
        if (c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('"'))
            c = QLatin1Char('_');
    return text.toUtf8();
}

// The coordinates must already be in the file's unit; nothing is converted here.
QByteArray OutlinePoint(double x, double y)
{
    return "0 " + G(x) + ' ' + G(y) + " 0.000\n";
}

// Local axis k of a frame: the board axis it lies along and the sign it carries there.
struct TAxis
{
    int axis;
    int sign;
};

TAxis LocalAxis(const NodeFrame& frame, int k)
{
    const int axis = frame.GetLocalAxis(k);
    // A negative axis means that none was found; the test keeps it from indexing the sign array,
    // and the sign is then 0.
    return {axis, axis >= 0 ? frame.map.sign[axis] : 0};
}

// With flip 1 both axes must point the same way, with flip -1 in opposite ways along the same
// board axis.
bool Same(TAxis a, TAxis b, int flip)
{
    return a.axis == b.axis && a.sign == flip * b.sign;
}

// The component's side and its turn about the board normal, in degrees.
void SideAndRotation(const NodeFrame& group, const NodeFrame& comp, bool& top, int& rotation)
{
    // Both frames are expressed in the board's axes, so the component is compared with the group
    // and not with the board itself. A group that is turned within the board therefore does not
    // change the result.
    const TAxis b0 = LocalAxis(group, 0), b1 = LocalAxis(group, 1), b2 = LocalAxis(group, 2);
    const TAxis c0 = LocalAxis(comp, 0), c1 = LocalAxis(comp, 1), c2 = LocalAxis(comp, 2);
    // The component is on top when its z axis has the same sign as the group's. On the bottom z is
    // reversed, and in a right-handed frame y then reverses too for the same x, which is why the
    // flip of the second axis depends on top in each test below.
    top = c2.sign == b2.sign;
    rotation = 0;
    // Example for the top side: component x along the group's +y and component y along its -x is a
    // quarter turn, 90. Orientations that match none of the three tests keep 0.
    if (Same(c0, b1, 1) && Same(c1, b0, top ? -1 : 1))
        rotation = 90;
    if (Same(c0, b0, -1) && Same(c1, b1, top ? -1 : 1))
        rotation = 180;
    if (Same(c0, b1, -1) && Same(c1, b0, top ? 1 : -1))
        rotation = 270;
}

NodeFrame FrameInBoard(const CNodeObj* node, const CNewPcbObj& board)
{
    NodeFrame frame;
    // A node that has no frame below this board is treated as lying unturned at the board's
    // origin.
    if (!GetNodeFrameInAncestor(frame, node, &board))
        frame.SetIdentity();
    return frame;
}

void AppendComponent(QByteArray& brd, QByteArray& lib, int index, const CCompObj& comp, const CNewPcbObj& board,
                     const NodeFrame& groupFrame, const TIdfUnit& unit)
{
    // The name comes from the position in the component list, not from the component's own name,
    // so it is unique within the pair of files even when names repeat.
    const QByteArray name = "COMPONENT" + QByteArray::number(index);
    const TPoint3d size = comp.GetSize();
    const NodeFrame frame = FrameInBoard(&comp, board);
    bool top = true;
    int rotation = 0;
    SideAndRotation(groupFrame, frame, top, rotation);

    lib += ".ELECTRICAL\n";
    // Only the first three characters of the component's name are used, cut before blanks are
    // replaced: "R12 left" gives "R12".
    brd += name + ' ' + name + ' ' + FieldText(comp.GetName().left(3)) + '\n';
    lib += name + ' ' + name + ' ' + unit.text + ' ' + G(unit.Length(size.z)) + '\n';
    brd += G(unit.Length(frame.translation.x)) + ' ' + G(unit.Length(frame.translation.y)) + " 0 " + G(rotation) +
           (top ? " TOP" : " BOTTOM") + " PLACED\n";
    double sx = unit.Length(size.x), sy = unit.Length(size.y);
    // Negating both sides is a half turn about the placement point, so the outline keeps its
    // winding. A 2 by 1 part on the bottom at 0 degrees gets the corners (0,0), (-2,0), (-2,-1),
    // (0,-1); at 90 or 270 degrees the sides stay positive.
    if (!top && (rotation == 0 || rotation == 180))
    {
        sx = -sx;
        sy = -sy;
    }
    // The first corner is repeated at the end to close the loop.
    lib += OutlinePoint(0, 0) + OutlinePoint(sx, 0) + OutlinePoint(sx, sy) + OutlinePoint(0, sy) + OutlinePoint(0, 0);
    // Components with other properties get an outline and a height but no thermal lines. The power
    // line is also left out when the power has no constant value; a value of 0.25 is written as
    // 250.
    if (const auto* res = dynamic_cast<const CProps_RES*>(comp.GetProps()))
    {
        lib += "PROP THERM_COND " + G(res->GetBodyConductivity()) + '\n';
        fx::RefPtr<IDependentPropConst> power;
        if (res->GetPowerPropConst(power) && power)
            lib += "PROP POWER_MAX " + G(power->GetValue() * 1000.0) + '\n';
        lib += "PROP THETA_JB " + G(res->GetJunctionBoardResistance()) + '\n';
        lib += "PROP THETA_JC " + G(res->GetJunctionCaseResistance()) + '\n';
    }
    lib += ".END_ELECTRICAL\n";
}

bool IsFinite(const TPoint3d& p)
{
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

// QSaveFile writes to a temporary file and replaces the target only in commit(), so a failed write
// leaves a file that was already there as it was. The reason is set only on failure.
bool WriteFile(const QString& path, const QByteArray& bytes, QString& reason)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
    {
        reason = file.errorString();
        return false;
    }
    return true;
}

} // namespace

TIdfStamp TIdfStamp::Now()
{
    const std::time_t now = std::time(nullptr);
    // tm counts months from 0 and years from 1900, hence the offsets below. If the clock or the
    // conversion fails, the default stamp with hour -1 is returned.
    std::tm local{};
    if (now == static_cast<std::time_t>(-1) || !localtime_r(&now, &local))
        return {};
    return {local.tm_mday, local.tm_mon + 1, local.tm_year + 1900, local.tm_hour, local.tm_min, local.tm_sec};
}

TIdfFileTexts FormatIdfBoard(const CNewPcbObj& board, const CUnitsTable& units, const TIdfStamp& stamp)
{
    const TIdfUnit unit = ChooseUnit(units);
    const QByteArray header = "3.0 \"Fernix\" " + StampText(stamp) + '\n';
    QByteArray brd = ".HEADER\nBOARD_FILE " + header;
    QByteArray lib = ".HEADER\nLIBRARY_FILE " + header;
    brd += FieldText(board.GetName()) + ' ' + unit.text + '\n';
    brd += ".END_HEADER\n";
    lib += ".END_HEADER\n";

    const CNewPcbBoardGrp* group = board.GetBoardGroup();
    // Without a board group the size is zero and the frame is the identity, so the outline shrinks
    // to five points at the origin with thickness 0.
    const TPoint3d size = group ? group->GetSize() : TPoint3d{};
    const NodeFrame groupFrame = group ? FrameInBoard(group, board) : NodeFrame::Identity();
    brd += ".BOARD_OUTLINE ECAD\n" + G(unit.Length(group ? size.z : 0.0)) + '\n';
    // The corners run round the rectangle and return to the first. They are turned and moved by
    // the group's frame before conversion; a 0.2 by 0.4 m board with an identity frame gives 0 0,
    // 200 0, 200 400, 0 400, 0 0 in MM.
    for (const TPoint3d corner : {TPoint3d{0, 0, 0}, TPoint3d{size.x, 0, 0}, TPoint3d{size.x, size.y, 0},
                                  TPoint3d{0, size.y, 0}, TPoint3d{0, 0, 0}})
    {
        const TPoint3d p = groupFrame.LocalToParent(corner);
        brd += OutlinePoint(unit.Length(p.x), unit.Length(p.y));
    }
    brd += ".END_BOARD_OUTLINE\n.PLACEMENT\n";

    const TGrowArray<CCompObj*> parts = CollectBoardComponents<CResistorModelCollector>(const_cast<CNewPcbObj*>(&board));
    for (int i = 0; i < parts.GetSize(); ++i)
        AppendComponent(brd, lib, i, *parts[i], board, groupFrame, unit);
    brd += ".END_PLACEMENT\n";
    return {brd, lib};
}

// Must look at the same group and components as FormatIdfBoard, since "%g" would print a bad value
// as "nan" or "inf".
bool HasFiniteIdfGeometry(const CNewPcbObj& board)
{
    const CNewPcbBoardGrp* group = board.GetBoardGroup();
    if (group && (!IsFinite(group->GetSize()) || !IsFinite(FrameInBoard(group, board).translation)))
        return false;
    const TGrowArray<CCompObj*> parts = CollectBoardComponents<CResistorModelCollector>(const_cast<CNewPcbObj*>(&board));
    for (int i = 0; i < parts.GetSize(); ++i)
        if (!IsFinite(parts[i]->GetSize()) || !IsFinite(FrameInBoard(parts[i], board).translation))
            return false;
    return true;
}

bool CNewPcbObj::ExportIdf(const QString& boardPath, const QString& libraryPath, const CUnitsTable& units,
                           const TIdfStamp& stamp, QStringList& notWritten) const
{
    const TIdfFileTexts texts = FormatIdfBoard(*this, units, stamp);
    bool all = true;
    // A failure of the first file does not stop the second from being tried, so each failing file
    // gets its own reason. The result is true only when both were written.
    for (const auto& [path, bytes] : {std::pair{boardPath, texts.board}, std::pair{libraryPath, texts.library}})
    {
        QString reason;
        if (!WriteFile(path, bytes, reason))
        {
            notWritten << QDir::toNativeSeparators(path) + QStringLiteral(": ") + reason;
            all = false;
        }
    }
    return all;
}

std::vector<CNewPcbObj*> CollectIdfBoards(const CPreprocModelData& model)
{
    std::vector<CNewPcbObj*> boards;
    // Objects without a board are skipped. Objects on boards A, B, A give A, B.
    for (const auto& object : model.GetObjectRecords())
        if (object && object->m_pBoard &&
            std::find(boards.begin(), boards.end(), object->m_pBoard) == boards.end())
            boards.push_back(object->m_pBoard);
    return boards;
}

QStringList PlannedIdfFiles(const std::vector<CNewPcbObj*>& boards, const QString& folder)
{
    QStringList paths;
    for (const CNewPcbObj* board : boards)
        for (const char* extension : {".brd", ".lib"})
        {
            QString path;
            // Boards with the same name lead to the same paths, which are listed once.
            if (BuildChildPath(folder, board->GetName() + QLatin1String(extension), path) && !paths.contains(path))
                paths << path;
        }
    return paths;
}

TIdfExportReport ExportIdfBoards(const CPreprocModelData& model, const QString& folder, const CUnitsTable& units,
                                 const TIdfStamp& stamp)
{
    TIdfExportReport report;
    const std::vector<CNewPcbObj*> boards = CollectIdfBoards(model);
    report.noBoard = boards.empty();
    // Names are counted before anything is written. Boards that share a name are reported but
    // still exported, each pair replacing the one before it. The map is sorted, so the collisions
    // come in name order.
    std::map<QString, int> names;
    for (const CNewPcbObj* board : boards)
        ++names[board->GetName()];
    for (const auto& [name, count] : names)
        if (count > 1)
            report.collisions << name;
    for (const CNewPcbObj* board : boards)
    {
        QString brd, lib;
        // Both paths are built before either file is written, so a name that cannot be used leaves
        // no half pair behind.
        if (!BuildChildPath(folder, board->GetName() + QStringLiteral(".brd"), brd) ||
            !BuildChildPath(folder, board->GetName() + QStringLiteral(".lib"), lib))
        {
            report.notWritten << QStringLiteral("\"%1\": the name is no file name").arg(board->GetName());
            continue;
        }
        if (!HasFiniteIdfGeometry(*board))
        {
            report.notWritten << QStringLiteral("\"%1\": a size or position is no number").arg(board->GetName());
            continue;
        }
        if (board->ExportIdf(brd, lib, units, stamp, report.notWritten))
            report.written << brd << lib;
    }
    return report;
}

QString DescribeIdfExport(const TIdfExportReport& report)
{
    // Without boards there is nothing else to report. Otherwise failures and name collisions can
    // both occur and are set apart by a blank line.
    if (report.noBoard)
        return LoadString(IDP_IDF_NO_BOARD);
    QStringList parts;
    if (!report.notWritten.isEmpty())
        parts << LoadString(IDP_IDF_NOT_WRITTEN).replace(QLatin1String("%s"), report.notWritten.join(QLatin1Char('\n')));
    if (!report.collisions.isEmpty())
        parts << LoadString(IDP_IDF_NAME_COLLISION).replace(QLatin1String("%s"), report.collisions.join(QLatin1Char('\n')));
    return parts.join(QStringLiteral("\n\n"));
}
