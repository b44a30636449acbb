// The serialisable classes of the printed circuit boards, registered at start-up, and the
// services the boards answer (installed with them).
#pragma once

void RegisterBoardsClasses();
