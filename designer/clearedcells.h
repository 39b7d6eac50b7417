#pragma once

#include "cellstorage.h"

#include <vector>

namespace ql {

class TCalendarPanel;

// Clear All Cell Contents, undoably: the texts taken out of the cells are
// kept so that Undo right after the clear puts them back, together with the
// modified state the document had before. Import Events keeps the cells as
// they were before it added to them, so that Undo takes the import back. Any other change to the
// document forgets them, because restoring the cells then would throw that change away.
class ClearedCells
{
public:
    // Empties every cell of page, keeping what they held.
    void clear(TCalendarPanel &page, bool modified);
    // Keeps copies of the cells of page as they are, before a change to many.
    void keep(const TCalendarPanel &page, bool modified);
    bool canRestore() const { return !m_cells.empty(); }
    // Puts the kept texts back into page and forgets them; returns the
    // modified state from before the clear. Only when canRestore().
    bool restore(TCalendarPanel &page);
    // The cleared page went into its file: putting the cells back then
    // makes the document differ from the file.
    void saved() { m_modified = true; }
    void forget();

private:
    std::vector<CellStorage> m_cells;
    bool m_modified = false;
};

} // namespace ql
