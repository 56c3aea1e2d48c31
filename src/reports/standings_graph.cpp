/*
 * Draws the season's starting points as bar charts, FranchisesPerChart bars to a chart, on the
 * screen, the printer or into PNG files. StandingsRequest sorts the totals and collects values and
 * names; ShowStandingsGraph and WriteStandingsPng add the target and pass the request to
 * DrawStandingsGraph. All charts of a request share one value axis, which is kept in the global
 * TheChart settings and so has to be set before a chart is laid out or drawn.
 * StandingsChartGeometry follows the same steps to return the layouts alone.
 */
#include "reports/standings_graph.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "base/league_state.h"
#include "base/text.h"
#include "machine/graphics.h"
#include "machine/print_layout.h"
#include "machine/printer.h"
#include "machine/screen_print.h"
#include "machine/video.h"
#include "reports/chart/bar_chart.h"
#include "reports/chart/chart_settings.h"
#include "reports/chart/gfn_font.h"
#include "reports/print_framework.h"
#include "reports/season_tables.h"
#include "ui/input.h"
#include "ui/messages.h"
#include "ui/report_output.h"

namespace {

constexpr const char* CategoryCaption = "FRANCHISE   NAMES";
constexpr size_t LabelLength = 12;
// The laser printer takes three charts on its first page.
constexpr int LaserChartsPerPage = 3;

// BASIC's INT: the whole number at or below.
int Floor(double v) { return static_cast<int>(std::floor(v)); }

// A printer of today gets the chart as its lines, fills and texts, sized to the paper: the laser's
// three charts to a page, the ordinary printer's one across the page (the screen's shape, 4:3).
// A printer that takes only its own bytes gets the screen print.
void PrintChart(const std::string& resolution, bool laser) {
  const GraphicsFrame* frame = machine::DrawingGraphicsFrame();
  // Without a drawn frame there is nothing to print, and the chart is skipped silently.
  if (!frame) return;
  const machine::PaperSize paper = machine::SettingsPaper();
  const double across = paper.width - 2 * machine::PrintMarginLeft;
  const double down = paper.height - 2 * machine::PrintMarginTop;
  double width = across, height = across * 3 / 4;
  if (laser) {
    // A third of the usable height less 1 as a gap: 240 down gives charts 79 high and, at 4:3,
    // about 105 wide if the paper allows it.
    height = down / LaserChartsPerPage - 1;
    width = std::min(across, height * 4 / 3);
  }
  // On paper wider than it is high, a chart across the full width would be too tall, so the height
  // sets the size instead.
  if (height > down) {
    height = down;
    width = height * 4 / 3;
  }
  if (!PrintDrawing(machine::DrawingOfFrame(*frame, width, height))) PrintRaw(GraphicsScreenDump(*frame, resolution));
}

void PrintFormFeed() { ReportWrite(1, std::string(1, FormFeed), 1); }

}  // namespace

// The top is the next multiple of ten strictly above the largest value, so 87 gives 90 and 90
// gives 100. The bottom lies one further ten below the smallest value's own ten, so 34 gives 20,
// and it never drops below 0.
AxisRange ChartAxisRange(int largest, int smallest) {
  AxisRange r;
  r.top = Floor(largest / 10.0) * 10 + 10;
  const int b = Floor(smallest / 10.0) - 1;
  r.bottom = b > 0 ? 10 * b : 0;
  // Values all below zero would leave no room above the bottom.
  if (r.top <= r.bottom) r.top = r.bottom + 10;
  // Both ends are multiples of ten and the top is the higher, so this is exact and at least 1: 20
  // to 90 gives 7.
  r.divisions = (r.top - r.bottom) / 10;
  return r;
}

// Rounds up, so a last, partly filled chart is counted; no franchises give no charts.
int StandingsChartCount(int franchises) { return (franchises + FranchisesPerChart - 1) / FranchisesPerChart; }

void StandingsChartBars(const StandingsGraphRequest& request, int chart, const AxisRange& range,
                        std::vector<int>& values, std::vector<std::string>& labels) {
  // Slots without a franchise keep the axis bottom as their value, so each chart has the same
  // number of bars.
  values.assign(FranchisesPerChart, range.bottom);
  // The caption takes entry 0, which puts the label of a slot at slot + 1. Unused slots get an
  // empty label to keep that pairing.
  labels.assign(1, CategoryCaption);
  for (int slot = 0; slot < FranchisesPerChart; ++slot) {
    const size_t k = static_cast<size_t>(chart * FranchisesPerChart + slot);
    if (k >= request.values.size()) {
      labels.emplace_back();
      continue;
    }
    values[static_cast<size_t>(slot)] = request.values[k] == 0 ? range.bottom : request.values[k];
    const std::string name = k < request.names.size() ? request.names[k] : "";
    labels.push_back(TrimText(name.substr(0, std::min(name.size(), LabelLength))));
  }
}

// The first chart keeps the given path and later ones are numbered from 2: "out/graph.png" is
// followed by "out/graph-2.png".
std::string StandingsPngPath(const std::string& first, int chart) {
  if (chart == 0) return first;
  const std::filesystem::path p(first);
  return (p.parent_path() / (p.stem().string() + "-" + std::to_string(chart + 1) + p.extension().string())).string();
}

namespace {

// The value axis of the graph into the chart settings.
AxisRange SetStandingsAxis(const StandingsGraphRequest& request) {
  // First and last are the largest and smallest only because StandingsRequest sorts in descending
  // order; a request built another way must keep that order.
  const AxisRange range = request.values.empty() ? AxisRange{} : ChartAxisRange(request.values.front(), request.values.back());
  TheChart.settings[AxisBottom] = static_cast<int16_t>(range.bottom);
  TheChart.settings[AxisTop] = static_cast<int16_t>(range.top);
  TheChart.settings[ValueDivisions] = static_cast<int16_t>(range.divisions);
  return range;
}

}  // namespace

// Uses a fixed plot area and screen size, so no video mode is set. It still changes the global
// axis settings and the text spacing.
std::vector<BarChartGeometry> StandingsChartGeometry(const StandingsGraphRequest& request) {
  const AxisRange range = SetStandingsAxis(request);
  SetTextSpacing(4, 3);
  const ChartScreen screen{AdapterPlotArea(ChartVgaColour), StandingsChartWidth, StandingsChartHeight};
  std::vector<BarChartGeometry> charts;
  for (int j = 0; j < StandingsChartCount(static_cast<int>(request.values.size())); ++j) {
    std::vector<int> values;
    std::vector<std::string> labels;
    StandingsChartBars(request, j, range, values, labels);
    charts.push_back(BarChartLayout(values, labels, request.title, screen));
  }
  return charts;
}

// Leaves the caller's table in a new order, by season starting points, descending.
StandingsGraphRequest StandingsRequest(FranchiseTotals& totals) {
  StandingsGraphRequest request;
  request.reportWeek = TheReports.week;
  SortTotals(totals, TotalsKey::SeasonStarting, true);
  for (size_t k = 1; k < totals.size(); ++k) {
    request.values.push_back(totals[k].seasonStarting);
    // Looked up by franchise number, because after the sort the position k no longer says which
    // franchise it is.
    request.names.push_back(TheLeague.FranchiseNames[static_cast<size_t>(totals[k].franchiseNo)]);
  }
  return request;
}

bool DrawStandingsGraph(const StandingsGraphRequest& request, std::string& error) {
  const int n = static_cast<int>(request.values.size());
  const AxisRange range = SetStandingsAxis(request);
  const int charts = StandingsChartCount(n);
  const bool laser = request.graphicsResolution == "100";
  bool ok = true;
  for (int j = 0; j < charts && ok; ++j) {
    std::vector<int> values;
    std::vector<std::string> labels;
    StandingsChartBars(request, j, range, values, labels);
    // Done again for each chart, before anything of it is drawn.
    if (!SetChartVideoMode()) {
      error = "Graphics adapter required.";
      return false;
    }
    DrawScreenFrame();
    SetTextSpacing(4, 3);
    DrawBarChart(values, labels, request.title);
    switch (request.target) {
      case GraphTarget::Screen: WaitKey(); break;
      case GraphTarget::Printer:
        PrintChart(request.graphicsResolution, laser);
        // An ordinary printer gets one chart to a page. The laser gets a feed here only after its
        // third chart, so the first three share a page.
        if (!laser || j + 1 == LaserChartsPerPage) PrintFormFeed();
        break;
      case GraphTarget::PngFiles:
        if (!WriteFramePng(*machine::DrawingGraphicsFrame(), StandingsPngPath(request.pngPath, j))) {
          error = "cannot write " + StandingsPngPath(request.pngPath, j);
          // Ends the loop but not the function, so the text mode is still restored after a failed
          // write.
          ok = false;
        }
        break;
    }
  }
  SetVideoMode(TextMode80);
  if (request.target == GraphTarget::Printer) PrintFormFeed();
  return ok;
}

bool StartGraphs() { return ChartInit(); }

void ShowStandingsGraph(FranchiseTotals& totals, const ReportOutput& output, bool graphsPossible) {
  // Both checks come before the print job is started, so a graph that cannot be drawn opens no
  // job.
  if (!graphsPossible) {
    ShowMessage("CANNOT DISPLAY GRAPHS ON THIS HARDWARE", MessageErrorWait);
    return;
  }
  if (!ChartFontError().empty()) {
    ShowMessage("THE GRAPH CANNOT BE DRAWN!" + ChartFontError(), MessageErrorWait);
    return;
  }
  StandingsGraphRequest request = StandingsRequest(totals);
  request.graphicsResolution = output.graphicsResolution;
  request.printerKind = output.printerKind;
  // Any output target other than the screen is treated as the printer.
  request.target = output.outputTarget == ScreenTarget ? GraphTarget::Screen : GraphTarget::Printer;
  if (request.target == GraphTarget::Printer) {
    StartReportOutput(0, 1);
    PrinterJobTitle("Graph of Season Standings");
  }
  std::string error;
  if (!DrawStandingsGraph(request, error)) ShowMessage(error, MessageErrorWait);
  // Runs after a failed drawing too, so a job that was started is also ended.
  if (request.target == GraphTarget::Printer) EndPrintJob();
}

bool WriteStandingsPng(const std::string& path, std::string& error) {
  // A request without values has no charts, and DrawStandingsGraph would report success without
  // having written a file.
  if (TheLeague.FranchiseCount == 0) {
    error = "the league has no franchises";
    return false;
  }
  ChartInit();
  // The font error is what decides here; the result of ChartInit is not used.
  if (!ChartFontError().empty()) {
    error = ChartFontError();
    return false;
  }
  // Has to be set before StandingsRequest, which copies the week into the request.
  TheReports.week = UnaskedReportWeek();
  FranchiseTotals totals;
  LoadSeasonTotals(totals);
  StandingsGraphRequest request = StandingsRequest(totals);
  request.target = GraphTarget::PngFiles;
  request.pngPath = path;
  return DrawStandingsGraph(request, error);
}
