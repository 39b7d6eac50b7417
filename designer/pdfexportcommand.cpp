/*
 * Runs File > Export PDF: the options dialog, then the save dialog, then WritePdf on a copy of the
 * page. The embed-fonts answer is stored in the settings file's PDF section and read back to
 * preset the dialog next time.
 */
#include "pdfexportcommand.h"

#include "busycursor.h"
#include "calendarpanel.h"
#include "designerdialogs.h"
#include "documentnames.h"
#include "error.h"
#include "filedialogs.h"
#include "inifile.h"
#include "pdfexport.h"
#include "programfolders.h"

#include <algorithm>
#include <optional>

namespace ql {

namespace {

const QString kPdfSection = QStringLiteral("PDF");
const QString kEmbedFontsKey = QStringLiteral("EmbedFonts");

void rememberEmbedFonts(bool embed)
{
    // The settings file is written only when the answer differs from the stored one.
    if (PdfExportCommand::embedFontsChosen() == embed)
        return;
    try {
        IniFile settings = SettingsFile();
        settings.writeBool(kPdfSection, kEmbedFontsKey, embed);
    } catch (const Error &) {
        // The next export proposes the old answer; nothing else is lost.
    }
}

} // namespace

bool PdfExportCommand::embedFontsChosen()
{
    // Without a stored answer, the dialog starts with fonts not embedded.
    return SettingsFile().readBool(kPdfSection, kEmbedFontsKey, false);
}

PdfExportCommand::PdfExportCommand(const TCalendarPanel &page, DesignerDialogs &dialogs,
                                   QWidget *parent)
    : m_page(page), m_dialogs(dialogs), m_parent(parent)
{
}

QString PdfExportCommand::proposedPath(const TCalendarPanel &page, const QString &fileName)
{
    return LastFolder(FileKind::Pdf) +
           ProposedImageFileName(page, fileName, QStringLiteral(".pdf"));
}

bool PdfExportCommand::run(const QString &fileName)
{
    const std::optional<PdfExportChoice> choice =
        m_dialogs.exportPdf(m_parent, m_page.CalendarLayout());
    if (!choice)
        return false;
    // The answer is stored before the save dialog, so it is kept even if that dialog is then
    // cancelled.
    rememberEmbedFonts(choice->EmbedFonts);
    const QString path = m_dialogs.saveFileName(
        m_parent, QStringLiteral("Export PDF"), proposedPath(m_page, fileName),
        QStringLiteral("PDF File (*.pdf)"), QStringLiteral("pdf"));
    RememberFolder(FileKind::Pdf, path);
    if (path.isEmpty())
        return false;

    // The writer steps the date and empties the cells of the page it is
    // given; the window's page must not show any of that, also not while the
    // progress window lets it repaint.
    TCalendarPanel copy;
    copy.AssignPage(m_page);

    // The count is kept between 1 and kMaxPdfExportPages; a 0 becomes 1.
    const int pages = std::clamp(choice->Pages, 1, kMaxPdfExportPages);
    const PdfFonts fonts = choice->EmbedFonts ? PdfFonts::Embedded : PdfFonts::Standard;
    QString failure;
    bool written = false;
    try {
        // Four or more pages get a progress window; one to three pages get only a busy cursor.
        if (pages > kPagesWithoutProgress) {
            const PdfPageProgress progress = m_dialogs.exportProgress(m_parent, pages);
            written = WritePdf(copy, path, pages, choice->KeepContents, progress, {}, {}, fonts);
        } else {
            BusyCursor busy;
            written = WritePdf(copy, path, pages, choice->KeepContents, {}, {}, {}, fonts);
        }
    } catch (const Error &e) {
        // Only Error is caught: its message is shown and written stays false. A false return
        // without an exception shows nothing.
        failure = e.message();
    }
    if (!failure.isEmpty())
        m_dialogs.information(m_parent, failure);
    return written;
}

} // namespace ql
