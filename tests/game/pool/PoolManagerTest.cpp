/*
 * The pool manager is driven through a scene of its own: the fixture registers templates, fills
 * the prefab list and starts the game, after which the tests spawn, park and destroy copies. Two
 * small pooled kinds count or report the calls the pool makes on them, which is how a reused copy
 * is told from a new one. The list has to be filled before the game starts, because the pools are
 * opened from it at that point. The tests then follow a copy from spawn to parking and back, and
 * check what happens when it dies along the way or is of the wrong kind. The particle test at the
 * end brings its own scene, since it needs another list.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/effects/ParticleSystem.h"
#include "game/pool/PoolManager.h"
#include "game/pool/PoolParticleObject.h"
#include "tests/game/save/EconomyScene.h"

namespace game {
namespace {

using testing::EconomyScene;

// A pooled kind that counts its life-cycle calls.
class Crate : public PoolObject {
public:
    // Initialize belongs to registration and OnSpawn to each hand-out, so the two are counted
    // apart: a copy spawned, parked and spawned again ends at 1 and 2.
    int Initialized = 0;
    int Spawned = 0;
    int DeSpawned = 0;
    bool ActiveWhenDeSpawned = false;
    void Initialize(game::GameManager& gameManager) override {
        // The base class gets the manager too; a test below expects GameManager() to return the
        // hub after a registered spawn.
        PoolObject::Initialize(gameManager);
        ++Initialized;
    }
    void OnSpawn() override { ++Spawned; }
    void OnDeSpawn() override {
        ++DeSpawned;
        // The state is sampled inside the callback. Once DeSpawnItem has returned the copy is
        // inactive either way, and the order of the two steps could no longer be seen.
        ActiveWhenDeSpawned = GetGameObject().ActiveSelf();
    }
};

// Another pooled kind, for the wrong-kind checks. Like runner luggage, it leaves the pool
// itself when it is destroyed.
class Barrel : public PoolObject {
public:
    // Points at a variable of the test, because the barrel is gone by the time the answer is read.
    // Null means nobody wants the answer.
    bool* Forgotten = nullptr; // set to what DestroyItem answered

protected:
    void OnDestroy() override {
        // A barrel that has no manager, or whose manager has no pool manager, has no pool to
        // leave. Returning here also keeps the next line from going through a null pointer.
        if (!GameManager() || !GameManager()->PoolManager) return;
        const bool answer = GameManager()->PoolManager->DestroyItem(this, 0.0f);
        if (Forgotten) *Forgotten = answer;
    }
};

// Google Test builds a new fixture for each test, so counts such as RegisteredCount() start from
// zero and no parked copy carries over.
class PoolManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Scene& scene = mGame.Scene;
        scene.RegisterTemplate("Crate", [](engine::Scene& s) -> engine::GameObject& {
            auto& go = s.CreateGameObject("Crate");
            go.GetTransform().SetPosition({5.0f, 5.0f, 5.0f}); // copies start at the origin all the same
            go.AddComponent<Crate>();
            return go;
        });
        scene.RegisterTemplate("Barrel", [](engine::Scene& s) -> engine::GameObject& {
            auto& go = s.CreateGameObject("Barrel");
            go.AddComponent<Barrel>();
            return go;
        });
        // Rock has no PoolObject at all. It still gets a pool, but a spawn from it is refused with
        // an error, which the error tests rely on.
        scene.RegisterTemplate("Rock", [](engine::Scene& s) -> engine::GameObject& { return s.CreateGameObject("Rock"); });
        // Entry i for the ObjectTypes member of value i; passengers and tickets share a template.
        Pool().PoolPrefabs = {
            {"Crate", ObjectTypes::Passenger},
            {"Barrel", ObjectTypes::RewardSign},
            {"", ObjectTypes::Luggage},
            {"Crate", ObjectTypes::Ticket},
            {"Rock", ObjectTypes::PassengerRewardSign}, // out of order: index 4 is RunnerLuggage's
            {"Crate", ObjectTypes::PassengerRewardSign},
        };
        // The start comes after the templates and the list, as the pools are made from what is
        // listed by then. A list changed later needs another Initialize.
        mGame.Start();
    }

    PoolManager& Pool() { return mGame.Pool(); }
    // The default position is away from the origin and from the template's own (5, 5, 5), so a
    // copy that was not placed would show. The last argument asks for registration, which names
    // and initialises the copy.
    Crate* SpawnCrate(engine::Transform* parent = nullptr, glm::vec3 at = {1.0f, 2.0f, 3.0f}) {
        return Pool().SpawnItem<Crate>(ObjectTypes::Passenger, at, parent, true);
    }

    EconomyScene mGame;
};

// The list has six entries: the empty name opens no pool and the three Crate entries share one,
// which leaves three.
TEST_F(PoolManagerTest, InitializeOpensOnePoolPerTemplateName) {
    EXPECT_EQ(Pool().PoolCount(), 3u); // Crate, Barrel, Rock
    EXPECT_TRUE(Pool().HasPool("Crate"));
    EXPECT_FALSE(Pool().HasPool(""));
}

TEST_F(PoolManagerTest, ARecycledCopyIsInitialisedOnceAndSpawnedEachTime) {
    Crate* first = SpawnCrate();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->GetGameObject().ActiveSelf());
    EXPECT_EQ(first->PrefabName, "Crate");
    // The instance id is appended to the template name, so a copy with id 12 is called Crate12.
    // PrefabName keeps the bare name.
    EXPECT_EQ(first->GetGameObject().Name(), "Crate" + std::to_string(first->GetGameObject().GetInstanceID()));
    EXPECT_EQ(first->GameManager(), &mGame.Hub);
    EXPECT_TRUE(Pool().IsRegistered(*first));
    EXPECT_EQ(first->GetTransform().Position(), glm::vec3(1.0f, 2.0f, 3.0f));

    EXPECT_TRUE(Pool().DeSpawnItem(first));
    EXPECT_FALSE(first->GetGameObject().ActiveSelf());
    EXPECT_TRUE(first->ActiveWhenDeSpawned) << "OnDeSpawn runs before the copy is deactivated";
    EXPECT_TRUE(Pool().IsRegistered(*first)) << "a parked copy stays registered";

    // A different position is used for the second spawn, so that a recycled copy left where it was
    // parked would fail the check.
    Crate* again = SpawnCrate(nullptr, {-4.0f, 0.0f, 9.0f});
    EXPECT_EQ(again, first);
    EXPECT_TRUE(again->GetGameObject().ActiveSelf());
    EXPECT_EQ(again->GetTransform().Position(), glm::vec3(-4.0f, 0.0f, 9.0f));
    EXPECT_EQ(again->Initialized, 1);
    EXPECT_EQ(again->Spawned, 2);
    EXPECT_EQ(again->DeSpawned, 1);
}

// Parked copies form a queue. With a parked before b the spawns give a, then b, and the third
// finds the queue empty and builds a new crate.
TEST_F(PoolManagerTest, TheCopyParkedLongestAgoComesBackFirst) {
    Crate* a = SpawnCrate();
    Crate* b = SpawnCrate();
    ASSERT_NE(a, b);
    Pool().DeSpawnItem(a);
    Pool().DeSpawnItem(b);

    EXPECT_EQ(SpawnCrate(), a);
    EXPECT_EQ(SpawnCrate(), b);
    Crate* fresh = SpawnCrate();
    EXPECT_NE(fresh, a);
    EXPECT_NE(fresh, b);
    EXPECT_EQ(fresh->Initialized, 1);
}

TEST_F(PoolManagerTest, CopiesMadeAheadWaitAsleepAndComeAfterParkedOnesInTheirOrder) {
    // The list asks for two crates ahead: they are made, named and registered (initialised
    // once) when the pool manager starts, and sleep until spawned.
    Pool().PoolPrefabs[0].Prewarm = 2;
    // SetUp has already started the pool manager with no copies asked for, so it is initialised
    // again to act on the changed entry.
    Pool().Initialize(mGame.Hub);
    EXPECT_EQ(Pool().PrewarmOf(ObjectTypes::Passenger), 2u);
    // The number belongs to the list entry, not to the template: Ticket also names Crate, yet its
    // own entry asks for none.
    EXPECT_EQ(Pool().PrewarmOf(ObjectTypes::Ticket), 0u);
    PoolController& crates = Pool().GetPoolController("Crate");
    ASSERT_EQ(crates.ReservedCount(), 2u);
    // The argument true includes inactive objects; without it the sleeping copies would not be
    // found. The result is taken to be in creation order, which the comparison with ahead[0] below
    // depends on.
    const std::vector<Crate*> ahead = mGame.Scene.FindObjectsOfType<Crate>(true);
    ASSERT_EQ(ahead.size(), 2u);
    for (Crate* c : ahead) {
        EXPECT_FALSE(c->GetGameObject().ActiveSelf());
        EXPECT_EQ(c->Initialized, 1);
        EXPECT_EQ(c->Spawned, 0);
        EXPECT_TRUE(Pool().IsRegistered(*c));
        EXPECT_EQ(c->GetGameObject().Name(), "Crate" + std::to_string(c->GetGameObject().GetInstanceID()));
    }

    Crate* first = SpawnCrate();
    EXPECT_EQ(first, ahead[0]) << "the copies made ahead go out in the order made";
    EXPECT_TRUE(first->GetGameObject().ActiveSelf());
    EXPECT_EQ(first->GetTransform().Position(), glm::vec3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(first->Initialized, 1);
    EXPECT_EQ(first->Spawned, 1);
    // At this point one crate is parked and ahead[1] is still waiting, so the next spawn shows
    // which of the two sources is asked first.
    Pool().DeSpawnItem(first);
    EXPECT_EQ(SpawnCrate(), first) << "a parked copy goes before those made ahead";
    EXPECT_EQ(SpawnCrate(), ahead[1]);
    // Both reserved copies are out and none is parked, so the following spawn has to build one.
    EXPECT_EQ(crates.ReservedCount(), 0u);
    Crate* fresh = SpawnCrate();
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, ahead[0]);
    EXPECT_NE(fresh, ahead[1]);

    // A copy made ahead and destroyed before its turn is skipped.
    EXPECT_TRUE(crates.Reserve(mGame.Scene, "Crate", 2));
    std::vector<Crate*> waiting;
    // Three crates are in use by now: the two made ahead and the fresh one. Keeping the inactive
    // ones leaves just the two reserved a moment ago.
    for (Crate* c : mGame.Scene.FindObjectsOfType<Crate>(true))
        if (!c->GetGameObject().ActiveSelf()) waiting.push_back(c);
    ASSERT_EQ(waiting.size(), 2u);
    // The first in line is destroyed, so a pool that took the front entry unchecked would hand out
    // a dead object.
    mGame.Scene.DestroyImmediate(waiting[0]->GetGameObject());
    EXPECT_EQ(SpawnCrate(), waiting[1]);
    EXPECT_FALSE(crates.Reserve(mGame.Scene, "Rock", 1)) << "a template without a PoolObject";
}

// Passenger and Ticket both name the Crate template, so a copy parked under one type is handed out
// under the other.
TEST_F(PoolManagerTest, TemplatesOfTheSameNameShareOnePool) {
    Crate* passenger = SpawnCrate();
    Pool().DeSpawnItem(passenger);
    Crate* ticket = Pool().SpawnItem<Crate>(ObjectTypes::Ticket, {}, nullptr, true);
    EXPECT_EQ(ticket, passenger);
    EXPECT_EQ(Pool().PoolCount(), 3u);
}

TEST_F(PoolManagerTest, ParentIsKeptInTheWorldAndNoParentMeansTheRoot) {
    auto& level = mGame.Scene.CreateGameObject("Level");
    level.GetTransform().SetPosition({10.0f, 0.0f, 0.0f});

    // The position given to a spawn is in world space. With the level at x = 10 and the crate at x
    // = 12, the local x becomes 2.
    Crate* crate = SpawnCrate(&level.GetTransform(), {12.0f, 1.0f, 0.0f});
    EXPECT_EQ(crate->GetTransform().Parent(), &level.GetTransform());
    EXPECT_EQ(crate->GetTransform().Position(), glm::vec3(12.0f, 1.0f, 0.0f));
    EXPECT_EQ(crate->GetTransform().LocalPosition(), glm::vec3(2.0f, 1.0f, 0.0f));

    Pool().DeSpawnItem(crate);
    // The copy was parked as a child of the level, so a null parent must actively move it to the
    // root. If it stayed, it would keep moving with the level and be destroyed with it.
    Crate* again = SpawnCrate(nullptr, {0.0f, 0.0f, 7.0f});
    EXPECT_EQ(again, crate);
    EXPECT_EQ(again->GetTransform().Parent(), nullptr) << "a spawn without parent leaves the copy at the root";
    EXPECT_EQ(again->GetTransform().Position(), glm::vec3(0.0f, 0.0f, 7.0f));
}

TEST_F(PoolManagerTest, WithoutRegistrationNoInitializeAndNoNewName) {
    // With false as the last argument the copy is still placed and OnSpawn still runs; the steps
    // left out are Initialize, the id in the name and the entry in the register.
    Crate* crate = Pool().SpawnItem<Crate>("Crate", {}, nullptr, false);
    ASSERT_NE(crate, nullptr);
    EXPECT_EQ(crate->Initialized, 0);
    EXPECT_EQ(crate->Spawned, 1);
    EXPECT_EQ(crate->GetGameObject().Name(), "Crate");
    EXPECT_FALSE(Pool().IsRegistered(*crate));

    Pool().RegisterPoolObject(*crate);
    // The second call finds the copy registered and leaves it alone, so Initialize is not run
    // twice.
    Pool().RegisterPoolObject(*crate);
    EXPECT_EQ(crate->Initialized, 1) << "registration happens once per copy";
}

TEST_F(PoolManagerTest, DespawnOfAParkedCopyParksItOnce) {
    Crate* crate = SpawnCrate();
    EXPECT_TRUE(Pool().DeSpawnItem(crate));
    // Parking a parked copy still answers true, but runs no OnDeSpawn and adds no second entry.
    // Two entries would give the same crate to two callers at once.
    EXPECT_TRUE(Pool().DeSpawnItem(crate));
    EXPECT_EQ(crate->DeSpawned, 1);
    EXPECT_EQ(Pool().GetPoolController("Crate").ParkedCount(), 1u);
    EXPECT_EQ(SpawnCrate(), crate);
    EXPECT_NE(SpawnCrate(), crate) << "it was parked once, so it is handed out once";
}

TEST_F(PoolManagerTest, DespawnOfADestroyedCopyChangesNothing) {
    Crate* crate = SpawnCrate();
    // The ref is taken while the crate is alive and reads as empty once it is destroyed. A raw
    // pointer would dangle after the next line.
    engine::Ref<PoolObject> ref(crate);
    mGame.Scene.DestroyImmediate(crate->GetGameObject());
    EXPECT_FALSE(Pool().DeSpawnItem(ref));
    EXPECT_FALSE(Pool().DestroyItem(ref, 0.0f));
    EXPECT_EQ(Pool().GetPoolController("Crate").ParkedCount(), 0u);
}

TEST_F(PoolManagerTest, ACopyDestroyedWhileParkedIsNeverHandedOut) {
    auto& level = mGame.Scene.CreateGameObject("Level");
    Crate* onLevel = SpawnCrate(&level.GetTransform());
    Crate* elsewhere = SpawnCrate();
    // The crate on the level is parked first, so it is next in line when the level takes it down.
    // The spawn has to pass over it to the other one, and the spawn after that builds a new crate,
    // as its count of 1 shows.
    Pool().DeSpawnItem(onLevel);
    Pool().DeSpawnItem(elsewhere);
    mGame.Scene.DestroyImmediate(level); // the parked copy goes with the level

    EXPECT_EQ(SpawnCrate(), elsewhere);
    Crate* fresh = SpawnCrate();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->Spawned, 1);
}

TEST_F(PoolManagerTest, DestroyItemForgetsTheCopy) {
    Crate* crate = SpawnCrate();
    Pool().DeSpawnItem(crate);
    // DestroyItem takes the copy out of the register and out of the parked ones but does not
    // destroy it, even with a delay of 0.5. That is why the crate can still be read on the next
    // lines.
    EXPECT_TRUE(Pool().DestroyItem(crate, 0.5f));
    EXPECT_FALSE(Pool().IsRegistered(*crate));
    EXPECT_FALSE(crate->GetGameObject().IsBeingDestroyed()) << "the caller destroys it";
    EXPECT_NE(SpawnCrate(), crate);
}

TEST_F(PoolManagerTest, ACopyLeavesThePoolFromItsOwnOnDestroy) {
    Barrel* kept = Pool().SpawnItem<Barrel>("Barrel", {}, nullptr, true);
    Barrel* parked = Pool().SpawnItem<Barrel>("Barrel", {}, nullptr, true);
    Pool().DeSpawnItem(parked);
    ASSERT_EQ(Pool().RegisteredCount(), 2u);
    bool forgotten = false;
    parked->Forgotten = &forgotten;

    mGame.Scene.Destroy(parked->GetGameObject());
    // Destroy takes effect with the frame, unlike DestroyImmediate, so one frame is run before the
    // results are read. OnDestroy runs in it and the barrel removes itself from both the register
    // and the parked copies.
    mGame.Scene.RunFrames(1);
    EXPECT_TRUE(forgotten) << "the copy still exists while it is being destroyed";
    EXPECT_EQ(Pool().RegisteredCount(), 1u);
    EXPECT_EQ(Pool().GetPoolController("Barrel").ParkedCount(), 0u);
    Barrel* next = Pool().SpawnItem<Barrel>("Barrel", {}, nullptr, true);
    ASSERT_NE(next, nullptr);
    EXPECT_NE(next, kept);
}

TEST_F(PoolManagerTest, ErrorLinesForBadTemplatesAndLists) {
    // The spawn is held as a function because some cases ask by type and others by template name.
    // The error is compared as a whole, so a changed word or space in the message fails the case.
    struct Case {
        const char* What;
        std::function<PoolObject*(PoolManager&)> Spawn;
        std::string Error;
    };
    // A type is looked up by its value as an index, and the entry found there must carry the same
    // type. Index 4 holds PassengerRewardSign, so RunnerLuggage is refused, and WhirlwindParticle
    // lies past the six entries.
    const std::vector<Case> cases = {
        {"no template for the type", [](PoolManager& p) { return p.SpawnItem<Crate>(ObjectTypes::Luggage, {}, nullptr, true); },
            "Luggage tipinde kayıtlı prefab yok. Lütfen PoolManager'a bu tipte prefab tanımlı olduğundan emin olun."},
        {"list out of order", [](PoolManager& p) { return p.SpawnItem<Crate>(ObjectTypes::RunnerLuggage, {}, nullptr, true); },
            "RunnerLuggage düzgün ayarlanmamış. Lütfen PoolManager' daki PoolPrefab[] listesindeki sıralama ile ve "
            "constanttaki RunnerLuggage 'ın aynı sıralamada olduğundan emin olun."},
        {"list too short", [](PoolManager& p) { return p.SpawnItem<Crate>(ObjectTypes::WhirlwindParticle, {}, nullptr, true); },
            "WhirlwindParticle düzgün ayarlanmamış. Lütfen PoolManager' daki PoolPrefab[] listesindeki sıralama ile ve "
            "constanttaki WhirlwindParticle 'ın aynı sıralamada olduğundan emin olun."},
        {"template of another kind", [](PoolManager& p) { return p.SpawnItem<Crate>(ObjectTypes::RewardSign, {}, nullptr, true); },
            "Barrel prefabine Crate veya ondan türemiş bir classın ekli olduğundan emin olun."},
        {"template without a pooled component", [](PoolManager& p) { return p.SpawnItem<Crate>("Rock", {}, nullptr, true); },
            "Rock prefabine Crate veya ondan türemiş bir classın ekli olduğundan emin olun."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        // The count is taken anew for each case, as the cases share one scene and a copy refused
        // in one stays parked for the next.
        const std::size_t objects = mGame.Scene.Objects().size();
        engine::LogCapture log;
        EXPECT_EQ(c.Spawn(Pool()), nullptr);
        EXPECT_EQ(log.Errors(), std::vector<std::string>{c.Error});
        EXPECT_EQ(Pool().RegisteredCount(), 0u) << "nothing is spawned";
        for (const auto& object : mGame.Scene.Objects())
            EXPECT_TRUE(object->GetComponent<Crate>() == nullptr || !object->ActiveSelf());
        // The kind is known once a copy exists, so a refusal may leave behind the one copy that
        // was built to find out.
        EXPECT_LE(mGame.Scene.Objects().size(), objects + 1) << "at most one parked copy of the wrong kind";
    }
}

TEST_F(PoolManagerTest, AWrongKindIsRefusedAgainWithoutBuildingAnotherCopy) {
    engine::LogCapture log;
    EXPECT_EQ(Pool().SpawnItem<Crate>("Barrel", {}, nullptr, true), nullptr);
    // Counted after the first refusal, which may have built a barrel. From here on the parked
    // barrel must be enough, both for the second refusal and for the proper request at the end.
    const std::size_t objects = mGame.Scene.Objects().size();
    EXPECT_EQ(Pool().SpawnItem<Crate>("Barrel", {}, nullptr, true), nullptr);
    EXPECT_EQ(mGame.Scene.Objects().size(), objects);
    EXPECT_EQ(log.Errors().size(), 2u);
    // The parked copy serves a request for its own kind.
    Barrel* barrel = Pool().SpawnItem<Barrel>("Barrel", {}, nullptr, true);
    ASSERT_NE(barrel, nullptr);
    EXPECT_EQ(mGame.Scene.Objects().size(), objects);
}

// A type without a namespace, such as int, must come through unchanged.
TEST(PoolClassName, DropsTheNamespace) {
    EXPECT_EQ(PoolManager::ClassName(typeid(game::PoolParticleObject)), "PoolParticleObject");
    EXPECT_EQ(PoolManager::ClassName(typeid(int)), "int");
}

// A particle effect parks itself when its effect has played and is reused next time.
TEST(PoolParticle, ParksItselfAfterTheEffectsDuration) {
    EconomyScene game;
    game.Scene.RegisterTemplate("Whirlwind", [](engine::Scene& s) -> engine::GameObject& {
        auto& go = s.CreateGameObject("Whirlwind");
        auto& effect = go.AddComponent<engine::ParticleSystem>();
        effect.Duration = 0.5f;
        effect.Looping = false;
        auto& pooled = go.AddComponent<PoolParticleObject>();
        pooled.CloseTime = 9.0f; // replaced by the effect's duration
        return go;
    });
    game.Pool().PoolPrefabs.resize(EnumCount<ObjectTypes>());
    // Every type gets an entry at its own index, so the check of index against type passes for
    // WhirlwindParticle whatever its value is.
    for (std::size_t i = 0; i < game.Pool().PoolPrefabs.size(); ++i)
        game.Pool().PoolPrefabs[i] = {"Whirlwind", static_cast<ObjectTypes>(i)};
    game.Start();

    auto* effect = game.Pool().SpawnItem<PoolParticleObject>(ObjectTypes::WhirlwindParticle, {}, nullptr, true);
    ASSERT_NE(effect, nullptr);
    EXPECT_FLOAT_EQ(effect->CloseTime, 0.5f);
    // At 60 frames a second, 0.5 s is 30 frames. The checks at 25 and 35 frames lie on either
    // side, with room for a frame or so of rounding.
    game.Scene.RunFrames(25);
    EXPECT_TRUE(effect->GetGameObject().ActiveSelf()) << "still playing after 25 frames";
    game.Scene.RunFrames(10);
    EXPECT_FALSE(effect->GetGameObject().ActiveSelf()) << "parked after 0.5 s";
    EXPECT_TRUE(game.Pool().GetPoolController("Whirlwind").IsParked(*effect));

    // The second spawn must start the time afresh; the copy is given the same 35 frames and has to
    // park itself once more.
    auto* again = game.Pool().SpawnItem<PoolParticleObject>(ObjectTypes::WhirlwindParticle, {}, nullptr, true);
    EXPECT_EQ(again, effect);
    game.Scene.RunFrames(35);
    EXPECT_FALSE(again->GetGameObject().ActiveSelf()) << "and again after its second spawn";
}

} // namespace
} // namespace game
