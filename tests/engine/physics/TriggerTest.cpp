#include "PhysicsTestScene.h"

using namespace engine;
using physics_test::PhysicsTest;
using physics_test::TriggerProbe;

namespace {

// How the object that walks into a trigger zone is set up.
enum class Mover { StaticCollider, KinematicBody, DynamicBodyWithoutGravity, TriggerCollider };

const char* Name(Mover m) {
    switch (m) {
    case Mover::StaticCollider: return "static collider";
    case Mover::KinematicBody: return "kinematic body";
    case Mover::DynamicBodyWithoutGravity: return "dynamic body";
    case Mover::TriggerCollider: return "trigger collider";
    }
    return "?";
}

class TriggerTest : public PhysicsTest {
protected:
    // A 2 m trigger zone at the origin, with a probe.
    GameObject& MakeZone(int layer = Layers::Default) {
        GameObject& zone = MakeBox("Zone", glm::vec3(0.0f), glm::vec3(2.0f), true, layer);
        zone.AddComponent<TriggerProbe>();
        return zone;
    }

    GameObject& MakeMover(Mover kind, const glm::vec3& position, int layer = Layers::Default) {
        GameObject& go = MakeObject("Mover", position, layer);
        if (kind == Mover::KinematicBody) go.AddComponent<Rigidbody>().SetIsKinematic(true);
        if (kind == Mover::DynamicBodyWithoutGravity) go.AddComponent<Rigidbody>().SetUseGravity(false);
        go.AddComponent<SphereCollider>().SetIsTrigger(kind == Mover::TriggerCollider);
        go.AddComponent<TriggerProbe>();
        return go;
    }

    static TriggerProbe& ProbeOf(GameObject& go) { return *go.GetComponent<TriggerProbe>(); }
};

TEST_F(TriggerTest, EntersOnceWhileInsideAndAgainAfterLeaving) {
    for (Mover kind : {Mover::StaticCollider, Mover::KinematicBody, Mover::DynamicBodyWithoutGravity,
             Mover::TriggerCollider}) {
        SCOPED_TRACE(Name(kind));
        GameObject& zone = MakeZone();
        GameObject& mover = MakeMover(kind, glm::vec3(-5.0f, 0.0f, 0.0f));
        scene.RunFrames(3);
        EXPECT_EQ(ProbeOf(zone).Count(), 0);

        mover.GetTransform().SetPosition(glm::vec3(0.5f, 0.0f, 0.0f));
        scene.RunFrames(30);
        ASSERT_EQ(ProbeOf(zone).Count(), 1);
        ASSERT_EQ(ProbeOf(mover).Count(), 1);
        EXPECT_EQ(ProbeOf(zone).Met[0].Get(), mover.GetComponent<Collider>());
        EXPECT_EQ(ProbeOf(mover).Met[0].Get(), zone.GetComponent<Collider>());
        EXPECT_TRUE(World().InContact(*zone.GetComponent<Collider>(), *mover.GetComponent<Collider>()));

        mover.GetTransform().SetPosition(glm::vec3(5.0f, 0.0f, 0.0f));
        scene.RunFrames(2);
        EXPECT_EQ(World().ContactCount(), 0u);
        mover.GetTransform().SetPosition(glm::vec3(0.0f, 0.9f, 0.0f));
        scene.RunFrames(5);
        EXPECT_EQ(ProbeOf(zone).Count(), 2);
        EXPECT_EQ(ProbeOf(mover).Count(), 2);

        scene.DestroyImmediate(zone);
        scene.DestroyImmediate(mover);
    }
}

TEST_F(TriggerTest, ContactLastsUntilTheShapesPartClearly) {
    // Hovering a hair's breadth off the zone's face (x = 1) does not end the contact, so
    // a jittering object does not enter again and again; a clear gap does.
    GameObject& zone = MakeZone();
    GameObject& mover = MakeMover(Mover::StaticCollider, glm::vec3(1.4f, 0.0f, 0.0f));
    const Collider& a = *zone.GetComponent<Collider>();
    const Collider& b = *mover.GetComponent<Collider>();
    scene.RunFrames(1);
    ASSERT_EQ(ProbeOf(zone).Count(), 1);
    for (float x : {1.503f, 1.4f, 1.503f}) {
        mover.GetTransform().SetPosition(glm::vec3(x, 0.0f, 0.0f));
        scene.RunFrames(1);
        EXPECT_TRUE(World().InContact(a, b)) << x;
    }
    EXPECT_EQ(ProbeOf(zone).Count(), 1);
    mover.GetTransform().SetPosition(glm::vec3(1.6f, 0.0f, 0.0f));
    scene.RunFrames(1);
    EXPECT_FALSE(World().InContact(a, b));
    // Coming close without touching does not start a contact.
    mover.GetTransform().SetPosition(glm::vec3(1.503f, 0.0f, 0.0f));
    scene.RunFrames(1);
    EXPECT_FALSE(World().InContact(a, b));
    mover.GetTransform().SetPosition(glm::vec3(1.4f, 0.0f, 0.0f));
    scene.RunFrames(1);
    EXPECT_EQ(ProbeOf(zone).Count(), 2);
}

TEST_F(TriggerTest, KinematicBodyDrivenByItsTransformEntersOnTheWay) {
    // A body moved a little every frame (as a tween would) runs into the zone.
    GameObject& zone = MakeZone();
    GameObject& mover = MakeMover(Mover::KinematicBody, glm::vec3(-4.0f, 0.0f, 0.0f));
    int enteredOnFrame = -1;
    ProbeOf(zone).React = [&](Collider&) { enteredOnFrame = static_cast<int>(Time::FrameCount()); };
    for (int frame = 0; frame < 60; ++frame) {
        mover.GetTransform().Translate(glm::vec3(0.1f, 0.0f, 0.0f));
        scene.RunFrame();
    }
    EXPECT_EQ(ProbeOf(zone).Count(), 1);
    // Contact starts once the 0.5 m sphere reaches the zone's face at x = -1.
    EXPECT_NEAR(enteredOnFrame, 26, 1);
    // The body was never pushed off its path.
    EXPECT_NEAR(mover.GetTransform().Position().x, 2.0f, 1e-4f);
    EXPECT_NEAR(mover.GetTransform().Position().y, 0.0f, 1e-4f);
}

TEST_F(TriggerTest, ReportsToEveryComponentOfBothObjectsAndOfTheBodyObjectInStableOrder) {
    std::vector<std::string> journal;
    // The zone first, so its collider has the lower id and its side is reported first.
    GameObject& zone = MakeBox("Zone", glm::vec3(0.0f), glm::vec3(2.0f), true);
    zone.AddComponent<TriggerProbe>().Journal = &journal;
    auto& sleeper = zone.AddComponent<TriggerProbe>();
    sleeper.Journal = &journal;
    sleeper.SetEnabled(false); // disabled components hear contacts too (so they can wake up)
    // A moving body whose collider sits on a child.
    GameObject& body = MakeObject("Body", glm::vec3(-6.0f, 0.0f, 0.0f));
    body.AddComponent<Rigidbody>().SetIsKinematic(true);
    body.AddComponent<TriggerProbe>().Journal = &journal;
    GameObject& hand = MakeObject("Hand", glm::vec3(-6.0f, 0.0f, 0.0f), Layers::Default, &body.GetTransform());
    hand.AddComponent<SphereCollider>();
    hand.AddComponent<TriggerProbe>().Journal = &journal;

    scene.RunFrames(2);
    EXPECT_TRUE(journal.empty());
    body.GetTransform().SetPosition(glm::vec3(0.0f));
    scene.RunFrames(10);
    const std::vector<std::string> expected = {
        "Zone met Hand", "Zone met Hand", // both components of the zone, in order
        "Hand met Zone",                  // the collider's own object
        "Body met Zone",                  // then the body it belongs to
    };
    EXPECT_EQ(journal, expected);
    EXPECT_EQ(hand.GetComponent<Collider>()->AttachedRigidbody(), body.GetComponent<Rigidbody>());
}

TEST_F(TriggerTest, ContactsBetweenSeveralPairsComeInIdOrder) {
    std::vector<std::string> journal;
    GameObject& a = MakeBox("A", glm::vec3(-8.0f, 0.0f, 0.0f), glm::vec3(1.0f), true);
    GameObject& b = MakeBox("B", glm::vec3(8.0f, 0.0f, 0.0f), glm::vec3(1.0f), true);
    GameObject& c = MakeBox("C", glm::vec3(0.0f, 8.0f, 0.0f), glm::vec3(1.0f), true);
    for (GameObject* go : {&a, &b, &c}) go->AddComponent<TriggerProbe>().Journal = &journal;
    scene.RunFrames(1);
    // All three arrive in the same frame, the last one created moved first.
    c.GetTransform().SetPosition(glm::vec3(0.0f));
    b.GetTransform().SetPosition(glm::vec3(0.2f, 0.0f, 0.0f));
    a.GetTransform().SetPosition(glm::vec3(-0.2f, 0.0f, 0.0f));
    scene.RunFrames(1);
    const std::vector<std::string> expected = {
        "A met B", "B met A", "A met C", "C met A", "B met C", "C met B"};
    EXPECT_EQ(journal, expected);
}

TEST_F(TriggerTest, DisabledOrInactiveCollidersDoNotContactAndComeBackWithANewContact) {
    struct Case {
        const char* Name;
        std::function<void(GameObject& mover, bool on)> Switch;
    };
    const std::vector<Case> cases = {
        {"collider disabled", [](GameObject& m, bool on) { m.GetComponent<Collider>()->SetEnabled(on); }},
        {"object deactivated", [](GameObject& m, bool on) { m.SetActive(on); }},
        {"parent deactivated", [](GameObject& m, bool on) { m.ParentObject()->SetActive(on); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        GameObject& zone = MakeZone();
        GameObject& holder = MakeObject("Holder", glm::vec3(0.0f));
        GameObject& mover = MakeMover(Mover::StaticCollider, glm::vec3(0.0f));
        mover.GetTransform().SetParent(&holder.GetTransform());

        c.Switch(mover, false); // off before it ever overlapped
        scene.RunFrames(5);
        EXPECT_EQ(ProbeOf(zone).Count(), 0);

        c.Switch(mover, true); // on while overlapping: a contact begins
        scene.RunFrames(5);
        EXPECT_EQ(ProbeOf(zone).Count(), 1);
        EXPECT_EQ(World().ContactCount(), 1u);

        c.Switch(mover, false); // the contact ends at once
        EXPECT_EQ(World().ContactCount(), 0u);
        scene.RunFrames(3);
        c.Switch(mover, true);
        scene.RunFrames(3);
        EXPECT_EQ(ProbeOf(zone).Count(), 2);

        // Off and on again between two steps is still a new contact.
        c.Switch(mover, false);
        c.Switch(mover, true);
        scene.RunFrames(1);
        EXPECT_EQ(ProbeOf(zone).Count(), 3);

        scene.DestroyImmediate(zone);
        scene.DestroyImmediate(holder);
    }
}

TEST_F(TriggerTest, DisabledTriggerZoneReportsNothing) {
    GameObject& zone = MakeZone();
    zone.GetComponent<Collider>()->SetEnabled(false);
    GameObject& mover = MakeMover(Mover::KinematicBody, glm::vec3(0.0f));
    scene.RunFrames(5);
    EXPECT_EQ(ProbeOf(zone).Count(), 0);
    EXPECT_EQ(ProbeOf(mover).Count(), 0);
}

TEST_F(TriggerTest, LayerMatrixIgnoresAPairAndChangesTakeEffectOnTheNextStep) {
    GameObject& zone = MakeZone(Layers::Passenger);
    GameObject& mover = MakeMover(Mover::KinematicBody, glm::vec3(0.0f), Layers::RunnerLuggage);
    Physics::IgnoreLayerCollision(scene, Layers::RunnerLuggage, Layers::Passenger);
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(scene, Layers::Passenger, Layers::RunnerLuggage));
    scene.RunFrames(5);
    EXPECT_EQ(ProbeOf(zone).Count(), 0);

    // Moving the luggage to a layer that collides starts the contact.
    mover.Layer = Layers::WrongLuggage;
    scene.RunFrames(1);
    EXPECT_EQ(ProbeOf(zone).Count(), 1);

    // Back on an ignored layer the contact ends; lifting the rule starts a new one.
    mover.Layer = Layers::RunnerLuggage;
    scene.RunFrames(1);
    EXPECT_EQ(World().ContactCount(), 0u);
    Physics::IgnoreLayerCollision(scene, Layers::Passenger, Layers::RunnerLuggage, false);
    scene.RunFrames(1);
    EXPECT_EQ(ProbeOf(zone).Count(), 2);
    EXPECT_EQ(ProbeOf(mover).Count(), 2);
}

TEST_F(TriggerTest, ObjectsMadeUnderARuleMeetOnceTheirLayerOrTheRuleChanges) {
    // Made while their layers ignore each other, so the broadphase files them apart.
    for (const Mover kind : {Mover::KinematicBody, Mover::TriggerCollider})
        for (const bool changeTheLayer : {true, false}) {
            SCOPED_TRACE(std::string(Name(kind)) + (changeTheLayer ? ", it changes layer" : ", the rule is lifted"));
            Physics::IgnoreLayerCollision(scene, Layers::RunnerLuggage, Layers::Passenger);
            GameObject& zone = MakeZone(Layers::Passenger);
            GameObject& mover = MakeMover(kind, glm::vec3(0.0f), Layers::RunnerLuggage);
            scene.RunFrames(5);
            EXPECT_EQ(World().ContactCount(), 0u);

            if (changeTheLayer) mover.Layer = Layers::WrongLuggage;
            else Physics::IgnoreLayerCollision(scene, Layers::RunnerLuggage, Layers::Passenger, false);
            scene.RunFrames(1);
            EXPECT_EQ(ProbeOf(zone).Count(), 1);
            EXPECT_EQ(ProbeOf(mover).Count(), 1);

            scene.DestroyImmediate(zone);
            scene.DestroyImmediate(mover);
            Physics::IgnoreLayerCollision(scene, Layers::RunnerLuggage, Layers::Passenger, false);
        }
}

TEST_F(TriggerTest, CollidersOfOneObjectOrOneBodyNeverContactEachOther) {
    GameObject& luggage = MakeObject("Luggage", glm::vec3(0.0f));
    luggage.AddComponent<Rigidbody>().SetIsKinematic(true);
    AddBox(luggage, glm::vec3(1.0f), true);
    luggage.AddComponent<CapsuleCollider>();
    GameObject& handle = MakeObject("Handle", glm::vec3(0.0f, 0.5f, 0.0f), Layers::Default, &luggage.GetTransform());
    AddBox(handle, glm::vec3(0.5f), true);
    GameObject& sign = MakeBox("Sign", glm::vec3(5.0f, 0.0f, 0.0f), glm::vec3(1.0f), true);
    sign.AddComponent<SphereCollider>();
    luggage.AddComponent<TriggerProbe>();
    sign.AddComponent<TriggerProbe>();
    scene.RunFrames(5);
    EXPECT_EQ(ProbeOf(luggage).Count(), 0);
    EXPECT_EQ(ProbeOf(sign).Count(), 0);
    EXPECT_EQ(World().ContactCount(), 0u);
}

TEST_F(TriggerTest, CallbacksMayDestroyOrDisableWhatTheyMeet) {
    struct Case {
        const char* Name;
        std::function<void(Scene&, GameObject& zone, Collider& other)> React;
        int ExpectedMet;      // contacts the zone hears about (three movers arrive together)
        bool FirstMoverHears; // the first contact still reaches the mover's side
    };
    const std::vector<Case> cases = {
        {"destroy the other at once", [](Scene& s, GameObject&, Collider& o) { s.DestroyImmediate(o.GetGameObject()); }, 3, false},
        {"destroy the other later", [](Scene& s, GameObject&, Collider& o) { s.Destroy(o.GetGameObject()); }, 3, true},
        {"destroy itself at once", [](Scene& s, GameObject& z, Collider&) { s.DestroyImmediate(z); }, 1, false},
        {"disable its own collider", [](Scene&, GameObject& z, Collider&) { z.GetComponent<Collider>()->SetEnabled(false); }, 1, true},
        {"deactivate itself", [](Scene&, GameObject& z, Collider&) { z.SetActive(false); }, 1, true},
        {"destroy every mover", [](Scene& s, GameObject&, Collider&) {
             while (GameObject* m = s.Find("Mover")) s.DestroyImmediate(*m);
         }, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        GameObject& zone = MakeZone();
        Ref<GameObject> zoneRef = zone;
        int met = 0;
        ProbeOf(zone).React = [&, react = c.React](Collider& other) {
            ++met;
            react(scene, zone, other);
        };
        std::vector<Ref<GameObject>> movers;
        int firstMoverHeard = 0; // calls on the first mover's two probes
        for (int i = 0; i < 3; ++i) {
            GameObject& m = MakeMover(Mover::KinematicBody, glm::vec3(-6.0f, 0.0f, 0.0f));
            m.AddComponent<TriggerProbe>(); // a second receiver after the first one
            if (i == 0)
                for (TriggerProbe* p : m.GetComponents<TriggerProbe>()) p->React = [&](Collider&) { ++firstMoverHeard; };
            movers.emplace_back(m);
        }
        scene.RunFrames(1);
        for (auto& m : movers) m->GetTransform().SetPosition(glm::vec3(0.0f));
        scene.RunFrames(3);
        EXPECT_EQ(met, c.ExpectedMet);
        // A contact already being reported reaches both sides while both colliders exist:
        // then the first mover hears of the zone on both of its probes.
        EXPECT_EQ(firstMoverHeard, c.FirstMoverHears ? 2 : 0);

        if (zoneRef) scene.DestroyImmediate(*zoneRef);
        for (auto& m : movers)
            if (m) scene.DestroyImmediate(*m);
        scene.RunFrames(1);
        EXPECT_EQ(World().ColliderCount(), 0u);
        EXPECT_EQ(World().ContactCount(), 0u);
    }
}

} // namespace
