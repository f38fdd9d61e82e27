#pragma once

// An object that restarts itself each time its pool hands it out.
class IPooledObject {
public:
    virtual ~IPooledObject() = default;
    virtual void OnObjectSpawn() = 0;
};
