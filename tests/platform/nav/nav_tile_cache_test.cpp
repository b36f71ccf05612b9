/*
 * Checks that a ground built once is kept in a file and loaded by a later build of the same input,
 * that a damaged file is noticed and replaced, and that folders of baked grounds are read without
 * being changed. The cache folder, the baked folders and the grounds kept in memory are state of
 * NavMesh shared by the whole process, so the fixture sets them before each test and clears them
 * after it. ForgetBuilt stands for a new run: without it a second Build could be answered from
 * memory and no file would be read. Equal corners from Path() show that two builds gave the same
 * ground.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/nav/nav_mesh.h"
#include "support/engine_fixture.h"

namespace qv {
namespace {

namespace fs = std::filesystem;

// A field with a rock in the middle: paths bend around it.
NavMeshInput Field(float rockX) {
    NavMeshInput in;
    in.groundMin = {-12, 0, -8};
    in.groundMax = {12, 0, 8};
    // rockX is the one thing that differs between two fields. With size 3 the rock spans about x
    // -1.5 to 1.5 for Field(0) and 2.5 to 5.5 for Field(4), in the way of Path() both times, but
    // with different corners.
    in.boxes.push_back({{rockX, 0.5f, 0}, {3, 1, 3}, 20});
    in.cylinders.push_back({{-6, 0.5f, 3}, 0.8f, 1});
    return in;
}

// Runs on whichever ground was built last, so the order of Build and Path() calls matters. The
// status is dropped; a test that needs a real detour checks for more than two corners, as a clear
// line has just its two ends.
std::vector<Vec3> Path() {
    std::vector<Vec3> corners;
    NavMesh::CalculatePath({-10, 0, 0}, {10, 0, 0.5f}, corners);
    return corners;
}

class NavTileCache : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The process id keeps two test runs on one machine out of each other's folder.
        dir = (fs::temp_directory_path() / ("qv-nav-cache-" + std::to_string(::getpid()))).string();
        fs::remove_all(dir);
        NavMesh::SetCacheDir(dir);
        NavMesh::ForgetBuilt();
        // Tests count these lines exactly, so Info is left out.
        old = SetLogSink([this](LogLevel l, const std::string& s) {
            if (l != LogLevel::Info) warnings.push_back(s);
        });
    }
    void TearDown() override {
        // The sink captures this fixture, so it has to be replaced before the fixture is
        // destroyed.
        SetLogSink(old);
        NavMesh::SetBakedDirs({});
        NavMesh::SetCacheDir({});
        NavMesh::ForgetBuilt();
        fs::remove_all(dir);
        EngineTest::TearDown();
    }
    // The name comes from the input alone, so a test can ask for the path whether or not the file
    // exists.
    std::string File(const NavMeshInput& in) const { return (fs::path(dir) / NavMesh::CacheFileName(in)).string(); }

    std::string dir;
    std::vector<std::string> warnings;
    LogSink old;
};

TEST_F(NavTileCache, ALaterRunLoadsTheGroundAnEarlierOneBuiltAndFindsTheSamePaths) {
    const NavMeshInput in = Field(0);
    const NavBuildResult built = NavMesh::Build(in);
    ASSERT_TRUE(built.ok());
    const std::vector<Vec3> fresh = Path();
    ASSERT_GT(fresh.size(), 2u) << "the path bends around the rock";
    ASSERT_TRUE(fs::exists(File(in)));

    NavMesh::ForgetBuilt();  // a new run: only the folder remembers
    // Set back by an hour, a rewrite would show even on a file system with coarse time stamps.
    const auto stamp = fs::last_write_time(File(in)) - std::chrono::hours(1);
    fs::last_write_time(File(in), stamp);
    const NavBuildResult loaded = NavMesh::Build(in);
    EXPECT_EQ(loaded.polygons, built.polygons);
    EXPECT_EQ(Path(), fresh);
    EXPECT_EQ(fs::last_write_time(File(in)), stamp) << "read, not built and written again";

    // Another ground is another file; each input loads its own.
    const NavMeshInput other = Field(4);
    // This also makes the other field the current ground, which the path comparison further down
    // relies on.
    ASSERT_TRUE(NavMesh::Build(other).ok());
    EXPECT_NE(File(other), File(in));
    // These two are not built, just named: they differ in nothing but the area number, 1 against
    // 2.
    NavMeshInput marked = in, renumbered = in;
    marked.areas.push_back({{6, 0, 0}, 1.5f, 1});
    renumbered.areas.push_back({{6, 0, 0}, 1.5f, 2});
    EXPECT_NE(File(marked), File(in)) << "the areas are part of the ground";
    EXPECT_NE(File(marked), File(renumbered));
    EXPECT_NE(Path(), fresh);
    NavMesh::ForgetBuilt();
    // The file written last belongs to the other field, so equal corners prove that the lookup
    // goes by input.
    NavMesh::Build(in);
    EXPECT_EQ(Path(), fresh);
    EXPECT_TRUE(warnings.empty());
}

TEST_F(NavTileCache, ADamagedFileIsSaidRemovedAndBuiltAgain) {
    const NavMeshInput in = Field(0);
    ASSERT_TRUE(NavMesh::Build(in).ok());
    const std::vector<Vec3> fresh = Path();
    const std::string file = File(in);
    // The size of the whole file places the changed byte and later shows that the rewrite is
    // complete.
    const auto size = fs::file_size(file);
    struct Damage {
        const char* what;
        void (*apply)(const std::string& file, uintmax_t size);
    };
    const Damage cases[] = {
        {"cut short", [](const std::string& f, uintmax_t n) { fs::resize_file(f, n / 2); }},
        {"a byte changed",
         [](const std::string& f, uintmax_t n) {
             // Opening for both reading and writing keeps the content. One byte is replaced 20
             // before the end, so the length stays right and the size alone cannot give the damage
             // away.
             std::fstream s(f, std::ios::in | std::ios::out | std::ios::binary);
             s.seekp(static_cast<std::streamoff>(n - 20));
             s.put('\x5a');
         }},
        {"empty", [](const std::string& f, uintmax_t) { std::ofstream(f, std::ios::trunc); }},
    };
    // The cases share one file: each rebuild has to restore it before the next damage is applied.
    for (const Damage& d : cases) {
        SCOPED_TRACE(d.what);
        d.apply(file, size);
        warnings.clear();
        NavMesh::ForgetBuilt();
        ASSERT_TRUE(NavMesh::Build(in).ok());
        EXPECT_EQ(Path(), fresh);
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find("damaged"), std::string::npos) << warnings[0];
        EXPECT_EQ(fs::file_size(file), size) << "written again whole";
    }
}

TEST_F(NavTileCache, AFolderThatCannotBeWrittenIsSaidOnceAndGroundsStillBuild) {
    // SetUp has removed the folder, so its path is free for a plain file, which then blocks
    // creating the folder.
    std::ofstream(dir) << "a file where the folder should be";
    const NavMeshInput a = Field(0), b = Field(4);
    EXPECT_TRUE(NavMesh::Build(a).ok());
    EXPECT_TRUE(NavMesh::Build(b).ok());
    EXPECT_EQ(warnings.size(), 1u);
    // The second field is current by now, so the first is built again before its path is asked
    // for.
    NavMesh::Build(a);  // this run still keeps it in memory
    EXPECT_GT(Path().size(), 2u);
    fs::remove(dir);
}

TEST_F(NavTileCache, GroundsBakedAheadLoadFromTheirFolderWhichIsNeverWritten) {
    // Baked: the same build into a folder of its own, as the game's data ships it.
    const std::string baked = dir + "-baked";
    // This folder lies beside the fixture's own, not in it, so the test has to clear it itself,
    // here and at the end.
    fs::remove_all(baked);
    NavMesh::SetCacheDir(baked);
    const NavMeshInput in = Field(0), other = Field(4);
    // The counter runs on across tests, so the checks compare with its value at the start.
    const uint64_t built = NavMesh::groundsBuilt();
    const NavBuildResult first = NavMesh::Build(in);
    ASSERT_TRUE(first.ok());
    EXPECT_EQ(NavMesh::groundsBuilt(), built + 1);
    const std::vector<Vec3> fresh = Path();
    EXPECT_EQ(NavMesh::CacheFilesUsed(), std::vector<std::string>{NavMesh::CacheFileName(in)});
    const std::string bakedFile = (fs::path(baked) / NavMesh::CacheFileName(in)).string();
    const auto size = fs::file_size(bakedFile);

    NavMesh::SetCacheDir(dir);
    // The missing folder comes first to show that the search passes over it and goes on to the
    // next.
    NavMesh::SetBakedDirs({dir + "-missing", baked});
    NavMesh::ForgetBuilt();
    const NavBuildResult loaded = NavMesh::Build(in);
    EXPECT_EQ(NavMesh::groundsBuilt(), built + 1) << "loaded, not built";
    EXPECT_EQ(loaded.polygons, first.polygons);
    EXPECT_EQ(Path(), fresh);
    EXPECT_FALSE(fs::exists(File(in))) << "found baked: the cache folder is left alone";

    // A ground nobody baked is built and kept in the cache folder, not in the baked one.
    NavMesh::Build(other);
    EXPECT_EQ(NavMesh::groundsBuilt(), built + 2);
    EXPECT_TRUE(fs::exists(File(other)));
    EXPECT_FALSE(fs::exists(fs::path(baked) / NavMesh::CacheFileName(other)));

    // A damaged baked file is said and skipped, never removed: it belongs to the installed game.
    {
        std::fstream f(bakedFile, std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(static_cast<std::streamoff>(size - 20));
        f.put('\x5a');
    }
    NavMesh::ForgetBuilt();
    warnings.clear();
    NavMesh::Build(in);
    // Memory is forgotten, the baked file is refused and the cache folder has no file for this
    // input yet, so a third build is all that is left.
    EXPECT_EQ(NavMesh::groundsBuilt(), built + 3);
    EXPECT_EQ(Path(), fresh);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("damaged"), std::string::npos) << warnings[0];
    EXPECT_EQ(fs::file_size(bakedFile), size);
    EXPECT_TRUE(fs::exists(File(in))) << "the rebuilt ground is cached for the next run";
    fs::remove_all(baked);
}

}  // namespace
}  // namespace qv
