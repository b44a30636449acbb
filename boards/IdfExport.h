// The layered boards as IDF 3.0 board and library files: per board its outline and the placement
// of its active resistor-model components, and per component its box outline, height and
// thermal values. The text is made apart from the writing, so it can be checked byte for byte.
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <vector>

class CNewPcbObj;
class CPreprocModelData;
class CUnitsTable;

// The local time the files are stamped with; invalid when it could not be had.
struct TIdfStamp
{
    int day = 0, month = 0, year = 0, hour = -1, minute = -1, second = -1;
    static TIdfStamp Now();
};

struct TIdfFileTexts
{
    QByteArray board;
    QByteArray library;
};

// Both files of one board, lengths in the current length unit when it is MM or THOU, else in
// millimetres.
TIdfFileTexts FormatIdfBoard(const CNewPcbObj& board, const CUnitsTable& units, const TIdfStamp& stamp);
// Whether the board's size and place are numbers the files can hold.
bool HasFiniteIdfGeometry(const CNewPcbObj& board);

// What one export did, for its one message.
struct TIdfExportReport
{
    QStringList written;     // paths
    QStringList notWritten;  // "path: reason" or "board: reason"
    QStringList collisions;  // board names that more than one board has; the last one's files remain
    bool noBoard = false;    // the model has no layered board with a component on it
};

// The boards of the model's preprocessed components, in their order, each once.
std::vector<CNewPcbObj*> CollectIdfBoards(const CPreprocModelData& model);
// The files the export would write into the folder (name + ".brd" and ".lib"), for the question
// about files that exist; boards whose name is no file name give none.
QStringList PlannedIdfFiles(const std::vector<CNewPcbObj*>& boards, const QString& folder);
// Writes each board's pair into the folder.
TIdfExportReport ExportIdfBoards(const CPreprocModelData& model, const QString& folder, const CUnitsTable& units,
                                 const TIdfStamp& stamp);
// The report's message; empty when everything was written.
QString DescribeIdfExport(const TIdfExportReport& report);
