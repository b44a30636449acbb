// Writes the model as a STEP file through the conversion library: every solid described by its
// shape index and sixteen numbers in a length unit of the user's choice, the solids of a
// parametric object in one named block, an object of several boxes in one part block.
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <cstdint>

// A face (a wall patch, a plate without a thickness) goes out as a sheet this thick (metres), so
// the library still makes a solid of it.
constexpr double kStepSheetThickness = 1e-6;

class CConversionLibrary;
class IColorLookupTable;
class CNodeObj;
class CPreprocModelData;
class CPreprocObj;

// The library's entries for one object, looked up once for the whole export.
struct TStepObjectEntries
{
    void (*processObject)(int32_t inPart, int32_t inBlock, int32_t shape, const char* name, uint32_t colour,
                          const double values[16], int32_t axis) = nullptr;
    void (*partBegin)() = nullptr;
    void (*partEnd)(int32_t inBlock, const char* name, uint32_t colour) = nullptr;
};

// The record's colour in the file: its own when the component has a look of its own, else its
// kind's colour in the application's table.
uint32_t GetStepObjectColour(const CPreprocObj& record, const IColorLookupTable& colours);

// Hands one record to the library, its lengths in a unit of metresPerUnit metres: nothing for the
// second box variant and for records without a component. False, with nothing called, when one of
// its numbers is not finite.
bool ExportStepObject(const CPreprocObj& record, double metresPerUnit, const CNodeObj* root,
                      const TStepObjectEntries& entries, int32_t inBlock, const IColorLookupTable& colours);

// Writes the model to path in the length unit (an index of the units table's lengths), with
// author and company in the file's header; in millimetres when the library cannot be told the unit. Records whose numbers are not finite are left out and
// listed in problems. False, with nothing called, when the library lacks an export entry; false
// when the library did not write the file, which then stays as it was.
bool ExportStep(const CPreprocModelData& model, const QString& path, int32_t unit, const QString& author,
                const QString& company, QStringList& problems, const CConversionLibrary& library);
