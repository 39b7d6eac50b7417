#pragma once

#include "standardfonts.h"

#include <QByteArray>
#include <QHash>
#include <QPaintEngine>
#include <QPainterPath>
#include <QPen>
#include <QString>
#include <QTransform>
#include <array>
#include <memory>
#include <vector>

namespace ql {

class PdfDocument;

// The drawing half of PdfDocument: turns what a QPainter sends into PDF
// content streams, one per page, and keeps the fonts, pictures and
// transparency states the pages use. Geometry is written in device pixels
// under one page matrix; state operators are written only when they change.
class PdfPaintEngine : public QPaintEngine
{
public:
    explicit PdfPaintEngine(PdfDocument &document);
    ~PdfPaintEngine() override;
    PdfPaintEngine(const PdfPaintEngine &) = delete;
    PdfPaintEngine &operator=(const PdfPaintEngine &) = delete;

    bool begin(QPaintDevice *device) override;
    bool end() override;
    void updateState(const QPaintEngineState &state) override;

    void drawRects(const QRect *rects, int rectCount) override;
    void drawRects(const QRectF *rects, int rectCount) override;
    void drawLines(const QLine *lines, int lineCount) override;
    void drawLines(const QLineF *lines, int lineCount) override;
    void drawPath(const QPainterPath &path) override;
    void drawPolygon(const QPointF *points, int pointCount, PolygonDrawMode mode) override;
    void drawPolygon(const QPoint *points, int pointCount, PolygonDrawMode mode) override;
    void drawPixmap(const QRectF &r, const QPixmap &pm, const QRectF &sr) override;
    void drawImage(const QRectF &r, const QImage &pm, const QRectF &sr,
                   Qt::ImageConversionFlags flags = Qt::AutoColor) override;
    void drawTiledPixmap(const QRectF &r, const QPixmap &pixmap, const QPointF &s) override;
    void drawTextItem(const QPointF &p, const QTextItem &textItem) override;
    Type type() const override;

    bool newPage();
    QByteArray toPdf() const;
    const QString &unsupported() const { return m_unsupported; }

    // How a one-line text is set in a standard font: each glyph's code and
    // its distance from the start of the text, in the font's pixels.
    struct TextRun
    {
        QString Problem; // why the text cannot be set so; empty when it can
        int Font = -1;   // index into the document's fonts
        qreal Size = 0;
        qreal Width = 0;
        QByteArray Codes;
        std::vector<qreal> X;
        QByteArray Shown; // the text showing operator, glyphs placed
    };

private:
    // What is in effect in the content stream written so far.
    struct Written
    {
        QRgb Fill = 0xff000000;
        QRgb Stroke = 0xff000000;
        qreal LineWidth = 1;
        int Cap = 0;
        int Join = 0;
        qreal Miter = 10;
        QByteArray Dash = "[] 0";
        int Alpha = -1; // index of the transparency state, -1 for none
        int Font = -1;
        qreal FontSize = 0;
        qreal WordSpacing = 0;
    };
    struct UsedFont
    {
        StandardFont Standard;
        std::array<int, 256> Widths{};
        int First = 256;
        int Last = -1;
    };
    struct Picture
    {
        int Width = 0;
        int Height = 0;
        bool Gray = false;
        bool Interpolate = false;
        QByteArray Pixels; // compressed samples
        QByteArray Alpha;  // compressed soft mask, empty when opaque
    };

    void markUnsupported(const QString &what);
    void finishPage();
    void closeText();
    void applyClip();
    void setFillColor(const QColor &c);
    void setStrokeColor(const QColor &c);
    void setAlpha(qreal fill, qreal stroke);
    // Pen and brush for a shape; false when what they ask for cannot be drawn.
    bool preparePaint(bool fill, bool stroke, qreal &penScale);
    bool penIsScalable() const;
    void writePath(const QPainterPath &path);
    void paintOperator(bool fill, bool stroke, bool oddEven);
    const TextRun &textRun(const QFont &textFont, const QString &text);
    static QByteArray shownText(const TextRun &run, UsedFont &font);
    int fontIndex(const QRawFont &face, const StandardFont &standard);
    int pictureIndex(const QImage &image);

    PdfDocument &m_document;
    QString m_unsupported;
    std::vector<QByteArray> m_pages; // compressed content streams
    QByteArray m_stream;             // the page being drawn
    bool m_pageOpen = false;

    // The painter's state as last told.
    QPen m_pen;
    QBrush m_brush;
    QTransform m_transform;
    bool m_clipEnabled = false;
    bool m_hasClip = false;
    QPainterPath m_clip; // in device pixels
    qreal m_opacity = 1;
    QPainter::CompositionMode m_composition = QPainter::CompositionMode_SourceOver;
    QPainter::RenderHints m_hints;
    Qt::BGMode m_backgroundMode = Qt::TransparentMode;

    // The content stream's state: the level outside any clip, and the one
    // inside the clip's save when a clip is written.
    Written m_written;
    Written m_outsideClip;
    bool m_clipWritten = false;
    QPainterPath m_writtenClip;
    bool m_inText = false;
    bool m_textMatrixSimple = false;
    QPointF m_textOrigin;

    struct TextFont
    {
        QFont Font;
        qreal Height = 0; // in pixels, which tells the resolution apart
        QHash<QString, TextRun> Runs;
    };
    std::vector<TextFont> m_textRuns;
    std::vector<UsedFont> m_fonts;
    std::vector<Picture> m_pictures;
    QHash<QByteArray, int> m_pictureByDigest;
    std::vector<std::pair<int, int>> m_alphas; // fill and stroke alpha in thousandths
};

} // namespace ql
