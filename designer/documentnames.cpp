/*
 * Builds the window caption and the file names the save dialogs propose, and checks or fixes a
 * path's extension; an open file's name decides each name, and only an untitled calendar falls
 * back to the page's month and year.
 */
#include "documentnames.h"

#include "calendarpanel.h"
#include "filedialogs.h"

#include <QFileInfo>
#include <QImageWriter>

namespace ql {

namespace {

// Month names are the user's own text; a slash in one would make the
// proposed name point into a folder.
QString monthAndYear(const TCalendarPanel &page)
{
    QString month;
    page.GetMonthName(page.MainCalMonth(), month);
    // The first three letters are taken before any slash is removed, so "December" in 1997 gives
    // "Dec1997", while a month named "N/A..." gives only "NA".
    month = month.left(3);
    month.remove(QLatin1Char('/'));
    return month + QString::number(page.MainCalYear());
}

} // namespace

QString WindowCaption(const QString &fileName, int magnification)
{
    QString caption = QStringLiteral("Quillon");
    // Only the name without its folder is shown; an untitled calendar shows just the program's
    // name and the magnification.
    if (!fileName.isEmpty())
        caption += QStringLiteral("  [") + QFileInfo(fileName).fileName() + QLatin1Char(']');
    caption += QStringLiteral("    [") + QString::number(magnification) + QStringLiteral("%]");
    return caption;
}

QString ProposedCalendarFileName(const TCalendarPanel &page, const QString &fileName)
{
    if (!fileName.isEmpty())
        return QFileInfo(fileName).fileName();
    return monthAndYear(page) + QStringLiteral(".QLF");
}

QString ProposedImageFileName(const TCalendarPanel &page, const QString &fileName,
                              const QString &extension)
{
    if (fileName.isEmpty())
        return monthAndYear(page) + extension;
    const QFileInfo info(fileName);
    const QString name = info.fileName();
    // A name whose only dot is its first character, or one with no dot, keeps its whole name;
    // "DEC1997.QLF" with ".BMP" gives "DEC1997.BMP".
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    return (dot > 0 ? name.left(dot) : name) + extension;
}

bool HasCalendarFileExtension(const QString &path)
{
    return path.endsWith(QLatin1String(".QLF"), Qt::CaseInsensitive);
}

bool HasStyleSheetExtension(const QString &path)
{
    return path.endsWith(QLatin1String(".QLS"), Qt::CaseInsensitive);
}

QString ImagePathForFilter(const QString &path, const QString &filter)
{
    const QString extension = FilterExtension(filter);
    if (path.isEmpty() || extension.isEmpty())
        return path;
    const QFileInfo info(path);
    const QString suffix = info.suffix();
    // Compared in any case, so "cal.png" with a PNG filter stays as it is.
    if (suffix.compare(extension, Qt::CaseInsensitive) == 0)
        return path;
    // A suffix counts as an image type only when QImageWriter can write it, and it lists formats
    // in lower case; so "cal.bmp" gets the PNG filter's extension instead, but "Dec.1997" keeps
    // its suffix and gets it added: "Dec.1997.PNG".
    const bool imageSuffix = !suffix.isEmpty() && QImageWriter::supportedImageFormats().contains(
                                                      suffix.toLower().toLatin1());
    // The extra one strips the dot before the suffix.
    const QString base = imageSuffix ? path.left(path.size() - suffix.size() - 1) : path;
    return base + QLatin1Char('.') + extension;
}

} // namespace ql
