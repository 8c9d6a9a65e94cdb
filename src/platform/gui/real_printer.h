#pragma once
// Prints jobs on the default printer or, when the computer has none, writes
// each job as a PDF file into a folder, written with the one whole-file
// replace (platform/files.h): a PDF is there only once it is whole.
#include <QString>
#include <functional>

#include "platform/printer.h"

class QFont;
class QPagedPaintDevice;

namespace qv::platform {

class RealPrinter : public PrinterBackend {
public:
    // pdfFolder gives the folder for PDF files as a drive path
    // ("C:\Quintavel\Printouts"); it is asked at each job and created
    // when missing.
    explicit RealPrinter(std::function<QString()> pdfFolder);

    // Throws qv::RuntimeError 76 when the PDF folder cannot be created and 57
    // when printing fails: the printer or the PDF cannot be opened, a page
    // eject or the end of the job fails, the printer reports an error, or
    // the disk cannot take the whole PDF (no PDF is then left).
    void printJob(const PrintJob& job) override;

    // The host path of the PDF file written by the last job; empty when it
    // went to a printer.
    QString lastPdfPath() const { return lastPdfPath_; }

    // The screen font that stands for a font name of the print model.
    static QFont qtFont(const PrintFont& font);

private:
    std::function<QString()> pdfFolder_;
    QString lastPdfPath_;
};

}  // namespace qv::platform
