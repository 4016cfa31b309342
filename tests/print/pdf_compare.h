#pragma once

#include <QImage>
#include <QString>
#include <vector>

// Rasterises one page of a PDF with pdftoppm; a null image when pdftoppm is
// missing or fails (the reason in *why).
QImage rasterisePdfPage(const QString& pdf, int page, int dpi, QString* why);

// Rasterises the first page of a PostScript file with Ghostscript, in grey; a null
// image when gs is missing or fails (the reason in *why).
QImage rasterisePostScript(const QString& path, int dpi, QString* why);

// How far two renderings of the same page differ: the share of pixels (0..1) with a
// colour channel that differs by more than the fuzz (a share of full scale).
double differingShare(const QImage& a, const QImage& b, double fuzz);

// Every word of each page as pdftotext -bbox reads it: its text and the top-left
// corner of its box, in inches from the page's top-left corner.
struct PdfWord {
    QString text;
    double x, y;
};
std::vector<std::vector<PdfWord>> pdfWords(const QString& pdf);
