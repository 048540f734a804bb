#pragma once
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

namespace platform {

// A list of authored records that every object of a kind shares, read-only (see
// FieldReader::ReadShared). Reads like a const std::vector; empty when none was given.
template <typename T>
class SharedList {
 public:
  SharedList() = default;
  SharedList(std::shared_ptr<const std::vector<T>> items) : items_(std::move(items)) {}  // NOLINT: implicit by design
  explicit SharedList(std::vector<T> items) : items_(std::make_shared<const std::vector<T>>(std::move(items))) {}

  bool empty() const { return size() == 0; }
  std::size_t size() const { return items_ ? items_->size() : 0; }
  const T& operator[](std::size_t index) const { return (*items_)[index]; }
  const T* begin() const { return items_ ? items_->data() : nullptr; }
  const T* end() const { return begin() + size(); }

 private:
  std::shared_ptr<const std::vector<T>> items_;
};

}  // namespace platform
