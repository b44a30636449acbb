/*
 * Serves a constant table of filter media by row number, where the count taken from the table
 * bounds the row lookup and the name lookup goes through that same row lookup, so a row added to
 * the table needs no other change here.
 */
#include "model/kinds/FilterLibrary.h"

#include "platform/StringTable.h"

#include <iterator>

namespace {

// Rated at 300 ft/min; the pressure drops are inch-of-water figures in pascal.
constexpr TLibraryFilter kFilters[] = {
    {975, 1.524, 29.890668, 0.18, 0.00635, 0.026},
    {976, 1.524, 17.436223, 0.2, 0.00635, 0.026},
    {977, 1.524, 12.454445, 0.23, 0.00635, 0.026},
    {978, 1.524, 7.472667, 0.37, 0.00635, 0.026},
    {979, 1.524, 2.490889, 0.62, 0.00635, 0.026},
    {980, 1.524, 62.272225, 0.09, 0.0127, 0.026},
    {981, 1.524, 39.854224, 0.09, 0.0127, 0.026},
    {982, 1.524, 19.927112, 0.17, 0.0127, 0.026},
    {983, 1.524, 7.472667, 0.37, 0.0127, 0.026},
    {984, 1.524, 34.872446, 0.11, 0.0254, 0.026},
    {985, 1.524, 24.90889, 0.2, 0.0127, 0.026},
    {986, 1.524, 27.399779, 0.14, 0.0127, 0.026},
    {987, 1.524, 24.90889, 0.175, 0.015748, 0.026},
};

} // namespace

int32_t GetLibraryFilterCount()
{
    return static_cast<int32_t>(std::size(kFilters));
}

const TLibraryFilter* GetLibraryFilter(int32_t row)
{
    if (row < 0 || row >= GetLibraryFilterCount())
        return nullptr;
    // Points into the constant table itself, so it stays valid for the whole run and the caller
    // must not free it.
    return &kFilters[row];
}

QString GetLibraryFilterName(int32_t row)
{
    const TLibraryFilter* filter = GetLibraryFilter(row);
    return filter ? LoadString(filter->nameId) : QString();
}
