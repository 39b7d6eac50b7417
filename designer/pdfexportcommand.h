#pragma once

#include <QString>

class QWidget;

namespace ql {

class DesignerDialogs;
class TCalendarPanel;

// File > Export PDF: asks how many pages and where, then writes the page as
// quillon-export does (text as text, PDF's standard fonts for the Liberation
// faces and every other font embedded, or all embedded when asked; the
// page's paper and orientation). The pages are drawn from a copy, so the document on screen
// keeps its date, its cells and its modified state whatever happens, and a
// cancelled or failed export leaves no file and an older one as it was.
class PdfExportCommand
{
public:
    // Questions and progress go through dialogs, over parent.
    PdfExportCommand(const TCalendarPanel &page, DesignerDialogs &dialogs, QWidget *parent);

    // Runs the command for the page of the calendar file fileName (empty
    // when untitled). True when a PDF was written; a failure has been shown.
    bool run(const QString &fileName);

    // The file the save dialog proposes: the calendar file's name, or the
    // month and year of an untitled page, with .pdf, in the user's data folder.
    static QString proposedPath(const TCalendarPanel &page, const QString &fileName);

    // Whether the last export asked for every font in the file; the dialog
    // starts with that answer. Kept in the settings file.
    static bool embedFontsChosen();

    // Exports of more pages than this show a progress window that can cancel them.
    static constexpr int kPagesWithoutProgress = 3;

private:
    const TCalendarPanel &m_page;
    DesignerDialogs &m_dialogs;
    QWidget *m_parent = nullptr;
};

} // namespace ql
