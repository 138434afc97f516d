// A fuzzer's input read front to back as fixed-size little-endian values, zeros past its end.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace velquora::fuzzing {

// The seed files are written in this layout (fuzz/make-seeds), so that a seed says which
// value goes where; the fuzzer mutates the bytes.
class FuzzInput {
 public:
  FuzzInput(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

  template <typename T>
  T Take() {
    T value{};
    const std::size_t n = std::min(sizeof value, size_ - at_);
    if (n > 0) std::memcpy(&value, data_ + at_, n);
    at_ += n;
    return value;
  }

  // An integer of [low, high].
  int TakeInRange(int low, int high) {
    const auto span = static_cast<std::uint32_t>(high - low) + 1;
    return low + static_cast<int>(Take<std::uint32_t>() % span);
  }

  bool TakeBool() { return (Take<std::uint8_t>() & 1) != 0; }

  bool AtEnd() const { return at_ >= size_; }

  // What is left, as text.
  std::string Rest() {
    const std::string rest(reinterpret_cast<const char*>(data_ + at_), size_ - at_);
    at_ = size_;
    return rest;
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

}  // namespace velquora::fuzzing
