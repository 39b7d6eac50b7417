/*
 * Builds the Export PDF dialog and turns its controls into a PdfExportChoice. The keep-contents
 * box is enabled only while the consecutive-pages button is checked, and editing the page count
 * checks that button.
 */
#include "pdfexportdialog.h"

#include "layoutkinds.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace ql {

QString PdfExportUnit(int layout)
{
    // The unit follows the days one page covers: 0 (a month page) gives months, 1 gives days, 7
    // gives weeks, and any other count gives two-week periods.
    switch (PlannerDaysPerPage(layout)) {
    case 0:
        return QStringLiteral("months");
    case 1:
        return QStringLiteral("days");
    case 7:
        return QStringLiteral("weeks");
    default:
        return QStringLiteral("two-week periods");
    }
}

PdfExportDialog::PdfExportDialog(int layout, bool embedFonts, QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Export PDF"));
    auto *column = new QVBoxLayout(this);

    m_thisPage = new QRadioButton(QStringLiteral("&This page"), this);
    m_thisPage->setObjectName(QStringLiteral("thisPage"));
    m_thisPage->setChecked(true);
    column->addWidget(m_thisPage);

    auto *runRow = new QHBoxLayout;
    m_run = new QRadioButton(QStringLiteral("&Consecutive pages:"), this);
    m_run->setObjectName(QStringLiteral("consecutive"));
    m_pages = new QSpinBox(this);
    m_pages->setObjectName(QStringLiteral("pages"));
    // The run starts at 2 because a single page is what This page exports.
    m_pages->setRange(2, kMaxPdfExportPages);
    // A year is what a calendar is usually printed for.
    m_pages->setValue(PlannerDaysPerPage(layout) == 0 ? 12 : 2);
    auto *unit = new QLabel(PdfExportUnit(layout), this);
    unit->setObjectName(QStringLiteral("unit"));
    unit->setBuddy(m_pages);
    runRow->addWidget(m_run);
    runRow->addWidget(m_pages);
    runRow->addWidget(unit);
    runRow->addStretch(1);
    column->addLayout(runRow);

    m_keepContents = new QCheckBox(QStringLiteral("&Repeat the cell contents on every page"), this);
    m_keepContents->setObjectName(QStringLiteral("keepContents"));
    column->addWidget(m_keepContents);

    // Text in the Liberation faces is written in PDF's standard fonts, which
    // readers have; print shops may still want every font in the file.
    m_embedFonts = new QCheckBox(QStringLiteral("&Embed all fonts"), this);
    m_embedFonts->setObjectName(QStringLiteral("embedFonts"));
    m_embedFonts->setChecked(embedFonts);
    column->addWidget(m_embedFonts);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    column->addWidget(buttons);

    connect(m_run, &QRadioButton::toggled, this, &PdfExportDialog::updateControls);
    // Typing a number means the run of pages.
    connect(m_pages, &QSpinBox::valueChanged, this, [this] { m_run->setChecked(true); });
    // Called once so the box starts disabled, matching This page being checked.
    updateControls();
}

void PdfExportDialog::updateControls()
{
    // One page has no later pages to repeat the cells on.
    m_keepContents->setEnabled(m_run->isChecked());
}

PdfExportChoice PdfExportDialog::choice() const
{
    // For this page alone the keep-contents box is ignored, even if it was ticked before being
    // disabled.
    if (!m_run->isChecked())
        return {1, false, m_embedFonts->isChecked()};
    return {m_pages->value(), m_keepContents->isChecked(), m_embedFonts->isChecked()};
}

} // namespace ql
