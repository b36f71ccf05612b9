// Checks the source tree against the folder edge list: every quoted #include and every library link
// between folders must be an edge on the list, and every edge on the list must be used.
// Usage: qv_check_edges SOURCE_ROOT EDGE_LIST [LINKS]
// LINKS holds one "from-folder<TAB>to-folder<TAB>description" line per library link (the build writes it).
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "edges/folder_edges.h"

namespace fs = std::filesystem;

namespace {

// Replaces `out` with the file's bytes, unchanged by any newline translation. When the file cannot
// be opened it returns false and leaves `out` alone; an empty file gives an empty string and true.
bool Read(const fs::path& p, std::string& out) {
    std::ifstream in(p, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    out = s.str();
    return true;
}

// The comparison is case-sensitive: "a.H" is not taken as a source.
bool IsSource(const fs::path& p) {
    const std::string e = p.extension().string();
    return e == ".h" || e == ".hpp" || e == ".cpp" || e == ".cc" || e == ".inl";
}

}  // namespace

// Exits with 0 when everything keeps to the list, 1 when there are problems, and 2 for wrong
// arguments or an input that cannot be read.
int main(int argc, char** argv) {
    if (argc < 3 || argc > 4) {
        std::fprintf(stderr, "usage: %s SOURCE_ROOT EDGE_LIST [LINKS]\n", argv[0]);
        return 2;
    }
    fs::path root = fs::path(argv[1]).lexically_normal();
    if (root.filename().empty()) root = root.parent_path();  // "src/" names the folder "src"
    const fs::path listPath = argv[2];
    std::string listText;
    if (!Read(listPath, listText)) {
        std::fprintf(stderr, "%s: cannot read the edge list\n", listPath.string().c_str());
        return 2;
    }
    const std::string listName = listPath.filename().string();
    // The predicate holds `root` by reference, so `root` must outlive the checker and stay
    // unchanged. For a root of "tree/src", problems show paths that begin with "src/".
    qv::edges::Checker checker(qv::edges::ParseEdgeList(listText, listName), listName,
                               [&root](const std::string& p) { return fs::is_regular_file(root / p); },
                               root.filename().string() + "/");

    std::vector<std::string> files;
    for (const auto& e : fs::recursive_directory_iterator(root))
        if (e.is_regular_file() && IsSource(e.path())) files.push_back(fs::relative(e.path(), root).generic_string());
    // Directory iteration has no fixed order. Sorting keeps the output the same between runs, and
    // also decides which include is named for an edge without a link, since the checker remembers
    // the first.
    std::sort(files.begin(), files.end());
    for (const std::string& f : files) {
        std::string text;
        if (!Read(root / f, text)) {
            std::fprintf(stderr, "%s: cannot read\n", f.c_str());
            return 2;
        }
        checker.CheckFile(f, text);
    }

    size_t links = 0;
    if (argc == 4) {
        std::string text;
        if (!Read(argv[3], text)) {
            std::fprintf(stderr, "%s: cannot read the library links\n", argv[3]);
            return 2;
        }
        std::istringstream in(text);
        std::string line;
        while (std::getline(in, line)) {
            const auto a = line.find('\t');
            // Without a first tab, `b` takes over npos, so the one test below covers both missing
            // tabs. For "app<TAB>game<TAB>text", a is 3 and b is 8, and the middle field is the 8
            // - 3 - 1 = 4 characters from position 4.
            const auto b = a == std::string::npos ? a : line.find('\t', a + 1);
            if (b == std::string::npos) continue;
            checker.AddLink(line.substr(0, a), line.substr(a + 1, b - a - 1), line.substr(b + 1));
            ++links;
        }
    }

    // Has to come after the last CheckFile and AddLink, as it judges unused edges and unbacked
    // includes from all they recorded.
    const std::vector<std::string> problems = checker.Finish();
    for (const std::string& p : problems) std::fprintf(stderr, "%s\n", p.c_str());
    if (!problems.empty()) {
        std::fprintf(stderr, "%zu folder edge problem(s); the allowed edges are in %s\n", problems.size(),
                     listPath.string().c_str());
        return 1;
    }
    std::printf("folder edges: %zu files and %zu library links keep to %s\n", files.size(), links,
                listName.c_str());
    return 0;
}
