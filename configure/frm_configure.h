// The configuration window.
#pragma once

#include "forms/form.h"

// stand-in until the real configuration window exists: an empty window that keeps its place
// and its open flag.
class frmConfigure : public forms::Form {
 public:
  frmConfigure();
  void Form_Load() override;
  void Form_Unload(int& Cancel) override;
  void Form_Paint() override;
  // Stores the window's position unless it is minimised (the print sizes stay as loaded).
  void CloseForm();
};
