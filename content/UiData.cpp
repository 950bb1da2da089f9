/*
 * Turns the UI's JSON text into a tree of screen pieces and checks it on the way. ParseUiData
 * opens the root and hands each entry under "Screens" to ReadElement, which reads one piece,
 * passes its image and label to ReadImage and ReadText, and calls itself for the children.
 * Optional fields start from the struct defaults, so the data only has to name what differs.
 * Problems are recorded on the DataReader, and the functions test Failed() before going on to
 * steps that rely on earlier fields.
 */
#include "content/UiData.h"

#include <filesystem>

#include <nlohmann/json.hpp>

#include "content/DataReader.h"
#include "content/GameData.h"

namespace content {

namespace {

// Serves both Anchor and Pivot, though ReadElement turns down "Stretch" as a pivot. Names are
// matched exactly, case included.
constexpr const char* kAnchors[] = {"TopLeft", "Top", "TopRight", "Left", "Center", "Right", "BottomLeft", "Bottom",
    "BottomRight", "Stretch"};

bool KnownAnchor(const std::string& name) {
    for (const char* a : kAnchors)
        if (name == a) return true;
    return false;
}

bool OneOf(const std::string& value, std::initializer_list<const char*> names) {
    for (const char* n : names)
        if (value == n) return true;
    return false;
}

// An empty string is treated like an absent colour: out keeps the value it came with.
void ReadColor(DataReader& r, const char* name, glm::vec4& out, bool required = false) {
    std::string text;
    if (!r.String(name, text, required) || text.empty()) return;
    if (!ParseHexColor(text, out)) r.Fail(name, "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", found \"" + text + "\"");
}

void ReadVec2(DataReader& r, const char* name, glm::vec2& out) {
    std::vector<int> v;
    // An absent field leaves v empty; the Has test returns before the size check, so out keeps its
    // default. The values are read as integers, so positions and sizes are whole numbers.
    if (!r.IntList(name, v, false) || !r.Has(name)) return;
    if (v.size() != 2) {
        r.Fail(name, "expected two numbers [x, y]");
        return;
    }
    out = {static_cast<float>(v[0]), static_cast<float>(v[1])};
}

void ReadImage(DataReader& r, UiImageData& image) {
    r.OnlyFields({"Shape", "Color", "Radius", "Border", "BorderColor", "Shadow", "Icon", "Type", "Fill", "FillAmount",
        "Raycast", "GradientTop", "GradientBottom"});
    r.String("Shape", image.Shape, false);
    ReadColor(r, "Color", image.Color);
    r.Float("Radius", image.Radius, false);
    r.Float("Border", image.Border, false);
    ReadColor(r, "BorderColor", image.BorderColor);
    r.Float("Shadow", image.Shadow, false);
    // Icon is mandatory only for the shape "Icon", so Shape has to be read before this line.
    r.String("Icon", image.Icon, image.Shape == "Icon");
    r.String("Type", image.Type, false);
    r.String("Fill", image.Fill, false);
    r.Float("FillAmount", image.FillAmount, false);
    r.Bool("Raycast", image.Raycast, false);
    // Naming either end makes both required. The two optionals are then set together, so neither
    // is filled without the other.
    if (r.Has("GradientTop") || r.Has("GradientBottom")) {
        glm::vec4 top{1.0f}, bottom{1.0f};
        ReadColor(r, "GradientTop", top, true);
        ReadColor(r, "GradientBottom", bottom, true);
        image.GradientTop = top;
        image.GradientBottom = bottom;
    }
    if (r.Failed()) return;
    // The chain reports at most one bad value per image. Fill and FillAmount are checked even when
    // Type is not "Filled". The names in each message are typed separately from the list tested,
    // so a new name goes in both.
    if (!OneOf(image.Shape, {"Rect", "RoundedRect", "Circle", "Pill", "Icon"}))
        r.Fail("Shape", "unknown shape \"" + image.Shape + "\" (one of Rect, RoundedRect, Circle, Pill, Icon)");
    else if (!OneOf(image.Type, {"Simple", "Sliced", "Filled"}))
        r.Fail("Type", "unknown type \"" + image.Type + "\" (one of Simple, Sliced, Filled)");
    else if (!OneOf(image.Fill, {"Horizontal", "Vertical", "Radial"}))
        r.Fail("Fill", "unknown fill \"" + image.Fill + "\" (one of Horizontal, Vertical, Radial)");
    else if (image.FillAmount < 0.0f || image.FillAmount > 1.0f)
        r.Fail("FillAmount", "must be within 0 .. 1");
}

void ReadText(DataReader& r, UiTextData& text) {
    r.OnlyFields({"Text", "Size", "Align", "VAlign", "Outline", "Color", "Wrap", "BestFit", "Raycast", "Icons"});
    r.String("Text", text.Text, false);
    r.Float("Size", text.Size, false);
    r.String("Align", text.Align, false);
    r.String("VAlign", text.VAlign, false);
    r.Float("Outline", text.Outline, false);
    ReadColor(r, "Color", text.Color);
    r.Bool("Wrap", text.Wrap, false);
    r.Bool("BestFit", text.BestFit, false);
    r.Bool("Raycast", text.Raycast, false);
    r.Bool("Icons", text.Icons, false);
    if (r.Failed()) return;
    // Negated so that a NaN would fail as well as zero and negative sizes.
    if (!(text.Size > 0.0f)) r.Fail("Size", "must be above 0");
    else if (!OneOf(text.Align, {"Left", "Center", "Right"}))
        r.Fail("Align", "unknown alignment \"" + text.Align + "\" (one of Left, Center, Right)");
    else if (!OneOf(text.VAlign, {"Top", "Middle", "Bottom"}))
        r.Fail("VAlign", "unknown alignment \"" + text.VAlign + "\" (one of Top, Middle, Bottom)");
}

void ReadElement(DataReader& r, UiElementData& e) {
    r.OnlyFields({"Name", "Anchor", "Pivot", "Pos", "Size", "Scale", "Active", "Group", "Image", "Text", "Button",
        "Toggle", "Control", "Children"});
    r.String("Name", e.Name);
    r.String("Anchor", e.Anchor, false);
    r.String("Pivot", e.Pivot, false);
    ReadVec2(r, "Pos", e.Pos);
    ReadVec2(r, "Size", e.Size);
    r.Float("Scale", e.Scale, false);
    r.Bool("Active", e.Active, false);
    r.Bool("Group", e.Group, false);
    r.Bool("Button", e.Button, false);
    r.Bool("Toggle", e.Toggle, false);
    r.String("Control", e.Control, false);
    if (r.Failed()) return;
    if (e.Name.empty()) r.Fail("Name", "must not be empty");
    else if (!KnownAnchor(e.Anchor)) r.Fail("Anchor", "unknown anchor \"" + e.Anchor + "\"");
    else if (!e.Pivot.empty() && (!KnownAnchor(e.Pivot) || e.Pivot == "Stretch"))
        r.Fail("Pivot", "unknown pivot \"" + e.Pivot + "\"");
    else if (e.Button && e.Toggle) r.Fail("Toggle", "a piece is a button or a toggle, not both");
    else if (!e.Control.empty() && !e.Button) r.Fail("Control", "names a kind of button: the piece needs \"Button\": true");
    if (r.Failed()) return;
    // The optional is filled with a default image first, because ReadImage overwrites only the
    // fields it finds. Without an "Image" object it stays empty, meaning the piece has none.
    if (auto image = r.Object("Image", false)) {
        e.Image.emplace();
        ReadImage(*image, *e.Image);
    }
    if (auto text = r.Object("Text", false)) {
        e.Text.emplace();
        ReadText(*text, *e.Text);
    }
    if (auto children = r.ObjectList("Children", false)) {
        // Sized once before the loop, so the reference handed to each recursive call stays valid
        // while that child fills its own list.
        e.Children.resize(children->size());
        for (std::size_t i = 0; i < children->size() && !r.Failed(); ++i) ReadElement((*children)[i], e.Children[i]);
    }
}

} // namespace

bool ParseHexColor(std::string_view text, glm::vec4& out) {
    if (text.size() != 7 && text.size() != 9) return false;
    if (text[0] != '#') return false;
    float c[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    // Each pass takes the two digits after position i: "#FF8000" gives 255, 128 and 0, so about
    // 1.0, 0.502 and 0.0, and alpha keeps its preset 1.0. Nine characters add a fourth pass for
    // alpha. out is written only after every digit has passed.
    for (std::size_t i = 0; i + 1 < text.size(); i += 2) {
        int v = 0;
        for (std::size_t k = 1; k <= 2; ++k) {
            const char ch = text[i + k];
            int d = -1;
            if (ch >= '0' && ch <= '9') d = ch - '0';
            else if (ch >= 'a' && ch <= 'f') d = ch - 'a' + 10;
            else if (ch >= 'A' && ch <= 'F') d = ch - 'A' + 10;
            if (d < 0) return false;
            v = v * 16 + d;
        }
        c[i / 2] = static_cast<float>(v) / 255.0f;
    }
    out = {c[0], c[1], c[2], c[3]};
    return true;
}

UiDataResult ParseUiData(std::string_view text, const std::string& file) {
    UiDataResult result;
    nlohmann::json root;
    // On failure the result goes back with Ok still false and Error filled in by the call.
    if (!ParseDataRoot(text, file, root, result.Error)) return result;
    DataReader r(root, file);
    r.OnlyFields({"Screens"});
    if (auto screens = r.Object("Screens")) {
        // The names come from the raw JSON, while the contents are read through the screens
        // reader. The key here, not the piece's own Name, becomes the map key, yet ReadElement
        // still demands a Name.
        for (const auto& [name, value] : root["Screens"].items()) {
            if (r.Failed()) break;
            auto element = screens->Object(name.c_str());
            if (!element) break;
            UiElementData data;
            ReadElement(*element, data);
            result.Data.Screens.emplace(name, std::move(data));
        }
    }
    return FinishParse(r, std::move(result));
}

// Hands ParseUiData over as the parser, so loaded files and text passed in directly meet the same
// checks.
UiDataResult LoadUiData(const std::string& path) { return LoadDataFile<UiDataResult>(path, ParseUiData); }

std::string UiDataPath() { return (std::filesystem::path(DataDirectory()) / "ui.json").string(); }

} // namespace content
