/*
 * Builds the designer window's widgets and menus and keeps pointers to them in MainWindowControls'
 * members. setup first adds the format toolbar, disabled at start. It then fills the central row:
 * a grey scroll area holding a canvas that carries the calendar page widget and the cell editor,
 * and to its right a fixed-width icon panel. The menus come last. The icon panel places its
 * buttons at fixed pixel positions above the icon-set drop button and the icon list, and an
 * IconSetsMenu is tied to that list. The toolbar is pointed at the editor's text only after the
 * editor exists.
 */
#include "mainwindowcontrols.h"

#include "buttonpictures.h"
#include "calendarpanelwidget.h"
#include "celleditor.h"
#include "formattoolbar.h"
#include "iconlistbox.h"
#include "iconsetsmenu.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace ql {

namespace {

const QColor kScrollBoxColor(142, 142, 142);

// Turns each carriage return into a line feed, so a text written with \r breaks shows as separate
// lines: "a\rb" becomes "a\nb".
QString breakLines(QString text)
{
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

// A picture button at a fixed geometry inside a parent without a layout. NoFocus means that
// pressing it leaves the keyboard focus where it was.
QToolButton *smallButton(QWidget *parent, const QString &name, ButtonPicture picture,
                         const QString &tip, const QRect &geometry)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(name);
    b->setIcon(PictureIcon(picture));
    b->setToolTip(tip);
    b->setAutoRaise(false);
    b->setGeometry(geometry);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

// A text button in bold 8-point Arial whose caption takes color through the ButtonText palette
// entry. It starts hidden.
QPushButton *captionButton(QWidget *parent, const QString &name, const QString &caption,
                           const QColor &color, const QString &tip, const QRect &geometry)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    QFont f(QStringLiteral("Arial"));
    f.setPointSize(8);
    f.setBold(true);
    b->setFont(f);
    QPalette pal = b->palette();
    pal.setColor(QPalette::ButtonText, color);
    b->setPalette(pal);
    b->setToolTip(tip);
    b->setGeometry(geometry);
    b->setFocusPolicy(Qt::NoFocus);
    b->hide();
    return b;
}

// Appends an action with the given caption and gives it an object name, so each menu item can be
// told apart by name.
QAction *menuItem(QMenu *menu, const QString &name, const QString &caption)
{
    QAction *a = menu->addAction(caption);
    a->setObjectName(name);
    return a;
}

} // namespace

void MainWindowControls::setup(QMainWindow &window, TCalendarPanel &page, DesignerDialogs &dialogs)
{
    toolbar = new FormatToolBar(&window);
    window.addToolBar(Qt::TopToolBarArea, toolbar);
    // The format toolbar starts disabled.
    toolbar->setEnabled(false);

    auto *central = new QWidget(&window);
    auto *row = new QHBoxLayout(central);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);

    scrollBox = new QScrollArea(central);
    scrollBox->setObjectName(QStringLiteral("ScrollBox1"));
    scrollBox->setFrameShape(QFrame::NoFrame);
    // The canvas keeps its own size instead of being stretched to the viewport, so scroll bars
    // appear when the page is larger than the view.
    scrollBox->setWidgetResizable(false);
    scrollBox->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The grey is set on the area, its self-filling viewport and the canvas, so every part of the
    // view outside the page shows the same grey.
    QPalette grey = scrollBox->palette();
    grey.setColor(QPalette::Window, kScrollBoxColor);
    scrollBox->setPalette(grey);
    scrollBox->setBackgroundRole(QPalette::Window);
    scrollBox->viewport()->setPalette(grey);
    scrollBox->viewport()->setBackgroundRole(QPalette::Window);
    scrollBox->viewport()->setAutoFillBackground(true);
    // Each arrow click or wheel step moves the page 16 pixels.
    scrollBox->verticalScrollBar()->setSingleStep(16);
    // The page follows the thumb while it is dragged, not only when released.
    scrollBox->verticalScrollBar()->setTracking(true);
    scrollBox->horizontalScrollBar()->setTracking(true);
    row->addWidget(scrollBox, 1);
    // Added with stretch 0, so the icon panel keeps its fixed width and the scroll area takes all
    // the extra width.
    row->addWidget(createIconPanel(window, dialogs));
    window.setCentralWidget(central);

    // Made without a parent; setWidget below hands it to the scroll area, which owns it from then
    // on.
    canvas = new QWidget;
    canvas->setPalette(grey);
    canvas->setAutoFillBackground(true);
    pageWidget = new CalendarPanelWidget(page, canvas);
    // Created after the page widget as a sibling on the same canvas, so Qt stacks the editor above
    // the page.
    editor = new CellEditor(canvas);
    editor->setObjectName(QStringLiteral("WPRichText1"));
    scrollBox->setWidget(canvas);
    toolbar->setEditor(editor->textEdit());

    createMenus(window);
}

QWidget *MainWindowControls::createIconPanel(QWidget &parent, DesignerDialogs &dialogs)
{
    auto *panel = new QFrame(&parent);
    panel->setObjectName(QStringLiteral("IconPanel"));
    // The button geometries below are laid out for this width: two 24-pixel buttons at x 1 and x
    // 28 end at 52, and the separator line spans 0 to 55.
    panel->setFixedWidth(59);
    panel->setFrameShape(QFrame::Panel);
    auto *column = new QVBoxLayout(panel);
    column->setContentsMargins(2, 2, 2, 2);
    column->setSpacing(0);

    auto *buttons = new QWidget(panel);
    // The height holds the Cancel button, which ends at y 95, and the separator line at y 106 to
    // 108.
    buttons->setFixedHeight(108);
    zoomPlusButton = smallButton(buttons, QStringLiteral("ZoomPlusButton"), ButtonPicture::ZoomIn,
                                 QStringLiteral("Zoom In"), QRect(1, 3, 24, 21));
    zoomMinusButton =
        smallButton(buttons, QStringLiteral("ZoomMinusButton"), ButtonPicture::ZoomOut,
                    QStringLiteral("Zoom Out"), QRect(28, 3, 24, 21));
    propertiesButton =
        smallButton(buttons, QStringLiteral("PropertiesButton"), ButtonPicture::Properties,
                    QStringLiteral("Set/change Properties for the calendar"), QRect(1, 26, 24, 21));
    printButton = smallButton(buttons, QStringLiteral("Printbutton"), ButtonPicture::Print,
                              QStringLiteral("Print the calendar"), QRect(28, 26, 24, 21));
    saveButton = captionButton(buttons, QStringLiteral("Savebutton"), QStringLiteral("&Save"),
                               QColor(0, 128, 0), QStringLiteral("Save changes to the calendar"),
                               QRect(1, 52, 51, 20));
    cancelButton = captionButton(buttons, QStringLiteral("CancelButton"), QStringLiteral("&Cancel"),
                                 QColor(255, 0, 0), QStringLiteral("Cancel all changes"),
                                 QRect(1, 75, 51, 20));
    // A sunken line along the bottom of the button area divides the buttons from the icon-set bar.
    auto *line = new QFrame(buttons);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setGeometry(0, 106, 55, 2);
    // At the top also when the icon list is hidden (the mini-calendar
    // layouts) and nothing below takes the height.
    column->addWidget(buttons, 0, Qt::AlignTop);

    iconBar = new QWidget(panel);
    // The height fits the drop button, 17 pixels tall and placed at y 1.
    iconBar->setFixedHeight(21);
    iconBarButton = new QToolButton(iconBar);
    iconBarButton->setObjectName(QStringLiteral("IconBarButton"));
    iconBarButton->setToolTip(QStringLiteral("Select a new icon set"));
    iconBarButton->setAutoRaise(true);
    // The button's arrow is its drop-down mark; a menu of the button's own
    // would add a second one.
    iconBarButton->setArrowType(Qt::DownArrow);
    iconBarButton->setGeometry(6, 1, 40, 17);
    iconBarButton->setFocusPolicy(Qt::NoFocus);
    column->addWidget(iconBar, 0, Qt::AlignTop);

    iconListBox = new IconListBox(panel);
    iconListBox->setToolTip(breakLines(QStringLiteral(
        "To add an icon to the calendar, drag and drop\rit onto the cell in which you want it to "
        "appear. It will \rthen appear in the cell as part of the editable\rtext")));
    // Stretch 1 gives the icon list whatever height the panel has left below the fixed parts.
    column->addWidget(iconListBox, 1);
    // Parented to the window rather than the panel: IconSetsMenu shows its messages and its file
    // dialog over parentWidget().
    iconSetsMenu = new IconSetsMenu(*iconListBox, dialogs, &parent);
    return panel;
}

void MainWindowControls::createMenus(QMainWindow &window)
{
    fileMenu = window.menuBar()->addMenu(QStringLiteral("&File"));
    mnuNew = menuItem(fileMenu, QStringLiteral("New1"), QStringLiteral("&New "));
    mnuNew->setShortcut(QKeySequence::New);
    mnuOpen = menuItem(fileMenu, QStringLiteral("Open1"), QStringLiteral("&Open"));
    mnuOpen->setShortcut(QKeySequence::Open);
    fileMenu->addSeparator();
    mnuSave = menuItem(fileMenu, QStringLiteral("mnuSave"), QStringLiteral("&Save "));
    mnuSave->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    // A window action that shares Save's shortcut, copied from mnuSave after that shortcut is set.
    // Because it is added to the window, its key works without any menu being open.
    saveUntitledKey = new QAction(&window);
    saveUntitledKey->setObjectName(QStringLiteral("SaveUntitledKey"));
    saveUntitledKey->setShortcut(mnuSave->shortcut());
    window.addAction(saveUntitledKey);
    mnuSaveAs = menuItem(fileMenu, QStringLiteral("mnuSaveAs"), QStringLiteral("Save &As..."));
    mnuSaveAsBitmap =
        menuItem(fileMenu, QStringLiteral("mnuSaveAsBitmap"), QStringLiteral("Save As &Bitmap "));
    mnuExportPdf =
        menuItem(fileMenu, QStringLiteral("mnuExportPdf"), QStringLiteral("&Export PDF..."));
    fileMenu->addSeparator();
    mnuProperties =
        menuItem(fileMenu, QStringLiteral("mnuProperties"), QStringLiteral("&Properties"));
    mnuCancelChanges =
        menuItem(fileMenu, QStringLiteral("mnuCancelChanges"), QStringLiteral("&Cancel Changes"));
    // "A" is Save As's access key.
    mnuClearAllCellContents = menuItem(fileMenu, QStringLiteral("mnuClearAllCellContents"),
                                       QStringLiteral("C&lear All Cell Contents"));
    mnuImportEvents =
        menuItem(fileMenu, QStringLiteral("mnuImportEvents"), QStringLiteral("&Import Events..."));
    // A window action, not a menu item, that takes the standard Undo key.
    undoClearAll = new QAction(&window);
    undoClearAll->setObjectName(QStringLiteral("UndoClearAll"));
    undoClearAll->setShortcut(QKeySequence::Undo);
    window.addAction(undoClearAll);
    mnuDefaultEditorFont = menuItem(fileMenu, QStringLiteral("DefaultEditorFont1"),
                                    QStringLiteral("&Default Editor Font"));
    fileMenu->addSeparator();
    mnuPrintCalendar =
        menuItem(fileMenu, QStringLiteral("mnuPrintCalendar"), QStringLiteral("P&rint Calendar"));
    mnuPrintCalendar->setShortcut(QKeySequence::Print);
    mnuPrintSetup =
        menuItem(fileMenu, QStringLiteral("mnuPrintSetup"), QStringLiteral("Print Set&up"));
    fileMenu->addSeparator();
    mnuExit = menuItem(fileMenu, QStringLiteral("Exit1"), QStringLiteral("E&xit"));
    // Ctrl+Q is set explicitly, since the platform's standard quit key is not used here.
    mnuExit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));

    QMenu *help = window.menuBar()->addMenu(QStringLiteral("&Help"));
    mnuContents = menuItem(help, QStringLiteral("Contents1"), QStringLiteral("&Contents"));
    mnuAbout = menuItem(help, QStringLiteral("About1"), QStringLiteral("&About"));
    help->addSeparator();
    mnuShowHints = menuItem(help, QStringLiteral("mnuShowHint"), QStringLiteral("&Show Hints"));
    // Show Hints is a check item that starts checked.
    mnuShowHints->setCheckable(true);
    mnuShowHints->setChecked(true);
}

} // namespace ql
