#pragma once
// A scrolling list of text entries that the user selects, reorders and moves to another picker (two
// side by side make a chosen / available pair). The picker builds each entry from EntryPrefab under
// ScrollRectContent, owns the entry objects, and after every change of the list resizes the
// content to fit (a delayed "Resize" ResizeDelay seconds later). Reorders and moves report the new
// order of texts through EntriesUpdated.
//
// Entries are told apart by identity; texts in one picker are expected to be distinct.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/AssetDatabase.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/RectTransform.h"
#include "ui_toolkit/ListPickerEntry.h"

class ListPicker : public engine::Component {
    DUNMARCH_COMPONENT(ListPicker)
public:
    engine::Handle<engine::RectTransform> ScrollRectContent;
    // Texts of the entries made at start.
    std::vector<std::string> Entries;
    // Template path of one entry: a ListPickerEntry and a text label among its objects.
    std::string EntryPrefab;
    // Seconds.
    float ResizeDelay = 0.1f;
    // The live entries in display order.
    std::vector<engine::Handle<ListPickerEntry>> EntryPrefabs;
    std::function<void(const std::vector<std::string>&)> EntriesUpdated;

    void AddEntry(const std::string& entry);
    // An index outside 0..count is brought into it (with a warning).
    void AddEntry(int index, const std::string& entry);
    void AddEntries(const std::vector<std::string>& entries);
    // Only lists an existing entry: no reparenting, no resize.
    void AddEntryFromPrefab(ListPickerEntry& entry);
    void RemoveEntry(ListPickerEntry& entry);
    void Clear();
    std::vector<std::string> GetSelectedEntries() const;
    std::vector<ListPickerEntry*> GetSelectedListPickerEntries() const;
    // The selected texts go to the target; the rest are made anew here, unselected.
    void MoveSelectedEntries(ListPicker& target);
    // Each selected entry moves one place, taken from the top one at a time.
    void MoveUp();
    void MoveDown();
    void TriggerUpdate();
    void TriggerEntryMoved();
    void Resize();

protected:
    void OnStart() override;

private:
    std::vector<std::string> AllTexts() const;
    // nullptr (after a warning) when the template or the content is missing.
    ListPickerEntry* CreateEntry(const std::string& text);
    void ScheduleResize();
    int IndexOf(const ListPickerEntry& entry) const;
    void MoveEntry(int from, int to);
    // Places an entry's object as the position-th live child of the content.
    void PlaceObject(ListPickerEntry& entry, int position) const;

    engine::Template m_Template;
};
