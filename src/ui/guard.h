#pragma once
// Every event handler of a screen runs through guarded(): no exception may
// leave a handler into Qt's event loop. A program error (qv::RuntimeError) is
// shown to the cashier through the reporter the program installs; anything
// else is logged and the handler simply ends. Each handler is one piece of
// busy work (platform/busy.h): work in it that ticks shows the wait cursor.
#include <QAbstractButton>
#include <QObject>
#include <functional>
#include <type_traits>

#include "platform/errors.h"

namespace qv::ui {

using ErrorReporter = std::function<void(const qv::RuntimeError&)>;

// Installs the reporter of run-time errors; an empty function restores the
// default, which logs the error with qWarning.
void setErrorReporter(ErrorReporter reporter);

void guarded(const std::function<void()>& body);

// True while a guarded handler is running. The ScreenManager reads it to know
// whether a widget may be deleted at once.
bool insideHandler();

// Runs `work` as a handler of its own once no handler is running: at once
// when none is, else right after the outermost one ends (a handler waiting
// on a box goes on first, as the box's answer has it). For work that comes
// from outside the screens (the system asking the program to end) and must
// not cut a handler in two.
void whenNoHandler(std::function<void()> work);

// Connects `signal` of `sender` to the member `handler` of `receiver` through
// the guard. The handler may take fewer arguments than the signal carries.
template <class Sender, class Signal, class Receiver, class Owner, class... Args>
QMetaObject::Connection onSignal(Sender* sender, Signal signal, Receiver* receiver,
                                 void (Owner::*handler)(Args...))
{
    static_assert(std::is_base_of_v<Owner, Receiver>, "the handler must be a member of the receiver");
    return QObject::connect(sender, signal, receiver, [receiver, handler](Args... args) {
        guarded([&] { (receiver->*handler)(args...); });
    });
}

// onClick(cmdok, this, &frminitb::cmdok_Click);
template <class Receiver, class Owner>
QMetaObject::Connection onClick(QAbstractButton* button, Receiver* receiver, void (Owner::*handler)())
{
    return onSignal(button, &QAbstractButton::clicked, receiver, handler);
}

}  // namespace qv::ui
