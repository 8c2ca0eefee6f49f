// F1: help at the focused control's context, else the form's (0: the default page).
#include "forms/forms_p.h"

namespace forms::detail {

void openHelpAt(Form* form, int32_t context) {
  (void)form;
  (void)context;
}

}  // namespace forms::detail
