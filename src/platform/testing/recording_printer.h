#pragma once
// Test backend for the printer: keeps every job handed over and shows it as
// plain text lines.
#include <QStringList>
#include <vector>

#include "platform/printer.h"

namespace qv::platform {

class RecordingPrinter : public PrinterBackend {
public:
    // Installs itself as the printer backend; the destructor puts back the
    // one installed before.
    RecordingPrinter();
    ~RecordingPrinter() override;
    RecordingPrinter(const RecordingPrinter&) = delete;
    RecordingPrinter& operator=(const RecordingPrinter&) = delete;

    void printJob(const PrintJob& job) override;

    int jobs() const { return static_cast<int>(jobs_.size()); }
    const PrintJob& job(int index) const { return jobs_.at(index); }

    // The job as text: each line with its segments at their columns, an entry
    // "[font <name> <size>[ bold]]" before a line where the font changes (and
    // before the first text of the job), and "[page]" before a line that
    // starts a new page.
    QStringList lines(int job) const;
    // lines() of every job, one after the other.
    QStringList allLines() const;
    // Only the text lines of the job, without font and page entries.
    QStringList textLines(int job) const;

    static QString lineText(const PrintLine& line);
    static QString fontEntry(const PrintFont& font);

private:
    PrinterBackend* previous_ = nullptr;
    std::vector<PrintJob> jobs_;
};

}  // namespace qv::platform
