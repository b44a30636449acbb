// The circuit-board windows' part of start-up: the painter of board traces in the views.
#pragma once

void RegisterBoardsUi();
