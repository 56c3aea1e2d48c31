// The CP437 line-drawing characters the screens are framed with, and the box styles DrawBox takes.
#pragma once

namespace box {
// Box styles of DrawBox; any other number draws the whole frame in that character.
constexpr int Single = 1;
constexpr int Double = 2;
constexpr int DoubleAcross = 3;  // double top and bottom, single sides
constexpr int DoubleSides = 4;   // single top and bottom, double sides

// Double lines.
constexpr unsigned char TopLeft = 201;
constexpr unsigned char TopRight = 187;
constexpr unsigned char BottomLeft = 200;
constexpr unsigned char BottomRight = 188;
constexpr unsigned char Horizontal = 205;
constexpr unsigned char Vertical = 186;
constexpr unsigned char TeeRight = 204;  // a divider's left end, joining the left side
constexpr unsigned char TeeLeft = 185;   // a divider's right end
constexpr unsigned char TeeDown = 203;   // a column divider's top end
constexpr unsigned char TeeUp = 202;     // a column divider's bottom end
}  // namespace box
