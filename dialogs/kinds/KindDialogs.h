// The property dialogs of the component kinds: one registration for every kind that has one.
// The kinds without (room symmetry side, cutout, gauge, cyclic side, resistors network, empty)
// register nothing and answer that they have no editable properties.
#pragma once

void RegisterKindDialogs();
