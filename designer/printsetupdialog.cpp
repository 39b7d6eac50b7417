/*
 * Builds the Print Setup window from a list of printer names and the calendar's paper described in
 * words. The printer list preselects the current printer when it appears in the list, and the
 * paper is shown only as a label. selectedPrinter reads the combo box's current text.
 */
#include "printsetupdialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace ql {

PrintSetupDialog::PrintSetupDialog(const QStringList &printers, const QString &current,
                                   const QString &paper, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("PrintSetupDialog"));
    setWindowTitle(QStringLiteral("Print Setup"));
    m_printers = new QComboBox(this);
    m_printers->setObjectName(QStringLiteral("printers"));
    m_printers->addItems(printers);
    // findText gives -1 when current is not listed; the combo box then stays on the first printer
    // added, or on none when the list is empty.
    const int index = m_printers->findText(current);
    if (index >= 0)
        m_printers->setCurrentIndex(index);

    auto *form = new QFormLayout;
    auto *printerLabel = new QLabel(QStringLiteral("&Printer:"), this);
    // The buddy lets the P access key of the label put the focus on the printer list.
    printerLabel->setBuddy(m_printers);
    form->addRow(printerLabel, m_printers);
    auto *paperLabel =
        new QLabel(paper + QStringLiteral(" (set in the calendar's properties)"), this);
    paperLabel->setObjectName(QStringLiteral("paper"));
    form->addRow(QStringLiteral("Paper:"), paperLabel);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // With no printers, OK stays disabled and the window can only be cancelled, so an empty
    // printer name is never accepted.
    buttons->button(QDialogButtonBox::Ok)->setEnabled(m_printers->count() > 0);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

QString PrintSetupDialog::selectedPrinter() const
{
    return m_printers->currentText();
}

QString PrintSetupDialog::paperText(const QString &paperName, bool landscape)
{
    // For example, "A4" with landscape set gives "A4, landscape", and without it gives "A4,
    // portrait".
    return paperName + (landscape ? QStringLiteral(", landscape") : QStringLiteral(", portrait"));
}

} // namespace ql
