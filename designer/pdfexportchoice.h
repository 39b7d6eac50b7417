#pragma once

#include "pdfexport.h"

#include <QString>

namespace ql {

// What the Export PDF dialog asks: how many pages, one after another from
// the page's own date, whether the later pages repeat the cells, and whether
// every font goes into the file. Cells belong to the dates of the first page,
// so by default the later pages are printed without them.
struct PdfExportChoice
{
    int Pages = 1;
    bool KeepContents = false;
    bool EmbedFonts = false; // also the Liberation faces PDF readers show in their own fonts

    bool operator==(const PdfExportChoice &o) const
    {
        return Pages == o.Pages && KeepContents == o.KeepContents && EmbedFonts == o.EmbedFonts;
    }
};

// The most pages one export makes: as many as the exporter writes.
constexpr int kMaxPdfExportPages = kMaxPdfPages;

// What one page of the layout covers, for the dialog's "N consecutive ...":
// "months" for month pages and the grids of mini calendars, "weeks" or
// "two-week periods" for week planners, "days" for day planners.
QString PdfExportUnit(int layout);

} // namespace ql
