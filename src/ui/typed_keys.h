#pragma once
// The characters a key press types, for the key filters that take typing
// themselves (a handler handed each typed character).
#include <QString>

class QKeyEvent;

namespace qv::ui {

// The key's text, or nothing when it types nothing: the keys that carry no
// text (arrows, F-keys, Home ...), and Tab and Shift+Tab, which the keyboard
// sends with the text "\t" but which move the focus to the next or the
// previous control wherever it is.
QString typedText(const QKeyEvent& key);

}  // namespace qv::ui
