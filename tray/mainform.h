#pragma once

#include "notestore.h"
#include "traycalendarattributes.h"
#include "traydate.h"
#include "traypreferences.h"

#include <QDate>
#include <QIcon>
#include <QMainWindow>
#include <QTimer>
#include <array>
#include <functional>
#include <memory>
#include <optional>

class QAction;
class QKeyEvent;
class QMenu;
class QSystemTrayIcon;
class QToolButton;

namespace ql {

class TCanvasPanel;
class TNotesMemo;
class AutostartEntry;
class TrayDialogs;

// What the window takes from its surroundings; tests replace each part.
struct MainFormEnvironment
{
    // Today's date; the system clock when empty.
    std::function<QDate()> today;
    // The screen's logical pixels per inch when 0.
    int pixelsPerInch = 0;
    // Whether the desktop has a notification area to hide into; asked at
    // every minimise. QSystemTrayIcon::isSystemTrayAvailable when empty.
    std::function<bool()> trayAvailable;
    // The dialogs and message boxes; real ones when null.
    std::shared_ptr<TrayDialogs> dialogs;
    // The XDG autostart folder "Start at login" writes to; the user's when
    // empty.
    QString autostartFolder;
};

// The tray calendar's window: a month grid, five navigation buttons, the
// note of the selected date and the date bar, plus the tray icon that shows
// today's day of the month. The window wires controls to the commands below;
// dates, grid geometry, notes and settings live in their own classes.
class TMainForm : public QMainWindow
{
    Q_OBJECT

public:
    explicit TMainForm(MainFormEnvironment environment = {}, QWidget *parent = nullptr);
    ~TMainForm() override;

    // A start with the window minimised: only the tray icon shows. At login
    // the panel's tray may come up after the program: the window then stays
    // hidden while the program watches for the tray (about 30 seconds), and
    // only when none appears does it run as an ordinary minimised window,
    // without a message.
    void startMinimized();
    // One look for the tray while a minimised start waits for it.
    void TrayWaitTimerTimer();
    const QTimer &trayWaitTimer() const { return m_trayWaitTimer; }
    static constexpr int kTrayWaitIntervalMs = 1000;
    static constexpr int kTrayWaitLooks = 30;

    // Commands, one per control event.
    void CanvasPanelClick(const QPoint &clientPosition);
    // A key pressed in the grid; true when it moved (or kept) the date.
    bool CanvasPanelKeyPress(const QKeyEvent &event);
    void SpeedButton1Click(); // previous month
    void SpeedButton2Click(); // next month
    void SpeedButton3Click(); // previous year
    void SpeedButton4Click(); // next year
    void SpeedButton5Click(); // today
    void DateButtonClick();
    void MinimizeButtonClick();
    void TrayIconClick();
    void TrayIconDblClick();
    void Timer1Timer();
    void CalendarColor1Click();
    void CalendarFont1Click();
    void DaysWithNotesFont1Click();
    // Run after the menu item has turned its own check mark over.
    void mnuWeekStartsOnSundayClick();
    void mnuWeekStartsOnMondayClick();
    void mnuWeekNumbersClick();
    void Contents1Click();
    void About1Click();
    void Exit();
    // Run after the item has turned its own check mark over.
    void mnuStartAtLoginClick();
    // A pause in typing: saves the note of the shown date.
    void AutosaveTimerTimer();
    // The session or the user ends the program by a signal: saves the note
    // and the placement without asking anything, then ends.
    void endBySignal(int signalNumber);

    // For the program's wiring and the tests.
    const osprel::TCalendarAttributes &attributes() const { return m_attributes; }
    const TrayPreferences &preferences() const { return m_preferences; }
    const NoteStore &notes() const { return m_notes; }
    QDate selectedDate() const;
    TCanvasPanel *canvasPanel() const { return m_canvasPanel; }
    TNotesMemo *notesMemo() const { return m_notesMemo; }
    QToolButton *speedButton(int number) const { return m_speedButtons[number - 1]; }
    QToolButton *dateButton() const { return m_dateButton; }
    QToolButton *minimizeButton() const { return m_minimizeButton; }
    QAction *weekStartsOnSundayItem() const { return m_mnuWeekStartsOnSunday; }
    QAction *weekStartsOnMondayItem() const { return m_mnuWeekStartsOnMonday; }
    QAction *weekNumbersItem() const { return m_mnuWeekNumbers; }
    QAction *startAtLoginItem() const { return m_mnuStartAtLogin; }
    QMenu *trayMenu() const { return m_popupMenu.get(); }
    QSystemTrayIcon *trayIcon() const { return m_trayIcon; }
    const QTimer &dayTimer() const { return m_timer; }
    const QTimer &autosaveTimer() const { return m_autosaveTimer; }
    int lastIconDay() const { return m_lastIconDay; }
    // Hidden into the tray: the window is not shown, the tray icon is.
    bool isInTray() const { return m_inTray; }
    // The notes box's text with '\n' line breaks, exactly as it is stored.
    QString notesText() const;

    static QString longDate(const QDate &date);
    static QStringList welcomeNote();
    static QString noTrayMessage();
    static QString noteFullMessage();
    // The question when the note cannot be saved on exit.
    static QString exitWithoutSavingQuestion(const QDate &date, const QString &failure);

signals:
    // The window closed for good; the program ends.
    void closed();

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    // Ctrl+Tab and Ctrl+Shift+Tab move the focus from any control, as they
    // do from the notes box, so one habit works everywhere.
    void keyPressEvent(QKeyEvent *event) override;

private:
    void createControls();
    void createMenus();
    void FormCreate();
    void LoadPreferences();
    void SavePreferences();
    void applyPreferences();
    void CanvasPanelPaint(QPainter &painter, const QSize &clientSize);
    void PaintTheCalendar(QPainter &painter);
    void UpdateDateCaption();
    void fitDateButton();
    void CheckExistDays();
    void CheckLoadDay();
    void noteRefused();
    bool CheckSaveDay();
    // Writes or deletes the shown note as CheckSaveDay does; the error
    // message when that failed, reporting nothing.
    std::optional<QString> writeNote();
    void noteEdited();
    void Findicon();
    void TrayIconAppMinimize();
    void SetWeekStartsOn();
    AutostartEntry autostartEntry() const;
    void showDate(const osprel::TrayDate &date);
    void navigate(osprel::TrayDate (*step)(osprel::TrayDate));
    void showWindow();
    void hideToTray();
    void explainNoTray();
    bool trayAvailable() const;
    QDate today() const;
    const QIcon &dayIcon(int day);
    void reportError(const QString &message);

    MainFormEnvironment m_environment;
    std::shared_ptr<TrayDialogs> m_dialogs;
    int m_pixelsPerInch = 96;
    NoteStore m_notes;
    TrayPreferences m_preferences;
    osprel::TCalendarAttributes m_attributes;
    // The date whose note the notes box holds; the box is reloaded only when
    // the selected date moves away from it, so a repaint for any other reason
    // never throws away typing that is not saved yet.
    QDate m_loadedDate;
    // The selected date's file exists but could not be read (too large,
    // unreadable): the box stays empty and read-only so that typing can
    // never replace a note the user has not seen.
    bool m_noteUnreadable = false;
    // The box refused text that would not fit, and said so, for this date.
    bool m_noteFullExplained = false;
    int m_lastIconDay = 0;
    bool m_inTray = false;
    bool m_noTrayExplained = false;
    bool m_hidingToTray = false;
    std::array<QIcon, 31> m_dayIcons;

    TCanvasPanel *m_canvasPanel = nullptr;
    std::array<QToolButton *, 5> m_speedButtons{};
    TNotesMemo *m_notesMemo = nullptr;
    QToolButton *m_dateButton = nullptr;
    QToolButton *m_minimizeButton = nullptr;
    QAction *m_mnuWeekStartsOnSunday = nullptr;
    QAction *m_mnuWeekStartsOnMonday = nullptr;
    QAction *m_mnuWeekNumbers = nullptr;
    QAction *m_mnuStartAtLogin = nullptr;
    // Without a parent: a menu of the window would be blocked with it while
    // a dialog of the window is open.
    std::unique_ptr<QMenu> m_popupMenu;
    QSystemTrayIcon *m_trayIcon = nullptr;
    QTimer m_timer;
    // Restarted by every edit; saves when typing has paused.
    QTimer m_autosaveTimer;
    // The last failure of a save after a pause, so that a full disk is not
    // reported again at every pause.
    QString m_lastAutosaveFailure;
    bool m_ended = false;
    QTimer m_trayWaitTimer;
    int m_trayWaitLooks = 0;
};

} // namespace ql
