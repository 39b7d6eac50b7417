#include "buttonstates.h"

#include "layoutkinds.h"

namespace ql {

ButtonStates ComputeButtonStates(const ButtonInputs &in)
{
    ButtonStates s;
    // Icons go into cells one can edit: month pages and planners, not the
    // grids of mini calendars.
    s.IconPanelVisible = HasEditableCells(in.Layout);
    s.SaveEnabled = in.HasFileName;
    s.ToolbarEnabled = in.PageVisible && in.EditorFocused;
    s.PageCommandsEnabled = in.PageVisible;
    s.PrintEnabled = in.PageVisible;
    s.CancelChangesEnabled = in.PageVisible && in.HasFileName;
    s.ClearAllEnabled = in.PageVisible;
    s.ZoomEnabled = in.PageVisible;
    s.SaveButtonVisible = in.Modified;
    s.CancelButtonVisible = in.Modified && in.HasFileName;
    return s;
}

} // namespace ql
