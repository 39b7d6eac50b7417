/*
 * Supplies the messages for each cell limit and the counts that check a cell's rich text against
 * them. excess tests in a fixed order (characters, paragraphs, pictures, runs, then the longest
 * unbroken run of each paragraph) and returns the message of the first limit exceeded, so the
 * document-wide counts come before the per-paragraph line-break scan. countPictures walks every
 * fragment once and serves both picturePixels and excess; runs walks the fragments the same way
 * but counts only text.
 */
#include "celllimits.h"

#include "picturehandler.h"

#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextImageFormat>

namespace ql::CellLimits {

QString tooManyCharacters()
{
    return QStringLiteral("A cell holds more text than a cell can take (more than %L1 characters).")
        .arg(kMaxCharacters);
}

QString tooManyParagraphs()
{
    return QStringLiteral("A cell holds more paragraphs than a cell can take (more than %L1).")
        .arg(kMaxParagraphs);
}

QString tooManyPictures()
{
    return QStringLiteral("A cell holds more pictures than a cell can take (more than %L1).")
        .arg(kMaxPictures);
}

QString runTooLong()
{
    return QStringLiteral("A cell holds a word longer than a cell can take (more than %L1 "
                          "characters without a break).")
        .arg(kMaxUnbrokenRun);
}

QString pageFullOfPictures()
{
    return QStringLiteral(
        "The pictures of this page already take all the room a page has for pictures.");
}

QString tooManyRuns()
{
    return QStringLiteral(
               "The cells of this page change their text's format more often than a page can take "
               "(more than %L1 runs).")
        .arg(kPageRuns);
}

qsizetype longestUnbrokenRun(const QString &text)
{
    // A text no longer than the limit cannot hold a longer run, so the boundary search is skipped.
    if (text.size() <= kMaxUnbrokenRun)
        return text.size();
    QTextBoundaryFinder lines(QTextBoundaryFinder::Line, text);
    qsizetype longest = 0;
    qsizetype last = 0;
    // A segment between break opportunities ends with the spaces after its
    // word, which are no part of the run.
    auto runOf = [&](qsizetype from, qsizetype to) {
        while (to > from && text.at(to - 1).isSpace())
            --to;
        return to - from;
    };
    // Each boundary closes the segment that began at the previous one, and the call after the loop
    // covers whatever text follows the last boundary returned; in "ab cd" the segment before the
    // break is "ab ", which counts as 2 once its space is dropped.
    for (qsizetype at = lines.toNextBoundary(); at >= 0; at = lines.toNextBoundary()) {
        longest = std::max(longest, runOf(last, at));
        last = at;
    }
    return std::max(longest, runOf(last, text.size()));
}

namespace {

// Pictures and their pixels: one object replacement character each.
void countPictures(const QTextDocument &document, qint64 &count, qint64 &pixels)
{
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid() || !fragment.charFormat().isImageFormat())
                continue;
            const QImage image =
                PictureHandler::image(document, fragment.charFormat().toImageFormat());
            // A fragment of several adjacent characters sharing one image format counts as that
            // many pictures, each with the image's full pixels.
            count += fragment.length();
            pixels += fragment.length() * qint64(image.width()) * image.height();
        }
    }
}

} // namespace

qint64 picturePixels(const QTextDocument &document)
{
    qint64 count = 0;
    qint64 pixels = 0;
    countPictures(document, count, pixels);
    return pixels;
}

qint64 runs(const QTextDocument &document)
{
    qint64 count = 0;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            // Picture fragments are left out, so a picture placed between two pieces of text in
            // the same format still leaves them as two runs.
            if (it.fragment().isValid() && !it.fragment().charFormat().isImageFormat())
                ++count;
        }
    }
    return count;
}

QString excess(const QTextDocument &document, qint64 runsAllowed)
{
    // Paragraph ends count as characters, the document's final one not.
    if (document.characterCount() - 1 > kMaxCharacters)
        return tooManyCharacters();
    if (document.blockCount() > kMaxParagraphs)
        return tooManyParagraphs();
    qint64 count = 0;
    qint64 pixels = 0;
    countPictures(document, count, pixels);
    if (count > kMaxPictures)
        return tooManyPictures();
    if (runs(document) > runsAllowed)
        return tooManyRuns();
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        // Each paragraph's text is checked on its own, so a paragraph end always ends a run.
        if (longestUnbrokenRun(block.text()) > kMaxUnbrokenRun)
            return runTooLong();
    }
    return QString();
}

} // namespace ql::CellLimits
