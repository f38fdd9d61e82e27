/*
 * Turns a JSON settings document into a PlatformSettings. TryLoad reads and parses the file and
 * hands the document to TryRead, which fills a local set of defaults through one Reader per
 * section and moves it to the caller at the end. The readers share one problem text, so the first
 * failure anywhere decides both the result and the message. Load wraps this for callers that only
 * want usable settings.
 */
#include "engine/platform/PlatformSettings.h"

#include <cmath>
#include <fstream>
#include <initializer_list>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/GivenFile.h"
#include "engine/core/Log.h"

namespace bw {
namespace {
using nlohmann::json;

// Comes to 3,155,760,000 seconds, which is more than a 32-bit int holds; hence the casts to long
// long where the limit is printed.
constexpr double kMaxClockOffset = 100.0 * 365.25 * 24 * 3600;

// Reads members of one object, remembering the first problem with its dotted name.
class Reader {
public:
    // Keeps references to the object and the problem text, so both must outlive the reader; the
    // section name is its own copy.
    Reader(const json& object, std::string where, std::string& problem)
        : object_(object), where_(std::move(where)), problem_(problem) {}

    // Fails on a member outside the list, so a misspelled name rejects the document instead of
    // quietly leaving a default in force.
    bool Only(std::initializer_list<const char*> known) {
        if (!object_.is_object())
            return Fail(where_.empty() ? "the document is not a JSON object" : where_ + " is not an object");
        for (const auto& [key, value] : object_.items()) {
            bool isKnown = false;
            // The key is a std::string, so this compares the text and not the pointers.
            for (const char* k : known) isKnown |= key == k;
            if (!isKnown) return Fail("unknown member \"" + Name(key) + "\"");
        }
        return true;
    }
    // Null means the member is absent and its default stays. A member written as JSON null is
    // found, and then fails the type check of whichever method asked for it.
    const json* Find(const char* key) const {
        auto it = object_.find(key);
        return it == object_.end() ? nullptr : &*it;
    }
    void Bool(const char* key, bool& out) {
        if (const json* v = Find(key)) {
            if (!v->is_boolean()) return (void)Fail(Name(key) + " must be true or false");
            out = v->get<bool>();
        }
    }
    // Whole numbers pass too, so both 1 and 0.5 are accepted. On failure the output keeps its
    // value.
    void Number(const char* key, double& out, bool nonNegative) {
        if (const json* v = Find(key)) {
            if (!v->is_number()) return (void)Fail(Name(key) + " must be a number");
            double n = v->get<double>();
            if (nonNegative && n < 0.0) return (void)Fail(Name(key) + " must be 0 or more");
            out = n;
        }
    }
    // Starts from the current value, so an absent member just has its default checked against the
    // limit.
    void NumberWithin(const char* key, double& out, double limit) {
        double n = out;
        Number(key, n, false);
        // Written as a negated test so that NaN, which compares false with everything, is refused
        // as well.
        if (!(std::abs(n) <= limit))
            return (void)Fail(Name(key) + " must be between -" +
                              std::to_string(static_cast<long long>(limit)) + " and " +
                              std::to_string(static_cast<long long>(limit)));
        out = n;
    }
    void Count(const char* key, int& out) {
        if (const json* v = Find(key)) {
            // 2.0 is refused because JSON holds it as a float. A value too large for int64 turns
            // negative in the conversion (2^64 - 1 becomes -1) and fails the test against 0.
            if (!v->is_number_integer() || v->get<std::int64_t>() < 0 ||
                v->get<std::int64_t>() > std::numeric_limits<int>::max())
                return (void)Fail(Name(key) + " must be a whole number, 0 or more");
            out = v->get<int>();
        }
    }
    void Text(const char* key, std::string& out) {
        if (const json* v = Find(key)) {
            if (!v->is_string()) return (void)Fail(Name(key) + " must be a text");
            out = v->get<std::string>();
        }
    }
    void ReviewCode(const char* key, ReviewErrorCode& out) {
        std::string name;
        // An absent member has to leave here: the empty name would match no code and reject the
        // document.
        if (!Find(key)) return;
        Text(key, name);
        // After an earlier problem, here or in another section, the name may not have been read,
        // so it is not parsed.
        if (!problem_.empty()) return;
        if (!TryParseReviewErrorCode(name, out))
            Fail(Name(key) + " \"" + name +
                 "\" is not NoError, StoreNotFound, InvalidRequest or InternalError");
    }
    // Gives "ads.displaySeconds" inside a section and plain "systemLanguage" at the top level.
    std::string Name(const std::string& key) const { return where_.empty() ? key : where_ + "." + key; }

private:
    // Keeps the first problem and drops later ones. Returning false lets callers fail in one
    // statement.
    bool Fail(std::string text) {
        if (problem_.empty()) problem_ = std::move(text);
        return false;
    }
    const json& object_;
    std::string where_;
    std::string& problem_;
};
}  // namespace

bool PlatformSettings::TryRead(const json& document, const std::filesystem::path& baseFolder,
                               PlatformSettings& out, std::string& problem) {
    problem.clear();
    // Filled in place of the output, so a problem found late leaves the caller's settings as they
    // were.
    PlatformSettings s;
    Reader top(document, "", problem);
    if (!top.Only({"ads", "network", "systemLanguage", "review", "clock", "remote"})) return false;
    if (const json* ads = top.Find("ads")) {
        Reader r(*ads, "ads", problem);
        if (r.Only({"interstitialFill", "rewardedFill", "loadDelaySeconds", "interstitialShowFailures",
                    "rewardedShowFailures", "rewardEarned", "displaySeconds"})) {
            r.Bool("interstitialFill", s.ads.interstitialFill);
            r.Bool("rewardedFill", s.ads.rewardedFill);
            r.Number("loadDelaySeconds", s.ads.loadDelaySeconds, true);
            r.Count("interstitialShowFailures", s.ads.interstitialShowFailures);
            r.Count("rewardedShowFailures", s.ads.rewardedShowFailures);
            r.Bool("rewardEarned", s.ads.rewardEarned);
            r.Number("displaySeconds", s.ads.displaySeconds, true);
        }
    }
    if (const json* network = top.Find("network")) {
        Reader r(*network, "network", problem);
        if (r.Only({"reachable"})) r.Bool("reachable", s.networkReachable);
    }
    top.Text("systemLanguage", s.systemLanguage);
    // An empty text passes Text, so it is refused here, but only if no earlier problem would be
    // overwritten.
    if (problem.empty() && s.systemLanguage.empty()) problem = "systemLanguage must not be empty";
    if (const json* review = top.Find("review")) {
        Reader r(*review, "review", problem);
        if (r.Only({"request", "launch"})) {
            r.ReviewCode("request", s.reviewRequestResult);
            r.ReviewCode("launch", s.reviewLaunchResult);
        }
    }
    if (const json* clock = top.Find("clock")) {
        Reader r(*clock, "clock", problem);
        // A century either way: beyond it the clock's dates no longer read back.
        if (r.Only({"offsetSeconds"})) r.NumberWithin("offsetSeconds", s.clockOffsetSeconds, kMaxClockOffset);
    }
    if (const json* remote = top.Find("remote")) {
        Reader r(*remote, "remote", problem);
        if (r.Only({"valuesFile", "fetchDelaySeconds"})) {
            r.Text("valuesFile", s.remoteValuesPath);
            r.Number("fetchDelaySeconds", s.remoteFetchDelaySeconds, true);
        }
    }
    // The sections above do not stop at a problem; this one test catches whatever any of them
    // recorded.
    if (!problem.empty()) return false;
    // An empty path also counts as relative and must stay empty, since that means no values file.
    // Otherwise "../v.json" beside a settings file in "conf" becomes "v.json".
    if (!s.remoteValuesPath.empty() && std::filesystem::path(s.remoteValuesPath).is_relative())
        s.remoteValuesPath = (baseFolder / s.remoteValuesPath).lexically_normal().string();
    out = std::move(s);
    return true;
}

bool PlatformSettings::TryLoad(const std::filesystem::path& path, PlatformSettings& out) {
    std::string text, error;
    if (!ReadGivenFile(path, text, error)) {
        Log::Error("Platform settings file " + error + "; the defaults hold");
        return false;
    }
    // With exceptions switched off, a syntax error comes back as a discarded value.
    json document = json::parse(text, nullptr, false);
    if (document.is_discarded()) {
        Log::Error("Platform settings file \"" + path.string() + "\" is not valid JSON; the defaults hold");
        return false;
    }
    std::string problem;
    // For a bare file name the parent path is empty, and a relative values path then stays
    // relative to the working directory.
    if (!TryRead(document, path.parent_path(), out, problem)) {
        Log::Error("Platform settings file \"" + path.string() + "\" rejected: " + problem +
                   "; the defaults hold");
        return false;
    }
    return true;
}

PlatformSettings PlatformSettings::Load(const std::filesystem::path& path) {
    PlatformSettings settings;
    // The result can be ignored: on failure TryLoad has logged the reason and left the defaults
    // untouched.
    TryLoad(path, settings);
    return settings;
}

}  // namespace bw
