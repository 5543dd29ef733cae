#pragma once
// TypedText: a text shown letter by letter. Letters are UTF-8 characters; with rich text on, tags
// (<b>, </b>, <color=#ff0000>, <size=20>, <br>, ...) are not letters. Every partial text keeps its
// tags balanced: the tags met before the cut are kept and those still open are closed, so a text
// widget can show it as it is.
#include <string>
#include <vector>

namespace fs {

class TypedText {
 public:
  TypedText() = default;
  explicit TypedText(std::string text, bool richText = true);

  const std::string& text() const { return _text; }
  int letterCount() const { return _letters; }
  // The text as shown once `letters` letters are typed: "" for 0, the whole text from the last letter on.
  void Build(int letters, std::string& out) const;
  std::string Build(int letters) const;

 private:
  struct Token {
    unsigned begin, end;  // bytes of the text
    bool letter;          // else a tag
    bool opens;           // an opening tag closed later in the text
    bool closes;          // a closing tag </name>
    unsigned nameBegin, nameEnd;
  };
  void Parse(bool richText);
  // Removes the innermost open tag that `closing` closes; false when it closes none.
  bool Close(std::vector<const Token*>& open, const Token& closing) const;
  // Length of a tag starting at `at` ('<'), or 0 when the '<' is plain text.
  unsigned TagLength(unsigned at, bool& closes, unsigned& nameBegin, unsigned& nameEnd) const;

  std::string _text;
  std::vector<Token> _tokens;
  int _letters = 0;
};

}  // namespace fs
