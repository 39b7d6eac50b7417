#include "canvaspanel.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace ql {

namespace {

// The panel as accessibility clients see it: a named pane whose value is
// the selected date.
class CanvasPanelAccessible : public QAccessibleWidget
{
public:
    explicit CanvasPanelAccessible(TCanvasPanel *panel)
        : QAccessibleWidget(panel, QAccessible::Pane)
    {
    }
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return static_cast<const TCanvasPanel *>(widget())->accessibleValue();
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface *canvasPanelAccessible(const QString &className, QObject *object)
{
    if (className == QLatin1String("ql::TCanvasPanel") && object && object->isWidgetType())
        return new CanvasPanelAccessible(static_cast<TCanvasPanel *>(object));
    return nullptr;
}

} // namespace

TCanvasPanel::TCanvasPanel(QWidget *parent) : QFrame(parent)
{
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(canvasPanelAccessible);
        return true;
    }();
    Q_UNUSED(factoryInstalled);
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(2);
    // Everything inside is painted on each paint, so Qt need not clear it.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Tab reaches the grid; a click selects a date and leaves the focus
    // where it was (usually the notes box, to type the date's note).
    setFocusPolicy(Qt::TabFocus);
}

void TCanvasPanel::keyPressEvent(QKeyEvent *event)
{
    if (m_keyHandler && m_keyHandler(*event)) {
        event->accept();
        return;
    }
    QFrame::keyPressEvent(event);
}

void TCanvasPanel::focusInEvent(QFocusEvent *event)
{
    QFrame::focusInEvent(event);
    update();
}

void TCanvasPanel::focusOutEvent(QFocusEvent *event)
{
    QFrame::focusOutEvent(event);
    update();
}

void TCanvasPanel::setAccessibleValue(const QString &kind, const QString &value)
{
    if (value == m_accessibleValue && accessibleName().startsWith(kind))
        return;
    m_accessibleValue = value;
    // QWidget sends the name change itself.
    setAccessibleName(kind + QStringLiteral(", ") + value);
    QAccessibleValueChangeEvent event(this, value);
    QAccessible::updateAccessibility(&event);
}

void TCanvasPanel::setColor(const QColor &color)
{
    m_color = color;
    update();
}

void TCanvasPanel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    drawFrame(&painter);
    const QRect inside = contentsRect();
    painter.setClipRect(inside);
    painter.translate(inside.topLeft());
    if (m_paintHandler)
        m_paintHandler(painter, inside.size());
    else
        painter.fillRect(QRect(QPoint(0, 0), inside.size()), m_color);
    painter.end();
    emit painted();
}

void TCanvasPanel::mousePressEvent(QMouseEvent *event)
{
    m_pressed = event->button() == Qt::LeftButton;
    QFrame::mousePressEvent(event);
}

void TCanvasPanel::mouseReleaseEvent(QMouseEvent *event)
{
    const bool click = m_pressed && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    m_pressed = false;
    if (click)
        emit clicked(event->position().toPoint() - contentsRect().topLeft());
    QFrame::mouseReleaseEvent(event);
}

} // namespace ql
