#include "ui/screen.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>

#include "ui/accessibility.h"
#include "ui/screen_manager.h"

namespace qv::ui {

QString controlName(const char* base, int index)
{
    return QString::fromLatin1(base) + QLatin1Char('_') + QString::number(index);
}

Screen::Screen(QSize clientSize)
{
    installAccessibility();
    setFixedSize(clientSize);
}

void Screen::closeEvent(QCloseEvent* event)
{
    if (ScreenManager::current() != this) {
        const bool hadTheKeys = isActiveWindow();
        QWidget::closeEvent(event);
        // Once it has gone: where no window manager gives the keys on, the
        // program does.
        if (event->isAccepted() && hadTheKeys)
            QMetaObject::invokeMethod(qApp, [] { ScreenManager::giveKeysOn(); }, Qt::QueuedConnection);
        return;
    }
    // Closing the program unloads this screen and its frame, whose close
    // is still running: the closing starts from the event loop.
    event->ignore();
    QMetaObject::invokeMethod(qApp, [] { ScreenManager::exitWhenNoHandler(); }, Qt::QueuedConnection);
}

void Screen::keyPressEvent(QKeyEvent* event)
{
    const bool plainEscape =
        event->key() == Qt::Key_Escape && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (plainEscape && ScreenManager::windows().contains(this)) {
        event->accept();
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void Screen::name(QWidget* w, const char* objectName)
{
    w->setObjectName(QString::fromLatin1(objectName));
}

void Screen::name(QWidget* w, const char* base, int index)
{
    w->setObjectName(controlName(base, index));
}

}  // namespace qv::ui
