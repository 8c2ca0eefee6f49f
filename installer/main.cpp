// kestrovan_install: copies the game into a folder of the user's choice and adds launchers.
#include "forms/application.h"
#include "installer/install_flow.h"

int main(int argc, char** argv) {
  forms::Application app(argc, argv);
  MORVCNST::Main();
  return 0;
}
