// Component and GameObject bodies that only forward to the world that owns them (its SceneHost).
#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "platform/scene/GameObject.h"
#include "platform/scene/SceneHost.h"

namespace fs {

// ---- Component

Component::Component() = default;
Component::~Component() = default;

Transform& Component::transform() const { return _gameObject->transform(); }
World& Component::world() const { return _gameObject->world(); }
const std::string& Component::name() const { return _gameObject->name(); }
const std::string& Component::tag() const { return _gameObject->tag(); }
bool Component::CompareTag(const std::string& t) const { return _gameObject->CompareTag(t); }

const std::string& Component::typeName() const { return _type->name; }

bool Component::isActiveAndEnabled() const { return _enabled && !destroyed() && _gameObject->activeInHierarchy(); }

// Setting the same value again returns early, so the host hears only of real changes. The field is
// stored before the call, so a host that asks isActiveAndEnabled during it gets the new answer.
void Component::SetEnabled(bool e) {
  if (_enabled == e) return;
  _enabled = e;
  _gameObject->host().ComponentEnabledChanged(*this);
}

void Component::Invoke(float delay, std::function<void()> action, bool unscaledTime) {
  _gameObject->host().Schedule(this, delay, std::move(action), unscaledTime);
}

// ---- GameObject

GameObject::GameObject(World& w, SceneHost& host, std::string n) : _world(&w), _host(&host), _name(std::move(n)) {
  // The transform is wired by hand: its owner and type are set here, and the raw pointer is taken
  // before the move hands ownership to _components. Being pushed in the constructor is what makes
  // it the first component.
  auto t = std::make_unique<Transform>();
  t->_gameObject = this;
  t->_type = &TypeOf<Transform>();
  _transform = t.get();
  _components.push_back(std::move(t));
}

GameObject::~GameObject() = default;

void GameObject::SetLayer(int l) {
  // Out-of-range values leave the old layer in place: 32 on an object in layer 5 warns and keeps
  // 5.
  if (l < 0 || l > 31) {
    _host->Warn("layer " + std::to_string(l) + " of '" + _name + "' is out of range 0-31; kept " +
                std::to_string(_layer));
    return;
  }
  _layer = l;
}

void GameObject::SetActive(bool active) { _host->SetActive(*this, active); }

Component* GameObject::AddComponent(const TypeInfo& type) { return _host->AddComponent(*this, type); }

namespace detail {
std::string ShortTypeName(const std::type_info& t) {
  int status = 0;
  // __cxa_demangle returns a malloc'ed buffer, hence std::free as the deleter; on failure the raw
  // name is used.
  std::unique_ptr<char, void (*)(void*)> d(abi::__cxa_demangle(t.name(), nullptr, nullptr, &status), std::free);
  std::string n = status == 0 && d ? d.get() : t.name();
  // For "a::b::C" the last "::" is at 4, so the text from 6 on, "C", remains.
  size_t colon = n.rfind("::");
  return colon == std::string::npos ? n : n.substr(colon + 2);
}
}  // namespace detail

}  // namespace fs
