/*
 * Returns a key press's text, except that Tab and Shift+Tab give none.
 */
#include "ui/typed_keys.h"

#include <QKeyEvent>

namespace qv::ui {

QString typedText(const QKeyEvent& key)
{
    if (key.key() == Qt::Key_Tab || key.key() == Qt::Key_Backtab) return {};
    return key.text();
}

}  // namespace qv::ui
