// The cursors of the view tools, drawn by the program: zoom (125), pan/rotate open and held (141,
// 142), rotate texture (305), pick a look (306), paint (307) and the measure pick (329). Other ids
// have none.
#pragma once

#include <QtGui/QCursor>

#include <optional>

std::optional<QCursor> ToolCursorOf(int id);
