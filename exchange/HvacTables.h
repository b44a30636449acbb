// The three comma-separated tables of an HVAC design tool: blocks, inlets and exhausts. A
// damaged line is refused with where it is and what is wrong with it.
#pragma once

#include <QtCore/QString>

#include <string>
#include <string_view>
#include <vector>

struct THvacBlock
{
    QString name;
    double x = 0, y = 0, z = 0;    // m, the corner with the smallest coordinates
    double dx = 0, dy = 0, dz = 0; // m
    double density = 0;            // kg/m3
    double heatCapacity = 0;       // J/(kg K)
    double conductivity = 0;       // W/(m K), in x, y and z
    double power = 0;              // W
    double emissivity = 0;
    double floorResistance = 0;  // m2 K/W, to the floor
    double floorTemperature = 0; // °C
};

struct THvacOpening
{
    QString name;
    double x = 0, y = 0, z = 0;
    double dx = 0, dy = 0, dz = 0; // one of them 0
    double vx = 0, vy = 0, vz = 0; // m/s
    double temperature = 0;        // °C
    bool separate = false;         // never merged with others
};

// Cuts a line into its fields: a field may start with a quoted part ("" inside stands for one
// quote, commas belong to it), and runs to the next comma. A comma at the end starts no field.
// unclosed (when given) tells whether a quoted part ran to the end of the line.
int SplitCsvLine(std::string_view line, std::vector<std::string>& fields, bool* unclosed = nullptr);

// Each reads the table at path after its heading line; false with where (the line and the field)
// and nothing in records when the file does not open or a line is damaged.
bool ReadHvacBlocksFile(const QString& path, std::vector<THvacBlock>& records, QString& where);
bool ReadHvacOpeningsFile(const QString& path, std::vector<THvacOpening>& records, QString& where);
