#pragma once

#include "paintahead.h"

#include <QImage>
#include <QWidget>
#include <future>

namespace ql {

class TCalendarPanel;

// The on-screen page: shows a TCalendarPanel at its magnification and passes
// clicks to it. The page is composed off-screen and copied in one block, so
// the widget is opaque and never erased first.
class CalendarPanelWidget : public QWidget
{
    Q_OBJECT

public:
    explicit CalendarPanelWidget(TCalendarPanel &page, QWidget *parent = nullptr);

    TCalendarPanel &page() { return m_page; }

    // The page's look changed without the page knowing (a cell's contents were
    // written back): compose it again at the next paint.
    void invalidatePage();
    // Composes the page now if it changed, so that what the widget shows is
    // the page as it is (the next paint shows that image).
    void ensureComposed();
    // A page being composed on another thread (see DrawPageAhead), for the
    // next composing to take instead of composing itself when it is the page
    // as it is then: a window's first frame need not wait for its page. The
    // cells it read go to the page for its next load of a calendar file
    // (TCalendarPanel::OfferCellsRead), which waits for them if need be.
    void offerDrawnAhead(std::future<PageDrawnAhead> ahead);
    // Whether the image shown now is one that was offered.
    bool showsImageDrawnAhead() const { return m_imageDrawnAhead; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    bool focusNextPrevChild(bool next) override;

private:
    // Takes the offered image when it shows the page as it is at ratio dpr.
    void takeOffered(qreal dpr);

    TCalendarPanel &m_page;
    QImage m_image;
    // Waited for, if still running, when the widget goes.
    std::shared_future<PageDrawnAhead> m_offered;
    bool m_imageDrawnAhead = false;
    bool m_dirty = true;
    bool m_pressed = false;
};

} // namespace ql
