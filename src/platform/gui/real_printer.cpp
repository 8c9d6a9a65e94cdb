#include "platform/gui/real_printer.h"

#include <algorithm>

#include <QDateTime>
#include <QDir>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

#include "platform/errors.h"

namespace qv::platform {

namespace {
void render(QPrinter& printer, const PrintJob& job)
{
    QPainter painter;
    if (!painter.begin(&printer))
        throw RuntimeError(err::DeviceIOError);

    const double pageHeight = printer.pageLayout().paintRectPixels(printer.resolution()).height();
    // An empty line keeps the height of the font last used.
    PrintFont current;
    double y = 0;
    for (const auto& line : job.lines) {
        QFontMetricsF currentMetrics(RealPrinter::qtFont(current), &printer);
        double height = currentMetrics.lineSpacing();
        double ascent = currentMetrics.ascent();
        for (const auto& seg : line.segments) {
            QFontMetricsF m(RealPrinter::qtFont(seg.font), &printer);
            height = std::max(height, m.lineSpacing());
            ascent = std::max(ascent, m.ascent());
        }
        // A break at the top of a page would only leave a blank page.
        if (y > 0 && (line.pageBreakBefore || y + height > pageHeight)) {
            printer.newPage();
            y = 0;
        }
        for (const auto& seg : line.segments) {
            const QFont font = RealPrinter::qtFont(seg.font);
            painter.setFont(font);
            const double x = seg.column * QFontMetricsF(font, &printer).averageCharWidth();
            painter.drawText(QPointF(x, y + ascent), seg.text);
            current = seg.font;
        }
        y += height;
    }
    painter.end();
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
    const QMarginsF margins(0.5, 0.5, 0.5, 0.5);
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (!info.isNull()) {
        lastPdfPath_.clear();
        QPrinter printer(info, QPrinter::HighResolution);
        printer.setDocName(QStringLiteral("Quintavel"));
        printer.setPageMargins(margins, QPageLayout::Inch);
        render(printer, job);
        return;
    }

    const QString folder = pdfFolder_();
    if (folder.isEmpty() || !QDir().mkpath(folder))
        throw RuntimeError(err::PathNotFound);
    const QString path = QDir(folder).filePath(
        QStringLiteral("Quintavel-%1.pdf")
            .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss-zzz"))));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setDocName(QStringLiteral("Quintavel"));
    printer.setPageSize(QPageSize(QPageSize::Letter));
    printer.setPageMargins(margins, QPageLayout::Inch);
    render(printer, job);
    lastPdfPath_ = path;
}

}  // namespace qv::platform
