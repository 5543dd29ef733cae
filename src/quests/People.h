#pragma once
// Talking characters.
// - Interractable: a trigger volume that, while the player stands in it, shows the interact button
//   and makes the player's interact press call Interract. Its listener is added at most once and is
//   removed (with the button hidden) when it goes.
// - People: a character with a conversation. Talking frames it with the camera, stops the player and
//   plays a copy of its conversation under the ConversationManager; its "yes" action is ActionEnd:
//   characters that open a screen name it in `action`, resolved through CharacterActions.
// - CharacterActions: the named actions ("SpellMaker", "WeaponMaker", "Trader", "GoldTrader",
//   "LuckySpin") that the screens' modules register; an action nobody registered logs a warning.
#include <functional>
#include <string>

#include "core/OVBehaviour.h"
#include "platform/math/Math.h"
#include "platform/resources/RegistryTypes.h"
#include "platform/resources/WiredEvent.h"
#include "platform/runtime/Event.h"

namespace fs {

class Animator;
class Collider;
class Conversation;
class People;
class Transform;

class CharacterActions {
 public:
  using Opener = std::function<void(People&)>;
  static void Register(const std::string& action, Opener opener);
  static void Unregister(const std::string& action);
  // Runs the action; false (and one warning naming the character) when none is registered.
  static bool Run(const std::string& action, People& who);
};

class Interractable : public OVBehaviour {
 public:
  bool interractable = true;
  WiredEvent onEnterTrigger;

  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;
  void OnDestroyNotQuitting() override;

  virtual void Exit();  // hides the interact button and drops the player's interact listeners
  virtual void Interract() {}

 protected:
  void Listen();            // at most one listener of this object
  bool _listening = false;  // this object's listener is on the player's interact event
  bool _showedButton = false;
};

class People : public Interractable {
 public:
  // ---- designer fields
  TemplateRef<Conversation> conversation;
  bool lookAtPlayer = true;
  Ref<Transform> cameraTargetTransform;
  std::string action;  // the named action of its "yes" (empty: closes only)

  // ---- state
  Ref<Animator> _animator;
  Ref<Conversation> _currentConversation;
  Ref<GameObject> bubble;  // the speech icon (its LookAtPlayer child)
  Vector3 _bubbleScale{1.f};

  void Start() override;
  // A talk holds the player still, which switches the player's collider off for a while: the exit
  // that causes is no leaving.
  void OnTriggerExit(Collider& other) override;
  void Interract() override;
  void Exit() override;
  virtual void ActionEnd();
  virtual void OnCloseConversation();
  // The conversation Interract plays (a quest giver picks one by its quest's status).
  virtual Conversation* ConversationToPlay() { return conversation.Get(); }
  bool talking() const { return static_cast<bool>(_currentConversation); }

 protected:
  void EndTalk();  // exits the conversation without leaving the trigger
  void OpenIcon();
  void CloseIcon();
  void TalkSound();
};

}  // namespace fs
