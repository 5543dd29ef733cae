// Characters and conversations: typed bubbles and their answer buttons, yes and no, the characters'
// named actions, the quest giver's choice of conversation, and the interaction listener's life.
#include <gtest/gtest.h>

#include "platform/physics/BoxCollider.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/World.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "player/PlayerTPS.h"
#include "quests/Conversation.h"
#include "quests/QuestFixture.h"
#include "quests/QuestGiver.h"

namespace fs::test {
namespace {

// Builds a small conversation scene in code, steps its clock by hand and checks which bubble text
// and answer buttons show. Talk makes an inactive template and a character that holds it; once the
// character is interacted with, the running conversation is looked up as the manager's first
// child, so checks start from the manager. Tests play a moment before interacting and again before
// reading the result. Answers are given by calling the conversation's own methods, and the
// player's presence by calling the character's trigger callbacks directly.
struct BubbleLine {
  const char* text;
  const char* yes;
  bool action;
  bool reward;
  const char* no;
};

// A world with a player, the conversation manager and a conversation template built in code.
struct Talk : QuestWorld {
  // Members are initialised in the order written, so the object has to stand before the components
  // added to it.
  GameObject* playerObject = world.CreateObject("Player");
  PlayerTPS* player = playerObject->AddComponent<PlayerTPS>();
  BoxCollider* playerCollider = playerObject->AddComponent<BoxCollider>();
  ConversationManager* manager = world.CreateObject("Conversations")->AddComponent<ConversationManager>();

  Talk() {
    playerObject->SetTag("Player");
    Begin();
  }

  // An inactive conversation template of these bubbles.
  Conversation* MakeConversation(const std::vector<BubbleLine>& lines) {
    GameObject* root = world.CreateObject("Conversation");
    // Switched off before the component goes on, so the template is at no point active with a
    // Conversation on it.
    root->SetActive(false);
    Conversation* c = root->AddComponent<Conversation>();
    GameObject* pos = world.CreateObject("BubblePos");
    pos->transform().SetParent(&root->transform());
    c->bubblePos = &pos->transform();
    auto button = [&](const char* name) {
      GameObject* o = world.CreateObject(name);
      o->transform().SetParent(&root->transform());
      GameObject* label = world.CreateObject("Label");
      label->transform().SetParent(&o->transform());
      Text* t = label->AddComponent<Text>();
      // Labels are gathered in the order the buttons are made: tYes[0] belongs to the plain yes,
      // tYes[1] to the free one and tYes[2] to the video one. The name becomes a std::string
      // because comparing two char pointers would compare addresses, not letters.
      if (std::string(name) != "No") c->tYes.emplace_back(t);
      return o->AddComponent<Button>();
    };
    c->bYes = button("Yes");
    c->bYesFree = button("YesFree");
    c->bYesReward = button("YesReward");
    c->bNo = button("No");
    for (const BubbleLine& l : lines) {
      GameObject* b = world.CreateObject("Bubble");
      b->transform().SetParent(&root->transform());
      b->SetActive(false);
      Bubble* bubble = b->AddComponent<Bubble>();
      Text* t = b->AddComponent<Text>();
      t->text = l.text;
      bubble->tInfo = t;
      // At 0.1 s a letter the 11 characters of "Hello there" take 1.1 s.
      bubble->timePerLetter = 0.1f;
      // An empty answer leaves its button hidden; the tests that expect only a yes or only a no
      // rely on this.
      bubble->answerYes = l.yes;
      bubble->yesAction = l.action;
      bubble->yesReward = l.reward;
      bubble->answerNo = l.no;
      c->bubbles.emplace_back(bubble);
    }
    return c;
  }
  People* MakeCharacter(Conversation* c, const std::string& action = {}) {
    People* p = world.CreateObject("Keeper")->AddComponent<People>();
    p->conversation.Set(c, "Conversations/Test");
    p->action = action;
    return p;
  }
  // Null stands for no open talk. The child count is asked first so that GetChild(0) is not called
  // on a manager without children.
  Conversation* Running() const {
    return manager->transform().childCount() > 0
               ? manager->transform().GetChild(0)->gameObject().GetComponent<Conversation>()
               : nullptr;
  }
  // Which of yes, free yes, video yes and no show.
  std::string Buttons() const {
    // "closed" and an empty string are different results: the empty one means a talk is open but
    // shows no answer. Each name carries a trailing space, so a plain yes beside a no reads "yes
    // no ".
    Conversation* c = Running();
    if (!c) return "closed";
    std::string s;
    for (auto [b, n] : {std::pair{c->bYes.Get(), "yes "}, std::pair{c->bYesFree.Get(), "free "},
                        std::pair{c->bYesReward.Get(), "video "}, std::pair{c->bNo.Get(), "no "}})
      if (b->gameObject().activeSelf()) s += n;
    return s;
  }
};

TEST(Conversations, BubblesTypeTheirLineAndOfferTheirAnswersInTurn) {
  Talk t;
  People* keeper = t.MakeCharacter(t.MakeConversation({{"Hello there", "Go on", false, false, "Bye"},
                                                       {"The forest", "Go on", false, false, ""},
                                                       {"Shall I?", "Open", true, false, "No"}}));
  t.Play(0.1f);
  keeper->Interract();
  t.Play(0.05f);
  Conversation* c = t.Running();
  ASSERT_NE(c, nullptr);
  Text* line = c->currentBubble->tInfo.Get();
  EXPECT_EQ(line->visibleCharacterCount(), 0);  // typing waits its 1 s delay
  t.Play(1.f + 0.55f);                          // then 0.1 s a letter: half of "Hello there"
  // About 1.6 s have passed since the interaction, 0.6 s of it typing, so five or six letters
  // show; the tolerance of one takes either.
  EXPECT_NEAR(line->visibleCharacterCount(), 5, 1);
  EXPECT_EQ(t.Buttons(), "");
  t.Play(0.5f);  // the first bubble's answers come after 2 s
  EXPECT_EQ(t.Buttons(), "yes no ");
  EXPECT_EQ(c->tYes[0]->text, "Go on");
  c->Yes();
  // No step runs between the press and this check, so Yes() has to hide the buttons before it
  // returns.
  EXPECT_EQ(t.Buttons(), "");
  t.Play(1.05f);  // later bubbles answer after 1 s
  EXPECT_EQ(t.Buttons(), "yes ");
  c->Yes();
  t.Play(1.05f);
  // yesAction is set on this bubble, so the free yes shows in place of the plain one.
  EXPECT_EQ(t.Buttons(), "free no ");
}

TEST(Conversations, NoEndsTheTalkAndTheCharacterWaitsForThePlayerToComeBack) {
  Talk t;
  People* keeper = t.MakeCharacter(t.MakeConversation({{"Hello", "", false, false, "Bye"}}));
  t.Play(0.1f);
  keeper->OnTriggerEnter(*t.playerCollider);
  t.player->OnInterract.Invoke();
  t.Play(2.1f);
  ASSERT_EQ(t.Buttons(), "no ");
  t.Running()->No();
  t.Play(0.05f);
  EXPECT_EQ(t.Buttons(), "closed");
  t.player->OnInterract.Invoke();  // without leaving the volume: nothing
  t.Play(0.05f);
  EXPECT_EQ(t.Buttons(), "closed");
  // Leaving and entering again is what lets the character talk once more; the first entry was good
  // for one talk.
  keeper->OnTriggerExit(*t.playerCollider);
  keeper->OnTriggerEnter(*t.playerCollider);
  t.player->OnInterract.Invoke();
  t.Play(0.05f);
  EXPECT_NE(t.Running(), nullptr);
}

TEST(Conversations, AYesActionOpensTheScreenRegisteredForItOrSaysNoneAnswers) {
  Talk t;
  People* keeper = t.MakeCharacter(t.MakeConversation({{"Spells?", "Show me", true, false, ""}}), "SpellMaker");
  t.Play(0.1f);
  keeper->Interract();
  t.Play(2.1f);
  Log::Capture log;
  t.Running()->YesFree();
  // The message is made of the object name given in MakeCharacter and the action text, so changing
  // either breaks the match.
  EXPECT_TRUE(log.Contains("Keeper: no screen answers the action 'SpellMaker'"));
  t.Play(0.05f);
  EXPECT_EQ(t.Buttons(), "closed");

  int opened = 0;
  // The comparison binds tighter than +=, so this adds 1 when the handler is given the keeper
  // itself and 0 for another character.
  CharacterActions::Register("SpellMaker", [&](People& who) { opened += &who == keeper; });
  keeper->Exit();
  keeper->Interract();
  t.Play(2.1f);
  t.Running()->YesFree();
  // The handler refers to locals of this test, so it must be gone from the static registry before
  // they are.
  CharacterActions::Unregister("SpellMaker");
  EXPECT_EQ(opened, 1);
}

TEST(Conversations, ASecondManagerIsIgnoredWithAWarning) {
  Talk t;
  Log::Capture log;
  t.world.CreateObject("More")->AddComponent<ConversationManager>();
  EXPECT_EQ(log.Count("Huh... it seems you have two instance of ConversationManager."), 1);
  EXPECT_EQ(ConversationManager::Instance.Get(), t.manager);
}

TEST(Conversations, TheQuestGiverPlaysTheConversationOfItsQuestsStatus) {
  Talk t;
  QuestGiver* kaito = t.world.CreateObject("Kaito")->AddComponent<QuestGiver>();
  kaito->questID = "QuestSmithIron";
  struct Case {
    const char* what;
    // A plain function pointer, so the setups cannot capture anything and get the scene as their
    // argument.
    void (*set)(Talk&);
    int index;
  };
  // All cases run in order on one scene, each starting from what the earlier ones left. By the
  // fifth, the smith's quest is stored as claimed, yet holding another quest gives 4 and not 3.
  const Case cases[] = {
      {"not started", [](Talk&) {}, 0},
      {"in progress", [](Talk& w) { w.quests->AcceptQuest(w.Q("QuestSmithIron")); }, 1},
      {"done", [](Talk& w) { w.data->SetQuestStatus("QuestSmithIron", QuestStatus::Done); }, 2},
      {"claimed", [](Talk& w) { w.data->SetQuestStatus("QuestSmithIron", QuestStatus::Claimed); }, 3},
      {"another quest held", [](Talk& w) { w.quests->AcceptQuest(w.Q("QuestForestLanterns")); }, 4},
      {"a stored status out of range, no quest held",
       [](Talk& w) {
         w.quests->ClaimQuestRewards("QuestForestLanterns", 1);
         w.quests->currentQuest.clear();
         // Written as a bare number under the status key, since the enum has no name for such a
         // value; the giver must fall back to conversation 0.
         w.data->SetInt("Queststatus_QuestSmithIron", 9);
       },
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.set(t);
    EXPECT_EQ(kaito->ConversationIndex(), c.index);
  }
}

TEST(Interaction, OneListenerPerCharacterAndNoneLeftWhenItGoes) {
  Talk t;
  People* keeper = t.MakeCharacter(t.MakeConversation({{"Hello", "", false, false, "Bye"}}));
  t.Play(0.1f);
  keeper->OnTriggerEnter(*t.playerCollider);
  keeper->OnTriggerEnter(*t.playerCollider);  // a second collider of the player
  // With two listeners, one press would reach the character twice.
  EXPECT_EQ(t.player->OnInterract.listenerCount(), 1u);
  t.world.Destroy(&keeper->gameObject());  // a map replaced while the player stood there
  // Read straight after Destroy(), with no step between, so the listener must go at once and not
  // at the next frame.
  EXPECT_EQ(t.player->OnInterract.listenerCount(), 0u);
  t.player->OnInterract.Invoke();  // reaches nothing
  t.Play(0.05f);
  EXPECT_EQ(t.Running(), nullptr);
}

}  // namespace
}  // namespace fs::test
