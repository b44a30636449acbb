// The report's choice of items, as nodes ask it whether they are to be reported (the document's
// report file settings implement it).
#pragma once

class QString;

class IReportItemSelection
{
public:
    // True when all items are selected or the text equals a selected item text exactly.
    virtual bool IsItemSelected(const QString& itemText) const = 0;

protected:
    virtual ~IReportItemSelection() = default;
};
