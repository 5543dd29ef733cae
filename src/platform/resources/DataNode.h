#pragma once
// DataNode: a parsed JSON value that remembers the line it came from, so loaders can report
// "file:line: field path: problem". Our own reader: strict JSON (RFC 8259), locale-independent
// numbers, no exceptions, errors with line and column.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace fs {

class DataNode {
 public:
  enum class Kind : uint8_t { Null, Bool, Number, String, Array, Object };

  DataNode() = default;
  static DataNode Bool(bool v);
  static DataNode Number(double v);
  // A number that came from a 32-bit float: written in the float's shortest exact form (0.1f -> 0.1).
  static DataNode Float(float v);
  static DataNode String(std::string v);
  static DataNode Array();
  static DataNode Object();

  // ---- reading
  Kind kind() const { return _kind; }
  bool isNull() const { return _kind == Kind::Null; }
  bool isBool() const { return _kind == Kind::Bool; }
  bool isNumber() const { return _kind == Kind::Number; }
  bool isString() const { return _kind == Kind::String; }
  bool isArray() const { return _kind == Kind::Array; }
  bool isObject() const { return _kind == Kind::Object; }
  int line() const { return _line; }
  bool single() const { return _single; }  // the number came from a float
  bool boolean() const { return _bool; }
  double number() const { return _number; }
  const std::string& text() const { return _text; }
  const std::vector<DataNode>& items() const { return _items; }
  const std::vector<std::pair<std::string, DataNode>>& members() const { return _members; }
  // Member by key (the first one), or null when absent or not an object.
  const DataNode* Find(std::string_view key) const;
  size_t size() const { return _kind == Kind::Array ? _items.size() : _members.size(); }
  static const char* KindName(Kind k);

  // ---- building
  DataNode& Add(DataNode item);                    // array
  DataNode& Set(std::string key, DataNode value);  // object: replaces an existing key
  // Object: adds a member without looking for the key (the caller's keys are distinct), so building
  // an object of n members costs n, not n squared.
  DataNode& Append(std::string key, DataNode value);
  void SetLine(int line) { _line = line; }

  // ---- text
  // Compact or indented (two spaces) JSON; numbers in their shortest exact form.
  std::string ToJson(bool pretty = true) const;

 private:
  friend class JsonReader;
  Kind _kind = Kind::Null;
  bool _bool = false;
  bool _single = false;  // a float's value: written with float precision
  int _line = 0;
  double _number = 0;
  std::string _text;
  std::vector<DataNode> _items;
  std::vector<std::pair<std::string, DataNode>> _members;
};

struct ParseResult {
  DataNode root;
  bool ok = false;
  int line = 0, column = 0;  // of the error
  std::string error;
};

// Parses one JSON document (nesting depth is limited, so hostile input cannot exhaust the stack).
ParseResult ParseJson(std::string_view text);

}  // namespace fs
