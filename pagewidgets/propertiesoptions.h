#pragma once

namespace ql {

// What the Properties command tells the properties dialog. The main window
// fills it in and the dialog reads it; it sits below both so neither window
// library needs the other.
struct PropertiesOptions
{
    // A new calendar is being set up: start from the default style.
    bool ApplyDefaultStyle = false;
    // The page has contents: OK must confirm a change of layout class.
    bool WarnOnLayoutChange = false;
    // The page's layout class when the dialog opened.
    int InitialLayoutClass = 1;

    bool operator==(const PropertiesOptions &o) const
    {
        return ApplyDefaultStyle == o.ApplyDefaultStyle &&
               WarnOnLayoutChange == o.WarnOnLayoutChange &&
               InitialLayoutClass == o.InitialLayoutClass;
    }
};

} // namespace ql
