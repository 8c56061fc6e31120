#pragma once

// Lifetime tokens and weak references for scene objects and components.
//
// Every engine object carries a token that dies the moment the object is destroyed (at once or
// at the end of the frame). A Ref<T> remembers the object and its token; get() returns nullptr
// once the token is gone, so a reference held across frames never dangles. The memory of a
// destroyed object may live on until the frame loop reaches a safe point, but no Ref hands it out.

#include <memory>

namespace engine {

class TrackedObject {
 public:
  bool IsAlive() const { return token_ != nullptr; }
  std::weak_ptr<const void> LifeToken() const { return token_; }

 protected:
  TrackedObject() : token_(std::make_shared<char>(0)) {}
  // A copy is a new object with a token of its own.
  TrackedObject(const TrackedObject&) : token_(std::make_shared<char>(0)) {}
  TrackedObject& operator=(const TrackedObject&) { return *this; }
  ~TrackedObject() = default;
  void EndLife() { token_.reset(); }

 private:
  std::shared_ptr<const void> token_;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) : object_(object) {
    if (object) token_ = object->LifeToken();
  }
  Ref(T& object) : Ref(&object) {}
  template <class U>
  requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

  // The object, or nullptr when it was never set or has been destroyed.
  T* get() const { return object_ && !token_.expired() ? object_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& other) const { return get() == other.get(); }
  void reset() { *this = Ref(); }

 private:
  T* object_ = nullptr;
  std::weak_ptr<const void> token_;
};

}  // namespace engine
