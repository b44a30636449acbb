// The power the solver elements carry, compared by the model check with the model's own power:
// a difference means power was lost (or doubled) on the way from the model to the grid.
#pragma once

class CSolvElemsContainer;

// Over the containers below the root (the root's own elements not counted), recursively: heat
// sources and power patches their curve maximum, as the model's statistics count them; heat-flux
// patches their flux (constant only in a transient run) times the element's area.
// The solar pass's temporary loads are not the model's and are left out.
double SumElementPower(const CSolvElemsContainer& root, bool transient);
