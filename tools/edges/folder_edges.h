#pragma once
// The folder edges of the source tree: which folder's #includes and library links may reach which
// other folder, read from one list, and a checker that reports every include or link that crosses
// an edge not on it.
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace qv::edges {

/// One line of the list: `from` may reach every folder named in `to` (and their subfolders).
struct Rule {
    std::string from;
    std::vector<std::string> to;
    int line = 0;
};

/// The list's lines in order; `errors` holds "LIST:line: ..." for lines it could not read.
struct EdgeList {
    std::vector<Rule> rules;
    std::vector<std::string> errors;
};

/// Reads "folder: folder folder ..." lines; '#' starts a comment. `name` is used in error lines.
EdgeList ParseEdgeList(std::string_view text, std::string_view name);

class Checker {
public:
    /// `exists(path)` tells whether a path relative to the source root names a file there; `shownRoot`
    /// goes before the source files' paths in the problems ("src/").
    Checker(EdgeList list, std::string listName, std::function<bool(const std::string&)> exists,
            std::string shownRoot = "");

    /// The folder on the list that owns `path` (relative to the source root): the longest listed
    /// folder that contains it, or "" when none does.
    std::string FolderOf(std::string_view path) const;

    /// Checks the quoted #includes of one source file.
    void CheckFile(const std::string& path, std::string_view text);
    /// Notes that a library of folder `from` links a library of folder `to` (`what` names the two).
    void AddLink(const std::string& from, const std::string& to, const std::string& what);
    /// Adds the problems that need the whole tree (includes without links, unused edges) and returns
    /// every problem found, one line each, "file:line: ...".
    std::vector<std::string> Finish();

private:
    struct Use {
        std::string where;
        std::string include;
    };

    bool Allowed(const std::string& from, const std::string& to, const Rule** rule) const;
    bool Linked(const std::string& from, const std::string& to) const;

    std::string listName_;
    std::string shownRoot_;
    std::function<bool(const std::string&)> exists_;
    std::map<std::string, Rule> rules_;
    std::set<std::pair<std::string, std::string>> usedNames_;  // (folder, name on its line) reached
    bool linksGiven_ = false;
    std::map<std::string, std::set<std::string>> links_;
    std::map<std::pair<std::string, std::string>, Use> includes_;
    std::vector<std::string> problems_;
};

}  // namespace qv::edges
