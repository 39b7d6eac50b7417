#include "traydialogs.h"

#include "calendarfontdialog.h"
#include "centerform.h"
#include "helpviewer.h"
#include "splashform.h"

#include <QColorDialog>
#include <QMessageBox>

namespace ql {

namespace {

QString withLineBreaks(QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    return text;
}

// The tray program's boxes and dialogs are modal to its window only, so
// that the tray icon's menu (Show Calendar, Exit) keeps working while one
// is open.
int runModalToWindow(QDialog &dialog)
{
    dialog.setWindowModality(Qt::WindowModal);
    return dialog.exec();
}

QMessageBox::StandardButton showBox(QWidget *parent, QMessageBox::Icon icon, const QString &caption,
                                    const QString &text, QMessageBox::StandardButtons buttons)
{
    QMessageBox box(icon, caption, withLineBreaks(text), buttons, parent);
    return static_cast<QMessageBox::StandardButton>(runModalToWindow(box));
}

} // namespace

std::optional<QColor> TrayDialogs::chooseColor(QWidget *parent, const QColor &initial,
                                               const QString &title)
{
    QColorDialog dialog(initial, parent);
    dialog.setWindowTitle(title);
    if (runModalToWindow(dialog) != QDialog::Accepted || !dialog.selectedColor().isValid())
        return std::nullopt;
    return dialog.selectedColor();
}

std::optional<CalendarFontChoice> TrayDialogs::chooseFont(QWidget *parent,
                                                          const CalendarFontChoice &initial)
{
    CalendarFontDialog dialog(initial, parent);
    if (runModalToWindow(dialog) != QDialog::Accepted)
        return std::nullopt;
    return dialog.choice();
}

void TrayDialogs::showError(QWidget *parent, const QString &message)
{
    showBox(parent, QMessageBox::Warning, QStringLiteral("Osprel"), message, QMessageBox::Ok);
}

void TrayDialogs::showInformation(QWidget *parent, const QString &message)
{
    showBox(parent, QMessageBox::Information, QStringLiteral("Information"), message,
            QMessageBox::Ok);
}

bool TrayDialogs::askYesNo(QWidget *parent, const QString &question, const QString &caption)
{
    // Esc and the close button answer No: the box has no Cancel button.
    return showBox(parent, QMessageBox::Question, caption, question,
                   QMessageBox::Yes | QMessageBox::No)
           == QMessageBox::Yes;
}

void TrayDialogs::showAbout(QWidget *parent)
{
    TSplashform box(parent);
    CenterForm(&box);
    runModalToWindow(box);
}

void TrayDialogs::showHelpContents()
{
    HelpContents();
}

void TrayDialogs::showContextHelp(int context)
{
    ContextHelp(context);
}

} // namespace ql
