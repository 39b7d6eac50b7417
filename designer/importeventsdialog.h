#pragma once

#include <QDialog>
#include <QStringList>

class QDialogButtonBox;
class QListWidget;
class QPushButton;

namespace ql {

class Prompts;

// File > Import Events: the holiday calendars shipped with the program as
// check boxes, and event files (.ics, .csv) the user adds one by one through
// the open-file prompt. OK is offered once something is chosen.
class ImportEventsDialog : public QDialog
{
    Q_OBJECT

public:
    ImportEventsDialog(Prompts &prompts, QWidget *parent = nullptr);

    // The chosen files: the checked holiday calendars, then the added files.
    QStringList files() const;
    // Asks for one more file (the "Add File..." button).
    void addFile();

private:
    void updateOk();

    Prompts &m_prompts;
    QListWidget *m_holidays = nullptr;
    QListWidget *m_files = nullptr;
    QPushButton *m_remove = nullptr;
    QDialogButtonBox *m_buttons = nullptr;
};

} // namespace ql
