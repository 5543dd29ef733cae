/*
 * Plays a talk one bubble at a time. NextBubble destroys the bubble on show, copies the template
 * at state and schedules ShowAnswers, which picks the buttons from that bubble's answers. A button
 * then leads back to NextBubble, to the character's ActionEnd, or to End, which is also reached
 * when the templates run out. Each Bubble runs its own voice, pop-in and typing from Start.
 */
#include "quests/Conversation.h"

#include <algorithm>

#include "platform/audio/AudioClip.h"
#include "platform/publisher/OVManager.h"
#include "platform/resources/Problems.h"
#include "platform/resources/Registry.h"
#include "platform/resources/ResourceStore.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/World.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/WidgetTweens.h"
#include "presentation/SoundManager.h"
#include "quests/People.h"

namespace fs {

FS_COMPONENT(Bubble) {
  type.Base<OVBehaviour>()
      .Field("timePerLetter", &Bubble::timePerLetter)
      .Field("tInfo", &Bubble::tInfo)
      .Field("characterType", &Bubble::characterType)
      .Field("delay", &Bubble::delay)
      .Field("answerYes", &Bubble::answerYes)
      .Field("answerNo", &Bubble::answerNo)
      .Field("yesAction", &Bubble::yesAction)
      .Field("yesReward", &Bubble::yesReward);
}
FS_COMPONENT(Conversation) {
  type.Base<OVBehaviour>()
      .Field("bubbles", &Conversation::bubbles)
      .Field("bubblePos", &Conversation::bubblePos)
      .Field("bYes", &Conversation::bYes)
      .Field("bYesFree", &Conversation::bYesFree)
      .Field("bYesReward", &Conversation::bYesReward)
      .Field("bNo", &Conversation::bNo)
      .Field("tYes", &Conversation::tYes);
}
FS_COMPONENT(ConversationManager) { type.Base<OVBehaviour>(); }

namespace {

void ShowButton(const Ref<Button>& b, bool on) {
  if (Button* button = b.Get()) button->gameObject().SetActive(on);
}

void PlaySound(const OVManager* ov, const std::string& category, const std::string& name) {
  if (SoundManager* s = ov ? ov->soundManager.Get() : nullptr) s->PlayOneAudioSource(category, name, 1.f, 1.f);
}

// The content checker: every voice set a bubble names has its five clips.
[[maybe_unused]] const bool kVoicesChecked = [] {
  ResourceStore::AddCheck("voices", [](ResourceStore& store, Problems& problems) {
    std::vector<std::string> have;
    for (AudioClip* c : store.LoadAll<AudioClip>("Sounds/Effects")) have.push_back(c->name());
    for (GameObject* root : store.LoadAll<GameObject>("")) {
      for (Bubble* b : root->GetComponentsInChildren<Bubble>(true)) {
        if (b->characterType.empty()) continue;
        // Bubble::Start builds clip names the same way, from the voice set and a number, so this
        // loop and the random range there have to agree.
        for (int i = 1; i <= 5; ++i) {
          const std::string clip = b->characterType + std::to_string(i);
          if (std::find(have.begin(), have.end(), clip) == have.end())
            problems.Add({"Sounds/Effects/" + clip + ".json", 0, root->name() + "/" + b->gameObject().name(),
                          "the bubble's voice \"" + b->characterType + "\" needs the clip \"" + clip + "\""});
        }
      }
    }
  });
  return true;
}();

}  // namespace

// ---- bubble

void Bubble::Start() {
  Text* text = tInfo.Get();
  // Kept before the label is cleared below, because the typing tween needs the full text and its
  // length. At 0.005 seconds per letter, 40 characters take 0.2 seconds.
  _textToWrite = text ? text->text : std::string();
  if (!characterType.empty())
    InvokeCallback(kVoiceDelay, [this] {
      PlaySound(ovManager(), "Environment", characterType + std::to_string(Random::Range(1, 6)));
    });
  // Starts with no width, so the elastic tween opens the bubble sideways.
  transform().SetLocalScale({0.f, 1.f, 1.f});
  Tweens::Scale(transform(), Vector3{1.f}, 1.f).SetEase(Ease::OutElastic);
  if (text) {
    text->richText = true;
    text->SetText("");
    WidgetTweens::Type(*text, _textToWrite, TypingSeconds()).SetDelay(delay).SetEase(Ease::Linear);
  }
}

// ---- conversation

void Conversation::Start() {
  if (Button* b = bYes.Get()) b->onClick.AddListener(this, [this] { Yes(); });
  if (Button* b = bYesFree.Get()) b->onClick.AddListener(this, [this] { YesFree(); });
  if (Button* b = bYesReward.Get()) b->onClick.AddListener(this, [this] { YesReward(); });
  if (Button* b = bNo.Get()) {
    b->onClick.AddListener(this, [this] { No(); });
    _tNo = b->gameObject().GetComponentInChildren<Text>(true);
  }
  NextBubble();
}

void Conversation::NextBubble() {
  if (Bubble* current = currentBubble.Get()) world().Destroy(&current->gameObject());
  currentBubble = {};
  // Here state is the index of the next template, so reaching the size means the last bubble was
  // already shown. An empty list ends the talk on the first call.
  if (state >= static_cast<int>(bubbles.size())) {
    End();
    return;
  }
  ShowButton(bYes, false);
  ShowButton(bYesFree, false);
  ShowButton(bYesReward, false);
  ShowButton(bNo, false);
  Bubble* templ = bubbles[state].Get();
  GameObject* copy = templ ? world().Instantiate(templ->gameObject(), bubblePos.Get()) : nullptr;
  Bubble* b = copy ? copy->GetComponent<Bubble>() : nullptr;
  if (copy) copy->SetActive(true);
  currentBubble = b;
  _shown = state;
  // The timer keeps the index it was started for. If bubble 1 is up when bubble 0's timer fires, 0
  // differs from _shown and the call is dropped, so answers do not appear early.
  const int shown = state;
  if (state == 0) {
    InvokeCallback(kFirstAnswers, [this, shown] {
      if (_shown == shown) ShowAnswers();
    });
  } else {
    // Has to be set before the copy's Start runs, because Start hands delay to the typing tween.
    if (b) b->delay = kLaterTypingDelay;
    InvokeCallback(kLaterAnswers, [this, shown] {
      if (_shown == shown) ShowAnswers();
    });
  }
  state += 1;
}

void Conversation::ShowAnswers() {
  Bubble* b = currentBubble.Get();
  if (!b) return;
  for (const Ref<Text>& t : tYes)
    if (Text* label = t.Get()) label->SetText(b->answerYes);
  if (Text* label = _tNo.Get()) label->SetText(b->answerNo);
  if (!b->answerYes.empty()) {
    // yesReward counts only together with yesAction: set alone, it still gives the plain button
    // that goes to the next bubble.
    if (b->yesAction && b->yesReward)
      ShowButton(bYesReward, true);
    else if (b->yesAction)
      ShowButton(bYesFree, true);
    else
      ShowButton(bYes, true);
  }
  ShowButton(bNo, !b->answerNo.empty());
}

void Conversation::Yes() {
  Sound("DialogButton");
  NextBubble();
}

// Neither advances nor ends the talk itself; what follows is up to ActionEnd().
void Conversation::YesFree() {
  Sound("DialogButton");
  if (People* p = people.Get()) p->ActionEnd();
}

void Conversation::YesReward() {
  Sound("DialogButton");
  OVManager* ov = ovManager();
  if (!ov) return;
  // The conversation may be destroyed while the video runs, so the callback keeps a handle and
  // resolves it on return. If the video failed or the object is gone, the action is skipped.
  ov->RequestRewardedVideo([self = handle()](bool success) {
    auto* c = static_cast<Conversation*>(Object::Resolve(self));
    if (!success || !c) return;
    if (People* p = c->people.Get()) p->ActionEnd();
  });
}

void Conversation::No() {
  Sound("ButtonBack");
  End();
}

void Conversation::End() {
  // Lets the close run once, so OnCloseConversation() is not called twice if End() is entered
  // again before the object is gone.
  if (_ended) return;
  _ended = true;
  state = 0;
  if (People* p = people.Get()) p->OnCloseConversation();
  world().Destroy(&gameObject());
}

void Conversation::Sound(const std::string& soundName) { PlaySound(ovManager(), "UI", soundName); }

// ---- manager

void ConversationManager::Awake() {
  OVBehaviour::Awake();
  InitSingleton(Instance);
}

void ConversationManager::OnDestroyNotQuitting() {
  // Another instance may be the registered one, and destroying this object must not clear it.
  if (Instance.Get() == this) Instance = {};
}

}  // namespace fs
