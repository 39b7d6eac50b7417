#include "calendarpanelwidget.h"

#include "calendarpanel.h"

#include <QMouseEvent>
#include <QPainter>
#include <utility>

namespace ql {

CalendarPanelWidget::CalendarPanelWidget(TCalendarPanel &page, QWidget *parent)
    : QWidget(parent), m_page(page)
{
    setObjectName(QStringLiteral("CalendarPanel"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::ClickFocus);
    setFixedSize(m_page.ControlSize());
    connect(&m_page, &TCalendarPanel::Invalidated, this, &CalendarPanelWidget::invalidatePage);
    connect(&m_page, &TCalendarPanel::SizeChanged, this, [this](QSize size) {
        setFixedSize(size);
        m_dirty = true;
        // The resized page is shown at once, not at the next idle moment.
        if (isVisible())
            repaint();
    });
}

void CalendarPanelWidget::invalidatePage()
{
    m_dirty = true;
    update();
}

void CalendarPanelWidget::offerDrawnAhead(std::future<PageDrawnAhead> ahead)
{
    m_offered = ahead.share();
    if (!m_offered.valid())
        return;
    m_page.OfferCellsRead([drawn = m_offered] { return drawn.get().Cells; });
}

void CalendarPanelWidget::takeOffered(qreal dpr)
{
    if (!m_offered.valid())
        return;
    // Offered once: whatever comes of it, the next composing is the widget's own.
    const std::shared_future<PageDrawnAhead> offered = std::exchange(m_offered, {});
    try {
        const PageDrawnAhead &drawn = offered.get();
        if (drawn.Image.devicePixelRatio() == dpr &&
            drawn.Image.deviceIndependentSize() == QSizeF(m_page.ControlSize()) &&
            drawn.State == m_page.ScreenDrawingState()) {
            m_image = drawn.Image;
            m_dirty = false;
            m_imageDrawnAhead = true;
        }
    } catch (const std::exception &) {
        // Not drawn (the file could not be read there): composed here instead.
    }
}

void CalendarPanelWidget::ensureComposed()
{
    // Composed at the screen's device pixel ratio: a page scaled up from one
    // composed at 1x would look blurred beside the sharp cell editor.
    const qreal dpr = devicePixelRatioF();
    if (m_dirty)
        takeOffered(dpr);
    if (m_dirty || m_image.deviceIndependentSize() != QSizeF(m_page.ControlSize()) ||
        m_image.devicePixelRatio() != dpr) {
        m_image = m_page.PaintImage(dpr);
        m_imageDrawnAhead = false;
        m_dirty = false;
    }
}

void CalendarPanelWidget::paintEvent(QPaintEvent *)
{
    ensureComposed();
    QPainter p(this);
    p.drawImage(0, 0, m_image);
}

void CalendarPanelWidget::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_pressed = true;
    QWidget::mousePressEvent(event);
}

void CalendarPanelWidget::mouseReleaseEvent(QMouseEvent *event)
{
    // A click is a press and a release of the left button both on the page.
    const QPoint pos = event->position().toPoint();
    const bool click = m_pressed && event->button() == Qt::LeftButton && rect().contains(pos);
    if (event->button() == Qt::LeftButton)
        m_pressed = false;
    if (click)
        m_page.Click(pos.x(), pos.y());
    QWidget::mouseReleaseEvent(event);
}

bool CalendarPanelWidget::focusNextPrevChild(bool)
{
    // The page wants every key, Tab included.
    return false;
}

} // namespace ql
