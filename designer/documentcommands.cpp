/*
 * Carries out the File commands for the single page: new, open (from the dialog, the recent list
 * or outside), save, save as, save as image, cancel changes, clear all cells with undo, and
 * importing events. Most commands first commit the cell editor, so the page holds the text being
 * typed before it is read or written. Failures are reported through DesignerDialogs, and signals
 * tell the window to refresh. m_modified, m_fileName and m_cleared are the shared state.
 * SetModified emits only on a real change, and any edit other than a clear or an import forgets
 * the kept cells.
 */
#include "documentcommands.h"

#include "busycursor.h"
#include "calendarpanel.h"
#include "celleditsession.h"
#include "designerdialogs.h"
#include "documentnames.h"
#include "error.h"
#include "events/pageevents.h"
#include "filedialogs.h"
#include "imagefile.h"
#include "inifile.h"
#include "programfolders.h"

#include <QFileInfo>
#include <QWidget>

namespace ql {

namespace {

const QString kCalendarFilter = QStringLiteral("Calendar File (*.QLF)");

} // namespace

DocumentCommands::DocumentCommands(TCalendarPanel &page, CellEditSession &session,
                                   DesignerDialogs &dialogs, QWidget &window)
    : QObject(&window), m_page(page), m_session(session), m_dialogs(dialogs), m_window(window)
{
}

void DocumentCommands::SetModified(bool value)
{
    // Setting the same value again is silent, so callers that need a refresh anyway emit
    // stateChanged themselves.
    if (value == m_modified)
        return;
    m_modified = value;
    emit stateChanged();
}

void DocumentCommands::markEdited()
{
    // Restoring cleared or pre-import cells after this edit would throw the edit away, so Undo is
    // no longer offered.
    m_cleared.forget();
    SetModified(true);
}

void DocumentCommands::loadRecentFiles()
{
    try {
        m_recent.load(SettingsFile().snapshot());
    } catch (const Error &e) {
        m_dialogs.information(&m_window, e.message());
    }
    // This is emitted even when reading failed, so the menu shows whatever the list holds.
    emit recentFilesChanged();
}

void DocumentCommands::addRecentFile(const QString &path)
{
    // The list changes and is announced before it is saved, so a settings file that cannot be
    // written still leaves the entry in the menu and shows the reason.
    m_recent.add(path);
    emit recentFilesChanged();
    try {
        IniFile file = SettingsFile();
        m_recent.save(file);
    } catch (const Error &e) {
        m_dialogs.information(&m_window, e.message());
    }
}

// Returns true when the caller may discard the document: it is unmodified, the user answers No, or
// the save succeeds. Cancel, a cancelled Save As dialog or a failed save return false.
bool DocumentCommands::CheckSaveNeeded()
{
    m_session.commit();
    if (!m_modified)
        return true;
    switch (
        m_dialogs.yesNoCancel(&m_window, QStringLiteral("Save changes?"), QStringLiteral("Save"))) {
    case Answer::Cancel:
        return false;
    case Answer::No:
        return true;
    case Answer::Yes:
        break;
    }
    // An untitled document goes through Save As; cancelling its dialog counts as not saved.
    const bool saved = m_fileName.isEmpty() ? mnuSaveAsClick() : SaveCalendarFile(m_fileName);
    if (!saved)
        return false;
    SetModified(false);
    return true;
}

void DocumentCommands::startNew()
{
    // stateChanged is emitted below as well, because this call is silent when the document was
    // already modified.
    SetModified(true);
    m_fileName.clear();
    m_page.ClearAllContents();
    emit documentShown(true);
    emit stateChanged();
    emit fileNameChanged();
}

void DocumentCommands::Open1Click()
{
    if (!CheckSaveNeeded()) {
        emit stateChanged();
        return;
    }
    const QString path = m_dialogs.openFileName(&m_window, QStringLiteral("Open Calendar File"),
                                                LastFolder(FileKind::Calendar), kCalendarFilter);
    RememberFolder(FileKind::Calendar, path);
    if (!path.isEmpty()) {
        // A file with another extension is refused with a message and never read.
        if (!HasCalendarFileExtension(path))
            m_dialogs.information(&m_window, QStringLiteral("Must be a Calendar file (*.QLF)"));
        else
            OpenCalendarFile(path);
    }
    emit stateChanged();
}

void DocumentCommands::MRUItemClick(const QString &path)
{
    if (!CheckSaveNeeded()) {
        emit stateChanged();
        return;
    }
    // The entry comes off the list; a successful open puts it back on top.
    m_recent.remove(path);
    emit recentFilesChanged();
    OpenCalendarFile(path);
}

bool DocumentCommands::OpenCalendarFile(const QString &fileName)
{
    // Reverting passes the current file name itself, which is cleared below,
    // so the copy is needed although the checker cannot see the alias.
    // NOLINTNEXTLINE(performance-unnecessary-copy-initialization)
    const QString path = fileName;
    // The name is cleared first, so any failure below leaves the document untitled.
    // documentShown(false) is emitted and false is returned.
    m_fileName.clear();
    m_session.commit();
    m_cleared.forget();
    // A missing file leaves the page's contents as they were, but the document ends untitled and
    // unmodified.
    if (!QFileInfo::exists(path)) {
        m_dialogs.information(&m_window,
                              QStringLiteral("File ") + path + QStringLiteral(" no longer exists"));
    } else {
        bool read = false;
        QString reason;
        {
            // The busy cursor is scoped so that it is gone before any message box appears.
            BusyCursor busy;
            try {
                // Contents are cleared before reading, so cells the file leaves empty do not keep
                // the previous document's text.
                m_page.ClearAllContents();
                m_page.LoadFromCalendarFile(path);
                read = true;
            } catch (const Error &e) {
                reason = e.message();
                // After a failed read the page goes back to the default style before the reason is
                // shown.
                m_page.ResetToDefaultStyle();
            }
        }
        if (read) {
            m_fileName = path;
            addRecentFile(path);
        } else {
            // The reader's reason follows on a line of its own: a file that is
            // refused for holding more than a page can take is not corrupted.
            m_dialogs.information(&m_window, QStringLiteral("Unable to open ") + path +
                                                 QStringLiteral(". Possibly \rcorrupted, possibly "
                                                                "not a Calendar file") +
                                                 QStringLiteral("\r\r") + reason);
        }
    }
    emit documentShown(!m_fileName.isEmpty());
    SetModified(false);
    emit stateChanged();
    emit fileNameChanged();
    return !m_fileName.isEmpty();
}

bool DocumentCommands::openFromOutside(const QString &path)
{
    if (!CheckSaveNeeded()) {
        emit stateChanged();
        return false;
    }
    // A calendar file opens as itself; a style sheet only replaces the page's settings; anything
    // else is refused.
    if (HasCalendarFileExtension(path))
        return OpenCalendarFile(path);
    if (!HasStyleSheetExtension(path)) {
        m_dialogs.information(&m_window, QStringLiteral("Must be a Calendar file (*.QLF)"));
        emit stateChanged();
        return false;
    }
    m_session.commit();
    QString reason;
    {
        BusyCursor busy;
        try {
            // Read into a page of its own: a refused file leaves the
            // document on screen as it was.
            TCalendarPanel styled;
            // The scratch page starts from the default style, and the sheet is read over it.
            styled.ResetToDefaultStyle();
            styled.LoadFromStyleSheet(path);
            // The settings reach the document only after the whole sheet was read without error.
            m_page.AssignSettings(styled);
        } catch (const Error &e) {
            reason = e.message();
        }
    }
    if (!reason.isEmpty()) {
        m_dialogs.information(
            &m_window, QStringLiteral("Unable to open ") + QFileInfo(path).absoluteFilePath() +
                           QStringLiteral(". Possibly \rcorrupted, possibly not a Calendar "
                                          "Style file") +
                           QStringLiteral("\r\r") + reason);
        emit stateChanged();
        return false;
    }
    // The style is chosen; the calendar is new work, like one from File > New.
    m_cleared.forget();
    startNew();
    return true;
}

void DocumentCommands::startUntouched()
{
    // Works like startNew on the default style, but ends unmodified, so closing straight away asks
    // nothing.
    m_session.commit();
    m_cleared.forget();
    m_page.ResetToDefaultStyle();
    startNew();
    SetModified(false);
}

void DocumentCommands::mnuSaveClick()
{
    // With no file name this does nothing; saving then goes through Save As.
    if (!m_fileName.isEmpty())
        SaveCalendarFile(m_fileName);
    emit stateChanged();
}

bool DocumentCommands::mnuSaveAsClick()
{
    const QString path = m_dialogs.saveFileName(&m_window, QStringLiteral("Save Calendar File"),
                                                LastFolder(FileKind::Calendar) +
                                                    ProposedCalendarFileName(m_page, m_fileName),
                                                kCalendarFilter, QStringLiteral("QLF"));
    RememberFolder(FileKind::Calendar, path);
    bool saved = false;
    // An empty path means the dialog was cancelled. Only Save As adds the file to the recent list;
    // a plain Save does not.
    if (!path.isEmpty() && SaveCalendarFile(path)) {
        SetModified(false);
        addRecentFile(path);
        saved = true;
    }
    emit stateChanged();
    return saved;
}

bool DocumentCommands::SaveCalendarFile(const QString &path)
{
    bool saved = false;
    QString failure;
    {
        BusyCursor busy;
        m_session.commit();
        try {
            // The page writes a temporary file and renames it over the old
            // one, so a failed save leaves the old file as it was.
            m_page.SaveToCalendarFile(path);
            saved = true;
        } catch (const Error &e) {
            failure = e.message();
        }
    }
    if (saved) {
        m_fileName = path;
        // The cleared page is now what the file holds, so an Undo of the clear afterwards leaves
        // the document modified.
        m_cleared.saved();
        SetModified(false);
    } else {
        // Messages break lines with '\r', and the page's reason follows on its own line.
        m_dialogs.information(&m_window, QStringLiteral("Unable to save ") + path +
                                             QStringLiteral(".\r") + failure);
    }
    emit stateChanged();
    emit fileNameChanged();
    return saved;
}

void DocumentCommands::mnuSaveAsBitmapClick()
{
    m_session.commit();
    const DesignerDialogs::SaveChoice choice = m_dialogs.saveFileAndFilter(
        &m_window, QStringLiteral("Save Calendar As Bitmap"),
        LastFolder(FileKind::Bitmap) +
            ProposedImageFileName(m_page, m_fileName, QStringLiteral(".BMP")),
        QStringLiteral("Bitmap File (*.BMP);;PNG File (*.PNG)"), QStringLiteral("BMP"));
    RememberFolder(FileKind::Bitmap, choice.path);
    // The chosen file type decides the format and the extension; a name that
    // the filter changes was not the one the dialog asked about, so an
    // existing file of that name is not replaced without asking.
    const QString path = ImagePathForFilter(choice.path, choice.filter);
    // The question is asked only when the filter changed the name and that file exists. Answering
    // No returns without writing.
    if (!path.isEmpty() && path != choice.path && QFileInfo::exists(path) &&
        !m_dialogs.question(&m_window,
                            QFileInfo(path).fileName() +
                                QStringLiteral(" already exists.\rDo you want to replace it?"),
                            QStringLiteral("Save Calendar As Bitmap"))) {
        emit stateChanged();
        return;
    }
    if (!path.isEmpty()) {
        QString error;
        bool written = false;
        {
            BusyCursor busy;
            // The exported image, not the screen's: day planners start at 8:00.
            written = SavePageImageFile(m_page, TCalendarPanel::BitmapPlannerStart(), path, error);
        }
        // SavePageImageFile fills error with the reason when it fails.
        if (!written)
            m_dialogs.information(&m_window, error);
    }
    emit stateChanged();
}

void DocumentCommands::mnuCancelChangesClick()
{
    if (m_dialogs.question(&m_window, QStringLiteral("Cancel all changes?"),
                           QStringLiteral("CANCEL"))) {
        // Untitled documents have nothing to re-read: they keep what is on screen and only lose
        // the modified flag.
        if (!m_fileName.isEmpty())
            OpenCalendarFile(m_fileName);
        SetModified(false);
    }
    emit stateChanged();
}

void DocumentCommands::clearAllCells()
{
    m_session.commit();
    // The modified state from before the clear is kept with the texts, so Undo can return the
    // document to it.
    m_cleared.clear(m_page, m_modified);
    SetModified(true);
}

void DocumentCommands::undoClearAll()
{
    m_session.commit();
    // Undo takes the modified flag the kept cells came with, or true when the file was saved after
    // the clear.
    SetModified(m_cleared.restore(m_page));
}

int DocumentCommands::importEvents(const QStringList &files, const CalFont &font)
{
    m_session.commit();
    std::vector<EventSource> sources;
    // Every file is read before anything changes; one unreadable file stops the import with its
    // reason and returns 0.
    try {
        BusyCursor busy;
        for (const QString &file : files)
            sources.push_back(EventSource::fromFile(file));
    } catch (const Error &e) {
        m_dialogs.information(&m_window, e.message());
        return 0;
    }
    const EventList events = EventsForPage(m_page.Settings(), sources);
    // The snapshot stays local, so an import that adds nothing leaves the earlier undo, such as
    // one for a clear, in place.
    ClearedCells before;
    before.keep(m_page, m_modified);
    const int added = AppendEventsToPage(m_page, events, font);
    if (added == 0) {
        // An empty event list means nothing falls on the page's days; otherwise every event was
        // already in its cell.
        m_dialogs.information(
            &m_window, events.empty() ? QStringLiteral("No event falls on the days of this page.")
                                      : QStringLiteral("The cells already hold these events."));
        return 0;
    }
    // Undo now restores the cells and the modified state from before the import.
    m_cleared = std::move(before);
    SetModified(true);
    emit stateChanged();
    return added;
}

} // namespace ql
