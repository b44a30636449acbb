// The summary of a parametric board as an RTF document (code page 1252): name, power totals,
// geometry, cutouts, material, layers and placements in the current display units.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

class CPcbLayout;
class CUnitsTable;

// What the layout holds is printed; parts a damaged layout lacks are left out.
QByteArray BuildBoardSummaryRtf(const QString& name, const CPcbLayout& layout, const CUnitsTable& units);
