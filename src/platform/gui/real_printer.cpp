#include "platform/gui/real_printer.h"

#include <algorithm>

#include <QDateTime>
#include <QDir>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QBuffer>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>

#include "platform/errors.h"
#include "platform/files.h"

namespace qv::platform {

namespace {

constexpr QMarginsF Margins(0.5, 0.5, 0.5, 0.5);
// The resolution a printer's high resolution gives a PDF.
constexpr int PdfResolution = 1200;

// Paints the job on the device, a page eject wherever a line starts a new
// page or does not fit on the page. False when a step failed: the painter
// could not begin, a page eject or the end (which writes out what the
// device holds) failed.
bool render(QPagedPaintDevice& device, int resolution, const PrintJob& job)
{
    QPainter painter;
    if (!painter.begin(&device)) return false;

    const double pageHeight = device.pageLayout().paintRectPixels(resolution).height();
    // An empty line keeps the height of the font last used.
    PrintFont current;
    double y = 0;
    bool ejected = true;
    for (const auto& line : job.lines) {
        QFontMetricsF currentMetrics(RealPrinter::qtFont(current), &device);
        double height = currentMetrics.lineSpacing();
        double ascent = currentMetrics.ascent();
        for (const auto& seg : line.segments) {
            QFontMetricsF m(RealPrinter::qtFont(seg.font), &device);
            height = std::max(height, m.lineSpacing());
            ascent = std::max(ascent, m.ascent());
        }
        // A break at the top of a page would only leave a blank page.
        if (y > 0 && (line.pageBreakBefore || y + height > pageHeight)) {
            ejected = device.newPage() && ejected;
            y = 0;
        }
        for (const auto& seg : line.segments) {
            const QFont font = RealPrinter::qtFont(seg.font);
            painter.setFont(font);
            const double x = seg.column * QFontMetricsF(font, &device).averageCharWidth();
            painter.drawText(QPointF(x, y + ascent), seg.text);
            current = seg.font;
        }
        y += height;
    }
    const bool ended = painter.end();
    return ejected && ended;
}

bool printerFailed(const QPrinter& printer)
{
    return printer.printerState() == QPrinter::Error || printer.printerState() == QPrinter::Aborted;
}

}  // namespace

RealPrinter::RealPrinter(std::function<QString()> pdfFolder) : pdfFolder_(std::move(pdfFolder)) {}

QFont RealPrinter::qtFont(const PrintFont& pf)
{
    QFont font;
    const QString name = pf.name.trimmed();
    if (name.compare(QLatin1String("MS Sans Serif"), Qt::CaseInsensitive) == 0) {
        font.setFamily(QStringLiteral("Liberation Sans"));
        font.setStyleHint(QFont::SansSerif);
    } else if (name.compare(QLatin1String("Courier New"), Qt::CaseInsensitive) == 0
               || name.compare(QLatin1String("Courier"), Qt::CaseInsensitive) == 0) {
        font.setFamily(name);
        font.setStyleHint(QFont::TypeWriter);
    } else if (name.compare(QLatin1String("Times New Roman"), Qt::CaseInsensitive) == 0) {
        font.setFamily(name);
        font.setStyleHint(QFont::Serif);
    } else {
        font.setFamily(name);
    }
    font.setPointSizeF(pf.size > 0 ? pf.size : 8);
    font.setBold(pf.bold);
    return font;
}

void RealPrinter::printJob(const PrintJob& job)
{
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (!info.isNull()) {
        lastPdfPath_.clear();
        QPrinter printer(info, QPrinter::HighResolution);
        printer.setDocName(QStringLiteral("Quintavel"));
        printer.setPageMargins(Margins, QPageLayout::Inch);
        if (!render(printer, printer.resolution(), job) || printerFailed(printer))
            throw RuntimeError(err::DeviceIOError);
        return;
    }

    QString folder;
    QString hostFolder;
    try {
        folder = pdfFolder_();
        hostFolder = Drives::hostPath(folder);
    } catch (const RuntimeError&) {
        throw RuntimeError(err::PathNotFound);
    }
    if (!QDir().mkpath(hostFolder))
        throw RuntimeError(err::PathNotFound);
    const QString name = QStringLiteral("Quintavel-%1.pdf")
                             .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss-zzz")));
    // The PDF stands in for the printer and fails as one (57). It is made
    // in memory and written with the one whole-file replace, so a disk that
    // cannot take it whole leaves no cut PDF that looks printed.
    QBuffer made;
    if (!made.open(QIODevice::WriteOnly))
        throw RuntimeError(err::DeviceIOError);
    {
        QPdfWriter pdf(&made);
        pdf.setTitle(QStringLiteral("Quintavel"));
        pdf.setResolution(PdfResolution);
        pdf.setPageSize(QPageSize(QPageSize::Letter));
        pdf.setPageMargins(Margins, QPageLayout::Inch);
        if (!render(pdf, pdf.resolution(), job))
            throw RuntimeError(err::DeviceIOError);
    }
    try {
        Files::replaceWhole(folder + QStringLiteral("\\") + name, made.data());
    } catch (const RuntimeError&) {
        throw RuntimeError(err::DeviceIOError);
    }
    lastPdfPath_ = QDir(hostFolder).filePath(name);
}

}  // namespace qv::platform
