#pragma once

#include <QImage>

namespace ql {

// The letters on the bold, italic and underline buttons.
enum class LetterPicture
{
    Bold,
    Italic,
    Underline,
};

// The letter as its 16-pixel button picture, drawn in Times New Roman. The
// program shows the copies drawn at build time (see rawletters.cpp), so a
// start loads no faces for them; this draws them where a build has none.
QImage DrawLetterPicture(LetterPicture letter);

} // namespace ql
