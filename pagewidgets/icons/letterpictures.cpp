/*
 * Draws one button letter as a transparent 16 by 16 premultiplied image: the letter, 14 pixels
 * high in the font named below, with bold, italic or underline switched on to match and centred in
 * the square.
 */
#include "letterpictures.h"

#include <QFont>
#include <QPainter>

namespace ql {

QImage DrawLetterPicture(LetterPicture letter)
{
    QImage image(16, 16, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setPen(Qt::black);
    QFont f(QStringLiteral("Times New Roman"));
    f.setPixelSize(14);
    f.setBold(letter == LetterPicture::Bold);
    f.setItalic(letter == LetterPicture::Italic);
    f.setUnderline(letter == LetterPicture::Underline);
    p.setFont(f);
    // Any value other than Bold or Italic draws U.
    const QString text = letter == LetterPicture::Bold     ? QStringLiteral("B")
                         : letter == LetterPicture::Italic ? QStringLiteral("I")
                                                           : QStringLiteral("U");
    p.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, text);
    return image;
}

} // namespace ql
