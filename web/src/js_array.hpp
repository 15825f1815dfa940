#pragma once

// A std::vector crosses into JavaScript as a plain Array of its elements, each converted as Embind
// converts its type (a string, a number, a value object), and comes back from an Array the same
// way. Embind's own register_vector gives JavaScript a handle on the C++ vector instead, which
// the page would have to walk with get(i) and free by hand; the page wants values it can keep.
// Each vector type the binding hands over is registered once with RegisterArray.

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <vector>

namespace emscripten::internal {

template <typename T>
struct BindingType<std::vector<T>> {
  using WireType = EM_VAL;
  static WireType toWireType(const std::vector<T>& items) {
    return BindingType<val>::toWireType(val::array(items));
  }
  static std::vector<T> fromWireType(WireType handle) {
    return vecFromJSArray<T>(val::take_ownership(handle));
  }
};

}  // namespace emscripten::internal

namespace challenges::web {

/// Registers std::vector<T> as a JavaScript Array under `name` (shown in Embind's messages).
template <typename T>
void RegisterArray(const char* name) {
  emscripten::internal::_embind_register_emval(emscripten::internal::TypeID<std::vector<T>>::get(),
                                               name);
}

}  // namespace challenges::web
