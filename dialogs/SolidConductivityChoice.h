// "Material..." beside a conductivity field: the material picker over the solids, started from a
// nameless solid of the typed conductivity.
#pragma once

class QWidget;

// True when the chosen material has a conductivity, written into conductivity; a material
// without that value leaves it as it was.
bool SelectSolidConductivity(QWidget* parent, double& conductivity);
