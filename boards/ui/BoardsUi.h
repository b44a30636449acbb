// The circuit-board windows' part of start-up: the painter of board traces in the views and the
// layered board's dialog.
#pragma once

void RegisterBoardsUi();
