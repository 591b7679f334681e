// Driver commands for the collection: its buttons (close, the reward row's arrows and cells, the
// gallery's pictures) and the "collection" part of `state`.
#include <string>

#include "engine/core/Object.h"
#include "meta/collection/CollectionController.h"
#include "sim/Commands.h"
#include "sim/JsonWriter.h"
#include "sim/SimDriver.h"

namespace hexolo {

namespace {

// Gives scripts the collection's buttons and adds its rewards to `state`. Buttons and report both
// read the controller's Instance when they are called, so they follow whichever controller is
// current. Pictures count from 0: these 30 run from ItemCollection.ShowInfo(0), looked up as
// Item0, to ShowInfo(29).
constexpr int kPictureButtons = 30;

Object* CollectionRoot() {
    return CollectionController::Instance != nullptr ? &CollectionController::Instance->Owner()
                                                     : nullptr;
}

void WriteCollection(JsonWriter& out) {
    const CollectionController* collection = CollectionController::Instance;
    // With no controller the "collection" key is left out altogether.
    if (collection == nullptr) return;
    out.Key("collection").BeginObject();
    out.Key("claimed").BeginArray();
    // Writes the indices of claimed rewards, not a flag for each: rewards 0 and 2 claimed give
    // [0,2], none gives an empty array.
    for (size_t i = 0; i < collection->CollectionRewards.size(); ++i)
        if (collection->Claimed(i)) out.Int(static_cast<int64_t>(i));
    out.EndArray();
    out.Key("due").BeginArray();
    for (size_t i = 0; i < collection->CollectionRewards.size(); ++i)
        if (collection->Due(i)) out.Int(static_cast<int64_t>(i));
    out.EndArray();
    out.Key("indexReward").Int(collection->IndexReward);
    out.EndObject();
}

}  // namespace

void RegisterCollectionCommands(SimDriver& driver) {
    driver.AddState([](JsonWriter& o) { WriteCollection(o); });
    driver.AddButton("CollectionController.OnButtonClose", CollectionRoot, "ButtonClose");
    driver.AddButton("CollectionController.OnButtonNext", CollectionRoot, "ButtonNext");
    driver.AddButton("CollectionController.OnButtonPrev", CollectionRoot, "ButtonPrev");
    // The count is a class constant, so the buttons can be registered before a controller exists.
    for (size_t i = 0; i < CollectionController::RewardSlots; ++i)
        driver.AddButton("CollectionController.OnButtonClick(" + std::to_string(i) + ")",
                         CollectionRoot, "Reward" + std::to_string(i));
    for (int i = 0; i < kPictureButtons; ++i)
        driver.AddButton("ItemCollection.ShowInfo(" + std::to_string(i) + ")", CollectionRoot,
                         "Item" + std::to_string(i));
}

}  // namespace hexolo
