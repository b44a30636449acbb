// Racks with what fills them, from spreadsheet cells copied to the clipboard as tab-separated
// text in US units: a "Racks" table, then a "SetupForRack" item table per rack.
#pragma once

#include "datacentre/RackLayout.h"

#include <QtCore/QString>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class CFernixDoc;
class CGroupObj;

struct TRackImportRecord
{
    QString name;
    std::string flowConfigurationText; // inlet side, hyphen, outlet side
    double height = 0;                 // in
    double width = 0;                  // in
    double depth = 0;                  // in
    double cableCutoutArea = 0;        // m2
    double maxInletTemperature = 297.0388888; // K
    RackItemArray items;
};

// Reads the racks of the text. False when the text holds no rack, a short row or a value that
// makes no rack; place is then " at cell <column><line>" or empty where the row as a whole fails.
bool ParseRackClipboardText(std::string_view text, std::vector<TRackImportRecord>& records, QString& place);
// The inlet and outlet bits of "Front-Rear"; 33 (front to rear) when nothing matches.
int32_t ParseRackFlowConfiguration(std::string_view text);
// The group "Imported Racks" (numbered when the name is taken) with one rebuilt rack per record,
// side by side along x.
fx::RefPtr<CGroupObj> BuildImportedRacks(CFernixDoc& doc, const std::vector<TRackImportRecord>& records);
// The whole import of a clipboard text: one undoable addition, or the invalid data message.
bool ImportRackData(CFernixDoc& doc, std::string_view text);
// The command: the clipboard's text imported.
void OnImportRackData(CFernixDoc& doc);
