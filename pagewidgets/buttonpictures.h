#pragma once

#include "letterpictures.h"

#include <QIcon>
#include <QImage>

namespace ql {

// The small pictures of the toolbar and the button column, drawn rather
// than shipped so they stay crisp at any screen scale.
enum class ButtonPicture
{
    Bold,
    Italic,
    Underline,
    AlignLeft,
    AlignRight,
    AlignCenter,
    Copy,
    Cut,
    Paste,
    SelectAll,
    ZoomIn,
    ZoomOut,
    Properties,
    Print,
};

QIcon PictureIcon(ButtonPicture picture);
// The bold, italic or underline button's letter: the picture drawn at build
// time, or drawn now when the build has none.
QImage LetterButtonPicture(LetterPicture letter);

// The program's icon: a calendar page (icons/quillon-*.png, the sizes of
// quillon/desktop/quillon.svg).
QIcon ApplicationIcon();
// One size of it as decoded at build time (premultiplied ARGB32), or a null
// image when the build left it out.
QImage DecodedIconSize(int size);

} // namespace ql
