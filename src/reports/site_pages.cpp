// The league pages written out: HTML5 without scripts (they work from file://), one style sheet
// made for a phone's width first, the standings graph as SVG from the chart's geometry, and
// league.json.
#include <algorithm>
#include <string>
#include <vector>

#include "base/text.h"
#include "machine/cp437.h"
#include "reports/league_site.h"
#include "reports/site_model.h"

namespace {

// Text of the tables (the PC character set) as UTF-8, trimmed.
std::string Utf8(std::string_view stored) {
  // Printable ASCII is copied and the other codes go through the code page table. A zero byte
  // becomes a space, so no NUL reaches the pages.
  std::string out;
  // Taken as unsigned char because codes from 128 up would be negative in a signed char, pass the
  // wrong test and index the table wrongly.
  for (unsigned char c : TrimText(stored)) {
    if (c >= 0x20 && c < 0x7f)
      out += static_cast<char>(c);
    else
      machine::AppendUtf8(c == 0 ? U' ' : machine::Cp437ToUnicode(c), out);
  }
  return out;
}

// Stored text for HTML and SVG.
std::string Esc(std::string_view stored) {
  // Escapes after the conversion to UTF-8. The bytes of multi-byte characters are all 0x80 or
  // higher, so none can be mistaken for one of the four characters replaced. Apostrophes stay as
  // they are, so attributes holding this text must use double quotes, as those written here do.
  // Calling it twice on a text would turn & into &amp;amp;.
  std::string out;
  for (char c : Utf8(stored)) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

// Stored text as a JSON string.
std::string Json(std::string_view stored) {
  // Returns the text with its quotation marks, so callers add none of their own. Quotes and
  // backslashes get a backslash in front; accented letters stay as UTF-8, which JSON allows.
  std::string out = "\"";
  for (char c : Utf8(stored)) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

std::string N(long v) { return std::to_string(v); }
// The links and SiteFiles both take their names from here and from FranchiseFile, which keeps each
// link and its file in agreement.
std::string WeekFile(int w) { return "week-" + TwoDigits(w) + ".html"; }
std::string FranchiseFile(int f) { return "franchise-" + TwoDigits(f) + ".html"; }

// The class names here (table, n, pair, links) are written into the HTML by the functions below,
// so a renamed class has to change in both. A wide table scrolls inside its own box, not with the
// whole page. The text must not contain a closing bracket followed by a double quote, which would
// end the raw string.
const char* const Style = R"(*{box-sizing:border-box}
body{font-family:system-ui,sans-serif;line-height:1.4;margin:0 auto;max-width:64rem;padding:0 .75rem 2rem;color:#111;background:#fff}
header{border-bottom:2px solid #246;margin-bottom:1rem}
header p{margin:.25rem 0}
h1{font-size:1.4rem;margin:.25rem 0}
h2{font-size:1.15rem;margin:1.5rem 0 .5rem}
nav ul{list-style:none;margin:.5rem 0;padding:0;display:flex;flex-wrap:wrap;gap:.25rem 1rem}
a{color:#036}
.table{max-width:100%;overflow-x:auto}
table{border-collapse:collapse;margin:0 0 1rem;font-size:.9rem}
caption{text-align:left;font-weight:bold;padding:.25rem 0}
th,td{padding:.2rem .45rem;border-bottom:1px solid #ccc;text-align:left;vertical-align:top}
thead th{border-bottom:2px solid #666}
.n{text-align:right;font-variant-numeric:tabular-nums}
.pair{display:grid;grid-template-columns:repeat(auto-fit,minmax(17rem,1fr));gap:0 1.5rem}
ul.links{padding-left:1.2rem}
figure{margin:0}
svg{display:block;width:100%;max-width:40rem;height:auto}
footer{margin-top:2rem;font-size:.8rem;color:#555}
@media (max-width:30rem){body{padding:0 .4rem 1rem}table{font-size:.8rem}th,td{padding:.15rem .25rem}}
)";

// A table: caption, header cells, rows. The first cell of a row is its header; columns marked
// numeric are right-aligned.
struct Table {
  // Put into the page as it stands, like the cells, so stored names must go through Esc before
  // they get here.
  std::string caption;
  std::vector<std::string> headings;  // HTML already
  // May be shorter than the headings: a column without an entry counts as not numeric.
  std::vector<bool> numeric;
  std::vector<std::vector<std::string>> rows;  // HTML already
};

// A table without rows becomes a sentence made from its caption, such as "Week 3: games: none.",
// so no empty grid is shown.
std::string TableHtml(const Table& t) {
  if (t.rows.empty()) return "<p>" + t.caption + ": none.</p>\n";
  // Headings and cells ask the same function, which keeps a numeric column's title over its
  // figures. The index is checked against numeric because the two lists may differ in length.
  auto cls = [&](size_t i) { return i < t.numeric.size() && t.numeric[i] ? " class=\"n\"" : ""; };
  std::string h = "<div class=\"table\"><table>\n<caption>" + t.caption + "</caption>\n<thead><tr>";
  for (size_t i = 0; i < t.headings.size(); ++i) h += "<th scope=\"col\"" + std::string(cls(i)) + ">" + t.headings[i] + "</th>";
  h += "</tr></thead>\n<tbody>\n";
  for (const auto& row : t.rows) {
    h += "<tr>";
    for (size_t i = 0; i < row.size(); ++i)
      h += i == 0 ? "<th scope=\"row\">" + row[i] + "</th>" : "<td" + std::string(cls(i)) + ">" + row[i] + "</td>";
    h += "</tr>\n";
  }
  return h + "</tbody>\n</table></div>\n";
}

std::string Paragraph(const std::string& text) { return "<p>" + text + "</p>\n"; }

// Builds the HTML of each page from the gathered site data. The page methods put together a body
// from tables and paragraphs and hand it to Page, which adds what the pages share. Nothing is
// stored between calls, so they may be made in any order. The object keeps only a reference, so
// the LeagueSite must outlive it.
class Pages {
 public:
  explicit Pages(const LeagueSite& site) : s_(site) {}

  // Wraps a finished body in the head, navigation and footer. Title and body are taken as HTML and
  // must be escaped already. The title is used both in the title element and in the h1, so it
  // should be plain text without tags.
  std::string Page(const std::string& title, const std::string& body) const {
    std::string h = "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
                    "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>" +
                    title + " - " + Esc(s_.leagueName) + "</title>\n<link rel=\"stylesheet\" href=\"style.css\">\n</head>\n<body>\n";
    h += "<header>\n<p>" + Esc(s_.leagueName) + "</p>\n<h1>" + title + "</h1>\n<p>After week " + N(s_.week) + ", " +
         Esc(s_.season) + "</p>\n<nav>\n<ul>\n";
    // These names are fixed text and must match the ones SiteFiles gives the files, or the
    // navigation leads nowhere.
    const std::pair<const char*, const char*> links[] = {{"index.html", "Standings"},  {"playoffs.html", "Playoffs"},
                                                         {"players.html", "Top players"}, {"waivers.html", "Waivers and injured reserve"},
                                                         {"graph.html", "Graph"}};
    for (const auto& [href, text] : links) h += "<li><a href=\"" + std::string(href) + "\">" + text + "</a></li>\n";
    h += "</ul>\n</nav>\n</header>\n<main>\n" + body + "</main>\n<footer>\n<p>Made with Zorvale; the same data is in <a href=\"league.json\">league.json</a>.</p>\n</footer>\n</body>\n</html>\n";
    return h;
  }

  // A number outside the list, or the unused entry 0, gives empty text. The result is escaped, so
  // callers must not pass it through Esc again.
  std::string Name(int f) const {
    return f >= 1 && static_cast<size_t>(f) < s_.franchises.size() ? Esc(s_.franchises[size_t(f)].name) : "";
  }
  // Gives empty text for franchise 0, so a record without a franchise shows an empty cell and not
  // a broken link.
  std::string Link(int f) const {
    if (f < 1 || static_cast<size_t>(f) >= s_.franchises.size()) return "";
    return "<a href=\"" + FranchiseFile(f) + "\">" + Name(f) + "</a>";
  }

  // The percentage is printed as whole thousandths without a decimal point. Rows keep the order
  // they were given; no sorting is done here.
  Table StandingsTable(const std::string& caption, const std::vector<SiteStanding>& rows) const {
    Table t{caption, {"Franchise", "Wins", "Losses", "Ties", "Pct", "For", "Against"}, {false, true, true, true, true, true, true}, {}};
    for (const SiteStanding& r : rows)
      t.rows.push_back({Link(r.franchise), N(r.wins), N(r.losses), N(r.ties), N(r.thousandths), N(r.pointsFor), N(r.pointsAgainst)});
    return t;
  }

  Table GamesTable(const std::string& caption, const std::vector<SiteGame>& games) const {
    Table t{caption, {"Franchise", "Points", "Franchise", "Points"}, {false, true, false, true}, {}};
    for (const SiteGame& g : games) t.rows.push_back({Link(g.home), N(g.homePoints), Link(g.away), N(g.awayPoints)});
    return t;
  }

  // The start page: season and division standings, the report week's games, then links to the week
  // and franchise pages. The division part is left out when the league has no divisions.
  std::string Index() const {
    std::string b = "<h2>Season standings</h2>\n" +
                    TableHtml(StandingsTable("Season standings after week " + N(s_.week), s_.standings));
    if (!s_.divisions.empty()) {
      b += "<h2>Division standings</h2>\n";
      for (const SiteDivision& d : s_.divisions) b += TableHtml(StandingsTable(Esc(d.name), d.standings));
    }
    b += "<h2>This week's results</h2>\n";
    // The last entry is the report week, because the list holds weeks 1 up to it in order. The
    // test is needed since back() on an empty list is undefined.
    if (!s_.weeks.empty())
      b += TableHtml(GamesTable("Week " + N(s_.week) + ": starting points", s_.weeks.back().games));
    b += "<h2>Weeks</h2>\n<ul class=\"links\">\n";
    for (const SiteWeek& w : s_.weeks) b += "<li><a href=\"" + WeekFile(w.week) + "\">Week " + N(w.week) + "</a></li>\n";
    b += "</ul>\n<h2>Franchises</h2>\n<ul class=\"links\">\n";
    // Starts at 1 because entry 0 is a placeholder without a franchise.
    for (size_t f = 1; f < s_.franchises.size(); ++f) b += "<li>" + Link(static_cast<int>(f)) + "</li>\n";
    return Page("Standings", b + "</ul>\n");
  }

  // With points set, a heading, a numeric mark and a cell are added together; the three must stay
  // in step or the columns shift. The rosters and the injured reserve leave the points out.
  Table PlayersTable(const std::string& caption, const std::vector<SitePlayer>& players, bool points) const {
    Table t{caption, {"Player", "Posn", "NFL Team"}, {false, false, false}, {}};
    if (points) {
      t.headings.push_back("Points");
      t.numeric.push_back(true);
    }
    for (const SitePlayer& p : players) {
      t.rows.push_back({Esc(p.name), Esc(p.position), Esc(p.team)});
      if (points) t.rows.back().push_back(N(p.points));
    }
    return t;
  }

  // One franchise's half of a game: starters, bench and scoring plays. The two indexes differ:
  // weeks begin with week 1 in entry 0, while sides are indexed by the franchise number. Neither
  // is checked, so week and f must exist in the data.
  std::string Side(int week, int f) const {
    const SiteSide& side = s_.weeks[size_t(week - 1)].sides[size_t(f)];
    std::string h = "<div>\n<h3>" + Link(f) + "</h3>\n";
    h += TableHtml(PlayersTable("Starters of " + Name(f), side.starters, true));
    h += TableHtml(PlayersTable("Bench of " + Name(f), side.bench, true));
    Table plays{"Scoring plays of " + Name(f), {"Player", "Posn", "Yards", "Play type", "Points"}, {false, false, true, false, true}, {}};
    for (const SitePlay& p : side.plays) plays.rows.push_back({Esc(p.player), Esc(p.position), N(p.yards), Esc(p.playType), N(p.points)});
    // Tested here to give a full sentence instead of the shorter one TableHtml makes for an empty
    // table.
    if (plays.rows.empty())
      h += Paragraph("No scoring plays for " + Name(f) + ".");
    else
      h += TableHtml(plays);
    return h + "</div>\n";
  }

  // Lists the week's games, then gives each game a section with both line-ups side by side, and
  // last the franchises that did not play. Between the two loops each franchise of the league has
  // its place on the page.
  std::string Week(const SiteWeek& w) const {
    std::string b = TableHtml(GamesTable("Week " + N(w.week) + ": games", w.games));
    for (const SiteGame& g : w.games) {
      b += "<section>\n<h2>" + Name(g.home) + " " + N(g.homePoints) + ", " + Name(g.away) + " " + N(g.awayPoints) + "</h2>\n";
      b += "<div class=\"pair\">\n" + Side(w.week, g.home) + Side(w.week, g.away) + "</div>\n</section>\n";
    }
    // Franchises without a game that week still show their line-ups.
    for (size_t f = 1; f < s_.franchises.size(); ++f) {
      const int fr = static_cast<int>(f);
      // Looks for the franchise on both sides of the week's games; one found there was shown above
      // and is passed over.
      if (std::any_of(w.games.begin(), w.games.end(), [fr](const SiteGame& g) { return g.home == fr || g.away == fr; })) continue;
      b += "<section>\n<h2>" + Name(fr) + ", no game</h2>\n<div class=\"pair\">\n" + Side(w.week, fr) + "</div>\n</section>\n";
    }
    std::string nav = "<p>";
    if (w.week > 1) nav += "<a href=\"" + WeekFile(w.week - 1) + "\">Week " + N(w.week - 1) + "</a> ";
    // Compares the week with the number of weeks held, which works because they run from 1 without
    // gaps. With five weeks, week 4 links to week 5 and week 5 has no next link.
    if (static_cast<size_t>(w.week) < s_.weeks.size()) nav += "<a href=\"" + WeekFile(w.week + 1) + "\">Week " + N(w.week + 1) + "</a>";
    return Page("Week " + N(w.week), nav + "</p>\n" + b);
  }

  // One franchise's page: division, roster, points by week and the whole schedule. A division
  // number that matches none in the list simply leaves out that line.
  std::string Franchise(const SiteFranchise& fr) const {
    std::string b;
    for (const SiteDivision& d : s_.divisions)
      if (d.number == fr.division) b += Paragraph("Division: " + Esc(d.name));
    b += "<h2>Roster</h2>\n" + TableHtml(PlayersTable("Roster of week " + N(s_.week) + " by position", fr.roster, false));
    // Shown only when someone is on the list, so most of the page does not open with a "none"
    // sentence.
    if (!fr.injured.empty()) b += TableHtml(PlayersTable("Injured reserve, week " + N(s_.week), fr.injured, false));
    Table weeks{"Points by week", {"Week", "Starting", "Non-starting", "Total"}, {false, true, true, true}, {}};
    for (int w = 1; w <= s_.week; ++w)
      weeks.rows.push_back({"<a href=\"" + WeekFile(w) + "\">" + N(w) + "</a>", N(fr.starting[size_t(w)]),
                            N(fr.nonStarting[size_t(w)]), N(fr.starting[size_t(w)] + fr.nonStarting[size_t(w)])});
    b += "<h2>Weekly points</h2>\n" + TableHtml(weeks);
    Table games{"Schedule and results", {"Week", "Opponent", "Points", "Opponent's", "Result"}, {false, false, true, true, false}, {}};
    // Covers the whole season, unlike the points table above, which ends with the report week.
    for (int w = 1; w <= LastSeasonWeek; ++w) {
      const int o = fr.opponents[size_t(w)];
      if (w > s_.week) {
        // A week still to come shows the opponent alone. Its number is no link, because SiteFiles
        // writes pages only for the weeks held in the data.
        games.rows.push_back({N(w), o ? Link(o) : "no game", "", "", ""});
        continue;
      }
      // Results are decided on starting points; the bench counts only in the total of the table
      // above.
      const int own = fr.starting[size_t(w)];
      const int opp = o ? s_.franchises[size_t(o)].starting[size_t(w)] : 0;
      games.rows.push_back({"<a href=\"" + WeekFile(w) + "\">" + N(w) + "</a>", o ? Link(o) : "no game", N(own), N(opp),
                            own > opp ? "Won" : opp > own ? "Lost" : "Tied"});
    }
    b += "<h2>Schedule</h2>\n" + TableHtml(games);
    return Page(Esc(fr.name), b);
  }

  // Without drawn rounds the page is one sentence; otherwise it gives the season's length and one
  // table for each round.
  std::string Playoffs() const {
    std::string b;
    if (s_.rounds.empty()) {
      b = Paragraph("No playoff games are drawn for this league.");
    } else {
      b = Paragraph("The regular season ends with week " + N(s_.regularSeasonEnd) + "; " + N(s_.playoffWeeks) +
                    " playoff weeks follow.");
      // A round marked as the championship is captioned by that word in place of its number.
      for (const SiteRound& r : s_.rounds)
        b += TableHtml(GamesTable((r.championship ? std::string("Championship") : "Round " + N(r.round)) + ", week " + N(r.week), r.games));
    }
    return Page("Playoffs", b);
  }

  // One table for each position. The players are expected best first, since the place is simply
  // counted from 1 in the order of the list and starts again for each position.
  std::string Players() const {
    std::string b;
    if (s_.scorers.empty()) b = Paragraph("No player has scored yet.");
    for (const SiteScorers& p : s_.scorers) {
      Table t{Esc(p.position), {"Place", "Player", "Points", "NFL Team"}, {true, false, true, false}, {}};
      int place = 0;
      for (const SitePlayer& s : p.players) t.rows.push_back({N(++place), Esc(s.name), N(s.points), Esc(s.team)});
      b += TableHtml(t);
    }
    return Page("Top players", b);
  }

  Table MovesTable(const std::string& caption, const std::vector<SiteMove>& moves) const {
    Table t{caption, {"Player", "NFL Team", "Posn", "Franchise", "Week"}, {false, false, false, false, true}, {}};
    for (const SiteMove& m : moves)
      t.rows.push_back({Esc(m.player.name), Esc(m.player.team), Esc(m.player.position), Link(m.franchise), N(m.week)});
    return t;
  }

  // Both lists are tested for being empty first, so the page says it in a sentence of its own.
  std::string Waivers() const {
    std::string b = "<h2>Waivers</h2>\n";
    b += s_.waivers.empty() ? Paragraph("No players are on waivers.") : TableHtml(MovesTable("Players on waivers", s_.waivers));
    b += "<h2>Injured reserve</h2>\n";
    b += s_.injuredReserve.empty() ? Paragraph("No players are on injured reserve.")
                                   : TableHtml(MovesTable("Players on injured reserve, weeks 1 to " + N(s_.week), s_.injuredReserve));
    return Page("Waivers and injured reserve", b);
  }

  // Puts the drawing straight into the page and repeats its figures in a table, for readers who
  // cannot use the picture. The separate file standings.svg is linked below it.
  std::string Graph() const {
    std::string b = "<figure>\n" + StandingsSvg(s_, true) + "<figcaption><a href=\"standings.svg\">The graph as a picture</a></figcaption>\n</figure>\n";
    Table t{"Season starting points", {"Franchise", "Points"}, {false, true}, {}};
    // Names and values are parallel lists: names must have at least as many entries as values,
    // since only the latter sets the end of the loop.
    for (size_t k = 0; k < s_.graph.values.size(); ++k) t.rows.push_back({Esc(s_.graph.names[k]), N(s_.graph.values[k])});
    return Page("Graph of season standings", b + TableHtml(t));
  }

 private:
  const LeagueSite& s_;
};

// Bar colours of the VGA charts, in turn.
const char* const BarColours[] = {"#5555ff", "#ff5555", "#00aa00", "#aa5500", "#aa00aa", "#00aaaa"};

// Turns a label's box into an SVG text position. For a box at x 10 with width 40, left-aligned
// text starts at 10, centred text has its middle at 30 and right-aligned text ends at 50. SVG
// places text by its baseline, not its top, so y is the bottom of the box: 20 plus a height of 8
// gives 28.
std::string SvgText(const ChartLabel& l, const char* cls) {
  const char* anchor = l.align == LabelAlign::Right ? "end" : l.align == LabelAlign::Centre ? "middle" : "start";
  const int x = l.align == LabelAlign::Right ? l.x + l.width : l.align == LabelAlign::Centre ? l.x + l.width / 2 : l.x;
  return "<text class=\"" + std::string(cls) + "\" x=\"" + N(x) + "\" y=\"" + N(l.y + l.height) + "\" text-anchor=\"" + anchor +
         "\" font-size=\"" + N(l.height) + "\" font-family=\"sans-serif\" fill=\"#fff\">" + Esc(l.text) + "</text>\n";
}

// Draws one chart from its geometry: frame, grid, axes, value labels, bars, then names and titles.
// Later elements cover earlier ones in SVG, so the order decides what stays visible. The group is
// moved down by the chart's number times its height, which lets each chart keep its own
// coordinates from 0.
std::string SvgChart(const BarChartGeometry& g, const StandingsGraphRequest& graph, int chart) {
  const PlotArea& p = g.plot;
  // y grows downwards, so the top of the plot is the baseline minus its height.
  const int top = p.baseline - p.height;
  std::string h = "<g transform=\"translate(0 " + N(chart * StandingsChartHeight) + ")\">\n";
  // The half-unit offset puts the one-unit outline on whole units, and the size less 1 keeps it
  // inside the chart's area.
  h += "<rect x=\"0.5\" y=\"0.5\" width=\"" + N(StandingsChartWidth - 1) + "\" height=\"" + N(StandingsChartHeight - 1) +
       "\" fill=\"#000\" stroke=\"#aaa\"/>\n";
  for (size_t i = 1; i < g.divisionRows.size(); ++i)
    h += "<line class=\"grid\" x1=\"" + N(p.left) + "\" y1=\"" + N(g.divisionRows[i]) + "\" x2=\"" + N(p.left + p.width) + "\" y2=\"" +
         N(g.divisionRows[i]) + "\" stroke=\"#555\"/>\n";
  // One stroke for both axes: down from the top of the plot to the baseline, then right along it.
  h += "<path class=\"axis\" d=\"M" + N(p.left) + " " + N(top) + "V" + N(p.baseline) + "H" + N(p.left + p.width) +
       "\" fill=\"none\" stroke=\"#fff\"/>\n";
  for (const ChartLabel& l : g.valueLabels) h += SvgText(l, "value");
  for (const ChartBar& b : g.shownBars) {
    // Slots count from 1 within a chart, while the request's lists run on through all charts from
    // 0. If a chart held 10 franchises, slot 3 of the second chart (number 1) would be entry 12.
    const size_t k = static_cast<size_t>(chart * FranchisesPerChart + b.slot - 1);
    const std::string name = k < graph.names.size() ? Esc(graph.names[k]) : "";
    // The title shown for a bar takes the points from the request, and the bar's own value only
    // when that list is too short.
    const int points = k < graph.values.size() ? graph.values[k] : b.value;
    // The bottom row belongs to the bar, hence the 1 added to the height: top 10 and bottom 19
    // make 10 rows. The colour repeats after six slots, so the 6 must follow the length of
    // BarColours if that changes.
    h += "<rect class=\"bar\" x=\"" + N(b.left) + "\" y=\"" + N(b.top) + "\" width=\"" + N(b.right - b.left) + "\" height=\"" +
         N(b.bottom - b.top + 1) + "\" fill=\"" + BarColours[(b.slot - 1) % 6] + "\" stroke=\"#fff\"><title>" + name + ": " +
         N(points) + " points</title></rect>\n";
  }
  // The first label is the caption of the row and gets its own class; the others are names. Empty
  // labels write no element.
  for (size_t i = 0; i < g.categoryLabels.size(); ++i)
    if (!g.categoryLabels[i].text.empty()) h += SvgText(g.categoryLabels[i], i == 0 ? "caption" : "name");
  for (const ChartLabel& l : g.titleLines) h += SvgText(l, "title");
  return h + "</g>\n";
}

// Writes the whole site as one JSON object. The small functions at the top each give one shape,
// and the sections reuse them, so a player or a game looks the same wherever it appears.
// Franchises are referred to by number, which the "franchises" list resolves to names.
std::string Json(const LeagueSite& s) {
  auto player = [](const SitePlayer& p) {
    return "{\"name\": " + Json(p.name) + ", \"position\": " + Json(p.position) + ", \"nflTeam\": " + Json(p.team) +
           ", \"points\": " + N(p.points) + "}";
  };
  // Puts the separator before each item but the first, so no comma is left at the end, which JSON
  // forbids. An empty list gives "[]". The function passed in must return a std::string for the
  // joining to compile.
  auto list = [](const auto& items, auto each) {
    std::string out = "[";
    for (size_t i = 0; i < items.size(); ++i) out += (i ? ", " : "") + each(items[i]);
    return out + "]";
  };
  auto standing = [](const SiteStanding& r) {
    return "{\"franchise\": " + N(r.franchise) + ", \"wins\": " + N(r.wins) + ", \"losses\": " + N(r.losses) + ", \"ties\": " +
           N(r.ties) + ", \"pct\": " + N(r.thousandths) + ", \"pointsFor\": " + N(r.pointsFor) + ", \"pointsAgainst\": " +
           N(r.pointsAgainst) + "}";
  };
  auto game = [](const SiteGame& g) {
    return "{\"home\": " + N(g.home) + ", \"homePoints\": " + N(g.homePoints) + ", \"away\": " + N(g.away) +
           ", \"awayPoints\": " + N(g.awayPoints) + "}";
  };
  auto move = [&](const SiteMove& m) { return "{\"player\": " + player(m.player) + ", \"franchise\": " + N(m.franchise) + ", \"week\": " + N(m.week) + "}"; };
  std::string j = "{\n  " + std::string("\"schema\": \"zorvale-league\"") + ",\n  \"version\": " + N(LeagueJsonVersion) +
                  ",\n  \"league\": " + Json(s.leagueName) + ",\n  \"season\": " + Json(s.season) + ",\n  \"week\": " + N(s.week) + ",\n";
  // Leaves out the unused entry 0. The test for an empty list is needed because begin() + 1 would
  // then lie beyond the end.
  std::vector<SiteFranchise> franchises(s.franchises.begin() + (s.franchises.empty() ? 0 : 1), s.franchises.end());
  j += "  \"franchises\": " + list(franchises, [&](const SiteFranchise& f) {
         std::string weeks;
         // Ends with the report week, so opponents of later weeks are not in the file. A week
         // without an opponent is written with 0.
         for (int w = 1; w <= s.week; ++w)
           weeks += std::string(w > 1 ? ", " : "") + "{\"week\": " + N(w) + ", \"starting\": " + N(f.starting[size_t(w)]) +
                    ", \"nonStarting\": " + N(f.nonStarting[size_t(w)]) + ", \"opponent\": " + N(f.opponents[size_t(w)]) + "}";
         return "\n    {\"number\": " + N(f.number) + ", \"name\": " + Json(f.name) + ", \"division\": " + N(f.division) +
                ", \"weeks\": [" + weeks + "], \"roster\": " + list(f.roster, player) + ", \"injuredReserve\": " +
                list(f.injured, player) + "}";
       }) + ",\n";
  j += "  \"standings\": " + list(s.standings, standing) + ",\n";
  j += "  \"divisions\": " + list(s.divisions, [&](const SiteDivision& d) {
         return "\n    {\"number\": " + N(d.number) + ", \"name\": " + Json(d.name) + ", \"standings\": " + list(d.standings, standing) + "}";
       }) + ",\n";
  j += "  \"weeks\": " + list(s.weeks, [&](const SiteWeek& w) {
         std::string sides;
         // Starts at 1 to skip the placeholder, and the comma test uses the same 1; the two must
         // change together.
         for (size_t f = 1; f < w.sides.size(); ++f) {
           const SiteSide& side = w.sides[f];
           sides += std::string(f > 1 ? ", " : "") + "\n      {\"franchise\": " + N(static_cast<long>(f)) + ", \"starters\": " +
                    list(side.starters, player) + ", \"bench\": " + list(side.bench, player) + ", \"plays\": " +
                    list(side.plays, [](const SitePlay& p) {
                      return "{\"player\": " + Json(p.player) + ", \"position\": " + Json(p.position) + ", \"yards\": " + N(p.yards) +
                             ", \"playType\": " + Json(p.playType) + ", \"points\": " + N(p.points) + "}";
                    }) + "}";
         }
         return "\n    {\"week\": " + N(w.week) + ", \"games\": " + list(w.games, game) + ", \"franchises\": [" + sides + "]}";
       }) + ",\n";
  j += "  \"playoffs\": {\"playoffWeeks\": " + N(s.playoffWeeks) + ", \"regularSeasonEnd\": " + N(s.regularSeasonEnd) +
       ", \"rounds\": " + list(s.rounds, [&](const SiteRound& r) {
         return "{\"round\": " + N(r.round) + ", \"week\": " + N(r.week) + ", \"championship\": " + (r.championship ? "true" : "false") +
                ", \"games\": " + list(r.games, game) + "}";
       }) + "},\n";
  j += "  \"topPlayers\": " + list(s.scorers, [&](const SiteScorers& p) {
         return "\n    {\"position\": " + Json(p.position) + ", \"players\": " + list(p.players, player) + "}";
       }) + ",\n";
  j += "  \"waivers\": " + list(s.waivers, move) + ",\n";
  // The last section closes the object and so has no comma. A section added after it must take
  // over the closing brace.
  j += "  \"injuredReserve\": " + list(s.injuredReserve, move) + "\n}\n";
  return j;
}

}  // namespace

// Stacks the charts from top to bottom in one drawing. The same function serves the graph page and
// the separate file, which differ only in the XML declaration.
std::string StandingsSvg(const LeagueSite& site, bool inlined) {
  const int charts = static_cast<int>(site.charts.size());
  // Counts at least one chart, because a viewBox with height 0 would switch the drawing off.
  const int height = std::max(1, charts) * StandingsChartHeight;
  // Used in an attribute and in the title element; Esc replaces double quotes, so the season's
  // text cannot end the attribute early.
  const std::string title = "Season starting points of every franchise, " + Esc(site.season) + ", week " + N(site.week);
  std::string h = inlined ? "" : "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  h += "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " + N(StandingsChartWidth) + " " + N(height) +
       "\" role=\"img\" aria-label=\"" + title + "\">\n<title>" + title + "</title>\n";
  for (int j = 0; j < charts; ++j) h += SvgChart(site.charts[size_t(j)], site.graph, j);
  return h + "</svg>\n";
}

// Collects each file as a name and its contents, without writing to disk. The results are strings
// of their own, so they do not depend on site afterwards. A page added here is reachable only if
// Page or another page links to it.
std::vector<SiteFile> SiteFiles(const LeagueSite& site) {
  const Pages pages(site);
  std::vector<SiteFile> files;
  files.emplace_back("style.css", Style);
  files.emplace_back("index.html", pages.Index());
  for (const SiteWeek& w : site.weeks) files.emplace_back(WeekFile(w.week), pages.Week(w));
  // Passes over entry 0, so no page is made for a franchise that does not exist.
  for (size_t f = 1; f < site.franchises.size(); ++f) files.emplace_back(FranchiseFile(static_cast<int>(f)), pages.Franchise(site.franchises[f]));
  files.emplace_back("playoffs.html", pages.Playoffs());
  files.emplace_back("players.html", pages.Players());
  files.emplace_back("waivers.html", pages.Waivers());
  files.emplace_back("graph.html", pages.Graph());
  // A picture file of its own needs the XML declaration, which the drawing inside graph.html
  // leaves out.
  files.emplace_back("standings.svg", StandingsSvg(site, false));
  files.emplace_back("league.json", Json(site));
  return files;
}
