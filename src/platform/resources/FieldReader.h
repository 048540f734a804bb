#pragma once
#include <functional>
#include <initializer_list>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/Math.h"
#include "platform/SharedText.h"
#include "platform/resources/ContentError.h"
#include "platform/resources/SharedByContent.h"

namespace platform {

class GameObject;
class Prefab;
template <typename T>
class WeakRef;

// The values an authored number may take. A value outside is an error that states the limits.
struct Range {
  double min;
  double max;
  bool minExclusive = false;

  static Range NotNegative();
  static Range Positive();
  static Range AtLeast(double min);
  static Range Between(double min, double max);
  static Range AboveUpTo(double min, double max);  // (min, max]
  bool Contains(double value) const;
  std::string Describe() const;
};

// Receives references to objects of the tree being built; they resolve once the tree exists.
class ReferenceSink {
 public:
  virtual ~ReferenceSink() = default;
  virtual void Defer(const std::string& path, std::function<void(GameObject*)> assign, const std::string& file,
                     const std::string& pointer) = 0;
};

// Reads the authored fields of one JSON object. Absent fields keep the construction default;
// a field of the wrong type throws ContentError naming the file and location.
class FieldReader {
 public:
  FieldReader(const nlohmann::json& node, std::string file, std::string pointer, ReferenceSink* references);

  bool Has(const std::string& key) const;
  const nlohmann::json& node() const { return *node_; }
  const std::string& file() const { return file_; }
  const std::string& pointer() const { return pointer_; }

  void Read(const std::string& key, bool& out);
  void Read(const std::string& key, int& out);
  void Read(const std::string& key, float& out);
  void Read(const std::string& key, double& out);
  void Read(const std::string& key, std::string& out);
  void Read(const std::string& key, SharedText& out);
  void Read(const std::string& key, Vector2& out);
  void Read(const std::string& key, Vector3& out);
  void Read(const std::string& key, std::vector<std::string>& out);
  void Read(const std::string& key, std::vector<int>& out);
  void Read(const std::string& key, std::vector<float>& out);
  // A list of layer names as a mask; an unknown name fails. Absent keeps |out|.
  void ReadLayerMask(const std::string& key, int& out);
  // The field when present, else `out` keeps its default; either way it must lie in `range`.
  void Read(const std::string& key, int& out, const Range& range);
  void Read(const std::string& key, float& out, const Range& range);
  void Read(const std::string& key, double& out, const Range& range);

  // An enumeration written as its name.
  template <typename E>
  void ReadEnum(const std::string& key, E& out, std::initializer_list<std::pair<const char*, E>> names) {
    if (!Has(key)) return;
    const std::string text = String(key);
    for (const auto& [name, value] : names) {
      if (text == name) {
        out = value;
        return;
      }
    }
    Fail(key, "unknown value \"" + text + "\"");
  }

  // Nested records: an object, or an array of objects.
  void ReadObject(const std::string& key, const std::function<void(FieldReader&)>& read);
  void ReadEach(const std::string& key, const std::function<void(FieldReader&)>& read);

  // A field made once from its authored value and shared, read-only, by every object built from
  // an equal value (SharedByContent): `read` makes it from this reader when nobody holds one yet.
  // Null when the field is absent.
  template <typename T, typename Read>
  std::shared_ptr<const T> ReadShared(const std::string& key, Read&& read) {
    if (!Has(key)) return nullptr;
    return SharedByContent<T>::Get(At(key), [&] { return read(*this); });
  }

  // Resources by path; a missing one leaves the field empty (and is reported by the validator).
  void ReadPrefab(const std::string& key, std::shared_ptr<const Prefab>& out);
  template <typename T>
  void ReadAsset(const std::string& key, std::shared_ptr<T>& out);

  // Objects of the same tree by relative path ("Child/Grandchild", "." for the root).
  void ReadReference(const std::string& key, GameObject*& out);
  void ReadReferences(const std::string& key, std::vector<GameObject*>& out);
  template <typename T>
  void ReadComponent(const std::string& key, T*& out);
  // For a holder that outlives what it points at (a child the content may destroy).
  template <typename T>
  void ReadComponent(const std::string& key, WeakRef<T>& out);
  void ReadReference(const std::string& key, WeakRef<GameObject>& out);

  [[noreturn]] void Fail(const std::string& key, const std::string& message) const;
  // Keys present in the node that nobody read (typos in content).
  std::vector<std::string> UnreadKeys(std::initializer_list<const char*> ignored = {}) const;

 private:
  const nlohmann::json& At(const std::string& key);
  std::string String(const std::string& key);
  std::string ChildPointer(const std::string& key) const { return pointer_ + "/" + key; }
  std::string AssetPath(const std::string& key);
  // The path of an object reference; empty when absent or blank.
  std::string ReferencePath(const std::string& key);
  int Int32(const std::string& key, const nlohmann::json& v);
  float Float(const std::string& key, const nlohmann::json& v);
  void ReadFloats(const std::string& key, float* out, int count);
  void Check(const std::string& key, double value, const Range& range) const;

  const nlohmann::json* node_;
  std::string file_;
  std::string pointer_;
  ReferenceSink* references_;
  std::set<std::string> read_;
};

}  // namespace platform

#include "platform/GameObject.h"
#include "platform/resources/Resources.h"

namespace platform {

template <typename T>
void FieldReader::ReadAsset(const std::string& key, std::shared_ptr<T>& out) {
  const std::string path = AssetPath(key);
  if (path.empty()) return;
  out = Resources::Load<T>(path);
}

template <typename T>
void FieldReader::ReadComponent(const std::string& key, T*& out) {
  const std::string path = ReferencePath(key);
  if (path.empty()) return;
  T** target = &out;
  const std::string file = file_;
  const std::string pointer = ChildPointer(key);
  references_->Defer(
      path,
      [target, file, pointer](GameObject* go) {
        *target = go->GetComponent<T>();
        if (!*target) throw ContentError(file, pointer, "the referenced object has no component of the expected type");
      },
      file, pointer);
}

template <typename T>
void FieldReader::ReadComponent(const std::string& key, WeakRef<T>& out) {
  const std::string path = ReferencePath(key);
  if (path.empty()) return;
  WeakRef<T>* target = &out;
  const std::string file = file_;
  const std::string pointer = ChildPointer(key);
  references_->Defer(
      path,
      [target, file, pointer](GameObject* go) {
        T* component = go->GetComponent<T>();
        if (!component)
          throw ContentError(file, pointer, "the referenced object has no component of the expected type");
        target->Set(component);
      },
      file, pointer);
}

}  // namespace platform
