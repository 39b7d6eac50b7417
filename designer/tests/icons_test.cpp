// The icon panel: the icon list of a library, the icon set menu with its
// check marks, "Other" and the library preference, and icons dragged from the
// list onto a cell of the page or into the open cell editor. Also what a file
// manager drags in: picture files for the cells, calendar files to open.
#include "calendarpanel.h"
#include "calendarpanelwidget.h"
#include "celleditor.h"
#include "designertestutil.h"
#include "hostileiconlibrary.h"
#include "icondrop.h"
#include "iconlibrary.h"
#include "iconlistbox.h"
#include "iconsetsmenu.h"
#include "inifile.h"
#include "testfiles.h"

#include <QAction>
#include <QApplication>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextFragment>
#include <QTextImageFormat>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QWindow>
#include <memory>

using namespace ql;

namespace {

// The inline pictures of a document, in text order.
QList<QTextImageFormat> pictures(const QTextDocument &doc)
{
    QList<QTextImageFormat> found;
    // Collects one entry per picture character, so a document without pictures gives an empty
    // list.
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            if (f.isImageFormat()) {
                // Adjacent pictures with the same format share one fragment, so the fragment's
                // length, not the fragment, sets how many entries it adds.
                for (qsizetype i = 0; i < it.fragment().length(); ++i)
                    found << f.toImageFormat();
            }
        }
    }
    return found;
}

QImage pictureImage(const QTextDocument &doc, const QTextImageFormat &f)
{
    // The format's name is the URL under which the document holds the picture as a resource; a
    // name with no image resource behind it gives a null QImage.
    return doc.resource(QTextDocument::ImageResource, QUrl(f.name())).value<QImage>();
}

// The bounding box of the pixels that are not white.
QRect inkBox(const QImage &image)
{
    // Starts as a null rectangle, so an all-white image gives an empty box; each uniting widens
    // it, e.g. ink at (1,2) alone gives QRect(1, 2, 1, 1).
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Only the colour bits are compared and alpha is ignored, so a fully transparent black
            // pixel counts as ink; the callers pass pictures already flattened on white or grabbed
            // from the screen.
            if ((image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF)
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

// The CRC of a PNG chunk (type and data).
quint32 pngCrc(const QByteArray &bytes)
{
    // Bit-by-bit form without a table: the register starts at all ones, each byte is folded into
    // its low bits and shifted out one bit at a time, and the result is inverted; the input is the
    // chunk type followed by its data, never the length field.
    quint32 crc = 0xFFFFFFFFu;
    for (const char byte : bytes) {
        crc ^= static_cast<quint8>(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1u) ? (crc >> 1) ^ 0xEDB88320u : crc >> 1;
    }
    return ~crc;
}

// A PNG whose header claims width x height pixels of RGB, with no pixel data
// after it: enough for a reader to learn the size, nothing to decode.
QByteArray pngHeaderOnly(quint32 width, quint32 height)
{
    // The type leads the chunk bytes so that the same array gives both the data length (its size
    // minus the four type bytes) and the CRC below.
    QByteArray ihdr("IHDR");
    // Width, then height, each as four bytes with the most significant first.
    for (const quint32 v : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8)
            ihdr.append(static_cast<char>((v >> shift) & 0xFF));
    ihdr.append("\x08\x02\x00\x00\x00", 5); // 8-bit RGB, no interlace
    // The file starts with the eight-byte PNG signature.
    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    // The header, then an empty data chunk and the end: a reader looks for
    // the first data chunk before it reports the size.
    for (const QByteArray &chunk : {ihdr, QByteArray("IDAT"), QByteArray("IEND")}) {
        // The length counts only the data after the type: 13 for the header (two four-byte sizes
        // and five one-byte fields) and 0 for the data and end chunks.
        const quint32 length = static_cast<quint32>(chunk.size() - 4);
        for (int shift = 24; shift >= 0; shift -= 8)
            png.append(static_cast<char>((length >> shift) & 0xFF));
        png.append(chunk);
        // The CRC covers type and data and follows them, big-endian like the length.
        const quint32 crc = pngCrc(chunk);
        for (int shift = 24; shift >= 0; shift -= 8)
            png.append(static_cast<char>((crc >> shift) & 0xFF));
    }
    return png;
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    // A failed open or short write records a fatal failure and leaves only this helper; the
    // calling test carries on.
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

// A drag from a file manager: the file's URL.
std::unique_ptr<QMimeData> fileDrag(const QString &path)
{
    // One local-file URL, as a file manager offers it; the file need not exist, so the drop
    // handlers also meet missing files.
    auto data = std::make_unique<QMimeData>();
    data->setUrls({QUrl::fromLocalFile(path)});
    return data;
}

// Left half red, right half blue, on a white background where transparent.
QImage twoColourPicture(QSize size)
{
    // Starts transparent and both fills stop two rows short of the bottom, so the last two rows
    // stay transparent and show whether a conversion turns them white; for 40 x 30, red covers x 0
    // to 19 and blue 20 to 39, rows 0 to 27.
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.fillRect(QRect(0, 0, size.width() / 2, size.height() - 2), QColor(255, 0, 0));
    // The right half is the width minus the left half, so an odd width gives its extra column to
    // blue: 41 wide is 20 red and 21 blue.
    p.fillRect(QRect(size.width() / 2, 0, size.width() - size.width() / 2, size.height() - 2),
               QColor(0, 0, 255));
    return image;
}

// A drag as the windowing system hands it to the main window: positions in
// the window's coordinates, the first one as an entry into the window and
// every one as a move; the widget layer then finds the widget under the
// pointer, gives it DragEnter when the pointer first reaches it and DragMove
// after that, and hands the drop to the widget that took the drag. A move
// starts out with the answer the entry or the move before it gave, as Qt's
// platform layer does.
class WindowDrag
{
public:
    // Events go to the widget's QWindow rather than the widget, so Qt's widget layer does the
    // routing; the widget must already have a window handle, and the mime data is only referenced
    // and must outlive the drag.
    WindowDrag(QWidget &window, const QMimeData &data)
        : m_window(*window.windowHandle()), m_data(data)
    {
    }
    ~WindowDrag()
    {
        // A drag that entered but was never dropped is ended with a leave, so the window keeps no
        // drag open after this object goes; after a drop, taken or not, no leave is sent.
        if (m_entered && !m_dropped) {
            QDragLeaveEvent leave;
            QApplication::sendEvent(&m_window, &leave);
        }
    }

    // True when the pointer shows that a drop here would be taken.
    bool moveTo(const QPoint &pos)
    {
        if (!m_entered) {
            m_entered = true;
            // The entry is sent only with the first move and starts unaccepted, so only the
            // window's own answer counts.
            QDragEnterEvent enter(pos, Qt::CopyAction, &m_data, Qt::LeftButton, Qt::NoModifier);
            enter.setAccepted(false);
            QApplication::sendEvent(&m_window, &enter);
            // An entry accepted with IgnoreAction counts as refused.
            m_accepted = enter.isAccepted() && enter.dropAction() != Qt::IgnoreAction;
        }
        QDragMoveEvent move(pos, Qt::CopyAction, &m_data, Qt::LeftButton, Qt::NoModifier);
        // The move starts with the previous answer and a copy action when that answer was yes, so
        // a widget that leaves the event alone keeps the earlier answer.
        move.setAccepted(m_accepted);
        if (m_accepted)
            move.setDropAction(Qt::CopyAction);
        QApplication::sendEvent(&m_window, &move);
        // Only a copy counts as taken; this answer both is returned and seeds the next move.
        m_accepted = move.isAccepted() && move.dropAction() == Qt::CopyAction;
        // Remembered so that drop() releases where the pointer last was.
        m_last = pos;
        return m_accepted;
    }
    // Releases the button where the last move left the pointer; true when
    // the drop was taken as a copy.
    bool drop()
    {
        // Set before sending, so the destructor sends no leave even when the drop is refused.
        m_dropped = true;
        QDropEvent drop(QPointF(m_last), Qt::CopyAction, &m_data, Qt::LeftButton, Qt::NoModifier);
        drop.setAccepted(false);
        QApplication::sendEvent(&m_window, &drop);
        // Unlike the moves, the drop starts unaccepted: the widget that took the drag has to
        // accept it itself.
        return drop.isAccepted() && drop.dropAction() == Qt::CopyAction;
    }

private:
    // The native window of the widget; every event is sent here.
    QWindow &m_window;
    // Not owned: the caller keeps the data alive.
    const QMimeData &m_data;
    QPoint m_last;
    // Decides whether the next moveTo also sends the entry.
    bool m_entered = false;
    // Carries the answer of the last entry or move into the next move.
    bool m_accepted = false;
    // Suppresses the leave in the destructor once a drop was sent.
    bool m_dropped = false;
};

// What became of each stage of a drag: accepted or refused.
struct DragOutcome
{
    // Each field is true only when that event was accepted with a copy action.
    bool entered = false;
    bool moved = false;
    bool dropped = false;
};

class Icons : public DesignerTest
{
protected:
    // Both panels are reached through window(), so they need a started window.
    IconListBox &list() { return *window().iconListBox(); }
    IconSetsMenu &menu() { return *window().iconSetsMenu(); }
    // One flag per menu item, in menu order: the five libraries, then Other.
    QList<bool> checkMarks()
    {
        QList<bool> marks;
        for (QAction *a : menu().items())
            marks << a->isChecked();
        return marks;
    }
    QAction *item(const QString &caption)
    {
        // Takes the first item whose caption matches exactly; with none, it records a non-fatal
        // failure and returns null.
        for (QAction *a : menu().items()) {
            if (a->text() == caption)
                return a;
        }
        ADD_FAILURE() << "no item " << caption.toStdString();
        return nullptr;
    }
    QString savedIconFile()
    {
        // Reads the icon library the designer wrote to its settings file; an absent key gives an
        // empty string.
        return IniFile(path(QStringLiteral("QL.ini")))
            .readString(QStringLiteral("Icons"), QStringLiteral("File"), {});
    }

    // Drags data over target to pos and drops it there, as the window
    // receives a drag: enter, move, drop.
    DragOutcome drag(QWidget *target, const QPoint &pos, const QMimeData &data)
    {
        // Unlike WindowDrag, the events go straight to target and each one starts unaccepted, so
        // every stage shows the target's own answer rather than one carried over from the stage
        // before.
        DragOutcome out;
        QDragEnterEvent enter(pos, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        enter.setAccepted(false);
        QApplication::sendEvent(target, &enter);
        // An entry, move or drop accepted with any action but a copy counts as refused.
        out.entered = enter.isAccepted() && enter.dropAction() == Qt::CopyAction;
        QDragMoveEvent move(pos, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        move.setAccepted(false);
        QApplication::sendEvent(target, &move);
        out.moved = move.isAccepted() && move.dropAction() == Qt::CopyAction;
        QDropEvent drop(QPointF(pos), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        drop.setAccepted(false);
        QApplication::sendEvent(target, &drop);
        out.dropped = drop.isAccepted() && drop.dropAction() == Qt::CopyAction;
        return out;
    }
    // Drags the icon of a row of the list, with the data the list makes.
    DragOutcome dragIcon(QWidget *target, const QPoint &pos, int row)
    {
        // The list makes new data for the row; this pointer owns it and keeps it alive through all
        // three events.
        const std::unique_ptr<QMimeData> data(list().dragData(row));
        return drag(target, pos, *data);
    }
    QPoint cellCentre(int i)
    {
        // Composing first makes the cell rectangles match the page as it now stands.
        window().pageWidget()->ensureComposed();
        // Cells are numbered from 1 and stored from 0, so cell 9 is Cells[8].
        const TRect r =
            window().CalendarPanel().MainAttributes().Cells[static_cast<size_t>(i - 1)].Rect;
        // An integer midpoint in page widget coordinates: a cell spanning 10 to 21 has its centre
        // at 15.
        return QPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
    }
    // A new calendar saved under a name, so it is not modified.
    void savedCalendar()
    {
        newCalendar();
        // The queued name is what the Save As dialog returns.
        m_dialogs.saveAnswers << path(QStringLiteral("icons.QLF"));
        // After a successful save the window is unmodified, so a test can tell from Modified()
        // whether its drop changed anything.
        ASSERT_TRUE(window().mnuSaveAsClick());
        ASSERT_FALSE(window().Modified());
    }
};

TEST(IconDrop, TwipsOfAPictureFollowTheScreenResolution)
{
    struct Case
    {
        // twips = pixels * 1440 / dpi: 32 px is 480 at 96 dpi, 384 at 120 and 320 at 144, 48 px at
        // 72 dpi is 960, and one pixel at 96 dpi is 15; a dpi of 0 gives 0.
        int pixels, dpi, twips;
    } cases[] = {{32, 96, 480}, {16, 96, 240}, {32, 120, 384}, {32, 144, 320},
                 {48, 72, 960}, {1, 96, 15},   {32, 0, 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.pixels << " px at " << c.dpi << " dpi");
        EXPECT_EQ(PixelsToTwips(c.pixels, c.dpi), c.twips);
    }
}

TEST(IconDrop, PictureIsTheIconOnWhite)
{
    // One opaque red pixel on a transparent premultiplied icon: the picture keeps that pixel's
    // colour, turns every transparent pixel white and drops the alpha channel, so its ink is that
    // single pixel.
    QImage icon(4, 3, QImage::Format_ARGB32_Premultiplied);
    icon.fill(Qt::transparent);
    icon.setPixel(1, 2, qRgb(200, 0, 0));
    const QImage picture = IconDropPicture(icon);
    ASSERT_EQ(picture.size(), QSize(4, 3));
    EXPECT_FALSE(picture.hasAlphaChannel());
    EXPECT_EQ(picture.pixel(1, 2), qRgb(200, 0, 0));
    EXPECT_EQ(picture.pixel(0, 0), qRgb(255, 255, 255));
    EXPECT_EQ(inkBox(picture), QRect(1, 2, 1, 1));
    // A null icon gives a null picture.
    EXPECT_TRUE(IconDropPicture(QImage()).isNull());
}

TEST(IconDrop, DroppedPicturesFitTheCellAt300DpiAndThePageBudget)
{
    struct Case
    {
        // Each case gives the source pixels, their dpi, the cell's free size in 96-dpi units and
        // the pixel budget left on the page, then the expected display size and stored pixels.
        const char *name;
        QSize picture;
        int dpi;
        QSizeF cell;
        qint64 budget;
        QSizeF display;
        QSize pixels;
    };
    const qint64 page = CellLimits::kPagePicturePixels;
    // Worked: 4000 x 3000 into a 96 x 96 cell shows 96 x 72; 96 units are an inch, so 300 an inch
    // stores 300 x 225. A planner row 90 high shows 6000 x 1000 as 540 x 90 and stores 1687.5 and
    // 281.25 rounded to 1688 x 281. A 32-pixel icon at 120 dpi shows 32 * 96 / 120 = 25.6 yet
    // keeps 32 pixels, as stored pixels never exceed the source. A budget of 1200 stores 40 x 30;
    // a budget of 0 stores none.
    const Case cases[] = {
        {"icon within the cell", {32, 32}, 96, {100, 80}, page, {32, 32}, {32, 32}},
        {"icon at 120 dpi", {32, 32}, 120, {100, 80}, page, {25.6, 25.6}, {32, 32}},
        {"no cell size", {64, 32}, 96, {}, page, {64, 32}, {64, 32}},
        {"photo into a one-inch cell", {4000, 3000}, 96, {96, 96}, page, {96, 72}, {300, 225}},
        {"wide photo into a planner row",
         {6000, 1000},
         96,
         {720, 90},
         page,
         {540, 90},
         {1688, 281}},
        {"icon larger than the cell", {256, 256}, 96, {64, 48}, page, {48, 48}, {150, 150}},
        {"photo with little budget left", {4000, 3000}, 96, {96, 96}, 1200, {96, 72}, {40, 30}},
        {"no budget left", {32, 32}, 96, {100, 80}, 0, {32, 32}, {}},
    };
    // Also: 256 x 256 into a 64 x 48 cell shows 48 x 48 and stores 48 * 300 / 96 = 150 pixels a
    // side.
    for (const Case &tc : cases) {
        SCOPED_TRACE(tc.name);
        const DropPictureSize got = FitDropPicture(tc.picture, tc.dpi, tc.cell, tc.budget);
        // Display sizes are fractional, so they are compared within a hundredth.
        EXPECT_NEAR(got.display.width(), tc.display.width(), 0.01);
        EXPECT_NEAR(got.display.height(), tc.display.height(), 0.01);
        EXPECT_EQ(got.pixels, tc.pixels);
    }

    // The document keeps the picture at the fitted size, shown at the cell's.
    QTextDocument doc;
    QTextCursor c(&doc);
    QImage photo(4000, 3000, QImage::Format_RGB32);
    photo.fill(Qt::green);
    // Inserting applies the same fit: the format carries the display size and the document
    // resource holds the stored pixels.
    ASSERT_TRUE(InsertIconPicture(c, photo, 96, QSizeF(96, 96)));
    const QList<QTextImageFormat> found = pictures(doc);
    ASSERT_EQ(found.size(), 1);
    EXPECT_DOUBLE_EQ(found[0].width(), 96);
    EXPECT_DOUBLE_EQ(found[0].height(), 72);
    EXPECT_EQ(pictureImage(doc, found[0]).size(), QSize(300, 225));
    // With a budget of 0 the insertion is refused with false and leaves only the picture already
    // there.
    EXPECT_FALSE(InsertIconPicture(c, photo, 96, QSizeF(96, 96), 0));
    EXPECT_EQ(pictures(doc).size(), 1);
}

TEST(IconDrop, InsertedPictureTakesItsPixelSizeInTwipsAndKeepsACopy)
{
    for (int dpi : {96, 120}) {
        SCOPED_TRACE(dpi);
        QTextDocument doc;
        QTextCursor c(&doc);
        c.insertText(QStringLiteral("ab"));
        // Between "a" and "b", so the picture becomes the character at position 1.
        c.setPosition(1);
        QImage picture(32, 32, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        InsertIconPicture(c, picture, dpi);
        // Repainting the caller's image afterwards must not reach the document, whose picture is
        // still blue below.
        picture.fill(Qt::red); // the document's copy is its own
        const QList<QTextImageFormat> found = pictures(doc);
        ASSERT_EQ(found.size(), 1);
        // Cell text measures in 96-dpi pixels of 15 twips.
        EXPECT_DOUBLE_EQ(found[0].width() * 15, PixelsToTwips(32, dpi));
        EXPECT_DOUBLE_EQ(found[0].height() * 15, PixelsToTwips(32, dpi));
        EXPECT_EQ(pictureImage(doc, found[0]).pixel(5, 5), qRgb(0, 0, 255));
        // The picture is a single object replacement character; removed, the text is "ab" as
        // before.
        EXPECT_EQ(doc.characterAt(1), QChar::ObjectReplacementCharacter);
        EXPECT_EQ(doc.toPlainText().remove(QChar::ObjectReplacementCharacter),
                  QStringLiteral("ab"));
    }
}

TEST(IconSetCheckMarks, LibrariesByNameAnywhereInThePathOtherOtherwise)
{
    struct Case
    {
        const char *name;
        // The preferred library's path; exists tells whether it is on disk and otherWas whether
        // Other was checked before.
        QString iconFile;
        bool exists;
        bool otherWas;
        QVector<bool> marks; // Activities, Events, Holidays, Misc #1, Misc #2, Other
    } cases[] = {
        {"activities",
         QStringLiteral("/usr/share/quillon/icons/activity.icl"),
         true,
         true,
         {true, false, false, false, false, false}},
        {"any case",
         QStringLiteral("/opt/ql/Holiday.ICL"),
         true,
         false,
         {false, false, true, false, false, false}},
        {"default name",
         QStringLiteral("/opt/ql/MISC1.ICL"),
         true,
         true,
         {false, false, false, true, false, false}},
        {"name inside a longer path",
         QStringLiteral("/tmp/misc2.icl.d/x.ico"),
         true,
         true,
         {false, false, false, false, true, false}},
        {"missing library still checked",
         QStringLiteral("/gone/events.icl"),
         false,
         true,
         {false, true, false, false, false, false}},
        {"other file",
         QStringLiteral("/home/me/mine.icl"),
         true,
         false,
         {false, false, false, false, false, true}},
        {"missing other file keeps the mark",
         QStringLiteral("/home/me/gone.icl"),
         false,
         true,
         {false, false, false, false, false, true}},
        {"missing other file keeps no mark",
         QStringLiteral("/home/me/gone.icl"),
         false,
         false,
         {false, false, false, false, false, false}},
        {"empty keeps the mark", QString(), false, true, {false, false, false, false, false, true}},
    };
    // The library name is found in any case and anywhere in the path, so /tmp/misc2.icl.d/x.ico
    // checks Miscellaneous #2 and Holiday.ICL checks Holidays, even when missing. Any other path
    // checks Other when the file exists; when it is missing or empty, Other keeps whatever mark it
    // had.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IconSetCheckMarks(c.iconFile, c.exists, c.otherWas), c.marks);
    }
}

TEST_F(Icons, ListShowsEachShippedLibraryOneIconARowCentred)
{
    TCalendarMain &w = start();
    newCalendar();
    EXPECT_EQ(list().toolTip(),
              QStringLiteral("To add an icon to the calendar, drag and drop\nit onto "
                             "the cell in which you want it to appear. It will \nthen "
                             "appear in the cell as part of the editable\ntext"));
    // The icon set button is found by its object name.
    EXPECT_EQ(w.findChild<QToolButton *>(QStringLiteral("IconBarButton"))->toolTip(),
              QStringLiteral("Select a new icon set"));
    QStringList captions;
    for (QAction *a : menu().items())
        captions << a->text();
    EXPECT_EQ(captions, (QStringList{"Activities", "Events", "Holidays", "Miscellaneous #1",
                                     "Miscellaneous #2", "Other"}));
    QApplication::processEvents();
    const QVector<IconLibrary> &libraries = ShippedIconLibraries();
    for (int i = 0; i < libraries.size(); ++i) {
        SCOPED_TRACE(libraries[i].fileName.toStdString());
        // The i-th menu item loads the i-th shipped library, so the menu and the library table
        // must stay in the same order.
        menu().items()[i]->trigger();
        EXPECT_EQ(list().fileName(),
                  IconLibraryFolder() + QLatin1Char('/') + libraries[i].fileName);
        EXPECT_GE(list().iconCount(), 30);
        EXPECT_LE(list().iconCount(), 60);
        // Every icon has a row and there are no other rows.
        EXPECT_EQ(list().count(), list().iconCount());
        EXPECT_TRUE(list().isEnabled());
        // Lets the list lay out before its rows are measured.
        QApplication::processEvents();
        const int viewportMiddle = list().viewport()->width() / 2;
        for (int row = 0; row < list().count(); ++row) {
            const QImage icon = list().icon(row);
            ASSERT_EQ(icon.size(), QSize(32, 32)) << "row " << row;
            // Icons of 32 pixels in rows 34 high, each centred within a pixel of the viewport's
            // middle.
            EXPECT_EQ(list().visualItemRect(list().item(row)).height(), 34) << "row " << row;
            EXPECT_NEAR(list().visualItemRect(list().item(row)).center().x(), viewportMiddle, 1);
            EXPECT_TRUE(list().item(row)->flags().testFlag(Qt::ItemIsDragEnabled));
        }
    }
    // The rows show the icons themselves, centred: the first row's pixels
    // are the first icon's.
    list().scrollToTop();
    // Scrolled to the top and laid out, so the first row can be grabbed from the screen.
    QApplication::processEvents();
    const QRect first = list().visualItemRect(list().item(0));
    const QImage shown = list().viewport()->grab(first).toImage();
    // The list shows the icon flattened on white, so that is the expected ink.
    const QImage expected = IconDropPicture(list().icon(0));
    const QRect ink = inkBox(expected);
    ASSERT_FALSE(ink.isEmpty());
    // The shown ink and the icon's ink agree in width within a pixel.
    EXPECT_NEAR(inkBox(shown).width(), ink.width(), 1);
    // Whole pixels: the picture's left edge is where the centring puts it.
    const int centre = (first.width() - 32) / 2 + ink.center().x();
    // Worked: a row 100 wide puts the icon's left edge at 34, so ink centred at 15 within the icon
    // shows at 49.
    EXPECT_NEAR(inkBox(shown).center().x(), centre, 1);
}

TEST_F(Icons, MissingFileLeavesTheListEmptyAndDisabledAFileWithoutIconsEmptyAndEnabled)
{
    start();
    // The default library must list icons for the changes below to show.
    ASSERT_GT(list().iconCount(), 0);
    list().setFileName(path(QStringLiteral("gone.icl")));
    // A missing file gives a count of -1 and disables the list; a readable file without icons
    // gives 0 and leaves it enabled.
    EXPECT_EQ(list().iconCount(), -1);
    EXPECT_EQ(list().count(), 0);
    EXPECT_FALSE(list().isEnabled());

    testsupport::writeFile(path(QStringLiteral("notes.txt")), "no icons in here\n");
    list().setFileName(path(QStringLiteral("notes.txt")));
    EXPECT_EQ(list().iconCount(), 0);
    EXPECT_EQ(list().count(), 0);
    EXPECT_TRUE(list().isEnabled());

    // Names of libraries compare regardless of case.
    list().setFileName(IconLibraryFolder() + QStringLiteral("/HOLIDAY.ICL"));
    // A name that differs only in case still finds the shipped Holidays library.
    EXPECT_GT(list().iconCount(), 0);
    EXPECT_TRUE(list().isEnabled());
}

// Rows are drawn in slices from the event loop: setFileName returns with the
// list still being filled, and events posted meanwhile are handled before it
// is complete.
TEST_F(Icons, TheListFillsInSlicesBetweenOtherEvents)
{
    start();
    list().setSlices(0, 0, 0); // one row a slice
    // The spy exists before setFileName, so the end of the listing cannot be missed.
    QSignalSpy finished(&list(), &IconListBox::listingFinished);
    list().setFileName(IconSetsMenu::LibraryPath(ShippedIconLibraries().at(2).fileName));
    ASSERT_GT(list().iconCount(), 30);
    // setFileName has returned while listing goes on: the first icon is drawn, but the last is
    // still null and cannot be dragged.
    EXPECT_TRUE(list().isListing());
    EXPECT_FALSE(list().icon(0).isNull());
    EXPECT_TRUE(list().icon(list().iconCount() - 1).isNull());
    EXPECT_FALSE(list().item(list().iconCount() - 1)->flags().testFlag(Qt::ItemIsDragEnabled));
    bool listingWhenHandled = false;
    // Posted during the listing and found handled while listing was still true, which shows the
    // slices leave the event loop free between them.
    QTimer::singleShot(0, &list(), [&] { listingWhenHandled = list().isListing(); });
    // Waits up to ten seconds in the event loop, which also runs the remaining slices.
    ASSERT_TRUE(finished.wait(10000));
    EXPECT_TRUE(listingWhenHandled);
    EXPECT_FALSE(list().isListing());
    // The signal's first argument is empty for a listing with nothing to report, and no message is
    // shown.
    EXPECT_EQ(finished.at(0).at(0).toString(), QString());
    for (int row = 0; row < list().iconCount(); ++row) {
        EXPECT_EQ(list().icon(row).size(), QSize(32, 32)) << row;
        EXPECT_TRUE(list().item(row)->flags().testFlag(Qt::ItemIsDragEnabled)) << row;
    }
    EXPECT_TRUE(m_dialogs.informations.isEmpty());
}

// A preferred library of 4,096 icons that each list one damaged 900 KB
// picture 64 times: the designer starts, lists it with every row empty and
// says so; a library of many different damaged pictures is stopped by the
// listing's budget and says that.
TEST_F(Icons, AHostileLibraryShowsWhatItCanAndAMessage)
{
    const QString hostile = path(QStringLiteral("hostile.icl"));
    testsupport::writeFile(hostile, hostileicons::library());
    IniFile(path(QStringLiteral("QL.ini")))
        .writeString(QStringLiteral("Icons"), QStringLiteral("File"), hostile);
    start();
    ASSERT_EQ(list().fileName(), hostile);
    // All 4096 rows are counted from the start, though no picture can be decoded.
    ASSERT_EQ(list().iconCount(), 4096);
    // The listing may already be over when start() returns; waiting only while it runs avoids
    // waiting for a signal already sent.
    if (list().isListing()) {
        ASSERT_TRUE(QSignalSpy(&list(), &IconListBox::listingFinished).wait(10000));
    }
    EXPECT_EQ(list().count(), 4096);
    for (int row : {0, 1, 2047, 4095}) {
        EXPECT_TRUE(list().icon(row).isNull()) << row;
        EXPECT_FALSE(list().item(row)->flags().testFlag(Qt::ItemIsDragEnabled)) << row;
    }
    // One message counts the damaged icons against the total.
    EXPECT_EQ(
        m_dialogs.informations,
        QStringList{QStringLiteral("4096 of the 4096 icons of %1 are damaged and cannot be shown.")
                        .arg(hostile)});

    // Cleared so that only the second library's message is compared.
    m_dialogs.informations.clear();
    const QString distinct = path(QStringLiteral("distinct.icl"));
    // The spy is set up before the second library is loaded.
    testsupport::writeFile(distinct, hostileicons::library({4096, 64, 256}));
    QSignalSpy finished(&list(), &IconListBox::listingFinished);
    list().setFileName(distinct);
    if (list().isListing()) {
        ASSERT_TRUE(finished.wait(10000));
    }
    // Stopped by its budget: the message says how many icons are shown, here 0, and the list still
    // has a row for each of the 4096.
    EXPECT_EQ(m_dialogs.informations,
              QStringList{QStringLiteral("Reading the icons of %1 took too long and was stopped: "
                                         "0 of its 4096 icons are shown.")
                              .arg(distinct)});
    EXPECT_EQ(list().count(), 4096);
}

TEST_F(Icons, FirstStartShowsMiscellaneous1AndTheChosenLibraryIsKept)
{
    start();
    // With no preference yet, the first start lists MISC1.ICL and checks Miscellaneous #1.
    EXPECT_EQ(list().fileName(), IconLibraryFolder() + QStringLiteral("/MISC1.ICL"));
    EXPECT_GT(list().iconCount(), 0);
    EXPECT_EQ(checkMarks(), (QList<bool>{false, false, false, true, false, false}));

    // The icon set button drops the menu down below itself.
    QToolButton *button = window().findChild<QToolButton *>(QStringLiteral("IconBarButton"));
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_TRUE(menu().isVisible());
    // The menu's top sits at the button's bottom edge in screen coordinates, within a pixel.
    EXPECT_NEAR(menu().pos().y(), button->mapToGlobal(QPoint(0, button->height())).y(), 1);
    // Hidden again before the items are triggered below.
    menu().hide();

    // Choosing a library writes it at once to the settings file and to the window's preferences,
    // before any restart.
    item(QStringLiteral("Holidays"))->trigger();
    const QString holidays = IconLibraryFolder() + QStringLiteral("/holiday.icl");
    EXPECT_EQ(savedIconFile(), holidays);
    EXPECT_EQ(window().preferences().IconFile, holidays);
    EXPECT_EQ(checkMarks(), (QList<bool>{false, false, true, false, false, false}));

    // restart builds a new window from the saved settings, which lists and checks the same
    // library.
    restart();
    EXPECT_EQ(list().fileName(), holidays);
    EXPECT_GT(list().iconCount(), 0);
    EXPECT_EQ(checkMarks(), (QList<bool>{false, false, true, false, false, false}));
}

TEST_F(Icons, PreferenceNamingAMissingFileOrAFileWithoutIcons)
{
    // A deleted library: the list stays empty and disabled.
    IniFile(path(QStringLiteral("QL.ini")))
        .writeString(QStringLiteral("Icons"), QStringLiteral("File"),
                     path(QStringLiteral("gone.icl")));
    start();
    // A preferred file that no longer exists is kept as it is: the list is empty and disabled, and
    // no message is shown.
    EXPECT_EQ(list().iconCount(), -1);
    EXPECT_FALSE(list().isEnabled());
    EXPECT_TRUE(m_dialogs.informations.isEmpty());
    // The window is closed and dropped, so the next start reads the changed settings.
    m_window->close();
    m_window.reset();

    // A file without icons: the list falls back to Miscellaneous #1.
    testsupport::writeFile(path(QStringLiteral("empty.icl")), "not an icon library");
    IniFile(path(QStringLiteral("QL.ini")))
        .writeString(QStringLiteral("Icons"), QStringLiteral("File"),
                     path(QStringLiteral("empty.icl")));
    start();
    // A file that exists but holds no icons is not kept: the list falls back to Miscellaneous #1.
    EXPECT_EQ(list().fileName(), IconLibraryFolder() + QStringLiteral("/Misc1.icl"));
    EXPECT_GT(list().iconCount(), 0);
    EXPECT_TRUE(list().isEnabled());
}

TEST_F(Icons, OtherTakesAnyFileWithIconsAndIsCheckedForIt)
{
    start();
    // A library outside the program folder, under a name of its own.
    const QString mine = path(QStringLiteral("mine.icl"));
    // A shipped library copied under a name no library has, so only Other can be checked for it.
    ASSERT_TRUE(QFile::copy(IconLibraryFolder() + QStringLiteral("/events.icl"), mine));
    // The queued answer is the file the open dialog returns; each dialog shown is recorded in
    // fileDialogs.
    m_dialogs.openAnswers << mine;
    item(QStringLiteral("Other"))->trigger();
    ASSERT_EQ(m_dialogs.fileDialogs.size(), 1);
    // The recorded dialog text ends with the filters, the first of which takes all five kinds at
    // once.
    EXPECT_TRUE(m_dialogs.fileDialogs[0].endsWith(
        QStringLiteral("All Files (*.ICL *.DLL *.EXE *.ICO *.NIL);;ICL Files (*.ICL);;DLL Files "
                       "(*.DLL);;EXE Files (*.EXE);;ICO Files (*.ICO);;NIL Files (*.NIL)")))
        << m_dialogs.fileDialogs[0].toStdString();
    EXPECT_TRUE(m_dialogs.informations.isEmpty());
    EXPECT_EQ(list().fileName(), mine);
    EXPECT_GT(list().iconCount(), 0);
    EXPECT_EQ(savedIconFile(), mine);
    EXPECT_EQ(checkMarks(), (QList<bool>{false, false, false, false, false, true}));

    // Cancelling keeps the list and its mark.
    item(QStringLiteral("Other"))->trigger();
    // With no answers left the dialog is cancelled, and list and mark stay.
    EXPECT_EQ(list().fileName(), mine);
    EXPECT_EQ(checkMarks(), (QList<bool>{false, false, false, false, false, true}));

    // One of the five takes the mark from "Other".
    item(QStringLiteral("Miscellaneous #2"))->trigger();
    EXPECT_EQ(checkMarks(), (QList<bool>{false, false, false, false, true, false}));
}

TEST_F(Icons, OtherAsksAgainWhileTheFileHoldsNoIconsThenFallsBack)
{
    start();
    const QString text = path(QStringLiteral("readme.txt"));
    const QString other = path(QStringLiteral("picture.png"));
    testsupport::writeFile(text, "plain text\n");
    // Only the PNG signature, no chunks: a file that is no icon library.
    testsupport::writeFile(other, "\x89PNG\r\n\x1a\n");
    struct Case
    {
        // Each case gives the files the dialog returns in turn, the messages expected and the
        // library listed in the end.
        const char *name;
        QStringList answers;
        QStringList informations;
        QString listed;
    } cases[] = {
        {"cancelled after two files without icons",
         {text, other},
         {QStringLiteral("No icons found in ") + text,
          QStringLiteral("No icons found in ") + other},
         IconLibraryFolder() + QStringLiteral("/Misc1.icl")},
        {"a library at the second try",
         {text, IconLibraryFolder() + QStringLiteral("/activity.icl")},
         {QStringLiteral("No icons found in ") + text},
         IconLibraryFolder() + QStringLiteral("/activity.icl")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        m_dialogs.informations.clear();
        m_dialogs.fileDialogs.clear();
        // Replaces the queue; once it runs out, the dialog is cancelled, which after files without
        // icons falls back to Misc1.icl and saves that.
        m_dialogs.openAnswers = c.answers;
        item(QStringLiteral("Other"))->trigger();
        EXPECT_EQ(m_dialogs.informations, c.informations);
        // Every "No icons" message is followed by the dialog again.
        EXPECT_EQ(m_dialogs.fileDialogs.size(), c.informations.size() + 1);
        EXPECT_EQ(list().fileName(), c.listed);
        EXPECT_GT(list().iconCount(), 0);
        EXPECT_EQ(savedIconFile(), c.listed);
    }
    // The last case listed activity.icl, so Activities has the mark.
    EXPECT_EQ(checkMarks(), (QList<bool>{true, false, false, false, false, false}));
}

TEST_F(Icons, OtherWithAMissingFileIsNoFileWithoutIcons)
{
    start();
    const QString gone = path(QStringLiteral("gone.ico"));
    m_dialogs.openAnswers << gone;
    item(QStringLiteral("Other"))->trigger();
    // A missing file is taken without a message and without asking again; unlike a file without
    // icons, it stays the listed file, empty and disabled.
    EXPECT_TRUE(m_dialogs.informations.isEmpty());
    EXPECT_EQ(m_dialogs.fileDialogs.size(), 1);
    EXPECT_EQ(list().fileName(), gone);
    EXPECT_EQ(list().iconCount(), -1);
    EXPECT_FALSE(list().isEnabled());
}

TEST_F(Icons, IconPanelIsHiddenOnMiniCalendarPages)
{
    TCalendarMain &w = start();
    // The edit is applied to the properties dialog's example page; here newCalendar's page gets a
    // twelve-month mini layout.
    m_dialogs.propertiesEdit = [](TCalendarPanel &example) {
        example.SetCalendarLayout(loMC12Month);
    };
    newCalendar();
    QToolButton *button = w.findChild<QToolButton *>(QStringLiteral("IconBarButton"));
    // Checked relative to the window, so the window need not be on screen.
    EXPECT_FALSE(button->isVisibleTo(&w));
    EXPECT_FALSE(list().isVisibleTo(&w));
    m_dialogs.propertiesEdit = [](TCalendarPanel &example) { example.SetCalendarLayout(loDay10); };
    // A day layout, with the properties dialog confirmed, shows the panel again.
    m_dialogs.propertiesAnswers << true;
    w.mnuPropertiesClick();
    EXPECT_TRUE(button->isVisibleTo(&w));
    EXPECT_TRUE(list().isVisibleTo(&w));
}

TEST_F(Icons, DropOnACellPutsAPictureOfThirtyTwoPixelsIntoItAndSurvivesSaving)
{
    TCalendarMain &w = start();
    savedCalendar();
    const int row = 2;
    // The cell should keep the list's icon flattened on white.
    const QImage expected = IconDropPicture(list().icon(row));
    ASSERT_FALSE(expected.isNull());

    // Dropped at the centre of cell 9, straight onto the page widget.
    const DragOutcome out = dragIcon(w.pageWidget(), cellCentre(9), row);
    EXPECT_TRUE(out.entered);
    EXPECT_TRUE(out.moved);
    EXPECT_TRUE(out.dropped);
    // The drop opens cell 9 in the editor with the picture; cell storage gets it only at the
    // commit below.
    EXPECT_TRUE(w.Modified());
    EXPECT_EQ(w.CurrentCell(), 9);
    EXPECT_TRUE(w.editor()->isVisible());
    EXPECT_TRUE(w.EditorInUse());

    // Committed, the picture is in cell 9's storage: 32 x 32 pixels at 96
    // pixels per inch, 480 x 480 twips in the file.
    w.DoSaveRichtext();
    // Read from the cell storage, not the editor, after the commit.
    const QTextDocument &cell = w.CalendarPanel().CellStorage(9).document();
    QList<QTextImageFormat> found = pictures(cell);
    ASSERT_EQ(found.size(), 1);
    EXPECT_DOUBLE_EQ(found[0].width(), 32);
    EXPECT_DOUBLE_EQ(found[0].height(), 32);
    // Compared as RGB32, since the stored format may differ.
    EXPECT_EQ(pictureImage(cell, found[0]).convertToFormat(QImage::Format_RGB32), expected);
    // 32 pixels of 15 twips give 480 twips as both width and height goal.
    EXPECT_TRUE(w.CalendarPanel().CellStorage(9).toRtf().contains("\\picwgoal480\\pichgoal480"));
    // Cells 1 to 42 are scanned; only cell 9 holds a picture.
    for (int i = 1; i <= 42; ++i) {
        if (i != 9) {
            EXPECT_TRUE(pictures(w.CalendarPanel().CellStorage(i).document()).isEmpty())
                << "cell " << i;
        }
    }

    // The page draws it in the cell.
    w.pageWidget()->ensureComposed();
    // Cells[8] is cell 9; its free rectangle is where its contents are drawn.
    const TRect free = w.CalendarPanel().MainAttributes().Cells[8].FreeRect;
    const QImage page = w.CalendarPanel().PaintImage().copy(free.toQRect());
    EXPECT_FALSE(inkBox(page).isEmpty());

    // Saved under the name given earlier, so the window is unmodified and restart reopens
    // icons.QLF.
    w.mnuSaveClick();
    EXPECT_FALSE(w.Modified());
    restart();
    ASSERT_EQ(window().FileName(), path(QStringLiteral("icons.QLF")));
    const QTextDocument &reopened = window().CalendarPanel().CellStorage(9).document();
    found = pictures(reopened);
    ASSERT_EQ(found.size(), 1);
    EXPECT_DOUBLE_EQ(found[0].width(), 32);
    EXPECT_DOUBLE_EQ(found[0].height(), 32);
    // The picture comes back from the file at the same size and with the same pixels.
    EXPECT_EQ(pictureImage(reopened, found[0]).convertToFormat(QImage::Format_RGB32), expected);
}

TEST_F(Icons, DropOnAnotherCellCommitsTheEditedOneFirst)
{
    TCalendarMain &w = start();
    savedCalendar();
    clickCell(3);
    typeText(QStringLiteral("three"));
    const DragOutcome out = dragIcon(w.pageWidget(), cellCentre(9), 0);
    EXPECT_TRUE(out.dropped);
    // The drop commits cell 3 first, so its text is stored there and it gets no picture.
    EXPECT_EQ(cellText(3), QStringLiteral("three"));
    EXPECT_TRUE(pictures(w.CalendarPanel().CellStorage(3).document()).isEmpty());
    EXPECT_EQ(w.CurrentCell(), 9);
    // The editor holds cell 9 with the icon; the storage gets it at the commit.
    EXPECT_EQ(pictures(*w.editor()->textEdit()->document()).size(), 1);
    // Only the commit moves the editor's picture into cell 9's storage.
    w.DoSaveRichtext();
    EXPECT_EQ(pictures(w.CalendarPanel().CellStorage(9).document()).size(), 1);
}

TEST_F(Icons, DropIntoTheOpenEditorGoesToItsInsertionPoint)
{
    TCalendarMain &w = start();
    savedCalendar();
    clickCell(5);
    typeText(QStringLiteral("abcd"));
    QTextCursor c = w.editor()->textEdit()->textCursor();
    // Position 2 is between "b" and "c".
    c.setPosition(2);
    w.editor()->textEdit()->setTextCursor(c);
    // Reset, so the check below shows that the drop set it.
    w.SetModified(false);

    // The pointer is over the editor's bottom right corner; the icon goes
    // where the text cursor is.
    QWidget *viewport = w.editor()->viewport();
    const DragOutcome out =
        dragIcon(viewport, QPoint(viewport->width() - 2, viewport->height() - 2), 1);
    EXPECT_TRUE(out.entered);
    EXPECT_TRUE(out.dropped);
    EXPECT_TRUE(w.Modified());
    EXPECT_EQ(w.CurrentCell(), 5);
    const QTextDocument &doc = *w.editor()->textEdit()->document();
    // The picture lands at 2, where the text cursor was, not under the pointer.
    EXPECT_EQ(doc.characterAt(2), QChar::ObjectReplacementCharacter);
    EXPECT_EQ(doc.toPlainText().remove(QChar::ObjectReplacementCharacter), QStringLiteral("abcd"));
    w.DoSaveRichtext();
    EXPECT_EQ(pictures(w.CalendarPanel().CellStorage(5).document()).size(), 1);
}

TEST_F(Icons, DragEnteringOverTheTitleIsTakenOnACellAndOnlyThere)
{
    TCalendarMain &w = start();
    savedCalendar();
    w.pageWidget()->ensureComposed();
    const TCalendarPanel &page = w.CalendarPanel();
    const TRect first = page.MainAttributes().Cells[0].Rect;
    // The middle of the page, a third of the way from its top to the first cell's top: in the
    // title and in no cell.
    const QPoint title(w.pageWidget()->width() / 2, first.Top / 3);
    ASSERT_FALSE(page.PointInCell(title.x(), title.y()));
    const int row = 3;
    // One drag data serves every drag below and outlives each WindowDrag.
    const std::unique_ptr<QMimeData> data(list().dragData(row));

    // Whether a point of the page takes an icon: a cell with room for text.
    const auto takes = [&page](const QPoint &p) {
        // CellAtPoint gives 0 outside every cell; cell n's attributes are Cells[n - 1].
        const int cell = page.CellAtPoint(p.x(), p.y());
        return cell != 0 &&
               !page.MainAttributes().Cells[static_cast<size_t>(cell - 1)].FreeRect.isAllZero();
    };
    // Off the icon list, over the title, then in steps to the end point.
    const auto dragTo = [&](WindowDrag &drag, const QPoint &end) {
        // The drag enters the window over the icon list, where it is not taken, so the page first
        // sees a refusal carried over.
        EXPECT_FALSE(drag.moveTo(list().mapTo(&w, list().rect().center())));
        // Thirteen points from the title to the end, both included; the integer division puts step
        // 4 a third of the way.
        const int steps = 12;
        for (int i = 0; i <= steps; ++i) {
            const QPoint p = title + (end - title) * i / steps;
            const QPoint inWindow = w.pageWidget()->mapTo(&w, p);
            // Each step must land on the page widget itself and not on a child, so the page's own
            // answer is what is tested.
            ASSERT_EQ(w.childAt(inWindow), w.pageWidget()) << "step " << i;
            // The pointer shows at every step whether a drop would be taken.
            EXPECT_EQ(drag.moveTo(inWindow), takes(p))
                << "step " << i << " at " << p.x() << "," << p.y();
        }
    };

    struct Case
    {
        const char *name;
        QPoint end;
    } refused[] = {
        {"back to the title", title},
        {"the day headers", QPoint((first.Left + first.Right) / 2, first.Top - 2)},
    };
    // Each WindowDrag ends within its round after a refused drop, and having dropped it sends no
    // leave.
    for (const Case &c : refused) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(takes(c.end));
        WindowDrag drag(w, *data);
        dragTo(drag, c.end);
        EXPECT_FALSE(drag.drop());
    }
    EXPECT_FALSE(w.Modified());
    EXPECT_FALSE(w.editor()->isVisible());

    const QPoint cell9 = cellCentre(9);
    ASSERT_TRUE(takes(cell9));
    WindowDrag drag(w, *data);
    dragTo(drag, cell9);
    EXPECT_TRUE(drag.drop());
    EXPECT_TRUE(w.Modified());
    EXPECT_EQ(w.CurrentCell(), 9);
    EXPECT_TRUE(w.editor()->isVisible());
    w.DoSaveRichtext();
    const QList<QTextImageFormat> found = pictures(w.CalendarPanel().CellStorage(9).document());
    ASSERT_EQ(found.size(), 1);
    // The stored picture is the dragged row's icon flattened on white.
    EXPECT_EQ(pictureImage(w.CalendarPanel().CellStorage(9).document(), found[0])
                  .convertToFormat(QImage::Format_RGB32),
              IconDropPicture(list().icon(row)));
}

TEST_F(Icons, DragsAreRefusedOutsideCellsAndForAnythingButAnIconOfTheList)
{
    TCalendarMain &w = start();
    savedCalendar();
    w.pageWidget()->ensureComposed();
    const TCalendarPanel &page = w.CalendarPanel();
    const TRect first = page.MainAttributes().Cells[0].Rect;
    const QSize size = w.pageWidget()->size();
    struct Case
    {
        const char *name;
        QPoint pos;
    } outside[] = {
        {"page margin", QPoint(1, 1)},
        {"title", QPoint(size.width() / 2, first.Top / 3)},
        {"day headers", QPoint((first.Left + first.Right) / 2, first.Top - 2)},
        {"right margin", QPoint(size.width() - 2, size.height() / 2)},
    };
    for (const Case &c : outside) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(page.PointInCell(c.pos.x(), c.pos.y()));
        const DragOutcome out = dragIcon(w.pageWidget(), c.pos, 0);
        // Let in, so that it can still reach a cell, but refused here.
        EXPECT_TRUE(out.entered);
        EXPECT_FALSE(out.moved);
        EXPECT_FALSE(out.dropped);
    }
    // Refused drops leave no cell current and no editor open.
    EXPECT_FALSE(w.Modified());
    EXPECT_FALSE(w.editor()->isVisible());
    EXPECT_EQ(w.CurrentCell(), 0);

    // Text dragged from elsewhere, and an icon of a library no longer shown.
    QMimeData text;
    text.setText(QStringLiteral("hello"));
    // Plain text is refused even over a cell.
    EXPECT_FALSE(drag(w.pageWidget(), cellCentre(10), text).dropped);
    // Data made for row 0 of the current library, kept while the list switches to Events: the drop
    // no longer matches what the list shows and is refused.
    const std::unique_ptr<QMimeData> stale(list().dragData(0));
    item(QStringLiteral("Events"))->trigger();
    EXPECT_FALSE(drag(w.pageWidget(), cellCentre(10), *stale).dropped);
    EXPECT_FALSE(w.Modified());
    EXPECT_FALSE(w.editor()->isVisible());
    // All 42 cells are still empty.
    for (int i = 1; i <= 42; ++i)
        EXPECT_TRUE(w.CalendarPanel().CellStorage(i).isEmpty()) << "cell " << i;
}

TEST_F(Icons, DroppedIconIsDrawnAtHalfItsSizeAtFiftyPercent)
{
    TCalendarMain &w = start();
    savedCalendar();
    // Zooms out one step at a time until the page is at 50 percent.
    while (w.CalendarPanel().Magnification() > 50)
        w.ZoomMinusButtonClick();
    ASSERT_EQ(w.CalendarPanel().Magnification(), 50);
    const int row = 0;
    // The icon's ink at full size; more than 8 pixels wide, so its half can be told apart.
    const QRect full = inkBox(IconDropPicture(list().icon(row)));
    ASSERT_GT(full.width(), 8);
    // Cell 16, whose attributes are Cells[15].
    ASSERT_TRUE(dragIcon(w.pageWidget(), cellCentre(16), row).dropped);
    w.DoSaveRichtext();
    w.pageWidget()->ensureComposed();
    const TRect free = w.CalendarPanel().MainAttributes().Cells[15].FreeRect;
    const QRect drawn = inkBox(w.CalendarPanel().PaintImage().copy(free.toQRect()));
    // Ink 20 pixels wide should draw about 10; 1.5 pixels allow for rounding at both edges.
    EXPECT_NEAR(drawn.width(), full.width() / 2.0, 1.5);
    EXPECT_NEAR(drawn.height(), full.height() / 2.0, 1.5);
}

} // namespace

TEST_F(Icons, PictureFilesDroppedOnCellsAreKeptPixelForPixel)
{
    TCalendarMain &w = start();
    savedCalendar();
    // 40 x 30 with its bottom two rows transparent.
    const QImage source = twoColourPicture(QSize(40, 30));
    const QString png = path(QStringLiteral("two colours.PNG"));
    const QString jpeg = path(QStringLiteral("two colours.jpeg"));
    const QString large = path(QStringLiteral("large.png"));
    const QString svg = path(QStringLiteral("drawing.svg"));
    ASSERT_TRUE(source.save(png, "PNG"));
    // JPEG keeps no alpha and not the exact pixels, so the cell is compared with what the file
    // decodes to, not with the source.
    ASSERT_TRUE(source.save(jpeg, "JPEG", 90));
    // 1200 x 900 is larger than a cell, so it has to shrink.
    ASSERT_TRUE(twoColourPicture(QSize(1200, 900)).save(large, "PNG"));
    // 48 x 24: a red square on the left, a blue one on the right.
    writeFile(svg, "<svg xmlns='http://www.w3.org/2000/svg' width='48' height='24'>"
                   "<rect width='24' height='24' fill='#ff0000'/>"
                   "<rect x='24' width='24' height='24' fill='#0000ff'/></svg>");

    struct Case
    {
        const char *what;
        QString file;
        int cell;
    };
    // Each file goes to a cell of its own, 9 to 12.
    const Case cases[] = {{"PNG", png, 9},
                          {"JPEG", jpeg, 10},
                          {"SVG", svg, 11},
                          {"PNG larger than the cell", large, 12}};
    // The pictures as stored, by cell, to compare after reopening.
    QMap<int, QImage> kept;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const std::unique_ptr<QMimeData> data = fileDrag(c.file);
        const DragOutcome out = drag(w.pageWidget(), cellCentre(c.cell), *data);
        EXPECT_TRUE(out.entered);
        EXPECT_TRUE(out.moved);
        EXPECT_TRUE(out.dropped);
        EXPECT_TRUE(m_dialogs.informations.isEmpty())
            << m_dialogs.informations.join(u'|').toStdString();
        EXPECT_EQ(w.CurrentCell(), c.cell);
        EXPECT_TRUE(w.Modified());
        // The editor is drawn magnified; its size divided by the magnification is the cell's size
        // in page units, read before the commit.
        const double zoom = w.editor()->magnification() / 100.0;
        const QSizeF cell(w.editor()->width() / zoom, w.editor()->height() / zoom);
        w.DoSaveRichtext();
        const QTextDocument &doc = w.CalendarPanel().CellStorage(c.cell).document();
        const QList<QTextImageFormat> found = pictures(doc);
        ASSERT_EQ(found.size(), 1);
        const QImage image = pictureImage(doc, found[0]).convertToFormat(QImage::Format_RGB32);
        const QSizeF shown(found[0].width(), found[0].height());
        if (c.file == png || c.file == jpeg) {
            // A bitmap shows at one screen pixel a pixel, as an icon does,
            // with the file's own pixels: a transparent edge turns white.
            EXPECT_EQ(shown, QSizeF(40, 30));
            const QImage decoded = QImage(c.file);
            // The cell keeps the decoded file flattened on white.
            EXPECT_EQ(image, IconDropPicture(decoded));
            if (c.file == png) {
                // Row 29 is one of the PNG's two transparent rows, kept as white.
                EXPECT_EQ(image.pixel(0, 29), qRgb(255, 255, 255));
            }
        } else if (c.file == svg) {
            // A drawing shows at its own size, rendered at 300 pixels an inch.
            EXPECT_EQ(shown, QSizeF(48, 24));
            // 48 x 24 units at 300 pixels per 96 units is 150 x 75; (10, 40) is in the red square
            // and (140, 40) in the blue.
            EXPECT_EQ(image.size(), QSize(150, 75));
            EXPECT_EQ(image.pixel(10, 40), qRgb(255, 0, 0));
            EXPECT_EQ(image.pixel(140, 40), qRgb(0, 0, 255));
        } else {
            // Shrunk to the cell's free area, keeping its shape, with no more
            // than 300 pixels an inch of what shows.
            EXPECT_LE(shown.width(), cell.width() + 0.01);
            EXPECT_LE(shown.height(), cell.height() + 0.01);
            // One side fills the cell exactly, and the shape stays 4:3 within 0.02.
            EXPECT_TRUE(qAbs(shown.width() - cell.width()) < 0.01 ||
                        qAbs(shown.height() - cell.height()) < 0.01);
            EXPECT_NEAR(shown.width() / shown.height(), 4.0 / 3.0, 0.02);
            // At most 300 pixels per 96 units shown, rounded up: 270 units shown allow 844 pixels.
            EXPECT_LE(image.width(), std::ceil(shown.width() * 300 / 96));
            // A quarter of the way across is inside the red half.
            EXPECT_EQ(image.pixel(image.width() / 4, image.height() / 2), qRgb(255, 0, 0));
        }
        kept.insert(c.cell, image);
    }

    w.mnuSaveClick();
    EXPECT_FALSE(w.Modified());
    restart();
    // After saving and reopening, each cell's picture is pixel for pixel what was kept.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QTextDocument &reopened = window().CalendarPanel().CellStorage(c.cell).document();
        const QList<QTextImageFormat> found = pictures(reopened);
        ASSERT_EQ(found.size(), 1);
        EXPECT_EQ(pictureImage(reopened, found[0]).convertToFormat(QImage::Format_RGB32),
                  kept.value(c.cell));
    }
}

TEST_F(Icons, APictureFileDroppedIntoTheEditorIsOneEditUndoTakesBack)
{
    TCalendarMain &w = start();
    savedCalendar();
    const QString png = path(QStringLiteral("small.png"));
    ASSERT_TRUE(twoColourPicture(QSize(20, 20)).save(png, "PNG"));
    clickCell(5);
    typeText(QStringLiteral("abcd"));
    QTextCursor c = w.editor()->textEdit()->textCursor();
    // Position 2 is between "b" and "c".
    c.setPosition(2);
    w.editor()->textEdit()->setTextCursor(c);

    QWidget *viewport = w.editor()->viewport();
    const std::unique_ptr<QMimeData> data = fileDrag(png);
    // Dropped at the viewport's top left, but inserted at the cursor.
    EXPECT_TRUE(drag(viewport, QPoint(2, 2), *data).dropped);
    QTextDocument &doc = *w.editor()->textEdit()->document();
    EXPECT_EQ(doc.characterAt(2), QChar::ObjectReplacementCharacter);
    // One undo removes the picture and leaves the typed text, so the drop was a single edit.
    w.editor()->textEdit()->undo();
    EXPECT_TRUE(pictures(doc).isEmpty());
    EXPECT_EQ(doc.toPlainText(), QStringLiteral("abcd"));
}

TEST_F(Icons, FilesThatAreNoReadablePictureChangeNothing)
{
    TCalendarMain &w = start();
    savedCalendar();
    const QString garbagePng = path(QStringLiteral("garbage.png"));
    const QString garbageSvg = path(QStringLiteral("garbage.svg"));
    const QString huge = path(QStringLiteral("huge.png"));
    // Never written, so the file cannot be read.
    const QString missing = path(QStringLiteral("missing.jpg"));
    writeFile(garbagePng, "this is no picture at all");
    writeFile(garbageSvg, "<svg this is not closed");
    // 20000 x 20000 would take 1.6 GB decoded: refused from its header.
    writeFile(huge, pngHeaderOnly(20000, 20000));
    struct Case
    {
        QString file;
        QString reason; // the message's second line
    };
    // 20000 x 20000 is 400 million pixels, at four bytes each 1.6 billion bytes; the size alone,
    // read from the header, is enough to refuse it.
    const Case cases[] = {
        {garbagePng, QStringLiteral("It is not a PNG or JPEG picture.")},
        {garbageSvg, QStringLiteral("It is not an SVG drawing.")},
        {huge, QStringLiteral("The picture is too large (20000 x 20000 pixels).")},
        {missing, QStringLiteral("The file cannot be read.")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        m_dialogs.informations.clear();
        const std::unique_ptr<QMimeData> data = fileDrag(c.file);
        // The drag's outcome is not checked; the message and the unchanged state are.
        drag(w.pageWidget(), cellCentre(9), *data);
        ASSERT_EQ(m_dialogs.informations.size(), 1);
        // The first line names the file, then a carriage return and the reason.
        EXPECT_EQ(m_dialogs.informations[0], QStringLiteral("Unable to read the picture ") +
                                                 c.file + QStringLiteral(".\r") + c.reason);
        // Nothing reaches the editor and the window stays unmodified.
        EXPECT_TRUE(pictures(*w.editor()->textEdit()->document()).isEmpty());
        EXPECT_FALSE(w.Modified());
    }
}

TEST_F(Icons, InsertPictureInTheEditorsMenuAsksForAFile)
{
    TCalendarMain &w = start();
    savedCalendar();
    const QString png = path(QStringLiteral("menu.png"));
    ASSERT_TRUE(twoColourPicture(QSize(16, 16)).save(png, "PNG"));
    clickCell(7);
    // Makes a new context menu each time, owned here, and triggers the action found by its object
    // name.
    const auto insertAction = [&w] {
        const std::unique_ptr<QMenu> menu(w.editor()->createContextMenu(QPoint(1, 1)));
        QAction *action = menu->findChild<QAction *>(QStringLiteral("insertPicture"));
        EXPECT_NE(action, nullptr);
        if (action)
            action->trigger();
    };

    insertAction(); // cancelled
    // The first call finds no queued answer and is cancelled; the recorded dialog starts with its
    // title followed by " | ".
    EXPECT_TRUE(m_dialogs.fileDialogs.constLast().startsWith(QStringLiteral("Insert Picture | ")));
    EXPECT_TRUE(m_dialogs.fileDialogs.constLast().contains(
        QStringLiteral("Pictures (*.png *.jpg *.jpeg *.svg)")));
    EXPECT_TRUE(pictures(*w.editor()->textEdit()->document()).isEmpty());
    EXPECT_FALSE(w.Modified());

    m_dialogs.openAnswers << png;
    insertAction();
    EXPECT_EQ(pictures(*w.editor()->textEdit()->document()).size(), 1);
    EXPECT_TRUE(w.Modified());
    w.DoSaveRichtext();
    EXPECT_EQ(pictures(w.CalendarPanel().CellStorage(7).document()).size(), 1);
}

TEST_F(Icons, ACalendarFileDroppedOnTheWindowOpensAfterSaveChanges)
{
    const QString calendar = path(QStringLiteral("Dropped.QLF"));
    WriteFullCalendarFile(calendar);
    TCalendarMain &w = start();
    newCalendar(); // untitled and modified
    // Both points are in window coordinates: one over cell 9, one over the icon list.
    const QPoint onACell = w.pageWidget()->mapTo(&w, cellCentre(9));
    const QPoint onTheButtons = w.iconListBox()->mapTo(&w, QPoint(2, 2));

    // Files of other kinds are not taken by the window.
    const std::unique_ptr<QMimeData> text = fileDrag(path(QStringLiteral("notes.txt")));
    WindowDrag refused(w, *text);
    // The window refuses a file by its kind; notes.txt is never written.
    EXPECT_FALSE(refused.moveTo(onTheButtons));

    for (const QPoint &at : {onACell, onTheButtons}) {
        SCOPED_TRACE(testing::Message() << at.x() << "," << at.y());
        // Modified again each round, so the Save changes question is asked; the answer No discards
        // the changes.
        w.SetModified(true);
        m_dialogs.choiceAnswers << Answer::No;
        const std::unique_ptr<QMimeData> data = fileDrag(calendar);
        {
            // The inner scope ends the drag before the wait, and the file opens only once the drop
            // is over.
            WindowDrag drag(w, *data);
            EXPECT_TRUE(drag.moveTo(at));
            EXPECT_TRUE(drag.drop());
        }
        // The file opens once the drop is over.
        QTRY_COMPARE(w.FileName(), calendar);
        EXPECT_EQ(m_dialogs.questions.constLast(), QStringLiteral("Save: Save changes?"));
        EXPECT_FALSE(w.Modified());
        // Cell 9 of the opened file begins with "Cell 9:".
        EXPECT_TRUE(cellText(9).startsWith(QStringLiteral("Cell 9:")));
        // Reopening and then making a new calendar leaves the next round untitled, so its own open
        // shows in the file name.
        w.OpenCalendarFile(calendar); // nothing is saved; start over
        newCalendar();
    }
}
