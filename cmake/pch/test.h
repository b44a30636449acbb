// Precompiled header shared by every test program.
#pragma once
#include "core.h"
#include <gtest/gtest.h>
#include <gmock/gmock.h>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
