/*
 * Maps each paper kind to its portrait inches, its Qt page size id, the two-value settings code
 * and a layout scale. Letter is the fallback in both switches, so a value outside the enum is
 * treated as Letter. EffectivePaper picks the paper that applies. BlockPaperCode and PaperScale
 * both work from the heights PaperDimensions gives.
 */
#include "papersizes.h"

#include <cmath>

namespace ql {

PaperInches PaperDimensions(TPaperSize paper)
{
    switch (paper) {
    case psLetter:
        break;
    case psA4:
        return {8.27, 11.69};
    case psA3:
        return {11.69, 16.54};
    case psA5:
        return {5.83, 8.27};
    case psLegal:
        return {8.5, 14.0};
    case psTabloid:
        return {11.0, 17.0};
    }
    return {8.5, 11.0};
}

TPaperSize EffectivePaper(int paperSizeCode, TPaperSize extended)
{
    // Only A3 to Tabloid override; an extended Letter or A4 leaves the block code to decide.
    if (extended >= psA3 && extended <= kMaxPaperSize)
        return extended;
    return paperSizeCode == 0 ? psLetter : psA4;
}

int BlockPaperCode(TPaperSize paper)
{
    // A5: |8.27 - 11| = 2.73 against |8.27 - 11.69| = 3.42, so 0 (Letter); a tie also goes to
    // Letter.
    const double h = PaperDimensions(paper).Height;
    return std::abs(h - PaperDimensions(psLetter).Height) <=
                   std::abs(h - PaperDimensions(psA4).Height)
               ? 0
               : 1;
}

double PaperScale(TPaperSize paper)
{
    // A3: 16.54 / 11 * 4 = 6.01, truncated to 6, gives 1.5.
    return std::trunc(PaperDimensions(paper).Height / 11.0 * 4.0) / 4.0;
}

QPageSize::PageSizeId PaperPageSizeId(TPaperSize paper)
{
    switch (paper) {
    case psLetter:
        break;
    case psA4:
        return QPageSize::A4;
    case psA3:
        return QPageSize::A3;
    case psA5:
        return QPageSize::A5;
    case psLegal:
        return QPageSize::Legal;
    case psTabloid:
        return QPageSize::Tabloid;
    }
    return QPageSize::Letter;
}

} // namespace ql
