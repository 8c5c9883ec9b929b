/*
 * Plays a level headless many times and turns what happened into text. ReportLevel reads the
 * template first, since the enemies' paths and the hero's chest found there aim the later shots,
 * and then sends each run through Play, which hands back the decisions journaled. The run without
 * a shot has to come before the random ones, because its deaths are taken out of their kills. The
 * runs share one scratch folder, and RunLevelReport prints a level's facts as soon as it is done,
 * keeping them for the summary table.
 */
#include "app/LevelReport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>
#include <unistd.h>

#include "app/App.h"
#include "app/Registration.h"
#include "app/ScriptPlayer.h"
#include "blocks/Block.h"
#include "characters/AimController.h"
#include "characters/Enemy.h"
#include "characters/Hero.h"
#include "core/DecisionJournal.h"
#include "core/PlayerRecord.h"
#include "core/DynamicObjects.h"
#include "core/flow/Level.h"
#include "platform/content.h"
#include "platform/log.h"
#include "platform/physics.h"
#include "platform/world.h"

namespace fs = std::filesystem;

namespace {

constexpr int kFramesAfterShot = 300;  // 5 s: long enough for any move and what it sets off
constexpr long kRandomShotFrame = 30;
constexpr long kPlayFrame = 10;

// A folder for the runs' save record, removed with the report.
class ScratchDir {
public:
    ScratchDir() {
        std::string tmpl = (fs::temp_directory_path() / "tether-report-XXXXXX").string();
        if (::mkdtemp(tmpl.data())) _path = tmpl;
    }
    ~ScratchDir() {
        std::error_code ec;
        if (!_path.empty()) fs::remove_all(_path, ec);
    }
    const fs::path& path() const { return _path; }

private:
    fs::path _path;
};

struct Played {
    std::vector<Decision> decisions;  // the run's journal
    bool won = false;
    // What the aim showed for each release's line, in order: whether it would run.
    std::vector<bool> releasePlansRun;
};

// "Enemy1 by hero", for the report's lists of deaths.
std::string Death(const Decision& d) { return d.victim + " by " + d.cause; }

// Plays one headless run of the level with the script; stops at the script's end, at the win,
// or when stop says so (checked after each frame with the decisions so far).
template <class Stop>
Played Play(const Options& base, const fs::path& data, int level, const std::string& scene, ScriptPlayer script,
            long frames, Stop stop) {
    Options o = base;
    o.headless = true;
    o.level = level;
    o.scene = scene;
    o.dataDir = data.string();
    o.frames = frames;
    o.script.clear();
    o.screenshot.clear();
    // Written before the App is built, so that a run starts from the same record whatever the run
    // before it left in the shared folder.
    WriteReturningPlayerRecord(data);
    Played played;
    App app(o);
    app.setScript(std::move(script));
    if (app.Start() >= 0) return played;
    const DecisionJournal& journal = DecisionJournal::Of(app.world());
    int releases = 0;
    while (app.Step()) {
        // The count of decisions already copied is also the place to go on from: with 3 copied and
        // 5 in the journal, entries 3 and 4 are added. The stop test comes later so that it sees
        // them.
        for (size_t i = played.decisions.size(); i < journal.entries().size(); ++i) {
            played.decisions.push_back(journal.entries()[i]);
            if (journal.entries()[i].kind == Decision::Kind::Win) played.won = true;
        }
        // A changed release count means a release in the frame just played; its plan is read at
        // once, while it is still the last one. The controller may be missing, so the pointer is
        // tested first.
        if (const AimController* aim = AimController::Instance(app.world()); aim && aim->releases() != releases) {
            releases = aim->releases();
            played.releasePlansRun.push_back(aim->lastReleasePlan().runs());
        }
        if (played.won || stop(played)) break;
    }
    return played;
}

// What the level holds, read from its template as the level manager loads it.
bool ReadComposition(const Options& base, int level, LevelFacts& facts, engine::Vector3& heroChest,
                     std::vector<std::string>& enemyPaths) {
    engine::World world;
    RegisterAllComponents(world.content().registry());
    world.content().setRoot(App::ContentDir(base));
    world.AddSystem<engine::Physics>(world);
    engine::Object* tmpl = world.content().Load("Levels/Level" + std::to_string(level));
    if (!tmpl || !tmpl->GetComponent<Managers::Level>()) return false;
    auto* root = tmpl->GetComponentInChildren<Managers::DynamicObjects>();
    if (!root) return false;
    // Enemy paths are kept relative to the level. Under a template at "Level3",
    // "Level3/Dynamic/Enemy1" becomes "Dynamic/Enemy1", the form in which ReportLevel puts it into
    // a script.
    const std::string levelPath = tmpl->path() + "/";
    for (auto* e : root->object().GetComponentsInChildren<Characters::Enemy>()) {
        ++facts.enemies[std::string(e->typeName())];
        enemyPaths.push_back(e->object().path().substr(levelPath.size()));
    }
    // The call with true includes inactive enemies and the plain one does not: 5 against 3 leaves
    // 2 inactive. Those get no path above, so no direct shot is tried at them.
    facts.inactiveEnemies = static_cast<int>(root->object().GetComponentsInChildren<Characters::Enemy>(true).size()) -
                            static_cast<int>(root->object().GetComponentsInChildren<Characters::Enemy>().size());
    for (auto* b : tmpl->GetComponentsInChildren<Blocks::Block>(true)) ++facts.blocks[std::string(b->typeName())];
    const int wall = world.content().layers().NameToLayer("Wall");
    for (size_t i = 0; i < tmpl->childCount(); ++i) {
        const engine::Object* c = tmpl->child(i);
        if (c->layer() == wall && c->GetComponent<engine::Collider>()) facts.surfaces.push_back(c->name());
    }
    auto* hero = root->object().GetComponentInChildren<Characters::Hero>();
    // A template without a hero counts as one that does not load, although facts is partly filled
    // by now; FormatLevelFacts prints none of those parts while loads is false.
    if (!hero) return false;
    heroChest = hero->chestPosition();
    return true;
}

ScriptPlayer Script(const std::string& json, std::string& error) {
    auto s = ScriptPlayer::Parse(json, "level report", error);
    return s ? std::move(*s) : ScriptPlayer{};
}

// Whole percent with the count beside it, since rounding hides rare results: 1 of 300 reads "0%
// (1)". A total of 0 gives 0% instead of a division by zero.
std::string Percent(int n, int of) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.0f%% (%d)", of > 0 ? 100.0 * n / of : 0.0, n);
    return buf;
}

std::string Share(double s) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f%%", 100.0 * s);
    return buf;
}

// The reference shape in full, then each shape on which the room is not whole or the interface
// crosses its interior.
std::string FormatFraming(const std::vector<ShapeFraming>& all) {
    std::ostringstream out;
    // The list must not be empty, which FormatLevelFacts tests before the call. An unmeasured
    // reference ends the text here, whatever the other shapes gave.
    const ShapeFraming& ref = all.front();
    if (!ref.measured) return "  camera: the level did not set up\n";
    out << "  camera on " << ref.screen.name << ": hero " << Share(ref.heroShare) << " of the frame's height, smallest enemy "
        << Share(ref.smallestEnemyShare) << " (" << ref.smallestEnemy << "), the room fills "
        << Share(ref.roomShare) << " of the frame\n";
    std::string shapes;
    for (const ShapeFraming& f : all) shapes += (shapes.empty() ? "" : " ") + std::string(f.screen.name);
    // Stays true while each shape was measured, shows the whole room and has no overlap; the
    // closing line that names all the shapes depends on it.
    bool clean = true;
    for (const ShapeFraming& f : all) {
        if (!f.measured) {
            out << "    " << f.screen.name << ": the level did not set up\n";
            clean = false;
            continue;
        }
        if (!f.roomWhole) out << "    " << f.screen.name << ": the room is not all on screen\n";
        for (const std::string& e : f.overlaps) out << "    " << f.screen.name << ": " << e << " is over the room\n";
        clean = clean && f.roomWhole && f.overlaps.empty();
    }
    if (clean) out << "    the whole room on screen and no interface over it on " << shapes << "\n";
    return out.str();
}

}  // namespace

void WriteReturningPlayerRecord(const fs::path& dir) {
    std::string error;
    if (!PlayerRecord::WriteStored(dir, PlayerRecord::ReturningPlayer(), error))
        std::fprintf(stderr, "level report: %s\n", error.c_str());
}

LevelFacts ReportLevel(const Options& base, int level, int randomShots, bool withFraming) {
    LevelFacts facts;
    facts.level = level;
    engine::Vector3 chest;
    std::vector<std::string> enemyPaths;
    facts.loads = ReadComposition(base, level, facts, chest, enemyPaths);
    if (!facts.loads) return facts;
    ScratchDir data;
    // An optional, so that reset can end the quiet before the framing is measured; in_place builds
    // the QuietLog now, where a plain optional would start empty.
    std::optional<engine::QuietLog> quiet(std::in_place);

    // The shipped solution, as the level test plays it: from the loading screen on.
    const fs::path solution = App::ContentDir(base) / "solutions" / ("Level" + std::to_string(level) + ".json");
    std::string error;
    if (auto script = ScriptPlayer::Load(solution, error)) {
        facts.hasSolution = true;
        // The cap is 60 * 120 = 7200 frames, or 120 s of play. The stop test is false throughout,
        // so the hero's death does not cut the solution's run short.
        const Played p = Play(base, data.path(), level, "Loading", std::move(*script), 60L * 120,
                              [](const Played&) { return false; });
        facts.won = p.won;
        long firstShot = -1;
        for (const Decision& d : p.decisions) {
            // The win gives the time and is not listed itself. A first shot at frame 130 and a win
            // at frame 310 give 180 / 60 = 3.00 s; without a shot the time stays 0.
            if (d.kind == Decision::Kind::Win) {
                // Every scripted frame is one 1/60 s step.
                if (firstShot >= 0) facts.secondsToWin = static_cast<double>(d.frame - firstShot) / 60.0;
                continue;
            }
            if (!d.IsShot() && !d.IsDeath()) continue;
            // Journal order decides what is early: a death entered after the first shot is not,
            // even in the same frame. An early death goes into both lists.
            if (firstShot < 0 && d.IsShot()) firstShot = d.frame;
            if (firstShot < 0 && d.IsDeath()) facts.deadBeforeFirstShot.push_back(d);
            facts.solutionDecisions.push_back(d);
        }
    }

    // A returning player's run that presses Play and then, at the shot's frame, the given shot
    // (none for an empty one); it ends at the win, at the hero's death or after the shot's time.
    auto playShot = [&](const std::string& shot) {
        // For the shot {"at": "Dynamic/Enemy1"} the text is {"steps": [{"frame": 10, "click":
        // "UI/HomePanel/PlayButton"}, {"frame": 30, "shoot": {"at": "Dynamic/Enemy1"}}]}. The shot
        // is itself JSON and is pasted in without quotes.
        std::ostringstream json;
        json << R"({"steps": [{"frame": )" << kPlayFrame << R"(, "click": "UI/HomePanel/PlayButton"})";
        if (!shot.empty()) json << R"(, {"frame": )" << kRandomShotFrame << R"(, "shoot": )" << shot << "}";
        json << "]}";
        return Play(base, data.path(), level, "Main", Script(json.str(), error), kRandomShotFrame + kFramesAfterShot + 1,
                    [](const Played& so) {
                        for (const Decision& d : so.decisions)
                            if (d.IsDeath() && d.hero) return true;
                        return false;
                    });
    };
    // This must be filled before shotsKill is first used. The empty run has the same cap as a
    // shot's run, 30 + 300 + 1 = 331 frames, so both can cover the same stretch of the level.
    for (const Decision& d : playShot("").decisions)
        if (d.IsDeath()) facts.deadWithoutAShot.push_back(d);
    // A death of the shot's run that the run without a shot has too is not the shot's doing.
    auto shotsKill = [&](const Decision& d) {
        // The order of the tests matters. The hero's own death is turned away first, being counted
        // apart; a death caused by the hero is a kill even if the run without a shot has the same
        // one.
        if (!d.IsDeath() || d.hero) return false;
        if (d.cause == "hero") return true;
        for (const Decision& unshot : facts.deadWithoutAShot)
            if (unshot.SameAs(d)) return false;
        return true;
    };

    for (const std::string& path : enemyPaths) {
        const Played p = playShot(R"({"at": ")" + path + R"("})");
        // The name is what follows the last slash. Without a slash rfind gives npos, and npos + 1
        // wraps to 0, so the whole path is kept.
        facts.directShots.push_back({path.substr(path.rfind('/') + 1), p.won});
    }

    // Random shots from the start, each in a fresh game straight into "Main".
    std::mt19937 random(base.seed.value_or(1) + static_cast<unsigned>(level));
    // The generator starts from the seed plus the level, 1 + 3 = 4 for level 3 by default. It is
    // made anew for each level, so a level gets the same shots whether reported alone or with
    // others.
    std::uniform_real_distribution<double> angle(0.0, 2.0 * M_PI);
    for (int i = 0; i < randomShots; ++i) {
        const double a = angle(random);
        // The target lies 30 units from the chest, so the shots differ in direction alone; angle 0
        // aims at chest.x + 30, chest.y.
        const double tx = chest.x + 30.0 * std::cos(a), ty = chest.y + 30.0 * std::sin(a);
        std::ostringstream shot;
        shot << R"({"at": [)" << tx << ", " << ty << "]}";
        const Played p = playShot(shot.str());
        bool miss = false, kill = false, killed = false;
        for (const Decision& d : p.decisions) {
            miss = miss || (d.IsShot() && d.outcome == Decision::Outcome::Miss);
            killed = killed || (d.IsDeath() && d.hero);
            kill = kill || shotsKill(d);
        }
        // The release's own decision is the run's first shot; a forced move may come after it.
        const auto release = std::find_if(p.decisions.begin(), p.decisions.end(), [](const Decision& d) { return d.IsShot(); });
        // A run without a shot entry is left out of both counts. The release is silent when the
        // aim's plan said it would run, and also when no plan was recorded for it.
        if (release != p.decisions.end() && release->outcome != Decision::Outcome::Run) {
            ++facts.noRunReleases;
            if (p.releasePlansRun.empty() || p.releasePlansRun.front()) ++facts.silentReleases;
        }
        ++facts.shots;
        // One branch is taken for each shot, so the five counts add up to shots. A shot that kills
        // an enemy and later the hero counts as heroKilled alone.
        if (killed) ++facts.heroKilled;
        else if (p.won) ++facts.wins;
        else if (kill) ++facts.kills;
        else if (miss) ++facts.misses;
        else ++facts.nothing;
    }
    quiet.reset();
    // Shapes are kept in the order of SupportedScreens, because the formatters take the first one
    // as the reference.
    if (withFraming)
        for (const ScreenShape& shape : SupportedScreens()) facts.framing.push_back(MeasureFraming(base, level, shape));
    return facts;
}

std::string FormatLevelFacts(const LevelFacts& f) {
    std::ostringstream out;
    out << "Level " << f.level << "\n";
    if (!f.loads) {
        out << "  does not load (see tether --check-content)\n";
        return out.str();
    }
    auto list = [](const std::map<std::string, int>& m) {
        std::string s;
        for (auto& [k, n] : m) s += (s.empty() ? "" : ", ") + k + " " + std::to_string(n);
        return s.empty() ? std::string("none") : s;
    };
    out << "  enemies: " << list(f.enemies);
    if (f.inactiveEnemies > 0) out << " (and " << f.inactiveEnemies << " left inactive)";
    out << "\n  blocks: " << list(f.blocks) << "\n  surfaces:";
    for (auto& s : f.surfaces) out << " " << s;
    out << "\n";
    if (!f.hasSolution) {
        out << "  solution: none shipped\n";
    } else {
        int shots = 0;
        for (const Decision& d : f.solutionDecisions) shots += d.IsShot() ? 1 : 0;
        char buf[96];
        if (f.won) std::snprintf(buf, sizeof buf, "won %.2f s after its first shot", f.secondsToWin);
        else std::snprintf(buf, sizeof buf, "does NOT win");
        out << "  solution: " << shots << (shots == 1 ? " shot, " : " shots, ") << buf << "\n";
        for (const Decision& d : f.solutionDecisions)
            for (const std::string& line : d.LogLines()) out << "    " << line << "\n";
    }
    if (!f.deadBeforeFirstShot.empty()) {
        out << "  before the solution's first shot:";
        for (const Decision& d : f.deadBeforeFirstShot) out << " " << Death(d) << ";";
        out << "\n";
    }
    if (!f.deadWithoutAShot.empty()) {
        out << "  without any shot:";
        for (const Decision& d : f.deadWithoutAShot) out << " " << Death(d) << ";";
        out << " (not counted as kills)\n";
    }
    if (!f.directShots.empty()) {
        out << "  the direct shot from the start at";
        for (auto& d : f.directShots) out << " " << d.enemy << (d.wins ? " wins;" : " does not win;");
        out << "\n";
    }
    if (!f.framing.empty()) out << FormatFraming(f.framing);
    // The five outcomes share out the shots, while releases that start no run are counted across
    // them, so that last figure is not part of the 100%.
    if (f.shots > 0)
        out << "  " << f.shots << " random shots from the start: win " << Percent(f.wins, f.shots) << ", kill "
            << Percent(f.kills, f.shots) << ", miss "
            << Percent(f.misses, f.shots) << ", hero killed " << Percent(f.heroKilled, f.shots) << ", nothing "
            << Percent(f.nothing, f.shots) << "; releases that start no run " << Percent(f.noRunReleases, f.shots)
            << (f.silentReleases == 0 ? ", each shown by the aim before it"
                                      : ", " + std::to_string(f.silentReleases) + " NOT shown by the aim")
            << "\n";
    return out.str();
}

namespace {
std::string SolutionCell(const LevelFacts& f) {
    if (!f.loads) return "does not load";
    if (!f.hasSolution) return "none";
    if (!f.won) return "does NOT win";
    char s[32];
    std::snprintf(s, sizeof s, "won in %.2f s", f.secondsToWin);
    return s;
}
}  // namespace

std::string FormatSummary(const std::vector<LevelFacts>& all) {
    std::ostringstream out;
    out << "\nlevel  enemies  shots  solution        random shots: win        kill  hero killed  direct  "
           "unshot  silent   hero  enemy   room  over the room\n";
    for (const LevelFacts& f : all) {
        int enemies = 0, shots = 0;
        for (auto& [kind, n] : f.enemies) enemies += n;
        for (const Decision& d : f.solutionDecisions) shots += d.IsShot() ? 1 : 0;
        bool direct = false;
        for (auto& d : f.directShots) direct = direct || d.wins;
        char buf[240];
        std::snprintf(buf, sizeof buf, "%5d  %7d  %5d  %-14s  %23s  %10s  %11s  %6s  %6zu  %6d", f.level, enemies,
                      shots, SolutionCell(f).c_str(), Percent(f.wins, f.shots).c_str(),
                      Percent(f.kills, f.shots).c_str(), Percent(f.heroKilled, f.shots).c_str(), direct ? "wins" : "-",
                      f.deadWithoutAShot.size(), f.silentReleases);
        out << buf;
        if (!f.framing.empty() && f.framing.front().measured) {
            const ShapeFraming& ref = f.framing.front();
            int over = 0;
            for (const ShapeFraming& s : f.framing) over += (!s.measured || !s.roomWhole || !s.overlaps.empty()) ? 1 : 0;
            const std::string where =
                over == 0 ? "none" : std::to_string(over) + " of " + std::to_string(f.framing.size()) + " shapes";
            std::snprintf(buf, sizeof buf, "  %5s  %5s  %5s  %s", Share(ref.heroShare).c_str(),
                          Share(ref.smallestEnemyShare).c_str(), Share(ref.roomShare).c_str(), where.c_str());
            out << buf;
        }
        out << "\n";
    }
    return out.str();
}

int RunLevelReport(const Options& options) {
    const fs::path levels = App::ContentDir(options) / "Levels";
    std::vector<int> which;
    // A named level is taken without looking for its file; ReportLevel finds out whether it loads.
    // Otherwise the count stops at the first gap: files 1, 2 and 4 give levels 1 and 2.
    if (options.level > 0) which.push_back(options.level);
    else
        for (int n = 1; fs::exists(levels / ("Level" + std::to_string(n) + ".json")); ++n) which.push_back(n);
    bool sound = !which.empty();
    std::vector<LevelFacts> all;
    for (int n : which) {
        LevelFacts f = ReportLevel(options, n, 200);
        // Flushed level by level, as one level can take over 200 runs. The text and the verdict
        // are taken from f before it is moved into all.
        std::fputs(FormatLevelFacts(f).c_str(), stdout);
        std::fflush(stdout);
        sound = sound && f.loads && f.won;
        all.push_back(std::move(f));
    }
    if (all.size() > 1) std::fputs(FormatSummary(all).c_str(), stdout);
    return sound ? 0 : 1;
}
