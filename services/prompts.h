#pragma once

#include "messageboxes.h"

#include <QColor>
#include <QString>
#include <optional>

class QWidget;

namespace ql {

// A font with its colour, as the font-and-colour dialog shows it: the page
// fonts and the tray calendar's font both carry their colour.
struct FontAndColor
{
    QString Name;
    int Size = 10;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool StrikeOut = false;
    QColor Color = Qt::black;

    bool operator==(const FontAndColor &o) const
    {
        return Name == o.Name && Size == o.Size && Bold == o.Bold && Italic == o.Italic &&
               Underline == o.Underline && StrikeOut == o.StrikeOut && Color == o.Color;
    }
    bool operator!=(const FontAndColor &o) const { return !(*this == o); }
};

// Every modal question and chooser a window of either program opens goes
// through here, so tests answer them from a script instead of blocking on a
// real dialog. What only one program asks (its properties dialog, print
// dialogs, About box) sits in that program's own interface beside this one.
class Prompts
{
public:
    virtual ~Prompts() = default;

    // An existing file chosen by the user, or empty when cancelled. The
    // default suffix is added to a name typed without one.
    virtual QString openFileName(QWidget *parent, const QString &title, const QString &folder,
                                 const QString &filter,
                                 const QString &defaultSuffix = QString()) = 0;
    // A file name to write, the user having confirmed overwriting an existing
    // file; empty when cancelled. proposedPath is folder and proposed name.
    virtual QString saveFileName(QWidget *parent, const QString &title, const QString &proposedPath,
                                 const QString &filter, const QString &defaultSuffix) = 0;
    // The same, with the file type filter the user left selected (empty when
    // a dialog cannot tell).
    struct SaveChoice
    {
        QString path;
        QString filter;
    };
    virtual SaveChoice saveFileAndFilter(QWidget *parent, const QString &title,
                                         const QString &proposedPath, const QString &filter,
                                         const QString &defaultSuffix)
    {
        return {saveFileName(parent, title, proposedPath, filter, defaultSuffix), QString()};
    }
    // The information box (caption "Information"); "\r" breaks lines.
    virtual void information(QWidget *parent, const QString &text) = 0;
    // A command's failure, under the program's name as caption.
    virtual void error(QWidget *parent, const QString &text, const QString &caption) = 0;
    // A Yes/No question; true for Yes. Esc and the close button answer No.
    virtual bool question(QWidget *parent, const QString &text, const QString &caption) = 0;
    // A Yes/No/Cancel question; Esc and the close button answer Cancel.
    virtual Answer yesNoCancel(QWidget *parent, const QString &text, const QString &caption) = 0;
    // Face, size, style and colour under the given caption; nothing when
    // cancelled. A face this machine lacks comes back as it was unless the
    // user picked another.
    virtual std::optional<FontAndColor>
    chooseFontAndColor(QWidget *parent, const FontAndColor &initial, const QString &title) = 0;
    // Nothing when cancelled. An empty title keeps the dialog's own;
    // customColors false: the dialog offers no custom colours to define.
    virtual std::optional<QColor> chooseColor(QWidget *parent, const QColor &initial,
                                              const QString &title = QString(),
                                              bool customColors = true) = 0;
    // The help page of a context, and the contents page.
    virtual void help(QWidget *parent, int context) = 0;
    virtual void helpContents(QWidget *parent) = 0;
};

} // namespace ql
