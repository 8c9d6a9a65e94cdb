#pragma once
// Prints jobs on the default printer or, when the computer has none, writes
// each job as a PDF file into a folder.
#include <QString>
#include <functional>

#include "platform/printer.h"

class QFont;
class QPagedPaintDevice;

namespace qv::platform {

class RealPrinter : public PrinterBackend {
public:
    // pdfFolder gives the host folder for PDF files; it is asked at each job
    // and created when missing.
    explicit RealPrinter(std::function<QString()> pdfFolder);

    // Throws qv::RuntimeError 76 when the PDF folder cannot be created and 57
    // when the printer or file cannot be opened.
    void printJob(const PrintJob& job) override;

    // The PDF file written by the last job; empty when it went to a printer.
    QString lastPdfPath() const { return lastPdfPath_; }

    // The screen font that stands for a font name of the print model.
    static QFont qtFont(const PrintFont& font);

private:
    std::function<QString()> pdfFolder_;
    QString lastPdfPath_;
};

}  // namespace qv::platform
