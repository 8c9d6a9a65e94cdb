#pragma once
// Message boxes and input boxes. The program asks every question through
// these functions; the backend is the real one in the program and a scripted
// one in tests. While a box waits, the busy signs of the work it is asked in
// are taken down (BusyPause, busy.h).
#include <QPoint>
#include <QString>
#include <optional>

namespace qv::platform {

enum class MsgButtons { OK, OKCancel, YesNo, YesNoCancel };
enum class MsgAnswer { OK, Cancel, Yes, No };

// The program's own title, shown on a box for which no title is given.
QString programTitle();

class DialogsBackend {
public:
    virtual ~DialogsBackend() = default;
    // title is empty only for a box asked with EmptyTitle; the front
    // functions fill in programTitle() for any other box without a title.
    virtual MsgAnswer message(const QString& title, const QString& text, MsgButtons buttons) = 0;
    // Returns the answer, or "" for Cancel.
    virtual QString input(const QString& title, const QString& prompt, const QString& defaultAnswer,
                          std::optional<QPoint> position) = 0;
};

// Installs the backend (not owned); nullptr uninstalls. Asking a question
// with no backend installed throws std::logic_error.
void setDialogsBackend(DialogsBackend* backend);
DialogsBackend* dialogsBackend();

// A message box; without a title it shows programTitle().
MsgAnswer msgBox(const QString& text, MsgButtons buttons = MsgButtons::OK,
                 const std::optional<QString>& title = std::nullopt);
// Asks for a box whose title bar is empty, where an omitted or empty title
// would show programTitle().
struct EmptyTitle {};
// A message box with an empty title.
MsgAnswer msgBox(const QString& text, MsgButtons buttons, EmptyTitle);
// An input box; Cancel gives "". position is the box's top-left corner on
// the screen, in pixels.
QString inputBox(const QString& prompt, const std::optional<QString>& title = std::nullopt,
                 const QString& defaultAnswer = QString(), std::optional<QPoint> position = std::nullopt);

}  // namespace qv::platform
