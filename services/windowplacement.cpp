/*
 * Saves and restores each window's normal rectangle and maximized state in the settings file, in
 * one section per window class and screen density. Loading pulls a rectangle that overhangs the
 * screen's right or bottom edge back onto it, then applies it or centres the window, and saves
 * again at once. The overloads taking an IniFile and ScreenMetrics use what they are given; the
 * short ones fetch the settings file and the primary screen's metrics.
 */
#include "windowplacement.h"

#include "centerform.h"
#include "inifile.h"
#include "programfolders.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace ql {

namespace {

const QString KeyLeft = QStringLiteral("Left");
const QString KeyTop = QStringLiteral("Top");
const QString KeyRight = QStringLiteral("Right");
const QString KeyBottom = QStringLiteral("Bottom");
const QString KeyMaximized = QStringLiteral("Maximized");

} // namespace

ScreenMetrics PrimaryScreenMetrics()
{
    ScreenMetrics metrics;
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        metrics.Width = screen->geometry().width();
        metrics.Height = screen->geometry().height();
        // Logical DPI times the device pixel ratio gives the physical density; for example, 96
        // logical at a ratio of 2 gives 192.
        metrics.PixelsPerInch = qRound(screen->logicalDotsPerInchY() * screen->devicePixelRatio());
    }
    return metrics;
}

QString WindowClassName(const QWidget *window)
{
    const QString name = QString::fromLatin1(window->metaObject()->className());
    const qsizetype colons = name.lastIndexOf(QStringLiteral("::"));
    // Strips any namespace, so "ql::Foo" becomes "Foo" and the section name does not depend on it.
    return colons < 0 ? name : name.mid(colons + 2);
}

QString PlacementSectionName(const QString &className, int pixelsPerInch)
{
    QString section = className + QStringLiteral("_Placement");
    // For example, Foo at 96 gives "Foo_Placement" and at 144 gives "Foo_Placement144", so each
    // density above 96 keeps its own placement.
    if (pixelsPerInch > 96)
        section += QString::number(pixelsPerInch);
    return section;
}

WindowPlacement FitPlacementToScreen(WindowPlacement p, int screenWidth, int screenHeight)
{
    // The rectangle is shifted, not shrunk: with a screen width of 1920, Left 1800 and Right 2100,
    // Left becomes 1620 and Right 1920, keeping the width of 300.
    if (screenWidth < p.Right) {
        p.Left += screenWidth - p.Right;
        p.Right = screenWidth;
    }
    if (screenHeight < p.Bottom) {
        p.Top += screenHeight - p.Bottom;
        p.Bottom = screenHeight;
    }
    return p;
}

WindowPlacement ReadWindowPlacement(const IniFile &file, const QString &section,
                                    bool maximizedDefault)
{
    WindowPlacement p;
    p.Left = file.readInteger(section, KeyLeft, 0);
    p.Top = file.readInteger(section, KeyTop, 0);
    p.Right = file.readInteger(section, KeyRight, 0);
    p.Bottom = file.readInteger(section, KeyBottom, 0);
    p.Maximized = file.readBool(section, KeyMaximized, maximizedDefault);
    return p;
}

void WriteWindowPlacement(IniFile &file, const QString &section, const WindowPlacement &p)
{
    // One rewrite for the five keys; a placement that has not moved since the
    // last save leaves the file alone.
    file.writeStrings(section,
                      {{KeyLeft, QString::number(p.Left)},
                       {KeyTop, QString::number(p.Top)},
                       {KeyRight, QString::number(p.Right)},
                       {KeyBottom, QString::number(p.Bottom)},
                       {KeyMaximized, p.Maximized ? QStringLiteral("1") : QStringLiteral("0")}});
}

void LoadWindowPlacement(QWidget *window)
{
    IniFile file = SettingsFile().snapshot();
    LoadWindowPlacement(window, file, PrimaryScreenMetrics());
}

void LoadWindowPlacement(QWidget *window, IniFile &file, const ScreenMetrics &screen)
{
    const QString section = PlacementSectionName(WindowClassName(window), screen.PixelsPerInch);
    WindowPlacement p = ReadWindowPlacement(file, section, window->isMaximized());
    // Missing keys read as 0, and a Bottom of 0 is taken to mean no saved placement, which is
    // neither fitted nor applied.
    if (p.Bottom != 0)
        p = FitPlacementToScreen(p, screen.Width, screen.Height);
    // A rectangle without area comes from a damaged or hand-edited file:
    // treat it like a first run rather than shrink the window to nothing.
    if (p.Bottom != 0 && p.Right > p.Left && p.Bottom > p.Top)
        window->setGeometry(p.Left, p.Top, p.Right - p.Left, p.Bottom - p.Top);
    else
        CenterForm(window, screen);
    // The maximized state is set after the geometry, so the geometry set above stays the normal
    // rectangle the window returns to.
    if (p.Maximized)
        window->setWindowState(window->windowState() | Qt::WindowMaximized);
    // Saving straight away writes back the fitted or centred rectangle, so the next load starts
    // from it.
    SaveWindowPlacement(window, file, screen);
}

void SaveWindowPlacement(QWidget *window)
{
    IniFile file = SettingsFile();
    SaveWindowPlacement(window, file, PrimaryScreenMetrics());
}

void SaveWindowPlacement(QWidget *window, IniFile &file, const ScreenMetrics &screen)
{
    QRect r = window->normalGeometry();
    // Storing the normal rectangle instead of the maximized one lets a window restored later come
    // back to its own size.
    if (r.isEmpty())
        r = window->geometry();
    WindowPlacement p;
    p.Left = r.x();
    p.Top = r.y();
    // Right and Bottom are exclusive edges: a window at x 100 with width 300 stores Right 400,
    // which loading turns back into width 300.
    p.Right = r.x() + r.width();
    p.Bottom = r.y() + r.height();
    p.Maximized = window->windowState().testFlag(Qt::WindowMaximized);
    WriteWindowPlacement(file, PlacementSectionName(WindowClassName(window), screen.PixelsPerInch),
                         p);
}

} // namespace ql
