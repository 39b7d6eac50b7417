#pragma once

#include "celllimits.h"

#include <QByteArray>
#include <memory>

class QPainter;
class QRect;
class QTextDocument;
class QThread;

namespace ql {

// The resolution every cell text is laid out at, whatever it is drawn on.
constexpr int kContentPixelsPerInch = 96;

// The rich text of one page cell: paragraphs with alignment, formatted runs
// and inline pictures, held in a QTextDocument. A storage can be copied,
// tested for emptiness, cleared and painted into any painter.
class CellStorage
{
public:
    CellStorage();
    ~CellStorage();
    CellStorage(const CellStorage &other);
    CellStorage &operator=(const CellStorage &other);

    // One empty paragraph with no text and no picture.
    bool isEmpty() const;
    // Replaces the whole text by a copy of other's (pictures included).
    void assign(const CellStorage &other);
    // Exchanges the texts of two storages without copying either.
    void swap(CellStorage &other) noexcept { m_doc.swap(other.m_doc); }
    void assign(const QTextDocument &document);
    void clear();
    // Hands the text to thread `to` (a document belongs to one thread);
    // call on the thread it belongs to now. Its layout is dropped: the text
    // is laid out again at its next paint, with the fonts of that thread
    // (a layout holds the fonts of the thread that made it, which go with
    // that thread).
    void moveToThread(QThread *to);

    QTextDocument &document();
    const QTextDocument &document() const;

    // The text as a complete RTF document (see RtfWriter). pictureBudget,
    // when given, is the pixels the cells of a page still have for their
    // pictures (see CellLimits), shared by the cells written in turn.
    QByteArray toRtf(qint64 *pictureBudget = nullptr) const;
    // Replaces the text by the RTF document rtf. Damaged rich text is read
    // as far as it goes; input that is not RTF at all, or more than a cell
    // may hold, throws ql::Error and leaves the storage as it was. budget,
    // when given, is what the cells of a page still have for pictures and
    // runs of text, shared by the cells read in turn (see RtfReader).
    void fromRtf(const QByteArray &rtf, CellLimits::PageBudget *budget = nullptr);

    // Paints the text laid out to the width of area, starting with its first
    // line, clipped to area. The text is laid out on its first paint and
    // again only when the width changes. scale is device pixels per text pixel: the
    // device's pixels per inch over kContentPixelsPerInch, times the zoom on
    // screen. The text is laid out at kContentPixelsPerInch whatever the
    // painter's device: a 12-point run is 16 pixels high at scale 1.
    void paint(QPainter &p, const QRect &area, double scale) const;

private:
    // Made on first use; none while the cell is empty and untouched.
    mutable std::unique_ptr<QTextDocument> m_doc;
};

} // namespace ql
