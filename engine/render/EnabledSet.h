#pragma once
#include <algorithm>
#include <vector>

namespace bw {

// The enabled components of one type, kept by their OnEnable/OnDisable, so the renderer walks only what
// can draw. Pointers are valid while listed: a component leaves before it is freed.
template <typename T>
class EnabledSet {
public:
    static void Add(T* c) {
        auto& l = List();
        if (std::find(l.begin(), l.end(), c) == l.end()) l.push_back(c);
    }
    static void Remove(T* c) {
        auto& l = List();
        l.erase(std::remove(l.begin(), l.end(), c), l.end());
    }
    static const std::vector<T*>& All() { return List(); }

private:
    static std::vector<T*>& List() {
        static std::vector<T*> list;
        return list;
    }
};

}  // namespace bw
