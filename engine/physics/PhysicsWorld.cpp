#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <unordered_map>
#include <utility>
#include <vector>

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include "engine/core/BlockRecycler.h"
#include "engine/core/RecycledAllocator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

namespace engine {

// ---------------------------------------------------------------------------------------
// What the world keeps per collider and per body. Every Bullet collision object points
// back (user pointer) at the Entry it stands for; every shape of a collider points at its
// ColliderEntry, so a hit on a child of a compound body names the right collider.
namespace detail {

struct BodyEntry;

// Entries come and go as pooled things are switched on and off (a ticket each throw):
// their memory is recycled like Bullet's own.
struct Entry : RecycledObject {
    enum class Kind { Collider, Body };
    explicit Entry(Kind kind) : EntryKind(kind) {}
    Kind EntryKind;
};

struct ColliderEntry : Entry {
    ColliderEntry() : Entry(Kind::Collider) {}
    Collider* Owner = nullptr;   // valid while registered: a collider leaves the world in OnDisable
    BodyEntry* Body = nullptr;   // the body it moves with, if any
    GameObject* Group = nullptr; // the body's object, else the collider's own: no contacts within a group
    bool Trigger = false;        // as built
    std::uint32_t Layer = 0;     // layer bit the broadphase filtered its pairs with
    glm::vec3 Scale{1.0f};       // lossy scale the shape was built for
    std::uint64_t SeenChange = 0;
    glm::vec3 LocalPosition{0.0f}; // pose in body space (solid colliders of a body)
    glm::quat LocalRotation{1.0f, 0.0f, 0.0f, 0.0f};
    std::unique_ptr<btCollisionShape> Shape;
    std::unique_ptr<btCollisionObject> Object; // own object: triggers, and solids without a body
    std::size_t Index = 0;                     // position in Impl::Colliders
};

struct BodyEntry : Entry {
    BodyEntry() : Entry(Kind::Body) {}
    Rigidbody* Owner = nullptr; // valid while registered
    RecycledVector<ColliderEntry*> Attached; // solid ones are the compound's children
    std::unique_ptr<btCompoundShape> Compound;
    std::unique_ptr<btRigidBody> Body;
    std::uint64_t SeenChange = 0;
    std::size_t Index = 0;
};

} // namespace detail

namespace {

using detail::BodyEntry;
using detail::ColliderEntry;
using detail::Entry;

constexpr float kMinExtent = 1e-4f;      // shapes never get thinner than this
constexpr float kBoxMargin = 0.04f;      // Bullet's default; kept inside the box
// A contact begins when the shapes touch or overlap, and lasts until they are more than
// kKeepDistance apart, so that a body resting against a trigger's face does not flicker
// in and out of contact (Bullet keeps nearby points in its manifolds).
constexpr float kTouchDistance = 0.0f;
constexpr float kKeepDistance = 0.005f;

btVector3 ToBt(const glm::vec3& v) { return btVector3(v.x, v.y, v.z); }
btQuaternion ToBt(const glm::quat& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
btTransform ToBt(const glm::vec3& p, const glm::quat& r) { return btTransform(ToBt(r), ToBt(p)); }
glm::vec3 ToGlm(const btVector3& v) {
    return glm::vec3(static_cast<float>(v.x()), static_cast<float>(v.y()), static_cast<float>(v.z()));
}
glm::quat ToGlm(const btQuaternion& q) {
    return glm::quat(static_cast<float>(q.w()), static_cast<float>(q.x()), static_cast<float>(q.y()),
        static_cast<float>(q.z()));
}

// Objects on a layer outside 0..31 are treated as "Default".
std::uint32_t LayerBit(const Component& c) {
    const int layer = c.GetGameObject().Layer;
    return Layers::IsValid(layer) ? Layers::MaskOf(layer) : Layers::MaskOf(Layers::Default);
}

const Entry* EntryOf(const btCollisionObject* o) { return o ? static_cast<const Entry*>(o->getUserPointer()) : nullptr; }

const ColliderEntry* AsCollider(const Entry* e) {
    return e && e->EntryKind == Entry::Kind::Collider ? static_cast<const ColliderEntry*>(e) : nullptr;
}
const BodyEntry* AsBody(const Entry* e) {
    return e && e->EntryKind == Entry::Kind::Body ? static_cast<const BodyEntry*>(e) : nullptr;
}

// The collider behind a collision object; `childIndex` picks the child of a body's compound.
ColliderEntry* ColliderAt(const btCollisionObject* o, int childIndex) {
    const Entry* e = EntryOf(o);
    if (const ColliderEntry* c = AsCollider(e)) return const_cast<ColliderEntry*>(c);
    if (!AsBody(e)) return nullptr;
    const auto* compound = static_cast<const btCompoundShape*>(o->getCollisionShape());
    if (childIndex < 0 || childIndex >= compound->getNumChildShapes()) return nullptr;
    return static_cast<ColliderEntry*>(compound->getChildShape(childIndex)->getUserPointer());
}

bool HasShape(const Entry* e) {
    if (const BodyEntry* b = AsBody(e)) return b->Compound->getNumChildShapes() > 0;
    return e != nullptr;
}

bool IsTriggerEntry(const Entry* e) {
    const ColliderEntry* c = AsCollider(e);
    return c && c->Trigger;
}

bool IsDynamicEntry(const Entry* e) {
    const BodyEntry* b = AsBody(e);
    return b && !b->Body->isStaticOrKinematicObject();
}

GameObject* GroupOf(const Entry* e) {
    if (const ColliderEntry* c = AsCollider(e)) return c->Group;
    if (const BodyEntry* b = AsBody(e)) return &b->Owner->GetGameObject();
    return nullptr;
}

// Layers of everything an object stands for (a body: all its solid colliders).
std::uint32_t LayerBits(const Entry* e) {
    if (const ColliderEntry* c = AsCollider(e)) return LayerBit(*c->Owner);
    std::uint32_t bits = 0;
    if (const BodyEntry* b = AsBody(e))
        for (const ColliderEntry* c : b->Attached)
            if (!c->Trigger) bits |= LayerBit(*c->Owner);
    return bits;
}

bool HasMixedLayers(const Entry* e) {
    const std::uint32_t bits = LayerBits(e);
    return AsBody(e) && (bits & (bits - 1)) != 0;
}

float DampingFromDrag(float drag) {
    // Bullet scales velocity by (1 - d)^dt; a drag of k should scale it by e^-k per second.
    return std::clamp(1.0f - std::exp(-std::max(drag, 0.0f)), 0.0f, 1.0f);
}

btTransform ColliderPose(const Collider& c) {
    const Transform& t = c.GetTransform();
    return ToBt(t.TransformPoint(c.Center()), t.Rotation());
}

btTransform BodyPose(const Rigidbody& rb) {
    const Transform& t = rb.GetTransform();
    return ToBt(t.Position(), t.Rotation());
}

std::unique_ptr<btCollisionShape> BuildShape(const Collider::ScaledShape& s) {
    using Type = Collider::ScaledShape::Type;
    switch (s.Kind) {
    case Type::Box: {
        const glm::vec3 he = glm::max(s.HalfExtents, glm::vec3(kMinExtent));
        auto box = std::make_unique<btBoxShape>(ToBt(he));
        // The margin lies inside the box; thin boxes get a thinner one.
        box->setMargin(std::min(kBoxMargin, 0.25f * std::min({he.x, he.y, he.z})));
        return box;
    }
    case Type::Sphere: return std::make_unique<btSphereShape>(std::max(s.Radius, kMinExtent));
    case Type::Capsule: {
        const float r = std::max(s.Radius, kMinExtent);
        const float h = 2.0f * s.HalfHeight;
        if (h <= kMinExtent) return std::make_unique<btSphereShape>(r);
        if (s.Axis == 0) return std::make_unique<btCapsuleShapeX>(r, h);
        if (s.Axis == 2) return std::make_unique<btCapsuleShapeZ>(r, h);
        return std::make_unique<btCapsuleShape>(r, h);
    }
    }
    return std::make_unique<btSphereShape>(0.5f);
}

// Pairs of objects Bullet may test. Pairs of layers that ignore each other are never made
// (so a crowd on a layer that ignores itself costs no pair per neighbour); when an object's
// layer or the matrix changes, the world hands the objects concerned to the broadphase
// again before the next step, so the filter sees the new layers. The near callback below
// checks the layers of every pair once more (bodies whose colliders sit on several layers).
//
// Each object's proxy carries its layers (the filter group) and the layers those collide
// with (the filter mask), stamped whenever it is handed to the broadphase, so that a pair
// of a crowd that ignores itself is turned down from the two proxies alone: the broadphase
// reads them anyway, while the objects behind them would be a cache miss each.
struct PairFilter : btOverlapFilterCallback {
    explicit PairFilter(const LayerCollisionMatrix& matrix) : Matrix(matrix) {}
    const LayerCollisionMatrix& Matrix;
    // The layers the entry was last handed to the broadphase with (see SyncLayers).
    static std::uint32_t FilteredLayers(const Entry* e) {
        if (const ColliderEntry* c = AsCollider(e)) return c->Layer;
        std::uint32_t bits = 0;
        if (const BodyEntry* b = AsBody(e))
            for (const ColliderEntry* c : b->Attached)
                if (!c->Trigger) bits |= c->Layer;
        return bits;
    }
    // The filter group and mask of an object about to be handed to the broadphase.
    struct Stamp {
        int Group;
        int Mask;
    };
    Stamp StampOf(const btCollisionObject& o) const {
        const std::uint32_t layers = FilteredLayers(EntryOf(&o));
        std::uint32_t collides = 0;
        for (std::uint32_t rest = layers; rest != 0; rest &= rest - 1)
            collides |= Matrix.Mask(std::countr_zero(rest));
        return {static_cast<int>(layers), static_cast<int>(collides)};
    }
    static void Restamp(btCollisionObject& o, Stamp stamp) {
        btBroadphaseProxy* proxy = o.getBroadphaseHandle();
        if (!proxy) return;
        proxy->m_collisionFilterGroup = stamp.Group;
        proxy->m_collisionFilterMask = stamp.Mask;
    }
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        // Layers first (the stamps): in a crowd that ignores itself, most pairs end here.
        if ((p0->m_collisionFilterMask & p1->m_collisionFilterGroup) == 0) return false;
        const Entry* e0 = EntryOf(static_cast<const btCollisionObject*>(p0->m_clientObject));
        const Entry* e1 = EntryOf(static_cast<const btCollisionObject*>(p1->m_clientObject));
        if (!e0 || !e1) return false;
        if (!HasShape(e0) || !HasShape(e1)) return false;
        if (GroupOf(e0) == GroupOf(e1)) return false;
        return IsTriggerEntry(e0) || IsTriggerEntry(e1) || IsDynamicEntry(e0) ||
               IsDynamicEntry(e1); // solid contacts need something that moves
    }
};

// The dispatcher of a world, which knows the world's layer matrix (for the near callback).
struct LayerDispatcher : btCollisionDispatcher {
    LayerDispatcher(btCollisionConfiguration* config, const LayerCollisionMatrix& matrix)
        : btCollisionDispatcher(config), Matrix(matrix) {}
    const LayerCollisionMatrix& Matrix;
};

void DropAlgorithm(btBroadphasePair& pair, btCollisionDispatcher& dispatcher) {
    if (!pair.m_algorithm) return;
    pair.m_algorithm->~btCollisionAlgorithm();
    dispatcher.freeCollisionAlgorithm(pair.m_algorithm);
    pair.m_algorithm = nullptr;
}

// Narrow phase of one pair, with the layer collision matrix applied.
void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
    const auto* o0 = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    const auto* o1 = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    const Entry* e0 = EntryOf(o0);
    const Entry* e1 = EntryOf(o1);
    const LayerCollisionMatrix& matrix = static_cast<LayerDispatcher&>(dispatcher).Matrix;
    if (!e0 || !e1 || !matrix.MasksCollide(LayerBits(e0), LayerBits(e1))) {
        DropAlgorithm(pair, dispatcher); // also forgets its contacts
        return;
    }
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
    if (!pair.m_algorithm || (!HasMixedLayers(e0) && !HasMixedLayers(e1))) return;
    // A body whose colliders sit on different layers: drop contacts of ignored layer pairs.
    btManifoldArray manifolds;
    pair.m_algorithm->getAllContactManifolds(manifolds);
    for (int i = 0; i < manifolds.size(); ++i) {
        btPersistentManifold* m = manifolds[i];
        for (int k = m->getNumContacts() - 1; k >= 0; --k) {
            const btManifoldPoint& p = m->getContactPoint(k);
            const ColliderEntry* c0 = ColliderAt(m->getBody0(), p.m_index0);
            const ColliderEntry* c1 = ColliderAt(m->getBody1(), p.m_index1);
            if (c0 && c1 && !matrix.MasksCollide(LayerBit(*c0->Owner), LayerBit(*c1->Owner)))
                m->removeContactPoint(k);
        }
    }
}

using ContactKey = std::pair<int, int>; // instance ids of the two colliders, lower first

ContactKey KeyOf(const Collider& a, const Collider& b) {
    const int x = a.GetInstanceID(), y = b.GetInstanceID();
    return x < y ? ContactKey{x, y} : ContactKey{y, x};
}

// Closest accepted hit of a ray or a sweep.
struct HitFilter {
    std::uint32_t Mask;
    bool HitTriggers;

    bool MayHit(const btBroadphaseProxy* proxy) const {
        const Entry* e = EntryOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        if (!e || !HasShape(e)) return false;
        if (IsTriggerEntry(e) && !HitTriggers) return false;
        return (LayerBits(e) & Mask) != 0;
    }
    bool Accepts(const ColliderEntry* c) const {
        return c && (HitTriggers || !c->Trigger) && (LayerBit(*c->Owner) & Mask) != 0;
    }
};

struct RayCallback : btCollisionWorld::RayResultCallback {
    HitFilter Filter;
    ColliderEntry* Hit = nullptr;
    btVector3 Normal{0, 0, 0};

    explicit RayCallback(HitFilter filter) : Filter(filter) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override { return Filter.MayHit(proxy); }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        ColliderEntry* c = ColliderAt(r.m_collisionObject, r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1);
        // A ray that starts inside a collider does not hit it.
        if (!Filter.Accepts(c) || r.m_hitFraction <= 0 || r.m_hitFraction >= m_closestHitFraction)
            return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        Hit = c;
        Normal = normalInWorldSpace ? r.m_hitNormalLocal
                                    : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        return m_closestHitFraction;
    }
};

struct SweepCallback : btCollisionWorld::ConvexResultCallback {
    HitFilter Filter;
    ColliderEntry* Hit = nullptr;
    btVector3 Normal{0, 0, 0};
    btVector3 Point{0, 0, 0};

    explicit SweepCallback(HitFilter filter) : Filter(filter) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override { return Filter.MayHit(proxy); }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        ColliderEntry* c =
            ColliderAt(r.m_hitCollisionObject, r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1);
        // A collider the box already overlaps where it starts is not hit.
        if (!Filter.Accepts(c) || r.m_hitFraction <= 0 || r.m_hitFraction >= m_closestHitFraction)
            return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        Hit = c;
        Normal = normalInWorldSpace ? r.m_hitNormalLocal
                                    : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        Point = r.m_hitPointLocal; // Bullet reports the sweep's hit point in world space
        return m_closestHitFraction;
    }
};

// Bullet's world, with the bounding-box pass cut down to the bodies: colliders without a
// body only move when their transforms do, and the PhysicsWorld updates their boxes then.
class SceneDynamicsWorld : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

    void updateAabbs() override {
        for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i)
            if (m_nonStaticRigidBodies[i]->isActive()) updateSingleAabb(m_nonStaticRigidBodies[i]);
    }
};

// Bullet frees and makes the nodes of its broadphase trees as things move (it keeps one
// spare), and its pair and contact bookkeeping comes and goes with every touch: with a
// few hundred walkers that is hundreds of heap calls a frame. Its memory comes from the
// engine's recycler of small blocks instead, which stops going to the heap once it holds
// as many blocks as Bullet ever has at one time. It is handed to Bullet before anything of
// Bullet's is made (once per program).
struct RecycledBulletMemory {
    RecycledBulletMemory() {
        static const bool installed = [] {
            btAlignedAllocSetCustom([](std::size_t size) { return BlockRecycler::Shared().Allocate(size); },
                [](void* block) { BlockRecycler::Shared().Free(block); });
            return true;
        }();
        (void)installed;
    }
};

} // namespace

// ---------------------------------------------------------------------------------------
struct PhysicsWorld::Impl {
    explicit Impl(const LayerCollisionMatrix& matrix) : Matrix(matrix), Dispatcher(&Config, matrix), Filter(matrix) {
        World.setGravity(btVector3(0.0f, -9.81f, 0.0f));
        World.getPairCache()->setOverlapFilterCallback(&Filter);
        Dispatcher.setNearCallback(&NearCallback);
        // Room for a body's usual handful of colliders: the first body made in play does not
        // grow them.
        ColliderScratch.reserve(16);
        AttachedScratch.reserve(16);
        // And for an object's usual handful of components to hear a trigger, and for the
        // bodies and colliders of a busy scene: the first mini game's luggage, or a crowd
        // at its peak, joins the world without growing its lists in the frame it arrives.
        ReceiverScratch.reserve(16);
        Bodies.reserve(512);
        Colliders.reserve(2048);
    }

    const LayerCollisionMatrix& Matrix; // the world's
    RecycledBulletMemory Memory;        // before the first of Bullet's objects
    btDefaultCollisionConfiguration Config;
    LayerDispatcher Dispatcher;
    btDbvtBroadphase Broadphase;
    btSequentialImpulseConstraintSolver Solver;
    SceneDynamicsWorld World{&Dispatcher, &Broadphase, &Solver, &Config};
    PairFilter Filter;

    std::vector<std::unique_ptr<ColliderEntry>> Colliders;
    std::vector<std::unique_ptr<BodyEntry>> Bodies;
    std::unordered_map<const GameObject*, BodyEntry*, std::hash<const GameObject*>, std::equal_to<>,
        RecycledAllocator<std::pair<const GameObject* const, BodyEntry*>>>
        BodiesByObject;
    std::vector<ContactKey> Contacts; // trigger contacts in progress, sorted
    // Scratch lists of a step, kept between steps so that a step does not allocate.
    struct Touch;
    struct Began {
        Ref<Collider> A, B;
        Ref<GameObject> Targets[2][2]; // per side: the collider's object, the body's object
    };
    std::vector<Touch> TouchScratch;
    std::vector<Began> BeganScratch;
    std::vector<ContactKey> ContactScratch;
    std::vector<Ref<Component>> ReceiverScratch;
    std::vector<Collider*> ColliderScratch;      // the colliders below a body joining the world
    std::vector<ColliderEntry*> AttachedScratch; // the colliders of a body leaving it
    std::uint64_t SeenLayerRevision = Matrix.Revision(); // matrix the pairs were filtered with

    ~Impl() {
        // Normally empty: the scene tears its objects down before its systems.
        for (auto& c : Colliders) {
            if (c->Object) World.removeCollisionObject(c->Object.get());
            c->Owner->mEntry = nullptr;
        }
        for (auto& b : Bodies) {
            if (b->Body->isInWorld()) World.removeRigidBody(b->Body.get());
            b->Owner->mEntry = nullptr;
        }
    }

    BodyEntry* FindBody(const Collider& c) const {
        if (BodiesByObject.empty()) return nullptr;
        for (const Transform* t = &c.GetTransform(); t; t = t->Parent()) {
            auto it = BodiesByObject.find(&t->GetGameObject());
            if (it != BodiesByObject.end()) return it->second;
        }
        return nullptr;
    }

    // --- bodies

    void ApplySettings(BodyEntry& b) {
        const Rigidbody& rb = *b.Owner;
        btRigidBody& body = *b.Body;
        const bool wasDynamic = !body.isStaticOrKinematicObject();
        const bool kinematic = rb.IsKinematic();

        btVector3 inertia(0, 0, 0);
        const btScalar mass = kinematic ? btScalar(0) : btScalar(rb.Mass());
        if (!kinematic) {
            if (b.Compound->getNumChildShapes() > 0)
                b.Compound->calculateLocalInertia(mass, inertia);
            else
                inertia = btVector3(1, 1, 1) * (0.1f * mass); // a solid ball of radius 0.5
        }
        body.setMassProps(mass, inertia);
        body.updateInertiaTensor();
        // After setMassProps, which marks every massless body static.
        int flags = body.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
        if (kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        body.setCollisionFlags(flags);

        const int rigidFlags = body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY;
        body.setFlags(rb.UseGravity() ? rigidFlags : (rigidFlags | BT_DISABLE_WORLD_GRAVITY));
        body.setGravity(rb.UseGravity() ? World.getGravity() : btVector3(0, 0, 0));
        body.setDamping(DampingFromDrag(rb.Drag()), DampingFromDrag(rb.AngularDrag()));

        const RigidbodyConstraints k = rb.Constraints();
        auto free = [&](RigidbodyConstraints axis) { return HasConstraint(k, axis) ? btScalar(0) : btScalar(1); };
        body.setLinearFactor(btVector3(free(RigidbodyConstraints::FreezePositionX),
            free(RigidbodyConstraints::FreezePositionY), free(RigidbodyConstraints::FreezePositionZ)));
        body.setAngularFactor(btVector3(free(RigidbodyConstraints::FreezeRotationX),
            free(RigidbodyConstraints::FreezeRotationY), free(RigidbodyConstraints::FreezeRotationZ)));

        if (kinematic) {
            body.setLinearVelocity(btVector3(0, 0, 0));
            body.setAngularVelocity(btVector3(0, 0, 0));
        } else if (!wasDynamic) {
            body.setLinearVelocity(ToBt(rb.mVelocity) * body.getLinearFactor());
            body.setAngularVelocity(ToBt(rb.mAngularVelocity) * body.getAngularFactor());
        }
        body.forceActivationState(DISABLE_DEACTIVATION);
    }

    // (Re-)inserts a body after a change of its settings or shape; re-inserting lets the
    // broadphase filter its pairs again. A kinematic body without solid colliders has
    // nothing to simulate (its triggers are objects of their own) and stays out.
    void Reinsert(BodyEntry& b) {
        if (b.Body->isInWorld()) World.removeRigidBody(b.Body.get());
        ApplySettings(b);
        if (!b.Owner->IsKinematic() || b.Compound->getNumChildShapes() > 0)
            AddToWorld(*b.Body);
    }

    // Gives the body a fresh compound of its solid colliders.
    void RebuildBody(BodyEntry& b) {
        if (b.Body->isInWorld()) World.removeRigidBody(b.Body.get());
        auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b.Attached.size()));
        for (ColliderEntry* c : b.Attached)
            if (!c->Trigger) compound->addChildShape(ToBt(c->LocalPosition, c->LocalRotation), c->Shape.get());
        b.Body->setCollisionShape(compound.get());
        b.Compound = std::move(compound);
        Reinsert(b);
    }

    void SyncBody(BodyEntry& b) {
        const Transform& t = b.Owner->GetTransform();
        if (t.ChangeCount() == b.SeenChange) return;
        b.SeenChange = t.ChangeCount();
        btRigidBody& body = *b.Body;
        const btTransform pose = BodyPose(*b.Owner);
        body.setWorldTransform(pose);
        // Kinematic bodies keep their previous pose as the interpolation pose: Bullet derives
        // their velocity from the move, so that they push dynamic bodies properly.
        if (!body.isStaticOrKinematicObject()) body.setInterpolationWorldTransform(pose);
        if (body.isInWorld()) World.updateSingleAabb(&body);
    }

    void WriteBack() {
        for (auto& b : Bodies) {
            if (b->Body->isStaticOrKinematicObject()) continue;
            const btTransform& pose = b->Body->getWorldTransform();
            Transform& t = b->Owner->GetTransform();
            t.SetPositionAndRotation(ToGlm(pose.getOrigin()), ToGlm(pose.getRotation()));
            b->SeenChange = t.ChangeCount();
            // Bullet leaves the broadphase box where the step began; queries need it here.
            World.updateSingleAabb(b->Body.get());
        }
    }

    // --- colliders

    void ComputeLocalPose(ColliderEntry& e) const {
        const Transform& bt = e.Body->Owner->GetTransform();
        const Transform& ct = e.Owner->GetTransform();
        const glm::quat inv = glm::inverse(bt.Rotation());
        e.LocalPosition = inv * (ct.TransformPoint(e.Owner->Center()) - bt.Position());
        e.LocalRotation = glm::normalize(inv * ct.Rotation());
    }

    void Attach(ColliderEntry& e) {
        Collider& c = *e.Owner;
        const Transform& t = c.GetTransform();
        e.Body = FindBody(c);
        e.Group = e.Body ? &e.Body->Owner->GetGameObject() : &c.GetGameObject();
        e.Trigger = c.IsTrigger();
        e.Layer = LayerBit(c);
        e.Scale = t.LossyScale();
        e.SeenChange = t.ChangeCount();
        e.Shape = BuildShape(c.ShapeForScale(e.Scale));
        e.Shape->setUserPointer(&e);
        if (e.Body) e.Body->Attached.push_back(&e);
        if (e.Body && !e.Trigger) {
            ComputeLocalPose(e);
            RebuildBody(*e.Body);
            return;
        }
        auto object = std::make_unique<btCollisionObject>();
        object->setCollisionShape(e.Shape.get());
        object->setUserPointer(static_cast<Entry*>(&e));
        int flags = btCollisionObject::CF_STATIC_OBJECT;
        if (e.Trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        object->setCollisionFlags(flags);
        object->setWorldTransform(ColliderPose(c));
        AddToWorld(*object);
        e.Object = std::move(object);
    }

    // Takes the collider out of Bullet; `rebuildBody` false when its body is going away.
    void Detach(ColliderEntry& e, bool rebuildBody = true) {
        if (e.Object) {
            World.removeCollisionObject(e.Object.get());
            e.Object.reset();
        }
        if (e.Body) {
            auto& list = e.Body->Attached;
            list.erase(std::remove(list.begin(), list.end(), &e), list.end());
            if (!e.Trigger && rebuildBody) RebuildBody(*e.Body);
            e.Body = nullptr;
        }
        e.Shape.reset(); // after the compound that used it is gone
    }

    void Reattach(ColliderEntry& e) {
        Detach(e);
        Attach(e);
    }

    void SyncCollider(ColliderEntry& e) {
        const Collider& c = *e.Owner;
        const Transform& t = c.GetTransform();
        if (t.ChangeCount() == e.SeenChange) return;
        e.SeenChange = t.ChangeCount();
        // Re-parented under (or away from) a body, or scaled: build it again.
        if (FindBody(c) != e.Body || t.LossyScale() != e.Scale) {
            Reattach(e);
            return;
        }
        if (e.Object) {
            e.Object->setWorldTransform(ColliderPose(c));
            World.updateSingleAabb(e.Object.get());
        } else if (e.Body && &c.GetGameObject() != &e.Body->Owner->GetGameObject()) {
            // A child collider moved relative to its body.
            const glm::vec3 oldPosition = e.LocalPosition;
            const glm::quat oldRotation = e.LocalRotation;
            ComputeLocalPose(e);
            const bool moved = glm::length(e.LocalPosition - oldPosition) > 1e-5f ||
                               std::abs(glm::dot(e.LocalRotation, oldRotation)) < 1.0f - 1e-6f;
            if (moved) RebuildBody(*e.Body);
        }
    }

    // The broadphase made pairs only for layers that collide: an object whose layer
    // changed, or every object when the matrix changed, has its pairs made again.
    void SyncLayers() {
        const std::uint64_t revision = Matrix.Revision();
        const bool matrixChanged = revision != SeenLayerRevision;
        SeenLayerRevision = revision;
        for (auto& c : Colliders) {
            const std::uint32_t layer = LayerBit(*c->Owner);
            if (layer == c->Layer) continue;
            c->Layer = layer;
            if (matrixChanged) continue; // everything is handed over below
            if (c->Object) Refresh(*c->Object);
            else if (c->Body && c->Body->Body->isInWorld()) Refresh(*c->Body->Body);
        }
        if (!matrixChanged) return;
        btCollisionObjectArray& objects = World.getCollisionObjectArray();
        for (int i = 0; i < objects.size(); ++i) Refresh(*objects[i]);
    }

    // Into the broadphase with the object's layers stamped on its proxy (see PairFilter).
    void AddToWorld(btRigidBody& body) {
        const PairFilter::Stamp stamp = Filter.StampOf(body);
        World.addRigidBody(&body, stamp.Group, stamp.Mask);
    }
    void AddToWorld(btCollisionObject& object) {
        const PairFilter::Stamp stamp = Filter.StampOf(object);
        World.addCollisionObject(&object, stamp.Group, stamp.Mask);
    }
    // Stamped again and handed to the broadphase again, which makes its pairs anew.
    void Refresh(btCollisionObject& object) {
        PairFilter::Restamp(object, Filter.StampOf(object));
        World.refreshBroadphaseProxy(&object);
    }

    void Sync() {
        SyncLayers();
        for (auto& b : Bodies) SyncBody(*b);
        for (auto& c : Colliders) SyncCollider(*c);
    }

    void ForgetContactsOf(const Collider& c) {
        const int id = c.GetInstanceID();
        std::erase_if(Contacts, [id](const ContactKey& k) { return k.first == id || k.second == id; });
    }

    struct Touch {
        ColliderEntry* A; // the collider with the lower instance id
        ColliderEntry* B;
        float Distance;   // closest separation (negative: overlap)
    };

    // Pairs of a trigger and another collider that Bullet found near each other in the
    // last step, each once, sorted by the instance ids of the pair (in TouchScratch).
    const std::vector<Touch>& Touching() {
        std::vector<Touch>& out = TouchScratch;
        out.clear();
        const int count = Dispatcher.getNumManifolds();
        for (int i = 0; i < count; ++i) {
            const btPersistentManifold* m = Dispatcher.getManifoldByIndexInternal(i);
            if (!IsTriggerEntry(EntryOf(m->getBody0())) && !IsTriggerEntry(EntryOf(m->getBody1()))) continue;
            for (int k = 0; k < m->getNumContacts(); ++k) {
                const btManifoldPoint& p = m->getContactPoint(k);
                if (p.getDistance() > kKeepDistance) continue;
                ColliderEntry* a = ColliderAt(m->getBody0(), p.m_index0);
                ColliderEntry* b = ColliderAt(m->getBody1(), p.m_index1);
                if (!a || !b || a == b || (!a->Trigger && !b->Trigger)) continue;
                if (!Matrix.MasksCollide(LayerBit(*a->Owner), LayerBit(*b->Owner))) continue;
                if (b->Owner->GetInstanceID() < a->Owner->GetInstanceID()) std::swap(a, b);
                out.push_back(Touch{a, b, static_cast<float>(p.getDistance())});
            }
        }
        auto ids = [](const Touch& t) { return KeyOf(*t.A->Owner, *t.B->Owner); };
        std::sort(out.begin(), out.end(), [&](const Touch& x, const Touch& y) {
            return ids(x) < ids(y) || (ids(x) == ids(y) && x.Distance < y.Distance);
        });
        // Keep the closest point of each pair.
        out.erase(std::unique(out.begin(), out.end(), [&](const Touch& x, const Touch& y) { return ids(x) == ids(y); }),
            out.end());
        return out;
    }
};

// ---------------------------------------------------------------------------------------
PhysicsWorld::PhysicsWorld(Scene& /*scene*/) : mImpl(std::make_unique<Impl>(LayerCollisions)) {}

PhysicsWorld::~PhysicsWorld() = default;

glm::vec3 PhysicsWorld::Gravity() const { return ToGlm(mImpl->World.getGravity()); }

void PhysicsWorld::SetGravity(const glm::vec3& gravity) {
    // Bullet hands the new gravity to every dynamic body that uses world gravity.
    mImpl->World.setGravity(ToBt(gravity));
}

void PhysicsWorld::RunStage(FrameStage stage) {
    if (stage != FrameStage::Physics) return;
    mStepsLastFrame = 0;
    if (!(FixedTimeStep > 0.0f)) FixedTimeStep = Time::FixedDeltaTime;
    const double step = FixedTimeStep;
    mAccumulator += Time::DeltaTime();
    // A small tolerance so that a frame of exactly one step runs exactly one step.
    while (mAccumulator + step * 1e-4 >= step) {
        if (mStepsLastFrame >= std::max(1, MaxStepsPerFrame)) {
            mAccumulator = 0.0; // too far behind: drop the backlog rather than snowball
            break;
        }
        Step();
        mAccumulator -= step;
        ++mStepsLastFrame;
    }
    mAccumulator = std::max(mAccumulator, 0.0);
}

void PhysicsWorld::SyncTransforms() { mImpl->Sync(); }

void PhysicsWorld::Step() {
    Impl& m = *mImpl;
    m.Sync();
    m.World.stepSimulation(FixedTimeStep, 0, FixedTimeStep);
    m.WriteBack();

    // Contacts that began: touching now and not in contact before.
    std::vector<Impl::Began>& began = m.BeganScratch;
    began.clear();
    std::vector<ContactKey>& now = m.ContactScratch;
    now.clear();
    for (const Impl::Touch& t : m.Touching()) {
        const ContactKey key = KeyOf(*t.A->Owner, *t.B->Owner);
        const bool wasInContact = std::binary_search(m.Contacts.begin(), m.Contacts.end(), key);
        if (t.Distance > (wasInContact ? kKeepDistance : kTouchDistance)) continue;
        now.push_back(key);
        if (wasInContact) continue;
        Impl::Began e;
        ColliderEntry* sides[2] = {t.A, t.B};
        e.A = sides[0]->Owner;
        e.B = sides[1]->Owner;
        for (int s = 0; s < 2; ++s) {
            GameObject& own = sides[s]->Owner->GetGameObject();
            e.Targets[s][0] = own;
            if (sides[s]->Body && &sides[s]->Body->Owner->GetGameObject() != &own)
                e.Targets[s][1] = sides[s]->Body->Owner->GetGameObject();
        }
        began.push_back(std::move(e));
    }
    m.Contacts.swap(now);

    // Callbacks run on a list gathered beforehand; everything is re-checked before each call.
    // The list is taken out of the scratch for the calls, in case a callback steps the world.
    std::vector<Impl::Began> calls = std::move(began);
    began.clear();
    for (Impl::Began& e : calls) {
        if (!e.A || !e.B || !e.A->mEntry || !e.B->mEntry) continue; // ended by an earlier callback
        for (int s = 0; s < 2; ++s) {
            const Ref<Collider>& other = s == 0 ? e.B : e.A;
            for (const Ref<GameObject>& target : e.Targets[s]) {
                if (!target) continue;
                std::vector<Ref<Component>> receivers = std::move(m.ReceiverScratch);
                receivers.clear();
                for (const auto& c : target->Components()) receivers.emplace_back(c.get());
                for (const Ref<Component>& r : receivers) {
                    if (!e.A || !e.B) break;
                    if (Component* c = r.Get()) c->OnTriggerEnter(*other);
                }
                receivers.clear();
                m.ReceiverScratch = std::move(receivers);
            }
        }
    }
    calls.clear();
    if (m.BeganScratch.capacity() < calls.capacity()) m.BeganScratch = std::move(calls);
}

std::optional<RaycastHit> PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction,
    float maxDistance, std::uint32_t layerMask, QueryTriggers triggers) {
    const float length = glm::length(direction);
    if (!(length > 1e-8f) || !(maxDistance > 0.0f)) return std::nullopt;
    const float distance = std::min(maxDistance, Physics::MaxQueryDistance);
    const glm::vec3 dir = direction / length;
    SyncTransforms();

    const btVector3 from = ToBt(origin), to = ToBt(origin + dir * distance);
    RayCallback cb(HitFilter{layerMask, triggers == QueryTriggers::Collide});
    mImpl->World.rayTest(from, to, cb);
    if (!cb.Hit) return std::nullopt;
    RaycastHit hit;
    hit.Collider = cb.Hit->Owner;
    hit.Distance = static_cast<float>(cb.m_closestHitFraction) * distance;
    hit.Point = origin + dir * hit.Distance;
    hit.Normal = glm::normalize(ToGlm(cb.Normal));
    return hit;
}

std::optional<RaycastHit> PhysicsWorld::BoxCast(const glm::vec3& center, const glm::vec3& halfExtents,
    const glm::vec3& direction, const glm::quat& orientation, float maxDistance, std::uint32_t layerMask,
    QueryTriggers triggers) {
    const float length = glm::length(direction);
    if (!(length > 1e-8f) || !(maxDistance > 0.0f)) return std::nullopt;
    const float distance = std::min(maxDistance, Physics::MaxQueryDistance);
    const glm::vec3 dir = direction / length;
    SyncTransforms();

    Collider::ScaledShape s;
    s.Kind = Collider::ScaledShape::Type::Box;
    s.HalfExtents = glm::abs(halfExtents);
    const std::unique_ptr<btCollisionShape> box = BuildShape(s);
    const glm::quat rotation = glm::normalize(orientation);
    const btTransform from = ToBt(center, rotation), to = ToBt(center + dir * distance, rotation);
    SweepCallback cb(HitFilter{layerMask, triggers == QueryTriggers::Collide});
    mImpl->World.convexSweepTest(static_cast<const btConvexShape*>(box.get()), from, to, cb);
    if (!cb.Hit) return std::nullopt;
    RaycastHit hit;
    hit.Collider = cb.Hit->Owner;
    hit.Distance = static_cast<float>(cb.m_closestHitFraction) * distance;
    hit.Point = ToGlm(cb.Point);
    hit.Normal = glm::normalize(ToGlm(cb.Normal));
    return hit;
}

std::size_t PhysicsWorld::ColliderCount() const { return mImpl->Colliders.size(); }
std::size_t PhysicsWorld::BodyCount() const { return mImpl->Bodies.size(); }
std::size_t PhysicsWorld::ContactCount() const { return mImpl->Contacts.size(); }

bool PhysicsWorld::InContact(const Collider& a, const Collider& b) const {
    return std::binary_search(mImpl->Contacts.begin(), mImpl->Contacts.end(), KeyOf(a, b));
}

// --- registration ----------------------------------------------------------------------

void PhysicsWorld::AddCollider(Collider& collider) {
    if (collider.mEntry) return;
    auto entry = std::make_unique<ColliderEntry>();
    entry->Owner = &collider;
    entry->Index = mImpl->Colliders.size();
    collider.mEntry = entry.get();
    mImpl->Colliders.push_back(std::move(entry));
    mImpl->Attach(*collider.mEntry);
}

void PhysicsWorld::RemoveCollider(Collider& collider) {
    ColliderEntry* e = collider.mEntry;
    if (!e) return;
    Impl& m = *mImpl;
    m.Detach(*e);
    m.ForgetContactsOf(collider);
    // Swap-remove, keeping each entry's index right.
    const std::size_t i = e->Index;
    std::swap(m.Colliders[i], m.Colliders.back());
    m.Colliders[i]->Index = i;
    m.Colliders.pop_back();
    collider.mEntry = nullptr;
}

void PhysicsWorld::RebuildCollider(Collider& collider) {
    if (collider.mEntry) mImpl->Reattach(*collider.mEntry);
}

void PhysicsWorld::AddBody(Rigidbody& rb) {
    if (rb.mEntry) return;
    Impl& m = *mImpl;
    GameObject& go = rb.GetGameObject();
    if (m.BodiesByObject.count(&go)) {
        Log::Warning("\"" + go.Name() + "\" has more than one Rigidbody; only the first one is simulated");
        return;
    }
    auto entry = std::make_unique<BodyEntry>();
    BodyEntry& b = *entry;
    b.Owner = &rb;
    b.Index = m.Bodies.size();
    b.Compound = std::make_unique<btCompoundShape>();
    btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, b.Compound.get());
    b.Body = std::make_unique<btRigidBody>(info);
    b.Body->setUserPointer(static_cast<Entry*>(&b));
    const btTransform pose = BodyPose(rb);
    b.Body->setWorldTransform(pose);
    b.Body->setInterpolationWorldTransform(pose);
    b.SeenChange = rb.GetTransform().ChangeCount();
    rb.mEntry = &b;
    m.BodiesByObject[&go] = &b;
    m.Bodies.push_back(std::move(entry));
    m.RebuildBody(b);
    if (!rb.IsKinematic()) {
        b.Body->setLinearVelocity(ToBt(rb.mVelocity) * b.Body->getLinearFactor());
        b.Body->setAngularVelocity(ToBt(rb.mAngularVelocity) * b.Body->getAngularFactor());
    }
    // Colliders already in the world below this body now move with it.
    m.ColliderScratch.clear();
    go.GetComponentsInChildren(m.ColliderScratch);
    for (Collider* c : m.ColliderScratch)
        if (c->mEntry && m.FindBody(*c) != c->mEntry->Body) m.Reattach(*c->mEntry);
    m.ColliderScratch.clear(); // keeps no pointer to a collider between calls
}

void PhysicsWorld::RemoveBody(Rigidbody& rb) {
    BodyEntry* b = rb.mEntry;
    if (!b) return;
    Impl& m = *mImpl;
    if (b->Body->isInWorld()) m.World.removeRigidBody(b->Body.get());
    m.BodiesByObject.erase(&rb.GetGameObject());
    // Its colliders become static (or join a body further up).
    std::vector<ColliderEntry*>& attached = m.AttachedScratch;
    attached.assign(b->Attached.begin(), b->Attached.end());
    for (ColliderEntry* e : attached) m.Detach(*e, false);
    b->Body.reset();
    b->Compound.reset();
    for (ColliderEntry* e : attached) m.Attach(*e);
    attached.clear();

    const std::size_t i = b->Index;
    std::swap(m.Bodies[i], m.Bodies.back());
    m.Bodies[i]->Index = i;
    m.Bodies.pop_back();
    rb.mEntry = nullptr;
}

void PhysicsWorld::ApplyBodySettings(Rigidbody& rb) {
    if (!rb.mEntry) return;
    mImpl->Reinsert(*rb.mEntry);
}

glm::vec3 PhysicsWorld::BodyVelocity(const Rigidbody& rb) const {
    return rb.mEntry ? ToGlm(rb.mEntry->Body->getLinearVelocity()) : rb.mVelocity;
}

glm::vec3 PhysicsWorld::BodyAngularVelocity(const Rigidbody& rb) const {
    return rb.mEntry ? ToGlm(rb.mEntry->Body->getAngularVelocity()) : rb.mAngularVelocity;
}

void PhysicsWorld::SetBodyVelocity(Rigidbody& rb, const glm::vec3& velocity) {
    if (!rb.mEntry) return;
    btRigidBody& body = *rb.mEntry->Body;
    body.setLinearVelocity(ToBt(velocity) * body.getLinearFactor());
    body.activate(true);
}

void PhysicsWorld::SetBodyAngularVelocity(Rigidbody& rb, const glm::vec3& velocity) {
    if (!rb.mEntry) return;
    btRigidBody& body = *rb.mEntry->Body;
    body.setAngularVelocity(ToBt(velocity) * body.getAngularFactor());
    body.activate(true);
}

void PhysicsWorld::AddBodyForce(Rigidbody& rb, const glm::vec3& force, ForceMode mode) {
    if (!rb.mEntry) return;
    btRigidBody& body = *rb.mEntry->Body;
    if (body.isStaticOrKinematicObject()) return;
    const btVector3 f = ToBt(force);
    switch (mode) {
    case ForceMode::Force: body.applyCentralForce(f); break;
    case ForceMode::Acceleration: body.applyCentralForce(f * btScalar(rb.Mass())); break;
    case ForceMode::Impulse: body.applyCentralImpulse(f); break;
    case ForceMode::VelocityChange: body.setLinearVelocity(body.getLinearVelocity() + f * body.getLinearFactor()); break;
    }
    body.activate(true);
}

void PhysicsWorld::AddBodyTorque(Rigidbody& rb, const glm::vec3& torque, ForceMode mode) {
    if (!rb.mEntry) return;
    btRigidBody& body = *rb.mEntry->Body;
    if (body.isStaticOrKinematicObject()) return;
    const btVector3 t = ToBt(torque);
    switch (mode) {
    case ForceMode::Force: body.applyTorque(t); break;
    case ForceMode::Impulse: body.applyTorqueImpulse(t); break;
    case ForceMode::Acceleration: // one step's worth of angular acceleration
        body.setAngularVelocity(body.getAngularVelocity() + t * body.getAngularFactor() * btScalar(FixedTimeStep));
        break;
    case ForceMode::VelocityChange:
        body.setAngularVelocity(body.getAngularVelocity() + t * body.getAngularFactor());
        break;
    }
    body.activate(true);
}

} // namespace engine
