#include "platform/tween/TypedText.h"

#include <cctype>

namespace fs {
namespace {

bool NameChar(char c, bool first) {
  unsigned char u = static_cast<unsigned char>(c);
  return std::isalpha(u) || (!first && (std::isdigit(u) || c == '-' || c == '_'));
}

bool SameName(const std::string& s, unsigned a0, unsigned a1, unsigned b0, unsigned b1) {
  if (a1 - a0 != b1 - b0) return false;
  for (unsigned i = 0; i < a1 - a0; ++i)
    if (std::tolower(static_cast<unsigned char>(s[a0 + i])) != std::tolower(static_cast<unsigned char>(s[b0 + i])))
      return false;
  return true;
}

// Bytes of the UTF-8 character starting with `lead` (a broken sequence counts byte by byte).
unsigned CharLength(const std::string& s, unsigned at) {
  unsigned char c = static_cast<unsigned char>(s[at]);
  unsigned n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
  if (at + n > s.size()) return 1;
  for (unsigned i = 1; i < n; ++i)
    if ((static_cast<unsigned char>(s[at + i]) & 0xC0) != 0x80) return 1;
  return n;
}

}  // namespace

TypedText::TypedText(std::string text, bool richText) : _text(std::move(text)) { Parse(richText); }

unsigned TypedText::TagLength(unsigned at, bool& closes, unsigned& nameBegin, unsigned& nameEnd) const {
  unsigned i = at + 1;
  const unsigned n = static_cast<unsigned>(_text.size());
  closes = i < n && _text[i] == '/';
  if (closes) ++i;
  nameBegin = i;
  if (i >= n || !NameChar(_text[i], true)) return 0;
  while (i < n && NameChar(_text[i], false)) ++i;
  nameEnd = i;
  // A value or attributes may follow (=#ff0000, ="x", " a=1"); a tag never spans a line or holds '<'.
  if (i < n && _text[i] != '>' && _text[i] != '=' && _text[i] != ' ') return 0;
  while (i < n && _text[i] != '>') {
    if (_text[i] == '<' || _text[i] == '\n') return 0;
    ++i;
  }
  return i < n ? i + 1 - at : 0;
}

void TypedText::Parse(bool richText) {
  const unsigned n = static_cast<unsigned>(_text.size());
  std::vector<size_t> open;  // opening tags waiting for their closing tag
  for (unsigned i = 0; i < n;) {
    Token t{i, i, true, false, false, 0, 0};
    unsigned len = 0;
    if (richText && _text[i] == '<') len = TagLength(i, t.closes, t.nameBegin, t.nameEnd);
    if (len > 0) {
      t.letter = false;
      t.end = i + len;
      if (t.closes) {
        for (size_t k = open.size(); k-- > 0;) {
          Token& o = _tokens[open[k]];
          if (SameName(_text, o.nameBegin, o.nameEnd, t.nameBegin, t.nameEnd)) {
            o.opens = true;
            open.resize(k);
            break;
          }
        }
      } else {
        open.push_back(_tokens.size());
      }
    } else {
      t.end = i + CharLength(_text, i);
      ++_letters;
    }
    i = t.end;
    _tokens.push_back(t);
  }
}

bool TypedText::Close(std::vector<const Token*>& open, const Token& closing) const {
  for (size_t k = open.size(); k-- > 0;)
    if (SameName(_text, open[k]->nameBegin, open[k]->nameEnd, closing.nameBegin, closing.nameEnd)) {
      open.erase(open.begin() + static_cast<std::ptrdiff_t>(k));
      return true;
    }
  return false;
}

void TypedText::Build(int letters, std::string& out) const {
  out.clear();
  if (letters <= 0) return;
  if (letters >= _letters) {
    out = _text;
    return;
  }
  std::vector<const Token*> open;
  int typed = 0;
  for (const Token& t : _tokens) {
    if (t.letter) {
      if (typed == letters) break;
      ++typed;
    } else if (t.opens) {
      if (typed == letters) break;  // it would only wrap letters not shown yet
      open.push_back(&t);
    } else if (t.closes && Close(open, t)) {
      // closed the innermost open tag of its name (the parse matched them the same way)
    } else if (typed == letters) {
      break;  // a lone tag (<br>, a stray closing tag) belongs with the letters after it
    }
    out.append(_text, t.begin, t.end - t.begin);
  }
  for (size_t k = open.size(); k-- > 0;) {
    out += "</";
    out.append(_text, open[k]->nameBegin, open[k]->nameEnd - open[k]->nameBegin);
    out += '>';
  }
}

std::string TypedText::Build(int letters) const {
  std::string out;
  Build(letters, out);
  return out;
}

}  // namespace fs
