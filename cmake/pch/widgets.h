// Precompiled header of the widget library.
#pragma once
#include "core.h"
#include <QtWidgets/QWidget>
