/*
 * Numbers objects from 1 and clears the shared alive flag at destruction.
 */
#include "engine/core/Object.h"

namespace engine {

namespace {
int gNextInstanceId = 1;
}

Object::Object() : mInstanceId(gNextInstanceId++), mAlive(std::make_shared<bool>(true)) {}

Object::~Object() { MarkDead(); }

void Object::MarkDead() { *mAlive = false; }

} // namespace engine
