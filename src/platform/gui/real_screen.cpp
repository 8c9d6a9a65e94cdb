#include "platform/gui/real_screen.h"

#include <QGuiApplication>
#include <QScreen>

#include "platform/screen.h"

namespace qv::platform {

void installRealScreen()
{
    setScreenWidthProvider([] {
        const QScreen* screen = QGuiApplication::primaryScreen();
        return screen ? screen->geometry().width() : 1024;
    });
    setScreenAreaProvider([](const QPoint& at) {
        const QScreen* screen = QGuiApplication::screenAt(at);
        if (!screen) screen = QGuiApplication::primaryScreen();
        return screen ? screen->availableGeometry() : QRect();
    });
}

}  // namespace qv::platform
