#include "board/catalogue/LevelHexa.h"

#include "board/catalogue/CatalogueText.h"

namespace hexolo {

const std::vector<std::string>& LevelHexa::ListLevel() {
    static const std::vector<std::string> list = SplitCatalogueLines(kLevelCatalogueText);
    return list;
}

int32_t LevelHexa::RecordIndexForLevel(int32_t currentLevel) {
    const auto count = static_cast<int32_t>(ListLevel().size());
    if (currentLevel < count) return currentLevel;
    // Closed form of subtracting RepeatSpan until the index is inside the list, so that a huge
    // level does not loop millions of times.
    const int32_t first = count - RepeatSpan;
    if (first < 0) return currentLevel % count;
    return first + (currentLevel - first) % RepeatSpan;
}

std::string_view LevelHexa::RecordForLevel(int32_t currentLevel) {
    const int32_t index = RecordIndexForLevel(currentLevel);
    const auto& list = ListLevel();
    if (index < 0 || index >= static_cast<int32_t>(list.size())) return {};
    return list[index];
}

}  // namespace hexolo
