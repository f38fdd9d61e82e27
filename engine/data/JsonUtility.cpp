/*
 * Turns reflected fields into JSON text and back by handing a JsonWriter or a JsonReader to the
 * caller's visiting function. No id table is passed either way, so object references are written
 * as null and only null is accepted for them on reading.
 */
#include "engine/data/JsonUtility.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/data/JsonReader.h"
#include "engine/data/JsonWriter.h"

namespace bw {
using json = nlohmann::json;

std::string JsonUtility::Write(const std::function<void(FieldVisitor&)>& reflect, bool pretty) {
    JsonWriter writer;
    reflect(writer);
    // An indent of -1 makes nlohmann print everything on one line.
    return writer.Result().dump(pretty ? 4 : -1);
}

bool JsonUtility::Read(std::string_view text, const std::function<void(FieldVisitor&)>& reflect) {
    json j;
    try {
        j = json::parse(text.begin(), text.end());
    } catch (const json::exception& e) {
        Log::Error(std::string("FromJsonOverwrite: malformed JSON: ") + e.what());
        return false;
    }
    if (!j.is_object()) {
        Log::Error("FromJsonOverwrite: the text is not a JSON object");
        return false;
    }
    JsonReader reader(j, {.reportUnknown = false, .ids = nullptr});
    reflect(reader);
    // Issues are known only after `reflect` has run, so good fields may already be set when this
    // returns false. Callers that need all or nothing read into a copy, as FromJsonOverwrite does.
    if (!reader.Issues().empty()) {
        for (const DataIssue& issue : reader.Issues())
            Log::Error("FromJsonOverwrite: field '" + issue.field + "': " + issue.message);
        return false;
    }
    return true;
}

}  // namespace bw
