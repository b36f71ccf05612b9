#include "platform/json/json_text.h"

#include <vector>

#include "platform/core/quote.h"

namespace qv {
namespace {

using nlohmann::json;
using Dom = nlohmann::detail::json_sax_dom_parser<json>;

// The DOM builder, with the path of the value being read kept alongside for the error message.
class PathSax : public Dom {
public:
    PathSax(json& root) : Dom(root, false) {}

    bool null() { return Value() && Dom::null(); }
    bool boolean(bool v) { return Value() && Dom::boolean(v); }
    bool number_integer(number_integer_t v) { return Value() && Dom::number_integer(v); }
    bool number_unsigned(number_unsigned_t v) { return Value() && Dom::number_unsigned(v); }
    bool number_float(number_float_t v, const string_t& s) { return Value() && Dom::number_float(v, s); }
    bool string(string_t& v) { return Value() && Dom::string(v); }
    bool binary(binary_t& v) { return Value() && Dom::binary(v); }
    bool start_object(std::size_t n) { return Open(false) && Dom::start_object(n); }
    bool start_array(std::size_t n) { return Open(true) && Dom::start_array(n); }
    bool end_object() { return Close() && Dom::end_object(); }
    bool end_array() { return Close() && Dom::end_array(); }
    bool key(string_t& k) {
        frames_.back().key = k;
        frames_.back().hasKey = true;
        return Dom::key(k);
    }
    template <class Exception>
    bool parse_error(std::size_t position, const std::string& token, const Exception& ex) {
        Report(position, token, ex.id);
        return Dom::parse_error(position, token, ex);
    }

    std::string error;

private:
    struct Frame {
        bool array = false;
        size_t next = 0;  // arrays: index of the next element
        bool hasKey = false;
        std::string key;
    };

    // A scalar value is complete: in an object its key is used up, in an array the index moves on.
    bool Value() {
        if (frames_.empty()) return true;
        Frame& f = frames_.back();
        if (f.array) ++f.next;
        else f.hasKey = false;
        return true;
    }
    bool Open(bool array) {
        if (static_cast<int>(frames_.size()) >= kJsonMaxDepth) {
            error = Path() + "nested more than " + std::to_string(kJsonMaxDepth) + " deep";
            return false;
        }
        frames_.push_back({array});
        return true;
    }
    bool Close() {
        if (!frames_.empty()) frames_.pop_back();
        return Value();
    }
    std::string Path() const {
        std::string p;
        for (const Frame& f : frames_) {
            if (f.array) p += "[" + std::to_string(f.next) + "]";
            else if (f.hasKey) p += (p.empty() ? "" : ".") + LogText(f.key, 40);
            else break;
        }
        return p.empty() ? p : p + ": ";
    }
    void Report(std::size_t position, const std::string& token, int id) {
        if (!error.empty()) return;  // the depth limit said it first
        // 406: a number outside the range of a double.
        const std::string what = id == 406 ? "number " + Quote(token, 40) + " is out of range"
                                           : "not valid JSON";
        error = Path() + what + " (byte " + std::to_string(position) + ")";
    }

    std::vector<Frame> frames_;
};

}  // namespace

bool ParseJsonText(std::string_view text, json& out, std::string& error) {
    error.clear();
    out = json();
    PathSax sax(out);
    bool ok = false;
    try {
        ok = json::sax_parse(text.begin(), text.end(), &sax) && !sax.is_errored();
    } catch (const json::exception& e) {  // the parser's own, should a path still throw
        sax.error = std::string("not valid JSON (") + LogText(e.what(), 80) + ")";
    }
    if (ok) return true;
    error = sax.error.empty() ? "not valid JSON" : sax.error;
    out = json();
    return false;
}

}  // namespace qv
