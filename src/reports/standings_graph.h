// The graph of season standings: bar charts of every franchise's season starting points, four
// franchises to a chart, best first; shown on a graphics screen, printed as a screen image, or
// written as PNG pages.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "reports/chart/bar_chart.h"
#include "reports/report_tables.h"

constexpr int FranchisesPerChart = 4;

// Sets up the chart engine when the reports program starts; false when this hardware cannot show
// graphs.
bool StartGraphs();
// The "Graph of Season Standings" choice: refuses when graphs are not possible, else sorts the
// totals by season starting points and draws (or prints) the charts.
void ShowStandingsGraph(FranchiseTotals& totals, const ReportOutput& output, bool graphsPossible);

struct AxisRange {
  int bottom = 0;
  int top = 10;
  int divisions = 1;
};
// The value axis for values from smallest to largest: the top the next ten above the largest,
// the bottom ten below the smallest's ten (0 when that is not above 0), a division per ten.
AxisRange ChartAxisRange(int largest, int smallest);

enum class GraphTarget { Screen, Printer, PngFiles };

struct StandingsGraphRequest {
  std::string title = "SEASON    STANDINGS";
  // values[k] and names[k], k = 0..n-1, sorted best first.
  std::vector<int> values;
  std::vector<std::string> names;
  // The report week (not shown on the chart).
  Week reportWeek{1};
  // "100": the laser printer's raster graphics at 100 dpi; empty: the ordinary printer's.
  std::string graphicsResolution;
  GraphTarget target = GraphTarget::Screen;
  int printerKind = OrdinaryPrinter;
  // PngFiles: chart 1 goes to this path, chart j to its name with "-j" before the extension.
  std::string pngPath;
};

// The graph of the totals: season starting points and names, best first (the totals are sorted
// so).
StandingsGraphRequest StandingsRequest(FranchiseTotals& totals);
// The charts of the graph as the chart engine lays them out on a VGA screen (640 x 480), for
// pages that draw it themselves. ChartInit must have run.
std::vector<BarChartGeometry> StandingsChartGeometry(const StandingsGraphRequest& request);
constexpr int StandingsChartWidth = 640;
constexpr int StandingsChartHeight = 480;

// Charts needed for n franchises.
int StandingsChartCount(int franchises);
// The bars and labels of chart j (0-based): the caption, then up to four franchises; 0 points
// are drawn as the axis bottom; slots past the last franchise have no bar and an empty label.
void StandingsChartBars(const StandingsGraphRequest& request, int chart, const AxisRange& range,
                        std::vector<int>& values, std::vector<std::string>& labels);
// The PNG file of chart j (0-based).
std::string StandingsPngPath(const std::string& first, int chart);

// Draws every chart and serves it to its target, then returns to the text screen (cleared).
// False, with the message on the screen (or in `error` for PNG files), when the graphics mode
// cannot be set or a PNG file cannot be written.
bool DrawStandingsGraph(const StandingsGraphRequest& request, std::string& error);

// The standings graph of the league in the current directory, with the report week the reports
// program starts with, written as PNG pages. False with the reason.
bool WriteStandingsPng(const std::string& path, std::string& error);
