#pragma once
// Conversation: a copy of a template played for one talk: speech bubbles typed one after another,
// with answer buttons under the last one shown. A plain "yes" goes to the next bubble, a free "yes"
// (or one after a rewarded video) is the character's action, "no" ends the talk.
// Bubble: one line of speech with its voice, typing speed and answers. ConversationManager: the single
// object conversations are played under.
#include <string>
#include <vector>

#include "core/OVBehaviour.h"

namespace fs {

class Button;
class People;
class Text;
class Transform;

class Bubble : public OVBehaviour {
 public:
  static constexpr float kVoiceDelay = 0.5f;
  // ---- designer fields
  float timePerLetter = 0.005f;
  Ref<Text> tInfo;
  std::string characterType;  // voice set ("Villager", "Merchant", "Master"); empty: silent
  float delay = 1.f;          // seconds before typing starts
  std::string answerYes, answerNo;
  bool yesAction = false, yesReward = false;
  // ---- state
  std::string _textToWrite;

  void Start() override;
  float TypingSeconds() const { return timePerLetter * static_cast<float>(_textToWrite.size()); }
};

class Conversation : public OVBehaviour {
 public:
  static constexpr float kFirstAnswers = 2.f, kLaterAnswers = 1.f, kLaterTypingDelay = 0.1f;
  // ---- designer fields
  std::vector<Ref<Bubble>> bubbles;  // templates
  Ref<Transform> bubblePos;
  Ref<Button> bYes, bYesFree, bYesReward, bNo;
  std::vector<Ref<Text>> tYes;
  // ---- state
  Ref<People> people;
  int state = 0;
  Ref<Bubble> currentBubble;
  Ref<Text> _tNo;

  void Start() override;
  void NextBubble();
  void ShowAnswers();
  void End();
  // Buttons.
  void Yes();
  void YesFree();
  void YesReward();
  void No();

 private:
  void Sound(const std::string& name);
  bool _ended = false;
  int _shown = -1;  // the bubble whose answers may show
};

class ConversationManager : public OVBehaviour {
 public:
  static inline Ref<ConversationManager> Instance;
  void Awake() override;
  void OnDestroyNotQuitting() override;
};

}  // namespace fs
