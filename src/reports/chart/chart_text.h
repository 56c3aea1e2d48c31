// Text on a chart in the current stroke font: any angle, any scale, with an optional shadow.
// Every text drawn is also recorded with its box on the frame, so a console that shows the frame
// as text cells can write it as real characters.
#pragma once
#include <string_view>

// Draws the text with (x, y) the top-left corner of its first character cell. Angle in degrees
// (0 left to right; the vertical angle of the settings, 90, upwards). Colour: its low eight bits;
// above 127 the text first gets a shadow in the shadow colour, then is drawn in colour - 128.
// A scale below 0.001 counts as 1.
void DrawText(int x, int y, std::string_view text, int angle, int colour, double scale);
// The same at the vertical angle of the settings.
void DrawTextVertical(int x, int y, std::string_view text, int colour, double scale);
// One character at the pen position (x, y), its strokes scaled, turned by the angle and drawn
// INT(scale - 0.5) + 1 lines thick (more with bold strokes).
void DrawGlyph(double x, double y, unsigned char c, double angle, int colour, double scale);
