// Control arrays: controls (or menu items, or timers) under the indexes the design gives them,
// sparse ones included; handlers receive the index.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "forms/control.h"
#include "forms/menu.h"

namespace forms {

class Timer;

namespace detail {
// Raises error 340 (control array element doesn't exist).
[[noreturn]] void raiseMissingElement();
void setElementIndex(Control& c, int index);
void setElementIndex(Menu& m, int index);
void setElementIndex(Timer& t, int index);
MenuAnchor* makeMenuAnchor(Menu* parent);
MenuAnchor* makeMenuAnchor(Form* parent);
void dropMenuAnchor(MenuAnchor* anchor);

// How an array makes its elements: a control is built in its container; a menu item is
// inserted where the array stands in its menu.
template <class T>
struct ArrayMaker {
  template <class P>
  static std::function<std::unique_ptr<T>()> make(P* parent, MenuAnchor*&) {
    return [parent] { return std::make_unique<T>(parent); };
  }
};
template <>
struct ArrayMaker<Menu> {
  template <class P>
  static std::function<std::unique_ptr<Menu>()> make(P* parent, MenuAnchor*& anchor) {
    anchor = makeMenuAnchor(parent);
    MenuAnchor* a = anchor;
    return [parent, a] { return std::make_unique<Menu>(parent, a); };
  }
};
}  // namespace detail

template <class T>
class ControlArray {
 public:
  template <class P>
  explicit ControlArray(P* parent) : make_(detail::ArrayMaker<T>::make(parent, anchor_)) {}
  ~ControlArray() {
    elements_.clear();
    if (anchor_) detail::dropMenuAnchor(anchor_);
  }
  ControlArray(const ControlArray&) = delete;
  ControlArray& operator=(const ControlArray&) = delete;

  // Creates the element of that index (Load); an existing one is kept.
  T& load(int index) {
    auto it = elements_.find(index);
    if (it != elements_.end()) return *it->second;
    auto element = make_();
    T& ref = *element;
    detail::setElementIndex(ref, index);
    elements_.emplace(index, std::move(element));
    for (auto& wire : wires_) wire(ref, index);
    return ref;
  }
  // Creates the elements first..last.
  void load(int first, int last) {
    for (int i = first; i <= last; ++i) load(i);
  }
  // Removes an element (Unload); a missing one raises 340.
  void unload(int index) {
    if (elements_.erase(index) == 0) detail::raiseMissingElement();
  }

  // The element of that index; a missing one raises 340.
  T& operator()(int index) const {
    auto it = elements_.find(index);
    if (it == elements_.end()) detail::raiseMissingElement();
    return *it->second;
  }
  bool exists(int index) const { return elements_.count(index) != 0; }
  int count() const { return int(elements_.size()); }
  int lBound() const { return elements_.empty() ? 0 : elements_.begin()->first; }
  int uBound() const { return elements_.empty() ? -1 : elements_.rbegin()->first; }
  // The indexes in ascending order.
  std::vector<int> indexes() const {
    std::vector<int> out;
    for (auto& [i, e] : elements_) out.push_back(i);
    return out;
  }

  // Connects an event of every element, present and future, to a handler that takes the
  // element's index first: cmdTool.connect(&CommandButton::onClick, [&](int Index) {...}).
  template <class C, class R, class... A, class F>
  void connect(std::function<R(A...)> C::*event, F handler) {
    auto wire = [event, handler](T& element, int index) {
      element.*event = [handler, index](A... args) { return handler(index, args...); };
    };
    for (auto& [i, e] : elements_) wire(*e, i);
    wires_.push_back(wire);
  }

 private:
  detail::MenuAnchor* anchor_ = nullptr;
  std::function<std::unique_ptr<T>()> make_;
  std::map<int, std::unique_ptr<T>> elements_;
  std::vector<std::function<void(T&, int)>> wires_;
};

}  // namespace forms
