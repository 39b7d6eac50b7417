/*
 * Keeps the recent-files list in memory and copies it to and from the MRU section of the settings
 * file. add and remove compare paths without regard to case, so a path is listed once. load skips
 * empty and repeated values and stops at kMaxEntries. save rewrites the section only when its keys
 * or values differ from the list.
 */
#include "recentfiles.h"

#include "inifile.h"

namespace ql {

namespace {
const QString kSection = QStringLiteral("MRU");
}

void RecentFiles::add(const QString &path)
{
    if (path.isEmpty())
        return;
    // Removing before prepending moves a listed path to the top instead of listing it twice. With
    // five entries, a new sixth path pushes the oldest one off the end.
    remove(path);
    m_entries.prepend(path);
    while (m_entries.size() > kMaxEntries)
        m_entries.removeLast();
}

void RecentFiles::remove(const QString &path)
{
    m_entries.removeIf([&](const QString &e) { return e.compare(path, Qt::CaseInsensitive) == 0; });
}

void RecentFiles::load(const IniFile &file)
{
    m_entries.clear();
    const QStringList keys = file.sectionKeys(kSection);
    for (const QString &key : keys) {
        const QString path = file.readString(kSection, key, QString());
        // Repeats are dropped by the same case-insensitive rule that add uses, so a hand-edited
        // file still yields each path only once.
        if (path.isEmpty() || m_entries.contains(path, Qt::CaseInsensitive))
            continue;
        m_entries.append(path);
        if (m_entries.size() == kMaxEntries)
            break;
    }
}

void RecentFiles::save(IniFile &file) const
{
    // The list is saved at every start (opening the last file puts it on
    // top again): when the section holds this very list, nothing is written.
    QList<IniFile::KeyValue> values;
    QStringList keys;
    bool same = true;
    for (int i = 0; i < m_entries.size(); ++i) {
        values.append({QStringLiteral("F%1").arg(i), m_entries.at(i)});
        keys.append(values.constLast().first);
    }
    // The key names and their order must match before any value is compared; a difference in
    // either erases and rewrites the whole section.
    if (file.sectionKeys(kSection) == keys) {
        for (const IniFile::KeyValue &kv : values)
            same = same && file.readString(kSection, kv.first, QString()) == kv.second;
        if (same)
            return;
    }
    file.eraseSection(kSection);
    file.writeStrings(kSection, values);
}

QString RecentFiles::caption(int index, const QString &path)
{
    QString shown = path;
    // For example, index 0 with the path C:/A&B.QLF gives "&1 C:/A&&B.QLF".
    shown.replace(QLatin1Char('&'), QLatin1String("&&"));
    return QStringLiteral("&%1 %2").arg(index + 1).arg(shown);
}

} // namespace ql
