/*
 * Plays levels with the bot and reports the outcome as one JSON line or as a table of verdicts.
 * PlayLevel does the playing: it resets the process-wide engine, loads the scene and steps frames
 * until the battle is decided or time runs out. RunAutoplay calls it once in its own process.
 * RunCheckLevels first sorts out levels that do not load, then has PlayInParallel fork a child per
 * run; each run comes back through a pipe as the text BotRunJson writes and ParseBotRunJson reads.
 * The judges turn the runs into verdicts, and those decide the exit code.
 */
#include "app/check_levels.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <thread>

#include "app/bot.h"
#include "battle/click_manager.h"
#include "battle/teams.h"
#include "content/asset_paths.h"
#include "content/build_list.h"
#include "content/level_scene.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/json/json_text.h"
#include "platform/scene/scene_manager.h"
#include "platform/store/store.h"
#include "progress/data_manager.h"
#include "progress/store_keys.h"
#include "shell/ui_manager.h"

namespace qv::app {

namespace {

// Levels count from 1 and the table from 0. Outside 1 to 35 the record is 0, which leaves
// TimeLimit at 120 seconds and makes "won too fast" impossible.
double MasterRecord(int level) { return level >= 1 && level <= 35 ? DataManager::kMasterRecords[level - 1] : 0; }

// How long a run may take before it counts as not won.
double TimeLimit(int level) { return 3 * MasterRecord(level) + 120; }

}  // namespace

std::string BotRunJson(const BotRun& r) {
    nlohmann::ordered_json j;
    j["level"] = r.level;
    j["seed"] = r.seed;
    j["style"] = BotStyleName(r.style);
    j["result"] = r.result;
    j["time"] = std::round(r.clearTime * 100) / 100;
    j["defeatedSoldierNum"] = r.defeatedSoldierNum;
    j["lostSoldiersNum"] = r.lostSoldiersNum;
    j["occupiedBuildingsNum"] = r.occupiedBuildingsNum;
    j["lostBuildingsNum"] = r.lostBuildingsNum;
    j["income"] = r.income;
    return j.dump();
}

namespace {

// A whole number in the range of T; a cast of 1e300 or of 2^40 to an int is no number at all.
template <class T>
bool Whole(const nlohmann::json& j, const char* key, T& v) {
    // The JSON library stores non-negative and negative whole numbers as different types, so each
    // is checked against the end of T it could pass: 3000000000 is refused for a 32-bit int, -1
    // for an unsigned seed. A number written as 5.0 is a float and is refused too.
    auto it = j.find(key);
    if (it == j.end() || !it->is_number_integer()) return false;
    if (it->is_number_unsigned()) {
        const uint64_t u = it->get<uint64_t>();
        if (u > static_cast<uint64_t>(std::numeric_limits<T>::max())) return false;
        v = static_cast<T>(u);
        return true;
    }
    const int64_t n = it->get<int64_t>();
    if (n < static_cast<int64_t>(std::numeric_limits<T>::min())) return false;
    v = static_cast<T>(n);  // negative here, and T's minimum is no higher
    return true;
}

// Takes whole numbers as well as fractions, so 12 and 12.0 both read as 12.
bool Real(const nlohmann::json& j, const char* key, double& v) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_number()) return false;
    v = it->get<double>();
    return true;
}

}  // namespace

// Every key BotRunJson writes must be there with the right kind of value; further keys are
// ignored. Fields are filled as they are read, so after false `out` may hold some new values
// beside its old ones.
bool ParseBotRunJson(const std::string& line, BotRun& out) {
    nlohmann::json j;
    std::string error;
    if (!ParseJsonText(line, j, error) || !j.is_object()) return false;
    auto result = j.find("result");
    if (result == j.end() || !result->is_string()) return false;
    out.result = result->get<std::string>();
    auto style = j.find("style");
    if (style == j.end() || !style->is_string() || !ParseBotStyle(style->get<std::string>(), out.style)) return false;
    return Whole(j, "level", out.level) && Whole(j, "seed", out.seed) && Real(j, "time", out.clearTime) &&
           Whole(j, "defeatedSoldierNum", out.defeatedSoldierNum) && Whole(j, "lostSoldiersNum", out.lostSoldiersNum) &&
           Whole(j, "occupiedBuildingsNum", out.occupiedBuildingsNum) &&
           Whole(j, "lostBuildingsNum", out.lostBuildingsNum) && Real(j, "income", out.income);
}

// Plays one battle to its end and leaves its objects standing, so the caller can still shut the
// engine down in its own order. The one seed feeds both the battle's random source and the bot's
// own dice. If the scene does not load, the run returns with its result untouched.
BotRun PlayLevel(int level, uint64_t seed, double dt, double limit, BotStyle style) {
    BotRun r;
    r.level = level;
    r.seed = seed;
    r.style = style;
    Engine& e = Engine::Get();
    e.Reset();
    Random::Seed(seed);
    content::RegisterBuildList();
    const std::string name = std::to_string(level);
    if (!SceneManager::LoadScene(name)) return r;
    PlayerBot bot(seed, style);
    bot.trace = std::getenv("QV_BOT_TRACE") != nullptr;
    const auto wall0 = std::chrono::steady_clock::now();
    // Below zero means the battle has not begun; the limit is counted from the first frame on
    // which the level's scene is active and has its click manager.
    double start = -1;
    // A run stuck on a paused screen still ends.
    const long frameCap = static_cast<long>((limit + 600) / dt);
    // Stands unless the loop sees a decided battle, whether the time limit or the frame cap ends
    // it.
    r.result = "timeout";
    // Counts frames, since game time may stand still on a pause. With a limit of 300 and 60 frames
    // a second the cap is 900 * 60 = 54000 frames.
    for (long f = 0; f < frameCap; ++f) {
        bot.Tick();
        e.Step(dt);
        ++r.frames;
        if (start < 0 && ClickManager::_ClickManager && SceneManager::GetActiveScene().name == name)
            start = Time::timeAsDouble();
        // The result is looked at before the limit, so a battle decided on the very frame that
        // passes the limit still counts as won or lost.
        const ClickManager* cm = ClickManager::_ClickManager.get();
        if (cm && cm->result != BattleResult::undecided) {
            r.result = cm->isWin() ? "win" : "lose";
            break;
        }
        if (start >= 0 && Time::timeAsDouble() - start > limit) break;
    }
    r.clearTime = start >= 0 ? Time::timeAsDouble() - start : 0;
    // The battle clock the win panel shows and the store keeps, once the HUD runs one.
    if (UIManager* ui = UIManager::uiManager.get(); ui && ui->timer > 0) r.clearTime = ui->timer;
    if (bot.trace)
        if (ClickManager* cm = ClickManager::_ClickManager.get()) {
            for (Team team : {Team::yellow, Team::green, Team::blue})
                for (const auto& t : cm->Troops(team))
                    QV_LOG_INFO("end troop: %s live=%d at %.1f %.1f", t ? t->name.c_str() : "(gone)", t ? 1 : 0,
                                t ? t->transform()->position().x : 0.f, t ? t->transform()->position().z : 0.f);
            QV_LOG_INFO("end lose=%zu", cm->lose.size());
        }
    if (bot.trace)
        for (const SeenBuilding& b : PlayerBot::Look())
            QV_LOG_INFO("end: %s %s %s %.0f/%d%s", b.id.c_str(), b.kind.c_str(), TeamName(b.layer).c_str(), b.garrison,
                        b.capacity, b.onScreen ? "" : " (out of sight)");
    // The counts live in the battle's own objects, so they are read before anything resets the
    // engine; without those objects the run keeps its initial values.
    if (DataManager* d = DataManager::_dataManager.get()) {
        r.defeatedSoldierNum = d->defeatedSoldierNum;
        r.lostSoldiersNum = d->lostSoldiersNum;
        r.occupiedBuildingsNum = d->occupiedBuildingsNum;
        r.lostBuildingsNum = d->lostBuildingsNum;
    }
    if (ClickManager* cm = ClickManager::_ClickManager.get()) r.income = cm->profit;
    r.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count();
    return r;
}

// Returns 0 for a lost or timed-out battle too: the outcome is in the printed line, and 2 is kept
// for a missing level number.
int RunAutoplay(const Options& o) {
    if (o.level < 1) {
        std::fprintf(stderr, "quorvane: --autoplay needs --level N\n");
        return 2;
    }
    BotStyle style = BotStyle::player;
    ParseBotStyle(o.style, style);  // the options hold a known name
    const BotRun r = PlayLevel(o.level, o.seed, o.dt.value_or(1.0 / 60.0), TimeLimit(o.level), style);
    Engine::Get().SendApplicationQuit();
    std::printf("%s\n", BotRunJson(r).c_str());
    std::fflush(stdout);
    // The battle's objects go before the store closes, as at the end of any run.
    Engine::Get().Reset();
    return 0;
}

// One win is enough to get a median, and only won runs enter it; lost, timed-out and crashed runs
// count just by not being wins.
LevelVerdict JudgeLevel(int level, double masterRecord, const std::vector<BotRun>& runs) {
    LevelVerdict v;
    v.level = level;
    v.masterRecord = masterRecord;
    v.runs = runs;
    std::vector<double> times;
    for (const BotRun& r : runs)
        if (r.result == "win") times.push_back(r.clearTime);
    v.wins = static_cast<int>(times.size());
    if (times.empty()) {
        v.why = "never won";
        return v;
    }
    std::sort(times.begin(), times.end());
    const size_t m = times.size() / 2;
    // For 40, 50, 70 the middle one, 50, is taken; for 40, 50, 70, 90 the mean of the middle two,
    // 60.
    v.medianClear = times.size() % 2 ? times[m] : (times[m - 1] + times[m]) / 2;
    // The first levels are made for a new player, so a practised one may well clear them fast; past
    // them a level won in under a third of its record has lost its fight.
    const double floorShare = level <= kNoviceLevels ? 0.1 : 1.0 / 3;
    // With a record of 90 seconds, a level past the novice ones needs a median of at least 30; a
    // novice level needs 9.
    if (v.medianClear < masterRecord * floorShare) {
        v.why = "won too fast";
        return v;
    }
    v.ok = true;
    return v;
}

LevelVerdict JudgeNoviceLevel(int level, const std::vector<BotRun>& runs) {
    // A record of 0 switches off the speed floor, so this call serves to count wins and find the
    // median; its verdict is replaced below.
    LevelVerdict v = JudgeLevel(level, 0, runs);
    const int n = static_cast<int>(runs.size());
    // Level 1 must be won in every run, and in at least one. The others need strictly more than
    // half: of 4 runs, 2 wins fail (4 > 4 is false) and 3 pass. No runs at all fails either way.
    v.ok = level == 1 ? n > 0 && v.wins == n : 2 * v.wins > n;
    v.why = v.ok ? "" : level == 1 ? "lost a run" : "won no more than half";
    return v;
}

namespace {

// One run to play. The parent keeps it beside the child, so a run that sends nothing back can
// still be named.
struct Job {
    int level;
    uint64_t seed;
    BotStyle style;
};

int Count(const std::vector<BotRun>& runs, const char* result) {
    return static_cast<int>(std::count_if(runs.begin(), runs.end(), [result](const BotRun& r) { return r.result == result; }));
}

// Plays the jobs in up to `workers` child processes; each child sends back its one JSON line.
std::vector<BotRun> PlayInParallel(const std::vector<Job>& jobs, int workers, double dt) {
    // Processes and not threads, because the engine and the battle's managers are single per
    // process; a crash also costs only its own run.
    struct Child {
        pid_t pid;
        int fd;
        Job job;
        std::string out;
    };
    std::vector<BotRun> done;
    std::vector<Child> running;
    size_t next = 0;
    // Emptied before forking, or a child would inherit a copy of pending text and could print it
    // again.
    std::fflush(stdout);
    std::fflush(stderr);
    while (next < jobs.size() || !running.empty()) {
        while (next < jobs.size() && static_cast<int>(running.size()) < workers) {
            const Job job = jobs[next++];
            int fds[2];
            // The job is already off the list, so it is dropped and not tried again: fewer runs
            // can come back than jobs went in. The same holds when fork fails.
            if (pipe(fds) != 0) {
                QV_LOG_ERROR("check-levels: no pipe for level %d", job.level);
                continue;
            }
            const pid_t pid = fork();
            if (pid == 0) {
                close(fds[0]);
                BotRun r = PlayLevel(job.level, job.seed, dt, TimeLimit(job.level), job.style);
                const std::string line =
                    BotRunJson(r) + " " + std::to_string(r.wallSeconds) + " " + std::to_string(r.frames) + "\n";
                const ssize_t w = write(fds[1], line.data(), line.size());
                // Leaves at once, without the exit handlers and stream buffers inherited from the
                // parent.
                _exit(w == static_cast<ssize_t>(line.size()) ? 0 : 1);
            }
            // The parent must drop its write end, or the read below would never see the end of the
            // child's output. Doing it before the next fork also keeps later children from holding
            // it open.
            close(fds[1]);
            if (pid < 0) {
                close(fds[0]);
                QV_LOG_ERROR("check-levels: cannot start a process for level %d", job.level);
                continue;
            }
            running.push_back({pid, fds[0], job, {}});
        }
        // Rebuilt on every pass so that polls[i] belongs to running[i].
        std::vector<pollfd> polls;
        for (const Child& c : running) polls.push_back({c.fd, POLLIN, 0});
        if (poll(polls.data(), polls.size(), 1000) <= 0) continue;
        // Goes backwards because finished children are erased on the way: erasing entry i shifts
        // only those already visited.
        for (size_t i = running.size(); i-- > 0;) {
            if (!(polls[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            Child& c = running[i];
            char buf[512];
            const ssize_t n = read(c.fd, buf, sizeof buf);
            if (n > 0) {
                c.out.append(buf, static_cast<size_t>(n));
                continue;
            }
            // Nothing more will come (end of output or a read error), so the child is collected
            // here, which keeps it from staying a zombie.
            close(c.fd);
            int status = 0;
            waitpid(c.pid, &status, 0);
            BotRun r;
            r.level = c.job.level;
            r.seed = c.job.seed;
            r.style = c.job.style;
            // Splits the object from the two numbers behind it: in `{...} 4.2 9000` the brace
            // belongs to the JSON, and the scan starts two characters on, at 4.2.
            const size_t space = c.out.find("} ");
            if (space != std::string::npos && ParseBotRunJson(c.out.substr(0, space + 1), r)) {
                std::sscanf(c.out.c_str() + space + 2, "%lf %ld", &r.wallSeconds, &r.frames);
            } else {
                r.result = "error";
                QV_LOG_ERROR("check-levels: level %d seed %llu: the run crashed (status %d)", c.job.level,
                             static_cast<unsigned long long>(c.job.seed), status);
            }
            done.push_back(r);
            running.erase(running.begin() + static_cast<long>(i));
        }
    }
    return done;
}

}  // namespace

int RunCheckLevels(const Options& o) {
    const auto wall0 = std::chrono::steady_clock::now();
    // The checker plays as a new player: nothing of the real store may leak in or be written.
    Store::Close();
    Store::OpenInMemory();
    const int k = std::max(1, o.seeds);
    std::vector<LevelVerdict> verdicts;
    std::vector<Job> jobs;
    for (int n = 1; n <= kLevelCount; ++n) {
        if (o.level > 0 && n != o.level) continue;
        LevelVerdict v;
        v.level = n;
        v.masterRecord = MasterRecord(n);
        const std::string path = content::LevelFilePath(n);
        if (path.empty()) v.loadError = "levels/" + std::string(n < 10 ? "0" : "") + std::to_string(n) + ".json is missing";
        else if (std::string error; !content::LoadCheckedLevel(path, error)) v.loadError = error;
        // Only a level that loads gets runs. With 5 seeds a novice level makes 10 jobs, 5 for each
        // style, and a later one 5.
        if (v.loadError.empty())
            for (int s = 1; s <= k; ++s) {
                jobs.push_back({n, static_cast<uint64_t>(s), BotStyle::player});
                if (n <= kNoviceLevels) jobs.push_back({n, static_cast<uint64_t>(s), BotStyle::novice});
            }
        verdicts.push_back(v);
    }
    // Longest levels first, so that the last processes to finish are short ones.
    std::stable_sort(jobs.begin(), jobs.end(), [](const Job& a, const Job& b) {
        return MasterRecord(a.level) > MasterRecord(b.level);
    });
    // This may be 0 when the count is unknown, hence the floor of 1 below. Text that is no
    // positive number in QV_CHECK_JOBS is ignored.
    int workers = static_cast<int>(std::thread::hardware_concurrency());
    if (const char* env = std::getenv("QV_CHECK_JOBS"); env && std::atoi(env) > 0) workers = std::atoi(env);
    workers = std::max(1, workers);
    const std::vector<BotRun> runs = PlayInParallel(jobs, workers, o.dt.value_or(1.0 / 60.0));

    std::map<int, std::vector<BotRun>> byLevel, novice;
    double simulated = 0, busy = 0;
    for (const BotRun& r : runs) {
        (r.style == BotStyle::novice ? novice : byLevel)[r.level].push_back(r);
        simulated += r.clearTime;
        busy += r.wallSeconds;
    }
    int failed = 0;
    std::printf("level  wins  lost  timeout  median s  master s  ratio  verdict\n");
    for (LevelVerdict& v : verdicts) {
        if (!v.loadError.empty()) {
            std::printf("%5d     -     -        -         -  %8.0f      -  does not load: %s\n", v.level, v.masterRecord,
                        v.loadError.c_str());
            ++failed;
            continue;
        }
        // Makes an empty list if no run came back, which JudgeLevel fails as "never won". Runs
        // arrive in the order they finish, so they are sorted by seed to keep the verdict's list
        // steady.
        auto& lr = byLevel[v.level];
        std::sort(lr.begin(), lr.end(), [](const BotRun& a, const BotRun& b) { return a.seed < b.seed; });
        v = JudgeLevel(v.level, v.masterRecord, lr);
        if (!v.ok) ++failed;
        // Crashed runs have no column: 3 wins of 5 with 1 lost and 0 timeouts means one crashed or
        // never started.
        std::printf("%5d  %2d/%-2d  %4d  %7d  %8.1f  %8.0f  %5.2f  %s\n", v.level, v.wins, k, Count(lr, "lose"),
                    Count(lr, "timeout"), v.medianClear, v.masterRecord,
                    v.masterRecord > 0 ? v.medianClear / v.masterRecord : 0.0, v.ok ? "ok" : v.why.c_str());
    }
    // The novice: the first levels must be won by a player who only sends from the fullest building.
    if (!novice.empty()) std::printf("novice level  wins  lost  timeout  median s  verdict\n");
    for (auto& [level, lr] : novice) {
        std::sort(lr.begin(), lr.end(), [](const BotRun& a, const BotRun& b) { return a.seed < b.seed; });
        const LevelVerdict v = JudgeNoviceLevel(level, lr);
        if (!v.ok) ++failed;
        std::printf("novice %5d  %2d/%-2d  %4d  %7d  %8.1f  %s\n", level, v.wins, k, Count(lr, "lose"), Count(lr, "timeout"),
                    v.medianClear, v.ok ? "ok" : v.why.c_str());
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count();
    // The speed is per process: 6000 game seconds in 60 seconds of process time print as 100x,
    // however many processes shared the work.
    std::printf("%zu runs, %.0f game seconds in %.1f s of process time (%.0fx real time per process), %.1f s wall "
                "with %d processes\n",
                runs.size(), simulated, busy, busy > 0 ? simulated / busy : 0.0, wall, workers);
    std::printf("%s\n", failed ? "FAILED" : "all levels pass");
    std::fflush(stdout);
    // Load failures and both kinds of verdict add to one count, so a level can be in it twice;
    // only whether it is zero matters.
    return failed ? 1 : 0;
}

}  // namespace qv::app
