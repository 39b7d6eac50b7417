#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QPageLayout>
#include <QPaintDevice>
#include <QString>
#include <memory>

namespace ql {

class PdfPaintEngine;

// A paint device whose pages become a PDF file. Coordinates are device
// pixels at the given resolution, as on QPdfWriter, so one drawing routine
// draws the same page on either. Text whose font is a Liberation face and
// whose characters are all in the standard Latin set goes out in PDF's
// standard fonts (Helvetica, Times, Courier), which every reader has, so
// nothing is embedded; pictures are stored losslessly, each distinct one
// once.
//
// The writer does only what the calendar pages need. Anything else drawn on
// it (another font, another script, a gradient...) is not drawn but noted:
// exact() turns false and unsupported() says what it was, and the caller
// makes the file another way. Objects are numbered in the order things are
// drawn, so the same drawing gives the same bytes.
class PdfDocument : public QPaintDevice
{
public:
    explicit PdfDocument(const QPageLayout &layout, int resolution = 600);
    ~PdfDocument() override;
    PdfDocument(const PdfDocument &) = delete;
    PdfDocument &operator=(const PdfDocument &) = delete;

    void setTitle(const QString &title);
    void setCreator(const QString &creator);
    // The creation date stored in the file; without one, the file has none.
    void setCreationDate(const QDateTime &when);

    // Ends the page drawn so far and starts another; only between a painter's
    // begin and end.
    bool newPage();

    // Whether everything drawn so far went into the pages as it was drawn.
    bool exact() const;
    // What was drawn that the writer cannot write; empty while exact().
    QString unsupported() const;

    // The whole file: every page drawn, after the painter has ended.
    QByteArray toPdf() const;

    QPaintEngine *paintEngine() const override;

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    friend class PdfPaintEngine;
    QPageLayout m_layout;
    int m_resolution;
    QString m_title;
    QString m_creator;
    QDateTime m_created;
    std::unique_ptr<PdfPaintEngine> m_engine;
};

} // namespace ql
