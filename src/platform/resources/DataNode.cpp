/*
 * Builds, writes and parses JSON trees. Writing walks a node recursively and appends to one
 * string. Reading is a recursive descent over the text with a single cursor, _p, shared by the
 * reader's methods: Value looks at the next character and hands over to the method for that kind,
 * which leaves the cursor just past what it read. A method that returns false has recorded an
 * error through Fail, and callers pass the false straight up to Run.
 */
#include "platform/resources/DataNode.h"

#include <cmath>
#include <deque>

#include "platform/runtime/CharConv.h"

namespace fs {

DataNode DataNode::Bool(bool v) {
  DataNode n;
  n._kind = Kind::Bool;
  n._bool = v;
  return n;
}
DataNode DataNode::Number(double v) {
  DataNode n;
  n._kind = Kind::Number;
  n._number = v;
  return n;
}
// Widening to double is exact, so no value is lost; the flag tells the writer to narrow it again
// and print 0.1 instead of 0.10000000149011612.
DataNode DataNode::Float(float v) {
  DataNode n = Number(static_cast<double>(v));
  n._single = true;
  return n;
}
DataNode DataNode::String(std::string v) {
  DataNode n;
  n._kind = Kind::String;
  n._text = std::move(v);
  return n;
}
DataNode DataNode::Array() {
  DataNode n;
  n._kind = Kind::Array;
  return n;
}
DataNode DataNode::Object() {
  DataNode n;
  n._kind = Kind::Object;
  return n;
}

// A linear search in document order. The parser keeps duplicate keys, so the first of them wins
// here.
const DataNode* DataNode::Find(std::string_view key) const {
  if (_kind != Kind::Object) return nullptr;
  for (auto& [k, v] : _members)
    if (k == key) return &v;
  return nullptr;
}

const char* DataNode::KindName(Kind k) {
  switch (k) {
    case Kind::Null: return "null";
    case Kind::Bool: return "a boolean";
    case Kind::Number: return "a number";
    case Kind::String: return "a string";
    case Kind::Array: return "a list";
    case Kind::Object: return "an object";
  }
  return "?";
}

// Turns a default (null) node into an array on first use. The returned reference lasts until the
// next Add, which may move the items.
DataNode& DataNode::Add(DataNode item) {
  _kind = Kind::Array;
  _items.push_back(std::move(item));
  return _items.back();
}

// Scans the existing keys, so a replaced member keeps its place in the order. As with Add, a later
// insertion can invalidate the returned reference.
DataNode& DataNode::Set(std::string key, DataNode value) {
  _kind = Kind::Object;
  for (auto& [k, v] : _members)
    if (k == key) return v = std::move(value);
  _members.emplace_back(std::move(key), std::move(value));
  return _members.back().second;
}

DataNode& DataNode::Append(std::string key, DataNode value) {
  _kind = Kind::Object;
  _members.emplace_back(std::move(key), std::move(value));
  return _members.back().second;
}

// ---- writing

namespace {

// Iterates as unsigned char so that bytes from 0x80 up (UTF-8 sequences) are not mistaken for
// control characters; they are copied unchanged.
void WriteString(std::string& out, const std::string& s) {
  out += '"';
  for (unsigned char c : s) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      case '\b': out += "\\b"; break;
      case '\f': out += "\\f"; break;
      default:
        if (c < 0x20) {
          static const char* hex = "0123456789abcdef";
          out += "\\u00";
          out += hex[c >> 4];
          out += hex[c & 15];
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  out += '"';
}

// A value that is not finite reads back as a null node, not as a number.
void WriteNumber(std::string& out, double v, bool single) {
  if (!std::isfinite(v)) {
    out += "null";  // JSON has no infinities
    return;
  }
  // Negative zero compares equal to 0, so this drops its sign and the text is "0", not "-0".
  if (v == 0) v = 0;
  // Enough for the shortest form of any double, which takes at most 24 characters, so the result
  // code needs no check.
  char buf[32];
  auto r =
      single ? std::to_chars(buf, buf + sizeof buf, static_cast<float>(v)) : std::to_chars(buf, buf + sizeof buf, v);
  out.append(buf, r.ptr);
}

// Short arrays of numbers stay on one line ([1, 2, 3]) so vectors read well.
bool IsFlat(const DataNode& n) {
  // Nine numbers already go one to a line. Strings, booleans and nulls count as flat too; a nested
  // container does not.
  if (!n.isArray() || n.items().size() > 8) return false;
  for (auto& i : n.items())
    if (i.isArray() || i.isObject()) return false;
  return true;
}

// `depth` is the indent level of the line the node starts on: children go one level deeper and the
// closing bracket returns to `depth`. In compact mode the newline helper does nothing, so both
// modes share the same path.
void Write(std::string& out, const DataNode& n, bool pretty, int depth) {
  auto newline = [&](int d) {
    if (!pretty) return;
    out += '\n';
    out.append(static_cast<size_t>(d) * 2, ' ');
  };
  switch (n.kind()) {
    case DataNode::Kind::Null: out += "null"; break;
    case DataNode::Kind::Bool: out += n.boolean() ? "true" : "false"; break;
    case DataNode::Kind::Number: WriteNumber(out, n.number(), n.single()); break;
    case DataNode::Kind::String: WriteString(out, n.text()); break;
    case DataNode::Kind::Array: {
      if (n.items().empty()) {
        out += "[]";
        break;
      }
      bool flat = IsFlat(n);
      out += '[';
      for (size_t i = 0; i < n.items().size(); ++i) {
        if (i) out += flat && pretty ? ", " : ",";
        if (!flat) newline(depth + 1);
        Write(out, n.items()[i], pretty, depth + 1);
      }
      if (!flat) newline(depth);
      out += ']';
      break;
    }
    case DataNode::Kind::Object: {
      if (n.members().empty()) {
        out += "{}";
        break;
      }
      out += '{';
      for (size_t i = 0; i < n.members().size(); ++i) {
        if (i) out += ',';
        newline(depth + 1);
        WriteString(out, n.members()[i].first);
        out += pretty ? ": " : ":";
        Write(out, n.members()[i].second, pretty, depth + 1);
      }
      newline(depth);
      out += '}';
      break;
    }
  }
}

}  // namespace

std::string DataNode::ToJson(bool pretty) const {
  std::string out;
  Write(out, *this, pretty, 0);
  if (pretty) out += '\n';
  return out;
}

// ---- reading

class JsonReader {
 public:
  explicit JsonReader(std::string_view text) : _p(text.data()), _begin(text.data()), _end(text.data() + text.size()) {}

  // Parses one value and then insists on the end of the text, so "1 2" fails. An empty _error is
  // the sign of success; on failure the half-built root is dropped so callers never see a partial
  // tree.
  ParseResult Run() {
    ParseResult r;
    SkipSpace();
    if (Value(r.root, 0)) {
      SkipSpace();
      if (_p != _end) Fail("unexpected text after the end of the document");
    }
    r.ok = _error.empty();
    if (!r.ok) {
      r.error = _error;
      r.line = _errorLine;
      r.column = _errorColumn;
      r.root = DataNode();
    }
    return r;
  }

 private:
  // The root is depth 0, so a value at depth 129 is refused. This bounds the recursion of Value,
  // ObjectValue and ArrayValue.
  static constexpr int kMaxDepth = 128;

  // Keeps the first error, with the position of the cursor at that moment, so place _p on the
  // offending character before calling. The column counts bytes from 1. Returning false lets
  // callers fail in one statement.
  bool Fail(const char* what) {
    if (_error.empty()) {
      _error = what;
      _errorLine = _line;
      _errorColumn = static_cast<int>(_p - _lineStart) + 1;
    }
    return false;
  }

  // The one place that counts lines. That is enough because StringValue refuses raw newlines
  // inside strings. For "\r\n" the '\r' is skipped and the '\n' counts.
  void SkipSpace() {
    while (_p != _end) {
      char c = *_p;
      if (c == '\n') {
        ++_line;
        _lineStart = ++_p;
      } else if (c == ' ' || c == '\t' || c == '\r') {
        ++_p;
      } else {
        break;
      }
    }
  }

  bool Literal(const char* word) {
    const char* start = _p;
    for (const char* w = word; *w; ++w, ++_p)
      if (_p == _end || *_p != *w) {
        _p = start;  // report the word, not the letter where it went wrong
        return Fail("unknown word (expected true, false or null)");
      }
    return true;
  }

  // Expects white space to be skipped already, so the recorded line is that of the value's first
  // character. `out` must be a fresh node: null and false rely on its default kind and flag.
  bool Value(DataNode& out, int depth) {
    if (depth > kMaxDepth) return Fail("nested too deeply");
    if (_p == _end) return Fail("unexpected end of the document");
    out._line = _line;
    switch (*_p) {
      case '{': return ObjectValue(out, depth);
      case '[': return ArrayValue(out, depth);
      case '"': out._kind = DataNode::Kind::String; return StringValue(out._text);
      case 't':
        out._kind = DataNode::Kind::Bool;
        out._bool = true;
        return Literal("true");
      case 'f': out._kind = DataNode::Kind::Bool; return Literal("false");
      case 'n': return Literal("null");
      default: return NumberValue(out);
    }
  }

  // Children are gathered in a scratch list per depth (kept between containers) and moved once into
  // an exactly sized list: no regrowth of lists of nodes.
  template <class T>
  static std::vector<T>& Scratch(std::deque<std::vector<T>>& stack, int depth) {  // deque: growing keeps references
    // One list per depth is enough: siblings at a depth are read one after the other, while a
    // parent still filling its list sits at a smaller depth.
    if (stack.size() <= static_cast<size_t>(depth)) stack.resize(static_cast<size_t>(depth) + 1);
    std::vector<T>& s = stack[static_cast<size_t>(depth)];
    s.clear();
    return s;
  }
  template <class T>
  static void Settle(std::vector<T>& scratch, std::vector<T>& out) {
    // Sized once from the final count. Clearing the scratch list afterwards keeps its capacity for
    // the next container at this depth.
    out.reserve(scratch.size());
    for (auto& v : scratch) out.push_back(std::move(v));
    scratch.clear();
  }

  bool ObjectValue(DataNode& out, int depth) {
    out._kind = DataNode::Kind::Object;
    ++_p;
    SkipSpace();
    if (_p != _end && *_p == '}') {
      ++_p;
      return true;
    }
    auto& members = Scratch(_members, depth);
    while (true) {
      SkipSpace();
      // Also refuses a trailing comma: after the ',' in {"a":1,} the loop finds '}' where a key
      // must start.
      if (_p == _end || *_p != '"') return Fail("expected a quoted key");
      std::string key;
      if (!StringValue(key)) return false;
      SkipSpace();
      if (_p == _end || *_p != ':') return Fail("expected ':' after the key");
      ++_p;
      SkipSpace();
      // The member is added first and its value parsed in place. The reference stays valid during
      // the recursion because deeper containers fill other lists.
      members.emplace_back(std::move(key), DataNode());
      if (!Value(members.back().second, depth + 1)) return false;
      SkipSpace();
      if (_p == _end) return Fail("unexpected end of the document (missing '}')");
      if (*_p == ',') {
        ++_p;
        continue;
      }
      if (*_p == '}') {
        ++_p;
        Settle(members, out._members);
        return true;
      }
      return Fail("expected ',' or '}'");
    }
  }

  bool ArrayValue(DataNode& out, int depth) {
    out._kind = DataNode::Kind::Array;
    ++_p;
    SkipSpace();
    if (_p != _end && *_p == ']') {
      ++_p;
      return true;
    }
    auto& items = Scratch(_items, depth);
    while (true) {
      SkipSpace();
      // In [1,] the ']' reaches Value as the start of an item and fails there, so trailing commas
      // are refused here too.
      items.emplace_back();
      if (!Value(items.back(), depth + 1)) return false;
      SkipSpace();
      if (_p == _end) return Fail("unexpected end of the document (missing ']')");
      if (*_p == ',') {
        ++_p;
        continue;
      }
      if (*_p == ']') {
        ++_p;
        Settle(items, out._items);
        return true;
      }
      return Fail("expected ',' or ']'");
    }
  }

  // Encodes one code point in one to four bytes. 0x20AC takes the three-byte branch: E2, 82, AC.
  static void AppendUtf8(std::string& s, uint32_t cp) {
    if (cp < 0x80) {
      s += static_cast<char>(cp);
    } else if (cp < 0x800) {
      s += static_cast<char>(0xC0 | (cp >> 6));
      s += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
      s += static_cast<char>(0xE0 | (cp >> 12));
      s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      s += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      s += static_cast<char>(0xF0 | (cp >> 18));
      s += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
      s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      s += static_cast<char>(0x80 | (cp & 0x3F));
    }
  }

  // Reads exactly four hex digits, either case: 00e9 gives 233. On a bad digit the cursor stays on
  // it, so the error column points there.
  bool Hex4(uint32_t& v) {
    v = 0;
    for (int i = 0; i < 4; ++i, ++_p) {
      if (_p == _end) return Fail("unexpected end inside a \\u escape");
      char c = *_p;
      int d = c >= '0' && c <= '9'   ? c - '0'
              : c >= 'a' && c <= 'f' ? c - 'a' + 10
              : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                     : -1;
      if (d < 0) return Fail("bad \\u escape");
      v = v * 16 + static_cast<uint32_t>(d);
    }
    return true;
  }

  // Copies whole runs of plain characters at once: `run` marks the start of the stretch not yet
  // appended, flushed at an escape or at the closing quote.
  bool StringValue(std::string& out) {
    ++_p;  // opening quote
    const char* run = _p;
    while (true) {
      if (_p == _end) return Fail("unterminated string");
      char c = *_p;
      if (c == '"') {
        out.append(run, _p);
        ++_p;
        return true;
      }
      // The cast matters where char is signed: UTF-8 bytes would be negative and look like control
      // characters.
      if (static_cast<unsigned char>(c) < 0x20) return Fail("control character inside a string (use \\n)");
      if (c != '\\') {
        ++_p;
        continue;
      }
      out.append(run, _p);
      if (++_p == _end) return Fail("unterminated escape");
      char e = *_p++;
      switch (e) {
        case '"': out += '"'; break;
        case '\\': out += '\\'; break;
        case '/': out += '/'; break;
        case 'b': out += '\b'; break;
        case 'f': out += '\f'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        case 'u': {
          uint32_t cp;
          if (!Hex4(cp)) return false;
          // Code points above 0xFFFF come as two escapes, high half then low half. For D83D DE00:
          // 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
          if (cp >= 0xD800 && cp <= 0xDBFF) {
            uint32_t lo;
            if (_end - _p < 2 || _p[0] != '\\' || _p[1] != 'u') return Fail("lone surrogate in \\u escape");
            _p += 2;
            if (!Hex4(lo)) return false;
            if (lo < 0xDC00 || lo > 0xDFFF) return Fail("bad surrogate pair in \\u escape");
            cp = 0x10000 + ((cp - 0xD800) << 10) + (lo - 0xDC00);
          } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
            return Fail("lone surrogate in \\u escape");
          }
          AppendUtf8(out, cp);
          break;
        }
        default: return Fail("unknown escape in a string");
      }
      // The next run starts after the escape, whose decoded form is already in `out`.
      run = _p;
    }
  }

  bool NumberValue(DataNode& out) {
    const char* start = _p;
    if (_p != _end && *_p == '-') ++_p;
    if (_p == _end || !(*_p >= '0' && *_p <= '9')) return Fail("unexpected character (expected a value)");
    if (*_p == '0' && _p + 1 != _end && _p[1] >= '0' && _p[1] <= '9') return Fail("numbers cannot start with 0");
    // Most numbers in content are small whole numbers: read those directly.
    int64_t whole = 0;
    // Stops at 15 digits, which fit both int64_t and a double exactly. A longer number, a fraction
    // or an exponent is read again from `start` by from_chars.
    const char* digits = _p;
    while (_p != _end && *_p >= '0' && *_p <= '9' && _p - digits < 15) whole = whole * 10 + (*_p++ - '0');
    bool more = _p != _end && ((*_p >= '0' && *_p <= '9') || *_p == '.' || *_p == 'e' || *_p == 'E');
    if (!more) {
      out._kind = DataNode::Kind::Number;
      out._number = static_cast<double>(*start == '-' ? -whole : whole);
      // The integer -0 is plain 0, so the sign is put back by hand.
      if (*start == '-' && whole == 0) out._number = -0.0;
      return true;
    }
    // Takes in all characters that could belong to a number, then requires from_chars to use them
    // all. For 1.5.2 it stops after 1.5, and the error points at the second '.'.
    while (_p != _end &&
           ((*_p >= '0' && *_p <= '9') || *_p == '.' || *_p == 'e' || *_p == 'E' || *_p == '+' || *_p == '-'))
      ++_p;
    double v = 0;
    auto r = std::from_chars(start, _p, v);  // "." as the decimal point, whatever the locale
    if (r.ec == std::errc::result_out_of_range) return Fail("number out of range");
    if (r.ec != std::errc() || r.ptr != _p) {
      _p = r.ec == std::errc() ? r.ptr : start;
      return Fail("malformed number");
    }
    out._kind = DataNode::Kind::Number;
    out._number = v;
    return true;
  }

  const char* _p;
  const char* _begin;
  const char* _end;
  // Initialised from _begin, so it must stay declared after it.
  const char* _lineStart = _begin;
  int _line = 1;
  std::string _error;
  int _errorLine = 0, _errorColumn = 0;
  // Scratch lists indexed by nesting depth, for objects here and arrays below.
  std::deque<std::vector<std::pair<std::string, DataNode>>> _members;
  std::deque<std::vector<DataNode>> _items;
};

// Strings are copied into the nodes, so `text` need not outlive the call.
ParseResult ParseJson(std::string_view text) { return JsonReader(text).Run(); }

}  // namespace fs
