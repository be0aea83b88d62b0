#pragma once
// A configuration resource loaded by path: the resource's object name (the last segment of its
// path) and the shared, read-only record. Empty Object: not loaded (yet), or no such resource.

#include <memory>
#include <string>
#include <string_view>

namespace QuarnSoftware::Dunmarch::Model {

template <class T>
struct ResourceRef {
    std::string ObjectName;
    std::shared_ptr<const T> Object;

    explicit operator bool() const { return Object != nullptr; }
    const T* operator->() const { return Object.get(); }
};

// "Enemies/Bosses/Ghoul" -> "Ghoul".
inline std::string ResourceObjectName(std::string_view path) {
    std::size_t slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

}  // namespace QuarnSoftware::Dunmarch::Model
