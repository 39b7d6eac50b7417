#pragma once

#include "clearedcells.h"
#include "recentfiles.h"

#include <QObject>
#include <QString>
#include <QStringList>

class QWidget;

namespace ql {

struct CalFont;
class CellEditSession;
class DesignerDialogs;
class TCalendarPanel;

// The designer's document: the calendar file the page came from, whether the
// page differs from it, the recent files list and the cleared cells that Undo
// can bring back. Every command commits an open cell edit first, so what is
// saved or compared is what the user sees. The signals tell the window what
// to show again; the commands never reach into its controls.
class DocumentCommands : public QObject
{
    Q_OBJECT

public:
    // window is the parent of every question and message; all must outlive
    // the commands.
    DocumentCommands(TCalendarPanel &page, CellEditSession &session, DesignerDialogs &dialogs,
                     QWidget &window);

    const QString &FileName() const { return m_fileName; }
    bool Modified() const { return m_modified; }
    void SetModified(bool value);
    // The user changed the page: it differs from its file, and cells cleared
    // before can no longer come back without losing that change.
    void markEdited();
    void forgetClearedCells() { m_cleared.forget(); }
    const RecentFiles &recentFiles() const { return m_recent; }
    // Reads the recent files list from the settings file.
    void loadRecentFiles();

    // The save prompt: "Save changes?" with Yes, No and Cancel. False when
    // the command that asked must not go on: the user cancelled the box (Esc
    // and the close button cancel too), or wanted the changes saved and they
    // were not (Save As cancelled, or the save failed).
    bool CheckSaveNeeded();
    // Makes the page, whose settings the user has just accepted, a new
    // calendar without a file and without contents.
    void startNew();
    void Open1Click();
    void MRUItemClick(const QString &path);
    // True when the file was read; otherwise no document is left.
    bool OpenCalendarFile(const QString &path);
    // A file handed in from outside the window (the command line, a second
    // start, a file dropped on the window). After the save prompt a calendar
    // file is opened, and a style sheet (*.QLS) starts a new calendar in its
    // style; anything else is refused as File > Open refuses it. True when a
    // document came of it; otherwise the reason has been shown.
    bool openFromOutside(const QString &path);
    // Starts a new untitled calendar in the default style with nothing in it
    // yet to save.
    void startUntouched();
    void mnuSaveClick();
    // True when a file was written.
    bool mnuSaveAsClick();
    // True when the file was written; otherwise the failure has been shown
    // and the file name and modified flag are as they were.
    bool SaveCalendarFile(const QString &path);
    void mnuSaveAsBitmapClick();
    // Cancel Changes: after the question, the page goes back to its file.
    void mnuCancelChangesClick();
    void clearAllCells();
    bool canUndoClearAll() const { return m_cleared.canRestore(); }
    // The cleared cells get their texts back, and the page the modified
    // state it had before the clear.
    void undoClearAll();
    // Import Events: reads every file first, so that one that cannot be read
    // is shown and changes nothing; then appends the events that fall on the
    // page's days to their cells in font (see AppendEventsToPage). Undo right
    // after takes the whole import back. Returns the lines added.
    int importEvents(const QStringList &files, const CalFont &font);

signals:
    // Buttons and menu items may have to follow.
    void stateChanged();
    // The file name changed: the caption follows.
    void fileNameChanged();
    // The page is shown when there is a document and hidden when there is none.
    void documentShown(bool shown);
    void recentFilesChanged();

private:
    void addRecentFile(const QString &path);

    TCalendarPanel &m_page;
    CellEditSession &m_session;
    DesignerDialogs &m_dialogs;
    QWidget &m_window;
    QString m_fileName;
    bool m_modified = false;
    ClearedCells m_cleared;
    RecentFiles m_recent;
};

} // namespace ql
