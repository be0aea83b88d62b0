/*
 * Drives ListPicker in a running world: MakePicker builds a picker whose entries come from a
 * template in a temporary asset folder, and the tests then select, move, add and remove entries.
 * Shown is the common check, reading the texts both from the picker's list and from the child
 * objects. What EntriesUpdated reports lands in one shared list, tagged with the picker's name, so
 * the order of reports across two pickers can be checked. The content is resized with a delay, so
 * height checks let time pass first.
 */
#include "ui_toolkit/ListPicker.h"

#include "ToolkitWorld.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/UiTypes.h"
#include "tests/support/TempDirectory.h"
#include "ui_toolkit/UiToolkitTypes.h"

namespace QuarnSoftware::Testing {
namespace {

using Texts = std::vector<std::string>;

// Must stay equal to the height in the template's SizeDelta, as the expected content heights are
// multiples of it.
constexpr float kEntryHeight = 30;

// An asset folder with the entry template: a 200 x 30 row with a label.
struct EntryTemplateFolder {
    EntryTemplateFolder() {
        std::filesystem::create_directories(folder / "Templates");
        // The id "label" is what the entry's uiText reference points to; it connects the component
        // with the text of its own child. The stream closes with this statement, so the file is
        // complete before a world loads it.
        std::ofstream(folder / "Templates" / "PickerEntry.json") << R"({"objects": [{
            "name": "Entry",
            "components": [{"type": "RectTransform", "SizeDelta": [200, 30]},
                           {"type": "ListPickerEntry", "uiText": {"ref": "label"}}],
            "children": [{"id": "label", "name": "Label",
                          "components": [{"type": "RectTransform"}, {"type": "Text"}]}]}]})";
    }
    // With the folder as asset root, "Templates/PickerEntry" leads to the file written above.
    engine::WorldConfig Config() const {
        engine::WorldConfig config;
        config.assetRoot = folder.Path();
        return config;
    }
    engine::testing::TempDirectory folder;
};

// The folder has to be the first base: bases are built in the order written, and Config() needs
// the folder before ToolkitWorld is constructed. On the way out the world goes first, then its
// assets.
class ListPickerTest : private EntryTemplateFolder, public ToolkitWorld {
protected:
    ListPickerTest() : ToolkitWorld(Config()) {
        // The template names its components by type, so these must be registered before a picker
        // loads it.
        engine::RegisterUiTypes();
        UI::RegisterUiToolkitTypes();
    }

    ListPicker& MakePicker(const std::string& name, Texts entries, int padding = 0) {
        engine::GameObject& object = Make(name, {0, 0}, {200, 300});
        // Kept inactive until the fields are set, so the picker does not start with half of them.
        // Activating it and running one frame then makes the entries.
        object.SetActive(false);
        // Begins with height 0, so that a later height shows the resize at work.
        engine::GameObject& content = Make(name + " Content", {0, 0}, {200, 0}, &object);
        auto& layout = content.AddComponent<engine::VerticalLayoutGroup>();
        layout.Padding.Top = padding;
        layout.Padding.Bottom = padding;
        auto& picker = object.AddComponent<ListPicker>();
        picker.ScrollRectContent = content.GetComponent<engine::RectTransform>();
        picker.Entries = std::move(entries);
        picker.EntryPrefab = "Templates/PickerEntry";
        // Takes the name by copy, because the callback runs long after this function has returned.
        picker.EntriesUpdated = [this, name](const Texts& texts) { updates.push_back({name, texts}); };
        object.SetActive(true);
        Frames(1);
        return picker;
    }
    // Texts in list order, and in the order of the content's children, which must agree.
    static Texts Shown(const ListPicker& picker) {
        Texts listed;
        for (const auto& entry : picker.EntryPrefabs)
            listed.push_back(entry->GetText());
        Texts children;
        for (engine::Transform* child : picker.ScrollRectContent->GetTransform().Children()) {
            // Destroyed objects stay among the children until they are really removed. Without
            // this check, entries cleared in the same frame would still be listed.
            if (!child->GetGameObject().IsPendingDestroy())
                children.push_back(child->GetGameObject().GetComponent<ListPickerEntry>()->GetText());
        }
        EXPECT_EQ(listed, children);
        return listed;
    }
    // Indexes are positions in the current order, so they have to be chosen before a move shifts
    // the entries.
    static void Select(ListPicker& picker, const std::vector<int>& indexes) {
        for (int index : indexes)
            picker.EntryPrefabs[static_cast<std::size_t>(index)]->SetSelected(true);
    }

    struct Update {
        std::string picker;
        Texts texts;
        // Lets a test compare whole lists of reports at once, names and texts together.
        bool operator==(const Update&) const = default;
    };
    std::vector<Update> updates;
};

TEST_F(ListPickerTest, StartMakesTheEntriesInOrderAndFitsTheContent) {
    ListPicker& picker = MakePicker("Chosen", {"Rifle", "Shotgun", "Minigun"});
    EXPECT_EQ(Shown(picker), (Texts{"Rifle", "Shotgun", "Minigun"}));
    const auto& label = *picker.EntryPrefabs[1]->uiText;
    EXPECT_EQ(label.GetText(), "Shotgun");
    EXPECT_EQ(picker.ScrollRectContent->Height(), 0.0f) << "the resize waits ResizeDelay";
    // Long enough for the delayed resize; three entries of 30 then make 90.
    RunFor(0.1f);
    EXPECT_FLOAT_EQ(picker.ScrollRectContent->Height(), 3 * kEntryHeight);
    EXPECT_TRUE(updates.empty()) << "creation reports nothing";
}

TEST_F(ListPickerTest, MovingUpTakesSelectedEntriesFromTheTop) {
    struct Case {
        std::string name;
        std::vector<int> selected;
        Texts after;
    };
    // Working from the top, each selected entry changes places with the one above it. With {1, 2},
    // B passes A to give B A C D, then C passes A to give B C A D. With {0, 1}, A has nowhere to
    // go and B passes it, as a selected neighbour does not block the way.
    const std::vector<Case> cases = {
        {"the first stays", {0}, {"A", "B", "C", "D"}},
        {"second and third move up", {1, 2}, {"B", "C", "A", "D"}},
        {"a block at the top lets the one below pass", {0, 1}, {"B", "A", "C", "D"}},
        {"the last", {3}, {"A", "B", "D", "C"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The list is shared by all cases, and making a picker reports nothing, so what is found
        // below comes from MoveUp.
        updates.clear();
        ListPicker& picker = MakePicker(c.name, {"A", "B", "C", "D"});
        Select(picker, c.selected);
        picker.MoveUp();
        EXPECT_EQ(Shown(picker), c.after);
        // One report is expected even for "the first stays", where the order does not change.
        EXPECT_EQ(updates, (std::vector<Update>{{c.name, c.after}}));
    }
}

TEST_F(ListPickerTest, MovingDownTakesSelectedEntriesFromTheTop) {
    struct Case {
        std::string name;
        std::vector<int> selected;
        Texts after;
    };
    // Taking adjacent entries from the top undoes the first move: with {1, 2}, B goes below C to
    // give A C B D, then C goes below B and A B C D is back. With {0, 2} the moves do not meet: B
    // A C D, then B A D C.
    const std::vector<Case> cases = {
        {"the last stays", {3}, {"A", "B", "C", "D"}},
        {"the first", {0}, {"B", "A", "C", "D"}},
        {"two adjacent stay where they are", {1, 2}, {"A", "B", "C", "D"}},
        {"apart", {0, 2}, {"B", "A", "D", "C"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ListPicker& picker = MakePicker(c.name, {"A", "B", "C", "D"});
        Select(picker, c.selected);
        picker.MoveDown();
        EXPECT_EQ(Shown(picker), c.after);
    }
}

TEST_F(ListPickerTest, MovingTheSelectionHandsItToTheOtherPicker) {
    ListPicker& chosen = MakePicker("Chosen", {"Rifle", "Shotgun", "Minigun"});
    ListPicker& available = MakePicker("Available", {"Rocket"});
    Select(chosen, {0, 2});
    chosen.MoveSelectedEntries(available);
    EXPECT_EQ(Shown(chosen), Texts{"Shotgun"});
    // Moved entries go behind those already there and keep their order among themselves.
    EXPECT_EQ(Shown(available), (Texts{"Rocket", "Rifle", "Minigun"}));
    // The receiving picker reports before the giving one.
    EXPECT_EQ(updates,
              (std::vector<Update>{{"Available", {"Rocket", "Rifle", "Minigun"}}, {"Chosen", {"Shotgun"}}}));
    // After the resize the heights follow the new counts: one entry of 30 here, three with 90
    // there.
    RunFor(0.12f);
    EXPECT_FLOAT_EQ(chosen.ScrollRectContent->Height(), kEntryHeight);
    EXPECT_FLOAT_EQ(available.ScrollRectContent->Height(), 3 * kEntryHeight);
}

TEST_F(ListPickerTest, MovingNothingRecreatesTheEntriesUnselected) {
    ListPicker& chosen = MakePicker("Chosen", {"Rifle", "Shotgun"});
    ListPicker& available = MakePicker("Available", {});
    // Kept to tell a new object from the old one, since both show the same text.
    const engine::Handle<ListPickerEntry> before = chosen.EntryPrefabs.front();
    chosen.MoveSelectedEntries(available);
    EXPECT_EQ(Shown(chosen), (Texts{"Rifle", "Shotgun"}));
    EXPECT_FALSE(chosen.EntryPrefabs.front() == before) << "made anew";
    EXPECT_TRUE(chosen.GetSelectedEntries().empty());
    EXPECT_EQ(Shown(available), Texts{});
    // Creation reports nothing, so both reports come from the move, although no entry changed
    // sides.
    EXPECT_EQ(updates.size(), 2u) << "both callbacks run";
}

TEST_F(ListPickerTest, AnEntryAddedAtTheFrontIsShownAndReportedFirst) {
    ListPicker& picker = MakePicker("Chosen", {"A", "B", "C"});
    picker.AddEntry(0, "Z");
    EXPECT_EQ(Shown(picker), (Texts{"Z", "A", "B", "C"}));
    // Adding an entry does not report by itself; the single report counted below comes from this
    // call.
    picker.TriggerUpdate();
    ASSERT_EQ(updates.size(), 1u);
    EXPECT_EQ(updates[0].texts.front(), "Z");
    picker.AddEntry(9, "Y");
    EXPECT_EQ(Shown(picker).back(), "Y") << "a position past the end appends";
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Warning, "no position 9 among 4 entries"), 1u);
}

TEST_F(ListPickerTest, TheContentHeightCountsTheMarginsOncePerEntry) {
    ListPicker& picker = MakePicker("Chosen", {"A", "B"}, 5);
    RunFor(0.1f);
    // The padding of 5 above and below is counted for each entry: 2 * (30 + 10) = 80, where
    // counting it once for the list would give 70.
    EXPECT_FLOAT_EQ(picker.ScrollRectContent->Height(), 2 * (kEntryHeight + 10));
    // Adding and removing are settled by one later resize: A, B, C and D without A leave three
    // entries, and 3 * 40 = 120.
    picker.AddEntries({"C", "D"});
    picker.RemoveEntry(*picker.EntryPrefabs[0]);
    RunFor(0.1f);
    EXPECT_EQ(Shown(picker), (Texts{"B", "C", "D"}));
    EXPECT_FLOAT_EQ(picker.ScrollRectContent->Height(), 3 * (kEntryHeight + 10));
    picker.Clear();
    EXPECT_TRUE(Shown(picker).empty());
    // Without entries no padding is counted either, so the height goes back to 0.
    RunFor(0.1f);
    EXPECT_FLOAT_EQ(picker.ScrollRectContent->Height(), 0.0f);
}

TEST_F(ListPickerTest, ReorderingAfterAClearInTheSameFrameKeepsObjectsInOrder) {
    ListPicker& picker = MakePicker("Chosen", {"A", "B", "C"});
    // A, B and C are still children until they are removed, so positions among the children and in
    // the list differ for the rest of this frame. X and Y with W put at 1 give X W Y; Y at index 2
    // then moves up to give X Y W. Objects placed by list index alone would end up out of order,
    // which Shown would catch.
    picker.Clear();
    picker.AddEntries({"X", "Y"});
    picker.AddEntry(1, "W");
    Select(picker, {2});
    picker.MoveUp();
    EXPECT_EQ(Shown(picker), (Texts{"X", "Y", "W"}));
}

TEST_F(ListPickerTest, SelectionTogglesAndIsReported) {
    ListPicker& picker = MakePicker("Chosen", {"A", "B", "C"});
    // Toggled once, C stays selected; A is toggled twice and ends where it began.
    picker.EntryPrefabs[2]->ToggleSelected();
    picker.EntryPrefabs[0]->ToggleSelected();
    picker.EntryPrefabs[0]->ToggleSelected();
    EXPECT_EQ(picker.GetSelectedEntries(), Texts{"C"});
    ASSERT_EQ(picker.GetSelectedListPickerEntries().size(), 1u);
    EXPECT_TRUE(picker.GetSelectedListPickerEntries()[0]->IsSelected());
}

TEST_F(ListPickerTest, AnEntryShowsItsSelectionThroughItsAnimator) {
    ListPicker& picker = MakePicker("Chosen", {"A"});
    ListPickerEntry& entry = *picker.EntryPrefabs[0];
    engine::Animator& animator = AddAnimator(entry.GetGameObject());
    Frames(1);
    // The template brings no animator, so one is added and assigned here; the entry then passes
    // its selection on as the "Selected" flag.
    entry.animator = &animator;
    entry.SetSelected(true);
    EXPECT_TRUE(animator.GetBool("Selected"));
    entry.ToggleSelected();
    EXPECT_FALSE(animator.GetBool("Selected"));
}

TEST_F(ListPickerTest, MovingToItselfIsRefused) {
    ListPicker& picker = MakePicker("Chosen", {"A", "B"});
    // With an entry selected, the refusal can only be due to the target and not to an empty
    // selection.
    Select(picker, {0});
    picker.MoveSelectedEntries(picker);
    EXPECT_EQ(Shown(picker), (Texts{"A", "B"}));
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "ListPicker Chosen cannot move entries to itself"), 1u);
}

TEST_F(ListPickerTest, AMissingTemplateIsReportedOnce) {
    // Built by hand, because MakePicker would set a template that exists.
    engine::GameObject& object = Make("Broken");
    object.SetActive(false);
    auto& picker = object.AddComponent<ListPicker>();
    picker.ScrollRectContent =
        Make("Broken Content", {0, 0}, {200, 0}, &object).GetComponent<engine::RectTransform>();
    picker.Entries = {"A"};
    picker.EntryPrefab = "Templates/Missing";
    object.SetActive(true);
    Frames(1);
    // A failed entry leaves no empty place in the list, so code that walks EntryPrefabs does not
    // meet it.
    EXPECT_TRUE(picker.EntryPrefabs.empty());
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Warning, "ListPicker Broken cannot make the entry 'A'"),
              1u);
}

}  // namespace
}  // namespace QuarnSoftware::Testing
