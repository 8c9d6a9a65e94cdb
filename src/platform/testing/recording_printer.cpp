/*
 * Keeps each print job handed to the printer backend and renders it back as text: lineText pads
 * segments out to their columns, and lines adds a font entry wherever a segment's font differs
 * from the one before and a page entry before a page break.
 */
#include "platform/testing/recording_printer.h"

#include <optional>

namespace qv::platform {

RecordingPrinter::RecordingPrinter() : previous_(printerBackend())
{
    setPrinterBackend(this);
}

RecordingPrinter::~RecordingPrinter()
{
    // Restored only while this is still the installed backend, so one installed later stays in
    // place.
    if (printerBackend() == this)
        setPrinterBackend(previous_);
}

void RecordingPrinter::printJob(const PrintJob& job)
{
    jobs_.push_back(job);
}

QString RecordingPrinter::lineText(const PrintLine& line)
{
    QString text;
    for (const auto& seg : line.segments) {
        // A segment that would overlap the text before it follows right after it.
        if (seg.column > text.size())
            text += QString(seg.column - text.size(), QLatin1Char(' '));
        text += seg.text;
    }
    return text;
}

QString RecordingPrinter::fontEntry(const PrintFont& font)
{
    return QStringLiteral("[font %1 %2%3]")
        .arg(font.name, QString::number(font.size), font.bold ? QStringLiteral(" bold") : QString());
}

QStringList RecordingPrinter::lines(int job) const
{
    QStringList out;
    // Starts empty for each job, so every job's first segment brings a font entry.
    std::optional<PrintFont> current;
    for (const auto& line : jobs_.at(job).lines) {
        if (line.pageBreakBefore)
            out << QStringLiteral("[page]");
        for (const auto& seg : line.segments) {
            if (!current || *current != seg.font) {
                out << fontEntry(seg.font);
                current = seg.font;
            }
        }
        out << lineText(line);
    }
    return out;
}

QStringList RecordingPrinter::allLines() const
{
    QStringList out;
    for (int i = 0; i < jobs(); ++i)
        out << lines(i);
    return out;
}

QStringList RecordingPrinter::textLines(int job) const
{
    QStringList out;
    for (const auto& line : jobs_.at(job).lines)
        out << lineText(line);
    return out;
}

}  // namespace qv::platform
