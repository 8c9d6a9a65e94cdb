#include "ui/screen.h"

#include "ui/accessibility.h"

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

void Screen::name(QWidget* w, const char* objectName)
{
    w->setObjectName(QString::fromLatin1(objectName));
}

void Screen::name(QWidget* w, const char* base, int index)
{
    w->setObjectName(controlName(base, index));
}

}  // namespace qv::ui
