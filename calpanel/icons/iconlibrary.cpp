/*
 * Lists the icon libraries shipped with the program, each with a shown name and a file name, and
 * finds the folder that holds them. IconLibraryFolder looks for the first listed library beside
 * the executable, then in the install folder, and otherwise falls back to the executable's folder.
 */
#include "iconlibrary.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace ql {

const QVector<IconLibrary> &ShippedIconLibraries()
{
    // Built once, on the first call, and returned by reference, so every caller shares this one
    // list.
    static const QVector<IconLibrary> libraries = {
        {QStringLiteral("Activities"), QStringLiteral("activity.icl")},
        {QStringLiteral("Events"), QStringLiteral("events.icl")},
        {QStringLiteral("Holidays"), QStringLiteral("holiday.icl")},
        {QStringLiteral("Miscellaneous #1"), QStringLiteral("misc1.icl")},
        {QStringLiteral("Miscellaneous #2"), QStringLiteral("misc2.icl")},
    };
    return libraries;
}

QString IconLibraryFolder()
{
    const QDir programFolder(QCoreApplication::applicationDirPath());
    // Only the first library is probed, on the assumption that all of them are installed together.
    const QString firstLibrary = ShippedIconLibraries().constFirst().fileName;
    if (programFolder.exists(firstLibrary))
        return programFolder.path();
    // QL_ICON_LIBRARY_FROM_BIN is the install folder of the libraries relative
    // to the install folder of the programs, set by calpanel/icons/CMakeLists.txt.
    QString installed =
        QDir::cleanPath(programFolder.filePath(QStringLiteral(QL_ICON_LIBRARY_FROM_BIN)));
    if (QFileInfo::exists(QDir(installed).filePath(firstLibrary)))
        return installed;
    return programFolder.path();
}

} // namespace ql
