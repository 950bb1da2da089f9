/*
 * Turns the levels of luggage that slides in into a throwing tier, and holds the platform on the
 * luggage grid while the mini game runs. Trigger contacts hand a piece to the stacks and feed
 * UpgradeValue, which settles Level first because the band getters read the table through it, and
 * then redraws crosshair and boards. Activate and Deactivate are a pair joined by mZDif: the
 * second undoes the exact shift the first stored. Initialize has to come first, as the managers
 * and the band table are reached through references it fills. A missing manager, panel or picture
 * skips its own step and leaves the rest running.
 */
#include "game/runner/Milestone.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/render/ImageQuad.h"
#include "engine/render/TextLabel.h"
#include "game/core/GameManager.h"
#include "game/core/TAGS.h"
#include "game/levelend/MiniGameUIController.h"
#include "game/pool/PoolManager.h"
#include "game/runner/LevelManager.h"
#include "game/runner/LuggageGroups.h"
#include "game/runner/RunnerLuggage.h"
#include "game/save/PlayerManager.h"
#include "game/save/RewardManager.h"

namespace game {

namespace {

// Three luggage per volley give a crosshair 3 x 0.7 = 2.1 wide, while four use the fixed size
// below instead of 2.8.
constexpr float CrosshairStep = 0.7f;      // crosshair width per luggage thrown
constexpr glm::vec2 CrosshairOfFour{1.4f, 1.0f};

void Show(const engine::Ref<engine::TextLabel>& label, const std::string& text) {
    if (engine::TextLabel* l = label.Get()) l->Text = text;
}

} // namespace

void Milestone::Initialize(game::GameManager& gameManager) {
    CustomBehaviour::Initialize(gameManager);
    mLevelManager = gameManager.LevelManager;
    mRewardManager = gameManager.RewardManager;
    mPlayerManager = gameManager.PlayerManager;
    mPoolManager = gameManager.PoolManager;
    // Clearing first keeps a second Initialize from subscribing the handler twice.
    mSubscriptions.Clear();
    mSubscriptions += gameManager.OnLevelCompleted.Subscribe([this] { OnLevelCompleted(); });
    InitializeCustomOptions();
}

void Milestone::InitializeCustomOptions() {
    game::GameManager* hub = GameManager();
    if (game::LuggageGroups* groups = LuggageGroups.Get(); groups && hub) groups->Initialize(*hub);
    // Adding nothing still recomputes tier, crosshair and boards, which gives them their first
    // values. It needs mLevelManager, so it cannot run before Initialize has stored that
    // reference.
    UpgradeValue(0);
    // With five areas of which two are active, the panel's total becomes 3. Empty references count
    // neither way.
    mStackableAreaCount = static_cast<int>(std::count_if(AreaObstacles.begin(), AreaObstacles.end(),
        [](const engine::Ref<engine::GameObject>& area) { return area && !area->ActiveSelf(); }));
    if (game::MiniGameUIController* panel = MiniGameUIController.Get()) {
        panel->ResetStats();
        panel->SetTotalAmount(static_cast<float>(mStackableAreaCount));
    }
}

// --- the band table

const std::vector<game::MilestoneValues>* Milestone::Bands() const {
    game::LevelManager* levels = mLevelManager.Get();
    return levels ? &levels->MilestoneValues : nullptr;
}

// The pointer goes straight into the level manager's table, so use it at once and do not keep it
// across a change to that table. The error line prints the index as a 1-based band number.
const game::MilestoneValues* Milestone::Band(int index) const {
    const std::vector<game::MilestoneValues>* bands = Bands();
    if (!bands || index < 0 || index >= static_cast<int>(bands->size())) {
        engine::Log::Error("Milestone: \"" + GetGameObject().Name() + "\" reads band " + std::to_string(index + 1) +
                           " of a table of " + std::to_string(bands ? bands->size() : 0) +
                           " (the table needs at least two bands)");
        return nullptr;
    }
    return &(*bands)[static_cast<std::size_t>(index)];
}

// The first matching band wins. With bands 0..10 and 10..25, a total of 9 gives 1, a total of 10
// gives 2 because the upper end is exclusive, and 25 matches neither and gives 3, which the caller
// has to clamp.
int Milestone::BandFor(const std::vector<game::MilestoneValues>& bands, int total) {
    for (std::size_t i = 0; i < bands.size(); ++i)
        if (bands[i].FloorLimit <= total && total < bands[i].CeilLimit) return static_cast<int>(i) + 1;
    return static_cast<int>(bands.size()) + 1;
}

// This and the getters below fall back to a neutral value (0, null or empty text) when the band is
// absent, so their callers need no check of their own.
int Milestone::GetThrowCount() const {
    const game::MilestoneValues* band = Band(Level - 1);
    return band ? band->ThrowCount : 0;
}

float Milestone::GetThrowRate() const {
    const game::MilestoneValues* band = Band(Level - 1);
    return band ? band->ThrowRate : 0.0f;
}

std::shared_ptr<engine::Texture> Milestone::GetThrowCountSprite() const {
    const game::MilestoneValues* band = Band(Level - 1);
    return band ? band->ThrowCountImage : nullptr;
}

std::string Milestone::GetTimerText() const {
    const game::MilestoneValues* band = Band(Level - 1);
    return band ? band->TimerDesc : std::string();
}

std::string Milestone::GetCurrentLevelDesc() const {
    const game::MilestoneValues* band = Band(Level - 1);
    return band ? band->LevelDesc : std::string();
}

int Milestone::GetCurrrentFloorLimit() const {
    const game::MilestoneValues* band = Band(Level - 1);
    return band ? band->FloorLimit : 0;
}

int Milestone::GetNextFloorLimit() const {
    // Level is 1-based, so used unshifted as an index it names the entry after the current tier's.
    const game::MilestoneValues* band = Band(Level);
    return band ? band->FloorLimit : 0;
}

// --- tier and boards

void Milestone::UpgradeValue(int val) {
    TotalValue += val;
    const std::vector<game::MilestoneValues>* bands = Bands();
    const int count = bands ? static_cast<int>(bands->size()) : 0;
    // The upper limit is one less than the table size, which keeps the last entry free as the end
    // of the highest tier: with four entries a BandFor result of 5 becomes tier 3. Without a table
    // the level is 0, and the outer max keeps the clamp's range valid for an empty one.
    Level = std::clamp(bands ? BandFor(*bands, TotalValue) : 0, 0, std::max(count - 1, 0));
    CurrentThrowRate = GetThrowRate();

    const int n = GetThrowCount();
    // The count is checked before it serves as an index, since it comes from table data and the
    // picture list is filled separately. At level 0 nothing is logged here because Band has
    // already reported the table.
    if (n >= 1 && n <= static_cast<int>(CrosshairSprites.size())) {
        const auto& sprite = CrosshairSprites[static_cast<std::size_t>(n - 1)];
        if (engine::ImageQuad* bg = CrosshairBG.Get()) bg->Image = sprite;
        if (engine::ImageQuad* ch = Crosshair.Get()) ch->Image = sprite;
    } else if (Level >= 1) {
        engine::Log::Error("Milestone: \"" + GetGameObject().Name() + "\" has no crosshair picture for " +
                           std::to_string(n) + " luggage (it has " + std::to_string(CrosshairSprites.size()) + ")");
    }
    // A new tier starts with an empty timer, whatever fill the crosshair had before.
    SetCrosshairFill(0.0f);
    if (engine::ImageQuad* icon = ThrowCountImage.Get()) icon->Image = GetThrowCountSprite();
    Show(TimerText, GetTimerText());

    for (const engine::Ref<engine::ImageQuad>& ref : {CrosshairBG, Crosshair}) {
        engine::ImageQuad* quad = ref.Get();
        if (!quad) continue;
        // Four luggage set both width and height; other counts change the width alone and leave
        // the height as it is.
        if (n == 4)
            quad->Size = CrosshairOfFour;
        else
            quad->Size.x = static_cast<float>(n) * CrosshairStep;
    }
    UpdateGUI();
}

void Milestone::UpdateGUI() {
    const float floor = static_cast<float>(GetCurrrentFloorLimit());
    const float next = static_cast<float>(GetNextFloorLimit());
    // With a floor of 10, a next floor of 20 and a total of 15 this is 0.5. When both floors are
    // equal the float division gives infinity or NaN instead of trapping, and the code below and
    // ProgressText each handle that.
    const float x = (static_cast<float>(TotalValue) - floor) / (next - floor);
    // A filled image clamps; a total exactly on the next floor shows an empty bar.
    const float fill = x == 1.0f ? 0.0f : x;
    // NaN is caught before the clamp because std::clamp would pass it through.
    mBarFillAmount = std::isnan(fill) ? 0.0f : std::clamp(fill, 0.0f, 1.0f);
    if (engine::ImageQuad* bar = BarFill.Get()) bar->Size.x = BarFillWidth * mBarFillAmount;
    Show(CurrLevelGUI, std::to_string(Level));
    Show(NextLevelGUI, std::to_string(Level + 1));
    Show(LevelDescGUI, GetCurrentLevelDesc());
    // The text takes the raw ratio, not the bar's value: at 1.5 the bar is full while the text
    // reads "%150", and at exactly 1 the bar is empty beside "%100".
    Show(ProgressGUI, ProgressText(x));
}

std::string Milestone::ProgressText(float x) {
    // A ratio of 0.125 gives 12.5 and rounds to 12, while 0.375 gives 37.5 and rounds to 38.
    const float percent = std::nearbyint(x * 100.0f); // the default rounding: halves to even
    // Infinity and NaN have no integer value, so they must be turned away before the cast.
    if (!std::isfinite(percent)) return "%0";
    return "%" + std::to_string(static_cast<long long>(percent));
}

void Milestone::SetCrosshairFill(float fill) {
    mCrosshairFill = std::isnan(fill) ? 0.0f : std::clamp(fill, 0.0f, 1.0f);
    // The timer fills the crosshair from its middle outwards.
    if (engine::ImageQuad* ch = Crosshair.Get()) {
        glm::vec3 s = ch->GetTransform().LocalScale();
        s.y = mCrosshairFill;
        ch->GetTransform().SetLocalScale(s);
    }
}

// --- the character's arrival and departure

float Milestone::GridShift(float z) { return GridPitch - std::fmod(z - GridOrigin, GridPitch); }

void Milestone::ShiftAlongZ(float dz) {
    const glm::vec3 delta{0.0f, 0.0f, dz};
    Transform().Translate(delta);
    if (engine::Transform* before = PreviousPlatform.Get()) before->Translate(delta);
    if (engine::Transform* after = NextPlatform.Get()) after->Translate(delta);
}

void Milestone::Activate() {
    // The shift is stored before it is applied, because Deactivate needs the same number to bring
    // the platform back.
    mZDif = GridShift(Transform().Position().z);
    ShiftAlongZ(mZDif);
    if (engine::GameObject* crosshair = CrosshairHolder.Get()) crosshair->SetActive(true);
    if (engine::GameObject* canvas = MilestoneCanvas.Get()) canvas->SetActive(false);
    if (engine::GameObject* particle = Particle.Get()) particle->SetActive(false);
}

void Milestone::Deactivate() {
    ShiftAlongZ(-mZDif);
    if (engine::GameObject* crosshair = CrosshairHolder.Get()) crosshair->SetActive(false);
    game::RewardManager* rewards = mRewardManager.Get();
    game::MiniGameUIController* panel = MiniGameUIController.Get();
    // The count is read from the panel at departure, so pieces counted after this call do not
    // reach the reward manager through it.
    if (rewards && panel) rewards->UpdatePassengerCount(panel->GetTotalCounter());
}

// --- luggage

void Milestone::AddLuggage(game::RunnerLuggage& runnerLuggage) {
    // Keeping the piece in this list is what lets OnDestroy return it to the pool later.
    RunnerLuggages.emplace_back(&runnerLuggage);
    if (game::MiniGameUIController* panel = MiniGameUIController.Get()) {
        panel->IncreaseGain(1);
        panel->SetCounter(runnerLuggage.Level);
    }
    if (game::PlayerManager* players = mPlayerManager.Get())
        players->PassengerCountChanged(runnerLuggage.Level);
}

void Milestone::IncreaseCounter(int counter) {
    if (game::MiniGameUIController* panel = MiniGameUIController.Get()) panel->SetCounter(counter);
}

void Milestone::AddLuggageToFewestGroup(game::RunnerLuggage& runnerLuggage) {
    if (game::LuggageGroups* groups = LuggageGroups.Get()) groups->AddLuggageToFewestGroup(runnerLuggage);
}

void Milestone::OnTriggerEnter(engine::Collider& other) {
    if (!other.GetGameObject().CompareTag(TAGS::RUNNER_LUGGAGE)) return;
    game::RunnerLuggage* luggage = other.GetGameObject().GetComponentInParent<game::RunnerLuggage>();
    // Luggage that is not sliding passes through without being stacked or adding to the total.
    if (!luggage || !luggage->isSliding) return;
    // Switching the collider off before the piece is stacked keeps it from being counted again by
    // a later contact.
    other.SetEnabled(false);
    AddLuggageToFewestGroup(*luggage);
    UpgradeValue(luggage->Level);
}

void Milestone::OnDestroy() {
    game::PoolManager* pool = mPoolManager.Get();
    if (pool) {
        for (const auto& ref : RunnerLuggages) {
            game::RunnerLuggage* luggage = ref.Get();
            if (!luggage || luggage->GetGameObject().IsBeingDestroyed()) continue;
            // The piece moves under the pool first, so that it is no longer part of a hierarchy
            // that may be going down with the milestone.
            luggage->GetTransform().SetParent(&pool->GetTransform(), true);
            pool->DeSpawnItem(luggage);
        }
    }
    RunnerLuggages.clear();
}

} // namespace game
