/*
 * Runs a plane through its cycle: seats are reserved, passengers board, the plane departs, pays,
 * flies, comes back and opens again. A seat is either an entry in PassengerList or, once its
 * passenger has boarded, part of the boarding point's counter, and both together are held against
 * Capacity. Depart closes the plane and starts one tween sequence that drives the countdown, the
 * return move and finally Arrive, which resets the cycle. Level, kept in the gate's unit data,
 * selects the upgrade price and the flight time. The labels are rewritten at each of these steps.
 */
#include "game/airport/Plane.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/TextLabel.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "game/airport/Area.h"
#include "game/airport/AreaManager.h"
#include "game/airport/Passenger.h"
#include "game/airport/PassengerDespawner.h"
#include "game/airport/PlaneUpgradeButton.h"
#include "game/airport/Unit.h"
#include "game/core/Constants.h"
#include "game/core/GameManager.h"
#include "game/pool/PoolManager.h"
#include "game/core/Utilities.h"
#include "game/save/IdleIncrementalData.h"
#include "game/save/IncrementalManager.h"
#include "game/save/PlayerManager.h"
#include "game/save/RewardManager.h"

namespace game {

// The gate and its level are stored before any label is written, because the earnings use the
// gate's money and the button uses Level.
void Plane::SetParent(game::Unit& unit) {
    mParent = &unit;
    if (game::PlaneUpgradeButton* button = UpgradeButton.Get()) button->SetParent(*this);
    Level = unit.UnitData->RelatedUnitLevel;
    UpdateButtonText();
    UpdatePlaneCapacityText(0);
    UpdatePlaneStateText(Constants::PLANE_READY);
    UpdateCooldownTextByMoney(0.0f);
}

game::Unit* Plane::GetParent() const { return mParent.Get(); }

void Plane::Initialize(game::GameManager& gameManager) {
    CustomBehaviour::Initialize(gameManager);
    // The boarding point must know its plane before the first passenger reaches it, or that
    // passenger would not be reported here.
    if (game::PassengerDespawner* boarding = PassengerDespawner.Get()) {
        boarding->SetParent(*this);
        boarding->Initialize(gameManager);
    }
    // Kept as the attitude the plane turns back to during the second leg of its departure.
    InitialLocalEuler = GetTransform().EulerAngles();
    PassengerList.reserve(ExpectedPassengers(gameManager));
    UpdateCurrentCapacity();
    // Dropped first so that a repeated Initialize does not leave two handlers on the coin event.
    mSubscriptions.Clear();
    // Whether the upgrade is affordable changes with every coin, so the button is redrawn on each
    // change.
    if (game::PlayerManager* players = gameManager.PlayerManager.Get())
        mSubscriptions += players->OnCoinCountChanged.Subscribe([this](float) { UpdateUpgradeButton(); });
    UpdateUpgradeButton();
}

// --- labels

std::string Plane::SetLabel(const engine::Ref<engine::TextLabel>& label, std::string text) {
    if (engine::TextLabel* l = label.Get()) l->Text = text;
    return text;
}

// Writes two labels: with a capacity of 8 and 10 coins per passenger, 3 gives "3/8" and earnings
// of 30. The earnings share CooldownText with the flight countdown, so a call during a flight
// shows them until the next tween update.
void Plane::UpdatePlaneCapacityText(int value) {
    SetLabel(PlaneCapacityText, std::to_string(value) + "/" + std::to_string(Capacity));
    const game::Unit* gate = mParent.Get();
    const float perPassenger = gate ? gate->GetMoney() : Constants::DEFAULT_MONEY_AMOUNT_PER_UNIT;
    UpdateCooldownTextByMoney(perPassenger * static_cast<float>(value));
}

void Plane::UpdateCooldownTextByMoney(float value) {
    SetLabel(CooldownText, "EARNINGS: $" + Utilities::ShortenNumber(value));
}

void Plane::UpdateCooldownTextByTime(float value) {
    // Whole seconds, rounded half away from zero like the "0" number format.
    SetLabel(CooldownText, std::to_string(static_cast<long long>(std::llround(value))) + " sec.");
}

void Plane::UpdateButtonText() {
    const int boarded = PassengerDespawner ? PassengerDespawner->PassengerCounter : 0;
    UpdatePlaneCapacityText(boarded);
    UpdateUpgradeButton();
}

// Level counts from 0 and is shown from 1; the price at index Level buys the next one. With three
// prices, level 2 is shown as 3 and still has a price, while level 3 turns the button to its
// maximum state.
void Plane::UpdateUpgradeButton() {
    game::PlaneUpgradeButton* button = UpgradeButton.Get();
    if (!button) return;
    button->SetLevelText(Level + 1);
    const bool priced = Level >= 0 && Level < static_cast<int>(UpgradePrices.size());
    if (!priced || !CanUpgrade()) {
        button->SetButtonToMax();
        return;
    }
    button->SetValueText(UpgradePrices[static_cast<std::size_t>(Level)]);
    button->ActivateButton();
    button->SetAffordable(CanPurchase());
}

void Plane::UpdatePlaneStateText(const std::string& text) { SetLabel(PlaneStateText, text); }

// --- capacity and seats

void Plane::UpdateCurrentCapacity() {
    // Level 1 holds when there is no upgrade data, which gives exactly the default capacity.
    int boardingLevel = 1;
    if (game::GameManager* hub = GameManager(); hub && hub->IncrementalManager)
        if (const game::IdleIncrementalData* data = hub->IncrementalManager->GetIdleIncrementalData(IdleIncrementalTypes::Boarding))
            boardingLevel = data->Level;
    // Each level above the first adds one increase. With a default of 8 and an increase of 2, for
    // instance, level 3 gives 2 * 3 + 6 = 12.
    Capacity = Constants::PLANE_INCREMENTAL_CAPACITY_INCREASE * boardingLevel +
               (Constants::PLANE_DEFAULT_CAPACITY - Constants::PLANE_INCREMENTAL_CAPACITY_INCREASE);
    UpdatePlaneCapacityText(ReservedSeatCount());
}

// Passengers on their way plus those on board. PassengerBoarded releases the seat before it raises
// the counter, so nobody is counted in both. References to destroyed passengers are passed over.
int Plane::ReservedSeatCount() const {
    int waiting = 0;
    for (const engine::Ref<Passenger>& seat : PassengerList)
        if (seat) ++waiting;
    const int boarded = PassengerDespawner ? PassengerDespawner->PassengerCounter : 0;
    return waiting + boarded;
}

// The flag keeps a plane in flight closed, whatever its seat count says.
bool Plane::IsPlaneAvaliable() const { return isAvaliable && ReservedSeatCount() < Capacity; }

// Links both sides, so that the passenger can give the seat up itself. Capacity is not checked
// here; ask IsPlaneAvaliable first.
void Plane::NewPassengerEntered(game::Passenger& passenger) {
    PassengerList.emplace_back(&passenger);
    passenger.SetReservedPlane(this);
}

void Plane::ReleaseSeat(game::Passenger& passenger) {
    auto it = std::find_if(PassengerList.begin(), PassengerList.end(),
        [&](const engine::Ref<Passenger>& seat) { return seat.Get() == &passenger; });
    if (it != PassengerList.end()) PassengerList.erase(it);
    // Entries of passengers destroyed meanwhile hold no one: drop them too.
    std::erase_if(PassengerList, [](const engine::Ref<Passenger>& seat) { return !seat; });
    // Only a link to this plane is cut; a seat held on another plane stays.
    if (passenger.ReservedPlane() == this) passenger.SetReservedPlane(nullptr);
}

// --- the flight

int Plane::FlightTime() const {
    if (CooldownList.empty()) return 0;
    // A level beyond the list uses the last entry: with three times, level 5 reads index 2. The
    // empty list is handled above, since the clamp needs at least one entry.
    const int index = std::clamp(Level, 0, static_cast<int>(CooldownList.size()) - 1);
    return CooldownList[static_cast<std::size_t>(index)];
}

// Ends boarding and starts the flight. The plane is closed and paid for at once; everything after
// that is driven by the sequence built here, up to Arrive.
void Plane::Depart() {
    // Passengers who held a seat but did not make it lose it now. Their link is cut before the
    // list is cleared, or they would go on pointing to a plane that no longer lists them.
    for (const engine::Ref<Passenger>& seat : PassengerList)
        if (game::Passenger* p = seat.Get(); p && p->ReservedPlane() == this) p->SetReservedPlane(nullptr);
    PassengerList.clear();
    isAvaliable = false;
    ++mDepartureCount;
    if (game::PlaneUpgradeButton* button = UpgradeButton.Get()) button->PlaneDeparted();
    EarnMoneyByLevel();
    if (engine::TextLabel* label = CooldownText.Get()) label->GetGameObject().SetActive(true);
    UpdatePlaneStateText(Constants::PLANE_DEPARTED);

    engine::Transform& self = GetTransform();
    const float flight = static_cast<float>(FlightTime());
    mCurrentTime = 0.0f;
    // An earlier sequence is stopped before its handle is overwritten, so two flights never move
    // the plane together.
    mFlight.Kill(false);
    mFlight = engine::Tweens::Sequence().SetTarget(self);
    if (PlaneAnimPosses.size() >= 2 && PlaneAnimPosses[0] && PlaneAnimPosses[1]) {
        // 3 s to the first point, then 2 s to the second with the turn joined to it: 5 s in all,
        // the same length as the interval used without a path.
        mFlight.Append(engine::Tweens::Move(self, PlaneAnimPosses[0]->Position(), 3.0f).SetEase(engine::Ease::Linear));
        mFlight.Append(engine::Tweens::Move(self, PlaneAnimPosses[1]->Position(), 2.0f).SetEase(engine::Ease::Linear));
        mFlight.Join(engine::Tweens::Rotate(self, InitialLocalEuler, 2.0f).SetEase(engine::Ease::OutSine));
    } else {
        mFlight.AppendInterval(5.0f); // no path: the plane stands, the timing holds
    }
    // Runs from 0 to the flight time in that many seconds, so mCurrentTime is simply the seconds
    // elapsed.
    engine::TweenHandle counter =
        engine::Tweens::To(
            *this, [this] { return mCurrentTime; }, [this](float t) { mCurrentTime = t; }, flight, flight)
            .SetEase(engine::Ease::Linear)
            .OnUpdate([this, flight] {
                // Counts down in whole seconds. For a 10 s flight, 6.9 s elapsed leaves 4; at 7.0
                // s it leaves 3, and the return starts.
                const float left = flight - std::floor(mCurrentTime);
                UpdateCooldownTextByTime(left);
                // The flag lets the return start once, although this test stays true in every
                // later update; Arrive clears it for the next flight.
                if (left <= 3.0f && !isArriving) {
                    isArriving = true;
                    ArriveAnim();
                }
            });
    // Placed at time 0 to run beside the departure moves, not after them. The sequence therefore
    // lasts as long as the longer of the two, at least 5 s.
    mFlight.Insert(0.0f, counter);
    mFlight.OnComplete([this] { Arrive(); });
}

// Jumps to the third point and glides to the fourth in 3 s, the same time the countdown has left,
// so it lands as Arrive runs. Without these points the plane stays where the departure left it.
// The move is held in mArrival, outside the flight's sequence.
void Plane::ArriveAnim() {
    if (PlaneAnimPosses.size() < 4 || !PlaneAnimPosses[2] || !PlaneAnimPosses[3]) return;
    engine::Transform& self = GetTransform();
    self.SetPosition(PlaneAnimPosses[2]->Position());
    mArrival = engine::Tweens::Move(self, PlaneAnimPosses[3]->Position(), 3.0f).SetEase(engine::Ease::Linear);
}

// Opening the plane and resetting the counter belong together: with the old count it would still
// read as full and take nobody.
void Plane::Arrive() {
    isAvaliable = true;
    if (PassengerDespawner) PassengerDespawner->ResetCounter();
    UpdateCooldownTextByMoney(0.0f);
    UpdatePlaneCapacityText(0);
    UpdatePlaneStateText(Constants::PLANE_READY);
    isArriving = false;
    mCurrentTime = 0.0f;
    if (game::PlaneUpgradeButton* button = UpgradeButton.Get()) button->PlaneArrived();
    UpdateUpgradeButton();
}

// Pays for the full Capacity, not for the passengers counted. In idle mode the coins arrive at
// once; in other modes the sum goes to the reward manager.
void Plane::EarnMoneyByLevel() {
    const game::Unit* gate = mParent.Get();
    const float money = (gate ? gate->GetMoney() : Constants::DEFAULT_MONEY_AMOUNT_PER_UNIT) * static_cast<float>(Capacity);
    game::GameManager* hub = GameManager();
    if (!hub || !hub->PlayerManager) return;
    if (hub->PlayerManager->CurrentGameMode == GameMode::Idle) {
        hub->PlayerManager->CoinCountUpdated(money);
    } else if (hub->RewardManager) {
        hub->RewardManager->UpdateIdleMoneyAmount(money);
    }
}

// --- models and the plane upgrade

void Plane::UpdatePlaneMesh(int id) {
    for (const engine::Ref<engine::GameObject>& model : Planes)
        if (engine::GameObject* go = model.Get()) go->SetActive(false);
    // Stored even when no model has this id; in that case all models stay hidden.
    mShownPlane = id;
    if (id < 0 || id >= static_cast<int>(Planes.size())) return;
    engine::GameObject* shown = Planes[static_cast<std::size_t>(id)].Get();
    if (!shown) return;
    shown->SetActive(true);
    engine::Transform& t = shown->GetTransform();
    // Starts from nothing so that the model pops up, slightly overshooting its full size before it
    // settles.
    t.SetLocalScale(glm::vec3(0.0f));
    engine::Tweens::Scale(t, 1.0f, 0.4f).SetEase(engine::Ease::OutBack);
}

// The range test guards the price lookup below; at the end of the price list the answer is no,
// however many coins there are.
bool Plane::CanPurchase() const {
    if (Level < 0 || Level >= static_cast<int>(UpgradePrices.size())) return false;
    game::GameManager* hub = GameManager();
    if (!hub || !hub->PlayerManager) return false;
    return hub->PlayerManager->GetTotalCoinCount() >= UpgradePrices[static_cast<std::size_t>(Level)];
}

void Plane::UpgradePlane() {
    if (!CanPurchase() || Level >= Capacity) return;
    // Used without a null test because CanPurchase has already required the hub and its player
    // manager.
    game::GameManager* hub = GameManager();
    // Read before Level goes up, since the index would then name the next upgrade's price.
    const float price = UpgradePrices[static_cast<std::size_t>(Level)];
    hub->PlayerManager->CoinCountUpdated(-price);
    ++Level;
    // SetParent reads the level from the unit data, so it is written back there before the areas
    // are saved.
    if (game::Unit* gate = mParent.Get()) gate->UnitData->RelatedUnitLevel = Level;
    UpdateButtonText();
    if (hub->AreaManager) hub->AreaManager->Save();
}

} // namespace game
