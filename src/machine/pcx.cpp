/*
 * Draws PCX pictures on the current graphics page and encodes frames back into the same format.
 * ShowPcx checks the header, loads the palette where one applies, then has RunReader fill one scan
 * line at a time and joins the planes' bits into pixel colours. EncodePcx goes the other way: it
 * splits each pixel into planes and packs the line through AppendRun. Both directions use the same
 * bit order, leftmost pixel in the highest bits, and have to be changed together.
 */
#include "machine/pcx.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

constexpr size_t HeaderSize = 128;

uint16_t Word(std::string_view b, size_t at) {
  // Header words are stored low byte first, and the casts to unsigned keep bytes above 127 from
  // being sign-extended.
  return static_cast<uint16_t>(static_cast<uint8_t>(b[at]) | (static_cast<uint8_t>(b[at + 1]) << 8));
}

// The RLE byte stream after the header. A run's state lives on across scan lines, since many
// writers let runs run on.
class RunReader {
 public:
  RunReader(std::string_view data, bool encoded) : data_(data), encoded_(encoded) {}
  bool Next(uint8_t& out) {
    while (left_ == 0) {
      if (pos_ >= data_.size()) return false;
      const auto b = static_cast<uint8_t>(data_[pos_++]);
      // In encoded data a byte with both top bits set is a count, and the next byte is the value:
      // C5h 00h gives five zero bytes. Any other byte stands for itself.
      if (!encoded_ || (b & 0xC0) != 0xC0) {
        out = b;
        return true;
      }
      if (pos_ >= data_.size()) return false;
      byte_ = static_cast<uint8_t>(data_[pos_++]);
      left_ = b & 0x3F;  // a run of 0 is skipped
    }
    --left_;
    out = byte_;
    return true;
  }

 private:
  std::string_view data_;
  bool encoded_;
  size_t pos_ = 0;
  uint8_t byte_ = 0;
  int left_ = 0;
};

// The sixteen-colour header palette as EGA palette register values (rgbRGB).
int EgaValue(uint8_t r, uint8_t g, uint8_t b) {
  auto level = [](uint8_t v) { return (v + 42) / 85; };  // 0, 55h, AAh, FFh -> 0..3
  auto bits = [&](uint8_t v, int primary, int secondary) {
    // Level bit 2 selects the primary and bit 1 the secondary, so red AAh, green 55h, blue 0 gives
    // 4 | 16 = 20.
    const int l = level(v);
    return ((l & 2) ? primary : 0) | ((l & 1) ? secondary : 0);
  };
  return bits(r, 4, 32) | bits(g, 2, 16) | bits(b, 1, 8);
}

void AppendRun(std::string& out, uint8_t byte, int count) {
  while (count > 0) {
    const int n = std::min(count, 63);
    // A single byte of C0h or more must also be written as a run, or the reader would take it for
    // a count. A hundred zero bytes become FFh 00h, E5h 00h: 63 and then 37.
    if (n > 1 || (byte & 0xC0) == 0xC0) out += static_cast<char>(0xC0 | n);
    out += static_cast<char>(byte);
    count -= n;
  }
}

}  // namespace

bool ShowPcx(std::string_view buffer, int display) {
  if (display < PcxCga || display > PcxEga || !InGraphicsMode()) return false;
  if (buffer.size() < HeaderSize || static_cast<uint8_t>(buffer[0]) != 0x0A) return false;
  const auto* frame = machine::DrawingGraphicsFrame();
  if (!frame) return false;

  const int version = static_cast<uint8_t>(buffer[1]);
  const bool encoded = static_cast<uint8_t>(buffer[2]) == 1;
  const int bpp = static_cast<uint8_t>(buffer[3]);
  const int planes = static_cast<uint8_t>(buffer[65]);
  const int xmin = Word(buffer, 4), ymin = Word(buffer, 6), xmax = Word(buffer, 8), ymax = Word(buffer, 10);
  const int bytesPerLine = Word(buffer, 66);
  // These limits keep a colour within 8 bits and make a byte hold a whole number of pixels.
  if ((bpp != 1 && bpp != 2 && bpp != 4 && bpp != 8) || planes < 1 || planes > 4 || bpp * planes > 8) return false;
  if (xmax < xmin || ymax < ymin || bytesPerLine == 0) return false;

  // Version 3 marks a PCX file without a palette, so its header bytes are not used as one.
  if (display == PcxEga && frame->colours == 16 && version != 3) {
    const std::string_view pal = buffer.substr(16, 48);
    // A palette of nothing but zeros is ignored, since loading it would turn all sixteen colours
    // black.
    if (std::any_of(pal.begin(), pal.end(), [](char c) { return c != 0; })) {
      for (int i = 0; i < 16; ++i)
        SetPaletteRegister(i, EgaValue(static_cast<uint8_t>(pal[i * 3]), static_cast<uint8_t>(pal[i * 3 + 1]),
                                       static_cast<uint8_t>(pal[i * 3 + 2])));
    }
  }

  // A header may claim more pixels than its lines hold; only what the lines hold is drawn.
  const int width = std::min(xmax - xmin + 1, bytesPerLine * 8 / bpp);
  const int height = ymax - ymin + 1;
  const size_t lineBytes = static_cast<size_t>(bytesPerLine) * planes;
  std::vector<uint8_t> line(lineBytes);
  RunReader reader(buffer.substr(HeaderSize), encoded);
  const int mask = (1 << bpp) - 1;
  const int perByte = 8 / bpp;

  for (int y = 0; y < height; ++y) {
    // The planes of a scan line follow one another, so the whole line is read before its pixels
    // are put together.
    size_t got = 0;
    while (got < lineBytes && reader.Next(line[got])) ++got;
    const int py = ymin + y;
    if (py >= frame->height) return true;  // the rest would fall below the frame
    // A pixel is drawn only when every plane's byte of it arrived.
    const size_t lastPlane = static_cast<size_t>(planes - 1) * bytesPerLine;
    for (int x = 0; x < width; ++x) {
      const size_t at = static_cast<size_t>(x / perByte);
      if (lastPlane + at >= got) break;
      // At 2 bits a pixel, x = 1 gives shift 4, the second pair of bits from the top.
      const int shift = 8 - bpp * (x % perByte + 1);
      int colour = 0;
      for (int p = 0; p < planes; ++p)
        colour |= ((line[static_cast<size_t>(p) * bytesPerLine + at] >> shift) & mask) << (p * bpp);
      SetPixel(xmin + x, py, colour);
    }
    // The pixels that did arrive are already drawn when a short picture is reported.
    if (got < lineBytes) return false;
  }
  return true;
}

std::string EncodePcx(const GraphicsFrame& frame) {
  int bpp = 0, planes = 0;
  switch (frame.colours) {
    case 2: bpp = 1; planes = 1; break;
    case 4: bpp = 2; planes = 1; break;
    case 16: bpp = 1; planes = 4; break;
    default: return {};
  }
  // Sizes above 65535 would not fit the header's 16-bit fields.
  if (frame.width <= 0 || frame.height <= 0 || frame.width > 65535 || frame.height > 65535) return {};
  // Rounds up to whole bytes: 20 pixels at 1 bit need 3 bytes, which the next line makes 4.
  int bytesPerLine = (frame.width * bpp + 7) / 8;
  bytesPerLine += bytesPerLine & 1;  // lines are an even number of bytes

  std::string out(HeaderSize, '\0');
  auto put16 = [&](size_t at, int v) {
    out[at] = static_cast<char>(v & 255);
    out[at + 1] = static_cast<char>((v >> 8) & 255);
  };
  out[0] = 0x0A;
  out[1] = 5;
  out[2] = 1;
  out[3] = static_cast<char>(bpp);
  // The minimum corner stays 0, so the maximum is the size less one.
  put16(8, frame.width - 1);
  put16(10, frame.height - 1);
  put16(12, frame.width);
  put16(14, frame.height);
  for (int i = 0; i < 16; ++i) {
    out[16 + i * 3] = static_cast<char>(frame.palette[static_cast<size_t>(i)].r);
    out[17 + i * 3] = static_cast<char>(frame.palette[static_cast<size_t>(i)].g);
    out[18 + i * 3] = static_cast<char>(frame.palette[static_cast<size_t>(i)].b);
  }
  out[65] = static_cast<char>(planes);
  put16(66, bytesPerLine);
  put16(68, 1);

  std::vector<uint8_t> line(static_cast<size_t>(bytesPerLine) * planes);
  const int perByte = 8 / bpp;
  for (int y = 0; y < frame.height; ++y) {
    // Pixels are ORed in below, so bits of the previous line have to be cleared first; padding
    // bytes stay 0 too.
    std::fill(line.begin(), line.end(), 0);
    for (int x = 0; x < frame.width; ++x) {
      const int c = frame.At(x, y);
      const int shift = 8 - bpp * (x % perByte + 1);
      for (int p = 0; p < planes; ++p) {
        const int bits = (c >> (p * bpp)) & ((1 << bpp) - 1);
        line[static_cast<size_t>(p) * bytesPerLine + static_cast<size_t>(x / perByte)] |=
            static_cast<uint8_t>(bits << shift);
      }
    }
    // Runs may cross from one plane to the next but end with the scan line.
    for (size_t i = 0; i < line.size();) {
      size_t j = i;
      while (j < line.size() && line[j] == line[i]) ++j;
      AppendRun(out, line[i], static_cast<int>(j - i));
      i = j;
    }
  }
  return out;
}
