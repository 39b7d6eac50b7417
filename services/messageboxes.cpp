#include "messageboxes.h"

#include <QApplication>
#include <QMessageBox>

namespace ql {

namespace {

QString withLineBreaks(QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    return text;
}

QMessageBox::StandardButton ask(QMessageBox::Icon icon, const QString &caption, const QString &text,
                                QMessageBox::StandardButtons buttons, QWidget *window)
{
    QMessageBox box(icon, caption, withLineBreaks(text), buttons,
                    window ? window : QApplication::activeWindow());
    box.setWindowModality(window ? Qt::WindowModal : Qt::ApplicationModal);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

} // namespace

void InformationBox(const QString &text, QWidget *window)
{
    ask(QMessageBox::Information, QStringLiteral("Information"), text, QMessageBox::Ok, window);
}

void ErrorBox(const QString &text, const QString &caption, QWidget *window)
{
    ask(QMessageBox::Warning, caption, text, QMessageBox::Ok, window);
}

bool YesNoQuestion(const QString &text, const QString &caption, QWidget *window)
{
    // The box has no Cancel button, so Esc and the close button answer No.
    return ask(QMessageBox::Question, caption, text, QMessageBox::Yes | QMessageBox::No, window) ==
           QMessageBox::Yes;
}

Answer YesNoCancelQuestion(const QString &text, const QString &caption, QWidget *window)
{
    // A box with a Cancel button makes it the answer of Esc and of the close
    // button; anything else that ends the box counts as Cancel too.
    switch (ask(QMessageBox::Question, caption, text,
                QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, window)) {
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    default:
        return Answer::Cancel;
    }
}

} // namespace ql
