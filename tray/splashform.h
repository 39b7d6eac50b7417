#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace ql {

class TEyes;

// The About box: program name, version, the platform line, the settings file
// and the notes folder in use (they differ unless the install is portable),
// and two eyes that follow the mouse.
class TSplashform : public QDialog
{
    Q_OBJECT

public:
    explicit TSplashform(QWidget *parent = nullptr);

    static QString versionText();
    static QString platformText() { return QStringLiteral("for Linux desktops (Qt 6)"); }

    QPushButton *okButton() const { return m_okButton; }
    TEyes *eyes(int which) const { return m_eyes[which]; }
    QLabel *settingsFileLabel() const { return m_settingsFile; }
    QLabel *notesFolderLabel() const { return m_notesFolder; }

private:
    QPushButton *m_okButton = nullptr;
    TEyes *m_eyes[2] = {nullptr, nullptr};
    QLabel *m_settingsFile = nullptr;
    QLabel *m_notesFolder = nullptr;
};

} // namespace ql
