/*
 * Builds the configuration window and runs its frame. The constructor designs every page's
 * controls first and then connects their events. ShowTab makes the page of ConfigTab the only
 * visible one, and presses on the self-painted tab strip or the Alt-key buttons lead there. The
 * scroll bar shifts the current page vertically. Closing writes the print sizes back and remembers
 * the window's position. The two print flags live at namespace scope, and ResetConfigureState
 * clears both.
 */
#include "configure/frm_configure.h"

#include <cmath>

#include "configure/configure_hooks.h"
#include "forms/environment.h"
#include "forms/numbers.h"
#include "forms/runtime_error.h"
#include "mainwindow/primitives.h"
#include "mainwindow/settings_store.h"
#include "mainwindow/startup.h"

namespace CNST {
bool PrintRunActive = false;
bool PrintGreyScale = false;

void ResetConfigureState() { PrintRunActive = PrintGreyScale = false; }
}  // namespace CNST

using namespace CNST;

frmConfigure::frmConfigure() {
  DesignFrame();
  DesignNewGames();
  DesignSound();
  DesignPrint();
  DesignLogic();
  DesignPresetGrids();
  DesignGrid();
  DesignColors();
  DesignCoordinates();
  WireEvents();
  WirePrintTab();
}

void frmConfigure::WireEvents() {
  cmdAltKeys.connect(&forms::CommandButton::onClick, [this](int i) { cmdAltKeys_Click(i); });
  vsbTabContainer.onChange = [this] { vsbTabContainer_Change(); };
  vsbTabContainer.onScroll = [this] { vsbTabContainer_Scroll(); };
  vsbTabContainer.onGotFocus = [this] { vsbTabContainer_GotFocus(); };
  WireNewGames();
  WireLogic();
  WireGrid();
  WireCoordinates();
  WireSound();
  WireColors();
  WirePresetGrids();
}

// ShowTab dereferences this for every tab 0..7, so each tab in that range needs a case here.
forms::PictureBox* frmConfigure::Page(int32_t tab) {
  switch (tab) {
    case TabNewGames: return &picTabNewGame;
    case TabSound: return &picTabSound;
    case TabPrint: return &picTabPrint;
    case TabLogic: return &picTabLogic;
    case TabPresetGrids: return &picTabPresetGrids;
    case TabGrid: return &picTabGrid;
    case TabColors: return &picTabTableColors;
    case TabCoordinates: return &picTabCoordinates;
    default: return nullptr;
  }
}

namespace {

// Whether a control sits on a page, directly or inside one of its frames.
bool OnPage(forms::Control* c, forms::PictureBox& page) {
  // Walks up through the frames; the cast gives null once a container is not itself a control,
  // such as the form, which ends the walk.
  while (c) {
    forms::Container& in = c->container();
    if (&in == static_cast<forms::Container*>(&page)) return true;
    c = dynamic_cast<forms::Control*>(&in);
  }
  return false;
}

}  // namespace

void frmConfigure::ShowTab() {
  // The Alt-key buttons stay disabled while pages are hidden and shown, and are enabled again
  // before the layout runs.
  for (int i = 0; i <= 7; ++i) cmdAltKeys(i).setEnabled(false);
  for (int32_t k = 0; k <= 7; ++k) {
    forms::PictureBox& page = *Page(k);
    if (ConfigTab == k) {
      page.setVisible(true);
      // Help IDs step by two: tab 0 gets 202, tab 7 gets 216.
      setHelpContextID(202 + 2 * k);
      if (k == TabColors) SetColorScrollbars();
    } else {
      // A focused control on a page that goes away hands the focus to the window, not on
      // to a control of another page (whose GotFocus would act).
      if (page.visible() && OnPage(activeControl(), page)) setFocus();
      page.setVisible(false);
    }
  }
  for (int i = 0; i <= 7; ++i) cmdAltKeys(i).setEnabled(true);
  Form_Resize();
}

void frmConfigure::CloseForm() {
  // The four print boxes are read back on every close, whatever page is showing.
  PrintWidth = forms::leadingNumber(txtPrintWidth.text());
  PrintHeight = forms::leadingNumber(txtPrintHeight.text());
  PrintLeft = forms::leadingNumber(txtPrintLeft.text());
  PrintTop = forms::leadingNumber(txtPrintTop.text());
  RememberFormRectangle(*this, ConfigureFormLeft, ConfigureFormTop);
}

void frmConfigure::Form_Unload(int&) {
  CloseForm();
  ConfigureFormOpen = false;
}

void frmConfigure::cmdAltKeys_Click(int Index) {
  // A press on the current tab returns early, so no relayout happens.
  if (Index == ConfigTab) return;
  ConfigTab = Index;
  ShowTab();
}

int32_t frmConfigure::RowHeight() { return TabRowHeight(*this); }

void frmConfigure::Form_MouseDown(int, int, float X, float Y) {
  const int32_t tab = TabAt(X, Y, RowHeight(), TabWidth, ConfigTab);
  // TabAt gives -1 for a press off every tab, and the current tab is ignored as in
  // cmdAltKeys_Click.
  if (tab < 0 || tab == ConfigTab) return;
  ConfigTab = tab;
  ShowTab();
}

void frmConfigure::Form_Paint() {
  TabStripLook look;
  look.tabNames = TabNames;
  look.configTab = ConfigTab;
  look.tabWidth = TabWidth;
  look.containerTop = picTabContainer.top();
  look.containerHeight = picTabContainer.height();
  look.textColor = forms::SystemColors::windowText();
  PaintTabStrip(*this, look);
  setAutoRedraw(true);
}

void frmConfigure::vsbTabContainer_Change() {
  // While the window writes its own controls, bar changes leave the page where it is.
  if (Busy) return;
  // The page top is minus the bar value: a value of 40 puts the page 40 units above the
  // container's top. Tabs 8 and 9 have no page, so nothing moves.
  if (forms::PictureBox* page = Page(ConfigTab)) page->setTop(-float(vsbTabContainer.value()));
}

// Scrolling runs the same code as Change, so the page follows the thumb while it is dragged.
void frmConfigure::vsbTabContainer_Scroll() { vsbTabContainer_Change(); }

void frmConfigure::vsbTabContainer_GotFocus() { picTabPresetGrids.cls(); }

void frmConfigure::Form_KeyDown(int16_t& KeyCode, int Shift) {
  forms::Trap trap(LastErrorText, "Form Config Key Down");
  trap([&] {
    auto* box = dynamic_cast<forms::TextBox*>(activeControl());
    // Only a text box counts, and the shift state must be exactly Ctrl, so Ctrl+Shift+C is not
    // handled here.
    if (!box || Shift != forms::vbCtrlMask) return;
    // Key code 67 is C: the selected text is copied. Key code 86 is V: the selection is replaced
    // with the clipboard text.
    if (KeyCode == 67) {
      forms::Clipboard::setText(box->selText());
    } else if (KeyCode == 86) {
      box->setSelText(forms::Clipboard::getText());
    }
  });
}
