// Widget benchmarks paint into images and need no screen: Qt's offscreen platform unless the
// caller chose one (an X display for comparison).
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QtGlobal>

namespace fx::bench {

inline void UseOffscreenPlatformUnlessSet()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
}

} // namespace fx::bench
