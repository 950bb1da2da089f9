/*
 * Names an object in a fresh scene and reads it back.
 */
#include <gtest/gtest.h>
#include "engine/core/Scene.h"
TEST(Smoke, Builds) { engine::Scene s; auto& g = s.CreateGameObject("a"); EXPECT_EQ(g.Name(), "a"); }
