/*
 * Turns the words of the command line into Options in one pass from left to right. Each value is
 * checked as it is read, numbers by parseLong and sizes by parseScreen, and the first mistake ends
 * the pass with error set. The options read up to then stay in the result, so error has to be
 * looked at before they are used. A repeated option overwrites the earlier value.
 */
#include "app/Options.h"

#include "core/Constants.h"

#include <cctype>
#include <charconv>

namespace {

// The whole text must be a number: "12x" stops short of the end and fails, as do an empty text, a
// leading plus or space, and a value too large for long. A minus sign is accepted, so callers test
// the range themselves.
bool parseLong(const std::string& s, long& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

// Splits at the first x, so "1080x1920" gives 1080 and 1920 while "10x20x30" fails on "20x30".
// Both outputs are written after the last test, which leaves the caller's defaults alone on
// failure.
bool parseScreen(const std::string& s, int& w, int& h) {
    auto x = s.find('x');
    if (x == std::string::npos) return false;
    long a, b;
    if (!parseLong(s.substr(0, x), a) || !parseLong(s.substr(x + 1), b)) return false;
    if (a < 16 || b < 16 || a > 16384 || b > 16384) return false;
    w = static_cast<int>(a);
    h = static_cast<int>(b);
    return true;
}

}  // namespace

// The sizes and the first scene given as defaults are held in Options, and the 200 random shots in
// RunLevelReport, so a change there has to be made in this text too.
std::string UsageText() {
    return "usage: tether [options]\n"
           "  --headless           run without a window, audio device or GPU\n"
           "  --data-dir DIR       where the save record, preferences and device id live\n"
           "                       (default: $XDG_DATA_HOME/tether)\n"
           "  --frames N           quit after N frames\n"
           "  --seed N             seed of the random source\n"
           "  --screen WxH         logical screen size the game sees (default 1080x1920)\n"
           "  --window WxH         size of the window on the desktop (default 540x960)\n"
           "  --level N            play level N for this run (the saved level is unchanged)\n"
           "  --script FILE        play timed pointer steps from FILE\n"
           "  --screenshot FILE    write a PNG of the last drawn frame at exit\n"
           "  --journal FILE       write each decision of the game (shot, death, win, loss) to FILE\n"
           "                       as it is taken, one JSON object a line\n"
           "  --services FILE      scenario of the offline ad, analytics and config services\n"
           "  --content DIR        content folder (default: $TETHER_CONTENT, else the source tree's content/)\n"
           "  --scene NAME         first scene to open (default Loading, which goes on to Main;\n"
           "                       Main, LookTest, RigGallery, UiTest)\n"
           "  --check-content      check every shipped content file and exit\n"
           "  --returning-player   start as a returning player (tutorial closed, 1000 coins): writes\n"
           "                       that save record into the --data-dir folder first\n"
           "  --level-report       play every level (or the one --level names) and report its\n"
           "                       enemies, blocks, solution and 200 random shots, then exit\n"
           "  --help               show this text\n";
}

ParseResult ParseOptions(const std::vector<std::string>& args) {
    ParseResult r;
    Options& o = r.options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next word whatever it looks like, so "--script --headless" names a file
        // "--headless". Moving i on keeps the loop from reading the value as an option.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                r.error = a + " needs a value";
                return false;
            }
            // An empty value is a mistake in the calling script, not a way to say "the default".
            if (args[i + 1].empty()) {
                r.error = a + " was given an empty value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--check-content") {
            o.checkContent = true;
        } else if (a == "--level-report") {
            o.levelReport = true;
        } else if (a == "--returning-player") {
            o.returningPlayer = true;
        } else if (a == "--data-dir") {
            if (!value(o.dataDir)) return r;
        } else if (a == "--script") {
            if (!value(o.script)) return r;
        } else if (a == "--screenshot") {
            if (!value(o.screenshot)) return r;
        } else if (a == "--journal") {
            if (!value(o.journal)) return r;
        } else if (a == "--services") {
            if (!value(o.services)) return r;
        } else if (a == "--content") {
            if (!value(o.contentDir)) return r;
        } else if (a == "--scene") {
            if (!value(o.scene)) return r;
            // Tells a given "--scene Loading" from the default of the same name.
            o.sceneGiven = true;
            // A scene is a file name under content/scenes: letters, digits and '_' only.
            bool plain = !o.scene.empty();
            // A name such as "../Main" or "Main.json" fails here. The cast matters because isalnum
            // is undefined for most negative char values.
            for (char ch : o.scene)
                if (!std::isalnum(static_cast<unsigned char>(ch)) && ch != '_') plain = false;
            if (!plain) {
                r.error = "--scene takes a scene name such as Main";
                return r;
            }
        } else if (a == "--frames") {
            if (!value(v)) return r;
            long n;
            // 0 is accepted. The default of -1 cannot be typed, so running until the window closes
            // means leaving the option out.
            if (!parseLong(v, n) || n < 0) {
                r.error = "--frames takes a whole number of frames";
                return r;
            }
            o.frames = n;
        } else if (a == "--seed") {
            if (!value(v)) return r;
            long n;
            // Tested while still a long: 4294967296 would become 0 in the cast.
            if (!parseLong(v, n) || n < 0 || n > 0xffffffffL) {
                r.error = "--seed takes a whole number from 0 to 4294967295";
                return r;
            }
            o.seed = static_cast<unsigned>(n);
        } else if (a == "--level") {
            if (!value(v)) return r;
            long n;
            // 0 is refused because in Options it stands for the saved level.
            if (!parseLong(v, n) || n < 1 || n > Constants::MaxLevelId) {
                r.error = "--level takes a level number from 1 to " + std::to_string(Constants::MaxLevelId);
                return r;
            }
            o.level = static_cast<int>(n);
        } else if (a == "--screen") {
            if (!value(v)) return r;
            if (!parseScreen(v, o.screenWidth, o.screenHeight)) {
                r.error = "--screen takes WIDTHxHEIGHT, for example 1080x1920";
                return r;
            }
        } else if (a == "--window") {
            if (!value(v)) return r;
            if (!parseScreen(v, o.windowWidth, o.windowHeight)) {
                r.error = "--window takes WIDTHxHEIGHT, for example 540x960";
                return r;
            }
        } else {
            // Words without dashes and forms such as "--level=3" end here too, as a value is a
            // separate word.
            r.error = "unknown option '" + a + "'";
            return r;
        }
    }
    // Asked after the loop, so the two options can come in either order.
    if (o.returningPlayer && o.dataDir.empty()) r.error = "--returning-player needs --data-dir (it writes a save record there)";
    return r;
}
