#pragma once

#include "pdfexportchoice.h"

#include <QDialog>

class QCheckBox;
class QRadioButton;
class QSpinBox;

namespace ql {

// The Export PDF window: this page alone, or a number of consecutive pages
// stepping the date as the layout does, with or without the cells' contents
// on the pages after the first.
class PdfExportDialog : public QDialog
{
public:
    // layout names the unit the pages step by; embedFonts is the choice the
    // user made last time.
    explicit PdfExportDialog(int layout, bool embedFonts = false, QWidget *parent = nullptr);

    PdfExportChoice choice() const;

private:
    void updateControls();

    QRadioButton *m_thisPage = nullptr;
    QRadioButton *m_run = nullptr;
    QSpinBox *m_pages = nullptr;
    QCheckBox *m_keepContents = nullptr;
    QCheckBox *m_embedFonts = nullptr;
};

} // namespace ql
