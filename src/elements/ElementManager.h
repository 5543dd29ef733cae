#pragma once
// ElementManager: the player's charged element. Three hand signs ("1" to "3") charge an element when
// they match its sequence and the element is unlocked; the charge shows as an aura under the hips and
// on the attack and jump buttons, and lasts until a spell is released, an element jump or dash, damage
// taken or a player reset. A wrong or locked sequence gives the failure feedback (shake, "NoSpell",
// "Poof", a punch of the sign buttons) and keeps the charge the player had.
#include <string>
#include <vector>

#include "core/OVBehaviour.h"
#include "elements/ElementType.h"

namespace fs {

class GameObject;
class PlayerControllerTPS;
class Text;
class Transform;

class ElementManager : public OVBehaviour {
 public:
  // ---- designer fields
  Ref<Transform> hips;           // parent of the aura
  Ref<Transform> buttonsParent;  // every child gets the punch of a failed sequence (unset: the signs)
  Ref<Text> dashText;            // thunder dashes left

  // ---- state
  std::vector<ElementType> availableElements;  // fire after the first activation
  ElementType currentElementType = ElementType::none;
  std::string currentSkillID;  // signs entered so far (0 to 2 between taps)
  std::string _previousID;     // the last sign entered
  Ref<GameObject> currentAura;
  int nbrDash = 0;  // thunder dashes since the thunder charge

  // ---- tuning
  static constexpr int kThunderDashes = 5;
  static constexpr float kAuraSoundDelay = 0.25f;
  static constexpr float kPoofHeight = 2.f, kPoofSize = 10.f;
  static constexpr float kPunch = 0.1f, kPunchSeconds = 0.25f;
  static constexpr int kPunchVibrato = 10;

  // ---- life cycle
  void Start() override;  // fire available, counter hidden

  // ---- signs
  void AddJutsu(const std::string& pointID);  // one sign; the third resolves the sequence
  void UseSkill();                            // resolve currentSkillID
  // ---- charge
  void ResetElement();  // discharge: none, weapon look, aura gone, counter reset
  void InstantiateAura(const std::string& aura, float scale, float yPos);
  void RefreshTextThunder();  // shows kThunderDashes - nbrDash
  void ResetDashThunder();    // nbrDash 0, counter hidden, text "5"

  // Whether an element may be charged now: fire always, the others once their unlock key is set.
  static bool IsUnlocked(ElementType type);

 private:
  void Charge(const ElementInfo& element);
  void FailureFeedback();
  void SetCanMove();
  void DestroyAura();
};

}  // namespace fs
