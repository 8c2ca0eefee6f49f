// What the program folder ships: the sound files (their format, edges, rests and sizes; they
// load in a real sound effect; the start-up lists pick "ring 2" by default) and the help pages
// (titles, links, the captions of their pages and none of the hidden ones), and F1 on each tab.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "configure_fixture.h"
#include "forms/environment.h"
#include "forms/files.h"
#include "forms/testing/content_check.h"

namespace cfgtest {
namespace {

using namespace CNST;

// Paths are built by plain concatenation, such as kFolder + "beep.alr" and kFolder + "help/", so
// this value is expected to end with a separator.
const std::string kFolder = KESTROVAN_PROGRAM_DIR;
const std::string kHelp = kFolder + "help/";

// Reads the whole file as raw bytes; binary mode keeps line endings untranslated. A file that
// cannot be opened yields an empty string, which the size checks below then report.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Reads a little-endian 32-bit value at a byte offset, with no bounds check. Each byte goes
// through uint8_t first so a negative char does not spread its sign; bytes 10 00 00 00 give 16.
uint32_t U32(const std::string& b, size_t at) {
  return uint32_t(uint8_t(b[at])) | uint32_t(uint8_t(b[at + 1])) << 8 |
         uint32_t(uint8_t(b[at + 2])) << 16 | uint32_t(uint8_t(b[at + 3])) << 24;
}
// Little-endian 16-bit counterpart of U32: bytes 01 00 give 1, and bytes FF FF give 0xFFFF.
uint16_t U16(const std::string& b, size_t at) {
  return uint16_t(uint8_t(b[at]) | uint8_t(b[at + 1]) << 8);
}

// A shipped sound file and the range its playing time must fall in.
struct Shipped {
  const char* name;
  double shortest, longest;  // seconds
};
// Alert (.alr), win (.win) and announcer (.ano) files for the start-up lists, plus one .wav that
// none of those lists picks up.
const std::vector<Shipped> kSounds = {
    {"beep.alr", 0.1, 0.2},
    {"chime.alr", 0.5, 0.7},
    {"knock.alr", 0.3, 0.4},
    {"ring 1.alr", 0.35, 0.45},
    {"ring 2.alr", 0.6, 0.7},
    {"bells.win", 2.5, 3.0},
    {"fanfare.win", 2.5, 3.0},
    {"melody.win", 2.5, 3.0},
    {"snapshot.wav", 0.1, 0.2},
    {"announcer 1.ano", 0.45, 0.55},
    {"announcer 2.ano", 0.45, 0.55},
};

// Each file must be a canonical 44-byte-header wave with no extra chunks, so every field is read
// at a fixed offset.
TEST(ShippedSounds, EachIsAPlainMonoWaveWithQuietEdgesAndWinFilesEndInARest) {
  // Sum of all file sizes, bounded once every file has been read.
  uintmax_t total = 0;
  for (const Shipped& s : kSounds) {
    SCOPED_TRACE(s.name);
    const std::string name = s.name;
    // Exactly one dot, so the name splits cleanly into a stem and an extension.
    EXPECT_EQ(std::count(name.begin(), name.end(), '.'), 1) << "no inner dot";
    const std::string b = ReadAll(kFolder + name);
    // ASSERT ends this file's checks here, because the header reads below would index past a
    // shorter file.
    ASSERT_GT(b.size(), 44u);
    total += b.size();
    EXPECT_EQ(b.substr(0, 4), "RIFF");
    // The RIFF size counts every byte after its own 8-byte "RIFF" and size fields.
    EXPECT_EQ(U32(b, 4), b.size() - 8);
    EXPECT_EQ(b.substr(8, 8), "WAVEfmt ");
    // A fmt chunk of 16 bytes is the plain PCM form, with no extension bytes after it.
    EXPECT_EQ(U32(b, 16), 16u);
    EXPECT_EQ(U16(b, 20), 1) << "PCM";
    EXPECT_EQ(U16(b, 22), 1) << "mono";
    // 22050 samples per second; the byte rate 44100 = 22050 x 1 channel x 2 bytes, matching block
    // align 2 and 16 bits below.
    EXPECT_EQ(U32(b, 24), 22050u);
    EXPECT_EQ(U32(b, 28), 44100u);
    EXPECT_EQ(U16(b, 32), 2);
    EXPECT_EQ(U16(b, 34), 16);
    EXPECT_EQ(b.substr(36, 4), "data");
    // The data chunk must fill the rest of the file, because the sample loop reads everything from
    // byte 44 to the end.
    ASSERT_EQ(U32(b, 40), b.size() - 44);
    std::vector<int> samples;
    // Signed 16-bit samples; the int16_t cast turns 0xFFFF into -1. The bound drops an odd
    // trailing byte.
    for (size_t at = 44; at + 1 < b.size(); at += 2) samples.push_back(int16_t(U16(b, at)));
    // Sample count over the rate: 11025 samples give 0.5 s.
    const double seconds = double(samples.size()) / 22050;
    EXPECT_GE(seconds, s.shortest);
    EXPECT_LE(seconds, s.longest);
    int peak = 0;
    for (int v : samples) peak = std::max(peak, std::abs(v));
    // The loudest sample must sit between 8000 and 23000, audible yet well below the 16-bit limit
    // of 32767.
    EXPECT_GE(peak, 8000);
    EXPECT_LE(peak, 23000);
    EXPECT_EQ(samples.front(), 0);
    EXPECT_EQ(samples.back(), 0);
    // 23 samples is about 1.04 ms at 22050 per second.
    const size_t ms = 23;  // samples within 1 ms of an end
    for (size_t i = 0; i < ms; ++i) {
      EXPECT_LE(std::abs(samples[i]), 1000) << "start " << i;
      EXPECT_LE(std::abs(samples[samples.size() - 1 - i]), 1000) << "end " << i;
    }
    // A win file ends in 8820 near-silent samples, 0.4 s at 22050 Hz. ASSERT stops the whole test
    // at the first loud sample rather than reporting thousands.
    if (name.ends_with(".win")) {
      for (size_t i = samples.size() - 8820; i < samples.size(); ++i)
        ASSERT_LE(std::abs(samples[i]), 16) << "the rest at " << i;
    }
  }
  // All the sound files together stay under one million bytes.
  EXPECT_LT(total, 1000000u);
}

// soundsNotReady returns the paths that failed to load, so an empty result means every file
// loaded.
TEST(ShippedSounds, AllLoadInARealSoundEffect) {
  std::vector<std::string> paths;
  for (const Shipped& s : kSounds) paths.push_back(kFolder + s.name);
  EXPECT_TRUE(forms::testing::soundsNotReady(paths).empty());
  // A file that is no wave never becomes ready.
  EXPECT_EQ(forms::testing::soundsNotReady({kHelp + "index.html"}).size(), 1u);
}

// MakeSoundList puts the file count as text first, then the names in order. With the count at
// index 0, the positions of the names count from 1, and "ring 2.alr" sits at 5.
TEST(ShippedSounds, TheStartUpListsChooseRing2ByDefault) {
  const std::vector<std::string> alerts = MakeSoundList(forms::listFiles(kFolder, "*.alr"));
  EXPECT_EQ(alerts, (std::vector<std::string>{"5", "beep.alr", "chime.alr", "knock.alr",
                                              "ring 1.alr", "ring 2.alr"}));
  EXPECT_EQ(DefaultSoundIndex(alerts, 0, "ring 2.alr"), 5);
  EXPECT_EQ(MakeSoundList(forms::listFiles(kFolder, "*.win")),
            (std::vector<std::string>{"3", "bells.win", "fanfare.win", "melody.win"}));
  EXPECT_EQ(MakeSoundList(forms::listFiles(kFolder, "*.ano")),
            (std::vector<std::string>{"2", "announcer 1.ano", "announcer 2.ano"}));
}

// --- Help pages ---

std::string Spaced(std::string s) {
  // Collapses each run of blanks, line breaks and tabs into one space and drops leading ones.
  // "a\n\t b" becomes "a b", so a caption broken across lines in the HTML still matches.
  std::string out;
  for (char c : s) {
    const bool blank = c == '\n' || c == '\r' || c == '\t' || c == ' ';
    if (blank) {
      if (!out.empty() && out.back() != ' ') out += ' ';
    } else {
      out += c;
    }
  }
  return out;
}

// The index, one page per tab from 202 to 216 in steps of 2, and page 600.
const std::vector<std::string> kPages = {"index", "202", "204", "206", "208",
                                         "210", "212", "214", "216", "600"};

// Captions of each tab and window, as the player sees them.
const std::map<std::string, std::vector<std::string>> kCaptions = {
    // clang-format off
    {"202", {"New Games", "Difficulty", "Easy", "Medium", "Hard", "Very hard", "Extreme",
             "Given cell exposures", "Random (no intentional symmetry)", "180 degree rotation",
             "Full rotation", "Diagonal reflection", "Diagonal & anti-diagonal reflection",
             "Horizontal reflection", "Horizontal & vertical reflection",
             "Horizontal box tiling", "All box tiling", "None (expose cells manually)",
             "Min # givens", "Max # givens", "Fill unknown cells with pencilmarks",
             "Apply selected \"Solve\" logic"}},
    // clang-format on
    {"204", {"Sound", "Alert", "Win", "Volume", "Disable all game sounds", "none"}},
    // clang-format off
    {"206", {"Print", "Printable area", "Current game", "New game(s)", "Maintain aspect",
             "Fit to full page", "Width", "Height", "Center on page", "Left", "Top",
             "# of pages", "1 game/page", "2 games/page", "3 games/page", "4 games/page",
             "6 games/page", "8 games/page", "12 games/page", "# of games",
             "Include solutions", "Kestrovan print"}},
    {"208", {"Logic", "Naked singles", "Hidden singles", "Naked pairs", "Hidden pairs",
             "Naked triples", "Hidden triples", "Naked quads", "Hidden quads",
             "Col-row-box intersections", "X-wing", "Swordfish", "Jellyfish", "XY-wing",
             "Remote pairs", "XY-chains", "XYZ-wing", "WXYZ-wing", "Singles chains", "Solve",
             "Alert", "Select all", "De-select all", "max # links", "Require", "Easy",
             "Medium", "Hard", "Very hard", "Extreme"}},
    // clang-format on
    {"210", {"Preset Grids"}},
    // clang-format off
    {"212", {"Grid", "Primary Grid Lines", "Secondary Grid Lines", "Pencilmark Grid",
             "Exterior Margins", "Exterior 3D Border", "3D effects", "Thickness", "3D",
             "Variable", "3 X 3", "Use lines", "Given cells", "Unknown cells",
             "Selected cells"}},
    {"214", {"Colors", "Given cells", "Unknown cells", "Selected cells", "Given numbers",
             "Unknown numbers", "Primary grid lines", "Secondary grid lines",
             "Pencilmark grid lines", "Hi-lites 1", "Hi-lites 2", "Alerts & links",
             "Exterior margins"}},
    {"216", {"Coordinates", "Column", "Row", "Separator", "Brackets", "1-9", "A-J", "a-j",
             "C1-C9", "c1-c9", "R1-R9", "r1-r9", "None", "( )", "{ }", "[ ]", "< >",
             "Switch Order"}},
    {"600", {"Open Game", "Save Game As", "Save Solution(s) As Text File", "Folders", "Drive",
             "File Name", "List Files of Type", "OK", "Help", "Close"}},
    {"index", {"Game", "Action", "View", "Statistics", "Help", "Time", "config.sdu",
               "stats.sdu", "Solutions", "About"}},
    // clang-format on
};

// Controls the player never sees.
const std::vector<std::string> kHidden = {"Inference chains", "Include singles",
                                          "Print in greyscale", "Announcer", "Cell Clicks"};

TEST(HelpPages, EveryPageLoadsWithATitleAndNamesWhatItsWindowShows) {
  for (const std::string& name : kPages) {
    SCOPED_TRACE(name);
    // The raw text is kept to search for tags that the parsed plain text no longer shows.
    const std::string raw = ReadAll(kHelp + name + ".html");
    const forms::testing::HtmlPage page = forms::testing::readHtmlPage(kHelp + name + ".html");
    ASSERT_TRUE(page.loaded);
    EXPECT_FALSE(page.title.empty());
    EXPECT_FALSE(page.hasImages);
    EXPECT_EQ(raw.find("<script"), std::string::npos);
    EXPECT_EQ(raw.find("<img"), std::string::npos);
    const std::string text = Spaced(page.plainText);
    // Each caption is matched as a substring of the spaced plain text, so it may sit inside a
    // longer sentence.
    for (const std::string& caption : kCaptions.at(name))
      EXPECT_NE(text.find(caption), std::string::npos) << "missing \"" << caption << "\"";
    for (const std::string& hidden : kHidden)
      EXPECT_EQ(text.find(hidden), std::string::npos) << "names \"" << hidden << "\"";
    // Only the tab pages must carry their first caption, the tab's name, in the title; index and
    // 600 are excluded.
    if (name != "index" && name != "600") {
      EXPECT_NE(page.title.find(kCaptions.at(name).front()), std::string::npos) << page.title;
    }
  }
}

// Maps each page to the files its links point at, used below to check how the pages reach each
// other.
TEST(HelpPages, EveryLinkResolvesAndTheIndexReachesEveryPage) {
  std::map<std::string, std::vector<std::string>> targets;
  for (const std::string& name : kPages) {
    SCOPED_TRACE(name);
    const forms::testing::HtmlPage page = forms::testing::readHtmlPage(kHelp + name + ".html");
    for (const std::string& link : page.links) {
      SCOPED_TRACE(link);
      // A colon would mark a scheme such as http: or mailto:, which would lead outside the help
      // folder.
      EXPECT_EQ(link.find(':'), std::string::npos) << "no scheme: links stay inside the pages";
      const size_t hash = link.find('#');
      // substr with npos keeps the whole link when it has no '#'. A bare "#anchor" leaves the file
      // empty, which means the same page.
      std::string file = link.substr(0, hash);
      if (file.empty()) file = name + ".html";
      EXPECT_TRUE(std::filesystem::is_regular_file(kHelp + file));
      if (hash != std::string::npos) {
        const std::string anchor = link.substr(hash + 1);
        // The anchor must appear in the target file as a name="..." attribute.
        EXPECT_NE(ReadAll(kHelp + file).find("name=\"" + anchor + "\""), std::string::npos);
      }
      targets[name].push_back(file);
    }
  }
  // The index needs at least the nine other pages as targets.
  EXPECT_GE(targets["index"].size(), 9u);
  // operator[] adds an empty entry for a page with no links, so the lookup then simply finds
  // nothing.
  auto links = [&](const std::string& from, const std::string& to) {
    const auto& t = targets[from];
    return std::find(t.begin(), t.end(), to + ".html") != t.end();
  };
  for (const std::string& name : kPages) {
    EXPECT_TRUE(name == "index" || links("index", name)) << name;
  }
  // Every tab page links back to the index and to each of the other seven tab pages.
  const std::vector<std::string> tabs = {"202", "204", "206", "208", "210", "212", "214", "216"};
  for (const std::string& tab : tabs) {
    EXPECT_TRUE(links(tab, "index")) << tab;
    for (const std::string& other : tabs) {
      EXPECT_TRUE(other == tab || links(tab, other)) << tab << " to " << other;
    }
  }
}

// Sets the program folder and help file, so each help request carries kFolder + "Kestrovan.chm".
class HelpKeys : public ConfigureTest {
 protected:
  void SetUp() override {
    ConfigureTest::SetUp();
    AppFolder = kFolder;
    forms::App::setHelpFile(kFolder + "Kestrovan.chm");
  }
};

TEST_F(HelpKeys, F1OnEachTabOpensThatTabsPage) {
  frmConfigure& f = Open(TabNewGames);
  // Tab k maps to context 202 + 2k: k = 3 gives 208, the Logic page.
  for (int32_t k = 0; k <= 7; ++k) {
    SCOPED_TRACE("tab " + std::to_string(k));
    Select(f, k);
    forms::testing::processEvents();
    // Cleared after the tab switch, so only this key press is counted.
    help.requests.clear();
    // 112 is the F1 key code.
    forms::testing::keyPress(f, 112);
    ASSERT_EQ(help.requests.size(), 1u);
    EXPECT_EQ(help.requests[0].command, forms::HelpContext);
    EXPECT_EQ(help.requests[0].data, 202 + 2 * k);
    EXPECT_EQ(help.requests[0].helpFile, kFolder + "Kestrovan.chm");
    // helpPagePath maps a context to help/<context>.html next to the help file.
    EXPECT_EQ(forms::helpPagePath(help.requests[0].helpFile, forms::HelpContext, 202 + 2 * k),
              kHelp + std::to_string(202 + 2 * k) + ".html");
  }
  const std::string file = kFolder + "Kestrovan.chm";
  EXPECT_EQ(forms::helpPagePath(file, forms::HelpContext, 600), kHelp + "600.html");
  EXPECT_EQ(forms::helpPagePath(file, forms::HelpDisplayTopic, 0), kHelp + "index.html");
  // Context 999 has no page, so it falls back to the index, just as the topic command does.
  EXPECT_EQ(forms::helpPagePath(file, forms::HelpContext, 999), kHelp + "index.html")
      << "a context without a page shows the index";
}

TEST_F(HelpKeys, F1OnTheGridTabShowsTheGridPageInTheHelpWindow) {
  // With the port cleared, this test checks the help window's title instead of help.requests.
  forms::setHelpPort(nullptr);
  frmConfigure& f = Open(TabGrid);
  forms::testing::keyPress(f, 112);
  // Polls until the window shows a title containing "Grid".
  EXPECT_TRUE(forms::testing::waitUntil(
      [] { return forms::testing::helpWindowTitle().find("Grid") != std::string::npos; }))
      << forms::testing::helpWindowTitle();
  forms::closeHelp();
  forms::testing::processEvents();
  // Once closed, the help window reports an empty title.
  EXPECT_EQ(forms::testing::helpWindowTitle(), "");
}

}  // namespace
}  // namespace cfgtest
