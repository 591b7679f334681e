#pragma once

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "meta/drawing/DrawComplete.h"
#include "meta/drawing/DrawController.h"
#include "meta/drawing/ItemDraw.h"
#include "meta/drawing/PictureDraw.h"
#include "meta/home/HomeController.h"
#include "meta/wallet/CurrencyManager.h"
#include "tests/support/scene/GameFixture.h"

namespace hexolo::testing {

// The whole scene past its first start, on the home screen, with the real pictures.
class DrawFixture : public GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        store.SetInt("FirstOpen", 1);
        home().Launch();
        StepSeconds(0.5f);
    }

    HomeController& home() { return *scene.Home; }
    DrawController& draw() { return *scene.Draw; }
    CurrencyManager& wallet() { return *scene.Wallet; }
    PictureDraw& picture() { return *draw().Picture; }

    void SetPencils(int pencils) { wallet().SetPencilCollect(pencils - wallet().PencilCollect); }
    // Opens the drawing screen on picture `index` from the home screen and waits for its fade.
    void Open(int index) {
        home().ShowDraw(index);
        StepSeconds(0.5f);
    }
    void Close() {
        draw().OnButtonClose();
        StepSeconds(0.5f);
    }
    // Holds the draw key for `seconds` and lets go.
    void Hold(float seconds) {
        draw().PointDown();
        StepSeconds(seconds);
        draw().PointUp();
        Step();
    }
    bool DrawShown() { return draw().Owner().ActiveInHierarchy(); }
    int StoredPoints(int picture) {
        return store.GetInt("PointPicture" + std::to_string(picture), 0);
    }
};

}  // namespace hexolo::testing
