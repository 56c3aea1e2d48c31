/*
 * Draws the title picture as palette indices for one of three displays. DrawTitlePicture turns
 * each pixel into a point of the scene plane, Scene::At picks that point's ink by testing the
 * shapes from front to back, and the display's own colour function turns the ink into an index,
 * dithered by pixel position. Texts go another way: they are drawn first into TextMask bitmaps at
 * whole-pixel scales and laid over the scene's ink afterwards. Nothing is kept between calls and
 * nothing is random, so the same display number gives the same pixels.
 */
#include "title_art.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string_view>
#include <vector>

#include "machine/pcx.h"

// The scene is laid out on a 640 x 480 plane of square units and sampled at each display pixel,
// so one drawing serves the three displays and their different pixel shapes. Each point of the
// scene has an ink; each display turns inks into its own colours and dither patterns.

namespace {

constexpr double SceneWidth = 640, SceneHeight = 480;
constexpr double Pi = 3.14159265358979323846;

// The three colour functions each switch over this whole list. A new ink needs a case in each of
// them, or it falls through to their final return and shows as index 0.
enum Ink : uint8_t {
  Sky,
  Pole,
  Bank,
  Bulb,
  Glow,
  LetterTop,
  LetterBottom,
  LetterEdge,
  LetterShadow,
  Subtitle,
  Stand,
  Track,
  Fan1,
  Fan2,
  Fan3,
  Grass,
  GrassStripe,
  EndZoneLeft,
  EndZoneRight,
  Chalk,
  Ball,
  BallEdge,
  BallShine,
  Lace,
  BallShadow,
};

// ---- Ordered dithering ----

constexpr int Bayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};

// Colour b on `level` sixteenths of the pixels, a on the rest.
int Mix(int a, int b, int level, int x, int y) { return Bayer[y & 3][x & 3] < level ? b : a; }

// ---- Geometry ----

struct Point {
  double x, y;
};

struct Segment {
  Point a, b;
};

// Distance from p to the nearest point of the stroke. The projection t is clamped so that points
// past an end measure to that end, which gives strokes round caps and joins. For a segment from
// (0,0) to (10,0) and p (13,4), t is 1.3, clamped to 1, and the distance is 5.
double SegmentDistance(Point p, const Segment& s) {
  const double dx = s.b.x - s.a.x, dy = s.b.y - s.a.y;
  const double len2 = dx * dx + dy * dy;
  // A segment of zero length would divide by zero here; with t = 0 it counts as the single point
  // a.
  double t = len2 > 0 ? ((p.x - s.a.x) * dx + (p.y - s.a.y) * dy) / len2 : 0;
  t = std::clamp(t, 0.0, 1.0);
  const double ex = s.a.x + t * dx - p.x, ey = s.a.y + t * dy - p.y;
  return std::sqrt(ex * ex + ey * ey);
}

// ---- The lettering: strokes of each letter in a box 6 wide and 8 high ----

void Polyline(std::vector<Segment>& out, std::initializer_list<Point> points) {
  // Points into the initializer list, whose elements outlive the loop. With n points there are n -
  // 1 segments, so a single point draws nothing.
  const Point* prev = nullptr;
  for (const Point& p : points) {
    if (prev) out.push_back({*prev, p});
    prev = &p;
  }
}

// Angles are in radians and y grows downwards, so -Pi/2 is the top, 0 the right and Pi/2 the
// bottom. Neighbouring chords compute their shared end from the same formula, so the curve has no
// gaps.
void Arc(std::vector<Segment>& out, Point centre, double rx, double ry, double from, double to, int steps) {
  for (int i = 0; i < steps; ++i) {
    const double a1 = from + (to - from) * i / steps, a2 = from + (to - from) * (i + 1) / steps;
    out.push_back({{centre.x + rx * std::cos(a1), centre.y + ry * std::sin(a1)},
                   {centre.x + rx * std::cos(a2), centre.y + ry * std::sin(a2)}});
  }
}

// In the box y = 0 is the top and y = 8 the base line. A letter without a case gives no strokes,
// but TitleStrokes still leaves the width of a box for it.
std::vector<Segment> LetterStrokes(char c) {
  std::vector<Segment> s;
  switch (c) {
    case 'Z': Polyline(s, {{0, 0}, {6, 0}, {0, 8}, {6, 8}}); break;
    case 'O': Arc(s, {3, 4}, 3, 4, 0, 2 * Pi, 28); break;
    case 'R':
      Polyline(s, {{0, 8}, {0, 0}, {3.6, 0}});
      // The bowl runs from (3.6,0) round to (3.6,4), exactly where the strokes before and after it
      // end; moving one means moving the others.
      Arc(s, {3.6, 2}, 2, 2, -Pi / 2, Pi / 2, 12);
      Polyline(s, {{3.6, 4}, {0, 4}});
      Polyline(s, {{2.8, 4}, {6, 8}});
      break;
    case 'V': Polyline(s, {{0, 0}, {3, 8}, {6, 0}}); break;
    case 'A':
      Polyline(s, {{0, 8}, {3, 0}, {6, 8}});
      Polyline(s, {{1.1, 5.3}, {4.9, 5.3}});
      break;
    case 'L': Polyline(s, {{0, 0}, {0, 8}, {6, 8}}); break;
    case 'E':
      Polyline(s, {{6, 0}, {0, 0}, {0, 8}, {6, 8}});
      Polyline(s, {{0, 4}, {4.6, 4}});
      break;
    default: break;
  }
  return s;
}

// Title lettering placement on the scene plane.
constexpr double LetterScale = 12;     // scene units per letter unit
// Letter units of shift to the right for each unit of height above the base line. The top of a
// letter moves 8 * 0.2 * 12 = 19.2 scene units and its foot stays put.
constexpr double LetterSlant = 0.2;    // italic lean
constexpr double LetterGap = 12;       // between letter boxes
constexpr double LetterTopY = 74;
constexpr double StrokeHalf = 10;      // half the stroke width
// Measured from the centre line like StrokeHalf, so the visible outline is 14 - 10 = 4 units wide.
constexpr double EdgeHalf = 14;        // the outline round the stroke
constexpr Point ShadowOffset{6, 7};

std::vector<Segment> TitleStrokes() {
  constexpr std::string_view title = "ZORVALE";
  const double boxWidth = 6 * LetterScale;
  // Seven boxes of 72, six gaps of 12 and the lean of 19.2 make 595.2, so the first box starts at
  // x = 22.4. The outline and shadow reach further out than this width, and widening the letters
  // soon runs them off the 640 units.
  const double total = title.size() * boxWidth + (title.size() - 1) * LetterGap + 8 * LetterSlant * LetterScale;
  double left = (SceneWidth - total) / 2;
  std::vector<Segment> all;
  for (char c : title) {
    for (Segment s : LetterStrokes(c)) {
      for (Point* p : {&s.a, &s.b}) {
        // The lean needs y still in letter units, so x has to be converted before y.
        p->x = left + (p->x + LetterSlant * (8 - p->y)) * LetterScale;
        p->y = LetterTopY + p->y * LetterScale;
      }
      all.push_back(s);
    }
    left += boxWidth + LetterGap;
  }
  return all;
}

// ---- A 5 x 7 bitmap font for the subtitle and the yard numbers ----

struct Glyph {
  char c;
  std::array<const char*, 7> rows;
};

// Draw reads five characters from each of the seven rows, so every row must be five long. A
// character has to be listed here before a text can show it.
constexpr Glyph Glyphs[] = {
    {'A', {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'B', {"####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."}},
    {'C', {".###.", "#...#", "#....", "#....", "#....", "#...#", ".###."}},
    {'E', {"#####", "#....", "#....", "####.", "#....", "#....", "#####"}},
    {'F', {"#####", "#....", "#....", "####.", "#....", "#....", "#...."}},
    {'I', {".###.", "..#..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {'L', {"#....", "#....", "#....", "#....", "#....", "#....", "#####"}},
    {'M', {"#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"}},
    {'N', {"#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#", "#...#"}},
    {'O', {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'R', {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"}},
    {'S', {".####", "#....", "#....", ".###.", "....#", "....#", "####."}},
    {'T', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."}},
    {'Y', {"#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#.."}},
    {'0', {".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###."}},
    {'1', {"..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {'2', {".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"}},
    {'3', {"####.", "....#", "....#", ".###.", "....#", "....#", "####."}},
    {'4', {"...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."}},
    {'5', {"#####", "#....", "####.", "....#", "....#", "#...#", ".###."}},
};

// Null for a character not in the table, the space among them; Draw then leaves that cell blank.
const Glyph* FindGlyph(char c) {
  for (const Glyph& g : Glyphs)
    if (g.c == c) return &g;
  return nullptr;
}

// A mask of display pixels that bitmap texts cover, drawn at whole-pixel scales so they stay
// crisp on every display.
struct TextMask {
  int width, height;
  std::vector<uint8_t> on;
  // These starting values make an empty box with left beyond right, so Near is false everywhere
  // until a pixel has been drawn.
  int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;  // the pixels drawn, as a box
  TextMask(int w, int h) : width(w), height(h), on(static_cast<size_t>(w) * h, 0) {}
  bool At(int x, int y) const { return on[static_cast<size_t>(y) * width + x] != 0; }
  // Inside the box round the text, with a margin of m pixels.
  bool Near(int x, int y, int m) const { return x >= left - m && x <= right + m && y >= top - m && y <= bottom + m; }
  // Text centred on display column cx from row textTop, each font pixel sx x sy display pixels.
  void Draw(std::string_view text, int cx, int textTop, int sx, int sy) {
    // Five columns and one blank one. The blank after the last character is taken off before
    // centring: 29 characters at sx = 2 are 29 * 12 - 2 = 346 pixels wide, and centred on column
    // 360 they start at 187.
    const int advance = 6 * sx;
    const int start = cx - (static_cast<int>(text.size()) * advance - sx) / 2;
    for (size_t i = 0; i < text.size(); ++i) {
      const Glyph* g = FindGlyph(text[i]);
      if (!g) continue;
      for (int r = 0; r < 7; ++r)
        for (int c = 0; c < 5; ++c) {
          if (g->rows[static_cast<size_t>(r)][c] != '#') continue;
          for (int dy = 0; dy < sy; ++dy)
            for (int dx = 0; dx < sx; ++dx) {
              const int x = start + static_cast<int>(i) * advance + c * sx + dx, y = textTop + r * sy + dy;
              // Text over the border is clipped here. Without this test the write below could
              // leave the array or wrap to another row, and the box would grow past the display.
              if (x < 0 || y < 0 || x >= width || y >= height) continue;
              on[static_cast<size_t>(y) * width + x] = 1;
              left = std::min(left, x), right = std::max(right, x);
              top = std::min(top, y), bottom = std::max(bottom, y);
            }
        }
    }
  }
};

// ---- The field, in perspective ----

constexpr double FieldTop = 262, FieldBottom = 472;
// The field is a trapezoid, 384 units wide at the far sideline and 620 at the near one, so a yard
// grows from 3.2 units to about 5.2.
constexpr double FarLeft = 128, FarRight = 512, NearLeft = 10, NearRight = 630;

// Field position of a scene point: yards along (0-120, end zones included) and depth from the far
// sideline (0-1), with the scene units per yard there. False off the field.
bool FieldPlace(Point p, double& yard, double& depth, double& unitsPerYard) {
  // The side test further down can also return false, after depth has been written, so callers may
  // use the three results only on true.
  if (p.y < FieldTop || p.y > FieldBottom) return false;
  depth = (p.y - FieldTop) / (FieldBottom - FieldTop);
  const double left = FarLeft + (NearLeft - FarLeft) * depth, right = FarRight + (NearRight - FarRight) * depth;
  if (p.x < left || p.x > right) return false;
  unitsPerYard = (right - left) / 120;
  // At (320, 367) the depth is 0.5 and the edges are 69 and 571, so a yard is about 4.18 units and
  // the point lies at yard 60, midfield.
  yard = (p.x - left) / unitsPerYard;
  return true;
}

// The scene x of a yard line at a depth.
double YardX(double yard, double depth) {
  // The inverse of FieldPlace for x, and it must use the same edges, or the yard numbers drift off
  // their lines. Yard 20 at depth 0.78 gives about 130.6.
  const double left = FarLeft + (NearLeft - FarLeft) * depth, right = FarRight + (NearRight - FarRight) * depth;
  return left + (right - left) * yard / 120;
}

// The first match wins, so the border lies over the end zones, and the end zones get no yard lines
// or hash marks. Line widths are compared in scene units, not yards, which keeps them equally
// thick at both sidelines.
Ink FieldInk(double yard, double depth, double unitsPerYard) {
  const double unitsPerDepth = FieldBottom - FieldTop;
  // Sidelines and end lines.
  if (yard * unitsPerYard < 2.5 || (120 - yard) * unitsPerYard < 2.5) return Chalk;
  if (depth * unitsPerDepth < 2.5 || (1 - depth) * unitsPerDepth < 2.5) return Chalk;
  if (yard < 10) return EndZoneLeft;
  if (yard > 110) return EndZoneRight;
  // Goal lines and a line every five yards.
  const double five = yard / 5;
  // The distance to the nearest multiple of five, in scene units. At yard 31, five is 6.2, so the
  // line is 0.2 * 5 = 1 yard off, at least 3.2 units, and the point is not chalk.
  if (std::abs(five - std::round(five)) * 5 * unitsPerYard < 1.4) return Chalk;
  // Hash marks every yard, in two rows and along both sidelines.
  const double one = std::abs(yard - std::round(yard)) * unitsPerYard;
  if (one < 0.9) {
    for (double row : {0.36, 0.64})
      if (std::abs(depth - row) < 0.018) return Chalk;
    if (depth < 0.05 || depth > 0.95) return Chalk;
  }
  // Bands of ten yards: 10 to 20 is Grass, 20 to 30 GrassStripe, and so on in turn up to yard 110.
  return static_cast<int>((yard - 10) / 10) % 2 == 0 ? Grass : GrassStripe;
}

// ---- The football ----

constexpr Point BallCentre{320, 350};
// Length and height are half sizes, measured from the centre. The tilt is in radians; with y
// downwards a negative value lifts the right end.
constexpr double BallLength = 78, BallHeight = 42, BallTilt = -0.32;

// Ink of the football at a scene point, or false when the point is off the ball.
bool BallInk(Point p, Ink& ink) {
  // Turns the point back by the tilt, so that lx runs along the ball and ly across it and the
  // tests below need no angle.
  const double dx = p.x - BallCentre.x, dy = p.y - BallCentre.y;
  const double lx = dx * std::cos(-BallTilt) - dy * std::sin(-BallTilt);
  const double ly = dx * std::sin(-BallTilt) + dy * std::cos(-BallTilt);
  const double along = lx / BallLength;
  // This must come before the power: past the tips its base is negative and the result would not
  // be a number.
  if (std::abs(along) >= 1) return false;
  // A power of 0.5 would give an ellipse; the larger one draws the ends in to points. Halfway to a
  // tip the half height is about 34 instead of 36.
  const double halfHeight = BallHeight * std::pow(1 - along * along, 0.72);
  if (std::abs(ly) >= halfHeight) return false;
  const double across = ly / halfHeight;
  if (std::abs(across) > 0.86 || std::abs(along) > 0.965) {
    ink = BallEdge;
    return true;
  }
  // Laces along the top seam: a long stitch and short cross stitches.
  const double laceY = -0.42 * BallHeight;
  if (std::abs(lx) < 0.3 * BallLength && std::abs(ly - laceY) < 1.8) {
    ink = Lace;
    return true;
  }
  // Seven cross stitches about 6.6 units apart; the outermost, near 19.9, still lie on the long
  // stitch.
  for (int k = -3; k <= 3; ++k)
    if (std::abs(lx - k * 0.085 * BallLength) < 1.9 && std::abs(ly - laceY) < 7) {
      ink = Lace;
      return true;
    }
  // Stripes near both ends.
  if (std::abs(along) > 0.56 && std::abs(along) < 0.64) {
    ink = Lace;
    return true;
  }
  const double sx = (lx + 0.3 * BallLength) / (0.22 * BallLength), sy = (ly + 0.12 * BallHeight) / (0.18 * BallHeight);
  ink = sx * sx + sy * sy < 1 ? BallShine : Ball;
  return true;
}

// A flat ellipse centred at (330, 394), 86 by 15 in half axes, to the right of the ball's centre
// and below it.
bool InBallShadow(Point p) {
  const double x = (p.x - BallCentre.x - 10) / 86, y = (p.y - BallCentre.y - 44) / 15;
  return x * x + y * y < 1;
}

// ---- Lights and stands ----

constexpr double BankTop = 16, BankBottom = 42, BankHalfWidth = 30;
constexpr double StandTop = 226;
// Centres are 128 apart, and a bank with its halo reaches 46 to each side, so neighbours do not
// overlap and the order of the loop does not matter.
constexpr double BankCentres[] = {64, 192, 320, 448, 576};

bool LightInk(Point p, Ink& ink) {
  for (double cx : BankCentres) {
    const double dx = p.x - cx;
    if (std::abs(dx) <= BankHalfWidth && p.y >= BankTop && p.y <= BankBottom) {
      ink = Bank;
      for (int col = 0; col < 4; ++col)
        for (int row = 0; row < 2; ++row) {
          // Bulb centres lie 7 and 21 units to each side of the middle, at y = 23 and 35. With a
          // radius of 4.8 they neither touch each other nor cross the edge of the bank.
          const double bx = cx - 21 + col * 14, by = BankTop + 7 + row * 12;
          if ((p.x - bx) * (p.x - bx) + (p.y - by) * (p.y - by) < 4.8 * 4.8) ink = Bulb;
        }
      return true;
    }
    // Tested before the halo, so the pole shows through the glow just under its bank.
    if (std::abs(dx) < 2.5 && p.y > BankBottom && p.y < StandTop) {
      ink = Pole;
      return true;
    }
    // A halo round the bank.
    const double ox = std::max(0.0, std::abs(dx) - BankHalfWidth);
    // An axis on which the point lies within the bank adds nothing, so the halo is 16 units wide
    // along the sides and rounded at the corners.
    const double oy = std::max({0.0, BankTop - p.y, p.y - BankBottom});
    if (ox * ox + oy * oy < 16 * 16) {
      ink = Glow;
      return true;
    }
  }
  return false;
}

// Unsigned arithmetic, so overflow wraps by definition and a seat has the same value on every run
// and display.
uint32_t Hash(int a, int b) {
  uint32_t h = static_cast<uint32_t>(a) * 0x9E3779B1u ^ static_cast<uint32_t>(b) * 0x85EBCA77u;
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  return h;
}

// The crowd: rows of heads in three colours on the stand.
Ink StandInk(Point p) {
  constexpr double cell = 7;
  // Truncation equals rounding down only for values from zero up, so p must not lie above
  // StandTop; Scene::At sees to that.
  const int cx = static_cast<int>(p.x / cell), cy = static_cast<int>((p.y - StandTop) / cell);
  const double hx = (cx + 0.5) * cell, hy = StandTop + (cy + 0.5) * cell;
  const uint32_t h = Hash(cx, cy);
  // All points of a cell share one hash, so a head is drawn whole or not at all. Three of the five
  // remainders fill the seat.
  if ((p.x - hx) * (p.x - hx) + (p.y - hy) * (p.y - hy) < 2.6 * 2.6 && h % 5 < 3) {
    static constexpr Ink fans[] = {Fan1, Fan2, Fan3};
    // Uses the quotient, so the colour does not follow from the test for a filled seat. Hash 37
    // leaves 2, a head, and 37 / 5 = 7 leaves 1, which is Fan2.
    return fans[h / 5 % 3];
  }
  return Stand;
}

// ---- The scene ----

struct Scene {
  // Initialised before the constructor body runs, which needs the finished strokes to find their
  // box.
  std::vector<Segment> title = TitleStrokes();
  double titleLeft = 0, titleRight = 0, titleTop = 0, titleBottom = 0;

  Scene() {
    titleLeft = titleTop = 1e9;
    titleRight = titleBottom = -1e9;
    for (const Segment& s : title)
      for (Point p : {s.a, s.b}) {
        titleLeft = std::min(titleLeft, p.x), titleRight = std::max(titleRight, p.x);
        titleTop = std::min(titleTop, p.y), titleBottom = std::max(titleBottom, p.y);
      }
    // The box round the centre lines must also hold outline and shadow: 14 + 7 + 1 = 22 units on
    // each side. Too small a reach would cut off their edges.
    const double reach = EdgeHalf + std::max(ShadowOffset.x, ShadowOffset.y) + 1;
    titleLeft -= reach, titleRight += reach, titleTop -= reach, titleBottom += reach;
  }

  // Goes through all 58 strokes of the title, and At may call it twice for a point. That is why At
  // tests the box first.
  double TitleDistance(Point p) const {
    double d = 1e9;
    for (const Segment& s : title) d = std::min(d, SegmentDistance(p, s));
    return d;
  }

  // Ink at a scene point.
  Ink At(Point p) const {
    // Filled in only by a test that returns true, and read only then.
    Ink ink;
    if (BallInk(p, ink)) return ink;
    if (InBallShadow(p) && p.y >= FieldTop) return BallShadow;
    double yard, depth, unitsPerYard;
    if (FieldPlace(p, yard, depth, unitsPerYard)) return FieldInk(yard, depth, unitsPerYard);
    if (p.x >= titleLeft && p.x <= titleRight && p.y >= titleTop && p.y <= titleBottom) {
      const double d = TitleDistance(p);
      // The three tests go outwards from the centre line, so their order makes stroke, outline and
      // shadow lie over one another. The letters change colour at y = 74 + 52.8 = 126.8.
      if (d <= StrokeHalf) return p.y < LetterTopY + 4.4 * LetterScale ? LetterTop : LetterBottom;
      if (d <= EdgeHalf) return LetterEdge;
      // Moving the point back by the offset asks whether the outline, shifted right and down,
      // would cover it. A point that fails here goes on to the lights and sky behind the title.
      if (TitleDistance({p.x - ShadowOffset.x, p.y - ShadowOffset.y}) <= EdgeHalf) return LetterShadow;
    }
    if (LightInk(p, ink)) return ink;
    // The field has been ruled out by now, so this is the ground beside it and below its near
    // edge.
    if (p.y >= FieldTop) return Track;
    if (p.y >= StandTop) return StandInk(p);
    return Sky;
  }
};

// ---- Displays ----

struct Display {
  int width, height, colours;
  int textScaleX, textScaleY;
};

// An unknown display gets width 0, which DrawTitlePicture takes as the sign to stop.
Display DisplayFor(int display) {
  switch (display) {
    case PcxHercules: return {720, 348, 2, 2, 2};
    case PcxCga: return {320, 200, 4, 1, 1};
    case PcxEga: return {640, 350, 16, 2, 2};
    default: return {0, 0, 0, 1, 1};
  }
}

// Two colours: white line art and dither textures on black.
int HerculesColour(Ink ink, int x, int y) {
  // The results are indices into the two palette entries that DrawTitlePicture sets, not DOS
  // colour numbers.
  switch (ink) {
    case Sky: return 0;
    case Pole: return Mix(0, 1, 8, x, y);
    case Bank: return 0;
    case Bulb: return 1;
    case Glow: return Mix(0, 1, 2, x, y);
    case LetterTop:
    case LetterBottom: return 1;
    case LetterEdge: return 0;
    case LetterShadow: return Mix(0, 1, 8, x, y);
    case Subtitle: return 1;
    case Stand: return 0;
    case Track: return 0;
    case Fan1: return 1;
    case Fan2:
    case Fan3: return Mix(0, 1, 8, x, y);
    case Grass: return Mix(0, 1, 3, x, y);
    case GrassStripe: return Mix(0, 1, 1, x, y);
    case EndZoneLeft:
    case EndZoneRight: return Mix(0, 1, 6, x, y);
    case Chalk: return 1;
    case Ball: return 0;
    case BallShine: return Mix(0, 1, 4, x, y);
    case BallEdge: return 1;
    case Lace: return 1;
    case BallShadow: return 0;
  }
  return 0;
}

// Four colours, CGA palette 1: black, cyan, magenta, white.
int CgaColour(Ink ink, int x, int y) {
  switch (ink) {
    case Sky: return 0;
    case Pole: return 1;
    case Bank: return 1;
    case Bulb: return 3;
    case Glow: return Mix(0, 1, 3, x, y);
    case LetterTop: return 3;
    // Magenta on a quarter of the pixels over white. The numbers index the four-entry palette, so
    // 3 is white here, while in EgaColour it would be DOS colour 3.
    case LetterBottom: return Mix(3, 2, 4, x, y);
    case LetterEdge: return 2;
    case LetterShadow: return 1;
    case Subtitle: return 1;
    case Stand: return 0;
    case Track: return 0;
    case Fan1: return 1;
    case Fan2: return 2;
    case Fan3: return Mix(0, 3, 8, x, y);
    case Grass: return 1;
    case GrassStripe: return Mix(1, 0, 4, x, y);
    case EndZoneLeft:
    case EndZoneRight: return 2;
    case Chalk: return 3;
    case Ball: return 2;
    case BallShine: return Mix(2, 3, 6, x, y);
    case BallEdge: return 0;
    case Lace: return 3;
    case BallShadow: return 0;
  }
  return 0;
}

// Sixteen colours, the standard palette.
int EgaColour(Ink ink, int x, int y, double sceneY) {
  switch (ink) {
    // The sky goes from black at the top to blue at the stand. The factor is 17 because the cast
    // rounds down: y = 113 gives level 8, half blue, and from about y = 213 the level is 16, all
    // blue.
    case Sky: return Mix(0, 1, static_cast<int>(sceneY / StandTop * 17), x, y);
    case Pole: return 8;
    case Bank: return 8;
    case Bulb: return 15;
    // The inner mix repeats the sky's formula, so the halo keeps the shade around it; change both
    // together. Yellow then takes 4 of every 16 pixels.
    case Glow: return Mix(Mix(0, 1, static_cast<int>(sceneY / StandTop * 17), x, y), 14, 4, x, y);
    case LetterTop: return 14;
    case LetterBottom: return Mix(14, 12, 8, x, y);
    case LetterEdge: return 4;
    case LetterShadow: return 0;
    case Subtitle: return 15;
    case Stand: return 8;
    case Track: return Mix(0, 2, 5, x, y);
    case Fan1: return 7;
    case Fan2: return 4;
    case Fan3: return 9;
    case Grass: return 2;
    case GrassStripe: return Mix(2, 10, 4, x, y);
    case EndZoneLeft: return 4;
    case EndZoneRight: return 1;
    case Chalk: return 15;
    case Ball: return 6;
    case BallShine: return Mix(6, 14, 5, x, y);
    case BallEdge: return 0;
    case Lace: return 15;
    case BallShadow: return Mix(0, 2, 4, x, y);
  }
  return 0;
}

}  // namespace

GraphicsFrame DrawTitlePicture(int display) {
  const Display d = DisplayFor(display);
  GraphicsFrame frame;
  // For an unknown display the caller gets the frame as it was constructed, with no size or pixels
  // set here.
  if (d.width == 0) return frame;
  frame.width = d.width;
  frame.height = d.height;
  frame.colours = d.colours;
  frame.pixels.assign(static_cast<size_t>(d.width) * d.height, 0);
  const auto& dos = DosColours();
  switch (display) {
    case PcxHercules: frame.palette[0] = dos[0], frame.palette[1] = dos[15]; break;
    // The slots must stay in the order CgaColour counts in: 0 black, 1 cyan, 2 magenta, 3 white.
    case PcxCga: frame.palette[0] = dos[0], frame.palette[1] = dos[11], frame.palette[2] = dos[13], frame.palette[3] = dos[15]; break;
    default: std::copy(dos.begin(), dos.end(), frame.palette.begin()); break;
  }
  // Scene units per pixel, separately for each axis because pixels are not square. At 320 x 200 a
  // pixel covers 2 by 2.4 units.
  const double sx = SceneWidth / d.width, sy = SceneHeight / d.height;
  auto toDisplayX = [&](double x) { return static_cast<int>(std::lround(x / sx)); };
  auto toDisplayY = [&](double y) { return static_cast<int>(std::lround(y / sy)); };

  // Bitmap texts: the subtitle under the lettering and the yard numbers near the near sideline.
  TextMask subtitle(d.width, d.height), numbers(d.width, d.height);
  subtitle.Draw("FANTASY FOOTBALL COMMISSIONER", d.width / 2, toDisplayY(200), d.textScaleX, d.textScaleY);
  for (int line = 20; line <= 100; line += 10) {
    // Field positions count the end zone's ten yards, so position 20 is the 10-yard line, 60 is
    // the 50, and past midfield the numbers fall again: 70 gives 40.
    const int value = line <= 60 ? line - 10 : 110 - line;
    // The values run from 10 to 50, so the tens are one digit from 1 to 5, each with a glyph. The
    // zero byte ends the text for Draw.
    const char digits[] = {static_cast<char>('0' + value / 10), '\0'};
    const double depth = 0.78;
    const int x = toDisplayX(YardX(line, depth));
    const int top = toDisplayY(FieldTop + depth * (FieldBottom - FieldTop));
    // The tens digit and the 0 are drawn apart so that the yard line passes between them. At scale
    // 2 the gap is 7, and the digits cover x - 12 to x - 3 and x + 3 to x + 12.
    const int gap = d.textScaleX * 3 + 1;
    numbers.Draw(digits, x - gap, top, d.textScaleX, d.textScaleY);
    numbers.Draw("0", x + gap + 1, top, d.textScaleX, d.textScaleY);
  }

  // Built once outside the loops, since its constructor lays out the whole title.
  const Scene scene;
  for (int y = 0; y < d.height; ++y)
    for (int x = 0; x < d.width; ++x) {
      // The half samples the middle of the pixel, which keeps the picture from shifting by half a
      // pixel towards the top left.
      const Point p{(x + 0.5) * sx, (y + 0.5) * sy};
      Ink ink = scene.At(p);
      // The subtitle stands on clear sky, so the light poles behind it do not blur it.
      if (subtitle.At(x, y)) ink = Subtitle;
      else if (subtitle.Near(x, y, d.textScaleX) && ink == Pole) ink = Sky;
      Ink onBall;
      if (numbers.At(x, y) && !BallInk(p, onBall) && !InBallShadow(p) &&
          (ink == Grass || ink == GrassStripe || ink == Chalk))
        ink = Chalk;
      int colour = 0;
      // Dithering takes the display's x and y, not the scene point, so that the 4 x 4 pattern fits
      // the pixel grid. Only the 16-colour sky also needs the scene height.
      switch (display) {
        case PcxHercules: colour = HerculesColour(ink, x, y); break;
        case PcxCga: colour = CgaColour(ink, x, y); break;
        default: colour = EgaColour(ink, x, y, p.y); break;
      }
      frame.pixels[static_cast<size_t>(y) * d.width + x] = static_cast<uint8_t>(colour);
    }
  return frame;
}
