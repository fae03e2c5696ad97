/*
 * Converts between Windows-1252 bytes and QString, and checks that bytes form valid UTF-8. Bytes
 * 0x00–0x7F and 0xA0–0xFF map to the code point of the same value, and 0x80–0x9F go through
 * kHighTable. Encoding reverses that mapping and falls back to '?' for characters the code page
 * lacks. Decoding accepts every byte, so it cannot fail.
 */
#include "data/Win1252.h"

#include <array>

namespace girn {

namespace {

// 0x80..0x9F; 0 marks the five positions the code page leaves undefined,
// which decode to the C1 control of the same value.
constexpr std::array<char16_t, 32> kHighTable = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

char encodeChar(char16_t c) {
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
    return static_cast<char>(c);
  for (std::size_t i = 0; i < kHighTable.size(); ++i)
    if (kHighTable[i] == c && c != 0)
      return static_cast<char>(0x80 + i);
  // A C1 control at a position the table leaves undefined encodes to its own byte, so decoding and
  // re-encoding those bytes returns them unchanged.
  if (c >= 0x80 && c <= 0x9F) {
    const std::size_t i = c - 0x80;
    if (kHighTable[i] == 0)
      return static_cast<char>(c);
  }
  // For example, U+0101 has no byte in the code page and becomes '?'.
  return '?';
}

} // namespace

QString FromWin1252(const char *data, qsizetype size) {
  QString out;
  // One QChar per byte, so the output has exactly as many characters as the input has bytes.
  out.resize(size);
  QChar *dst = out.data();
  for (qsizetype i = 0; i < size; ++i) {
    const auto b = static_cast<unsigned char>(data[i]);
    if (b >= 0x80 && b <= 0x9F && kHighTable[b - 0x80] != 0)
      dst[i] = QChar(kHighTable[b - 0x80]);
    else
      dst[i] = QChar(b);
  }
  return out;
}

QString FromWin1252(const QByteArray &bytes) {
  return FromWin1252(bytes.constData(), bytes.size());
}

QByteArray ToWin1252(const QString &text) {
  QByteArray out;
  out.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text.at(i);
    // A lone surrogate is not paired here; it falls through to encodeChar and also becomes '?'.
    if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
      ++i; // one character outside the BMP, one "?"
      out.append('?');
      continue;
    }
    out.append(encodeChar(c.unicode()));
  }
  return out;
}

bool IsValidUtf8(const QByteArray &bytes) {
  const auto *p = reinterpret_cast<const unsigned char *>(bytes.constData());
  const qsizetype n = bytes.size();
  qsizetype i = 0;
  while (i < n) {
    const unsigned char c = p[i];
    int extra = 0;
    unsigned int cp = 0;
    if (c < 0x80) {
      ++i;
      continue;
    } else if ((c & 0xE0) == 0xC0) {
      extra = 1;
      cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      extra = 2;
      cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      extra = 3;
      cp = c & 0x07;
    } else {
      // A stray continuation byte or a lead byte of 0xF8 or above is rejected.
      return false;
    }
    // All continuation bytes must lie before the end, which needs i + extra < n.
    if (i + extra >= n)
      return false;
    for (int k = 1; k <= extra; ++k) {
      if ((p[i + k] & 0xC0) != 0x80)
        return false;
      cp = (cp << 6) | (p[i + k] & 0x3F);
    }
    static constexpr unsigned int kMin[] = {0, 0x80, 0x800, 0x10000};
    // Rejects overlong forms (C0 80 decodes to 0, below 0x80), values past U+10FFFF and surrogate
    // code points.
    if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
      return false;
    i += extra + 1;
  }
  return true;
}

} // namespace girn
