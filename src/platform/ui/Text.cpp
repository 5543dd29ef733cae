/*
 * Splits a tagged string into runs of one style and serves them whole or cut to the typed
 * progress. The public readers call Parse first, which does nothing while text, richText and
 * fontSize are unchanged. Its results live in mutable members, so const getters may rebuild them,
 * and a reference from Runs holds its content only until a later call rebuilds the lists. Lengths
 * are counted in UTF-8 code points, not bytes.
 */
#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/resources/Registry.h"
#include "platform/ui/UiEnums.h"

namespace fs {

FS_COMPONENT(Text) {
  type.Base<Graphic>()
      .Field("text", &Text::text)
      .Field("font", &Text::font)
      .Field("fontSize", &Text::fontSize)
      .Field("alignment", &Text::alignment)
      .Field("richText", &Text::richText)
      .Field("useGradient", &Text::useGradient)
      .Field("gradientTopLeft", &Text::gradientTopLeft)
      .Field("gradientTopRight", &Text::gradientTopRight)
      .Field("gradientBottomLeft", &Text::gradientBottomLeft)
      .Field("gradientBottomRight", &Text::gradientBottomRight)
      .Operation("SetText", &Text::SetText);
}

namespace {

// Bytes of the form 10xxxxxx continue a code point and are skipped, so a two-byte "é" counts as
// one.
int CodePoints(const std::string& s) {
  int n = 0;
  for (unsigned char c : s) n += (c & 0xC0) != 0x80;
  return n;
}

// Byte length of the first `count` code points of s.
size_t PrefixBytes(const std::string& s, int count) {
  size_t i = 0;
  int n = 0;
  while (i < s.size()) {
    if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
      // Stops at the lead byte of the next code point, so the last one kept retains its
      // continuation bytes. For "aéb" and a count of 2 the result is 3.
      if (n == count) break;
      ++n;
    }
    ++i;
  }
  return i;
}

// Tries the fixed names first, in exactly this spelling, then reads the string as a hex colour. On
// failure out is left untouched.
bool NamedColor(const std::string& name, Color& out) {
  static const std::pair<const char*, Color> names[] = {
      {"white", {1, 1, 1, 1}},         {"black", {0, 0, 0, 1}},      {"red", {1, 0, 0, 1}},
      {"green", {0, 1, 0, 1}},         {"blue", {0, 0, 1, 1}},       {"yellow", {1, 0.92f, 0.016f, 1}},
      {"cyan", {0, 1, 1, 1}},          {"magenta", {1, 0, 1, 1}},    {"grey", {0.5f, 0.5f, 0.5f, 1}},
      {"gray", {0.5f, 0.5f, 0.5f, 1}}, {"orange", {1, 0.647f, 0, 1}}};
  for (auto& [n, c] : names)
    if (name == n) {
      out = c;
      return true;
    }
  if (auto hex = Color::FromHex(name)) {
    out = *hex;
    return true;
  }
  return false;
}

// The styles open at the current point. Colours and sizes are stacks, so a closing tag brings back
// the enclosing value; bold and italic only need a nesting depth.
struct Style {
  std::vector<Color> colors;
  std::vector<float> sizes;
  int bold = 0, italic = 0;
};

}  // namespace

void Text::Parse() const {
  // The font size belongs to the key because runs without a size tag store it. A change to the
  // public fields is noticed here, with no setter needed.
  if (_parsed && _parsedText == text && _parsedRich == richText && _parsedSize == fontSize) return;
  _parsed = true;
  _parsedText = text;
  _parsedRich = richText;
  _parsedSize = fontSize;
  // Drops the cut list too, as it was made from the old runs.
  _visibleFor = -1;
  _all.clear();
  Style st;
  TextRun cur;
  auto styleOf = [&](TextRun& r) {
    r.hasColor = !st.colors.empty();
    r.color = r.hasColor ? st.colors.back() : Color::White();
    r.size = st.sizes.empty() ? fontSize : st.sizes.back();
    r.bold = st.bold > 0;
    r.italic = st.italic > 0;
  };
  auto startRun = [&](bool newLine) {
    cur = TextRun{};
    styleOf(cur);
    cur.newLine = newLine;
  };
  // An empty run that starts a line is kept: it is an empty line.
  auto lineBreak = [&] {
    // "a\n\nb" gives three runs: "a", an empty one that starts a line, and "b" on a new line.
    if (!cur.text.empty() || cur.newLine) _all.push_back(cur);
    startRun(true);
  };
  // A run with text is closed and a new one begun; a run still empty is just restyled, so adjacent
  // tags such as <b><i> leave no empty runs behind.
  auto styleChanged = [&] {
    if (!cur.text.empty()) {
      _all.push_back(cur);
      startRun(false);
    } else {
      bool nl = cur.newLine;
      styleOf(cur);
      cur.newLine = nl;
    }
  };
  startRun(false);
  for (size_t i = 0; i < text.size(); ++i) {
    char ch = text[i];
    if (ch == '\n') {
      lineBreak();
      continue;
    }
    if (ch == '<' && richText) {
      size_t close = text.find('>', i + 1);
      // Without a closing bracket the "<" is plain text.
      if (close != std::string::npos) {
        std::string tag = text.substr(i + 1, close - i - 1);
        std::string name = tag, value;
        if (size_t eq = tag.find('='); eq != std::string::npos) {
          name = tag.substr(0, eq);
          value = tag.substr(eq + 1);
          if (value.size() >= 2 && (value.front() == '"' || value.front() == '\''))
            value = value.substr(1, value.size() - 2);
        }
        bool known = true;
        Color c;
        float s = 0;
        char* end = nullptr;
        if (name == "br") {
          lineBreak();
        } else if (name == "b") {
          ++st.bold;
        } else if (name == "/b") {
          st.bold = std::max(0, st.bold - 1);
        } else if (name == "i") {
          ++st.italic;
        } else if (name == "/i") {
          st.italic = std::max(0, st.italic - 1);
        } else if (name == "color" && NamedColor(value, c)) {
          st.colors.push_back(c);
        } else if (name == "/color") {
          // A closing tag with nothing open changes no style but is still removed from the text.
          if (!st.colors.empty()) st.colors.pop_back();
        } else if (name == "size" && !value.empty() && (s = std::strtof(value.c_str(), &end), end && *end == '\0') &&
                   std::isfinite(s) && s > 0) {
          // Reached only when the whole value is a finite number above 0. With "12px" the parse
          // ends at "p", so that tag stays visible as text.
          st.sizes.push_back(s);
        } else if (name == "/size") {
          if (!st.sizes.empty()) st.sizes.pop_back();
        } else {
          // Also reached by a colour or size tag with a bad value. The "<" is then added below as
          // a character and scanning goes on right behind it.
          known = false;
        }
        if (known) {
          // The line break has already begun a run in the current style.
          if (name != "br") styleChanged();
          // Lands on the ">", which the loop's increment then passes.
          i = close;
          continue;
        }
      }
    }
    cur.text += ch;
  }
  if (!cur.text.empty() || cur.newLine) _all.push_back(cur);
  _count = 0;
  for (auto& r : _all) _count += CodePoints(r.text);
}

int Text::characterCount() const {
  Parse();
  return _count;
}

void Text::SetTypedProgress(float progress) { _typed = Math::Clamp01(progress); }

int Text::visibleCharacterCount() const {
  Parse();
  if (_typed >= 1.f) return _count;
  // The tiny bias keeps k/n progress from losing the k-th character to rounding.
  return std::min(_count, static_cast<int>(std::floor(_typed * float(_count) + 1e-4f)));
}

const std::vector<TextRun>& Text::Runs() const {
  // This call also parses, so _all and _count are current below.
  int visible = visibleCharacterCount();
  if (visible >= _count) return _all;
  if (_visibleFor == visible) return _visible;
  _visibleFor = visible;
  _visible.clear();
  int left = visible;
  for (const TextRun& r : _all) {
    int n = CodePoints(r.text);
    if (left <= 0) break;
    TextRun cut = r;
    // With runs "ab" and "cde" and 3 visible characters, the first stays whole and the second is
    // cut to "c".
    if (n > left) cut.text.resize(PrefixBytes(r.text, left));
    left -= std::min(n, left);
    _visible.push_back(std::move(cut));
  }
  return _visible;
}

std::string Text::visibleText() const {
  std::string out;
  for (const TextRun& r : Runs()) {
    if (r.newLine) out += '\n';
    out += r.text;
  }
  return out;
}

void Text::CornerColors(Color out[4]) const {
  Color base = FinalColor();
  // Clockwise from the top left to match the output order, unlike the field order, which has the
  // bottom left before the bottom right.
  const Color g[4] = {gradientTopLeft, gradientTopRight, gradientBottomRight, gradientBottomLeft};
  for (int i = 0; i < 4; ++i) {
    out[i] = base;
    if (useGradient) out[i] = {base.r * g[i].r, base.g * g[i].g, base.b * g[i].b, base.a * g[i].a};
  }
}

}  // namespace fs
