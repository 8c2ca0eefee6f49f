// kestrovan22: the game.
#include "mainwindow/frm_main.h"

int main(int argc, char** argv) { return CNST::RunKestrovan(argc, argv); }
