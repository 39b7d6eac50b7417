#include "firstpageahead.h"

#include "calendarpanel.h"
#include "designerpreferences.h"
#include "error.h"
#include "pagestyles.h"
#include "programfolders.h"
#include "recentfiles.h"

#include <QFileInfo>

namespace ql {

void PrepareDesignerPage(TCalendarPanel &page, int zoom)
{
    ApplyDesignerStyle(page, PageRole::MainWindow);
    page.SetMagnification(zoom);
    page.SetCalendarLayout(LOFullCalendarLS);
}

std::future<PageDrawnAhead> DrawFirstPageAhead(const QString &startupFile, qreal devicePixelRatio)
{
    QString path = startupFile;
    int zoom = 0;
    try {
        const IniFile settings = SettingsFile().snapshot();
        zoom = DesignerPreferences::load(settings, QString()).MainZoom;
        if (path.isEmpty()) {
            RecentFiles recent;
            recent.load(settings);
            if (!recent.isEmpty() && QFileInfo::exists(recent.entries().constFirst()))
                path = recent.entries().constFirst();
        }
    } catch (const Error &) {
        return {}; // the window says what is wrong with the settings
    }
    if (path.isEmpty())
        return {};
    // As the window's page gets it: prepared, then reset to the default style
    // and emptied before the file is read (see TCalendarMain::FormActivate).
    return DrawPageAhead(
        [path, zoom](TCalendarPanel &page) {
            PrepareDesignerPage(page, zoom);
            page.ResetToDefaultStyle();
            page.ClearAllContents();
            page.LoadFromCalendarFile(path);
        },
        devicePixelRatio);
}

} // namespace ql
