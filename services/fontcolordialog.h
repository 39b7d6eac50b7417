#pragma once

#include "prompts.h"

#include <QDialog>

class QFontDialog;

namespace ql {

class ColorSwatchButton;

// The font dialog of both programs: the desktop's font chooser with its
// underline and strike-out effects, and the font's colour beside it, since
// the fonts of a page and of the tray calendar carry their colour and Qt's
// font dialog has none.
class FontColorDialog : public QDialog
{
    Q_OBJECT

public:
    FontColorDialog(const FontAndColor &initial, Prompts &prompts, const QString &title,
                    QWidget *parent = nullptr);

    FontAndColor font() const;

    static QFont toQFont(const FontAndColor &font);
    // Face, point size, style and the given colour.
    static FontAndColor fromQFont(const QFont &font, const QColor &color);

private:
    QFontDialog *m_fontDialog = nullptr;
    ColorSwatchButton *m_color = nullptr;
    QString m_initialName;
    QString m_initialFamily;
    // Bold and italic of the font asked for, and as the chooser first showed
    // them.
    bool m_initialBold = false;
    bool m_initialItalic = false;
    bool m_shownBold = false;
    bool m_shownItalic = false;
};

} // namespace ql
