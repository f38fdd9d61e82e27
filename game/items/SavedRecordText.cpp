/*
 * Turns a record's Reflect function into compact JSON text and back. Writing runs Reflect twice,
 * once to collect the values and once to learn the order of the members, then joins the two by
 * name. Reading parses without exceptions and reports a failure through the return value and the
 * error text.
 */
#include "game/items/SavedRecordText.h"

#include <vector>

#include <nlohmann/json.hpp>

#include "engine/data/JsonReader.h"
#include "engine/data/JsonWriter.h"

namespace Brackwater::GeneralGameplay {
namespace {
// Collects the names of the outer record's members in declaration order.
class MemberOrder final : public bw::FieldVisitor {
public:
    std::vector<std::string> names;

    // Reflect runs as for a save, so the visit only reads the record.
    bool IsLoading() const override { return false; }
    void Visit(std::string_view n, bool&) override { Add(n); }
    void Visit(std::string_view n, int&) override { Add(n); }
    void Visit(std::string_view n, std::int64_t&) override { Add(n); }
    void Visit(std::string_view n, float&) override { Add(n); }
    void Visit(std::string_view n, double&) override { Add(n); }
    void Visit(std::string_view n, std::string&) override { Add(n); }
    void Visit(std::string_view n, bw::Vector2&) override { Add(n); }
    void Visit(std::string_view n, bw::Vector3&) override { Add(n); }
    void Visit(std::string_view n, bw::Vector4&) override { Add(n); }
    void Visit(std::string_view n, bw::Quaternion&) override { Add(n); }
    void Visit(std::string_view n, bw::Color&) override { Add(n); }
    void VisitObjectRef(std::string_view n, bw::RefBase&, bool (*)(bw::Object*)) override { Add(n); }
    void VisitAsset(std::string_view n, bw::AssetRefBase&) override { Add(n); }
    // Nested members are skipped: only the outer order matters.
    bool BeginRecord(std::string_view n) override {
        Add(n);
        return false;
    }
    void EndRecord() override {}
    bool BeginList(std::string_view n, std::size_t&) override {
        Add(n);
        return false;
    }
    void BeginElement(std::size_t) override {}
    void EndElement() override {}
    void EndList() override {}

private:
    void Add(std::string_view n) { names.emplace_back(n); }
};
}  // namespace

// With members declared as b = 1 and then a = 2, the result is {"b":1,"a":2}. The callback must
// declare the same names on both runs, as the second run only supplies the order.
std::string SavedRecordText::WriteFields(const std::function<void(bw::FieldVisitor&)>& reflect) {
    bw::JsonWriter writer;
    reflect(writer);
    MemberOrder order;
    reflect(order);
    const nlohmann::json& values = writer.Result();
    std::string text = "{";
    bool first = true;
    for (const std::string& name : order.names) {
        auto it = values.find(name);
        // A name the writer stored no value for is left out of the text.
        if (it == values.end()) continue;
        if (!first) text += ',';
        first = false;
        text += nlohmann::json(name).dump();
        text += ':';
        // Only the outer members are reordered: the keys of a nested record stay in the sorted
        // order of the JSON library.
        text += it->dump();
    }
    return text + "}";
}

bool SavedRecordText::ReadFields(std::string_view text, const std::function<void(bw::FieldVisitor&)>& reflect,
                                 std::string& error) {
    // The last argument turns exceptions off, so bad text comes back as a discarded value and is
    // caught just below.
    nlohmann::json j = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        error = "not a JSON object";
        return false;
    }
    // Members the record doesn't declare are not reported, so they don't make it unreadable.
    bw::JsonReader reader(j, {.reportUnknown = false, .ids = nullptr});
    reflect(reader);
    // Only the first issue is passed on. By then the callback may have filled part of the record,
    // which Read throws away.
    if (!reader.Issues().empty()) {
        const bw::DataIssue& first = reader.Issues().front();
        error = "member '" + first.field + "': " + first.message;
        return false;
    }
    return true;
}

}  // namespace Brackwater::GeneralGameplay
