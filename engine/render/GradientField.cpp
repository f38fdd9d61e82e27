/*
 * Walks a gradient's colour keys, alpha keys and mode through a FieldVisitor, with one code path
 * for loading and saving. Each successful Begin call is paired with its End, in nesting order.
 */
#include "engine/render/GradientField.h"

namespace bw {

void ReflectGradient(FieldVisitor& v, std::string_view name, Gradient& g) {
    if (!v.BeginRecord(name)) return;
    std::size_t n = g.colorKeys.size();
    if (v.BeginList("colorKeys", n)) {
        // When loading, n is the length of the stored list, so the keys must exist before their
        // fields are visited.
        if (v.IsLoading()) g.colorKeys.resize(n);
        for (std::size_t i = 0; i < g.colorKeys.size(); ++i) {
            v.BeginElement(i);
            if (v.BeginRecord("")) {
                Field(v, "color", g.colorKeys[i].color);
                Field(v, "time", g.colorKeys[i].time);
                v.EndRecord();
            }
            v.EndElement();
        }
        v.EndList();
    }
    n = g.alphaKeys.size();
    if (v.BeginList("alphaKeys", n)) {
        if (v.IsLoading()) g.alphaKeys.resize(n);
        for (std::size_t i = 0; i < g.alphaKeys.size(); ++i) {
            v.BeginElement(i);
            if (v.BeginRecord("")) {
                Field(v, "alpha", g.alphaKeys[i].alpha);
                Field(v, "time", g.alphaKeys[i].time);
                v.EndRecord();
            }
            v.EndElement();
        }
        v.EndList();
    }
    Field(v, "mode", g.mode);
    // Sorting waits until both lists are filled, since stored keys may be in any order.
    if (v.IsLoading()) g.SortKeys();
    v.EndRecord();
}

}  // namespace bw
