// Values read back from the store: a row of any kind and any storage class (as a hand edit or a damaged
// file leaves it) reads as a value or as absent, every log line stays one line without control bytes,
// and what the game writes back reads back the same.
#include <sqlite3.h>
#include <stdlib.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>

#include "platform/core/log.h"
#include "platform/store/store.h"
#include "progress/clearance_record.h"
#include "scenes/level_name.h"

namespace {

const char* const kKeys[] = {"Diamonds", "ClearanceRecord3", "superlative", "OnlineRevenue", "signData", "levelName", "0"};
const char* const kKinds[] = {"int", "float", "string"};

struct Fixture {
    std::string folder;
    sqlite3* raw = nullptr;
    sqlite3_stmt* put = nullptr;
    Fixture() {
        // A folder in memory where there is one: every write of the store syncs.
        const std::filesystem::path base = std::filesystem::is_directory("/dev/shm") ? "/dev/shm"
                                                                                    : std::filesystem::temp_directory_path();
        std::string dir = (base / "qv-fuzz-store-XXXXXX").string();
        if (!::mkdtemp(dir.data())) __builtin_trap();
        qv::SetLogSink([](qv::LogLevel, const std::string& line) {
            for (char c : line)
                if (static_cast<unsigned char>(c) < 0x20) __builtin_trap();
        });
        folder = dir;
        if (!qv::Store::Open(dir)) __builtin_trap();
        // A second connection writes rows as the sqlite3 tool would; no sync, the file is thrown away.
        if (sqlite3_open((dir + "/prefs.db").c_str(), &raw) != SQLITE_OK) __builtin_trap();
        sqlite3_exec(raw, "PRAGMA synchronous=OFF", nullptr, nullptr, nullptr);
        sqlite3_prepare_v2(raw, "INSERT OR REPLACE INTO prefs(key, kind, value) VALUES(?1, ?2, ?3)", -1, &put, nullptr);
    }
    ~Fixture() {
        sqlite3_finalize(put);
        sqlite3_close(raw);
        qv::Store::Close();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Fixture f;
    if (size < 3) return 0;
    const uint8_t keyByte = data[0], kindByte = data[1], classByte = data[2];
    data += 3;
    size -= 3;
    const std::string payload(reinterpret_cast<const char*>(data), size);
    // A key of the game, or the payload's first half as a key of its own.
    std::string key = keyByte < 7 * 32 ? kKeys[keyByte % 7] : payload.substr(0, size / 2);
    const std::string kind = kindByte < 3 * 80 ? kKinds[kindByte % 3] : payload.substr(0, 8);

    sqlite3_bind_text(f.put, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(f.put, 2, kind.data(), static_cast<int>(kind.size()), SQLITE_TRANSIENT);
    int64_t i = 0;
    double d = 0;
    std::memcpy(&i, payload.data(), std::min<size_t>(8, size));
    std::memcpy(&d, payload.data(), std::min<size_t>(8, size));
    switch (classByte % 5) {
        case 0: sqlite3_bind_int64(f.put, 3, i); break;
        case 1: sqlite3_bind_double(f.put, 3, d); break;
        case 2: sqlite3_bind_text(f.put, 3, payload.data(), static_cast<int>(size), SQLITE_TRANSIENT); break;
        case 3: sqlite3_bind_blob(f.put, 3, payload.data(), static_cast<int>(size), SQLITE_TRANSIENT); break;
        default: sqlite3_bind_null(f.put, 3); break;
    }
    sqlite3_step(f.put);
    sqlite3_reset(f.put);

    // Reading never fails; the game's readers of stored text and times take any of it.
    const int32_t n = qv::Store::GetInt(key, -7);
    const float x = qv::Store::GetFloat(key, -7);
    const std::string s = qv::Store::GetString(key, "absent");
    const bool has = qv::Store::HasKey(key);
    const float best = qv::ReadClearanceRecord("3");
    if (!(best >= 0) || !std::isfinite(best)) __builtin_trap();
    const int level = qv::LevelNumberOf(qv::Store::GetString("superlative", "1"));
    if (level < 0) __builtin_trap();
    qv::CheckedLevelName(qv::Store::GetString("levelName", "1"), "fuzz");

    // What the game writes back reads back the same.
    if (has) {
        qv::Store::SetInt(key, n);
        if (qv::Store::GetInt(key, n ^ 1) != n) __builtin_trap();
        if (!std::isnan(x)) {
            qv::Store::SetFloat(key, x);
            const float back = qv::Store::GetFloat(key, 0);
            if (std::memcmp(&back, &x, sizeof x) != 0) __builtin_trap();
        }
        qv::Store::SetString(key, s);
        if (qv::Store::GetString(key, "") != s) __builtin_trap();
    }
    qv::Store::DeleteKey(key);
    if (qv::Store::HasKey(key)) __builtin_trap();
    return 0;
}
