#include "clearedcells.h"

#include "calendarpanel.h"

namespace ql {

void ClearedCells::clear(TCalendarPanel &page, bool modified)
{
    std::vector<CellStorage> kept(kCellCount);
    for (int i = 1; i <= kCellCount; ++i)
        kept[static_cast<size_t>(i - 1)].swap(page.CellStorage(i));
    // The page's own clear also forgets where the cells were drawn, so the
    // next click finds them in a fresh drawing.
    page.ClearAllContents();
    m_cells = std::move(kept);
    m_modified = modified;
}

void ClearedCells::keep(const TCalendarPanel &page, bool modified)
{
    std::vector<CellStorage> kept(kCellCount);
    for (int i = 1; i <= kCellCount; ++i)
        kept[static_cast<size_t>(i - 1)].assign(page.CellStorage(i));
    m_cells = std::move(kept);
    m_modified = modified;
}

bool ClearedCells::restore(TCalendarPanel &page)
{
    for (int i = 1; i <= kCellCount && static_cast<size_t>(i) <= m_cells.size(); ++i)
        page.CellStorage(i).swap(m_cells[static_cast<size_t>(i - 1)]);
    const bool modified = m_modified;
    forget();
    return modified;
}

void ClearedCells::forget()
{
    m_cells.clear();
    m_modified = false;
}

} // namespace ql
