#pragma once

#include "calendarattributes.h"
#include "cellstorage.h"
#include "pagelayout.h"
#include "pagerenderer.h"
#include "pagesettings.h"

#include <QImage>
#include <QLocale>
#include <QObject>
#include <QSize>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QPainter;
class QThread;

namespace ql {

// Screen pixels per inch used by all page geometry: the primary screen's
// logical resolution, read once; 96 when there is no screen (headless use).
int ScreenPixelsPerInch();
// Pins the resolution (tests, the exporter). Call before creating pages.
void SetScreenPixelsPerInch(int pixelsPerInch);

// What the page needs to know of a printer: its resolution and the distance
// from the paper's edges to the printable area, in printer pixels.
struct PrinterMetrics
{
    int DpiX = 600;
    int DpiY = 600;
    int OffsetX = 0;
    int OffsetY = 0;
    bool operator==(const PrinterMetrics &o) const
    {
        return DpiX == o.DpiX && DpiY == o.DpiY && OffsetX == o.OffsetX && OffsetY == o.OffsetY;
    }
};

// One printable calendar page: its settings, the geometry of its layout, its 42
// rich-text cells and the drawing of it on any painter. It knows nothing about
// windows: the on-screen control wraps it, the exporter and tests use it bare.
// Setters given the stored value do nothing; otherwise they store it and
// either ask for a repaint (Invalidated) or lay the page out again.
class TCalendarPanel : public QObject
{
    Q_OBJECT

public:
    explicit TCalendarPanel(QObject *parent = nullptr);
    ~TCalendarPanel() override;

    const PageSettings &Settings() const { return m_s; }

    TCalendarLayout CalendarLayout() const { return m_s.CalendarLayout; }
    void SetCalendarLayout(TCalendarLayout v);
    TCalendarOrientation CalendarOrientation() const { return m_s.CalendarOrientation; }
    void SetCalendarOrientation(TCalendarOrientation v);
    TCalendarLineLayout CalendarLineLayout() const { return m_s.CalendarLineLayout; }
    void SetCalendarLineLayout(TCalendarLineLayout v);
    TMiniCalendarLineLayout MiniCalendarLineLayout() const { return m_s.MiniCalendarLineLayout; }
    void SetMiniCalendarLineLayout(TMiniCalendarLineLayout v);
    int MainCalMonth() const { return m_s.MainCalMonth; }
    void SetMainCalMonth(int v);
    int MainCalYear() const { return m_s.MainCalYear; }
    void SetMainCalYear(int v);
    int MainCalDay() const { return m_s.MainCalDay; }
    void SetMainCalDay(int v);
    int StartOfWeek() const { return m_s.StartOfWeek; }
    void SetStartOfWeek(int v);
    bool TitleShowYear() const { return m_s.TitleShowYear; }
    void SetTitleShowYear(bool v);
    TColor TitleBGColor() const { return m_s.TitleBGColor; }
    void SetTitleBGColor(TColor v);
    const CalFont &TitleFont() const { return m_s.TitleFont; }
    void SetTitleFont(const CalFont &v);
    const CalFont &HeadersFont() const { return m_s.HeadersFont; }
    void SetHeadersFont(const CalFont &v);
    TCalHeadersStyle HeadersStyle() const { return m_s.HeadersStyle; }
    void SetHeadersStyle(TCalHeadersStyle v);
    TCalBorderStyle HeadersBorder() const { return m_s.HeadersBorder; }
    void SetHeadersBorder(TCalBorderStyle v);
    TColor HeadersBGColor() const { return m_s.HeadersBGColor; }
    void SetHeadersBGColor(TColor v);
    const CalFont &CellFont() const { return m_s.CellFont; }
    void SetCellFont(const CalFont &v);
    TCalBorderStyle CellBorder() const { return m_s.CellBorder; }
    void SetCellBorder(TCalBorderStyle v);
    TCalBorderStyle CalendarBorder() const { return m_s.CalendarBorder; }
    void SetCalendarBorder(TCalBorderStyle v);
    TCalendarNumberPosition NumberPosition() const { return m_s.NumberPosition; }
    void SetNumberPosition(TCalendarNumberPosition v);
    const CalFont &MiniTitleFont() const { return m_s.MiniTitleFont; }
    void SetMiniTitleFont(const CalFont &v);
    const CalFont &MiniHeadersFont() const { return m_s.MiniHeadersFont; }
    void SetMiniHeadersFont(const CalFont &v);
    const CalFont &MiniCellFont() const { return m_s.MiniCellFont; }
    void SetMiniCellFont(const CalFont &v);
    TCalHeadersStyle MiniHeadersStyle() const { return m_s.MiniHeadersStyle; }
    void SetMiniHeadersStyle(TCalHeadersStyle v);
    TCalBorderStyle MiniCalBorder() const { return m_s.MiniCalBorder; }
    void SetMiniCalBorder(TCalBorderStyle v);
    TCalBorderStyle MiniHeadersBorder() const { return m_s.MiniHeadersBorder; }
    void SetMiniHeadersBorder(TCalBorderStyle v);
    TCalBorderStyle MiniCellBorder() const { return m_s.MiniCellBorder; }
    void SetMiniCellBorder(TCalBorderStyle v);
    bool MiniShowYear() const { return m_s.MiniShowYear; }
    void SetMiniShowYear(bool v);
    TColor MiniHeadersBGColor() const { return m_s.MiniHeadersBGColor; }
    void SetMiniHeadersBGColor(TColor v);
    TColor MiniCalBGColor() const { return m_s.MiniCalBGColor; }
    void SetMiniCalBGColor(TColor v);
    float LeftMarginInch() const { return m_s.LeftMarginInch; }
    void SetLeftMarginInch(float v);
    float TopMarginInch() const { return m_s.TopMarginInch; }
    void SetTopMarginInch(float v);
    float RightMarginInch() const { return m_s.RightMarginInch; }
    void SetRightMarginInch(float v);
    float BottomMarginInch() const { return m_s.BottomMarginInch; }
    void SetBottomMarginInch(float v);
    // The settings block's paper code; setting it drops any extended paper.
    int PaperSize() const { return m_s.PaperSize; }
    void SetPaperSize(int v);
    // The paper the page is laid out on, any of the six.
    TPaperSize Paper() const { return EffectivePaper(m_s.PaperSize, m_s.ExtendedPaper); }
    void SetPaper(TPaperSize v);
    bool WeekNumbers() const { return m_s.WeekNumbers; }
    void SetWeekNumbers(bool v);
    TTime StartTime() const { return m_s.StartTime; }
    void SetStartTime(TTime v);
    int Magnification() const { return m_magnification; }
    void SetMagnification(int v);

    // Names by 1-based index; indexes out of range are ignored. Setting a name
    // does not repaint: callers lay out or invalidate afterwards.
    void GetMonthName(int index, QString &name) const;
    void SetMonthName(int index, const QString &name);
    void GetDayName(int index, QString &name) const;
    void SetDayName(int index, const QString &name);
    const MonthDayNames &Names() const { return m_s.Names; }

    // Geometry, recomputed by LayoutPage.
    void LayoutPage(bool resetMiniFonts);
    void SetMiniFontSizes(int n);
    int InchesToPixels(float inches) const;
    int PageWidth() const { return m_geometry.PageWidth; }
    int PageHeight() const { return m_geometry.PageHeight; }
    // The size of the page on screen: the page times Magnification.
    QSize ControlSize() const { return m_controlSize; }
    bool ShowMainCalendar() const { return m_geometry.ShowMainCalendar; }
    bool ShowMiniCalendars() const { return m_geometry.ShowMiniCalendars; }
    bool ShowPlanner() const { return m_geometry.ShowPlanner; }
    const TRect &MainRect() const { return m_geometry.MainRect; }
    int MiniCount() const { return m_geometry.MiniCount; }
    // The main calendar's or planner's record as the screen shows the page
    // now (settings, magnification, date), its cells in control pixels; no
    // cells on a page of minis only. Worked out afresh at each call, never
    // taken from a drawing; the reference stays valid until the next call.
    const TCalendarAttributes &MainAttributes() const;

    // Cells 1..42.
    ql::CellStorage &CellStorage(int i) { return m_cells[static_cast<size_t>(i - 1)]; }
    const ql::CellStorage &CellStorage(int i) const { return m_cells[static_cast<size_t>(i - 1)]; }

    // Documents: contents and settings transfer.
    void ClearAllContents();
    bool HasContents() const;
    int LayoutClass() const;
    void AssignSettings(const TCalendarPanel &source);
    bool SettingsEqual(const TCalendarPanel &other) const;
    // Makes this page a copy of source to be drawn or printed elsewhere:
    // every setting (the borders, orientation and number position that
    // AssignSettings leaves alone included), its date, its cells and its
    // magnification.
    void AssignPage(const TCalendarPanel &source);
    void ResetToDefaultStyle();

    // Everything the page's screen image depends on, as plain values (the
    // cells as RTF, empty for an empty cell): two pages in equal states
    // compose the same pixels at the same pixel ratio, whatever thread each
    // lives on. Geometry that is not drawn (a main rectangle kept from an
    // earlier layout without one, minis past the count) is left out.
    struct DrawingState
    {
        PageSettings Settings;
        PageGeometry Geometry;
        int Magnification = 100;
        QSize ControlSize;
        QLocale PlannerLocale;
        std::array<QByteArray, kCellCount> Cells;
        bool operator==(const DrawingState &o) const;
        bool operator!=(const DrawingState &o) const { return !(*this == o); }
    };
    DrawingState ScreenDrawingState() const;

    // Documents on disk. Saving writes a temporary file and renames it over the
    // target, so a failed save leaves the old file; loading changes the page
    // only when the whole file was read. All throw ql::Error.
    void SaveToCalendarFile(const QString &fileName) const;
    void LoadFromCalendarFile(const QString &fileName);
    void SaveToStyleSheet(const QString &fileName) const;
    void LoadFromStyleSheet(const QString &fileName);
    // The same readers on the bytes of a file.
    void LoadCalendarData(const QByteArray &data);
    void LoadStyleSheetData(const QByteArray &data);

    // A calendar file's cells as one page read them, handed to another page
    // that reads the same bytes next, so that they are not read twice: the
    // first page, drawn on another thread while the window is built, hands
    // its cells to the window's page (see DrawPageAhead).
    struct CellsRead
    {
        QByteArray Data;                    // the whole file as read
        std::vector<ql::CellStorage> Cells; // the page's cells after reading it
    };
    // From now on the page keeps the bytes of each calendar file it loads,
    // for TakeCellsRead.
    void KeepCellsRead() { m_keepsRead = true; }
    // The cells of the last calendar file loaded since KeepCellsRead, with
    // its bytes, moved out of this page (its cells are left empty) to
    // belong to thread `to`; none when nothing was loaded. Call on the
    // page's own thread.
    std::shared_ptr<CellsRead> TakeCellsRead(QThread *to);
    // The next LoadCalendarData calls take (which may wait for another
    // thread) and, when it gives the cells of exactly the bytes being read,
    // uses them rather than reading the cells again; what take throws is
    // ignored. Used by that one load, whatever it reads.
    void OfferCellsRead(std::function<std::shared_ptr<CellsRead>()> take);

    // Drawing. PaintImage returns the page at the current magnification,
    // ControlSize() large, composed off-screen with devicePixelRatio device
    // pixels to each page pixel (a high-density screen), positions staying in
    // page pixels. A day planner starts at dayPlannerStart, by default at
    // StartTime().
    QImage PaintImage(qreal devicePixelRatio = 1.0,
                      std::optional<TTime> dayPlannerStart = std::nullopt);
    // The same pixels as PaintImage at ratio 1, drawn a band of bandRows rows
    // at a time into one image that is used again for the next band: a page
    // at print resolution then needs a few megabytes instead of one
    // page-sized bitmap. sink gets each band, the page row it starts at and
    // how many of its rows belong to the page; it returns false to stop.
    // Returns false when sink stopped.
    using BandSink = std::function<bool(const QImage &band, int top, int rows)>;
    bool PaintBands(int bandRows, std::optional<TTime> dayPlannerStart, const BandSink &sink);
    // Draws the page onto any device with the given scale (printing, PDF) and
    // returns the main calendar's or planner's record as drawn, its cells in
    // device pixels.
    TCalendarAttributes DrawPageScaled(QPainter &p, const PageScale &scale,
                                       TTime dayPlannerStart) const;
    // The scale of a printed page: page positions measured from the paper's
    // edge at the device's resolution, less the offsets of its printable area;
    // fonts at their own point sizes; a title band of at least 1.5 inch.
    static PageScale PrinterScale(int dpiX, int dpiY, int offsetX, int offsetY);
    // A page rectangle on the printer.
    static TRect PrinterRect(const TRect &r, const PrinterMetrics &m);

    // The page as the screen shows it at the current magnification, for
    // saving as a bitmap. Day planners start at 8:00 here.
    QImage RenderPageImage();
    // Where a saved bitmap's day planner starts: 8:00, whatever the page's
    // start time.
    static TTime BitmapPlannerStart();
    // Prints the page onto a painter that is already on a printer's page (or
    // a PDF writer's), whose origin is the printable area's corner. The caller
    // has set the device's paper and orientation (CalendarOrientation()).
    // Returns the record as printed, its cells in printer pixels; hit testing
    // stays on the screen page.
    TCalendarAttributes PrintPage(QPainter &p, const PrinterMetrics &metrics) const;

    // Hit testing on the cells of MainAttributes() (control pixels).
    bool PointInCell(int x, int y) const;
    int CellAtPoint(int x, int y) const;
    int CellDay(int i) const;
    void ClickCellAt(int x, int y);
    void ClickPreviousCell(int i);
    void ClickNextCell(int i);
    // A click at control position (x, y): a cell (pages of minis only have
    // none) fires ClickedInCellEvent, anything else OnClick.
    void Click(int x, int y);

    using ClickedInCellHandler = std::function<void(const TRect &rTotal, const TRect &rFree,
                                                    int iCell, int iDay, ql::CellStorage &storage)>;
    ClickedInCellHandler ClickedInCellEvent;
    std::function<void()> OnClick;

signals:
    // The page must be drawn again.
    void Invalidated();
    // ControlSize() changed.
    void SizeChanged(QSize size);

private:
    void invalidate();
    void relayout();
    void fireCell(int i);
    // The scale of the screen page at the current magnification.
    PageScale ScreenScale() const;

    PageSettings m_s;
    int m_magnification = 100;
    PageGeometry m_geometry;
    QSize m_controlSize;
    // The last answer of MainAttributes(), kept so that it can be returned
    // by reference.
    mutable TCalendarAttributes m_main;
    std::array<ql::CellStorage, kCellCount> m_cells;
    ql::CellStorage m_blank;
    // The day planner's morning and afternoon designators come from the
    // locale the page was made in.
    QLocale m_plannerLocale;
    // The bitmaps PaintImage returned last, drawn on again once their
    // callers let them go (see PaintImage).
    std::array<QImage, 2> m_paintBuffers;
    // See KeepCellsRead and OfferCellsRead.
    bool m_keepsRead = false;
    QByteArray m_readData;
    std::function<std::shared_ptr<CellsRead>()> m_cellsOffered;
};

} // namespace ql
