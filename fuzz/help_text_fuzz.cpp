// The help text file "Horsehelp.txt" beside the settings file, arbitrary
// (made elsewhere): read as the help window reads it. Whatever the file
// holds, the read gives the text (a blank first) or a failed status with no
// text, and leaves the file closed. A text that was read, written back as
// the help window writes it, is one record that reads back as a blank and
// the text mended (a double quote an apostrophe, a line break a blank).
#include <cstdint>

#include "platform/file_context.h"
#include "common/state.h"
#include "fuzz_support.h"
#include "platform/files.h"
#include "transfer/capacity_help.h"

using namespace qv;
using platform::Files;

namespace {

const QString HelpFile = QStringLiteral("Horsehelp.txt");

// The text as WriteHelpText stores it. A text read from the file is Latin-1,
// so no character of it becomes "?".
QString mended(QString text)
{
    text.replace(QLatin1Char('"'), QLatin1Char('\''));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text;
}

// A read of the help file, with what every read promises.
HelpText readHelp()
{
    const HelpText help = ReadHelpText(state());
    fuzz::require(fileContext() == help::Context, "the help text read under another file context");
    fuzz::require(Files::openFiles().isEmpty(), "the help file left open");
    if (help.status.isFailed())
        fuzz::require(help.text.isEmpty(), "a help text shown after a failed read");
    else
        fuzz::require(help.text.startsWith(QLatin1Char(' ')), "a help text that does not start with a blank");
    return help;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::startInput();
    fuzz::writeDataFile(HelpFile, fuzz::bytesOf(data, size));

    // A failure is a status: no exception may leave the read.
    const HelpText help = readHelp();
    if (help.status.isFailed()) return 0;

    bool written = false;
    fuzz::allowingRuntimeErrors([&] {
        WriteHelpText(state(), help.text);
        written = true;
    });
    if (!written) return 0;
    const QString stored = mended(help.text);
    fuzz::require(fuzz::readDataFile(HelpFile) == '"' + stored.toLatin1() + "\"\r\n",
                  "the written help text is not one record of one quoted item");
    const HelpText again = readHelp();
    fuzz::require(again.status.isComplete(), "a written help text does not read back");
    fuzz::require(again.text == QLatin1Char(' ') + stored, "a written help text reads back changed");
    return 0;
}
