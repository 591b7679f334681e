#pragma once

#include <cstdint>

#include "engine/ui/Panel.h"

namespace hexolo {

class Object;
class Text;

// The season reward pop-up: the rank reached, the coins and the minutes of unlimited lives it
// pays. The coins are in the wallet from Show on; Claim flies them in.
class RankSuccess : public Panel {
  public:
    static RankSuccess* Instance;

    Text* TextRank = nullptr;
    Text* TextTime = nullptr;
    Text* TextCoin = nullptr;
    Object* ObjectTime = nullptr;  // the unlimited-lives line
    int32_t CountCoin = 0;

    RankSuccess();
    ~RankSuccess() override;

    // Pays the reward of `rank` and fades in.
    void Show(int32_t rank);
    // Hides at once, then flies the coins in from the coin text.
    void OnButtonClaim();

  private:
    using Panel::Show;
};

}  // namespace hexolo
