/*
 * Carries out the calls that content attaches to an event and moves them between data and memory.
 * Read checks each binding against the registry and keeps only those whose operation, arguments
 * and target all resolve, so Invoke can use the stored operation and arguments without checking
 * them again. Write produces the list form that Read accepts, and Copy points the targets at the
 * cloned tree.
 */
#include "platform/resources/WiredEvent.h"

#include "platform/resources/Registry.h"
#include "platform/runtime/Log.h"

namespace fs {
namespace {

// The first component of the object whose declared type is (or derives from) `type`.
Component* FindComponent(GameObject& g, const TypeDesc& type) {
  // Destroyed components can still be in the list, so they are passed over, as are types without a
  // registered description. IsA lets a binding that names a base type reach a derived component.
  for (auto& c : g.components())
    if (!c->destroyed())
      if (const TypeDesc* d = Registry::ForComponent(c->type()); d && d->IsA(type)) return c.get();
  return nullptr;
}

// Compares the held alternative exactly, with no conversion: an int does not match Float. Read
// therefore has to choose the number's type from the wanted kind before calling this.
bool ArgMatches(const ArgValue& v, ArgKind k) {
  switch (k) {
    case ArgKind::Bool: return std::holds_alternative<bool>(v);
    case ArgKind::Int: return std::holds_alternative<int>(v);
    case ArgKind::Float: return std::holds_alternative<float>(v);
    case ArgKind::String: return std::holds_alternative<std::string>(v);
  }
  return false;
}

const char* ArgKindName(ArgKind k) {
  switch (k) {
    case ArgKind::Bool: return "bool";
    case ArgKind::Int: return "int";
    case ArgKind::Float: return "float";
    case ArgKind::String: return "string";
  }
  return "?";
}

}  // namespace

void WiredEvent::Invoke() {
  // Copy first: a call may change this event's bindings (or destroy its owner).
  std::vector<Binding> calls = bindings;
  for (const Binding& b : calls) {
    GameObject* g = b.target.Get();
    if (!g) continue;  // the target is gone
    // A null op means GameObject.SetActive. Read has made sure of exactly one bool argument; a
    // binding filled in by code must hold the same, or std::get throws.
    if (!b.op) {
      g->SetActive(std::get<bool>(b.args[0]));
      continue;
    }
    // The component is looked up at each raise, because the target may have gained or lost
    // components since load. A missing one costs a warning and the remaining bindings still run.
    const TypeDesc* type = Registry::Find(b.typeName);
    Component* c = type ? FindComponent(*g, *type) : nullptr;
    if (!c) {
      Log::Warning("binding " + b.typeName + "." + b.operation + ": '" + g->name() + "' has no " + b.typeName);
      continue;
    }
    b.op->call(*c, b.args);
  }
  _listeners.Invoke();
}

// A binding in data: {"target": "Door", "call": "Portal.Unlock", "args": [true]}
bool Codec<WiredEvent>::Read(const DataNode& n, WiredEvent& out, ReadContext& cx) {
  if (!n.isArray()) {
    cx.Error(n, "expected a list of bindings {\"target\": path, \"call\": \"Type.Operation\", \"args\": [...]}");
    return false;
  }
  // Bindings gather in a local event and replace the old ones together at the end. A faulty
  // binding is reported and left out while the others stay, and the result is still true; only a
  // value that is not a list gives false, with `out` untouched.
  WiredEvent e;
  for (size_t i = 0; i < n.items().size(); ++i) {
    const DataNode& b = n.items()[i];
    ReadContext::Scope s(cx, std::string("[").append(std::to_string(i)).append("]"));
    const DataNode* target = b.Find("target");
    const DataNode* call = b.Find("call");
    const DataNode* args = b.Find("args");
    if (!b.isObject() || !target || !call || !call->isString() || !target->isString()) {
      cx.Error(b, "a binding needs \"target\" (object path) and \"call\" (\"Type.Operation\")");
      continue;
    }
    // An unknown key is reported, but the binding is still used.
    for (auto& [key, v] : b.members())
      if (key != "target" && key != "call" && key != "args") cx.Error(v, "unknown binding key '" + key + "'");
    Binding bind;
    // Splits at the first dot: "Portal.Unlock" gives type "Portal" and operation "Unlock".
    size_t dot = call->text().find('.');
    if (dot == std::string::npos) {
      cx.Error(*call, "expected \"Type.Operation\", found \"" + call->text() + "\"");
      continue;
    }
    bind.typeName = call->text().substr(0, dot);
    bind.operation = call->text().substr(dot + 1);
    std::vector<ArgKind> wanted;
    if (bind.typeName == "GameObject") {
      if (bind.operation != "SetActive") {
        cx.Error(*call, "GameObject has no operation '" + bind.operation + "' (it has SetActive)");
        continue;
      }
      wanted = {ArgKind::Bool};
    } else {
      const TypeDesc* type = Registry::Find(bind.typeName);
      if (!type || type->kind != TypeKind::Component) {
        cx.Error(*call, "unknown component type '" + bind.typeName + "'");
        continue;
      }
      bind.op = type->FindOperation(bind.operation);
      if (!bind.op) {
        cx.Error(*call, bind.typeName + " has no operation '" + bind.operation + "' that content may call");
        continue;
      }
      wanted = bind.op->args;
    }
    // Leaving out "args" counts as zero arguments. An "args" that is not a list also counts as
    // zero, so it needs its own test below to be refused for an operation that takes none.
    size_t given = args && args->isArray() ? args->items().size() : 0;
    if ((args && !args->isArray()) || given != wanted.size()) {
      cx.Error(args ? *args : b, call->text() + " takes " + std::to_string(wanted.size()) + " argument(s)");
      continue;
    }
    bool argsOk = true;
    for (size_t a = 0; a < given; ++a) {
      const DataNode& v = args->items()[a];
      ArgValue value;
      // With Int wanted, 3 is stored as an int, while 2.5 differs from its truncated 2, becomes a
      // float and fails the match below. With Float wanted, 3 becomes 3.0f.
      if (v.isBool())
        value = v.boolean();
      else if (v.isString())
        value = v.text();
      else if (v.isNumber() && wanted[a] == ArgKind::Int &&
               v.number() == static_cast<double>(static_cast<int>(v.number())))
        value = static_cast<int>(v.number());
      else if (v.isNumber())
        value = static_cast<float>(v.number());
      if (!ArgMatches(value, wanted[a])) {
        cx.Error(v, "argument " + std::to_string(a + 1) + " of " + call->text() + " must be " + ArgKindName(wanted[a]));
        // The loop goes on after a mismatch, so one load reports every wrong argument of the
        // binding.
        argsOk = false;
      }
      bind.args.push_back(std::move(value));
    }
    if (!argsOk) continue;
    GameObject* g = detail::FindInTree(cx, *target);
    if (!g) continue;
    bind.target = g;
    // Checking the component here reports bad wiring at its place in the content, before the event
    // is ever raised. SetActive needs no component.
    if (bind.op) {
      const TypeDesc* type = Registry::Find(bind.typeName);
      bool has = false;
      for (auto& c : g->components())
        if (const TypeDesc* d = Registry::ForComponent(c->type()); d && d->IsA(*type)) has = true;
      if (!has) {
        cx.Error(*target, "'" + target->text() + "' has no " + bind.typeName);
        continue;
      }
    }
    e.bindings.push_back(std::move(bind));
  }
  out.bindings = std::move(e.bindings);
  return true;
}

DataNode Codec<WiredEvent>::Write(const WiredEvent& e, WriteContext& cx) {
  DataNode list = DataNode::Array();
  for (const Binding& b : e.bindings) {
    DataNode o = DataNode::Object();
    o.Set("target", Codec<Ref<GameObject>>::Write(b.target, cx));
    o.Set("call", DataNode::String(b.typeName + "." + b.operation));
    if (!b.args.empty()) {
      DataNode args = DataNode::Array();
      for (auto& a : b.args)
        std::visit(
            [&](auto& v) {
              using V = std::decay_t<decltype(v)>;
              // Ints and floats are both written as plain numbers; Read recovers the kind from the
              // operation's declared arguments.
              if constexpr (std::is_same_v<V, bool>)
                args.Add(DataNode::Bool(v));
              else if constexpr (std::is_same_v<V, std::string>)
                args.Add(DataNode::String(v));
              else
                args.Add(DataNode::Number(static_cast<double>(v)));
            },
            a);
      o.Set("args", std::move(args));
    }
    list.Add(std::move(o));
  }
  return list;
}

void Codec<WiredEvent>::Copy(const WiredEvent& from, WiredEvent& to, const CloneMap& map) {
  // The copied op pointers stay valid for the new event, since they refer to the registered
  // description and not to the tree; only the targets need remapping.
  to.bindings = from.bindings;
  for (Binding& b : to.bindings) b.target = map.Remap(b.target);
}

}  // namespace fs
