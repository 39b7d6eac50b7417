#pragma once

#include <QFrame>
#include <functional>

namespace ql {

// A panel with a sunken border whose inside is painted entirely by its
// owner: it draws no background or caption of its own. Coordinates handed
// to the owner are relative to the inside (the client area), where the grid
// starts at (0, 0).
class TCanvasPanel : public QFrame
{
    Q_OBJECT

public:
    using PaintHandler = std::function<void(QPainter &painter, const QSize &clientSize)>;
    // True when the owner used the key.
    using KeyHandler = std::function<bool(const QKeyEvent &event)>;

    explicit TCanvasPanel(QWidget *parent = nullptr);

    void setPaintHandler(PaintHandler handler) { m_paintHandler = std::move(handler); }
    void setKeyHandler(KeyHandler handler) { m_keyHandler = std::move(handler); }
    QColor color() const { return m_color; }
    void setColor(const QColor &color);
    QSize clientSize() const { return contentsRect().size(); }

    // What a screen reader reads: the panel's name (kind, then the value)
    // and its value, the selected date. Setting a new value tells the
    // accessibility clients that name and value changed.
    void setAccessibleValue(const QString &kind, const QString &value);
    const QString &accessibleValue() const { return m_accessibleValue; }

signals:
    // A left click (press and release inside), in client coordinates.
    void clicked(const QPoint &clientPosition);
    // After each paint of the inside.
    void painted();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    // The owner draws the focus mark; it is redrawn when the focus moves.
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    PaintHandler m_paintHandler;
    KeyHandler m_keyHandler;
    QColor m_color = Qt::white;
    bool m_pressed = false;
    QString m_accessibleValue;
};

} // namespace ql
