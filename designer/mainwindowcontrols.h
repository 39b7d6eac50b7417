#pragma once

#include <QList>

class QAction;
class QMainWindow;
class QMenu;
class QPushButton;
class QScrollArea;
class QToolButton;
class QWidget;

namespace ql {

class CalendarPanelWidget;
class CellEditor;
class DesignerDialogs;
class FormatToolBar;
class IconListBox;
class IconSetsMenu;
class TCalendarPanel;

// The main window's controls, built with their names, captions, hints and
// keys; the window connects them to its commands. The page and the cell
// editor share one canvas inside the scroll box, so the editor scrolls with
// the page.
struct MainWindowControls
{
    // Builds every control into window, the page widget showing page; the
    // icon sets menu asks its questions through dialogs.
    void setup(QMainWindow &window, TCalendarPanel &page, DesignerDialogs &dialogs);

    FormatToolBar *toolbar = nullptr;
    QScrollArea *scrollBox = nullptr;
    QWidget *canvas = nullptr;
    CalendarPanelWidget *pageWidget = nullptr;
    CellEditor *editor = nullptr;

    QToolButton *zoomPlusButton = nullptr;
    QToolButton *zoomMinusButton = nullptr;
    QToolButton *propertiesButton = nullptr;
    QToolButton *printButton = nullptr;
    QPushButton *saveButton = nullptr;
    QPushButton *cancelButton = nullptr;
    QWidget *iconBar = nullptr;
    QToolButton *iconBarButton = nullptr;
    IconListBox *iconListBox = nullptr;
    IconSetsMenu *iconSetsMenu = nullptr;

    QMenu *fileMenu = nullptr;
    QAction *mnuNew = nullptr;
    QAction *mnuOpen = nullptr;
    QAction *mnuSave = nullptr;
    // Save is disabled while the calendar has no file; the same key then
    // asks for a name. Only one of the two is ever enabled, so the key is
    // never ambiguous.
    QAction *saveUntitledKey = nullptr;
    QAction *mnuSaveAs = nullptr;
    QAction *mnuSaveAsBitmap = nullptr;
    QAction *mnuExportPdf = nullptr;
    QAction *mnuProperties = nullptr;
    QAction *mnuCancelChanges = nullptr;
    QAction *mnuClearAllCellContents = nullptr;
    QAction *mnuImportEvents = nullptr;
    // Inside the cell editor the key undoes typing; the editor takes it first.
    QAction *undoClearAll = nullptr;
    QAction *mnuDefaultEditorFont = nullptr;
    QAction *mnuPrintCalendar = nullptr;
    QAction *mnuPrintSetup = nullptr;
    QAction *mnuExit = nullptr;
    QAction *mnuContents = nullptr;
    QAction *mnuAbout = nullptr;
    QAction *mnuShowHints = nullptr;

private:
    QWidget *createIconPanel(QWidget &parent, DesignerDialogs &dialogs);
    void createMenus(QMainWindow &window);
};

} // namespace ql
