#pragma once
// The print model: font name, size and bold; items placed directly after the
// previous one, at the next print zone (every 14 character widths of the
// current font) or at a column; line ends; page ends; end of job. Positions
// are counted in characters of the current font. The Printer front builds the
// job; the backend prints an ended job.
#include <QList>
#include <QString>
#include <vector>

namespace qv::platform {

struct PrintFont {
    QString name = QStringLiteral("MS Sans Serif");
    double size = 8;
    bool bold = false;
    bool operator==(const PrintFont&) const = default;
};

// One item of a printed line, starting at a 0-based character column.
struct PrintSegment {
    int column = 0;
    QString text;
    PrintFont font;
};

struct PrintLine {
    std::vector<PrintSegment> segments;
    bool pageBreakBefore = false;  // the line starts a new page
};

struct PrintJob {
    std::vector<PrintLine> lines;
};

class PrinterBackend {
public:
    virtual ~PrinterBackend() = default;
    virtual void printJob(const PrintJob& job) = 0;
};

void setPrinterBackend(PrinterBackend* backend);  // not owned; nullptr uninstalls
PrinterBackend* printerBackend();

// The program's printer. Items collect into the open job until endDoc()
// hands it to the backend. A job that is never ended keeps collecting and is
// handed over by a later endDoc() or by flushAtExit().
//
// Printing can be disabled (the operator says no printer is attached): a job
// is then never handed over. endDoc() and flushAtExit() drop a job while
// printing is disabled, and switching printing on or off drops the open job,
// so nothing collected while it was disabled is printed later.
class Printer {
public:
    static constexpr int ZoneWidth = 14;

    static void setFont(const PrintFont& font);
    static void setFontName(const QString& name);
    static void setFontSize(double size);
    static void setBold(bool bold);
    static PrintFont font();

    static void item(const QString& text);  // directly after the previous item
    static void zone();                      // move to the next print zone
    static void column(int col);             // move to 1-based column col; a passed column starts a new line
    static void endLine();                   // ends the current line (an empty line when nothing is on it)
    static void line(const QString& text);   // the text as a line of its own: item, then endLine
    static void newPage();                   // the next line starts a new page
    static void endDoc();                    // hands the job to the backend; nothing happens for an empty job
    static void flushAtExit();               // ends a job left open
    static bool jobOpen();                   // something is collected and not yet ended
    static void setEnabled(bool enabled);    // on at start; a change drops the open job
    static bool enabled();
    static void reset();                     // drops the open job, resets the font and enables printing (tests)
};

}  // namespace qv::platform
