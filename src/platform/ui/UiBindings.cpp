/*
 * Turns authored records into calls by operation name on scene objects. Reading sorts each record
 * by the form of its target; Tree targets get their object pointer filled in later, so resolving
 * must come after the build and before the first invoke. Invoking looks up the targets of each
 * binding at that moment, warns and moves on when nothing answers, and otherwise sends the
 * message. The conversion helpers let a handler accept an argument of several types.
 */
#include "platform/ui/UiBindings.h"

#include "platform/Component.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/resources/FieldReader.h"

namespace platform {
namespace {

bool Exposes(const GameObject& object, const std::string& operation) {
  for (const auto& c : object.components()) {
    if (c->HasHandler(operation)) return true;
  }
  return false;
}

// Climbs the parents and puts each name in front, so Play under Menu under HUD gives
// "HUD/Menu/Play" in the warnings.
std::string PathOf(const GameObject& object) {
  std::string path = object.name();
  for (const Transform* t = object.transform().parent(); t; t = t->parent()) path = t->gameObject().name() + "/" + path;
  return path;
}

}  // namespace

void UiBindings::Read(FieldReader& fields, const std::string& key) {
  if (!fields.Has(key)) return;
  const auto& list = fields.node().at(key);
  if (!list.is_array()) fields.Fail(key, "expected an array of {\"target\", \"operation\"} records");
  // Sized up front: the blueprint builder keeps the address of each target until it resolves.
  bindings_.assign(list.size(), Binding{});
  size_t i = 0;
  fields.ReadEach(key, [&](FieldReader& entry) {
    Binding& b = bindings_[i++];
    entry.Read("target", b.path);
    entry.Read("operation", b.operation);
    if (b.operation.empty()) entry.Fail("operation", "a binding needs an operation name");
    if (b.path.empty() || b.path == "^") {
      b.kind = Binding::Target::Ancestor;
    } else if (b.path == "*") {
      b.kind = Binding::Target::Everyone;
    } else if (b.path[0] == '/') {
      b.kind = Binding::Target::ScenePath;
      // Stored without the slash: "/Root/Door" becomes "Root/Door" for the scene lookup, and
      // Invoke puts the slash back in its warning.
      b.path = b.path.substr(1);
    } else {
      b.kind = Binding::Target::Tree;
      entry.ReadReference("target", b.object);
    }
    if (entry.Has("argument")) {
      const auto& a = entry.node().at("argument");
      if (a.is_string()) {
        std::string text;
        entry.Read("argument", text);
        b.argument = text;
      } else if (a.is_boolean()) {
        bool flag = false;
        entry.Read("argument", flag);
        b.argument = flag;
      } else if (a.is_number_integer()) {
        // Integers must be tested before the general number case, which holds for them too;
        // otherwise 3 would be stored as a float and AsString would give "3.000000".
        int n = 0;
        entry.Read("argument", n);
        b.argument = n;
      } else if (a.is_number()) {
        float f = 0.0f;
        entry.Read("argument", f);
        b.argument = f;
      } else {
        entry.Fail("argument", "expected a text, a number or true/false");
      }
    }
  });
}

void UiBindings::Add(Binding binding) {
  binding.live.Set(binding.object);
  bindings_.push_back(std::move(binding));
}

void UiBindings::Resolve() {
  for (Binding& b : bindings_) b.live.Set(b.object);
}

void UiBindings::Invoke(const Component& owner, const std::any& value) const {
  for (const Binding& b : bindings_) {
    const std::any& argument = b.argument.has_value() ? b.argument : value;
    std::vector<GameObject*> targets;
    switch (b.kind) {
      case Binding::Target::Tree:
        if (GameObject* o = b.live.get(); o && !o->destroyed()) targets.push_back(o);
        break;
      case Binding::Target::ScenePath:
        if (GameObject* o = owner.scene().Find(b.path)) targets.push_back(o);
        break;
      case Binding::Target::Ancestor:
        // The search starts at the owner itself, and the inner break leaves only this loop, so the
        // nearest match is the sole target.
        for (Transform* t = &owner.transform(); t; t = t->parent()) {
          if (Exposes(t->gameObject(), b.operation)) {
            targets.push_back(&t->gameObject());
            break;
          }
        }
        break;
      case Binding::Target::Everyone:
        // Targets are collected before any message of this binding goes out, so a handler that
        // adds objects to the scene cannot disturb this walk.
        for (const auto& o : owner.scene().objects()) {
          if (!o->destroyed() && o->activeInHierarchy() && Exposes(*o, b.operation)) targets.push_back(o.get());
        }
        break;
    }
    if (targets.empty()) {
      Log::Warning("UI: " + PathOf(owner.gameObject()) + ": nobody answers \"" + b.operation + "\" at \"" +
                   (b.kind == Binding::Target::ScenePath ? "/" : "") + b.path + "\"");
      continue;
    }
    for (GameObject* target : targets) {
      // Ancestor and Everyone targets have passed this test already; it matters for Tree and
      // ScenePath, which are found by place alone.
      if (!Exposes(*target, b.operation)) {
        Log::Warning("UI: " + PathOf(owner.gameObject()) + ": " + PathOf(*target) + " has no operation \"" +
                     b.operation + "\"");
        continue;
      }
      target->SendMessage(b.operation, argument);
    }
  }
}

// any_cast matches the exact stored type, so each type is tried in turn. A float prints with six
// decimals, 0.5 as "0.500000"; a null char pointer, an empty value or another type gives empty
// text.
std::string UiBindings::AsString(const std::any& a) {
  if (const auto* s = std::any_cast<std::string>(&a)) return *s;
  if (const auto* c = std::any_cast<const char*>(&a)) return *c ? *c : "";
  if (const auto* i = std::any_cast<int>(&a)) return std::to_string(*i);
  if (const auto* f = std::any_cast<float>(&a)) return std::to_string(*f);
  if (const auto* b = std::any_cast<bool>(&a)) return *b ? "true" : "false";
  return {};
}

int UiBindings::AsInt(const std::any& a, int fallback) {
  if (const auto* i = std::any_cast<int>(&a)) return *i;
  if (const auto* f = std::any_cast<float>(&a)) return static_cast<int>(*f);
  if (const auto* b = std::any_cast<bool>(&a)) return *b ? 1 : 0;
  if (const auto* s = std::any_cast<std::string>(&a)) {
    try {
      size_t used = 0;
      const int v = std::stoi(*s, &used);
      // The whole text must be a number: "12" gives 12, but "12px" uses only 2 of its 4 characters
      // and gives the fallback, as do "abc" and values too big for int, where stoi throws.
      if (used == s->size()) return v;
    } catch (const std::exception&) {
    }
  }
  return fallback;
}

float UiBindings::AsFloat(const std::any& a, float fallback) {
  if (const auto* f = std::any_cast<float>(&a)) return *f;
  if (const auto* i = std::any_cast<int>(&a)) return static_cast<float>(*i);
  if (const auto* b = std::any_cast<bool>(&a)) return *b ? 1.0f : 0.0f;
  return fallback;
}

bool UiBindings::AsBool(const std::any& a, bool fallback) {
  if (const auto* b = std::any_cast<bool>(&a)) return *b;
  if (const auto* i = std::any_cast<int>(&a)) return *i != 0;
  if (const auto* s = std::any_cast<std::string>(&a)) {
    if (*s == "true") return true;
    if (*s == "false") return false;
  }
  return fallback;
}

}  // namespace platform
