#pragma once
#include "PreparedReport.h"
#include <QFont>
#include <QImage>
#include <QPainter>

class QPainter;

// Draws prepared pages on any paint device (printer, PDF writer, image,
// screen): geometry from millimetres by the device's resolution, fonts in
// points so that text keeps its size everywhere.
void PaintReportPage(QPainter& painter, const TPreparedReport& report, int pageIndex);
// A page as an image at the given resolution, white paper.
QImage RenderReportPage(const TPreparedReport& report, int pageIndex, double dpi);
// A barcode object's bars (or QR modules) drawn into a rectangle given in device pixels.
void PaintBarcode(QPainter& painter, const TReportObject& object, const QString& data, const QRectF& rect);
QFont ReportQFont(const TReportFont& font);
// True for 13 or 8 digits whose last digit is their EAN check digit.
bool HasEanCheckDigit(const QString& code);
