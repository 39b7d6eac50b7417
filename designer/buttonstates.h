#pragma once

namespace ql {

// What the enabled, visible and checked states of the main window's
// controls are derived from.
struct ButtonInputs
{
    bool PageVisible = false;
    bool HasFileName = false;
    bool Modified = false;
    bool EditorFocused = false;
    int Layout = 0;

    bool operator==(const ButtonInputs &o) const
    {
        return PageVisible == o.PageVisible && HasFileName == o.HasFileName &&
               Modified == o.Modified && EditorFocused == o.EditorFocused && Layout == o.Layout;
    }
};

// The states themselves. Controls not listed (New, Open, Default Editor
// Font, Exit, Help) are always enabled.
struct ButtonStates
{
    bool IconPanelVisible = false; // icon set button and icon list
    bool SaveEnabled = false;      // "&Save "
    bool ToolbarEnabled = false;
    // Save As, Properties (menu and button), Print Setup, Save As Bitmap, Export PDF
    bool PageCommandsEnabled = false;
    // "P&rint Calendar" and the print button: there is always somewhere to
    // print, a PDF file when the machine has no print queue.
    bool PrintEnabled = false;
    bool CancelChangesEnabled = false;
    // Clearing a page nobody sees would mark an invisible document modified.
    bool ClearAllEnabled = false;
    bool ZoomEnabled = false;
    bool SaveButtonVisible = false;
    bool CancelButtonVisible = false;

    bool operator==(const ButtonStates &o) const
    {
        return IconPanelVisible == o.IconPanelVisible && SaveEnabled == o.SaveEnabled &&
               ToolbarEnabled == o.ToolbarEnabled && PageCommandsEnabled == o.PageCommandsEnabled &&
               PrintEnabled == o.PrintEnabled && CancelChangesEnabled == o.CancelChangesEnabled &&
               ClearAllEnabled == o.ClearAllEnabled && ZoomEnabled == o.ZoomEnabled &&
               SaveButtonVisible == o.SaveButtonVisible &&
               CancelButtonVisible == o.CancelButtonVisible;
    }
};

ButtonStates ComputeButtonStates(const ButtonInputs &in);

} // namespace ql
