/*
 * Sends every message and input box through one installed backend, fills in the program title
 * where none is given, and takes the busy signs down while a box waits.
 */
#include "platform/dialogs.h"

#include "platform/busy.h"

#include <stdexcept>

namespace qv::platform {

namespace {
DialogsBackend* g_backend = nullptr;

DialogsBackend& backendOrThrow()
{
    if (!g_backend)
        throw std::logic_error("no dialogs backend installed");
    return *g_backend;
}

// A box without a title names the program; only EmptyTitle gives the
// backend an empty one.
QString titleOrProgram(const std::optional<QString>& title)
{
    // An empty string counts as no title.
    return title && !title->isEmpty() ? *title : programTitle();
}
}  // namespace

QString programTitle()
{
    return QStringLiteral("Quintavel");
}

void setDialogsBackend(DialogsBackend* backend)
{
    g_backend = backend;
}

DialogsBackend* dialogsBackend()
{
    return g_backend;
}

MsgAnswer msgBox(const QString& text, MsgButtons buttons, const std::optional<QString>& title)
{
    // The pause lasts until the backend's answer returns, and its destructor restores the busy
    // signs even when backendOrThrow or the box throws.
    const BusyPause pause;
    return backendOrThrow().message(titleOrProgram(title), text, buttons);
}

MsgAnswer msgBox(const QString& text, MsgButtons buttons, EmptyTitle)
{
    const BusyPause pause;
    // The empty title is passed as it is, without titleOrProgram.
    return backendOrThrow().message(QString(), text, buttons);
}

QString inputBox(const QString& prompt, const std::optional<QString>& title, const QString& defaultAnswer,
                 std::optional<QPoint> position)
{
    const BusyPause pause;
    return backendOrThrow().input(titleOrProgram(title), prompt, defaultAnswer, position);
}

}  // namespace qv::platform
