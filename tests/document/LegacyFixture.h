// Hand-made legacy project bodies: items, sides, settings and assemblies laid out field by field,
// so the tests say which byte means what.
#pragma once

#include "document/LegacyRecords.h"

#include <QtCore/QByteArray>

#include <initializer_list>
#include <utility>
#include <vector>

// One item: its fixed part and its payload as stored in format v.
struct LegacyItemSpec
{
    int32_t type = 1;
    QByteArray name = "Block";
    float position[3] = {0, 0, 0};
    float size[3] = {1, 1, 1};
    float thickness = 0.0f;
    float orientation[3] = {1, 2, 3};
    float groupOrientation[3] = {1, 2, 3};
    std::vector<std::pair<int32_t, float>> floats = {}; // payload offset, value
    std::vector<std::pair<int32_t, int32_t>> ints = {};
    int32_t variant = 0;
};

struct LegacyAssemblySpec
{
    QByteArray name = "Assembly";
    float position[3] = {0, 0, 0};
    std::vector<LegacyItemSpec> items = {};
    int32_t inPackage = 0;
    int32_t onSide = 0;
};

struct LegacySideSpec
{
    int32_t type = 0;
    std::vector<std::pair<int32_t, float>> floats = {};
    std::vector<std::pair<int32_t, int32_t>> ints = {};
};

struct LegacyBodySpec
{
    int32_t version = 7;
    LegacyItemSpec enclosure{.type = 0, .name = "Enclosure", .size = {1, 1, 1}};
    LegacySideSpec sides[6];
    std::vector<std::pair<int32_t, float>> settingsFloats;
    std::vector<std::pair<int32_t, int32_t>> settingsInts;
    std::vector<LegacyAssemblySpec> assemblies;
    std::vector<int32_t> solverLists[3];
    int32_t skippedCounts[3] = {0, 0, 0};
    std::vector<std::pair<float, int32_t>> gridLines[3]; // position, flags
};

QByteArray LegacyHeaderBytes(int32_t index, char filler = '\0');
QByteArray LegacyItemBytes(const LegacyItemSpec& item, int32_t v);
QByteArray LegacyBodyBytes(const LegacyBodySpec& body);
// A legacy file: header of the body's version, then the body.
QByteArray LegacyFileBytes(const LegacyBodySpec& body);
