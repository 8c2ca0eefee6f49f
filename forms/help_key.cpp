// F1: help at the focused control's context, else the form's (0: the default page).
#include "forms/environment.h"
#include "forms/forms_p.h"
#include "forms/help.h"

namespace forms::detail {

void openHelpAt(Form* form, int32_t context) {
  if (context)
    HtmlHelp(form, App::helpFile(), HelpContext, context);
  else
    HtmlHelp(form, App::helpFile(), HelpDisplayTopic, 0);
}

}  // namespace forms::detail
