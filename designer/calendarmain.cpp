/*
 * Builds and runs the designer's main window. The constructor creates the page, sets up the
 * controls, then builds the cell edit session and document commands on top of them and connects
 * every control, signal and key to a handler. FormActivate runs once to show the window and open
 * the start-up document; files handed in from outside wait in m_pendingOpens until it is done.
 * Commands act on the page or hand off to DocumentCommands and end with SetButtons, which gathers
 * the window's state into ButtonInputs and applies ComputeButtonStates's answer to the controls.
 * The printer is made only when first needed.
 */
#include "calendarmain.h"

#include "busycursor.h"
#include "buttonpictures.h"
#include "buttonstates.h"
#include "calendarpanel.h"
#include "calendarpanelwidget.h"
#include "celleditor.h"
#include "designerdialogs.h"
#include "documentnames.h"
#include "error.h"
#include "firstpageahead.h"
#include "firstpaint.h"
#include "formattoolbar.h"
#include "helpviewer.h"
#include "iconlibrary.h"
#include "iconlistbox.h"
#include "iconsetsmenu.h"
#include "importeventsdialog.h"
#include "inifile.h"
#include "mainwindowkeys.h"
#include "pageicondrops.h"
#include "pagestyles.h"
#include "pdfexportcommand.h"
#include "printcommands.h"
#include "printerservices.h"
#include "programfolders.h"
#include "qtprintergeometry.h"
#include "windowplacement.h"
#include "zoomsteps.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QTextEdit>
#include <QToolButton>

namespace ql {

namespace {

// The designed client area; the saved placement replaces it after the first run.
constexpr QSize kDesignedSize(613, 378);
// The page sits this far from the scroll box's top left corner.
constexpr int kPageOffset = 5;

} // namespace

// The order matters: the session takes references to the page widget, editor and toolbar that
// m_ui.setup creates, and DocumentCommands takes the session, so each must exist before the next
// is built.
TCalendarMain::TCalendarMain(DesignerDialogs &dialogs, const PrinterSystem &printers,
                             QWidget *parent)
    : QMainWindow(parent), m_dialogs(dialogs), m_printers(printers),
      m_page(std::make_unique<TCalendarPanel>())
{
    // The program gives every window its icon; a window made without it
    // (in the tests) builds its own.
    if (QApplication::windowIcon().isNull())
        setWindowIcon(ApplicationIcon());
    // Children inherit this font unless they set their own, as the cell editor does.
    QFont formFont(QStringLiteral("Arial"));
    formFont.setPointSize(8);
    setFont(formFont);

    m_ui.setup(*this, *m_page, m_dialogs);
    m_session =
        new CellEditSession(*m_page, *m_ui.pageWidget, *m_ui.editor, *m_ui.toolbar, m_prefs, this);
    m_documents = new DocumentCommands(*m_page, *m_session, m_dialogs, *this);
    connectControls();
    connectCommands();
    // kDesignedSize is the client area below the menu bar and toolbar, so their heights are added;
    // with a 22-pixel menu bar and a 28-pixel toolbar the window is 613 x 428.
    resize(kDesignedSize.width(),
           kDesignedSize.height() + menuBar()->sizeHint().height() + m_ui.toolbar->height());

    BusyCursor busy;
    // The page stays hidden until a document is shown, so placePage gives the canvas no size and
    // no scroll bars appear.
    m_ui.pageWidget->hide();
    // This must follow the creation of m_documents, because LoadPreferences calls SetButtons,
    // which asks m_documents whether Clear All can be undone. It must also precede
    // PrepareDesignerPage, which takes its zoom from the loaded preferences.
    LoadPreferences();
    PrepareDesignerPage(*m_page, m_prefs.MainZoom);
    // A click in a cell opens the edit session on that cell's free area and storage; the first
    // rectangle and the second number are not used.
    m_page->ClickedInCellEvent = [this](const TRect &, const TRect &free, int cell, int,
                                        CellStorage &storage) {
        m_session->open(free, cell, storage);
    };
    placePage();
    m_documents->loadRecentFiles();
    m_ui.mnuShowHints->setChecked(m_prefs.ShowHints);
    SetButtons();
    SetCaption();
}

// The handler captures this, so it is cleared here in case the page is still in use after the
// window is gone.
TCalendarMain::~TCalendarMain()
{
    // No key may reach the commands while the controls are taken down.
    m_keys.reset();
    // The page's click handler points back here.
    m_page->ClickedInCellEvent = nullptr;
}

// Connects the buttons and menu items to their handlers; the page and session signals are
// connected in connectCommands.
void TCalendarMain::connectControls()
{
    connect(m_ui.zoomPlusButton, &QToolButton::clicked, this, &TCalendarMain::ZoomPlusButtonClick);
    connect(m_ui.zoomMinusButton, &QToolButton::clicked, this,
            &TCalendarMain::ZoomMinusButtonClick);
    connect(m_ui.propertiesButton, &QToolButton::clicked, this, &TCalendarMain::mnuPropertiesClick);
    connect(m_ui.saveButton, &QPushButton::clicked, this, &TCalendarMain::SavebuttonClick);
    connect(m_ui.cancelButton, &QPushButton::clicked, this, &TCalendarMain::mnuCancelChangesClick);
    connect(m_ui.printButton, &QToolButton::clicked, this, &TCalendarMain::mnuPrintCalendarClick);
    connect(m_ui.iconBarButton, &QToolButton::clicked, this, [this] {
        // The icon set menu drops down from the bottom-left corner of its button.
        m_ui.iconSetsMenu->popup(
            m_ui.iconBarButton->mapToGlobal(m_ui.iconBarButton->rect().bottomLeft()));
    });
    // Choosing an icon set saves the preferences, which reads the list box's new file name, and
    // then refreshes the check marks and controls.
    connect(m_ui.iconSetsMenu, &IconSetsMenu::iconSetChosen, this, [this] {
        SavePreferences();
        SetButtons();
    });

    // Takes any member handler, whether it returns void or bool; the triggered signal ignores the
    // result.
    auto item = [this](QAction *action, auto handler) {
        connect(action, &QAction::triggered, this, handler);
    };
    item(m_ui.mnuNew, &TCalendarMain::New1Click);
    item(m_ui.mnuOpen, &TCalendarMain::Open1Click);
    item(m_ui.mnuSave, &TCalendarMain::mnuSaveClick);
    // This key shares Save As; SetButtons enables it only while Save itself is disabled.
    item(m_ui.saveUntitledKey, &TCalendarMain::mnuSaveAsClick);
    item(m_ui.mnuSaveAs, &TCalendarMain::mnuSaveAsClick);
    item(m_ui.mnuSaveAsBitmap, &TCalendarMain::mnuSaveAsBitmapClick);
    item(m_ui.mnuExportPdf, &TCalendarMain::mnuExportPdfClick);
    item(m_ui.mnuProperties, &TCalendarMain::mnuPropertiesClick);
    item(m_ui.mnuCancelChanges, &TCalendarMain::mnuCancelChangesClick);
    item(m_ui.mnuClearAllCellContents, &TCalendarMain::mnuClearAllCellContentsClick);
    item(m_ui.undoClearAll, &TCalendarMain::UndoClearAllClick);
    item(m_ui.mnuImportEvents, &TCalendarMain::mnuImportEventsClick);
    item(m_ui.mnuDefaultEditorFont, &TCalendarMain::DefaultEditorFont1Click);
    item(m_ui.mnuPrintCalendar, &TCalendarMain::mnuPrintCalendarClick);
    item(m_ui.mnuPrintSetup, &TCalendarMain::mnuPrintSetupClick);
    // Exit goes through close(), so the save prompt in closeEvent applies to it as well.
    connect(m_ui.mnuExit, &QAction::triggered, this, &QWidget::close);
    connect(m_ui.mnuContents, &QAction::triggered, this, [] { HelpContents(); });
    connect(m_ui.mnuAbout, &QAction::triggered, this, [this] { m_dialogs.about(this); });
    item(m_ui.mnuShowHints, &TCalendarMain::mnuShowHintClick);
}

void TCalendarMain::connectCommands()
{
    // A page whose size changes, for example through zoom, gets its canvas resized to fit.
    connect(m_page.get(), &TCalendarPanel::SizeChanged, this, &TCalendarMain::placePage);
    connect(m_session, &CellEditSession::edited, m_documents, &DocumentCommands::markEdited);
    connect(m_session, &CellEditSession::cellSelected, this, &TCalendarMain::SetButtons);
    connect(m_documents, &DocumentCommands::stateChanged, this, &TCalendarMain::SetButtons);
    connect(m_documents, &DocumentCommands::fileNameChanged, this, &TCalendarMain::SetCaption);
    connect(m_documents, &DocumentCommands::documentShown, this, &TCalendarMain::setPageVisible);
    connect(m_documents, &DocumentCommands::recentFilesChanged, this,
            &TCalendarMain::rebuildRecentMenu);
    // Dropped icons mark the document edited. A dropped calendar file goes through
    // openFromOutside, so it joins the same queue as files handed in from the command line.
    auto *drops = new PageIconDrops(*m_page, *m_ui.pageWidget, *m_ui.editor, *m_session,
                                    *m_ui.iconListBox, m_dialogs, *this);
    connect(drops, &PageIconDrops::dropped, this, [this] {
        m_documents->markEdited();
        SetButtons();
    });
    connect(drops, &PageIconDrops::finished, this, &TCalendarMain::SetButtons);
    connect(drops, &PageIconDrops::calendarFileDropped, this, &TCalendarMain::openFromOutside);

    // The key handler keeps references to the scroll box, editor and preferences, so it is reset
    // first in the destructor.
    m_keys = std::make_unique<MainWindowKeys>(*this, *m_ui.scrollBox, *m_ui.editor, m_prefs);
    connect(m_keys.get(), &MainWindowKeys::zoomIn, this, &TCalendarMain::ZoomPlusButtonClick);
    connect(m_keys.get(), &MainWindowKeys::zoomOut, this, &TCalendarMain::ZoomMinusButtonClick);
    // Moving to the next or previous cell starts from the cell the session is editing now.
    connect(m_keys.get(), &MainWindowKeys::nextCell, this,
            [this] { m_page->ClickNextCell(m_session->currentCell()); });
    connect(m_keys.get(), &MainWindowKeys::previousCell, this,
            [this] { m_page->ClickPreviousCell(m_session->currentCell()); });
}

void TCalendarMain::FormActivate(const QString &startupFile)
{
    // Only the first activation does anything; m_starting is cleared at the end.
    if (!m_starting)
        return;
    BusyCursor busy;
    try {
        // A placement that cannot be restored is reported, but start-up goes on with the designed
        // size.
        LoadWindowPlacement(this);
    } catch (const Error &e) {
        showError(e);
    }
    show();
    // Asking the printing system for its printers takes longer than drawing
    // the window (it loads the print system's libraries), so it waits until
    // the first frame is on the screen and what came with it is done.
    AfterFirstPaintSettles(this, [this] { preparePrinting(); });
    SetHelpFile(QStringLiteral("quillon"));
    // The default style is applied before any file is opened.
    m_page->ResetToDefaultStyle();
    const RecentFiles &recent = m_documents->recentFiles();
    // A named file takes the place of the most recent one. If it cannot be opened, an untouched
    // new calendar is shown instead, so the page is visible in both cases.
    if (!startupFile.isEmpty()) {
        // The user named a file: no other one is opened in its place.
        if (!m_documents->openFromOutside(startupFile))
            m_documents->startUntouched();
        setPageVisible(true);
    } else {
        // The most recent file is reopened only if it still exists on disk. The page becomes
        // visible only when a file name results, and the start-up document counts as unmodified.
        if (!recent.isEmpty() && QFileInfo::exists(recent.entries().constFirst()))
            m_documents->OpenCalendarFile(recent.entries().constFirst());
        setPageVisible(!FileName().isEmpty());
        SetModified(false);
    }
    // m_starting is cleared before openPendingFiles, so files that arrived during start-up are
    // opened now.
    m_starting = false;
    SetButtons();
    SetCaption();
    openPendingFiles();
}

void TCalendarMain::openFromOutside(const QString &path)
{
    m_pendingOpens.append(path);
    openPendingFiles();
}

// Handles queued files in arrival order. A call made while the loop runs, for example from a drop
// while a save prompt is open, only appends its file, and the running loop then takes it.
void TCalendarMain::openPendingFiles()
{
    // A box the first activation shows runs the event loop: a file handed
    // in meanwhile waits until the start-up document is in place.
    if (m_openingFromOutside || m_starting)
        return;
    m_openingFromOutside = true;
    while (!m_pendingOpens.isEmpty()) {
        const QString next = m_pendingOpens.takeFirst();
        m_documents->openFromOutside(next);
        m_ui.pageWidget->invalidatePage();
    }
    m_openingFromOutside = false;
    SetButtons();
}

void TCalendarMain::preparePrinting()
{
    // Runs the printer choice once, whether it is triggered by the first paint or by the first
    // print command.
    if (m_printingPrepared)
        return;
    m_printingPrepared = true;
    // No print queue is no reason to tell the user anything: printing then
    // goes to a PDF file.
    ChoosePrinter(printer(), m_printers);
}

// Reads the window's state, lets ComputeButtonStates turn it into enabled and visible flags, and
// applies them. The icon check marks are updated on every call, whatever the states.
void TCalendarMain::SetButtons()
{
    ButtonInputs in;
    in.PageVisible = !m_ui.pageWidget->isHidden();
    in.HasFileName = !FileName().isEmpty();
    in.Modified = Modified();
    in.EditorFocused = m_ui.editor->hasEditorFocus();
    in.Layout = m_page->CalendarLayout();
    const ButtonStates s = ComputeButtonStates(in);

    m_ui.iconBar->setVisible(s.IconPanelVisible);
    m_ui.iconListBox->setVisible(s.IconPanelVisible);
    m_ui.iconSetsMenu->SetCheckMarks(m_prefs.IconFile);
    m_ui.mnuSave->setEnabled(s.SaveEnabled);
    m_ui.toolbar->setEnabled(s.ToolbarEnabled);
    for (QAction *a : {m_ui.mnuSaveAs, m_ui.mnuProperties, m_ui.mnuSaveAsBitmap, m_ui.mnuExportPdf,
                       m_ui.mnuPrintSetup})
        a->setEnabled(s.PageCommandsEnabled);
    m_ui.propertiesButton->setEnabled(s.PageCommandsEnabled);
    m_ui.mnuPrintCalendar->setEnabled(s.PrintEnabled);
    m_ui.printButton->setEnabled(s.PrintEnabled);
    m_ui.mnuCancelChanges->setEnabled(s.CancelChangesEnabled);
    m_ui.mnuClearAllCellContents->setEnabled(s.ClearAllEnabled);
    // Import Events follows the same condition as Clear All.
    m_ui.mnuImportEvents->setEnabled(s.ClearAllEnabled);
    // Undo is offered only when Clear All would be allowed and DocumentCommands has cleared cells
    // to give back.
    m_ui.undoClearAll->setEnabled(s.ClearAllEnabled && m_documents->canUndoClearAll());
    // This key is on exactly when page commands are on and Save is off, so it and Save never both
    // act.
    m_ui.saveUntitledKey->setEnabled(s.PageCommandsEnabled && !s.SaveEnabled);
    m_ui.zoomMinusButton->setEnabled(s.ZoomEnabled);
    m_ui.zoomPlusButton->setEnabled(s.ZoomEnabled);
    m_ui.saveButton->setVisible(s.SaveButtonVisible);
    m_ui.cancelButton->setVisible(s.CancelButtonVisible);
}

void TCalendarMain::SetCaption()
{
    // The caption shows the zoom as well as the file name, which is why the zoom handlers call
    // this.
    setWindowTitle(WindowCaption(FileName(), m_page->Magnification()));
}

void TCalendarMain::setPageVisible(bool visible)
{
    m_ui.pageWidget->setVisible(visible);
    // placePage runs again because the canvas size depends on whether the page is hidden.
    m_ui.pageWidget->invalidatePage();
    placePage();
}

void TCalendarMain::placePage()
{
    m_ui.pageWidget->move(kPageOffset, kPageOffset);
    // A hidden page takes no room: no scroll bars without a document.
    const QSize margins(2 * kPageOffset, 2 * kPageOffset);
    // For example, a page of 600 x 400 gets a canvas of 610 x 410, leaving 5 pixels on each side.
    m_ui.canvas->resize(m_ui.pageWidget->isHidden() ? QSize(0, 0)
                                                    : m_page->ControlSize() + margins);
}

void TCalendarMain::showError(const Error &error)
{
    m_dialogs.information(this, error.message());
}

void TCalendarMain::New1Click()
{
    // False means the user cancelled the save prompt; the current document stays and only the
    // controls are refreshed.
    if (!m_documents->CheckSaveNeeded()) {
        SetButtons();
        return;
    }
    // A new document is started only if the properties dialog, opened with the default style, is
    // accepted.
    if (runProperties(true))
        m_documents->startNew();
}

bool TCalendarMain::mnuExportPdfClick()
{
    // Without a page there is nothing the user could mean to export.
    if (m_ui.pageWidget->isHidden())
        return false;
    // The open cell's text is written back first, so the PDF contains it.
    m_session->commit();
    const bool written = PdfExportCommand(*m_page, m_dialogs, this).run(FileName());
    SetButtons();
    return written;
}

void TCalendarMain::mnuClearAllCellContentsClick()
{
    // Without a page there is no document the user could see or mean.
    if (m_ui.pageWidget->isHidden())
        return;
    m_documents->clearAllCells();
    m_ui.pageWidget->invalidatePage();
    SetButtons();
}

void TCalendarMain::mnuImportEventsClick()
{
    if (m_ui.pageWidget->isHidden())
        return;
    ImportEventsDialog dialog(m_dialogs, this);
    if (dialog.exec() == QDialog::Accepted)
        importEventFiles(dialog.files());
}

void TCalendarMain::importEventFiles(const QStringList &files)
{
    if (m_ui.pageWidget->isHidden() || files.isEmpty())
        return;
    // The page is repainted only when at least one event was added; the controls are refreshed in
    // any case.
    if (m_documents->importEvents(files, m_prefs.defaultFont()) > 0)
        m_ui.pageWidget->invalidatePage();
    SetButtons();
}

void TCalendarMain::UndoClearAllClick()
{
    if (!m_documents->canUndoClearAll() || m_ui.pageWidget->isHidden())
        return;
    m_documents->undoClearAll();
    m_ui.pageWidget->invalidatePage();
    SetButtons();
}

void TCalendarMain::SavebuttonClick()
{
    // An untitled document has Save disabled, so the button falls back to Save As.
    if (m_ui.mnuSave->isEnabled())
        mnuSaveClick();
    else
        mnuSaveAsClick();
}

void TCalendarMain::DefaultEditorFont1Click()
{
    // The preferences are reloaded so the dialog starts from the saved font. The session applies
    // the default font even when the dialog is cancelled.
    LoadPreferences();
    if (const std::optional<CalFont> font = m_dialogs.chooseFont(this, m_prefs.defaultFont())) {
        m_prefs.setDefaultFont(*font);
        SavePreferences();
    }
    m_session->applyDefaultFont();
    SetButtons();
}

bool TCalendarMain::runProperties(bool newCalendar)
{
    m_session->commit();
    // The dialog works on a copy of the page settings, so cancelling leaves the page untouched;
    // the dialog's zoom is kept either way.
    TCalendarPanel example;
    ApplyDesignerStyle(example, PageRole::Example);
    example.SetMagnification(m_prefs.PropertiesZoom);
    PropertiesOptions options;
    // A new calendar starts from the default style without a layout warning. For a shown page, the
    // user is warned about a layout change only when cells have contents. A hidden page uses the
    // default options.
    if (newCalendar) {
        options.ApplyDefaultStyle = true;
        options.WarnOnLayoutChange = false;
    } else if (!m_ui.pageWidget->isHidden()) {
        options.InitialLayoutClass = m_page->LayoutClass();
        options.WarnOnLayoutChange = m_page->HasContents();
    }
    example.AssignSettings(*m_page);
    const bool accepted = m_dialogs.runProperties(this, example, options);
    m_prefs.PropertiesZoom = example.Magnification();
    if (accepted) {
        // New settings make the saved cleared texts no longer fit, so Clear All can no longer be
        // undone.
        m_documents->forgetClearedCells();
        if (!m_page->SettingsEqual(example))
            SetModified(true);
        // The layout class is read before the settings are copied; if it changes, the old contents
        // would not fit the new cells and are cleared.
        const int layoutClass = m_page->LayoutClass();
        m_page->AssignSettings(example);
        if (m_page->LayoutClass() != layoutClass)
            m_page->ClearAllContents();
    }
    m_ui.pageWidget->invalidatePage();
    SetButtons();
    SavePreferences();
    return accepted;
}

QPrinter &TCalendarMain::printer()
{
    // At the printer's own resolution, so the page prints as finely as it can.
    if (!m_printer)
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *m_printer;
}

const PrinterGeometrySource &TCalendarMain::printerGeometry() const
{
    // Tests replace this through setPrinterGeometrySource; otherwise one shared instance reads the
    // real printer.
    static const QtPrinterGeometry realPrinters;
    return m_geometry ? *m_geometry : realPrinters;
}

void TCalendarMain::mnuPrintSetupClick()
{
    m_printingPrepared = true; // the check below is the one made at the start
    PrintCommands commands(*m_page, printerGeometry(), m_dialogs, this);
    // The page's paper size and orientation are given to the printer before the setup dialog, so
    // the dialog opens with them.
    commands.givePaperSize(printer());
    commands.giveOrientation(printer());
    m_dialogs.printSetup(this, printer());
    // The user may have picked another printer, or the printers changed
    // since the start: printing follows what is there now.
    ChoosePrinter(printer(), m_printers);
    SetButtons();
}

bool TCalendarMain::CheckPrinterMargins()
{
    PrintCommands commands(*m_page, printerGeometry(), m_dialogs, this);
    const PrintCommands::MarginOutcome outcome = commands.checkPrinterMargins(printer());
    // Adjusted margins change the page settings, so Clear All can no longer be undone.
    // processEvents lets the repaint show before printing starts, and the document counts as
    // modified.
    if (outcome == PrintCommands::MarginOutcome::Adjusted) {
        m_documents->forgetClearedCells();
        m_ui.pageWidget->invalidatePage();
        QCoreApplication::processEvents();
        SetModified(true);
    }
    return outcome != PrintCommands::MarginOutcome::Declined;
}

void TCalendarMain::mnuPrintCalendarClick()
{
    preparePrinting();
    if (m_ui.pageWidget->isHidden())
        return;
    // The editing state is captured before commit closes the editor, so editing can resume
    // afterwards at the same cell and selection.
    const bool wasEditing = m_ui.editor->hasEditorFocus();
    const int editedCell = m_session->currentCell();
    const QTextCursor caret = m_ui.editor->textEdit()->textCursor();
    m_session->commit();

    PrintCommands commands(*m_page, printerGeometry(), m_dialogs, this);
    commands.givePaperSize(printer());
    // Printing to a file starts from the name Export PDF would propose.
    if (printer().outputFormat() == QPrinter::PdfFormat && printer().outputFileName().isEmpty())
        printer().setOutputFileName(PdfExportCommand::proposedPath(*m_page, FileName()));
    if (!m_dialogs.print(this, printer())) {
        SetButtons();
        return;
    }
    // Declined margins do not stop printing outright: the user is asked whether to continue
    // anyway.
    bool print = CheckPrinterMargins();
    if (!print)
        print = m_dialogs.question(this, QStringLiteral("Continue Printing?"),
                                   QStringLiteral("Margin Warning"));
    QString failure;
    if (print) {
        BusyCursor busy;
        // The failure is kept and shown after the block ends, so the busy cursor is gone before
        // the message appears.
        try {
            commands.printPage(printer(), PrintCommands::jobTitle(FileName()));
            QCoreApplication::processEvents();
        } catch (const Error &e) {
            failure = e.message();
        }
    }
    // Editing resumes only after a print attempt without failure, with the old anchor and caret
    // position restored.
    if (!failure.isEmpty())
        m_dialogs.information(this, failure);
    else if (wasEditing)
        m_session->resume(editedCell, caret.anchor(), caret.position());
    SetButtons();
}

void TCalendarMain::rebuildRecentMenu()
{
    for (QAction *a : std::as_const(m_recentActions)) {
        m_ui.fileMenu->removeAction(a);
        // deleteLater rather than delete, because this can run from the triggered signal of one of
        // these very actions.
        a->deleteLater();
    }
    m_recentActions.clear();
    const RecentFiles &recent = m_documents->recentFiles();
    if (recent.isEmpty())
        return;
    // The separator is kept in m_recentActions so the next rebuild removes it too; an empty list
    // adds neither.
    m_recentActions.append(m_ui.fileMenu->addSeparator());
    const QStringList &entries = recent.entries();
    for (int i = 0; i < entries.size(); ++i) {
        QAction *a = m_ui.fileMenu->addAction(RecentFiles::caption(i, entries.at(i)));
        const QString path = entries.at(i);
        // The path is captured by value, so each item keeps its own file even after the list
        // changes.
        connect(a, &QAction::triggered, this, [this, path] { m_documents->MRUItemClick(path); });
        m_recentActions.append(a);
    }
}

void TCalendarMain::LoadPreferences()
{
    // The icon libraries lie where the build or the install put them.
    m_prefs = DesignerPreferences::load(SettingsFile().snapshot(),
                                        IconLibraryFolder() + QLatin1Char('/'));
    m_ui.iconSetsMenu->ShowPreferredIconFile(m_prefs.IconFile);
    m_ui.mnuShowHints->setChecked(m_prefs.ShowHints);
    SetButtons();
}

void TCalendarMain::SavePreferences()
{
    // The stored values are taken from the controls first, so what is saved matches what the user
    // sees. A write failure is reported rather than thrown.
    m_prefs.ShowHints = m_ui.mnuShowHints->isChecked();
    m_prefs.IconFile = m_ui.iconListBox->fileName();
    try {
        IniFile file = SettingsFile();
        m_prefs.save(file);
    } catch (const Error &e) {
        showError(e);
    }
}

void TCalendarMain::ZoomPlusButtonClick()
{
    // The open edit is committed before the page is rescaled.
    m_session->commit();
    m_page->SetMagnification(ZoomedIn(m_page->Magnification()));
    SetCaption();
    SetButtons();
}

void TCalendarMain::ZoomMinusButtonClick()
{
    m_session->commit();
    m_page->SetMagnification(ZoomedOut(m_page->Magnification()));
    SetCaption();
    SetButtons();
}

void TCalendarMain::mnuShowHintClick()
{
    m_prefs.ShowHints = m_ui.mnuShowHints->isChecked();
    SavePreferences();
}

void TCalendarMain::closeEvent(QCloseEvent *event)
{
    // If the user cancels the save prompt, the window stays open.
    if (!m_documents->CheckSaveNeeded()) {
        SetButtons();
        event->ignore();
        return;
    }
    // The current zoom is saved as the next start's main zoom before the preferences are written.
    m_prefs.MainZoom = m_page->Magnification();
    SavePreferences();
    try {
        SaveWindowPlacement(this);
    } catch (const Error &e) {
        showError(e);
    }
    event->accept();
}

} // namespace ql
