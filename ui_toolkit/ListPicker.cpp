/*
 * Keeps a list of entry handles and the matching objects under the scroll content in step. The
 * calls that add text go through CreateEntry, which builds the object, and then record its handle
 * in EntryPrefabs; reordering edits that list first and lets PlaceObject repeat the move among the
 * content's children. Additions, removals and clearing end in ScheduleResize, so the height is
 * computed later, from the children then present. EntriesUpdated is called just by TriggerUpdate,
 * which the move operations run themselves; after adding, removing or clearing, the caller has to
 * run it if listeners should know.
 */
#include "ui_toolkit/ListPicker.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"

// Built once, on the first call. AddEntry is overloaded, so the cast is needed to choose the
// text-only form; the form with an index is not bound by name.
const engine::TypeInfo& ListPicker::StaticType() {
    static const engine::TypeInfo type =
        engine::TypeInfo::MakeDerived<ListPicker, engine::Component>("ListPicker", [](auto& t) {
            t.Field("ScrollRectContent", &ListPicker::ScrollRectContent)
                .Field("Entries", &ListPicker::Entries)
                .Field("EntryPrefab", &ListPicker::EntryPrefab)
                .Field("ResizeDelay", &ListPicker::ResizeDelay)
                .Method("AddEntry",
                        static_cast<void (ListPicker::*)(const std::string&)>(&ListPicker::AddEntry))
                .Method("Clear", &ListPicker::Clear)
                .Method("MoveUp", &ListPicker::MoveUp)
                .Method("MoveDown", &ListPicker::MoveDown)
                .Method("TriggerUpdate", &ListPicker::TriggerUpdate)
                .Method("TriggerEntryMoved", &ListPicker::TriggerEntryMoved)
                .Method("Resize", &ListPicker::Resize);
        });
    return type;
}

// Appends to EntryPrefabs without clearing it, so entries added before start stay in front.
// CreateEntry is called directly rather than AddEntry, which gives one resize for the whole batch.
// A text whose entry cannot be made is skipped and the loop goes on.
void ListPicker::OnStart() {
    for (const std::string& text : Entries) {
        if (ListPickerEntry* entry = CreateEntry(text))
            EntryPrefabs.emplace_back(entry);
    }
    ScheduleResize();
}

ListPickerEntry* ListPicker::CreateEntry(const std::string& text) {
    engine::RectTransform* content = ScrollRectContent.Get();
    // The template is loaded on first use and then kept, so changing EntryPrefab after a
    // successful load has no effect. A failed load is tried again at the next entry.
    if (!m_Template)
        m_Template = GetWorld().Assets().LoadTemplate(EntryPrefab);
    if (!content || !m_Template) {
        engine::Log::Warning("ListPicker " + Name() + " cannot make the entry '" + text +
                             "': it needs ScrollRectContent and the entry template '" + EntryPrefab + "'");
        return nullptr;
    }
    engine::GameObject* object = GetWorld().Instantiate(m_Template, &content->GetTransform());
    ListPickerEntry* entry = object ? object->GetComponent<ListPickerEntry>() : nullptr;
    if (!entry) {
        engine::Log::Warning("ListPicker " + Name() + ": the entry template '" + EntryPrefab +
                             "' has no ListPickerEntry");
        // The object already hangs under the content, so it must be destroyed here or it would
        // stay as an unlisted row and count in Resize.
        if (object)
            GetWorld().Destroy(*object);
        return nullptr;
    }
    // The label is looked up in the object as well as set through the entry, because the entry's
    // own uiText may be empty.
    if (engine::Text* label = object->GetComponentInChildren<engine::Text>(true))
        label->SetText(text);
    entry->SetText(text);
    if (auto* rect = object->GetComponent<engine::RectTransform>())
        rect->SetParent(&content->GetTransform(), false);
    return entry;
}

void ListPicker::ScheduleResize() {
    Invoke("Resize", ResizeDelay, [this] { Resize(); });
}

void ListPicker::AddEntry(const std::string& entry) {
    if (ListPickerEntry* created = CreateEntry(entry))
        EntryPrefabs.emplace_back(created);
    ScheduleResize();
}

// Example with three entries: index 1 puts the new one second, 3 appends it, 7 is brought down to
// 3 and -2 up to 0. If the entry cannot be made, the list stays as it was.
void ListPicker::AddEntry(int index, const std::string& entry) {
    const int count = static_cast<int>(EntryPrefabs.size());
    if (index < 0 || index > count) {
        engine::Log::Warning("ListPicker " + Name() + ": no position " + std::to_string(index) + " among " +
                             std::to_string(count) + " entries; adding at the nearest end");
        index = std::clamp(index, 0, count);
    }
    if (ListPickerEntry* created = CreateEntry(entry)) {
        // CreateEntry leaves the object under the content, so it has to be moved among the
        // children to match its place in the list. The list index serves as the child position,
        // which holds while the live children are exactly the listed entries, in the same order.
        PlaceObject(*created, index);
        EntryPrefabs.insert(EntryPrefabs.begin() + index, engine::Handle<ListPickerEntry>(created));
    }
    ScheduleResize();
}

void ListPicker::AddEntries(const std::vector<std::string>& entries) {
    for (const std::string& text : entries) {
        if (ListPickerEntry* created = CreateEntry(text))
            EntryPrefabs.emplace_back(created);
    }
    ScheduleResize();
}

void ListPicker::AddEntryFromPrefab(ListPickerEntry& entry) {
    EntryPrefabs.emplace_back(entry);
}

// The handle leaves the list before the object is destroyed. The object may remain a child until
// the frame ends, which Resize and PlaceObject allow for by skipping objects pending destruction.
void ListPicker::RemoveEntry(ListPickerEntry& entry) {
    std::erase(EntryPrefabs, engine::Handle<ListPickerEntry>(entry));
    GetWorld().Destroy(entry.GetGameObject());
    ScheduleResize();
}

// Handles whose entry is already gone are skipped, then the whole list is emptied, dead handles
// included.
void ListPicker::Clear() {
    for (const engine::Handle<ListPickerEntry>& entry : EntryPrefabs) {
        if (ListPickerEntry* live = entry.Get())
            GetWorld().Destroy(live->GetGameObject());
    }
    EntryPrefabs.clear();
    ScheduleResize();
}

// Sums the heights of the live children, adding the layout's top and bottom padding once for each.
// With padding 4 and 4 and three rows of 30, the result is 3 * (8 + 30) = 114. Without a layout
// group the margin is 0, and with no children the height becomes 0.
void ListPicker::Resize() {
    engine::RectTransform* content = ScrollRectContent.Get();
    if (!content)
        return;
    const auto* layout = content->GetGameObject().GetComponent<engine::LayoutGroup>();
    const float margin = layout ? static_cast<float>(layout->Padding.Top + layout->Padding.Bottom) : 0.0f;
    float height = 0;
    for (engine::Transform* child : content->GetTransform().Children()) {
        const engine::GameObject& object = child->GetGameObject();
        if (object.IsPendingDestroy())
            continue;
        if (const auto* rect = object.GetComponent<engine::RectTransform>())
            height += margin + rect->Height();
    }
    content->SetSizeWithCurrentAnchors(engine::RectAxis::Vertical, height);
}

std::vector<std::string> ListPicker::GetSelectedEntries() const {
    std::vector<std::string> texts;
    for (const ListPickerEntry* entry : GetSelectedListPickerEntries())
        texts.push_back(entry->GetText());
    return texts;
}

// Returns a separate list in display order, so callers can reorder EntryPrefabs while walking it.
// The pointers are plain and hold only while the entries live.
std::vector<ListPickerEntry*> ListPicker::GetSelectedListPickerEntries() const {
    std::vector<ListPickerEntry*> selected;
    for (const engine::Handle<ListPickerEntry>& entry : EntryPrefabs) {
        if (ListPickerEntry* live = entry.Get(); live && live->IsSelected())
            selected.push_back(live);
    }
    return selected;
}

std::vector<std::string> ListPicker::AllTexts() const {
    std::vector<std::string> texts;
    for (const engine::Handle<ListPickerEntry>& entry : EntryPrefabs) {
        if (const ListPickerEntry* live = entry.Get())
            texts.push_back(live->GetText());
    }
    return texts;
}

void ListPicker::MoveSelectedEntries(ListPicker& target) {
    if (&target == this) {
        // Clearing would lose the entries just added to the same list.
        engine::Log::Warning("ListPicker " + Name() + " cannot move entries to itself");
        return;
    }
    // The selected texts are copied to the target, and the unselected ones gathered below, before
    // Clear, because both are read from the entries that Clear destroys.
    target.AddEntries(GetSelectedEntries());
    std::vector<std::string> remaining;
    for (const engine::Handle<ListPickerEntry>& entry : EntryPrefabs) {
        if (const ListPickerEntry* live = entry.Get(); live && !live->IsSelected())
            remaining.push_back(live->GetText());
    }
    Clear();
    AddEntries(remaining);
    ScheduleResize();
    // Both pickers report only once both lists are final, so a listener on either one never sees a
    // text that is in both or in neither because of this move.
    target.TriggerUpdate();
    TriggerUpdate();
}

// Compares addresses, not texts. A dead handle gives null and so matches nothing; -1 means the
// entry is not listed.
int ListPicker::IndexOf(const ListPickerEntry& entry) const {
    for (std::size_t i = 0; i < EntryPrefabs.size(); ++i) {
        if (EntryPrefabs[i].Get() == &entry)
            return static_cast<int>(i);
    }
    return -1;
}

// Both indices must be valid positions in the current list; nothing is checked here. The target
// counts after the removal, so it is the final position: moving 0 to 2 in A, B, C gives B, C, then
// B, C, A.
void ListPicker::MoveEntry(int from, int to) {
    // A copy, because the erase below destroys the element in the vector.
    const engine::Handle<ListPickerEntry> moved = EntryPrefabs[static_cast<std::size_t>(from)];
    EntryPrefabs.erase(EntryPrefabs.begin() + from);
    EntryPrefabs.insert(EntryPrefabs.begin() + to, moved);
    if (ListPickerEntry* live = moved.Get())
        PlaceObject(*live, to);
}

void ListPicker::MoveUp() {
    for (ListPickerEntry* entry : GetSelectedListPickerEntries()) {
        // Looked up anew for each entry, since an earlier move may have shifted it. With B and C
        // selected in A, B, C, moving B gives B, A, C, and C, still at 2, then moves to 1: B, C,
        // A.
        const int index = IndexOf(*entry);
        if (index > 0)
            MoveEntry(index, index - 1);
    }
    TriggerUpdate();
}

void ListPicker::MoveDown() {
    // Can be taken once before the loop, because a move does not change the number of entries.
    const int last = static_cast<int>(EntryPrefabs.size()) - 1;
    for (ListPickerEntry* entry : GetSelectedListPickerEntries()) {
        const int index = IndexOf(*entry);
        if (index >= 0 && index < last)
            MoveEntry(index, index + 1);
    }
    TriggerUpdate();
}

// Turns a position among live children into a raw sibling index. With a destroyed child X in X, A,
// B and position 1, A counts as 0 and B as 1, so the index used is 2. A position past the live
// children puts the entry last.
void ListPicker::PlaceObject(ListPickerEntry& entry, int position) const {
    const engine::RectTransform* content = ScrollRectContent.Get();
    if (!content)
        return;
    // Objects destroyed earlier this frame are still children until the frame ends; skip them.
    const std::vector<engine::Transform*>& children = content->GetTransform().Children();
    int live = 0;
    for (std::size_t i = 0; i < children.size(); ++i) {
        if (children[i]->GetGameObject().IsPendingDestroy())
            continue;
        if (live++ == position) {
            entry.GetTransform().SetSiblingIndex(static_cast<int>(i));
            return;
        }
    }
    entry.GetTransform().SetAsLastSibling();
}

void ListPicker::TriggerUpdate() {
    if (EntriesUpdated)
        EntriesUpdated(AllTexts());
}

void ListPicker::TriggerEntryMoved() {
    TriggerUpdate();
}
