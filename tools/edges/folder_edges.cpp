/*
 * Reads the edge list into rules and holds a tree's includes and library links against them. A
 * path belongs to the longest listed folder that contains it, and an edge is allowed when a name
 * on that folder's line covers the target. CheckFile and AddLink report a forbidden edge at once
 * and record the allowed ones; Finish then uses these records to find includes without links and
 * edges without use. Finish therefore comes last, and once, since it appends to the same problem
 * list.
 */
#include "edges/folder_edges.h"

#include <utility>

namespace qv::edges {
namespace {

// The result is a view into the caller's text and lives no longer than that. '\r' counts as blank,
// so files with CRLF line ends read the same.
std::string_view Trim(std::string_view s) {
    const auto b = s.find_first_not_of(" \t\r");
    if (b == std::string_view::npos) return {};
    const auto e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

// Runs of blanks count as one separator, and blank input gives no words, which is how a line like
// "platform/core:" becomes a rule without targets.
std::vector<std::string> Words(std::string_view s) {
    std::vector<std::string> out;
    size_t i = 0;
    while (i < s.size()) {
        const auto b = s.find_first_not_of(" \t\r", i);
        if (b == std::string_view::npos) break;
        auto e = s.find_first_of(" \t\r", b);
        if (e == std::string_view::npos) e = s.size();
        out.emplace_back(s.substr(b, e - b));
        i = e;
    }
    return out;
}

// `path` is `folder` or lies below it.
bool Within(std::string_view path, std::string_view folder) {
    // The '/' test stops a name from matching half a path component: "platform/core" lies within
    // "platform", "platforms/a" does not. The length is compared first, so the index stays in
    // range.
    return path.size() >= folder.size() && path.compare(0, folder.size(), folder) == 0 &&
           (path.size() == folder.size() || path[folder.size()] == '/');
}

// Refusing ':' catches a second colon on a line: in "a: b: c" the word "b:" fails here. A trailing
// '/' is refused because Within expects the slash after the folder name.
bool ValidName(std::string_view n) {
    return !n.empty() && n.front() != '/' && n.back() != '/' && n.find("..") == std::string_view::npos &&
           n.find(':') == std::string_view::npos;
}

std::string At(std::string_view file, int line) { return std::string(file) + ":" + std::to_string(line); }

}  // namespace

EdgeList ParseEdgeList(std::string_view text, std::string_view name) {
    EdgeList list;
    std::set<std::string> seen;
    int number = 0;
    size_t pos = 0;
    // With `<=`, an empty text or the piece after a final newline gets one more pass as an empty
    // line, which is skipped. The last pass sets pos to size + 1 and ends the loop.
    while (pos <= text.size()) {
        auto end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        ++number;
        // The comment is cut before the colon is looked for, so a ':' inside a comment cannot turn
        // a line into a rule.
        if (const auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        line = Trim(line);
        if (line.empty()) continue;
        const auto colon = line.find(':');
        if (colon == std::string_view::npos) {
            list.errors.push_back(At(name, number) + ": expected \"folder: folder ...\"");
            continue;
        }
        Rule r{std::string(Trim(line.substr(0, colon))), Words(line.substr(colon + 1)), number};
        bool ok = ValidName(r.from);
        for (const std::string& t : r.to) ok = ok && ValidName(t);
        if (!ok) {
            list.errors.push_back(At(name, number) + ": a folder name is empty or not relative");
            continue;
        }
        // The first line for a folder stays in force and later ones are only reported. Names enter
        // `seen` after the validity check, so a rejected line does not block a correct one below
        // it.
        if (!seen.insert(r.from).second) {
            list.errors.push_back(At(name, number) + ": \"" + r.from + "\" has a line already");
            continue;
        }
        list.rules.push_back(std::move(r));
    }
    return list;
}

Checker::Checker(EdgeList list, std::string listName, std::function<bool(const std::string&)> exists,
                 std::string shownRoot)
    : listName_(std::move(listName)), shownRoot_(std::move(shownRoot)), exists_(std::move(exists)) {
    problems_ = std::move(list.errors);
    // std::move is only a cast here: the map's pair copies its key from r.from before the Rule is
    // moved into it.
    for (Rule& r : list.rules) rules_.emplace(r.from, std::move(r));
    for (const auto& [from, r] : rules_) {
        for (const std::string& t : r.to) {
            bool names = false;
            // Runs once all rules are in the map, so a line may name a folder listed further down.
            // A target needs no line of its own: "platform" passes when "platform/core" has one.
            for (const auto& [other, _] : rules_) names = names || Within(other, t);
            if (!names) problems_.push_back(At(listName_, r.line) + ": \"" + t + "\" is no folder on the list");
        }
    }
}

// With "game" and "game/ai" both listed, "game/ai/x.h" belongs to "game/ai". A folder's own path
// works as well as a file's, which AddLink relies on.
std::string Checker::FolderOf(std::string_view path) const {
    std::string best;
    for (const auto& [folder, _] : rules_)
        if (Within(path, folder) && folder.size() > best.size()) best = folder;
    return best;
}

// `*rule` is set as soon as `from` has a line, even when the answer is false; it stays untouched
// when there is none. Callers read it only after true.
bool Checker::Allowed(const std::string& from, const std::string& to, const Rule** rule) const {
    const auto it = rules_.find(from);
    if (it == rules_.end()) return false;
    *rule = &it->second;
    for (const std::string& t : it->second.to)
        if (Within(to, t)) return true;
    return false;
}

void Checker::CheckFile(const std::string& path, std::string_view text) {
    const std::string from = FolderOf(path);
    if (from.empty()) {
        problems_.push_back(shownRoot_ + path + ":1: the file's folder has no line on " + listName_);
        return;
    }
    int number = 0;
    size_t pos = 0;
    while (pos < text.size()) {
        auto end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = Trim(text.substr(pos, end - pos));
        pos = end + 1;
        ++number;
        // Works line by line without preprocessing, so an include inside an inactive #if branch is
        // checked too. A line commented out with // is passed over because it does not start with
        // '#'.
        if (line.empty() || line[0] != '#') continue;
        line = Trim(line.substr(1));
        if (line.substr(0, 7) != "include") continue;
        line = Trim(line.substr(7));
        // Drops the <...> form, and also words that merely begin with "include": for `include_next
        // "a.h"` the rest starts with '_'.
        if (line.empty() || line[0] != '"') continue;
        const auto close = line.find('"', 1);
        if (close == std::string_view::npos) continue;
        const std::string include(line.substr(1, close - 1));
        if (!exists_(include)) continue;  // not ours: the compiler finds it elsewhere or complains
        const std::string where = At(shownRoot_ + path, number);
        const std::string to = FolderOf(include);
        if (to.empty()) {
            problems_.push_back(where + ": includes \"" + include + "\", whose folder has no line on " +
                                listName_);
            continue;
        }
        if (to == from) continue;
        const Rule* rule = nullptr;
        if (!Allowed(from, to, &rule)) {
            problems_.push_back(where + ": includes \"" + include + "\", but " + from + " -> " + to +
                                " is not an edge on " + listName_);
            continue;
        }
        // Marks every name on the line that covers the target. With "app: platform platform/core",
        // one include from platform/core uses both names, so neither is reported as unused.
        for (const std::string& t : rule->to)
            if (Within(to, t)) usedNames_.insert({from, t});
        // try_emplace keeps the first include of each edge, so a missing link is reported once,
        // not for every include. Forbidden includes never get here and are not reported a second
        // time for lacking a link.
        includes_.try_emplace({from, to}, Use{where, include});
    }
}

void Checker::AddLink(const std::string& fromDir, const std::string& toDir, const std::string& what) {
    // Set even if this link is then rejected: a single call is enough to make Finish demand a link
    // behind every recorded include.
    linksGiven_ = true;
    const std::string from = FolderOf(fromDir);
    const std::string to = FolderOf(toDir);
    if (from.empty() || to.empty()) {
        problems_.push_back(what + ": a library in a folder that has no line on " + listName_);
        return;
    }
    if (from == to) return;
    const Rule* rule = nullptr;
    if (!Allowed(from, to, &rule)) {
        problems_.push_back(what + ": links " + from + " -> " + to + ", not an edge on " + listName_);
        return;
    }
    for (const std::string& t : rule->to)
        if (Within(to, t)) usedNames_.insert({from, t});
    // Only allowed links enter the graph, so a forbidden one cannot serve to back an include.
    links_[from].insert(to);
}

// Searches the links transitively: with app -> game and game -> platform/core recorded, app
// reaches platform/core without a direct link. `seen` keeps each folder from being queued twice,
// so the search ends even when links form a cycle.
bool Checker::Linked(const std::string& from, const std::string& to) const {
    std::set<std::string> seen{from};
    std::vector<std::string> open{from};
    while (!open.empty()) {
        const std::string f = open.back();
        open.pop_back();
        const auto it = links_.find(f);
        if (it == links_.end()) continue;
        for (const std::string& t : it->second) {
            if (t == to) return true;
            if (seen.insert(t).second) open.push_back(t);
        }
    }
    return false;
}

std::vector<std::string> Checker::Finish() {
    if (linksGiven_) {
        for (const auto& [edge, use] : includes_)
            if (!Linked(edge.first, edge.second))
                problems_.push_back(use.where + ": includes \"" + use.include + "\", but no library of " +
                                    edge.first + " links one of " + edge.second);
    }
    // Goes by the names as written on the list, not by the folders they cover: "platform" counts
    // as used once anything below it was reached.
    for (const auto& [from, r] : rules_)
        for (const std::string& t : r.to)
            if (!usedNames_.count({from, t}))
                problems_.push_back(At(listName_, r.line) + ": " + from + " -> " + t +
                                    " is on the list, but nothing in " + from + " includes or links " + t);
    return problems_;
}

}  // namespace qv::edges
