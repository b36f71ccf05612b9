#pragma once
// A fresh folder for each store test, the log lines it produced, and raw SQLite access to the file.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/store/store.h"

namespace qv::test {

class StoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = (std::filesystem::temp_directory_path() / "qv-store-XXXXXX").string();
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        dir = tmpl;
        SetLogSink([this](LogLevel level, const std::string& line) {
            if (level != LogLevel::Info) warnings.push_back(line);
        });
    }
    void TearDown() override {
        Store::Close();
        SetLogSink({});
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    std::string File(const std::string& name) const { return dir + "/" + name; }
    bool Exists(const std::string& name) const { return std::filesystem::exists(File(name)); }
    /// Names in the folder that start with `prefix`.
    std::vector<std::string> Named(const std::string& prefix) const {
        std::vector<std::string> out;
        for (auto& e : std::filesystem::directory_iterator(dir)) {
            std::string n = e.path().filename().string();
            if (n.rfind(prefix, 0) == 0) out.push_back(n);
        }
        return out;
    }

    /// Runs SQL on a file outside the store; the first column of every row, joined by '\n'.
    static std::string Sql(const std::string& path, const std::string& sql) {
        sqlite3* db = nullptr;
        EXPECT_EQ(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr), SQLITE_OK) << path;
        std::string out;
        auto collect = [](void* o, int n, char** cols, char**) {
            auto* s = static_cast<std::string*>(o);
            if (!s->empty()) *s += '\n';
            *s += n > 0 && cols[0] ? cols[0] : "NULL";
            return 0;
        };
        char* err = nullptr;
        if (sqlite3_exec(db, sql.c_str(), collect, &out, &err) != SQLITE_OK) {
            out = std::string("error: ") + (err ? err : "?");
            sqlite3_free(err);
        }
        sqlite3_close(db);
        return out;
    }

    std::string dir;
    std::vector<std::string> warnings;
};

}  // namespace qv::test
