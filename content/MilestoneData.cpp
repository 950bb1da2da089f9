/*
 * Turns the text of a milestone JSON file into checked data: throw bands, platform templates and
 * the level end's steps. ParseMilestoneData drives the work, passing one root reader to ReadBands,
 * then reading each template through ReadTemplate and last the level end. Plain fields go through
 * DataReader, while nested lists and colour pairs are taken from the parsed JSON itself, so they
 * get their own type checks before use. The throw count limit ties the parts together: a band may
 * ask for at most that many throws, and each template must bring one target layout per count.
 */
#include "content/MilestoneData.h"

#include <set>

#include <nlohmann/json.hpp>

#include "content/DataReader.h"
#include "content/GameData.h"
#include "engine/render/Color.h"

namespace content {

namespace {

// These limits are also written as plain text in the messages below, such as "from 1 to 20", so
// changing one means changing its message too. MaxThrowCount is the exception, as its messages are
// built from the constant.
constexpr float MinThrowRate = 0.3f;
constexpr float MaxPlatformSize = 20.0f;
constexpr int MaxAreaCount = 64;
constexpr int MaxStepCount = 100;

void ReadSpot(DataReader& r, SpotData& spot) {
    r.OnlyFields({"X", "Z"});
    r.Float("X", spot.X);
    r.Float("Z", spot.Z);
}

// Spots are measured from the platform's centre and the edge counts as on it: with a Width of 4, X
// may run from -2 to 2 inclusive.
bool OnPlatform(const SpotData& s, const MilestoneTemplateData& t) {
    return std::abs(s.X) <= t.Width * 0.5f && std::abs(s.Z) <= t.Depth * 0.5f;
}

void ReadBands(DataReader& r, MilestoneSetData& out) {
    auto bands = r.ObjectList("MilestoneValues");
    if (!bands) return;
    if (bands->size() < 2)
        r.Fail("MilestoneValues", "needs at least two bands (the last one only ends the highest tier)");
    for (DataReader& band : *bands) {
        game::MilestoneValues v;
        band.OnlyFields({"FloorLimit", "CeilLimit", "ThrowRate", "ThrowCount", "LevelDesc", "TimerDesc"});
        band.Int("FloorLimit", v.FloorLimit);
        band.Int("CeilLimit", v.CeilLimit);
        band.Float("ThrowRate", v.ThrowRate);
        band.Int("ThrowCount", v.ThrowCount);
        band.String("LevelDesc", v.LevelDesc);
        band.String("TimerDesc", v.TimerDesc, false);
        // An unreadable field ends the whole list here, before the range checks judge a value that
        // may not have come from the file.
        if (band.Failed()) return;
        // The chain reports at most one fault per band. Bands may touch or leave a gap but not
        // overlap: after a band of 0 to 10, a FloorLimit of 10 or 12 passes and 8 fails. The
        // ThrowRate test is written as a negated range so that NaN, which fails every comparison,
        // is refused as well.
        if (v.FloorLimit < 0)
            band.Fail("FloorLimit", "must not be negative");
        else if (v.CeilLimit <= v.FloorLimit)
            band.Fail("CeilLimit", "must be above FloorLimit");
        else if (!out.Bands.empty() && v.FloorLimit < out.Bands.back().CeilLimit)
            band.Fail("FloorLimit", "must not lie below the previous band's CeilLimit (bands ascend without overlap)");
        else if (v.ThrowCount < 1 || v.ThrowCount > MaxThrowCount)
            band.Fail("ThrowCount", "must be from 1 to " + std::to_string(MaxThrowCount));
        else if (!(v.ThrowRate >= MinThrowRate && v.ThrowRate <= 60.0f))
            band.Fail("ThrowRate", "must be from 0.3 to 60 seconds");
        out.Bands.push_back(std::move(v));
    }
}

// Fills the template except for its target layouts, which ParseMilestoneData adds once this has
// succeeded. Each failed check returns at once, so later checks can rely on earlier ones.
void ReadTemplate(DataReader& r, MilestoneTemplateData& t) {
    r.OnlyFields({"Name", "Width", "Depth", "Color", "AreaCount", "FreeAreas", "Stacks", "Targets", "EntryZ", "ExitZ",
        "PlayerStartZ", "AimZ"});
    r.String("Name", t.Name);
    r.Float("Width", t.Width);
    r.Float("Depth", t.Depth);
    r.String("Color", t.Color, false);
    r.Int("AreaCount", t.AreaCount);
    r.Int("FreeAreas", t.FreeAreas);
    r.Float("EntryZ", t.EntryZ);
    r.Float("ExitZ", t.ExitZ);
    r.Float("PlayerStartZ", t.PlayerStartZ);
    r.Float("AimZ", t.AimZ);
    if (r.Failed()) return;
    glm::vec4 color(1.0f);
    // The cast to void lets a check report and leave in one statement, whatever Fail returns.
    if (t.Name.empty()) return void(r.Fail("Name", "must not be empty"));
    if (!engine::Color::TryParse(t.Color, color)) return void(r.Fail("Color", "expected a colour such as \"#F3F4F6\""));
    if (!(t.Width >= 1.0f && t.Width <= MaxPlatformSize)) return void(r.Fail("Width", "must be from 1 to 20"));
    if (!(t.Depth >= 1.0f && t.Depth <= MaxPlatformSize)) return void(r.Fail("Depth", "must be from 1 to 20"));
    if (t.AreaCount < 0 || t.AreaCount > MaxAreaCount) return void(r.Fail("AreaCount", "must be from 0 to 64"));
    // The upper bound is the AreaCount just checked, so a template with no areas must also have no
    // free ones.
    if (t.FreeAreas < 0 || t.FreeAreas > t.AreaCount) return void(r.Fail("FreeAreas", "must be from 0 to AreaCount"));
    // This comes before the PlayerStartZ check, which needs a gap between the two ends. The start
    // must lie strictly inside it: with EntryZ -3 and ExitZ 3, a start at -3 is refused.
    if (!(t.ExitZ > t.EntryZ)) return void(r.Fail("ExitZ", "must lie ahead of EntryZ"));
    if (!(t.PlayerStartZ > t.EntryZ && t.PlayerStartZ < t.ExitZ))
        return void(r.Fail("PlayerStartZ", "must lie between EntryZ and ExitZ"));

    if (auto stacks = r.ObjectList("Stacks")) {
        if (stacks->empty()) return void(r.Fail("Stacks", "needs at least one stack for the belt's luggage"));
        for (DataReader& s : *stacks) {
            SpotData spot;
            ReadSpot(s, spot);
            t.Stacks.push_back(spot);
        }
    }
    if (r.Failed()) return;

    // "Targets" is a list of lists; read it through the raw field.
    if (!r.Has("Targets")) return void(r.Fail("Targets", "missing required field"));
}

} // namespace

MilestoneDataResult ParseMilestoneData(std::string_view text, const std::string& file) {
    MilestoneDataResult result;
    nlohmann::json root;
    if (!ParseDataRoot(text, file, root, result.Error)) return result;
    DataReader r(root, file);
    r.OnlyFields({"MilestoneValues", "MilestoneTemplates", "LevelEnd"});
    ReadBands(r, result.Data);

    if (auto templates = r.ObjectList("MilestoneTemplates")) {
        if (templates->empty()) r.Fail("MilestoneTemplates", "needs at least one template");
        // Entry i here is the same template as reader i, which gives access to the nested lists.
        // The const reference matters: a lookup through it cannot add a missing key to the
        // document.
        const nlohmann::json& list = root["MilestoneTemplates"];
        std::set<std::string> names;
        for (std::size_t i = 0; i < templates->size() && !r.Failed(); ++i) {
            DataReader& reader = (*templates)[i];
            MilestoneTemplateData t;
            ReadTemplate(reader, t);
            if (reader.Failed()) break;
            // insert reports false in second when the name is already in the set, so names must be
            // unique, compared exactly and with case.
            if (!names.insert(t.Name).second) {
                reader.Fail("Name", "\"" + t.Name + "\" names two templates");
                break;
            }
            // Looking up a missing key in const JSON is undefined, so this relies on ReadTemplate
            // having failed any template without "Targets".
            const nlohmann::json& targets = list[i]["Targets"];
            if (!targets.is_array() || targets.size() != static_cast<std::size_t>(MaxThrowCount)) {
                reader.Fail("Targets", "expected " + std::to_string(MaxThrowCount) +
                                           " target layouts, one per throw count from 1");
                break;
            }
            for (std::size_t n = 0; n < targets.size() && !reader.Failed(); ++n) {
                const std::string field = "Targets[" + std::to_string(n) + "]";
                const nlohmann::json& layout = targets[n];
                // Entry n serves a throw count of n + 1 and must hold exactly that many spots, so
                // Targets[2] has three. A band with ThrowCount c thus finds its layout at c - 1.
                if (!layout.is_array() || layout.size() != n + 1) {
                    reader.Fail(field, "expected a list of " + std::to_string(n + 1) + " spots");
                    break;
                }
                std::vector<SpotData> spots;
                for (std::size_t k = 0; k < layout.size(); ++k) {
                    const std::string spotField = field + "[" + std::to_string(k) + "]";
                    const nlohmann::json& j = layout[k];
                    // Two entries with both X and Z present leave no room for an unknown field.
                    // The type tests run first, so the number conversions below cannot throw.
                    if (!j.is_object() || j.size() != 2 || !j.contains("X") || !j.contains("Z") ||
                        !j["X"].is_number() || !j["Z"].is_number()) {
                        reader.Fail(spotField, "expected an object with the numbers X and Z");
                        break;
                    }
                    SpotData spot{j["X"].get<float>(), j["Z"].get<float>()};
                    // Needs the template's Width and Depth, already read and range checked by
                    // ReadTemplate.
                    if (!OnPlatform(spot, t)) {
                        reader.Fail(spotField, "lies off the platform");
                        break;
                    }
                    spots.push_back(spot);
                }
                // A bad spot leaves only the inner loop, so a partial layout may still be added
                // here before the failed reader ends the outer one.
                t.Targets.push_back(std::move(spots));
            }
            result.Data.Templates.push_back(std::move(t));
        }
    }

    if (auto end = r.Object("LevelEnd")) {
        LevelEndTemplateData& e = result.Data.LevelEnd;
        end->OnlyFields({"StepLenght", "StepCount", "MultiplierInreaseAmount", "StepColors", "StandsPerStep",
            "UpperLuggageLimit"});
        end->Float("StepLenght", e.StepLenght);
        end->Int("StepCount", e.StepCount);
        end->Float("MultiplierInreaseAmount", e.MultiplierInreaseAmount);
        end->Int("StandsPerStep", e.StandsPerStep);
        end->Int("UpperLuggageLimit", e.UpperLuggageLimit);
        if (!end->Failed()) {
            // root is not const here, so a missing "StepColors" yields null, which the array test
            // below turns into an ordinary error.
            const nlohmann::json& colors = root["LevelEnd"]["StepColors"];
            // The order matters: the size is known before indexing, and both entries are known to
            // be strings before they are converted. The colours are parsed straight into the
            // result.
            if (!colors.is_array() || colors.size() != 2 || !colors[0].is_string() || !colors[1].is_string() ||
                !engine::Color::TryParse(colors[0].get<std::string>(), e.StepColorFrom) ||
                !engine::Color::TryParse(colors[1].get<std::string>(), e.StepColorTo))
                end->Fail("StepColors", "expected two colours such as \"#3DDC97\", first step and last");
            else if (!(e.StepLenght > 0.0f && e.StepLenght <= 10.0f))
                end->Fail("StepLenght", "must be above 0 and at most 10");
            else if (e.StepCount < 1 || e.StepCount > MaxStepCount)
                end->Fail("StepCount", "must be from 1 to 100");
            else if (!(e.MultiplierInreaseAmount >= 0.0f && e.MultiplierInreaseAmount <= 10.0f))
                end->Fail("MultiplierInreaseAmount", "must be from 0 to 10");
            else if (e.StandsPerStep < 1 || e.StandsPerStep > 3)
                end->Fail("StandsPerStep", "must be from 1 to 3");
            else if (e.UpperLuggageLimit < 0)
                end->Fail("UpperLuggageLimit", "must not be negative");
        }
    }

    return FinishParse(r, std::move(result));
}

MilestoneDataResult LoadMilestoneData(const std::string& path) {
    return LoadDataFile<MilestoneDataResult>(path, ParseMilestoneData);
}

std::string MilestoneDataPath() { return DataDirectory() + "/milestones.json"; }

} // namespace content
