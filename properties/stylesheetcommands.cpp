/*
 * Wraps the page's style sheet writer and reader in the steps around them: a file dialog through
 * the prompts, a check that the name ends in .QLS, a busy cursor during the work, and a message
 * for any Error thrown. Loading is split in two, so the caller gets the file name first and only
 * then reads it into the page.
 */
#include "stylesheetcommands.h"

#include "busycursor.h"
#include "calendarpanel.h"
#include "error.h"
#include "programfolders.h"
#include "propertiesprompts.h"

#include <QFileInfo>

namespace ql {

const QString StyleSheetCommands::Filter = QStringLiteral("Calendar Style Sheet (*.QLS)");

namespace {

const QString kSuffix = QStringLiteral("QLS");

} // namespace

StyleSheetCommands::StyleSheetCommands(TCalendarPanel &page, PropertiesPrompts &prompts,
                                       QWidget *parent)
    : m_page(page), m_prompts(prompts), m_parent(parent)
{
}

bool StyleSheetCommands::HasStyleSheetExtension(const QString &fileName)
{
    const QString name = QFileInfo(fileName).fileName();
    // QFileInfo strips the folder first, so a dot in a folder name is ignored; "a.b.qls" gives
    // ".qls", which upper-cased matches ".QLS".
    const int dot = name.lastIndexOf(u'.');
    return dot >= 0 && name.mid(dot).toUpper() == QStringLiteral(".QLS");
}

QString StyleSheetCommands::unableToOpenMessage(const QString &fileName, const QString &reason)
{
    // The \r breaks set out the file, then the two likely causes, then after a blank line the
    // reader's own reason.
    return QStringLiteral("Unable to open ") + fileName +
           QStringLiteral(". Possibly \rcorrupted, possibly not a Calendar Style file") +
           QStringLiteral("\r\r") + reason;
}

void StyleSheetCommands::save()
{
    // The folder the program writes to: the program's own when it may write
    // there, otherwise the user's data folder.
    const QString name =
        m_prompts.saveFileName(m_parent, QStringLiteral("Save As Calendar Style Sheet"),
                               DataFolder() + QStringLiteral("MyStyle.QLS"), Filter, kSuffix);
    // An empty name means the dialog was cancelled.
    if (name.isEmpty())
        return;
    // A name typed with another extension is refused here rather than written.
    if (!HasStyleSheetExtension(name)) {
        m_prompts.information(m_parent,
                              QStringLiteral("Must save as a Calendar Style Sheet (*.QLS)"));
        return;
    }
    try {
        // The busy cursor lasts only for the write and ends with the scope, also when an Error
        // escapes.
        BusyCursor busy;
        m_page.SaveToStyleSheet(name);
    } catch (const Error &e) {
        m_prompts.information(m_parent, e.message());
    }
}

QString StyleSheetCommands::chooseFileToLoad()
{
    // Starts in the data folder, where save also suggests its file.
    QString name = m_prompts.openFileName(m_parent, QStringLiteral("Open Calendar Style Sheet"),
                                          DataFolder(), Filter, kSuffix);
    if (name.isEmpty())
        return {};
    if (!HasStyleSheetExtension(name)) {
        m_prompts.information(m_parent, QStringLiteral("Must be a Calendar Style Sheet (*.QLS)"));
        return {};
    }
    return name;
}

void StyleSheetCommands::load(const QString &name)
{
    try {
        BusyCursor busy;
        // A thrown Error is caught, so the call returns normally and the user sees the message
        // instead.
        m_page.LoadFromStyleSheet(name);
    } catch (const Error &e) {
        // The user is told which file and the two likely reasons, then what
        // the reader found.
        m_prompts.information(m_parent,
                              unableToOpenMessage(QFileInfo(name).absoluteFilePath(), e.message()));
    }
}

} // namespace ql
