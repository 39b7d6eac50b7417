#pragma once

#include <QByteArray>
#include <QString>

namespace ql {

// The user's login start entry for osprel: "osprel.desktop" in the XDG
// autostart folder ($XDG_CONFIG_HOME/autostart, else ~/.config/autostart),
// which desktop sessions read at login. Its text is the autostart launcher
// the package installs (share/osprel/autostart/osprel.desktop), or the copy
// built into the program when none is installed; the command is made to name
// the running program's full path when "osprel" alone would not find it.
class AutostartEntry
{
public:
    // folder: the autostart folder; executable: the program to start.
    AutostartEntry(const QString &folder, const QString &executable);
    // The user's autostart folder and the running program.
    static AutostartEntry forCurrentUser();

    QString fileName() const;
    // The entry exists and is not switched off inside (Hidden=true, or
    // X-GNOME-Autostart-enabled=false as some settings tools write it).
    bool isEnabled() const;
    // Writes the entry (safely, through a temporary file); throws Error.
    void enable() const;
    // Removes the entry; throws Error when it stays.
    void disable() const;

    // The entry's text for this program.
    QByteArray entryText() const;
    // The launcher the entry is made from, as installed or built in.
    static QByteArray templateText();

private:
    QString m_folder;
    QString m_executable;
};

} // namespace ql
