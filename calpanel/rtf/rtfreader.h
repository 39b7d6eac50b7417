#pragma once

#include "celllimits.h"

#include <QByteArray>

class QTextDocument;

namespace ql {

// Reads rich text (RTF 1.x) into a QTextDocument: paragraphs with alignment,
// runs with font, size, bold, italic, underline, strike-out and colour, and
// pictures as inline images. Everything else a word processor writes
// (style sheets, document information, lists, fields' instructions, unknown
// \* destinations) is skipped, as RTF asks of readers that do not know it.
//
// The input is never trusted: groups nest at most kMaxDepth deep, numbers
// saturate, \bin and picture data are checked against what is left, and
// pictures take no more pixels than the budget they are given (see
// CellLimits): a larger bitmap, PNG or JPEG picture is scaled down while it
// is decoded, one that cannot be scaled so becomes a placeholder. Damage
// that still leaves text (a truncated file, unbalanced braces, odd hex, a
// picture that does not decode) is read the lenient way word processors
// read it. Input that is not RTF at all, nests beyond the limit, or holds
// more than a cell may (characters, paragraphs, pictures, an unbroken run)
// throws ql::Error.
class RtfReader
{
public:
    static constexpr int kMaxDepth = 512;
    // The picture budget of a document read on its own: one page's.
    static constexpr qint64 kMaxPicturePixels = CellLimits::kPagePicturePixels;

    // Appends the contents of rtf to document, which is normally empty.
    // budget, when given, holds the picture pixels and runs of text the
    // document may still take and is reduced by what it takes, so the cells
    // of one page share it; without it the document has one page's budget to
    // itself. Runs beyond the budget throw ql::Error.
    static void read(const QByteArray &rtf, QTextDocument &document,
                     CellLimits::PageBudget *budget = nullptr);
};

} // namespace ql
