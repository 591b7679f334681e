#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "play/notices/NoticePanel.h"

namespace hexolo {

class Button;
class Image;
class Text;

// The purchase popup a booster button opens when its count is used up: one more for coins or
// for a watched rewarded advert. A bought booster is not started; its button is pressed again.
class BuySkill : public NoticePanel {
  public:
    static constexpr float FadeTime = 0.2f;

    int32_t Id = 0;
    Image* ImageIcon = nullptr;
    Text* TextTitle = nullptr;
    int32_t Cost = 0;
    Text* TextCost = nullptr;
    Text* TextDescription = nullptr;
    std::vector<std::string> SpritesIcon;  // hammer, swap, refresh
    Button* ButtonBuyByCoin = nullptr;

    void Show(int32_t id, int32_t cost);
    // With an action: gone at once, the action a frame later; without: a fade out.
    void Hide(std::function<void()> actionDone);
    void OnButtonClose();
    void OnButtonBuyByCoin();
    void OnButtonWatch();

    void Update(float dt) override;

  private:
    void RefreshBuyButton();
};

}  // namespace hexolo
