// The folder edge check on a small tree: a game folder over a two-part engine, and an app on top.
#include "edges/folder_edges.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace qv::edges {
namespace {

constexpr const char* kList =
    "# a small house\n"
    "app: game platform\n"
    "game: platform/core   # not the interface\n"
    "platform/core:\n"
    "platform/ui: platform/core\n";

// Stands in for the disk. A path missing here counts as outside the tree and its include is
// ignored, so a new case needs its included header added. "extra/x.h" is present although no line
// of kList covers extra.
const std::set<std::string> kFiles = {"app/main.cpp",        "game/a.h", "game/b.h", "platform/core/log.h",
                                      "platform/ui/button.h", "extra/x.h"};

// Each call gives a fresh checker, because problems and used edges pile up inside one.
Checker MakeChecker(const char* list = kList) {
    return Checker(ParseEdgeList(list, "edges.txt"), "edges.txt",
                   [](const std::string& p) { return kFiles.count(p) > 0; }, "src/");
}

// Keeps the entries that begin with `prefix`, in their order. A tree of one file leaves most edges
// unused and Finish reports those too, under "edges.txt:", so a test about one file has to filter
// them out.
std::vector<std::string> Starting(const std::vector<std::string>& all, const std::string& prefix) {
    std::vector<std::string> out;
    for (const std::string& p : all)
        if (p.rfind(prefix, 0) == 0) out.push_back(p);
    return out;
}

TEST(FolderEdgesTest, AnIncludeAcrossAnEdgeNotOnTheListNamesTheFileAndLine) {
    struct Case {
        const char* file;
        const char* include;
        const char* problem;  // nullptr: allowed
    };
    const Case cases[] = {
        {"game/a.cpp", "game/b.h", nullptr},
        {"game/a.cpp", "platform/core/log.h", nullptr},
        {"game/a.cpp", "platform/ui/button.h", "game -> platform/ui is not an edge"},
        {"platform/core/x.cpp", "game/a.h", "platform/core -> game is not an edge"},
        {"platform/ui/x.cpp", "platform/core/log.h", nullptr},
        {"platform/core/x.cpp", "platform/ui/button.h", "platform/core -> platform/ui is not an edge"},
        {"app/main.cpp", "platform/ui/button.h", nullptr},  // a name covers its subfolders
        {"game/a.cpp", "nlohmann/json.hpp", nullptr},       // not in the tree
        {"game/a.cpp", "extra/x.h", "whose folder has no line"},
        {"extra/y.cpp", "game/a.h", "the file's folder has no line"},
    };
    for (const Case& c : cases) {
        Checker checker = MakeChecker();
        // The include stands on the third line, with blanks before and after the '#', so each case
        // also covers the trimming and the line count.
        const std::string text = std::string("#pragma once\n// the header\n  #  include \"") + c.include +
                                 "\"\n#include <vector>\n";
        checker.CheckFile(c.file, text);
        const auto found = Starting(checker.Finish(), std::string("src/") + c.file + ":");
        if (!c.problem) {
            // The message is evaluated only when the expectation fails, so front() is never called
            // on an empty vector.
            EXPECT_TRUE(found.empty()) << c.file << " " << c.include << ": " << found.front();
            continue;
        }
        // ASSERT rather than EXPECT, because the lines below read found[0].
        ASSERT_EQ(found.size(), 1u) << c.file << " " << c.include;
        EXPECT_NE(found[0].find(c.problem), std::string::npos) << found[0];
        if (std::string(c.file) != "extra/y.cpp") {
            EXPECT_EQ(found[0].rfind(std::string("src/") + c.file + ":3: includes \"" + c.include, 0), 0u)
                << found[0];
        }
    }
}

// Uses every edge of kList at least once, so that no unused-edge problem mixes with the two
// expected ones. The include in platform/ui/b.cpp counts as a use of its edge even though no link
// backs it.
TEST(FolderEdgesTest, LinksMustBeOnTheListAndBackEveryInclude) {
    Checker checker = MakeChecker();
    checker.CheckFile("app/main.cpp", "#include \"platform/core/log.h\"\n#include \"game/a.h\"\n");
    checker.CheckFile("game/a.cpp", "#include \"platform/core/log.h\"\n");
    checker.CheckFile("platform/ui/b.cpp", "#include \"platform/core/log.h\"\n");
    checker.AddLink("app", "game", "qv_app links qv_game");
    checker.AddLink("game", "platform/core", "qv_game links qv_core");
    checker.AddLink("game", "platform/ui", "qv_game links qv_ui");  // not on the list
    const auto problems = checker.Finish();

    // app's include of platform/core is backed through game's library; platform/ui links nothing.
    const std::vector<std::string> expected = {
        "qv_game links qv_ui: links game -> platform/ui, not an edge on edges.txt",
        "src/platform/ui/b.cpp:1: includes \"platform/core/log.h\", but no library of platform/ui links one "
        "of platform/core",
    };
    // Compares the order as well: the forbidden link is recorded during AddLink, the unbacked
    // include only in Finish.
    EXPECT_EQ(problems, expected);
}

// No link is added here, so the includes need no backing and only unused edges remain. They come
// out sorted by folder name, app before game, whatever the order of the list.
TEST(FolderEdgesTest, AnEdgeThatNothingUsesIsReportedAtItsLine) {
    Checker checker = MakeChecker();
    checker.CheckFile("app/main.cpp", "#include \"game/a.h\"\n");
    checker.CheckFile("platform/ui/b.cpp", "#include \"platform/core/log.h\"\n");
    const std::vector<std::string> expected = {
        "edges.txt:2: app -> platform is on the list, but nothing in app includes or links platform",
        "edges.txt:3: game -> platform/core is on the list, but nothing in game includes or links "
        "platform/core",
    };
    EXPECT_EQ(checker.Finish(), expected);
}

TEST(FolderEdgesTest, ABadListSaysWhichLine) {
    struct Case {
        const char* list;
        const char* problem;
    };
    // The last list parses without error; its misspelt target shows up only when the names are
    // compared with the folders that have lines.
    const Case cases[] = {
        {"app: game\napp game\ngame:\n", "edges.txt:2: expected \"folder: folder ...\""},
        {"app: game\ngame:\napp:\n", "edges.txt:3: \"app\" has a line already"},
        {"/app: game\ngame:\n", "edges.txt:1: a folder name is empty or not relative"},
        {"app: gmae\ngame:\n", "edges.txt:1: \"gmae\" is no folder on the list"},
    };
    for (const Case& c : cases) {
        // No file is checked, so unused edges may follow in the result. Problems of the list
        // itself are stored first, which is why front() is the one to compare.
        const auto problems = MakeChecker(c.list).Finish();
        ASSERT_FALSE(problems.empty()) << c.list;
        EXPECT_EQ(problems.front(), c.problem) << c.list;
    }
}

}  // namespace
}  // namespace qv::edges
