#pragma once

#include <QDialog>

class QComboBox;

namespace ql {

// The Print Setup window: which printer the calendar prints on. The paper
// and the orientation belong to the calendar (its properties) and every job
// takes them from there, so the window shows them but offers no control
// for them.
class PrintSetupDialog : public QDialog
{
public:
    // printers: the installed printers; current: the one selected now;
    // paper: the calendar's paper and orientation, in words.
    PrintSetupDialog(const QStringList &printers, const QString &current, const QString &paper,
                     QWidget *parent = nullptr);

    QString selectedPrinter() const;

    // "A4, landscape", for the paper line.
    static QString paperText(const QString &paperName, bool landscape);

private:
    QComboBox *m_printers = nullptr;
};

} // namespace ql
