/*
 * Checks what the store promises for typed values: an int, float or string comes back unchanged
 * under its own kind, and as the caller's default under the others. Write and ExpectReadsAs share
 * one table of cases, which is read both before and after a reopen to show that the values come
 * from the file. Other tests look into that file, or plant rows in it, through a separate SQLite
 * connection, and count the warnings the fixture collects.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>

#include "store_fixture.h"

namespace qv {
namespace {

using test::StoreTest;
using namespace std::string_literals;

enum class K { Int, Float, String };
// Just the member that kind selects counts. The initialisers go by position, so a float case needs
// a 0 for i first, as in {K::Float, 0, 2.5f}.
struct Stored {
    K kind;
    int32_t i = 0;
    float f = 0;
    std::string s;
};

void Write(const std::string& key, const Stored& v) {
    switch (v.kind) {
        case K::Int: Store::SetInt(key, v.i); break;
        case K::Float: Store::SetFloat(key, v.f); break;
        case K::String: Store::SetString(key, v.s); break;
    }
}

// Comparing with == would take -0.0 for 0.0, so the bytes are compared instead.
bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Each getter returns the value for its own kind and the default for the two others.
void ExpectReadsAs(const std::string& key, const Stored& v) {
    SCOPED_TRACE("key " + key);
    EXPECT_TRUE(Store::HasKey(key));
    // No case holds -7, -7.5 or "dflt", so these results can come from nothing but the default
    // passed in.
    EXPECT_EQ(Store::GetInt(key, -7), v.kind == K::Int ? v.i : -7);
    const float f = Store::GetFloat(key, -7.5f);
    EXPECT_TRUE(SameBits(f, v.kind == K::Float ? v.f : -7.5f)) << f;
    EXPECT_EQ(Store::GetString(key, "dflt"), v.kind == K::String ? v.s : "dflt");
}

const std::vector<std::pair<std::string, Stored>>& KindCases() {
    static const std::vector<std::pair<std::string, Stored>> cases = {
        {"Diamonds", {K::Int, 1250}},
        {"min", {K::Int, INT32_MIN}},
        {"max", {K::Int, INT32_MAX}},
        {"tenth", {K::Float, 0, 0.1f}},  // a float that a double round trip must not blur
        {"negzero", {K::Float, 0, -0.0f}},
        {"inf", {K::Float, 0, std::numeric_limits<float>::infinity()}},
        {"tiny", {K::Float, 0, std::numeric_limits<float>::denorm_min()}},
        {"levelName", {K::String, 0, 0, "12"}},
        {"empty", {K::String, 0, 0, ""}},
        {"long", {K::String, 0, 0, std::string(100000, 'x')}},
    };
    return cases;
}

TEST_F(StoreTest, EachKindReadsBackAsItselfAndAsTheDefaultForTheOtherKindsAcrossAReopen) {
    // Neither of the two folders exists yet, so Open has to create both levels.
    ASSERT_TRUE(Store::Open(dir + "/nested/quorvane")) << "the folder is created on first use";
    EXPECT_EQ(Store::Path(), dir + "/nested/quorvane/prefs.db");
    for (auto& [key, v] : KindCases()) Write(key, v);
    for (auto& [key, v] : KindCases()) ExpectReadsAs(key, v);
    EXPECT_FALSE(Store::HasKey("missing"));
    EXPECT_EQ(Store::GetInt("missing", 3), 3);
    EXPECT_EQ(Store::GetString("missing"), "");

    Store::Close();
    // The same checks again on a fresh open, so that nothing can be answered from what the first
    // one held in memory.
    ASSERT_TRUE(Store::Open(dir + "/nested/quorvane"));
    for (auto& [key, v] : KindCases()) ExpectReadsAs(key, v);
    EXPECT_TRUE(warnings.empty()) << warnings.front();
}

TEST_F(StoreTest, SettingAnotherKindReplacesTheKindAndDeletesStick) {
    ASSERT_TRUE(Store::Open(dir));
    Store::SetInt("0", 1);
    Store::SetString("0", "up");  // a hero key goes from a number to a word
    ExpectReadsAs("0", {K::String, 0, 0, "up"});
    Store::SetFloat("0", 2.5f);
    ExpectReadsAs("0", {K::Float, 0, 2.5f});

    Store::SetInt("a", 1);
    Store::SetInt("b", 2);
    Store::DeleteKey("a");
    // Deleting a key that does not exist must leave the others alone; b still reads 2 after the
    // reopen.
    Store::DeleteKey("never-there");
    EXPECT_FALSE(Store::HasKey("a"));
    EXPECT_EQ(Store::GetInt("a", 9), 9);
    Store::Close();
    ASSERT_TRUE(Store::Open(dir));
    EXPECT_FALSE(Store::HasKey("a"));
    EXPECT_EQ(Store::GetInt("b"), 2);
    // Closed straight afterwards, so the empty store has to be in the file and not just in memory.
    Store::DeleteAll();
    Store::Close();
    ASSERT_TRUE(Store::Open(dir));
    EXPECT_FALSE(Store::HasKey("b"));
    EXPECT_FALSE(Store::HasKey("0"));
}

TEST_F(StoreTest, EverySetIsInTheFileBeforeItReturnsInTheDocumentedTable) {
    ASSERT_TRUE(Store::Open(dir));
    Store::SetInt("Coin", 40);
    Store::SetFloat("volume", 0.5f);
    Store::SetString("levelName", "3");
    // Another connection, as the sqlite3 tool would open it, while the game still runs.
    const std::string path = File("prefs.db");
    // SQLite keeps the text of the CREATE statement, so even a change of spacing in the store's
    // schema fails here. A second table would add a line to the result.
    EXPECT_EQ(Sql(path, "SELECT sql FROM sqlite_master WHERE type = 'table'"),
              "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value)");
    // The value column has no declared type, so SQLite keeps each value in the form it was given:
    // the string "3" stays text and does not become a number.
    EXPECT_EQ(Sql(path, "SELECT key || '|' || kind || '|' || value || '|' || typeof(value) FROM prefs ORDER BY key"),
              "Coin|int|40|integer\nlevelName|string|3|text\nvolume|float|0.5|real");
    // WAL mode is recorded in the file, so a second connection sees it. The mode also lets that
    // connection read while the store has the file open.
    EXPECT_EQ(Sql(path, "PRAGMA journal_mode"), "wal");
    Store::DeleteKey("Coin");
    EXPECT_EQ(Sql(path, "SELECT count(*) FROM prefs WHERE key = 'Coin'"), "0");
    // And the other way round: an edit made with the tool is what the game reads.
    Sql(path, "UPDATE prefs SET value = '7' WHERE key = 'levelName'");
    // Fails if the store answers from a copy in memory that misses edits made by other
    // connections.
    EXPECT_EQ(Store::GetString("levelName"), "7");
}

TEST_F(StoreTest, KeysAndValuesWithQuotesSqlAndOddBytesAreStoredVerbatim) {
    // The s suffix on the strings with a NUL keeps their full length; without it "a\0b" would
    // shrink to "a" and repeat another key.
    const std::vector<std::string> hostile = {
        "",
        "'",
        "\"",
        "''; DROP TABLE prefs; --",
        "Robert'); DELETE FROM prefs WHERE ('1'='1",
        "?1",
        ":key",
        "%s%n%x",
        "a\0b"s,
        "a",
        "\0"s,
        "名前 · اسم",
        "\xff\xfe\x80",  // not UTF-8
        "line\nbreak\ttab",
        std::string(5000, '\''),
    };
    ASSERT_TRUE(Store::Open(dir));
    // Pairs the list with its own reverse, so every string is tried both as a key and as a value.
    // Key 0, the empty one, gets the 5000 quotes, and the last key gets the empty string.
    for (size_t i = 0; i < hostile.size(); ++i) Store::SetString(hostile[i], hostile[hostile.size() - 1 - i]);
    Store::Close();
    ASSERT_TRUE(Store::Open(dir));
    for (size_t i = 0; i < hostile.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Store::GetString(hostile[i], "absent"), hostile[hostile.size() - 1 - i]);
    }
    EXPECT_EQ(Sql(File("prefs.db"), "SELECT count(*) FROM prefs"), std::to_string(hostile.size()))
        << "\"a\\0b\", \"a\" and \"\\0\" are three keys, and nothing was dropped";
    // Byte for byte: nothing escaped, nothing cut at a NUL.
    auto keysOfBytes = [&](int n) {
        // SQLite's length() of a text stops at the first NUL, so the key is cast to a blob to
        // count its real bytes.
        return Sql(File("prefs.db"), "SELECT hex(key) FROM prefs WHERE length(CAST(key AS BLOB)) = " +
                                         std::to_string(n) + " ORDER BY hex(key)");
    };
    // The four keys of one byte: NUL, the double quote, the single quote and "a".
    EXPECT_EQ(keysOfBytes(1), "00\n22\n27\n61");
    // "a\0b" is 61 00 62, and the bytes that are not UTF-8 come back as FF FE 80.
    EXPECT_EQ(keysOfBytes(3), "610062\nFFFE80");
}

TEST_F(StoreTest, RowsOfAnUnexpectedShapeReadAsAbsentAndAreReportedOncePerKey) {
    // Opened and closed once just to create the table that the rows are then planted in.
    ASSERT_TRUE(Store::Open(dir));
    Store::Close();
    // Each row but the last breaks the match between kind and value. 4294967296 is 2 to the power
    // 32, too big for int32_t, and 1e300 is beyond the range of a float.
    Sql(File("prefs.db"),
        "INSERT INTO prefs VALUES ('text-int', 'int', 'ten'), ('real-int', 'int', 1.5),"
        " ('big-int', 'int', 4294967296), ('text-float', 'float', 'x'), ('huge-float', 'float', 1e300),"
        " ('int-string', 'string', 5), ('blob-string', 'string', x'00ff'), ('null', 'int', NULL),"
        " ('bool', 'bool', 1), ('whole-float', 'float', 3)");
    ASSERT_TRUE(Store::Open(dir));
    const char* bad[] = {"text-int",   "real-int",    "big-int", "text-float", "huge-float",
                         "int-string", "blob-string", "null",    "bool"};
    // Two rounds of four calls on nine keys make 72 reads, yet just nine warnings may come out.
    for (int round = 0; round < 2; ++round) {
        for (const char* key : bad) {
            SCOPED_TRACE(key);
            EXPECT_FALSE(Store::HasKey(key));
            EXPECT_EQ(Store::GetInt(key, -1), -1);
            EXPECT_EQ(Store::GetFloat(key, -1), -1);
            EXPECT_EQ(Store::GetString(key, "d"), "d");
        }
    }
    EXPECT_EQ(warnings.size(), std::size(bad)) << "one line per key, however often it is read";
    EXPECT_NE(warnings.front().find("text-int"), std::string::npos) << warnings.front();
    EXPECT_EQ(Store::GetFloat("whole-float"), 3.0f) << "a whole number typed into a float row is a float";

    Store::SetInt("text-int", 10);  // writing the key repairs it
    EXPECT_EQ(Store::GetInt("text-int"), 10);
}

TEST_F(StoreTest, AReaderComplainsOfAValueOnceUntilTheKeyIsWrittenDeletedOrTheStoreOpenedAgain) {
    Store::OpenInMemory();
    const struct {
        const char* what;
        void (*then)();
        // Whether FirstComplaint must return true once more after the action in `then` has run.
        bool again;
    } cases[] = {
        {"read again", [] {}, false},
        {"the same value written", [] { Store::SetInt("barracks", 40); }, false},
        {"another value written", [] { Store::SetInt("barracks", 41); }, true},
        {"deleted", [] { Store::DeleteKey("barracks"); }, true},
        {"every key deleted", [] { Store::DeleteAll(); }, true},
        {"the store opened again", [] { Store::OpenInMemory(); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears what the pass before left behind. Writing 40 over a 40 does not reset the
        // complaint, so without the delete the second pass would fail at its first check.
        Store::DeleteKey("barracks");
        Store::DeleteKey("castle");
        Store::SetInt("barracks", 40);
        EXPECT_TRUE(Store::FirstComplaint("barracks"));
        EXPECT_FALSE(Store::FirstComplaint("barracks"));
        c.then();
        // The complaint belongs to the value: writing 40 again keeps it silent, while 41, a delete
        // or a new open lets it sound again.
        EXPECT_EQ(Store::FirstComplaint("barracks"), c.again);
        // "castle" has not been complained of in this pass, so the complaints about "barracks"
        // must not have used up its turn.
        EXPECT_TRUE(Store::FirstComplaint("castle")) << "each key for itself";
    }
}

TEST_F(StoreTest, NanIsRefusedAndTheKeyKeepsItsValue) {
    ASSERT_TRUE(Store::Open(dir));
    Store::SetFloat("speed", 1.5f);
    // SQLite stores a NaN as NULL, which would not read back as a float. The write has to be
    // turned down with one warning and the 1.5 left in place.
    Store::SetFloat("speed", std::nanf(""));
    EXPECT_EQ(Store::GetFloat("speed"), 1.5f);
    EXPECT_EQ(warnings.size(), 1u);
}

TEST_F(StoreTest, AFolderThatCannotBeWrittenFallsBackToMemoryWithOneLine) {
    // A plain file where a parent folder should be makes the open fail even for root, which folder
    // permissions would not do.
    std::ofstream(File("plain-file")) << "not a folder";
    EXPECT_FALSE(Store::Open(File("plain-file") + "/quorvane"));
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("plain-file"), std::string::npos) << warnings[0];
    EXPECT_TRUE(Store::IsOpen());
    EXPECT_EQ(Store::Path(), "");
    Store::SetInt("Diamonds", 5);
    EXPECT_EQ(Store::GetInt("Diamonds"), 5);
    // Memory has no file to snapshot, so the call returns false, and it adds no second warning.
    EXPECT_FALSE(Store::Snapshot());
    EXPECT_EQ(warnings.size(), 1u);

    Store::Close();
    // The 5 went with the memory store at Close, so the default comes back. This read opens a new
    // one by itself and logs that, which takes the count from 1 to 2.
    EXPECT_EQ(Store::GetInt("Diamonds", 1), 1) << "a use before any open runs in memory";
    EXPECT_EQ(warnings.size(), 2u);
}

}  // namespace
}  // namespace qv
