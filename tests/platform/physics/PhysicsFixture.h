#pragma once
// Shared scene builders for the physics tests: a world stepped one fixed step at a time, static
// boxes and ramps, bodies, and a component that writes every contact callback into a journal.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterMotor.h"
#include "platform/physics/Collision.h"
#include "platform/physics/ICharacterController.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/runtime/World.h"
#include "support/Stepping.h"

namespace fs::test {

constexpr float kStep = 0.02f;

// Writes "<label>:<callback>:<other object>" for every contact callback it receives.
class ContactLog : public Component {
 public:
  std::vector<std::string>* journal = nullptr;
  Collision lastEnter;
  Collision lastExit;

  void OnTriggerEnter(Collider& other) override { Note("enter", other); }
  void OnTriggerStay(Collider& other) override { Note("stay", other); }
  void OnTriggerExit(Collider& other) override { Note("exit", other); }
  void OnCollisionEnter(const Collision& c) override {
    lastEnter = c;
    Note("hit", *c.collider);
  }
  void OnCollisionExit(const Collision& c) override {
    lastExit = c;
    Note("part", *c.collider);
  }

 private:
  void Note(const char* what, Collider& other) {
    if (journal) journal->push_back(name() + ":" + what + ":" + other.name());
  }
};

class PhysicsTest : public ::testing::Test {
 protected:
  std::vector<std::string> journal;  // before the world: its teardown still sends exits here
  World world;

  PhysicsWorld& physics() { return world.GetModule<PhysicsWorld>(); }

  void Steps(int n) { StepFrames(world, n, kStep); }
  std::vector<std::string> TakeJournal() {
    std::vector<std::string> out;
    out.swap(journal);
    return out;
  }
  ContactLog* Log(GameObject* g) {
    auto* log = g->AddComponent<ContactLog>();
    log->journal = &journal;
    return log;
  }

  // A static box centred at `position`.
  BoxCollider* Box(const std::string& name, const Vector3& position, const Vector3& size,
                   const Quaternion& rotation = Math::Identity()) {
    GameObject* g = world.CreateObject(name);
    g->transform().SetPositionAndRotation(position, rotation);
    auto* box = g->AddComponent<BoxCollider>();
    box->SetSize(size);
    return box;
  }
  // Flat ground whose top is y = 0.
  BoxCollider* Ground(const std::string& name = "Ground") { return Box(name, {0.f, -0.5f, 0.f}, {200.f, 1.f, 200.f}); }
  // A ramp rising along +Z at `degrees`, whose slope starts on the ground at z = startZ.
  BoxCollider* Ramp(float degrees, float startZ, float length = 20.f) {
    Quaternion q = Math::AngleAxis(-degrees, Vec3::right);
    if (Math::Rotate(q, Vec3::forward).y < 0.f) q = Math::AngleAxis(degrees, Vec3::right);
    Vector3 along = Math::Rotate(q, Vec3::forward), up = Math::Rotate(q, Vec3::up);
    Vector3 start{0.f, 0.f, startZ};
    return Box("Ramp", start + along * (0.5f * length) - up * 0.5f, {20.f, 1.f, length}, q);
  }
  // A dynamic (or kinematic) body with one box or sphere collider.
  Rigidbody* Body(const std::string& name, const Vector3& position, float sphereRadius = 0.f,
                  const Vector3& boxSize = Vec3::one, bool kinematic = false) {
    GameObject* g = world.CreateObject(name);
    g->transform().SetPosition(position);
    if (sphereRadius > 0.f)
      g->AddComponent<SphereCollider>()->SetRadius(sphereRadius);
    else
      g->AddComponent<BoxCollider>()->SetSize(boxSize);
    auto* rb = g->AddComponent<Rigidbody>();
    rb->SetKinematic(kinematic);
    return rb;
  }
};

// A controller like the player's: gravity into its own vertical speed (cleared while on stable
// ground), plus a wanted horizontal velocity.
class WalkController : public Component, public ICharacterController {
 public:
  CharacterMotor* motor = nullptr;
  Vector3 walk{0.f};
  float gravity = 70.f;
  float yVelocity = 0.f;
  std::vector<std::string>* calls = nullptr;

  void BeforeCharacterUpdate(float) override { Call("before"); }
  void UpdateRotation(Quaternion&, float) override { Call("rotation"); }
  void UpdateVelocity(Vector3& velocity, float dt) override {
    Call(motor->isStableOnGround() ? "velocity(stable)" : "velocity");
    yVelocity = motor->isStableOnGround() ? 0.f : yVelocity - gravity * dt;
    velocity = walk + Vector3(0.f, yVelocity, 0.f);
  }
  void PostGroundingUpdate(float) override { Call("post-grounding"); }
  void AfterCharacterUpdate(float) override { Call("after"); }

 private:
  void Call(const char* what) {
    if (calls) calls->push_back(what);
  }
};

// A character: capsule of radius 0.5 and height 2 standing on its position, a motor and a controller.
struct Character {
  GameObject* object;
  CapsuleCollider* capsule;
  CharacterMotor* motor;
  WalkController* controller;
};

inline Character MakeCharacter(World& world, const Vector3& position, const std::string& name = "Player") {
  GameObject* g = world.CreateObject(name);
  g->transform().SetPosition(position);
  auto* capsule = g->AddComponent<CapsuleCollider>();
  capsule->SetCenter({0.f, 1.f, 0.f});
  auto* motor = g->AddComponent<CharacterMotor>();
  auto* controller = g->AddComponent<WalkController>();
  controller->motor = motor;
  motor->SetController(controller);
  return {g, capsule, motor, controller};
}

}  // namespace fs::test
