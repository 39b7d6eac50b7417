/*
 * Wires drag-and-drop of icons and files onto the page widget, the cell editor's viewport and the
 * window, and routes each accepted drop into the cell edit session. A drop on the page first
 * commits the session and clicks the cell under the pointer, so the picture lands in that cell's
 * newly opened editor. A drop in the editor goes straight to the session. Picture files are read
 * through ReadPictureFile and inserted with insertPicture, which reports a page full of pictures.
 * Calendar files are passed on through a deferred signal.
 */
#include "pageicondrops.h"

#include "calendarpanel.h"
#include "calendarpanelwidget.h"
#include "celleditor.h"
#include "celleditsession.h"
#include "celllimits.h"
#include "designerdialogs.h"
#include "documentnames.h"
#include "filedroptarget.h"
#include "icondrop.h"
#include "icondroptarget.h"
#include "iconlistbox.h"
#include "picturefile.h"
#include "programfolders.h"

#include <QTimer>
#include <QWidget>

namespace ql {

namespace {

bool isCalendarOrPicture(const QString &path)
{
    return HasCalendarFileExtension(path) || IsPictureFileName(path);
}

} // namespace

PageIconDrops::PageIconDrops(TCalendarPanel &page, CalendarPanelWidget &pageWidget,
                             CellEditor &editor, CellEditSession &session, const IconListBox &list,
                             DesignerDialogs &dialogs, QWidget &window)
    : QObject(&window), m_page(page), m_pageWidget(pageWidget), m_session(session), m_list(list),
      m_dialogs(dialogs), m_window(window)
{
    new IconDropTarget(
        pageWidget, list, [this](const QPoint &p) { return acceptsOnPage(p); },
        [this](const QPoint &p, int row) { dropOnPage(p, [this, row] { dropIntoEditor(row); }); });
    // The editor is a view of its text: the drop arrives at its viewport.
    new IconDropTarget(
        *editor.viewport(), list, [this](const QPoint &) { return m_session.inUse(); },
        [this](const QPoint &, int row) { dropIntoEditor(row); });

    // Files from a file manager. A calendar file is taken anywhere; the page
    // and the editor take it too, as they would otherwise refuse it.
    new FileDropTarget(
        pageWidget, isCalendarOrPicture,
        [this](const QString &path, const QPoint &p) {
            // A calendar file is accepted anywhere on the page; a picture only over a cell with a
            // free area.
            return HasCalendarFileExtension(path) || acceptsOnPage(p);
        },
        [this](const QString &path, const QPoint &p) {
            if (HasCalendarFileExtension(path))
                calendarDropped(path);
            else
                dropOnPage(p, [this, path] { insertPictureFile(path); });
        });
    new FileDropTarget(
        *editor.viewport(), isCalendarOrPicture,
        [this](const QString &path, const QPoint &) {
            return HasCalendarFileExtension(path) || m_session.inUse();
        },
        [this](const QString &path, const QPoint &) {
            if (HasCalendarFileExtension(path))
                calendarDropped(path);
            else
                insertPictureFile(path);
        });
    // Elsewhere on the window only calendar files are considered, and every one of them is
    // accepted.
    new FileDropTarget(
        window, HasCalendarFileExtension, [](const QString &, const QPoint &) { return true; },
        [this](const QString &path, const QPoint &) { calendarDropped(path); });
    connect(&editor, &CellEditor::insertPictureRequested, this,
            &PageIconDrops::chooseAndInsertPicture);
}

bool PageIconDrops::acceptsOnPage(const QPoint &p)
{
    // CellAtPoint gives 0 off every cell and numbers cells from 1, so cell 3 reads Cells[2].
    const int cell = m_page.CellAtPoint(p.x(), p.y());
    // A cell without a free area opens no editor, so it could not take the icon.
    return cell != 0 &&
           !m_page.MainAttributes().Cells[static_cast<size_t>(cell - 1)].FreeRect.isAllZero();
}

void PageIconDrops::dropOnPage(const QPoint &p, const std::function<void()> &insert)
{
    // The open cell's edit is committed before the click opens another cell.
    m_session.commit();
    // The click opens the cell under the drop and makes it the current cell.
    m_page.ClickCellAt(p.x(), p.y());
    // If the click opened no editor, nothing is inserted, yet finished is emitted either way.
    if (m_session.inUse())
        insert();
    emit finished();
}

void PageIconDrops::dropIntoEditor(int row)
{
    const QImage picture = IconDropPicture(m_list.icon(row));
    // An icon that yields no picture is ignored without a message.
    if (picture.isNull())
        return;
    insertPicture(picture, 0);
}

bool PageIconDrops::insertPicture(const QImage &picture, int pixelsPerInch)
{
    if (!m_session.insertPicture(picture, pixelsPerInch)) {
        // A refusal from the session is reported as a page full of pictures; dropped is emitted
        // only on success.
        m_dialogs.information(&m_window, CellLimits::pageFullOfPictures());
        return false;
    }
    emit dropped();
    return true;
}

bool PageIconDrops::insertPictureFile(const QString &path)
{
    // With no open cell the file is not read, and false is returned without a message.
    if (!m_session.inUse())
        return false;
    // The cell size lets a drawing be fitted to the cell.
    const PictureFile file = ReadPictureFile(path, m_session.cellSize(), ScreenPixelsPerInch());
    if (file.image.isNull()) {
        m_dialogs.information(&m_window, file.error);
        return false;
    }
    return insertPicture(file.image, file.pixelsPerInch);
}

void PageIconDrops::chooseAndInsertPicture()
{
    if (!m_session.inUse())
        return;
    const QString path =
        m_dialogs.openFileName(&m_window, QStringLiteral("Insert Picture"), DataFolder(),
                               QStringLiteral("Pictures (*.png *.jpg *.jpeg *.svg)"), QString());
    if (!path.isEmpty())
        insertPictureFile(path);
}

void PageIconDrops::calendarDropped(const QString &path)
{
    // A zero-delay single shot emits only after control returns to the event loop, once this drop
    // handler has returned.
    QTimer::singleShot(0, this, [this, path] { emit calendarFileDropped(path); });
}

} // namespace ql
