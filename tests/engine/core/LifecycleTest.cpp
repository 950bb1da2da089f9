/*
 * Runs scenes frame by frame and compares the hooks their components received with an expected
 * journal. Recorder appends its id and the hook's name through the global gJournal, which the
 * fixture points at its own vector for the length of one test, so the order across objects is
 * kept. Some hooks run at once, inside AddComponent, SetActive or DestroyImmediate, and others
 * during RunFrames; much of what is tested is which of the two applies. Later tests cover
 * references, hierarchy searches and templates, including copies built inactive.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"

using namespace engine;

namespace {
// Global because the scene makes the components and they have no link to the fixture. It is null
// outside a running LifecycleTest, so Recorder checks it before writing.
std::vector<std::string>* gJournal = nullptr;

class Recorder : public Component {
public:
    std::string Id = "r";
    int Updates = 0;

protected:
    void Awake() override { Log("Awake"); }
    void OnEnable() override { Log("OnEnable"); }
    void OnDisable() override { Log("OnDisable"); }
    void Start() override { Log("Start"); }
    void Update() override {
        ++Updates;
        Log("Update");
    }
    void LateUpdate() override { Log("LateUpdate"); }
    void OnDestroy() override { Log("OnDestroy"); }

private:
    void Log(const char* what) {
        if (gJournal) gJournal->push_back(Id + ":" + what);
    }
};

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { gJournal = &journal; }
    void TearDown() override { gJournal = nullptr; }
    std::vector<std::string> journal;
};
} // namespace

TEST_F(LifecycleTest, HooksRunInFrameOrder) {
    Scene scene;
    auto& go = scene.CreateGameObject("x");
    go.AddComponent<Recorder>();
    scene.RunFrames(2);
    scene.Destroy(go);
    EXPECT_EQ(journal.size(), 7u); // destruction waits for the end of the frame
    scene.RunFrames(1);
    // Two full frames give the first seven entries. The third still updates the object marked for
    // destruction, then OnDisable and OnDestroy close it. Start runs once, before the first
    // Update.
    const std::vector<std::string> expected = {"r:Awake", "r:OnEnable", "r:Start", "r:Update", "r:LateUpdate",
        "r:Update", "r:LateUpdate", "r:Update", "r:LateUpdate", "r:OnDisable", "r:OnDestroy"};
    EXPECT_EQ(journal, expected);
    EXPECT_TRUE(scene.Objects().empty());
}

namespace {
// Components overriding only some of the frame hooks; the frame skips the empty ones.
class StartAndLateOnly : public Component {
protected:
    void Start() override { gJournal->push_back("s:Start"); }
    void LateUpdate() override { gJournal->push_back("s:LateUpdate"); }
};
class UpdateOnly : public Component {
protected:
    void Update() override { gJournal->push_back("u:Update"); }
};
// Overrides nothing itself: a hook inherited from a class between it and Component must still
// count as present.
class InheritsItsUpdate : public Recorder {};
} // namespace

TEST_F(LifecycleTest, ComponentsWithOnlySomeHooksGetExactlyThose) {
    Scene scene;
    auto& go = scene.CreateGameObject("x");
    go.AddComponent<StartAndLateOnly>();
    go.AddComponent<UpdateOnly>();
    go.AddComponent<InheritsItsUpdate>().Id = "i";
    scene.RunFrames(3);
    // A frame goes hook by hook, not object by object: the Updates in the order the components
    // were added, then the LateUpdates. In the first frame each Start comes right before its own
    // component's Update, so s:Start precedes u:Update and i:Start follows it.
    const std::vector<std::string> frame = {"u:Update", "i:Update", "s:LateUpdate", "i:LateUpdate"};
    // Awake and OnEnable run inside AddComponent, before the id is set.
    std::vector<std::string> expected = {"r:Awake", "r:OnEnable", "s:Start", "u:Update", "i:Start", "i:Update",
        "s:LateUpdate", "i:LateUpdate"};
    for (int i = 0; i < 2; ++i) expected.insert(expected.end(), frame.begin(), frame.end());
    EXPECT_EQ(journal, expected);

    // Switched off and on again, they carry on with the same hooks.
    journal.clear();
    go.SetActive(false);
    scene.RunFrames(1);
    go.SetActive(true);
    scene.RunFrames(1);
    const std::vector<std::string> again = {"i:OnDisable", "i:OnEnable", "u:Update", "i:Update", "s:LateUpdate",
        "i:LateUpdate"};
    EXPECT_EQ(journal, again);
}

TEST_F(LifecycleTest, InactiveObjectsWaitForActivation) {
    Scene scene;
    auto& parent = scene.CreateGameObject("p");
    // Switched off before the child exists, so the recorder is added under an inactive parent and
    // its Awake is held back until the parent comes on.
    parent.SetActive(false);
    auto& child = scene.CreateGameObject("c", &parent.GetTransform());
    auto& rec = child.AddComponent<Recorder>();
    scene.RunFrames(3);
    EXPECT_TRUE(journal.empty()); // no Awake, no Update under an inactive parent
    parent.SetActive(true);
    scene.RunFrames(1);
    EXPECT_EQ(rec.Updates, 1);
    // OnDisable comes inside this call, with no frame run after it.
    parent.SetActive(false);
    const std::vector<std::string> expected = {"r:Awake", "r:OnEnable", "r:Start", "r:Update", "r:LateUpdate",
        "r:OnDisable"};
    EXPECT_EQ(journal, expected);
}

TEST_F(LifecycleTest, DisabledComponentSkipsUpdateButObjectStaysLive) {
    Scene scene;
    auto& go = scene.CreateGameObject("x");
    auto& rec = go.AddComponent<Recorder>();
    scene.RunFrames(1);
    rec.SetEnabled(false);
    scene.RunFrames(2);
    EXPECT_EQ(rec.Updates, 1);
    rec.SetEnabled(true);
    scene.RunFrames(1);
    EXPECT_EQ(rec.Updates, 2);
}

TEST_F(LifecycleTest, RefReadsEmptyOnceDestroyed) {
    Scene scene;
    auto& parent = scene.CreateGameObject("p");
    auto& child = scene.CreateGameObject("c", &parent.GetTransform());
    Ref<GameObject> childRef(child);
    Ref<Recorder> recRef(child.AddComponent<Recorder>());
    // A reference to the base type made from one to the derived type; it must read empty together
    // with its source.
    Ref<Component> baseRef = recRef;
    EXPECT_TRUE(childRef);
    scene.Destroy(parent);
    EXPECT_TRUE(recRef); // deferred: still there until the frame ends
    scene.RunFrames(1);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(recRef);
    EXPECT_FALSE(baseRef);
    EXPECT_TRUE(recRef.IsDangling());
    EXPECT_EQ(recRef.Get(), nullptr);
}

TEST_F(LifecycleTest, DestroyImmediateDuringUpdateIsSafe) {
    struct Killer : Component {
        Ref<GameObject> Victim;
        void Update() override {
            // In the first frame this removes the victim before its turn to update, while the
            // scene is still going through its updates. In the second the Ref reads empty, so the
            // same object is not destroyed twice.
            if (Victim) GetScene().DestroyImmediate(*Victim);
        }
    };
    Scene scene;
    auto& a = scene.CreateGameObject("a");
    auto& b = scene.CreateGameObject("b");
    auto& killer = a.AddComponent<Killer>(); // updates before the victim
    auto& victim = b.AddComponent<Recorder>();
    victim.Id = "victim";
    killer.Victim = Ref<GameObject>(b);
    scene.RunFrames(2);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "victim:Update"), 0);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "victim:OnDestroy"), 1);
    EXPECT_EQ(scene.Objects().size(), 1u);
}

TEST_F(LifecycleTest, FindsComponentsAcrossTheHierarchy) {
    Scene scene;
    auto& root = scene.CreateGameObject("root");
    auto& mid = scene.CreateGameObject("mid", &root.GetTransform());
    auto& leaf = scene.CreateGameObject("leaf", &mid.GetTransform());
    auto& r1 = mid.AddComponent<Recorder>();
    auto& r2 = leaf.AddComponent<Recorder>();
    EXPECT_EQ(root.GetComponentInChildren<Recorder>(), &r1);
    // The search starts at the object itself, so leaf finds its own recorder rather than mid's.
    EXPECT_EQ(leaf.GetComponentInParent<Recorder>(), &r2);
    // Added after r1 and r2 but listed first below: the order comes from the hierarchy, not from
    // when components were made.
    auto& r0 = root.AddComponent<Recorder>();
    auto& sibling = scene.CreateGameObject("sibling", &root.GetTransform());
    auto& r3 = sibling.AddComponent<Recorder>();
    // Depth first: the object, then each child's whole branch in order.
    EXPECT_EQ(root.GetComponentsInChildren<Recorder>(), (std::vector<Recorder*>{&r0, &r1, &r2, &r3}));
    std::vector<Recorder*> kept{&r3};
    mid.GetComponentsInChildren(kept); // appended to what the list holds
    EXPECT_EQ(kept, (std::vector<Recorder*>{&r3, &r1, &r2}));
    scene.DestroyImmediate(sibling);
    scene.DestroyImmediate(r0);
    // Only r1 and r2 are left, both at or under mid, so switching it off hides them from searches
    // that don't pass true.
    mid.SetActive(false);
    EXPECT_EQ(root.GetComponentInChildren<Recorder>(), nullptr);
    EXPECT_EQ(root.GetComponentInChildren<Recorder>(true), &r1);
    EXPECT_EQ(scene.FindObjectsOfType<Recorder>().size(), 0u);
    EXPECT_EQ(scene.FindObjectsOfType<Recorder>(true).size(), 2u);
}

TEST_F(LifecycleTest, TemplatesAreNamedBuilders) {
    Scene scene;
    scene.RegisterTemplate("Crate", [](Scene& s) -> GameObject& {
        auto& go = s.CreateGameObject("Crate");
        go.Tag = "Box";
        return go;
    });
    auto& parent = scene.CreateGameObject("p");
    parent.GetTransform().SetPosition({0, 3, 0});
    GameObject* crate = scene.Instantiate("Crate", &parent.GetTransform());
    ASSERT_NE(crate, nullptr);
    EXPECT_EQ(crate->Tag, "Box");
    // The builder sets no position, so the 3 comes from the parent the crate was instantiated
    // under.
    EXPECT_FLOAT_EQ(crate->GetTransform().Position().y, 3.0f);
    // In place before the failing call so that its error is caught here: an unknown name gives
    // null and one logged error.
    LogCapture capture;
    EXPECT_EQ(scene.Instantiate("Nope"), nullptr);
    EXPECT_EQ(capture.Errors().size(), 1u);
}

TEST_F(LifecycleTest, ACopyBuiltInactiveStartsAsIfMadeWhenFirstActivated) {
    Scene scene;
    // A root with a recorder, a child with one, and a part the builder makes without a
    // parent before putting it in.
    scene.RegisterTemplate("Walker", [](Scene& s) -> GameObject& {
        auto& root = s.CreateGameObject("Walker");
        root.AddComponent<Recorder>().Id = "root";
        s.CreateGameObject("Legs", &root.GetTransform()).AddComponent<Recorder>().Id = "legs";
        auto& hat = s.CreateGameObject("Hat");
        hat.AddComponent<Recorder>().Id = "hat";
        // Hat joins the copy only here. Until then it is a root of its own, yet the empty journal
        // below requires that its recorder did not wake in the meantime.
        hat.GetTransform().SetParent(&root.GetTransform(), false);
        return root;
    });
    GameObject* copy = scene.InstantiateInactive("Walker");
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(copy->ActiveSelf());
    EXPECT_EQ(copy->GetTransform().Parent(), nullptr);
    // Legs was parented first, so Hat is child 1.
    GameObject& hat = copy->ChildAt(1);
    EXPECT_TRUE(hat.ActiveSelf()) << "only the copy's root holds it back";
    scene.RunFrames(2);
    EXPECT_TRUE(journal.empty()) << "nothing wakes or updates before the copy is active";

    // Made after the copy but before its first activation: it updates first, as it would
    // if the copy had been made at activation.
    scene.CreateGameObject("early").AddComponent<Recorder>().Id = "early";
    // Gets the Awake and Start of early over with, so that clearing the journal leaves only its
    // updates for the comparison.
    scene.RunFrames(1);
    journal.clear();
    copy->SetActive(true);
    scene.RunFrames(1);
    // Activation wakes the copy parent first, each Awake followed by its OnEnable. These entries
    // carry root, legs and hat instead of the default r because the builder set the ids before
    // Awake ran.
    const std::vector<std::string> expected = {"root:Awake", "root:OnEnable", "legs:Awake", "legs:OnEnable", "hat:Awake",
        "hat:OnEnable", "early:Update", "root:Start", "root:Update", "legs:Start", "legs:Update", "hat:Start",
        "hat:Update", "early:LateUpdate", "root:LateUpdate", "legs:LateUpdate", "hat:LateUpdate"};
    EXPECT_EQ(journal, expected);

    // Deactivated and active again, it updates once a frame: it joined the updates once.
    copy->SetActive(false);
    copy->SetActive(true);
    journal.clear();
    scene.RunFrames(1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "root:Update"), 1);
}

TEST_F(LifecycleTest, ACopyBuiltInactiveAndNeverUsedGoesQuietly) {
    Scene scene;
    scene.RegisterTemplate("Crate", [](Scene& s) -> GameObject& {
        auto& go = s.CreateGameObject("Crate");
        go.AddComponent<Recorder>().Id = "crate";
        // A builder may also leave something of its own at the root: that one is live.
        s.CreateGameObject("Marker").AddComponent<Recorder>().Id = "marker";
        return go;
    });
    GameObject* crate = scene.InstantiateInactive("Crate");
    ASSERT_NE(crate, nullptr);
    scene.RunFrames(1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "marker:Update"), 1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "crate:Awake"), 0);
    // An object that has not woken can still be destroyed at once; OnDestroy is the counterpart of
    // Awake, so it is left out here.
    scene.DestroyImmediate(*crate);
    scene.RunFrames(1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "crate:OnDestroy"), 0) << "it never woke";
    LogCapture capture;
    EXPECT_EQ(scene.InstantiateInactive("Nope"), nullptr);
    EXPECT_EQ(capture.Errors().size(), 1u);
}
