// The serialisable classes of the printed circuit boards, registered at start-up.
#pragma once

void RegisterBoardsClasses();
