/*
 * Implements the PrintCanvas drawing calls on a QPainter bound to a paged paint device, such as a
 * PDF writer. Painting begins in the constructor and ends in finish or, failing that, in the
 * destructor. pdfWriter sets up A4 writers at 300 dpi with zero margins, so the page size equals
 * the paper size. measurePdfPage draws nothing and only measures the print metrics on a throwaway
 * in-memory PDF.
 */
#include "printing/PainterCanvas.h"

#include <QBuffer>
#include <QFontMetrics>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>

namespace tandemx::printing {

PainterCanvas::PainterCanvas(QPagedPaintDevice& device) : device_(device), painter_(std::make_unique<QPainter>())
{
    painter_->begin(&device_);
    QPen pen(Qt::black);
    // Lines are 1 pixel wide per 150 dpi and never thinner than 1, so at 300 dpi the pen is 2
    // pixels wide.
    pen.setWidth(std::max(1, device_.logicalDpiX() / 150));
    painter_->setPen(pen);
}

PainterCanvas::~PainterCanvas()
{
    if (painter_->isActive())
        painter_->end();
}

bool PainterCanvas::isActive() const { return painter_->isActive(); }

// Returns false when painting was never active or ending fails. After this the destructor has
// nothing left to end.
bool PainterCanvas::finish() { return painter_->isActive() && painter_->end(); }

void PainterCanvas::setFont(const QString& family, int pixelHeight)
{
    QFont font(family);
    font.setStyleHint(QFont::SansSerif);
    // A zero or negative height from the metrics is raised to 1 pixel.
    font.setPixelSize(std::max(1, pixelHeight));
    painter_->setFont(font);
}

void PainterCanvas::drawText(int x, int y, const QString& text)
{
    // Callers give the top of the text line, while QPainter expects the baseline, so the font
    // ascent is added.
    painter_->drawText(x, y + painter_->fontMetrics().ascent(), text);
}

int PainterCanvas::textWidth(const QString& text) { return painter_->fontMetrics().horizontalAdvance(text); }

void PainterCanvas::drawLine(int x1, int y1, int x2, int y2) { painter_->drawLine(x1, y1, x2, y2); }

void PainterCanvas::newPage()
{
    device_.newPage();
    // pages_ counts the page breaks made through this canvas.
    ++pages_;
}

int PainterCanvas::pageWidth() const { return device_.width(); }

int PainterCanvas::pageHeight() const { return device_.height(); }

// The vertical resolution is used because setUpMetrics turns point sizes into pixel heights with
// it.
int PainterCanvas::pixelsPerInch() const { return device_.logicalDpiY(); }

namespace {

void setUp(QPdfWriter& writer, bool landscape)
{
    writer.setResolution(300);
    writer.setCreator(QStringLiteral("TandemX"));
    writer.setPageLayout(QPageLayout(
        QPageSize(QPageSize::A4), landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
}

} // namespace

std::unique_ptr<QPdfWriter> pdfWriter(QIODevice* device, bool landscape)
{
    auto writer = std::make_unique<QPdfWriter>(device);
    setUp(*writer, landscape);
    return writer;
}

PrintMetrics measurePdfPage(const PrintSettings& settings, bool printFontSetUp)
{
    // The PDF goes to a memory buffer that is thrown away; only the measurements made on its page
    // are kept.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    auto writer = pdfWriter(&buffer, landscape(settings));
    PainterCanvas canvas(*writer);
    const PrintMetrics metrics = setUpMetrics(canvas, settings, printFontSetUp);
    canvas.finish();
    return metrics;
}

std::unique_ptr<QPdfWriter> pdfWriter(const QString& fileName, bool landscape)
{
    auto writer = std::make_unique<QPdfWriter>(fileName);
    setUp(*writer, landscape);
    return writer;
}

} // namespace tandemx::printing
