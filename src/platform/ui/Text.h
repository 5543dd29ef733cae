#pragma once
// Text: a label. With rich text on, the string may carry <color=#rrggbb> (or a colour name),
// <size=N>, <b>, <i> and <br> tags (closing tags end them; unknown tags stay as written); "\n" also
// breaks lines. The text is handed to a renderer as runs of one style each. A typed-text progress
// (0..1) shows only the first part of the characters, for a "typing" effect driven by a tween.
#include <string>
#include <vector>

#include "platform/math/Color.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiTypes.h"

namespace fs {

// A piece of text in one style. `newLine`: the run starts a new line.
struct TextRun {
  std::string text;
  bool hasColor = false;  // a colour tag set `color`; otherwise the text's own colour applies
  Color color = Color::White();
  float size = 0;
  bool bold = false;
  bool italic = false;
  bool newLine = false;
  bool operator==(const TextRun&) const = default;
};

class Text : public Graphic {
 public:
  // ---- designer fields
  std::string text;
  std::string font;  // font name ("" is the default font)
  float fontSize = 24.f;
  TextAlignment alignment = TextAlignment::UpperLeft;
  bool richText = true;
  // Four-corner colour gradient, multiplied with the colour when on.
  bool useGradient = false;
  Color gradientTopLeft = Color::White();
  Color gradientTopRight = Color::White();
  Color gradientBottomLeft = Color::White();
  Color gradientBottomRight = Color::White();

  // ---- content
  void SetText(std::string t) { text = std::move(t); }
  // Characters shown when fully typed (tags excluded, a line break is not a character).
  int characterCount() const;

  // ---- typed text (tweenable)
  float typedProgress() const { return _typed; }
  void SetTypedProgress(float progress);  // clamped to [0, 1]
  int visibleCharacterCount() const;

  // ---- presentation
  // The visible runs (after the typed progress), parsed once per text change.
  const std::vector<TextRun>& Runs() const;
  // The visible characters without tags; line breaks as "\n".
  std::string visibleText() const;
  // Corner colours top-left, top-right, bottom-right, bottom-left (colour x gradient x tint, group alpha).
  void CornerColors(Color out[4]) const;

 private:
  void Parse() const;

  float _typed = 1.f;
  mutable std::string _parsedText;
  mutable bool _parsedRich = true;
  mutable float _parsedSize = 0;
  mutable bool _parsed = false;
  mutable std::vector<TextRun> _all;
  mutable int _count = 0;
  mutable std::vector<TextRun> _visible;
  mutable int _visibleFor = -1;
};

}  // namespace fs
