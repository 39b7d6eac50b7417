/*
 * Implements the prompts with real Qt dialogs, message boxes and help pages, each call blocking
 * until it is answered. File dialogs and help pass straight to helper functions. Message boxes get
 * a parent window, through boxWindow, only under window modality. The two dialogs built here go
 * through run, which makes them window-modal in that same case.
 */
#include "widgetprompts.h"

#include "filedialogs.h"
#include "fontcolordialog.h"
#include "helpviewer.h"
#include "messageboxes.h"

#include <QColorDialog>
#include <QPushButton>

namespace ql {

QWidget *WidgetPrompts::boxWindow(QWidget *parent) const
{
    // Under program modality the parent is dropped, so the box is not made modal to the window
    // that asks.
    return m_modality == Modality::Window ? parent : nullptr;
}

int WidgetPrompts::run(QDialog &dialog) const
{
    // This is set before exec(), which otherwise shows the dialog modal to the whole application;
    // exec() blocks until the dialog closes.
    if (m_modality == Modality::Window)
        dialog.setWindowModality(Qt::WindowModal);
    return dialog.exec();
}

QString WidgetPrompts::openFileName(QWidget *parent, const QString &title, const QString &folder,
                                    const QString &filter, const QString &defaultSuffix)
{
    return AskOpenFileName(parent, title, folder, filter, defaultSuffix);
}

QString WidgetPrompts::saveFileName(QWidget *parent, const QString &title,
                                    const QString &proposedPath, const QString &filter,
                                    const QString &defaultSuffix)
{
    return AskSaveFileName(parent, title, proposedPath, filter, defaultSuffix);
}

Prompts::SaveChoice WidgetPrompts::saveFileAndFilter(QWidget *parent, const QString &title,
                                                     const QString &proposedPath,
                                                     const QString &filter,
                                                     const QString &defaultSuffix)
{
    SaveChoice choice;
    // choice.filter is handed over by address, so one dialog call can set the filter alongside the
    // path.
    choice.path =
        AskSaveFileName(parent, title, proposedPath, filter, defaultSuffix, &choice.filter);
    return choice;
}

void WidgetPrompts::information(QWidget *parent, const QString &text)
{
    InformationBox(text, boxWindow(parent));
}

void WidgetPrompts::error(QWidget *parent, const QString &text, const QString &caption)
{
    ErrorBox(text, caption, boxWindow(parent));
}

bool WidgetPrompts::question(QWidget *parent, const QString &text, const QString &caption)
{
    return YesNoQuestion(text, caption, boxWindow(parent));
}

Answer WidgetPrompts::yesNoCancel(QWidget *parent, const QString &text, const QString &caption)
{
    return YesNoCancelQuestion(text, caption, boxWindow(parent));
}

std::optional<FontAndColor> WidgetPrompts::chooseFontAndColor(QWidget *parent,
                                                              const FontAndColor &initial,
                                                              const QString &title)
{
    FontColorDialog dialog(initial, *this, title, parent);
    if (run(dialog) != QDialog::Accepted)
        return std::nullopt;
    return dialog.font();
}

std::optional<QColor> WidgetPrompts::chooseColor(QWidget *parent, const QColor &initial,
                                                 const QString &title, bool customColors)
{
    QColorDialog dialog(initial, parent);
    // This uses Qt's own dialog rather than the platform's, so its buttons are QPushButton
    // children that the search below can find.
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    if (!title.isEmpty())
        dialog.setWindowTitle(title);
    if (!customColors) {
        // Qt's dialog cannot be told to leave out custom colours; its button
        // for adding one is hidden instead.
        const auto buttons = dialog.findChildren<QPushButton *>();
        for (QPushButton *b : buttons) {
            // Buttons are matched by caption, ignoring case; for example, Qt's "&Add to Custom
            // Colors" contains "Custom" and is hidden.
            if (b->text().contains(QLatin1String("Custom"), Qt::CaseInsensitive))
                b->hide();
        }
    }
    // An accepted dialog with an invalid colour counts as cancelled, so callers never receive an
    // invalid QColor.
    if (run(dialog) != QDialog::Accepted || !dialog.selectedColor().isValid())
        return std::nullopt;
    return dialog.selectedColor();
}

void WidgetPrompts::help(QWidget *, int context)
{
    // The parent window is not used; the help page is chosen by the context number alone.
    ContextHelp(context);
}

void WidgetPrompts::helpContents(QWidget *)
{
    HelpContents();
}

} // namespace ql
