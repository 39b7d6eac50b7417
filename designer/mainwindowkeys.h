#pragma once

#include <QObject>

class QKeyEvent;
class QWheelEvent;
class QWidget;

namespace ql {

class CellEditor;
struct DesignerPreferences;

// The main window's keys that no control owns, watched for the whole
// application: Ctrl+plus and Ctrl+minus, Page Down and Page Up, and Ctrl with
// the wheel over the page zoom; Tab and Shift+Tab in the cell editor move to
// the next or previous cell. Hints (tool tips) are swallowed while the
// preferences turn them off.
class MainWindowKeys : public QObject
{
    Q_OBJECT

public:
    // Installs itself on the application; all must outlive it.
    MainWindowKeys(QWidget &window, QWidget &scrollBox, const CellEditor &editor,
                   const DesignerPreferences &prefs);
    ~MainWindowKeys() override;

signals:
    void zoomIn();
    void zoomOut();
    void nextCell();
    void previousCell();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool keyPressed(QObject *watched, const QKeyEvent &key);
    bool wheelTurned(QObject *watched, const QWheelEvent &wheel);

    QWidget &m_window;
    QWidget &m_scrollBox;
    const CellEditor &m_editor;
    const DesignerPreferences &m_prefs;
    int m_wheelZoom = 0; // wheel turn not yet a whole zoom step
};

} // namespace ql
