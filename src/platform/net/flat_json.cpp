/*
 * Reads a JSON object through the parser's events, without building a document tree. ReadFlatJson
 * checks the size, then lets a Reader follow the nesting depth and the last outer key and write
 * wanted strings straight into the result. A refusal by the Reader or the parser ends with ok
 * false, a reason in problem and both member lists empty, so callers never see half a record.
 */
#include "platform/net/flat_json.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace qv {
namespace {

using nlohmann::json;

// Events of the parser, kept to what the record needs; returning false stops the parse at once, so a
// deep or long document costs no more than the bytes read up to the refusal.
class Reader final : public nlohmann::json_sax<json> {
public:
    // The span and the output are held by reference, so both must outlive the parse.
    Reader(std::span<const std::string_view> wanted, int maxDepth, FlatJson& out)
        : wanted_(wanted), maxDepth_(maxDepth), out_(out) {}

    bool null() override { return Value(nullptr); }
    bool boolean(bool) override { return Value(nullptr); }
    bool number_integer(number_integer_t) override { return Value(nullptr); }
    bool number_unsigned(number_unsigned_t) override { return Value(nullptr); }
    bool number_float(number_float_t, const string_t&) override { return Value(nullptr); }
    bool string(string_t& s) override { return Value(&s); }
    bool binary(binary_t&) override { return Value(nullptr); }
    bool start_object(std::size_t) override { return Open(); }
    bool start_array(std::size_t) override {
        if (depth_ == 0) return Refuse("the answer is a JSON array, not an object");
        return Open();
    }
    bool end_object() override { return Close(); }
    bool end_array() override { return Close(); }
    bool key(string_t& k) override {
        // Keys inside nested objects are ignored. In {"a":"x","b":{"a":1}} the inner "a" arrives
        // at depth 2, so key_ stays "b" and the outer "a" keeps "x".
        if (depth_ == 1) key_ = k;
        return true;
    }
    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception&) override {
        return Refuse("not readable JSON (at byte " + std::to_string(position) + ")");
    }

    bool refused() const { return refused_; }

private:
    bool Refuse(std::string why) {
        // The first reason is kept; a later refusal cannot overwrite it.
        if (!refused_) out_.problem = std::move(why);
        refused_ = true;
        return false;
    }
    bool Wanted(const std::string& k) const {
        return std::find(wanted_.begin(), wanted_.end(), std::string_view(k)) != wanted_.end();
    }
    // A value at the outer object's level belongs to the last key; deeper values are skipped.
    bool Value(const std::string* s) {
        if (depth_ == 0) return Refuse("the answer is a single JSON value, not an object");
        if (depth_ == 1 && Wanted(key_)) {
            if (s) {
                out_.strings[key_] = *s;
                // A repeated member may change its kind, so a name is kept in one of the two lists
                // at most: {"a":3,"a":"x"} first lists "a" as not a string, then moves it to
                // strings.
                std::erase(out_.notStrings, key_);
            } else {
                NotString();
            }
        }
        return true;
    }
    void NotString() {
        out_.strings.erase(key_);
        if (std::find(out_.notStrings.begin(), out_.notStrings.end(), key_) == out_.notStrings.end())
            out_.notStrings.push_back(key_);
    }
    bool Open() {
        // Tested before the depth grows, while key_ still names the member that holds this object
        // or array. The outermost object opens at depth 0 and so belongs to no member.
        if (depth_ == 1 && Wanted(key_)) NotString();
        // With a limit of 8, the ninth nested opening raises depth_ to 9 and is refused.
        if (++depth_ > maxDepth_) return Refuse("nested deeper than " + std::to_string(maxDepth_) + " levels");
        return true;
    }
    bool Close() {
        --depth_;
        return true;
    }

    std::span<const std::string_view> wanted_;
    int maxDepth_;
    FlatJson& out_;
    int depth_ = 0;
    std::string key_;
    bool refused_ = false;
};

}  // namespace

std::string FlatJson::Get(std::string_view name) const {
    auto it = strings.find(name);
    return it == strings.end() ? std::string() : it->second;
}

FlatJson ReadFlatJson(std::string_view bytes, std::span<const std::string_view> wanted, const FlatJsonLimits& limits) {
    FlatJson out;
    if (bytes.size() > limits.maxBytes) {
        out.problem = "the answer is longer than " + std::to_string(limits.maxBytes) + " bytes";
        return out;
    }
    Reader reader(wanted, limits.maxDepth, out);
    bool parsed = false;
    try {
        // The parser is strict by default, so text after the closing brace fails the parse as
        // well.
        parsed = json::sax_parse(bytes.begin(), bytes.end(), &reader);
    } catch (const std::exception& e) {
        out.problem = std::string("not readable JSON (") + e.what() + ")";
    }
    if (!parsed || reader.refused()) {
        if (out.problem.empty()) out.problem = "not readable JSON";
        // Members read before the failure are dropped, since the reader had already written them
        // into out.
        out.strings.clear();
        out.notStrings.clear();
        return out;
    }
    out.ok = true;
    return out;
}

}  // namespace qv
