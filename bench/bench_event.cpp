/*
 * Helpers the benchmarks share: a race's field written through the program's writer or built as
 * raw disk bytes, the teardown of an event, a single offscreen application for the whole process,
 * and a dialogs backend that answers every box without showing it and counts them.
 */
#include "bench_event.h"

#include "app/screen_registry.h"
#include "common/bet_journals.h"
#include "common/file_names.h"
#include "common/horses_file.h"
#include "common/state.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/printer.h"

namespace qv::bench {

void writeNumberedField(int race, bool coupled)
{
    // Post n gets the number n and the name "HORSE n"; with coupled, every fourth post (4, 8, ...)
    // is marked "1" and the others "0".
    HorseRecords field;
    for (int post = 1; post <= PostCount; ++post)
        field[post - 1] = {FieldValue::text(QString::number(post)),
                           FieldValue::text(coupled && post % 4 == 0 ? QStringLiteral("1") : QStringLiteral("0")),
                           FieldValue::text(QString::number(post)),
                           FieldValue::text(QStringLiteral("HORSE %1").arg(post))};
    WriteHorsesFile(raceFilePath(state(), names::Horses, race), field, HorseWriter::Screen);
}

QByteArray diskHorseFile(int race)
{
    QByteArray bytes;
    for (int post = 1; post <= PostCount; ++post)
        bytes += QByteArray::number(post) + ',' + QByteArray::number(post % 3) + ",\"" + QByteArray::number(post) +
                 "\",\"Horse " + QByteArray::number(race) + '-' + QByteArray::number(post) + "\"\r\n";
    return bytes;
}

void endEvent()
{
    closeBetJournals();
    platform::setDialogsBackend(nullptr);
    platform::setPrinterBackend(nullptr);
    platform::Drives::setRoot(QString());
}

QApplication& application()
{
    // Static, because QApplication keeps argc and argv for its whole life.
    static int argc = 1;
    static char name[] = "quintavel_bench";
    static char* argv[] = {name, nullptr};
    // Offscreen only when no platform is set, so the benchmarks run without a display while an
    // explicit choice still stands.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Left to the end of the process: a QApplication destroyed among the
    // statics at exit outlives the input devices it deletes.
    static QApplication& app = *new QApplication(argc, argv);
    // The screens are registered once, on the first call.
    static const bool registered = [] {
        registerAllScreens();
        return true;
    }();
    (void)registered;
    return app;
}

platform::MsgAnswer AnsweringDialogs::message(const QString&, const QString&, platform::MsgButtons buttons)
{
    // Counted so a benchmark can check that a load asked nothing; yes/no questions are answered
    // Yes and every other box OK.
    ++boxes;
    return buttons == platform::MsgButtons::YesNo || buttons == platform::MsgButtons::YesNoCancel
               ? platform::MsgAnswer::Yes
               : platform::MsgAnswer::OK;
}

QString AnsweringDialogs::input(const QString&, const QString&, const QString& defaultAnswer, std::optional<QPoint>)
{
    ++boxes;
    // With no set answer, the box's default is taken.
    return inputAnswer.isEmpty() ? defaultAnswer : inputAnswer;
}

}  // namespace qv::bench
