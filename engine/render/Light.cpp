/*
 * Lists lights while they are enabled and picks the main one from that list.
 */
#include "engine/render/Light.h"

#include "engine/render/EnabledSet.h"

namespace bw {

BW_COMPONENT(Light);

void Light::OnEnable() {
    EnabledSet<Light>::Add(this);
}
void Light::OnDisable() {
    EnabledSet<Light>::Remove(this);
}

Light* Light::Main() {
    Light* best = nullptr;
    // On equal intensity the light visited first wins.
    for (Light* l : EnabledSet<Light>::All())
        if (!best || l->intensity > best->intensity) best = l;
    return best;
}

}  // namespace bw
