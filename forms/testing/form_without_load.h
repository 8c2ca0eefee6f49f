// Window tests that drive a form's handlers directly: the form's one instance, built and
// registered as loaded without running its Load event (which may show other windows).
// testing::resetForms() releases it like any other form.
#pragma once

#include "forms/form.h"

namespace forms::testing {

template <class T>
T& formWithoutLoad() {
  detail::FormSlot& slot = detail::slotOf<T>();
  if (!slot.instance) detail::registerForm(new T(), &slot);
  return static_cast<T&>(*slot.instance);
}

}  // namespace forms::testing
