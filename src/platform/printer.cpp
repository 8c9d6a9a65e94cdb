#include "platform/printer.h"

#include <algorithm>
#include <stdexcept>

namespace qv::platform {

namespace {
struct PrinterState {
    PrintFont font;
    PrintJob job;          // lines already ended
    PrintLine line;        // the line being filled
    int column = 0;        // 0-based position of the next item
    bool pageBreak = false;  // the next ended line starts a new page
    bool enabled = true;
    PrinterBackend* backend = nullptr;
};

PrinterState& st()
{
    static PrinterState state;
    return state;
}

bool lineHasText()
{
    return !st().line.segments.empty();
}

// Forgets the open job, ended lines and the line being filled alike.
void dropJob()
{
    auto& s = st();
    s.job = PrintJob{};
    s.line = PrintLine{};
    s.column = 0;
    s.pageBreak = false;
}
}  // namespace

void setPrinterBackend(PrinterBackend* backend)
{
    st().backend = backend;
}

PrinterBackend* printerBackend()
{
    return st().backend;
}

void Printer::setFont(const PrintFont& font)
{
    st().font = font;
}

void Printer::setFontName(const QString& name)
{
    st().font.name = name;
}

void Printer::setFontSize(double size)
{
    st().font.size = size;
}

void Printer::setBold(bool bold)
{
    st().font.bold = bold;
}

PrintFont Printer::font()
{
    return st().font;
}

void Printer::item(const QString& text)
{
    auto& s = st();
    s.line.segments.push_back(PrintSegment{s.column, text, s.font});
    s.column += static_cast<int>(text.size());
}

void Printer::zone()
{
    // Always the next zone, even from a zone start: a leading zone skips the first.
    auto& s = st();
    s.column = (s.column / ZoneWidth + 1) * ZoneWidth;
}

void Printer::column(int col)
{
    auto& s = st();
    const int target = std::max(col, 1) - 1;
    if (s.column > target)
        endLine();
    s.column = target;
}

void Printer::endLine()
{
    auto& s = st();
    s.line.pageBreakBefore = s.pageBreak;
    s.job.lines.push_back(std::move(s.line));
    s.line = PrintLine{};
    s.column = 0;
    s.pageBreak = false;
}

void Printer::line(const QString& text)
{
    item(text);
    endLine();
}

void Printer::newPage()
{
    auto& s = st();
    if (lineHasText())
        endLine();
    s.column = 0;
    s.pageBreak = true;
}

void Printer::endDoc()
{
    auto& s = st();
    if (!s.enabled) {
        dropJob();
        return;
    }
    if (lineHasText())
        endLine();
    if (s.job.lines.empty()) {
        // Nothing was printed: a bare page break or zone move is dropped.
        s.column = 0;
        s.pageBreak = false;
        return;
    }
    if (!s.backend)
        throw std::logic_error("no printer backend installed");
    // The job is closed before the backend runs, so a failing backend never
    // leaves it open to be printed a second time.
    PrintJob job = std::move(s.job);
    s.job = PrintJob{};
    s.column = 0;
    s.pageBreak = false;
    s.backend->printJob(job);
}

void Printer::flushAtExit()
{
    try {
        if (jobOpen())
            endDoc();
    } catch (...) {
        // The program is closing; there is no one left to tell.
    }
}

bool Printer::jobOpen()
{
    return !st().job.lines.empty() || lineHasText();
}

void Printer::setEnabled(bool enabled)
{
    auto& s = st();
    if (s.enabled != enabled)
        dropJob();
    s.enabled = enabled;
}

bool Printer::enabled()
{
    return st().enabled;
}

void Printer::reset()
{
    st().font = PrintFont{};
    st().enabled = true;
    dropJob();
}

}  // namespace qv::platform
