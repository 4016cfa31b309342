#pragma once

#include <QImage>
#include <QString>

// Rasterises one page of a PDF with pdftoppm; a null image when pdftoppm is
// missing or fails (the reason in *why).
QImage rasterisePdfPage(const QString& pdf, int page, int dpi, QString* why);

// Rasterises the first page of a PostScript file with Ghostscript, in grey; a null
// image when gs is missing or fails (the reason in *why).
QImage rasterisePostScript(const QString& path, int dpi, QString* why);

// How far two renderings of the same page differ: the share of pixels (0..1) with a
// colour channel that differs by more than the fuzz (a share of full scale).
double differingShare(const QImage& a, const QImage& b, double fuzz);
