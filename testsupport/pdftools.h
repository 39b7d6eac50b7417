#pragma once

#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

// What a PDF the program wrote says, read back with poppler's pdfinfo and
// pdftotext (poppler-utils, which the test set-up installs). The tools run in
// the C locale with UTF-8, so their reports parse the same on every machine.
namespace testsupport {

// This process's environment with every locale setting replaced by C.UTF-8,
// for a child whose output or behaviour must not depend on the machine's
// language.
inline QProcessEnvironment cLocaleEnvironment()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const QString &name : env.keys()) {
        if (name.startsWith(QLatin1String("LC_")) || name == QLatin1String("LANGUAGE"))
            env.remove(name);
    }
    env.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    return env;
}

inline QString runPdfTool(const QString &tool, const QStringList &args)
{
    QProcess p;
    p.setProcessEnvironment(cLocaleEnvironment());
    p.start(tool, args);
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// pdfinfo's report: page count, page size, producer...
inline QString pdfInfo(const QString &file)
{
    return runPdfTool(QStringLiteral("pdfinfo"), {file});
}

// The number of pages pdfinfo reports; -1 when it reports none.
inline int pdfPages(const QString &info)
{
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// The text of every page, as pdftotext lays it out.
inline QString pdfText(const QString &file)
{
    return runPdfTool(QStringLiteral("pdftotext"), {file, QStringLiteral("-")});
}

// Every word with its box in points, as pdftotext -bbox writes it:
// <word xMin="..." yMin="..." xMax="..." yMax="...">text</word>.
inline QString pdfWordBoxes(const QString &file)
{
    return runPdfTool(QStringLiteral("pdftotext"),
                      {QStringLiteral("-bbox"), file, QStringLiteral("-")});
}

} // namespace testsupport
