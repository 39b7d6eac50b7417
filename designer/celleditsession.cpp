#include "celleditsession.h"

#include "calendarpanel.h"
#include "calendarpanelwidget.h"
#include "celleditor.h"
#include "celllimits.h"
#include "designerpreferences.h"
#include "editorcolors.h"
#include "formattoolbar.h"
#include "icondrop.h"

#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <algorithm>

namespace ql {

CellEditSession::CellEditSession(TCalendarPanel &page, CalendarPanelWidget &pageWidget,
                                 CellEditor &editor, FormatToolBar &toolbar,
                                 const DesignerPreferences &prefs, QObject *parent)
    : QObject(parent), m_page(page), m_pageWidget(pageWidget), m_editor(editor), m_toolbar(toolbar),
      m_prefs(prefs)
{
    connect(&m_editor, &CellEditor::entered, this, &CellEditSession::entered);
    connect(&m_editor, &CellEditor::changed, this, &CellEditSession::changed);
}

void CellEditSession::open(const TRect &rFree, int cell, CellStorage &storage)
{
    m_currentCell = cell;
    m_userEdits = false;
    commit();
    // A cell without a free area (day numbers centred) has nowhere to show
    // text: an editor there would take typing that the page never shows.
    if (rFree.isAllZero()) {
        emit cellSelected();
        return;
    }
    m_storage = &storage;
    m_inUse = true;
    const QRect area(m_pageWidget.pos() + QPoint(rFree.Left, rFree.Top),
                     QSize(rFree.width(), rFree.height()));
    m_editor.load(storage.document(), area.size(), m_page.Magnification());
    qint64 runs = CellLimits::kPageRuns;
    for (int i = 1; i <= kCellCount; ++i) {
        if (&m_page.CellStorage(i) != &storage)
            runs -= CellLimits::runs(m_page.CellStorage(i).document());
    }
    m_editor.setRunsAllowed(runs);
    m_editor.move(area.topLeft());
    m_editor.show();
    m_editor.raise();
    m_editor.focusEditor();
    m_userEdits = true;
    emit cellSelected();
}

void CellEditSession::commit()
{
    if (!m_inUse || !m_storage)
        return;
    m_storage->assign(*m_editor.textEdit()->document());
    const bool hadFocus = m_editor.hasEditorFocus();
    m_editor.hide();
    if (hadFocus)
        m_pageWidget.setFocus();
    m_inUse = false;
    m_toolbar.setEnabled(false);
    // The cell shows the committed text from now on.
    m_pageWidget.invalidatePage();
}

void CellEditSession::resume(int cell, int anchor, int position)
{
    if (cell < 1 || cell > kCellCount)
        return;
    // The cell is opened again the way a click opens it, where it is now: a
    // margin widened for the printer moves the cells.
    const TCalendarCellInfo &c = m_page.MainAttributes().Cells[static_cast<size_t>(cell - 1)];
    if (c.FreeRect.isAllZero())
        return;
    open(c.FreeRect, cell, m_page.CellStorage(cell));
    // The text is the one just committed; the caret goes back where it was.
    QTextEdit *edit = m_editor.textEdit();
    const int end = edit->document()->characterCount() - 1;
    QTextCursor restored(edit->document());
    restored.setPosition(std::clamp(anchor, 0, end));
    restored.setPosition(std::clamp(position, 0, end), QTextCursor::KeepAnchor);
    edit->setTextCursor(restored);
}

void CellEditSession::applyDefaultFont()
{
    QTextEdit *edit = m_editor.textEdit();
    QTextCursor cursor = edit->textCursor();
    // Only text typed from now on takes the default font.
    if (cursor.hasSelection()) {
        cursor.clearSelection();
        edit->setTextCursor(cursor);
    }
    QTextCharFormat f = edit->currentCharFormat();
    f.setFontFamilies(QStringList{m_prefs.DefaultFontName.left(31)});
    f.setFontPointSize(m_prefs.DefaultFontSize);
    if (m_prefs.DefaultFontBold)
        f.setFontWeight(QFont::Bold);
    if (m_prefs.DefaultFontItalic)
        f.setFontItalic(true);
    if (m_prefs.DefaultFontUnderline)
        f.setFontUnderline(true);
    if (m_prefs.DefaultFontStrikeout)
        f.setFontStrikeOut(true);
    f.setForeground(
        ToQColor(kEditorColors[static_cast<size_t>(EditorColorIndex(m_prefs.DefaultFontColor))]));
    // An empty paragraph also keeps the format as its own, so a click into
    // the empty editor does not fall back to the cell's plain font. That is
    // a change of the document, not an edit of the user's.
    const bool userEdits = m_userEdits;
    m_userEdits = false;
    if (edit->document()->isEmpty())
        cursor.setBlockCharFormat(f);
    edit->setCurrentCharFormat(f);
    m_userEdits = userEdits;
}

QSizeF CellEditSession::cellSize() const
{
    const double zoom = m_editor.magnification() / 100.0;
    return QSizeF(m_editor.width() / zoom, m_editor.height() / zoom);
}

bool CellEditSession::insertPicture(const QImage &picture, int pixelsPerInch)
{
    QTextEdit *edit = m_editor.textEdit();
    QTextCursor cursor = edit->textCursor();
    // The picture fits the cell, at no more than 300 dpi and within what the
    // pictures of the other cells and of this text leave of the page's budget.
    const QSizeF cell = cellSize();
    qint64 budget = CellLimits::kPagePicturePixels - CellLimits::picturePixels(*edit->document());
    for (int i = 1; i <= kCellCount; ++i) {
        if (&m_page.CellStorage(i) != m_storage)
            budget -= CellLimits::picturePixels(m_page.CellStorage(i).document());
    }
    if (!InsertIconPicture(cursor, picture,
                           pixelsPerInch > 0 ? pixelsPerInch : ScreenPixelsPerInch(), cell, budget))
        return false;
    edit->setTextCursor(cursor);
    m_editor.focusEditor();
    return true;
}

void CellEditSession::entered()
{
    m_toolbar.setEnabled(true);
    if (m_editor.textEdit()->document()->isEmpty())
        applyDefaultFont();
}

void CellEditSession::changed()
{
    if (m_userEdits)
        emit edited();
}

} // namespace ql
