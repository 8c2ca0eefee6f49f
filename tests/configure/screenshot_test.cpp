// One picture of each page at 700 x 600, written to the test output and checked by pixels:
// the strip's opening and ground, the bevel and frame, and every placed frame and picture
// where the layout put it.
#include <QImage>

#include <string>

#include "configure_fixture.h"

namespace cfgtest {
namespace {

int32_t Colour(QRgb p) { return int32_t(qRed(p) | (qGreen(p) << 8) | (qBlue(p) << 16)); }

class Screenshots : public ConfigureTest {};

TEST_F(Screenshots, EveryPageShowsWhereTheLayoutPutsIt) {
  frmConfigure& f = Open(0);
  SetClient(f, 700, 600);
  for (int tab = 0; tab <= 7; ++tab) {
    SCOPED_TRACE("tab " + std::to_string(tab));
    CNST::ConfigTab = tab;
    f.ShowTab();
    QCoreApplication::processEvents();
    const QImage shot = clientOf(f)->grab().toImage();
    ASSERT_EQ(shot.width(), 700);
    shot.save(QString::fromStdString(std::string(KESTROVAN_TEST_OUTPUT_DIR) + "/configure_tab" +
                                     std::to_string(tab) + ".png"));
    const int H = f.RowHeight(), W = f.TabWidth, S = 10 + 2 * H, k = tab % 4;
    EXPECT_EQ(Colour(shot.pixel(3, 3)), 0x666666);
    EXPECT_EQ(Colour(shot.pixel(11 + k * W + W / 2, S)), 0xC0C0C0) << "opening";
    EXPECT_EQ(Colour(shot.pixel(11 + ((k + 2) % 4) * W + W / 2, S)), 0) << "closed edge";
    EXPECT_EQ(Colour(shot.pixel(0, 0)), 0xFFFFFF);
    EXPECT_EQ(Colour(shot.pixel(11, 300)), 0);
    // Every frame and picture of the page, at its place inside page and container.
    forms::PictureBox& page = *f.Page(tab);
    EXPECT_TRUE(widgetOf(page)->isVisible());
    int checked = 0;
    for (forms::Control* c : f.impl().controls) {
      if (&c->container() != static_cast<forms::Container*>(&page)) continue;
      const bool placed = c->impl().kind == forms::detail::Kind::Frame ||
                          c->impl().kind == forms::detail::Kind::Picture;
      if (!placed || !c->visible()) continue;
      const QPoint at = widgetOf(*c)->mapTo(clientOf(f), QPoint(0, 0));
      EXPECT_EQ(at.x(), int(std::nearbyint(22 + page.left() + c->left())));
      EXPECT_EQ(at.y(), int(std::nearbyint(61 + page.top() + c->top())));
      ++checked;
    }
    if (tab == 0) {
      EXPECT_EQ(checked, 2);
      const QPoint d = widgetOf(f.frameDifficulty)->mapTo(clientOf(f), QPoint(0, 0));
      EXPECT_EQ(d, QPoint(22 + 95, 61 + 94));
    }
    if (tab == 2) {
      const QPoint p = widgetOf(f.picPrintPreview)->mapTo(clientOf(f), QPoint(116, 148));
      EXPECT_EQ(Colour(shot.pixel(p)), 0xFFFFFF) << "the white preview";
    }
  }
}

}  // namespace
}  // namespace cfgtest
