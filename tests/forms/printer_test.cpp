// The printer: PDF target, page geometry, deferred page breaks, text placement and errors.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cstdio>
#include <string>

#include "forms/printer.h"
#include "forms/testing/pdf_tools.h"
#include "forms/runtime_error.h"
#include "forms/surface.h"

namespace {

using forms::Printer;

using forms::testing::pdfPageCount;

// Each test sends PDFs to its own temporary folder and makes the default printer query answer an
// empty name, so the PDF printer is used; TearDown resets the shared printer and both hooks so no
// state carries into the next test.
class PrinterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    forms::testing::setPdfFolder(dir_.path().toStdString());
    forms::testing::setDefaultPrinterQuery([] { return std::string(); });
  }
  void TearDown() override {
    forms::testing::resetPrinter();
    forms::testing::setDefaultPrinterQuery(nullptr);
    forms::testing::setPdfFolder("");
  }
  // Lists only the PDF files in the test folder and is used to count finished documents.
  QStringList pdfs() const { return QDir(dir_.path()).entryList({QStringLiteral("*.pdf")}, QDir::Files); }
  QTemporaryDir dir_;
};

// A Letter page less its 0.25 in margins leaves 8 x 10.5 in; at 2.4 twips per pixel (1440 / 2.4 =
// 600 dpi) that is 11520 x 15120 twips or 4800 x 6300 pixels.
TEST_F(PrinterTest, WithoutADefaultPrinterItIsTheLetterPdfPrinter) {
  auto& p = Printer();
  EXPECT_TRUE(p.isPdf());
  EXPECT_EQ(p.deviceName(), "PDF file");
  EXPECT_EQ(p.scaleMode(), forms::ScaleTwips);
  EXPECT_DOUBLE_EQ(p.twipsPerPixelX(), 2.4);
  EXPECT_DOUBLE_EQ(p.twipsPerPixelY(), 2.4);
  EXPECT_DOUBLE_EQ(p.scaleWidth(), 8.0 * 1440);
  EXPECT_DOUBLE_EQ(p.scaleHeight(), 10.5 * 1440);
  p.setScaleMode(forms::ScaleInches);
  EXPECT_DOUBLE_EQ(p.scaleWidth(), 8.0);
  EXPECT_DOUBLE_EQ(p.scaleHeight(), 10.5);
  p.setScaleMode(forms::ScalePixels);
  EXPECT_DOUBLE_EQ(p.scaleWidth(), 4800);
  EXPECT_DOUBLE_EQ(p.scaleHeight(), 6300);
  EXPECT_TRUE(pdfs().isEmpty());  // asking opens no document
}

TEST_F(PrinterTest, ScaleModeIsRememberedSetAndRestored) {
  auto& p = Printer();
  const int16_t saved = p.scaleMode();
  p.setScaleMode(forms::ScaleInches);
  const double w = p.scaleWidth();
  p.setScaleMode(saved);
  EXPECT_EQ(p.scaleMode(), forms::ScaleTwips);
  EXPECT_DOUBLE_EQ(w, 8.0);
  try {
    // Mode 7 is out of range: it raises error 380 and leaves the mode as it was.
    p.setScaleMode(7);
    FAIL() << "no error";
  } catch (const forms::RuntimeError& e) {
    EXPECT_EQ(e.number, 380);
  }
  EXPECT_EQ(p.scaleMode(), forms::ScaleTwips);
}

TEST_F(PrinterTest, DefaultsAreBlackArialTenPointTransparent) {
  auto& p = Printer();
  EXPECT_EQ(p.fontName(), "Arial");
  EXPECT_NEAR(p.fontSize(), 10, 0.1);
  EXPECT_EQ(p.foreColor(), 0);
  EXPECT_TRUE(p.fontTransparent());
}

struct PageCase {
  const char* name;
  int drawnPages;
  bool trailingNewPage;
  int expected;
};

// A NewPage takes effect only when something is drawn after it, so a trailing NewPage adds no
// blank page: one page followed by NewPage still prints one page.
TEST_F(PrinterTest, PageBreaksWaitForTheNextDrawing) {
  const PageCase cases[] = {{"one page then NewPage", 1, true, 1},
                            {"one page", 1, false, 1},
                            {"two pages then NewPage", 2, true, 2},
                            {"three pages", 3, false, 3}};
  for (const PageCase& c : cases) {
    auto& p = Printer();
    for (int i = 0; i < c.drawnPages; ++i) {
      // NewPage comes before every page except the first.
      if (i > 0) p.newPage();
      p.print(" ");
    }
    if (c.trailingNewPage) p.newPage();
    // The path is read before EndDoc closes the document.
    const std::string path = p.lastPdfPath();
    p.endDoc();
    EXPECT_EQ(pdfPageCount(path), c.expected) << c.name;
  }
}

TEST_F(PrinterTest, EachDocumentIsANewFile) {
  auto& p = Printer();
  p.print("first");
  const std::string first = p.lastPdfPath();
  p.endDoc();
  const qint64 size = QFileInfo(QString::fromStdString(first)).size();
  p.print("second");
  const std::string second = p.lastPdfPath();
  p.endDoc();
  EXPECT_NE(first, second);
  // The second document leaves the first file untouched.
  EXPECT_EQ(QFileInfo(QString::fromStdString(first)).size(), size);
  EXPECT_EQ(pdfs().size(), 2);
  // 612 x 792 points is the 8.5 x 11 in Letter page at 72 points per inch.
  EXPECT_TRUE(QString::fromStdString(forms::testing::shellOutput("pdfinfo " + forms::testing::quotedPath(second)))
                  .contains(QRegularExpression(QStringLiteral("Page size: +612 x 792 pts"))));
  EXPECT_TRUE(QFileInfo(QString::fromStdString(first)).fileName().startsWith("Kestrovan print "));
  EXPECT_EQ(pdfPageCount(second), 1);
}

TEST_F(PrinterTest, KillDocLeavesNoFile) {
  auto& p = Printer();
  p.print("gone");
  p.newPage();
  p.print("also gone");
  // KillDoc discards both pages of the open document, and no file is left.
  p.killDoc();
  EXPECT_TRUE(pdfs().isEmpty());
  p.print("kept");  // the next drawing starts a new document
  p.endDoc();
  EXPECT_EQ(pdfs().size(), 1);
}

TEST_F(PrinterTest, EndDocWithNothingDrawnPrintsNothing) {
  auto& p = Printer();
  // A NewPage with nothing drawn opens no document, so neither EndDoc nor KillDoc writes a file or
  // fails.
  p.newPage();
  p.endDoc();
  p.killDoc();
  EXPECT_TRUE(pdfs().isEmpty());
}

TEST_F(PrinterTest, TextBoxTopIsAtTheCurrentY) {
  auto& p = Printer();
  p.setScaleMode(forms::ScalePixels);
  p.setFontSize(24);
  p.setCurrentX(1200);
  p.setCurrentY(2400);
  const double h = p.textHeight("Kestrovan");
  // Printed without a line break, the text leaves CurrentY unchanged and moves CurrentX right past
  // it.
  p.print("Kestrovan", false);
  EXPECT_DOUBLE_EQ(p.currentY(), 2400);
  EXPECT_GT(p.currentX(), 1200);
  const std::string path = p.lastPdfPath();
  p.endDoc();
  const QString html = QString::fromStdString(forms::testing::shellOutput("pdftotext -bbox " + forms::testing::quotedPath(path) + " -"));
  QRegularExpression re(QStringLiteral("xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"[\\d.]+\" yMax=\"([\\d.]+)\">Kestrovan<"));
  auto m = re.match(html);
  ASSERT_TRUE(m.hasMatch()) << html.toStdString();
  // Page points: 18 pt margin plus pixels at 600 dpi.
  const double top = 18 + 2400 * 72.0 / 600, left = 18 + 1200 * 72.0 / 600;
  const double heightPt = h * 72.0 / 600, emPt = 24;
  // The text's box may sit below CurrentY by the leading, which is the text height less the 24 pt
  // em.
  EXPECT_NEAR(m.captured(2).toDouble(), top, heightPt - emPt + 1);  // within the leading
  EXPECT_NEAR(m.captured(1).toDouble(), left, 1.5);
  EXPECT_LE(m.captured(3).toDouble(), top + heightPt + 1);
}

TEST_F(PrinterTest, StretchedPictureKeepsSharpEdges) {
  forms::ImageSurface src(2, 1);
  src.pset(0, 0, 0x0000FF);
  src.pset(1, 0, 0xFF0000);
  auto& p = Printer();
  p.setScaleMode(forms::ScalePixels);
  // Two source pixels are stretched to 1200 x 600 page pixels, 600 columns each, so with the
  // 150-pixel margin the picture spans page pixels 750 to 1950 and its colors change at 1350.
  forms::stretchBlt(p, 600, 600, 1200, 600, src, 0, 0, 2, 1);
  const std::string path = p.lastPdfPath();
  p.endDoc();
  // Render the page at its own 600 dpi: the board starts 150 px in (the 0.25 in margin).
  const QString png = QDir(dir_.path()).filePath(QStringLiteral("page"));
  // Only a 1400 x 800 crop starting at page pixel 700,700 is rendered, enough to cover the
  // picture's edges.
  forms::testing::shellOutput("pdftoppm -r 600 -png -singlefile -x 700 -y 700 -W 1400 -H 800 " + forms::testing::quotedPath(path) + " " +
                              forms::testing::quotedPath(png.toStdString()));
  QImage img(png + QStringLiteral(".png"));
  ASSERT_FALSE(img.isNull());
  // Page pixel (750 + x, 750 + y) is image pixel (x + 50, y + 50).
  auto at = [&](int pageX, int pageY) { return img.pixelColor(pageX - 700, pageY - 700); };
  // Pixels two or three from each edge are checked: 1348 and 1352 lie on either side of the split,
  // and 1953 to the right and 1353 below lie on white page.
  EXPECT_EQ(at(752, 760), QColor(255, 0, 0));
  EXPECT_EQ(at(1348, 760), QColor(255, 0, 0));
  EXPECT_EQ(at(1352, 760), QColor(0, 0, 255));
  EXPECT_EQ(at(1948, 1345), QColor(0, 0, 255));
  EXPECT_EQ(at(1953, 760), QColor(255, 255, 255));
  EXPECT_EQ(at(760, 1353), QColor(255, 255, 255));
}

TEST_F(PrinterTest, StretchByAnOddFactorIsNotSmoothed) {
  forms::ImageSurface src(50, 2);
  for (int x = 0; x < 50; ++x) src.line(x, 0, x, 2, x % 2 ? 0x0000FF : 0xFF0000);
  auto& p = Printer();
  p.setScaleMode(forms::ScalePixels);
  // 50 columns stretched to 693 pixels make 13.86 pixels each, not a whole number, so neighbouring
  // columns meet inside rendered pixels.
  forms::stretchBlt(p, 600, 600, 693, 40, src, 0, 0, 50, 2);
  const std::string path = p.lastPdfPath();
  p.endDoc();
  const QString png = QDir(dir_.path()).filePath(QStringLiteral("odd"));
  // The crop starts at the picture's left edge, page pixel 750, and covers its full 693-pixel
  // width over ten rows inside it.
  forms::testing::shellOutput("pdftoppm -r 600 -png -singlefile -x 750 -y 760 -W 693 -H 10 " + forms::testing::quotedPath(path) + " " +
                              forms::testing::quotedPath(png.toStdString()));
  QImage img(png + QStringLiteral(".png"));
  ASSERT_FALSE(img.isNull());
  int red = 0, blue = 0;
  // The first and last columns lie on the picture's edges and are skipped; every other pixel must
  // be exactly one of the two source colors.
  for (int x = 1; x < img.width() - 1; ++x) {
    const QColor c = img.pixelColor(x, 5);
    if (c == QColor(255, 0, 0)) ++red;
    else if (c == QColor(0, 0, 255)) ++blue;
    else ADD_FAILURE() << "blended pixel at " << x << ": " << c.name().toStdString();
  }
  // Each color fills about half the width, within 20 pixels of rounding.
  EXPECT_NEAR(red, blue, 20);
}

TEST_F(PrinterTest, ImageOnlyCallsRaiseInvalidCall) {
  auto& p = Printer();
  forms::ImageSurface src(2, 2);
  int raised = 0;
  // One pass per call: point, floodFill and a SrcAnd blit must each raise error 5 on the printer.
  for (int i = 0; i < 3; ++i) {
    try {
      if (i == 0) p.point(1, 1);
      if (i == 1) p.floodFill(1, 1);
      if (i == 2) forms::bitBlt(p, 0, 0, 2, 2, src, 0, 0, forms::SrcAnd);
    } catch (const forms::RuntimeError& e) {
      EXPECT_EQ(e.number, 5);
      ++raised;
    }
  }
  EXPECT_EQ(raised, 3);
  forms::bitBlt(p, 0, 0, 2, 2, src, 0, 0, forms::SrcCopy);  // a plain copy prints
  p.endDoc();
  EXPECT_EQ(pdfs().size(), 1);
}

TEST_F(PrinterTest, AFailingDocumentRaisesPrinterError) {
  // A folder beneath /dev/null cannot be created, so opening the document fails.
  forms::testing::setPdfFolder("/dev/null/cannot");
  auto& p = Printer();
  try {
    p.print("x");
    FAIL() << "no error";
  } catch (const forms::RuntimeError& e) {
    EXPECT_EQ(e.number, 482);
    EXPECT_EQ(e.description, "Printer error");
  }
  EXPECT_DOUBLE_EQ(p.currentY(), 0);  // the failed call changed nothing
  forms::testing::setPdfFolder(dir_.path().toStdString());
  p.print("x");  // a later call tries again
  p.endDoc();
  EXPECT_EQ(pdfs().size(), 1);
}

TEST_F(PrinterTest, AnUnknownDefaultPrinterFallsBackToPdf) {
  // A named printer that cannot be found still gives the PDF printer and its 600 dpi scale.
  forms::testing::setDefaultPrinterQuery([] { return std::string("No Such Printer 42"); });
  EXPECT_TRUE(Printer().isPdf());
  EXPECT_DOUBLE_EQ(Printer().twipsPerPixelX(), 2.4);
}

}  // namespace
