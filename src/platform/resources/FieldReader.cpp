#include "platform/resources/FieldReader.h"

#include "platform/Layers.h"
#include "platform/resources/Prefab.h"

namespace platform {

FieldReader::FieldReader(const nlohmann::json& node, std::string file, std::string pointer,
                         ReferenceSink* references)
    : node_(&node), file_(std::move(file)), pointer_(std::move(pointer)), references_(references) {
  if (!node.is_object()) throw ContentError(file_, pointer_, "expected an object");
}

bool FieldReader::Has(const std::string& key) const {
  auto it = node_->find(key);
  return it != node_->end() && !it->is_null();
}

const nlohmann::json& FieldReader::At(const std::string& key) {
  read_.insert(key);
  return node_->at(key);
}

void FieldReader::Fail(const std::string& key, const std::string& message) const {
  throw ContentError(file_, key.empty() ? pointer_ : ChildPointer(key), message);
}

std::string FieldReader::String(const std::string& key) {
  const auto& v = At(key);
  if (!v.is_string()) Fail(key, "expected a text");
  return v.get<std::string>();
}

void FieldReader::Read(const std::string& key, bool& out) {
  if (!Has(key)) return;
  const auto& v = At(key);
  if (!v.is_boolean()) Fail(key, "expected true or false");
  out = v.get<bool>();
}

void FieldReader::Read(const std::string& key, int& out) {
  if (!Has(key)) return;
  const auto& v = At(key);
  if (!v.is_number_integer()) Fail(key, "expected a whole number");
  const auto wide = v.get<int64_t>();
  if (wide < INT32_MIN || wide > INT32_MAX) Fail(key, "number out of range");
  out = static_cast<int>(wide);
}

void FieldReader::Read(const std::string& key, float& out) {
  if (!Has(key)) return;
  const auto& v = At(key);
  if (!v.is_number()) Fail(key, "expected a number");
  out = v.get<float>();
}

void FieldReader::Read(const std::string& key, double& out) {
  if (!Has(key)) return;
  const auto& v = At(key);
  if (!v.is_number()) Fail(key, "expected a number");
  out = v.get<double>();
}

void FieldReader::Read(const std::string& key, std::string& out) {
  if (!Has(key)) return;
  out = String(key);
}

namespace {
template <int N>
void ReadFloats(FieldReader& r, const nlohmann::json& v, const std::string& key, float* out) {
  if (!v.is_array() || v.size() != N) r.Fail(key, "expected an array of " + std::to_string(N) + " numbers");
  for (int i = 0; i < N; ++i) {
    if (!v[static_cast<size_t>(i)].is_number()) r.Fail(key, "expected an array of numbers");
    out[i] = v[static_cast<size_t>(i)].get<float>();
  }
}
}  // namespace

void FieldReader::Read(const std::string& key, Vector2& out) {
  if (!Has(key)) return;
  float f[2];
  ReadFloats<2>(*this, At(key), key, f);
  out = Vector2(f[0], f[1]);
}

void FieldReader::Read(const std::string& key, Vector3& out) {
  if (!Has(key)) return;
  float f[3];
  ReadFloats<3>(*this, At(key), key, f);
  out = Vector3(f[0], f[1], f[2]);
}

void FieldReader::Read(const std::string& key, std::vector<std::string>& out) {
  if (!Has(key)) return;
  const auto& v = At(key);
  if (!v.is_array()) Fail(key, "expected an array of texts");
  out.clear();
  for (const auto& e : v) {
    if (!e.is_string()) Fail(key, "expected an array of texts");
    out.push_back(e.get<std::string>());
  }
}

void FieldReader::ReadLayerMask(const std::string& key, int& out) {
  if (!Has(key)) return;
  std::vector<std::string> names;
  Read(key, names);
  int mask = 0;
  for (const auto& name : names) {
    const int layer = Layers::NameToLayer(name);
    if (layer < 0) Fail(key, "unknown layer \"" + name + "\"");
    mask |= Layers::Mask(layer);
  }
  out = mask;
}

void FieldReader::Read(const std::string& key, std::vector<int>& out) {
  if (!Has(key)) return;
  const auto& v = At(key);
  if (!v.is_array()) Fail(key, "expected an array of whole numbers");
  out.clear();
  for (const auto& e : v) {
    if (!e.is_number_integer()) Fail(key, "expected an array of whole numbers");
    out.push_back(e.get<int>());
  }
}

void FieldReader::Read(const std::string& key, std::vector<float>& out) {
  if (!Has(key)) return;
  const auto& v = At(key);
  if (!v.is_array()) Fail(key, "expected an array of numbers");
  out.clear();
  for (const auto& e : v) {
    if (!e.is_number()) Fail(key, "expected an array of numbers");
    out.push_back(e.get<float>());
  }
}

void FieldReader::ReadObject(const std::string& key, const std::function<void(FieldReader&)>& read) {
  if (!Has(key)) return;
  const auto& v = At(key);
  if (!v.is_object()) Fail(key, "expected an object");
  FieldReader child(v, file_, ChildPointer(key), references_);
  read(child);
}

void FieldReader::ReadEach(const std::string& key, const std::function<void(FieldReader&)>& read) {
  if (!Has(key)) return;
  const auto& v = At(key);
  if (!v.is_array()) Fail(key, "expected an array of objects");
  for (size_t i = 0; i < v.size(); ++i) {
    FieldReader child(v[i], file_, ChildPointer(key) + "/" + std::to_string(i), references_);
    read(child);
  }
}

std::string FieldReader::AssetPath(const std::string& key) {
  if (!Has(key)) return {};
  return String(key);
}

void FieldReader::ReadPrefab(const std::string& key, std::shared_ptr<const Prefab>& out) {
  const std::string path = AssetPath(key);
  if (path.empty()) return;
  out = Resources::LoadPrefab(path);
}

void FieldReader::ReadReference(const std::string& key, GameObject*& out) {
  if (!Has(key)) return;
  if (!references_) Fail(key, "object references are only allowed in prefabs and scenes");
  const std::string path = String(key);
  if (path.empty()) return;
  GameObject** target = &out;
  references_->Defer(path, [target](GameObject* go) { *target = go; }, file_, ChildPointer(key));
}

void FieldReader::ReadReferences(const std::string& key, std::vector<GameObject*>& out) {
  if (!Has(key)) return;
  if (!references_) Fail(key, "object references are only allowed in prefabs and scenes");
  const auto& v = At(key);
  if (!v.is_array()) Fail(key, "expected an array of object paths");
  out.assign(v.size(), nullptr);
  for (size_t i = 0; i < v.size(); ++i) {
    if (!v[i].is_string()) Fail(key, "expected an array of object paths");
    std::vector<GameObject*>* list = &out;
    references_->Defer(v[i].get<std::string>(), [list, i](GameObject* go) { (*list)[i] = go; }, file_,
                       ChildPointer(key) + "/" + std::to_string(i));
  }
}

std::vector<std::string> FieldReader::UnreadKeys(std::initializer_list<const char*> ignored) const {
  std::vector<std::string> out;
  for (auto it = node_->begin(); it != node_->end(); ++it) {
    if (read_.count(it.key())) continue;
    bool skip = false;
    for (const char* i : ignored) skip = skip || it.key() == i;
    if (!skip) out.push_back(it.key());
  }
  return out;
}

}  // namespace platform
