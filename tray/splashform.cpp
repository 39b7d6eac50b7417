/*
 * Builds the About box as a fixed 337 by 236 dialog laid out entirely by absolute geometry:
 * centred labels for the name, version and platform, a sunken rule, two selectable path labels for
 * the settings file and the notes folder, a pair of TEyes in the top corners and a default OK
 * button. Every label takes its width from the dialog's width at the moment it is made, so the
 * fixed size has to be set before any child is placed.
 */
#include "splashform.h"

#include "eyes.h"
#include "programfolders.h"

#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace ql {

namespace {

// Spans the parent's current full width, so the parent must already have its final size when this
// is called.
QLabel *centredLabel(QWidget *parent, const QString &text, int top, int height)
{
    auto *label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignCenter);
    label->setGeometry(0, top, parent->width(), height);
    return label;
}

// A long path wraps onto a second line and can be selected for copying.
QLabel *pathLabel(QWidget *parent, const QString &path, int top)
{
    // Starts from centredLabel's geometry, then replaces alignment and geometry: 12-pixel margins
    // on each side and 28 pixels of height, exactly the gap to the next caption (108 + 28 = 136).
    QLabel *label = centredLabel(parent, QDir::toNativeSeparators(path), top, 28);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label->setGeometry(12, top, parent->width() - 24, 28);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

} // namespace

TSplashform::TSplashform(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setWindowTitle(QStringLiteral("About Osprel"));
    setFixedSize(337, 236);
    QFont boxFont(QStringLiteral("Arial"));
    boxFont.setPixelSize(11); // 8 points at 96 pixels per inch
    setFont(boxFont);

    QLabel *name = centredLabel(this, QStringLiteral("Osprel "), 8, 32);
    QFont nameFont(QStringLiteral("Times New Roman"));
    nameFont.setPixelSize(21); // 16 points
    nameFont.setBold(true);
    name->setFont(nameFont);
    name->setStyleSheet(QStringLiteral("color: blue"));
    name->setObjectName(QStringLiteral("nameLabel"));

    centredLabel(this, versionText(), 44, 16)->setObjectName(QStringLiteral("versionLabel"));
    centredLabel(this, platformText(), 62, 16)->setObjectName(QStringLiteral("platformLabel"));

    auto *rule = new QFrame(this);
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);
    rule->setGeometry(12, 86, width() - 24, 2);

    centredLabel(this, QStringLiteral("Settings are kept in:"), 92, 16);
    m_settingsFile = pathLabel(this, SettingsFileName(), 108);
    centredLabel(this, QStringLiteral("Notes are kept in:"), 136, 16);
    // DataFolder() is joined without a separator, so it is expected to end in '/'.
    m_notesFolder = pathLabel(this, DataFolder() + QStringLiteral("Notes/"), 152);

    for (int i = 0; i < 2; ++i) {
        m_eyes[i] = new TEyes(this);
        // Both eyes are 44 by 30 at y 8; the left one starts 8 pixels in, the right one at 337 - 8
        // - 44 = 285.
        m_eyes[i]->setGeometry(i == 0 ? 8 : width() - 8 - 44, 8, 44, 30);
    }

    m_okButton = new QPushButton(QStringLiteral("OK"), this);
    // Centred across the width at (337 - 89) / 2 = 124, with its bottom edge 12 pixels above the
    // dialog's bottom, at y 236 - 45 = 191.
    m_okButton->setGeometry((width() - 89) / 2, height() - 33 - 12, 89, 33);
    m_okButton->setDefault(true);
    m_okButton->setVisible(true);
    // Enter (default button) and Escape (reject) both close the box.
    connect(m_okButton, &QPushButton::clicked, this, &QDialog::accept);
}

QString TSplashform::versionText()
{
    // OSPREL_VERSION must be a string literal, because it is joined to "Version " at compile time.
    return QStringLiteral("Version " OSPREL_VERSION);
}

} // namespace ql
