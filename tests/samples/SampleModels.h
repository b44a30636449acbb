// The shipped sample projects, built with the document API: the tests compare them with the files
// in resources/samples and run them; FX_REGENERATE_GOLDEN=1 rewrites the files from here.
#pragma once

#include <QtCore/QString>

class CFernixDoc;

namespace fxtest {

// A small electronics enclosure: a layered board with a QFP and a DIP package, a plate-fin heat
// sink on the QFP, a regulator and a connector as heat sources, an axial fan and a vent.
void BuildElectronicsSample(CFernixDoc& doc);
// A raised-floor room: two rows of racks on a cold aisle of perforated tiles, and a CRAC unit.
void BuildDataCentreSample(CFernixDoc& doc);

// The shipped files, and the names of the objects the electronics tests look for.
QString SamplePath(const char* fileName);
inline constexpr const char* kElectronicsSample = "Electronics.hqd";
inline constexpr const char* kDataCentreSample = "DataCentre.hqd";
inline constexpr const char* kRegulatorName = "Regulator";
// The heat source in the regulator, whose power the parametric batch varies.
inline constexpr const char* kRegulatorPowerName = "Regulator power";

} // namespace fxtest
