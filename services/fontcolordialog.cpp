#include "fontcolordialog.h"

#include "colorswatchbutton.h"
#include "embeddedfontchooser.h"

#include <QDialogButtonBox>
#include <QFontInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace ql {

FontColorDialog::FontColorDialog(const FontAndColor &initial, Prompts &prompts,
                                 const QString &title, QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(title);
    // The dialog lists this machine's faces; a face it lacks ("Times New
    // Roman" on most Linux desktops) starts out as the face the font is
    // drawn with, in the font's own style.
    QFont start = toQFont(initial);
    start.setFamily(QFontInfo(start).family());
    m_fontDialog = new EmbeddedFontChooser(start, *this);
    m_initialName = initial.Name;
    m_initialFamily = m_fontDialog->currentFont().family();
    m_initialBold = initial.Bold;
    m_initialItalic = initial.Italic;
    const QFont shown = m_fontDialog->currentFont();
    m_shownBold = shown.bold();
    m_shownItalic = shown.italic();

    m_color = new ColorSwatchButton(prompts, this);
    m_color->setObjectName(QStringLiteral("FontColor"));
    m_color->setDialogTitle(QStringLiteral("Font Color"));
    m_color->setColor(initial.Color);
    auto *colorLabel = new QLabel(QStringLiteral("&Color:"), this);
    colorLabel->setBuddy(m_color);
    auto *colorRow = new QHBoxLayout;
    colorRow->addWidget(colorLabel);
    colorRow->addWidget(m_color);
    colorRow->addStretch();

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // Enter in the chooser's size field reaches this dialog, which clicks its
    // default button. Without this the chooser's own hidden OK button would
    // count as the default one and Enter would do nothing.
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_fontDialog);
    layout->addLayout(colorRow);
    layout->addWidget(buttons);
}

FontAndColor FontColorDialog::font() const
{
    FontAndColor f = fromQFont(m_fontDialog->currentFont(), m_color->color());
    // A face this machine lacks ("Times New Roman" from a calendar made
    // elsewhere) is shown as its nearest match; unless the user picked
    // another face, the font keeps the name it had, so the document and
    // other machines still get the face it asked for.
    if (f.Name == m_initialFamily) {
        f.Name = m_initialName;
        // The face shown may have no bold or italic of its own (they are
        // drawn made up from the plain one); while the user leaves the style
        // as the chooser showed it, the font keeps its own.
        if (f.Bold == m_shownBold && f.Italic == m_shownItalic) {
            f.Bold = m_initialBold;
            f.Italic = m_initialItalic;
        }
    }
    return f;
}

QFont FontColorDialog::toQFont(const FontAndColor &f)
{
    QFont font(f.Name);
    font.setPointSize(std::max(1, f.Size));
    font.setBold(f.Bold);
    font.setItalic(f.Italic);
    font.setUnderline(f.Underline);
    font.setStrikeOut(f.StrikeOut);
    return font;
}

FontAndColor FontColorDialog::fromQFont(const QFont &font, const QColor &color)
{
    FontAndColor f;
    f.Name = font.family();
    f.Size = font.pointSize() > 0 ? font.pointSize() : qRound(font.pointSizeF());
    f.Bold = font.bold();
    f.Italic = font.italic();
    f.Underline = font.underline();
    f.StrikeOut = font.strikeOut();
    f.Color = color;
    return f;
}

} // namespace ql
