#pragma once

#include "celleditsession.h"
#include "designerpreferences.h"
#include "documentcommands.h"
#include "mainwindowcontrols.h"

#include <QMainWindow>
#include <QStringList>
#include <memory>

class QPrinter;

namespace ql {

class DesignerDialogs;
class Error;
class MainWindowKeys;
class PrinterGeometrySource;
class PrinterSystem;
class TCalendarPanel;

// The designer's main window: one calendar page in a scroll box, the cell
// editor laid over one cell at a time, the formatting toolbar, the button
// column and icon panel, and the File and Help menus. The window wires its
// controls to commands: the document's (DocumentCommands: file name, modified
// state, recent files), the cell edit session's (CellEditSession) and icon
// drops (PageIconDrops); zoom, properties, printing and preferences are its
// own. Every command commits an open cell edit first and ends with SetButtons.
class TCalendarMain : public QMainWindow
{
    Q_OBJECT

public:
    // dialogs answers every modal question; printers names the print queues
    // and the default one (without any, printing goes to a PDF file). Both
    // must outlive the window.
    TCalendarMain(DesignerDialogs &dialogs, const PrinterSystem &printers,
                  QWidget *parent = nullptr);
    ~TCalendarMain() override;

    // The first activation: restores the placement and shows the window,
    // chooses the printer, applies the default style and reopens the most
    // recent calendar file, or opens startupFile instead when one is given
    // (see openFromOutside); a startup file that cannot be read leaves a new
    // calendar. Later calls do nothing.
    void FormActivate(const QString &startupFile = QString());
    // A calendar file or style sheet handed in from outside: the command
    // line, a second start, a drop on the window. Requests that arrive while
    // one is being handled (its save prompt is open) wait their turn.
    void openFromOutside(const QString &path);

    const QString &FileName() const { return m_documents->FileName(); }
    bool Modified() const { return m_documents->Modified(); }
    void SetModified(bool value) { m_documents->SetModified(value); }
    int CurrentCell() const { return m_session->currentCell(); }
    bool EditorInUse() const { return m_session->inUse(); }
    // Printing is prepared once the first frame is painted (or at the first print).
    bool PrintingPrepared() const { return m_printingPrepared; }
    TCalendarPanel &CalendarPanel() { return *m_page; }
    CalendarPanelWidget *pageWidget() const { return m_ui.pageWidget; }
    CellEditor *editor() const { return m_ui.editor; }
    FormatToolBar *toolBar() const { return m_ui.toolbar; }
    QScrollArea *scrollBox() const { return m_ui.scrollBox; }
    const RecentFiles &recentFiles() const { return m_documents->recentFiles(); }
    const DesignerPreferences &preferences() const { return m_prefs; }
    IconListBox *iconListBox() const { return m_ui.iconListBox; }
    IconSetsMenu *iconSetsMenu() const { return m_ui.iconSetsMenu; }

    // Commands, named after the controls that run them.
    void New1Click();
    void Open1Click() { m_documents->Open1Click(); }
    void mnuSaveClick() { m_documents->mnuSaveClick(); }
    // True when a file was written.
    bool mnuSaveAsClick() { return m_documents->mnuSaveAsClick(); }
    void mnuSaveAsBitmapClick() { m_documents->mnuSaveAsBitmapClick(); }
    // True when a PDF was written.
    bool mnuExportPdfClick();
    void mnuPropertiesClick() { runProperties(false); }
    void mnuCancelChangesClick() { m_documents->mnuCancelChangesClick(); }
    void mnuClearAllCellContentsClick();
    // File > Import Events: the dialog, then importEventFiles with its choice.
    void mnuImportEventsClick();
    // Adds the events of files to the page's cells in the default editor
    // font; Ctrl+Z right after takes them out again.
    void importEventFiles(const QStringList &files);
    void DefaultEditorFont1Click();
    void SavebuttonClick();
    void ZoomPlusButtonClick();
    void ZoomMinusButtonClick();
    void mnuPrintCalendarClick();

    // True when the file was read; otherwise no document is left.
    bool OpenCalendarFile(const QString &path) { return m_documents->OpenCalendarFile(path); }
    // True when the file was written; otherwise the failure has been shown
    // and the file name and modified flag are as they were.
    bool SaveCalendarFile(const QString &path) { return m_documents->SaveCalendarFile(path); }
    // Writes the open cell's text back into its cell and closes the editor.
    void DoSaveRichtext() { m_session->commit(); }
    void SetButtons();

    // Where the margin check reads a printer's sheet; null (the default) for
    // the real printer's page layout. Tests give printers of known numbers.
    void setPrinterGeometrySource(const PrinterGeometrySource *source) { m_geometry = source; }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void connectControls();
    // Opens the files handed in from outside, one after the other, unless
    // the window is still starting or already busy with one.
    void openPendingFiles();
    void connectCommands();
    // Ctrl+Z outside the cell editor, right after Clear All Cell Contents:
    // the cells get their texts back.
    void UndoClearAllClick();
    void mnuShowHintClick();
    void mnuPrintSetupClick();
    // The properties dialog on a copy of the page; for a new calendar it
    // starts from the default style. True when the user accepted it, and the
    // page then has the settings chosen.
    bool runProperties(bool newCalendar);
    // True when printing may go ahead: the margins fit the printer, or the
    // user had them widened.
    bool CheckPrinterMargins();
    void SetCaption();
    void LoadPreferences();
    void SavePreferences();
    void setPageVisible(bool visible);
    void placePage();
    void rebuildRecentMenu();
    void showError(const Error &error);
    QPrinter &printer();
    // Makes the printer and checks that one is there, once.
    void preparePrinting();
    const PrinterGeometrySource &printerGeometry() const;

    DesignerDialogs &m_dialogs;
    const PrinterSystem &m_printers;
    std::unique_ptr<TCalendarPanel> m_page;
    std::unique_ptr<QPrinter> m_printer;
    const PrinterGeometrySource *m_geometry = nullptr;
    MainWindowControls m_ui;
    DesignerPreferences m_prefs;
    // Owned by the window as its children.
    CellEditSession *m_session = nullptr;
    DocumentCommands *m_documents = nullptr;
    std::unique_ptr<MainWindowKeys> m_keys;

    bool m_starting = true; // until the first activation
    bool m_openingFromOutside = false;
    QStringList m_pendingOpens;
    bool m_printingPrepared = false;
    QList<QAction *> m_recentActions;
};

} // namespace ql
