#pragma once

#include <QPageSize>

namespace ql {

// The papers a page can be laid out on. Letter and A4 are the two the
// settings block has always held (0 Letter, any other value A4); the others
// are kept beside it, in the files' extended settings.
enum TPaperSize : int
{
    psLetter,
    psA4,
    psA3,
    psA5,
    psLegal,
    psTabloid,
};
constexpr int kMaxPaperSize = psTabloid;

// Portrait width and height in inches, as the layout turns them into pixels.
struct PaperInches
{
    double Width = 8.5;
    double Height = 11.0;
};
PaperInches PaperDimensions(TPaperSize paper);

// The paper a page is on: its extended paper when that is one of the papers
// besides Letter and A4, else the settings block's code.
TPaperSize EffectivePaper(int paperSizeCode, TPaperSize extended);
// The settings block's code for a paper: Letter 0, A4 1, and for the others
// the one of the two whose long side is nearer, so that a program that knows
// only Letter and A4 lays the page out on the closer of them (A5 on Letter;
// A3, Legal and Tabloid on A4).
int BlockPaperCode(TPaperSize paper);
// How much larger than Letter and A4 the fixed sizes of a layout (mini font
// sizes, the bands of minis) are on a paper: its long side over Letter's 11
// inches, truncated to quarter steps. Letter and A4 (11.69 inches) both come
// out at exactly 1, so their pages stay as they have always been; A5 is 0.75,
// Legal 1.25, A3 and Tabloid 1.5.
double PaperScale(TPaperSize paper);
QPageSize::PageSizeId PaperPageSizeId(TPaperSize paper);

} // namespace ql
