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

// The sizes the program's windows carry their icon in. Every size goes to the
// window system with each window, pixel by pixel (256 KB for the 256-pixel
// size alone), while task bars and window lists draw 16 to 64 pixels; a
// desktop that shows the icon larger takes it from the icon theme, where all
// sizes are installed with the menu entry.
inline constexpr int kWindowIconSizes[] = {16, 32, 48, 64};

// The program's icon: a calendar page (icons/quillon-*.png, the sizes of
// quillon/desktop/quillon.svg), in kWindowIconSizes.
QIcon ApplicationIcon();
// One size of it as decoded at build time (premultiplied ARGB32), or a null
// image when the build left it out.
QImage DecodedIconSize(int size);

} // namespace ql
