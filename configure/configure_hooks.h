// What the configuration window calls outside itself: the main window's layout, redraw and
// repaint, the look helpers, window placement and the engine's alert scan, rating and cell
// names. Tests install recorders; by default every call goes to the real function.
#pragma once

#include <cstdint>
#include <string>

namespace forms {
class Form;
}

namespace CNST {

class ConfigureHooks {
 public:
  virtual ~ConfigureHooks() = default;
  virtual void LayoutMainForm() = 0;
  virtual void DrawBoard() = 0;
  // The main window's refresh().
  virtual void RefreshMainForm() = 0;
  // The main window's background colour.
  virtual void SetMainBackColor(int32_t color) = 0;
  virtual void SetContrastTextColor() = 0;
  virtual void SetDefaultLook() = 0;
  virtual void PlaceForm(forms::Form& window, int32_t& left, int32_t& top, int32_t& width,
                         int32_t& height) = 0;
  virtual void RunAlertLogic(int32_t mode) = 0;
  virtual void RateGame() = 0;
  virtual void ClearCellFlags(int32_t mask) = 0;
  virtual std::string CellName(int32_t col, int32_t row) = 0;
};

// The calls to the real functions; recorders may derive from it to pass calls on.
class RealConfigureHooks : public ConfigureHooks {
 public:
  void LayoutMainForm() override;
  void DrawBoard() override;
  void RefreshMainForm() override;
  void SetMainBackColor(int32_t color) override;
  void SetContrastTextColor() override;
  void SetDefaultLook() override;
  void PlaceForm(forms::Form& window, int32_t& left, int32_t& top, int32_t& width,
                 int32_t& height) override;
  void RunAlertLogic(int32_t mode) override;
  void RateGame() override;
  void ClearCellFlags(int32_t mask) override;
  std::string CellName(int32_t col, int32_t row) override;
};

// The hooks in use; SetConfigureHooks(nullptr) puts the real calls back. The caller keeps
// ownership.
ConfigureHooks& ConfigureCalls();
void SetConfigureHooks(ConfigureHooks* hooks);

}  // namespace CNST
