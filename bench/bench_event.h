#pragma once
// What the benchmarks' events start from.
#include <QApplication>
#include <QByteArray>
#include <QString>

#include "event_files.h"
#include "platform/dialogs.h"
#include "platform/printer.h"

namespace qv::bench {

// Writes race `race`'s horses file: posts 1 to PostCount, each named
// "HORSE <post>"; with `coupled`, every fourth post is in coupled entry 1.
void writeNumberedField(int race, bool coupled);

// The bytes of a horses file as another computer's disk holds it: posts 1
// to PostCount, each named "Horse <race>-<post>".
QByteArray diskHorseFile(int race);

// What an event's fixture leaves behind it: the bet journals closed, the
// boxes, the printer and the drives back to the program's own.
void endEvent();

// The application the screen benchmarks drive offscreen, with every screen
// registered; made at the first call.
QApplication& application();

// Every box answered as a person going ahead would (Yes to a question, OK
// to a notice, an input box's default or `inputAnswer` when one is set),
// and counted.
class AnsweringDialogs : public platform::DialogsBackend {
public:
    int boxes = 0;
    QString inputAnswer;
    platform::MsgAnswer message(const QString& title, const QString& text, platform::MsgButtons buttons) override;
    QString input(const QString& title, const QString& prompt, const QString& defaultAnswer,
                  std::optional<QPoint> position) override;
};

// Print jobs dropped, and counted.
class DroppingPrinter : public platform::PrinterBackend {
public:
    int jobs = 0;
    void printJob(const platform::PrintJob&) override { ++jobs; }
};

}  // namespace qv::bench
