// An owning array with public `data` and `count`, deep copies and count-keyed reuse.
#pragma once

#include <algorithm>

namespace velquora {

// Users index `data` directly without bounds checks and may replace it with an array
// of their own from `new T[n]`, setting `count` to match; the vector then owns it.
template <class T>
struct Vector {
  T* data = nullptr;
  int count = 0;

  Vector() = default;
  explicit Vector(int n) : data(n > 0 ? new T[n]() : nullptr), count(n > 0 ? n : 0) {}
  Vector(const Vector& other) : Vector(other.count) {
    std::copy(other.data, other.data + count, data);
  }
  Vector(Vector&& other) noexcept : data(other.data), count(other.count) {
    other.data = nullptr;
    other.count = 0;
  }
  // The array is reused when the counts are equal, and replaced otherwise.
  Vector& operator=(const Vector& other) {
    if (this == &other) return *this;
    if (count != other.count) {
      Resize(other.count);
    }
    std::copy(other.data, other.data + count, data);
    return *this;
  }
  Vector& operator=(Vector&& other) noexcept {
    if (this != &other) {
      delete[] data;
      data = other.data;
      count = other.count;
      other.data = nullptr;
      other.count = 0;
    }
    return *this;
  }
  ~Vector() {
    delete[] data;
    data = nullptr;
  }

  // Frees the array and allocates n default-constructed elements (nothing when n is 0).
  void Resize(int n) {
    delete[] data;
    data = n > 0 ? new T[n]() : nullptr;
    count = n > 0 ? n : 0;
  }

  T& operator[](int i) { return data[i]; }
  const T& operator[](int i) const { return data[i]; }
};

}  // namespace velquora
