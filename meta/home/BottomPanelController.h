#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Color.h"

namespace hexolo {

class ItemBottom;

// The home screen's tab bar: home (0), collection (1), ranking (2).
class BottomPanelController : public Component {
  public:
    static constexpr int32_t TabHome = 0;
    static constexpr int32_t TabCollection = 1;
    static constexpr int32_t TabRank = 2;

    static BottomPanelController* Instance;

    int32_t IdSelect = TabHome;
    std::vector<ItemBottom*> ListItemBottom;  // indexed by Id
    // Selected tab, previously selected tab, every other tab.
    std::array<Color, 3> ListColor{Color::White(), Color::White(), Color::White()};
    std::string SpriteActive;  // the ranking tab's icon once ranking is unlocked
    bool RankActive = false;

    BottomPanelController();
    ~BottomPanelController() override;

    void Start() override;
    void OnButtonSelectItem(int32_t Id);
    // The ranking tab gets its unlocked look.
    void ActiveButtonRank();

  private:
    ItemBottom* Item(int32_t id) const;
    int32_t CurrentLevel() const;
    // Whether the tab's screen exists in this build (the scene makes them); a tab without one
    // only says it is coming.
    static bool ScreenReady(int32_t id);
    void OpenScreen(int32_t id);
    void CloseScreen(int32_t id);
};

}  // namespace hexolo
