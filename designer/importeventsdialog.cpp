/*
 * Builds the Import Events dialog from two lists: checkable holiday calendars found in the shipped
 * calendar folder, and event files added one at a time through the prompts' open-file dialog.
 * Every item keeps its full path under kPathRole, and files() collects the checked calendars and
 * then every added file, in that order. updateOk runs after each change to either list. It enables
 * OK only when files() is not empty, and Remove only while a file row is current.
 */
#include "importeventsdialog.h"

#include "events/holidaycalendars.h"
#include "filedialogs.h"
#include "prompts.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace ql {

namespace {

// The path is kept apart from the shown text: added files show native separators, but files()
// returns the path exactly as it was chosen.
constexpr int kPathRole = Qt::UserRole;

} // namespace

ImportEventsDialog::ImportEventsDialog(Prompts &prompts, QWidget *parent)
    : QDialog(parent), m_prompts(prompts)
{
    setWindowTitle(QStringLiteral("Import Events"));
    auto *layout = new QVBoxLayout(this);

    auto *intro = new QLabel(
        QStringLiteral("The events are added to the cells of the days this page shows."), this);
    intro->setWordWrap(true);
    layout->addWidget(intro);

    layout->addWidget(new QLabel(QStringLiteral("&Holidays:"), this));
    m_holidays = new QListWidget(this);
    m_holidays->setObjectName(QStringLiteral("HolidayList"));
    // itemAt(1) is the "&Holidays:" label, the second widget added after the intro. With the list
    // as its buddy, the label's access key focuses the list. Adding a widget above it would make
    // this cast return null.
    qobject_cast<QLabel *>(layout->itemAt(1)->widget())->setBuddy(m_holidays);
    const QDir folder(HolidayCalendarFolder());
    for (const HolidayCalendar &c : ShippedHolidayCalendars()) {
        const QString path = folder.filePath(c.fileName);
        // A copy of the program without its data offers no holidays.
        if (!QFileInfo::exists(path))
            continue;
        auto *item = new QListWidgetItem(c.caption, m_holidays);
        // Checkable but not selectable; checking one emits itemChanged, which reruns updateOk.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
        item->setData(kPathRole, path);
    }
    layout->addWidget(m_holidays);

    auto *filesLabel = new QLabel(QStringLiteral("Event &files (iCalendar .ics, CSV .csv):"), this);
    layout->addWidget(filesLabel);
    auto *row = new QHBoxLayout;
    m_files = new QListWidget(this);
    m_files->setObjectName(QStringLiteral("EventFileList"));
    filesLabel->setBuddy(m_files);
    row->addWidget(m_files, 1);
    auto *buttons = new QVBoxLayout;
    auto *add = new QPushButton(QStringLiteral("&Add File..."), this);
    add->setObjectName(QStringLiteral("AddFileButton"));
    m_remove = new QPushButton(QStringLiteral("&Remove"), this);
    m_remove->setObjectName(QStringLiteral("RemoveFileButton"));
    buttons->addWidget(add);
    buttons->addWidget(m_remove);
    buttons->addStretch(1);
    row->addLayout(buttons);
    layout->addLayout(row);

    m_buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(m_buttons);

    connect(add, &QPushButton::clicked, this, &ImportEventsDialog::addFile);
    // Deleting the current item takes it out of m_files; updateOk then disables Remove and OK as
    // the list requires.
    connect(m_remove, &QPushButton::clicked, this, [this] {
        delete m_files->currentItem();
        updateOk();
    });
    connect(m_files, &QListWidget::currentRowChanged, this, [this] { updateOk(); });
    connect(m_holidays, &QListWidget::itemChanged, this, [this] { updateOk(); });
    connect(m_buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Run once here so that Remove and OK start disabled while nothing is checked or listed.
    updateOk();
}

QStringList ImportEventsDialog::files() const
{
    QStringList out;
    for (int i = 0; i < m_holidays->count(); ++i)
        if (m_holidays->item(i)->checkState() == Qt::Checked)
            out << m_holidays->item(i)->data(kPathRole).toString();
    for (int i = 0; i < m_files->count(); ++i)
        out << m_files->item(i)->data(kPathRole).toString();
    return out;
}

void ImportEventsDialog::addFile()
{
    // An empty path means the prompt was cancelled, and nothing changes.
    const QString path = m_prompts.openFileName(
        this, QStringLiteral("Add Event File"), LastFolder(FileKind::Events),
        QStringLiteral("Event files (*.ics *.csv);;iCalendar files (*.ics);;CSV files "
                       "(*.csv);;All files (*)"));
    if (path.isEmpty())
        return;
    // The folder is remembered even when the file turns out to be listed already.
    RememberFolder(FileKind::Events, path);
    // A file listed twice would only be read twice.
    for (int i = 0; i < m_files->count(); ++i)
        if (m_files->item(i)->data(kPathRole).toString() == path)
            return;
    auto *item = new QListWidgetItem(QDir::toNativeSeparators(path), m_files);
    item->setData(kPathRole, path);
    // Making the new row current is what enables Remove.
    m_files->setCurrentItem(item);
    updateOk();
}

void ImportEventsDialog::updateOk()
{
    m_remove->setEnabled(m_files->currentItem() != nullptr);
    // files() is rebuilt on each call, so OK is enabled exactly when at least one calendar is
    // checked or one file is listed.
    m_buttons->button(QDialogButtonBox::Ok)->setEnabled(!files().isEmpty());
}

} // namespace ql
