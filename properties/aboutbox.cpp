/*
 * Builds the fixed-size About box: the program icon and name, a version line and a platform line,
 * a sunken rule, the settings file's location and an OK button that accepts. Every widget sits at
 * a fixed pixel position under an 11-pixel font, and the three texts come from static helpers.
 */
#include "aboutbox.h"

#include "buttonpictures.h"
#include "programfolders.h"

#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QSysInfo>

namespace ql {

TAboutBox::TAboutBox(QWidget *parent)
    : QDialog(parent,
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint)
{
    setWindowTitle(QStringLiteral("About Quillon"));
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(11);
    setFont(font);
    setFixedSize(434, 236);

    auto *image = new QLabel(this);
    image->setObjectName(QStringLiteral("Image1"));
    // 48 is one of the sizes the application icon carries, so the pixmap needs no scaling.
    image->setPixmap(ApplicationIcon().pixmap(48, 48));
    image->setGeometry(12, 16, 160, 50);

    auto *name = new QLabel(QStringLiteral("Quillon"), this);
    QFont big(QStringLiteral("Times New Roman"));
    big.setPixelSize(22);
    big.setBold(true);
    big.setItalic(true);
    name->setFont(big);
    name->setGeometry(68, 24, 120, 30);

    auto addLine = [this](const char *objectName, const QString &text, int top) {
        auto *label = new QLabel(text, this);
        label->setObjectName(QString::fromLatin1(objectName));
        // The two lines are drawn in black whatever palette the desktop gives.
        QPalette pal = label->palette();
        pal.setColor(QPalette::WindowText, Qt::black);
        label->setPalette(pal);
        label->setGeometry(199, top, 220, 16);
        return label;
    };
    addLine("Label4", versionText(), 22);
    addLine("Label3216", platformText(), 42);

    auto *bevel = new QFrame(this);
    bevel->setObjectName(QStringLiteral("Bevel1"));
    bevel->setFrameShape(QFrame::HLine);
    bevel->setFrameShadow(QFrame::Sunken);
    bevel->setGeometry(199, 83, 203, 2);

    auto *settings = new QLabel(settingsText(), this);
    settings->setObjectName(QStringLiteral("SettingsLabel"));
    settings->setWordWrap(true);
    // The path can be selected and copied with the mouse.
    settings->setTextInteractionFlags(Qt::TextSelectableByMouse);
    settings->setGeometry(12, 96, 410, 70);
    settings->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setObjectName(QStringLiteral("Okbutton"));
    m_ok->setGeometry(318, 184, 89, 33);
    m_ok->setDefault(true);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
}

QString TAboutBox::versionText()
{
    // The version text is fixed at build time by the QL_PROPERTIES_VERSION macro.
    return QStringLiteral("Version ") + QStringLiteral(QL_PROPERTIES_VERSION);
}

QString TAboutBox::platformText()
{
    // Any product type other than windows is reported as Linux, and the Qt version shown is the
    // library loaded at run time.
    return QStringLiteral("%1-bit version for %2, Qt %3")
        .arg(QSysInfo::WordSize)
        .arg(QSysInfo::productType() == QLatin1String("windows") ? QStringLiteral("Windows")
                                                                 : QStringLiteral("Linux"))
        .arg(QString::fromLatin1(qVersion()));
}

QString TAboutBox::settingsText()
{
    // Native separators show the path with backslashes on Windows.
    return QStringLiteral("Settings are kept in %1")
        .arg(QDir::toNativeSeparators(SettingsFileName()));
}

} // namespace ql
