#include "celleditor.h"

#include "calendarpanel.h"
#include "celllimits.h"
#include "picturehandler.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QContextMenuEvent>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QMenu>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolTip>
#include <cmath>
#include <memory>

namespace ql {

CellEditor::CellEditor(QWidget *parent) : QGraphicsView(parent)
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setBackgroundBrush(Qt::white);
    setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                   QPainter::SmoothPixmapTransform);
    setViewportUpdateMode(QGraphicsView::FullViewportUpdate);
    setFocusPolicy(Qt::StrongFocus);

    m_scene = new QGraphicsScene(this);
    setScene(m_scene);

    m_edit = new QTextEdit;
    m_edit->setFrameShape(QFrame::NoFrame);
    m_edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_edit->setLineWrapMode(QTextEdit::WidgetWidth);
    // Tab moves between cells; it is never typed into the text.
    m_edit->setTabChangesFocus(true);
    m_edit->setAcceptDrops(false);
    m_edit->setAcceptRichText(true);
    QPalette pal = m_edit->palette();
    pal.setColor(QPalette::Base, Qt::white);
    pal.setColor(QPalette::Text, Qt::black);
    m_edit->setPalette(pal);
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(10);
    m_edit->setFont(font);
    m_edit->installEventFilter(this);
    m_edit->viewport()->installEventFilter(this);
    connect(m_edit, &QTextEdit::textChanged, this, &CellEditor::changed);

    // The text goes into the scene with the first cell loaded: shown there,
    // it lays its empty document out in a font of its own, which nothing on
    // the first frame needs.
    hide();
}

CellEditor::~CellEditor()
{
    // Until it is in the scene, the text belongs to no one else.
    if (!m_proxy)
        delete m_edit;
}

void CellEditor::placeInScene()
{
    if (m_proxy)
        return;
    m_proxy = m_scene->addWidget(m_edit);
    m_proxy->setPos(0, 0);
}

void CellEditor::load(const QTextDocument &source, const QSize &size, int magnification)
{
    m_magnification = magnification > 0 ? magnification : 100;
    // The page's scale for cell texts: they are laid out at their own
    // resolution, so on a screen of another resolution they are scaled to it
    // as well as to the zoom, and keep their point size.
    const double scale = m_magnification / 100.0 * ScreenPixelsPerInch() / kContentPixelsPerInch;

    QTextDocument *doc = source.clone(this);
    doc->setDocumentMargin(0);
    doc->setUndoRedoEnabled(true);
    // Lay the copy out on the same device as the stored cell, so fonts resolve
    // to the same pixel sizes the page paints with.
    doc->documentLayout()->setPaintDevice(source.documentLayout()->paintDevice());
    PictureHandler::install(*doc);
    placeInScene();
    m_edit->setDocument(doc);
    delete m_document;
    m_document = doc;
    m_addedAt = -1;
    connect(doc, &QTextDocument::contentsChange, this, &CellEditor::contentsChanged);

    // The page lays a cell's text out one pixel wider than its free area;
    // the editor wraps at the same width and the view clips the extra pixel.
    const QSizeF textSize((size.width() + 1) / scale, (size.height() + 1) / scale);
    m_proxy->resize(std::ceil(textSize.width()), std::ceil(textSize.height()));
    resize(size);
    setTransform(QTransform::fromScale(scale, scale));
    m_scene->setSceneRect(0, 0, size.width() / scale, size.height() / scale);
    // Typing goes on after the text already in the cell.
    m_edit->moveCursor(QTextCursor::End);
}

void CellEditor::contentsChanged(int position, int removed, int added)
{
    // The document may not be changed while it reports a change: the check
    // waits for the event loop. Edits that only add what is within the
    // limits cost one scan of the text.
    if (added <= removed)
        return;
    const int end = position + added;
    if (m_addedAt < 0) {
        m_addedAt = position;
        m_added = added;
        QMetaObject::invokeMethod(this, &CellEditor::takeBackExcess, Qt::QueuedConnection);
    } else {
        const int from = std::min(m_addedAt, position);
        m_added = std::max(m_addedAt + m_added, end) - from;
        m_addedAt = from;
    }
}

void CellEditor::takeBackExcess()
{
    const int at = m_addedAt;
    const int added = m_added;
    m_addedAt = -1;
    if (!m_document || at < 0)
        return;
    const QString excess = CellLimits::excess(*m_document, m_runsAllowed);
    if (excess.isEmpty())
        return;
    // What was just typed, pasted or dropped goes again, as a full text
    // field refuses the keystroke that would overfill it.
    QTextCursor cursor(m_document);
    const int last = m_document->characterCount() - 1;
    cursor.setPosition(std::clamp(at, 0, last));
    cursor.setPosition(std::clamp(at + added, 0, last), QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    m_addedAt = -1; // the removal is no addition
    QToolTip::showText(mapToGlobal(QPoint(0, height())), excess, this);
    emit limitReached(excess);
}

bool CellEditor::hasEditorFocus() const
{
    if (!isVisible())
        return false;
    const QWidget *focus = window()->focusWidget();
    return focus == this || focus == m_edit || focus == m_edit->viewport();
}

void CellEditor::focusEditor()
{
    placeInScene();
    setFocus(Qt::OtherFocusReason);
    m_scene->setFocusItem(m_proxy);
    m_edit->setFocus(Qt::OtherFocusReason);
}

QMenu *CellEditor::createContextMenu(const QPoint &pos)
{
    QMenu *menu = m_edit->createStandardContextMenu(pos);
    menu->addSeparator();
    QAction *insert = menu->addAction(QStringLiteral("Insert &Picture..."));
    insert->setObjectName(QStringLiteral("insertPicture"));
    connect(insert, &QAction::triggered, this, &CellEditor::insertPictureRequested);
    return menu;
}

bool CellEditor::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_edit && event->type() == QEvent::FocusIn)
        emit entered();
    if (watched == m_edit->viewport() && event->type() == QEvent::ContextMenu) {
        auto *request = static_cast<QContextMenuEvent *>(event);
        const std::unique_ptr<QMenu> menu(createContextMenu(request->pos()));
        menu->exec(request->globalPos());
        return true;
    }
    return QGraphicsView::eventFilter(watched, event);
}

} // namespace ql
