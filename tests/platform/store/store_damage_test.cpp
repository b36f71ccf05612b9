#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "store_fixture.h"

namespace qv {
namespace {

using test::StoreTest;
namespace fs = std::filesystem;

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void WriteAll(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::string Garbage(size_t n, unsigned seed) {
    std::mt19937 rng(seed);
    std::string s(n, '\0');
    for (char& c : s) c = static_cast<char>(rng());
    return s;
}

// Enough rows for the file to span many pages, so that cutting it in half loses real content.
void Fill(int n) {
    for (int i = 0; i < n; ++i) Store::SetString("row" + std::to_string(i), std::string(200, 'a' + i % 26));
}

void Truncate(const std::string& path) { fs::resize_file(path, fs::file_size(path) / 2); }

class StoreDamageTest : public StoreTest {
protected:
    // The open must report the damage in one line that names the kept file, and keep it.
    std::string ExpectMovedAside() {
        auto aside = Named("prefs.damaged-");
        EXPECT_FALSE(aside.empty());
        EXPECT_FALSE(warnings.empty());
        if (aside.empty() || warnings.empty()) return {};
        std::sort(aside.begin(), aside.end());
        EXPECT_NE(warnings.back().find(aside.front()), std::string::npos) << warnings.back();
        return aside.front();
    }
};

TEST_F(StoreDamageTest, ADamagedFileIsKeptAsideAndTheStoreStartsEmptyWhenThereIsNoSnapshot) {
    enum class Damage { GarbageWithWalAndShm, Truncated, ForeignTable };
    for (Damage damage : {Damage::GarbageWithWalAndShm, Damage::Truncated, Damage::ForeignTable}) {
        SCOPED_TRACE(static_cast<int>(damage));
        Store::Close();
        fs::remove_all(dir);
        fs::create_directories(dir);
        warnings.clear();
        const std::string path = File("prefs.db");
        std::string original;
        switch (damage) {
            case Damage::GarbageWithWalAndShm:
                WriteAll(path, Garbage(8192, 1));
                WriteAll(path + "-wal", Garbage(4096, 2));
                WriteAll(path + "-shm", Garbage(32768, 3));
                break;
            case Damage::Truncated:
                ASSERT_TRUE(Store::Open(dir));
                Fill(400);
                Store::Close();
                Truncate(path);
                break;
            case Damage::ForeignTable:
                Sql(path, "CREATE TABLE prefs(name, score); INSERT INTO prefs VALUES ('x', 1)");
                break;
        }
        original = ReadAll(path);

        ASSERT_TRUE(Store::Open(dir));
        const std::string aside = ExpectMovedAside();
        EXPECT_EQ(warnings.size(), 1u);
        EXPECT_TRUE(ReadAll(File(aside)) == original) << "the damaged file is kept as it was found";
        if (damage == Damage::GarbageWithWalAndShm) {
            EXPECT_TRUE(Exists(aside + "-wal"));
            EXPECT_TRUE(Exists(aside + "-shm"));
        }
        EXPECT_FALSE(Store::HasKey("row1"));
        Store::SetInt("Diamonds", 5);
        Store::Close();
        warnings.clear();
        ASSERT_TRUE(Store::Open(dir));
        EXPECT_EQ(Store::GetInt("Diamonds"), 5);
        EXPECT_TRUE(warnings.empty()) << "the new file is sound";
    }
}

TEST_F(StoreDamageTest, ADamagedFileIsReplacedByTheNewestSnapshotThatIsSound) {
    // Snapshots hold Diamonds = 1 (older) and 2 (newer); 3 was written after the last one.
    auto prepare = [&] {
        Store::Close();
        fs::remove_all(dir);
        fs::create_directories(dir);
        ASSERT_TRUE(Store::Open(dir));
        Fill(400);
        Store::SetInt("Diamonds", 1);
        ASSERT_TRUE(Store::Snapshot());
        Store::SetInt("Diamonds", 2);
        ASSERT_TRUE(Store::Snapshot());
        Store::SetInt("Diamonds", 3);
        Store::Close();
        Truncate(File("prefs.db"));
        warnings.clear();
    };
    auto newestSnapshot = [&] {
        auto names = Named("prefs.snapshot-");
        std::string best;
        for (auto& n : names)
            if (Sql(File(n), "SELECT value FROM prefs WHERE key = 'Diamonds'") == "2") best = n;
        return best;
    };

    prepare();
    ASSERT_TRUE(Store::Open(dir));
    ExpectMovedAside();
    EXPECT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings.back().find("snapshot"), std::string::npos) << warnings.back();
    EXPECT_EQ(Store::GetInt("Diamonds"), 2);
    EXPECT_EQ(Store::GetString("row399"), std::string(200, 'a' + 399 % 26));
    Store::SetInt("Diamonds", 4);
    Store::Close();
    EXPECT_EQ(Sql(File("prefs.db"), "PRAGMA integrity_check"), "ok");
    ASSERT_TRUE(Store::Open(dir));
    EXPECT_EQ(Store::GetInt("Diamonds"), 4) << "the restored file takes writes as before";

    prepare();
    const std::string newest = newestSnapshot();
    ASSERT_FALSE(newest.empty());
    WriteAll(File(newest), Garbage(4096, 4));
    ASSERT_TRUE(Store::Open(dir));
    EXPECT_EQ(Store::GetInt("Diamonds"), 1) << "the older snapshot stands in for a damaged newer one";
    EXPECT_EQ(warnings.size(), 2u) << "one line for the skipped snapshot, one for the move";
    ExpectMovedAside();
}

TEST_F(StoreDamageTest, SnapshotsRotateBetweenTwoSoundFiles) {
    ASSERT_TRUE(Store::Open(dir));
    for (int v = 1; v <= 5; ++v) {
        Store::SetInt("Diamonds", v);
        ASSERT_TRUE(Store::Snapshot());
        auto names = Named("prefs.snapshot");
        std::sort(names.begin(), names.end());
        ASSERT_EQ(names.size(), v == 1 ? 1u : 2u) << "two snapshot files and no leftover";
        std::vector<std::string> held;
        for (auto& n : names) {
            EXPECT_EQ(Sql(File(n), "PRAGMA integrity_check"), "ok");
            held.push_back(Sql(File(n), "SELECT value FROM prefs WHERE key = 'Diamonds'"));
        }
        std::sort(held.begin(), held.end());
        const std::vector<std::string> expected =
            v == 1 ? std::vector<std::string>{"1"} : std::vector<std::string>{std::to_string(v - 1), std::to_string(v)};
        EXPECT_EQ(held, expected);
    }
    EXPECT_TRUE(warnings.empty());
}

}  // namespace
}  // namespace qv
